#include "core/shell/process_tree.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace zorvant {
namespace {

QByteArray ProcFile(pid_t pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1StringView(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<ProcessPlace> PlaceOf(pid_t pid) {
    return ParseProcessStat(ProcFile(pid, "stat"));
}

// A "Name:   1234 kB" line, in bytes.
std::optional<qint64> MemoryField(QByteArrayView text, QByteArrayView name) {
    for (const QByteArray& line : text.toByteArray().split('\n')) {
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
    const qsizetype close = text.lastIndexOf(')');
    if (open <= 0 || close < open) return std::nullopt;
    bool pidOk = false;
    const pid_t pid = text.first(open).trimmed().toInt(&pidOk);
    // After the name: state, parent, group, and the start time as the 20th.
    const QList<QByteArray> fields = text.sliced(close + 1).toByteArray().simplified().split(' ');
    if (!pidOk || fields.size() < 20) return std::nullopt;
    bool parentOk = false, groupOk = false, startedOk = false;
    const ProcessPlace place{pid, fields[1].toInt(&parentOk), fields[2].toInt(&groupOk),
                             fields[19].toULongLong(&startedOk), fields[0] == "Z"};
    if (!parentOk || !groupOk || !startedOk) return std::nullopt;
    return place;
}

QList<ProcessPlace> ProcessesOf(pid_t leader) {
    QList<ProcessPlace> running;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid) continue;
        const std::optional<ProcessPlace> place = PlaceOf(pid);
        if (place && !place->exited) running.append(*place);
    }
    QList<ProcessPlace> found;
    QList<pid_t> ids;
    const auto take = [&](const ProcessPlace& place) {
        if (ids.contains(place.pid)) return;
        found.append(place);
        ids.append(place.pid);
    };
    for (const ProcessPlace& place : std::as_const(running)) {
        if (place.group == leader || place.pid == leader) take(place);
    }
    // Those below them that have made groups of their own.
    for (qsizetype i = 0; i < ids.size(); ++i) {
        for (const ProcessPlace& place : std::as_const(running)) {
            if (place.parent == ids[i]) take(place);
        }
    }
    return found;
}

bool StillRuns(const ProcessPlace& process) {
    const std::optional<ProcessPlace> now = PlaceOf(process.pid);
    return now && !now->exited && now->started == process.started;
}

qint64 ResidentBytes(pid_t pid) {
    return ResidentBytesOf(ProcFile(pid, "smaps_rollup"), ProcFile(pid, "status"));
}

qint64 ResidentBytesOf(QByteArrayView smapsRollup, QByteArrayView status) {
    if (const std::optional<qint64> share = MemoryField(smapsRollup, "Pss")) return *share;
    return MemoryField(status, "RssAnon").value_or(0) + MemoryField(status, "RssShmem").value_or(0);
}

}  // namespace zorvant
