#pragma once
// The processes a process started and their memory, as Linux tells them in /proc: for watching a
// helper process together with everything below it.

#include <QByteArrayView>
#include <QList>
#include <optional>
#include <sys/types.h>

namespace zorvant {

// What /proc/<pid>/stat says of a process's place.
struct ProcessPlace {
    pid_t pid = 0;
    pid_t parent = 0;
    pid_t group = 0;
};
// /proc/<pid>/stat's text: the command's name, in parentheses, may hold anything, ")" too.
std::optional<ProcessPlace> ParseProcessStat(QByteArrayView text);

// A "Name:   1234 kB" line of /proc/<pid>/smaps_rollup or /proc/<pid>/status, in bytes.
std::optional<qint64> MemoryField(QByteArrayView text, QByteArrayView name);

// The processes of the process group led by `leader`, and every process below the leader that
// has left the group: all that a helper started, for as long as each lives.
QList<pid_t> ProcessesOf(pid_t leader);

// A process's resident memory: its proportional share of what it shares with others (Pss) where
// the system lets this process read it, otherwise its whole resident set. 0 once it has gone.
qint64 ResidentBytes(pid_t pid);

}  // namespace zorvant
