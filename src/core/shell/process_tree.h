#pragma once
// The processes a process started and their memory, as Linux tells them in /proc: for watching a
// helper process together with everything below it.

#include <sys/types.h>
#include <QByteArrayView>
#include <QList>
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

// The processes of the process group led by `leader`, and every process below the leader that
// has left the group: all that a helper started, for as long as each lives (ended ones not yet
// reaped are left out). One that has left the group and whose parent has ended is no longer
// below the leader: a watcher keeps what it saw before.
QList<ProcessPlace> ProcessesOf(pid_t leader);

// Whether the process still runs, and is the one seen then.
bool StillRuns(const ProcessPlace& process);

// A process's resident memory: its proportional share of what it shares with others (Pss) where
// the system lets this process read it; otherwise its anonymous and shared memory, what a page
// can make grow (its libraries, counted whole in every process, are left out). 0 once it has
// gone.
qint64 ResidentBytes(pid_t pid);
// The same from the texts of its /proc/<pid>/smaps_rollup (empty where unreadable) and
// /proc/<pid>/status.
qint64 ResidentBytesOf(QByteArrayView smapsRollup, QByteArrayView status);

}  // namespace zorvant
