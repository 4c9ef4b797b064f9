#include "core/settings/settings_store.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include "core/errors/app_error.h"
#include "core/settings/integer_text.h"

// The file is read and written line by line here rather than through QSettings: QSettings keeps
// an unsaved value in a process-wide cache after a failed write (later reads return it), reports
// a failed write as a format error when the file had a line it did not understand, and turns an
// unquoted "1,2" into a list, losing the text as written.

namespace zorvant {
namespace {

struct Entry {
    QByteArray key;
    QByteArray value;
};

// The file split into its lines, without line ends or a UTF-8 byte-order mark.
QByteArrayList SplitLines(QByteArray content) {
    if (content.startsWith("\xEF\xBB\xBF")) content.remove(0, 3);
    if (content.endsWith('\n')) content.chop(1);
    if (content.isEmpty()) return {};
    QByteArrayList lines = content.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
    }
    return lines;
}

// "Name=value", blanks around both ignored; comments and other lines are no entry.
std::optional<Entry> ParseLine(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith(';') || trimmed.startsWith('#')) return std::nullopt;
    const qsizetype equals = trimmed.indexOf('=');
    if (equals <= 0) return std::nullopt;
    return Entry{trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed()};
}

// Names compare without regard to case, as registry value names do.
bool IsEntryFor(const std::optional<Entry>& entry, const QString& name) {
    return entry && QString::fromUtf8(entry->key).compare(name, Qt::CaseInsensitive) == 0;
}

// A text survives the file unchanged only when it is one line without surrounding blanks.
bool FitsOnOneLine(const QByteArray& text) {
    return !text.contains('\n') && !text.contains('\r') && text.trimmed() == text;
}

QByteArray ReadAllOrEmpty(QFile& file) {
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

QString SettingsStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Velmora/Zorvant/s2.1.ini");
}

SettingsStore::SettingsStore(QString filePath) : filePath_(std::move(filePath)) {}

qint32 SettingsStore::ReadInteger(const QString& name, qint32 defaultValue) const {
    const std::optional<QString> text = readStoredText(name);
    if (!text) return defaultValue;
    return ParseInteger(*text).value_or(defaultValue);
}

bool SettingsStore::ReadBoolean(const QString& name, bool defaultValue) const {
    const std::optional<QString> text = readStoredText(name);
    if (!text) return defaultValue;
    const auto isOneOf = [&](std::initializer_list<const char*> words) {
        for (const char* word : words) {
            if (text->compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
        }
        return false;
    };
    if (isOneOf({"TRUE", "YES", "Y"})) return true;
    if (isOneOf({"FALSE", "NO", "N"})) return false;
    const std::optional<qint32> number = ParseInteger(*text);
    return number ? *number != 0 : defaultValue;
}

void SettingsStore::WriteInteger(const QString& name, qint32 value) {
    storeValue(name, QByteArray::number(value));
}

void SettingsStore::WriteText(const QString& name, const QString& text) {
    const QByteArray value = text.toUtf8();
    if (!FitsOnOneLine(value)) {
        throwWriteError(
            QStringLiteral("the text of \"%1\" has a line break or surrounding blanks").arg(name));
    }
    storeValue(name, value);
}

void SettingsStore::WriteBoolean(const QString& name, bool value) {
    storeValue(name, value ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE"));
}

std::optional<QString> SettingsStore::readStoredText(const QString& name) const {
    QFile file(filePath_);
    for (const QByteArray& line : SplitLines(ReadAllOrEmpty(file))) {
        const std::optional<Entry> entry = ParseLine(line);
        if (IsEntryFor(entry, name)) return QString::fromUtf8(entry->value);
    }
    return std::nullopt;
}

void SettingsStore::storeValue(const QString& name, const QByteArray& value) {
    const QByteArray key = name.toUtf8();
    if (key.isEmpty() || key.contains('=') || key.startsWith(';') || key.startsWith('#') ||
        !FitsOnOneLine(key)) {
        throwWriteError(QStringLiteral("\"%1\" cannot be a setting name").arg(name));
    }

    // The other lines are kept as they are, so the file must be read in full first: a file that
    // exists but cannot be read is not overwritten.
    QFile current(filePath_);
    QByteArray content;
    if (current.open(QIODevice::ReadOnly)) {
        content = current.readAll();
        current.close();
    } else if (QFileInfo::exists(filePath_)) {
        throwWriteError(current.errorString());
    }

    // The value replaces the first line of that name, in place; repeated lines of the same name
    // go, since only the first one is ever read.
    const QByteArray newLine = key + '=' + value;
    QByteArray updated;
    bool placed = false;
    for (const QByteArray& line : SplitLines(content)) {
        if (IsEntryFor(ParseLine(line), name)) {
            if (!placed) updated += newLine + '\n';
            placed = true;
        } else {
            updated += line + '\n';
        }
    }
    if (!placed) updated += newLine + '\n';

    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        throwWriteError(QStringLiteral("the folder '%1' cannot be created").arg(folder));
    }
    // QSaveFile writes a temporary file beside the target and renames it over the target on
    // commit; without a direct-write fallback a crash never leaves a half-written file.
    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly) || file.write(updated) != updated.size() ||
        !file.commit()) {
        throwWriteError(file.errorString());
    }
}

void SettingsStore::throwWriteError(const QString& reason) const {
    throw AppError(QStringLiteral("Unable to write settings file '%1': %2").arg(filePath_, reason));
}

}  // namespace zorvant
