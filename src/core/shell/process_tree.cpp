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

}  // namespace

std::optional<ProcessPlace> ParseProcessStat(QByteArrayView text) {
    const qsizetype open = text.indexOf('(');
    const qsizetype close = text.lastIndexOf(')');
    if (open <= 0 || close < open) return std::nullopt;
    bool pidOk = false;
    const pid_t pid = text.first(open).trimmed().toInt(&pidOk);
    // After the name: state, parent, group.
    const QList<QByteArray> fields = text.sliced(close + 1).toByteArray().simplified().split(' ');
    if (!pidOk || fields.size() < 3) return std::nullopt;
    bool parentOk = false, groupOk = false;
    const ProcessPlace place{pid, fields[1].toInt(&parentOk), fields[2].toInt(&groupOk)};
    if (!parentOk || !groupOk) return std::nullopt;
    return place;
}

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

QList<pid_t> ProcessesOf(pid_t leader) {
    QHash<pid_t, ProcessPlace> places;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isPid = false;
        const pid_t pid = entry.toInt(&isPid);
        if (!isPid) continue;
        if (const std::optional<ProcessPlace> place = ParseProcessStat(ProcFile(pid, "stat"))) {
            places.insert(pid, *place);
        }
    }
    QList<pid_t> found;
    for (const ProcessPlace& place : std::as_const(places)) {
        if (place.group == leader) found.append(place.pid);
    }
    // Those below the leader that have made groups of their own.
    for (qsizetype i = 0; i < found.size(); ++i) {
        for (const ProcessPlace& place : std::as_const(places)) {
            if (place.parent == found[i] && !found.contains(place.pid)) found.append(place.pid);
        }
    }
    if (places.contains(leader) && !found.contains(leader)) found.prepend(leader);
    return found;
}

qint64 ResidentBytes(pid_t pid) {
    if (const std::optional<qint64> share = MemoryField(ProcFile(pid, "smaps_rollup"), "Pss")) {
        return *share;
    }
    return MemoryField(ProcFile(pid, "status"), "VmRSS").value_or(0);
}

}  // namespace zorvant
