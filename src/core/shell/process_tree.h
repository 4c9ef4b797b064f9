#pragma once
// The processes a process started and their memory, as Linux tells them in /proc: for watching a
// helper process together with everything below it.

#include <sys/types.h>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <optional>

namespace zorvant {

// What /proc/<pid>/stat says of a process's place.
struct ProcessPlace {
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t group = 0;
    // When it started, in clock ticks since boot: with the id, it tells a process from a later
    // one that has been given the same id.
    unsigned long long started = 0;
    bool exited = false;  // a zombie: ended, not yet reaped
};
// /proc/<pid>/stat's text: the command's name, in parentheses, may hold anything, ")" too.
std::optional<ProcessPlace> ParseProcessStat(QByteArrayView text);

// All that a helper started: the processes of the process group it leads and every process
// below one of them, also once it has left the group or its parent has ended. Each look lists
// /proc but reads only the processes it has not seen before (and its own again). A process is
// told from a later one given the same id by its start time.
class ProcessGroupTree {
public:
    explicit ProcessGroupTree(pid_t leader) : leader_(leader) {}

    // Those that run now (ended ones not yet reaped are left out).
    QList<ProcessPlace> look();
    // Those found at the last look, without looking again: listing /proc costs the system
    // a look at every process on it.
    QList<ProcessPlace> found() const { return ours_.values(); }

private:
    pid_t leader_;
    QHash<pid_t, ProcessPlace> ours_;
    QSet<pid_t> others_;
};

// The anonymous memory a process holds resident, private and shared (RssAnon and RssShmem of
// /proc/<pid>/status): what a page can make grow, without the libraries, which every process
// maps whole. Cheap to read many times a second, where the proportional share is not (reading
// smaps_rollup walks every mapping: milliseconds for each of the web engine's processes).
// 0 once the process has gone.
qint64 AnonymousResidentBytes(pid_t pid);
// The same from the text of /proc/<pid>/status.
qint64 AnonymousResidentBytesOf(QByteArrayView status);

}  // namespace zorvant
