/*
 * Finds a helper's processes by comparing a listing of /proc with what earlier looks left behind.
 * look() carries two groups from call to call, the processes taken as the helper's and the ids
 * ruled out, and decides about the rest once their stat text has been parsed. Reading and parsing
 * are kept apart: the parsers work on text alone, and a process that ends before its file is read
 * yields empty text, which they turn into no place or 0 bytes.
 */
#include "core/shell/process_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QByteArray>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zorvant {
namespace {

// A watch reads these files of every process many times a second: plain system calls, no more.
QByteArray ProcFile(pid_t pid, const char* name) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/%s", static_cast<int>(pid), name);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    QByteArray text;
    char buffer[4096];
    ssize_t got;
    // Each of them is a few hundred bytes; the bound keeps a read short whatever it holds.
    while (text.size() < 65536 && (got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, got);
    }
    close(fd);
    return text;
}

std::optional<ProcessPlace> PlaceOf(pid_t pid) {
    return ParseProcessStat(ProcFile(pid, "stat"));
}

// A "Name:   1234 kB" line, in bytes.
std::optional<qint64> MemoryField(QByteArrayView text, QByteArrayView name) {
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        // The colon must follow the name at once, or a longer field name with the same beginning
        // would match.
        if (!line.startsWith(name) || line.size() <= name.size() || line[name.size()] != ':') {
            continue;
        }
        const QList<QByteArray> words = line.sliced(name.size() + 1).simplified().split(' ');
        bool ok = false;
        const qint64 kib = words.value(0).toLongLong(&ok);
        if (!ok || kib < 0 || words.value(1) != "kB") return std::nullopt;
        return kib * 1024;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ProcessPlace> ParseProcessStat(QByteArrayView text) {
    const qsizetype open = text.indexOf('(');
    // Searching from the end passes over a ")" within the name: in "42 (a) b) S 1 42" the fields
    // begin at "S".
    const qsizetype close = text.lastIndexOf(')');
    if (open <= 0 || close < open) return std::nullopt;
    bool pidOk = false;
    const pid_t pid = text.first(open).trimmed().toInt(&pidOk);
    // After the name: state, parent, group, and the start time as the 20th; the rest is not
    // looked at.
    QByteArrayView fields[20];
    qsizetype count = 0;
    for (qsizetype at = close + 1; at < text.size() && count < 20;) {
        while (at < text.size() && QChar::isSpace(text[at])) ++at;
        const qsizetype start = at;
        while (at < text.size() && !QChar::isSpace(text[at])) ++at;
        if (at > start) fields[count++] = text.sliced(start, at - start);
    }
    if (!pidOk || count < 20) return std::nullopt;
    bool parentOk = false, groupOk = false, startedOk = false;
    const ProcessPlace place{pid, fields[1].toInt(&parentOk), fields[2].toInt(&groupOk),
                             fields[19].toULongLong(&startedOk), fields[0] == "Z"};
    if (!parentOk || !groupOk || !startedOk) return std::nullopt;
    return place;
}

QList<ProcessPlace> ProcessGroupTree::look() {
    QSet<pid_t> listed;
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
        // ours_ is untouched here, so found() still gives the result of the look before.
        if (proc == nullptr) return {};
        while (const dirent* entry = readdir(proc.get())) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            // Entries such as "self" convert to 0 and are passed over.
            if (pid > 0 && *end == '\0') listed.insert(static_cast<pid_t>(pid));
        }
    }
    // An id that has left the listing is forgotten, so a new process that gets it later is read
    // and judged afresh.
    others_.intersect(listed);
    // Its own again: ended, or its id now another's.
    QList<ProcessPlace> fresh;
    for (auto it = ours_.begin(); it != ours_.end();) {
        const std::optional<ProcessPlace> now =
            listed.contains(it.key()) ? PlaceOf(it.key()) : std::nullopt;
        // A process once taken stays while its start time matches, whatever its parent and group
        // have become.
        if (now && now->started == it->started && !now->exited) {
            *it = *now;
            ++it;
            continue;
        }
        // A newcomer under a known id has to qualify below like any other.
        if (now && !now->exited) fresh.append(*now);
        it = ours_.erase(it);
    }
    for (const pid_t pid : std::as_const(listed)) {
        if (ours_.contains(pid) || others_.contains(pid)) continue;
        const std::optional<ProcessPlace> place = PlaceOf(pid);
        if (place && !place->exited) fresh.append(*place);
    }
    // The group, then those below the helper's, however deep.
    for (bool found = true; found;) {
        // The list has no useful order, so passes repeat until one adds nothing. With leader 10
        // and fresh holding 12 (parent 11) before 11 (parent 10), the first pass takes 11 and the
        // second takes 12.
        found = false;
        for (qsizetype i = 0; i < fresh.size(); ++i) {
            const ProcessPlace& place = fresh[i];
            if (place.pid == leader_ || place.group == leader_ || ours_.contains(place.parent)) {
                ours_.insert(place.pid, place);
                // Stepping back keeps the entry that moves into this place from being skipped.
                fresh.removeAt(i--);
                found = true;
            }
        }
    }
    // What is left stays ruled out, unread, until a look no longer lists its id.
    for (const ProcessPlace& place : std::as_const(fresh)) others_.insert(place.pid);
    return ours_.values();
}

qint64 AnonymousResidentBytes(pid_t pid) {
    return AnonymousResidentBytesOf(ProcFile(pid, "status"));
}

qint64 AnonymousResidentBytesOf(QByteArrayView status) {
    // A missing field counts as 0, so the other one still counts.
    return MemoryField(status, "RssAnon").value_or(0) + MemoryField(status, "RssShmem").value_or(0);
}

}  // namespace zorvant
