#include "core/settings/settings_store.h"
#include "core/build_config.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/errors/app_error.h"
#include "core/settings/integer_text.h"
#include "core/shell/user_folders.h"

// The file is read and written line by line here rather than through QSettings: QSettings keeps
// an unsaved value in a process-wide cache after a failed write (later reads return it), reports
// a failed write as a format error when the file had a line it did not understand, and turns an
// unquoted "1,2" into a list, losing the text as written.

namespace zorvant {
namespace {

struct Entry {
    QByteArrayView key;
    QByteArrayView value;
};

// Calls take(line) for each line of the file, without its line end or a UTF-8 byte-order mark.
// The lines are views into the content: a file of many short lines costs no memory per line.
template <typename Take>
void ForEachLine(QByteArrayView content, Take take) {
    if (content.startsWith("\xEF\xBB\xBF")) content = content.sliced(3);
    if (content.endsWith('\n')) content.chop(1);
    if (content.isEmpty()) return;
    for (;;) {
        const qsizetype end = content.indexOf('\n');
        QByteArrayView line = end < 0 ? content : content.first(end);
        if (line.endsWith('\r')) line.chop(1);
        take(line);
        if (end < 0) return;
        content = content.sliced(end + 1);
    }
}

// "Name=value", blanks around both ignored; comments and other lines are no entry.
std::optional<Entry> ParseLine(QByteArrayView line) {
    const QByteArrayView trimmed = line.trimmed();
    if (trimmed.startsWith(';') || trimmed.startsWith('#')) return std::nullopt;
    const qsizetype equals = trimmed.indexOf('=');
    if (equals <= 0) return std::nullopt;
    return Entry{trimmed.first(equals).trimmed(), trimmed.sliced(equals + 1).trimmed()};
}

// Names compare without regard to case, as registry value names do.
bool IsEntryFor(const std::optional<Entry>& entry, const QString& name) {
    return entry && QString::fromUtf8(entry->key).compare(name, Qt::CaseInsensitive) == 0;
}

// A text survives the file unchanged only when it is one line without surrounding blanks.
bool FitsOnOneLine(const QByteArray& text) {
    return !text.contains('\n') && !text.contains('\r') && text.trimmed() == text;
}

// What reading the whole file gave: its content, or why there is none.
struct WholeFile {
    std::optional<QByteArray> content;
    QString error;  // empty when the file was read, or is only larger than the bound
};

// The whole file, read up to the bound and one byte more: that byte tells a file of exactly the
// bound from a larger one, which is no settings file of ours. Read in pieces of the size the file
// claims, so that a short file costs no buffer of the bound's size. Opened without blocking and
// read only when it is a regular file: a pipe put in its place would wait for a writer forever.
WholeFile ReadWholeFile(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return {std::nullopt, QString::fromLocal8Bit(std::strerror(errno))};
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int reason = errno;
        ::close(fd);
        return {std::nullopt, QString::fromLocal8Bit(std::strerror(reason))};
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return {std::nullopt, QStringLiteral("it is not a regular file")};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {std::nullopt, file.errorString()};
    }
    const qint64 piece =
        std::min(std::max<qint64>(status.st_size, 4096), kSettingsFileSizeLimit) + 1;
    QByteArray content;
    for (;;) {
        const QByteArray more =
            file.read(std::min(piece, kSettingsFileSizeLimit + 1 - content.size()));
        if (file.error() != QFileDevice::NoError) return {std::nullopt, file.errorString()};
        if (more.isEmpty()) return {content, {}};
        content += more;
        if (content.size() > kSettingsFileSizeLimit) return {std::nullopt, {}};
    }
}

// An exclusive lock on the file `path`, held while the object lives. Open with close-on-exec, so
// the programs this one starts never hold it.
class FileLock {
public:
    explicit FileLock(const QString& path)
        : fd_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ == -1) {
            error_ = errno;
            return;
        }
        int locked = -1;
        do {
            locked = ::flock(fd_, LOCK_EX);
        } while (locked != 0 && errno == EINTR);
        if (locked != 0) {
            error_ = errno;
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FileLock() {
        if (fd_ != -1) ::close(fd_);  // which releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ != -1; }
    // Why it is not held.
    QString error() const { return QString::fromLocal8Bit(std::strerror(error_)); }

private:
    int fd_;
    int error_ = 0;
};

// The temporary files of QSaveFile beside the file ("s2.1.ini.AbC123"): what a save killed before
// its rename leaves. Called holding the save lock, when no save of any copy is under way, so
// each one is stale. Only regular files of exactly that form go: never the lock file, nor a link.
void RemoveStaleTemporaryFiles(const QString& filePath) {
    const QFileInfo file(filePath);
    const QString prefix = file.fileName() + u'.';
    constexpr qsizetype kRandomPart = 6;  // QSaveFile's "XXXXXX"
    const QDir folder = file.absoluteDir();
    for (const QString& name :
         folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (!name.startsWith(prefix) || name.size() != prefix.size() + kRandomPart) continue;
        const QStringView random = QStringView(name).sliced(prefix.size());
        const bool temporary = std::all_of(random.begin(), random.end(), [](QChar c) {
            return c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        });
        if (temporary) QFile::remove(folder.filePath(name));
    }
}

}  // namespace

SettingValue::SettingValue(const IntegerSetting& setting, qint32 value)
    : name(setting.name.toString()), text(QByteArray::number(value)) {}

SettingValue::SettingValue(const BooleanSetting& setting, bool value)
    : name(setting.name.toString()),
      text(value ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE")) {}

SettingValue::SettingValue(const TextMark& mark)
    : name(mark.name.toString()), text(mark.text.toUtf8()) {}

QString SettingsStore::defaultPath() {
    return QDir::cleanPath(XdgFolder("XDG_CONFIG_HOME", u".config") +
                           QStringLiteral("/Velmora/Zorvant/s" ZORVANT_VERSION ".ini"));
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
    save({{IntegerSetting{name, 0}, value}});
}

void SettingsStore::WriteText(const QString& name, const QString& text) {
    save({TextMark{name, text}});
}

void SettingsStore::WriteBoolean(const QString& name, bool value) {
    save({{BooleanSetting{name, false}, value}});
}

std::optional<QString> SettingsStore::readStoredText(const QString& name) const {
    const QByteArray content = ReadWholeFile(filePath_).content.value_or(QByteArray());
    std::optional<QString> text;
    ForEachLine(content, [&](QByteArrayView line) {
        if (text) return;  // only the first line of a name counts
        const std::optional<Entry> entry = ParseLine(line);
        if (IsEntryFor(entry, name)) text = QString::fromUtf8(entry->value);
    });
    return text;
}

void SettingsStore::save(const QList<SettingValue>& values) {
    // Everything is checked before the file is touched: a save is written whole or not at all.
    QList<SettingValue> toWrite;
    for (const SettingValue& value : values) {
        const QByteArray key = value.name.toUtf8();
        if (key.isEmpty() || key.contains('=') || key.startsWith(';') || key.startsWith('#') ||
            !FitsOnOneLine(key)) {
            throwWriteError(QStringLiteral("\"%1\" cannot be a setting name").arg(value.name));
        }
        if (!FitsOnOneLine(value.text)) {
            throwWriteError(QStringLiteral("the text of \"%1\" has a line break or surrounding "
                                           "blanks")
                                .arg(value.name));
        }
        toWrite.removeIf([&](const SettingValue& earlier) {
            return earlier.name.compare(value.name, Qt::CaseInsensitive) == 0;
        });
        toWrite.append(value);
    }

    const QString folder = QFileInfo(filePath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        throwWriteError(QStringLiteral("the folder '%1' cannot be created").arg(folder));
    }
    // Held from the read to the replacement: another program's save waits, and then reads what
    // this one wrote.
    const QString lockPath = filePath_ + QStringLiteral(".lock");
    const FileLock lock(lockPath);
    if (!lock.held()) {
        throwWriteError(
            QStringLiteral("the lock file '%1' cannot be locked: %2").arg(lockPath, lock.error()));
    }
    RemoveStaleTemporaryFiles(filePath_);

    // The other lines are kept as they are, so the file must be read in full first: a file that
    // exists but cannot be read, or is larger than the bound, is not overwritten.
    QByteArray content;
    if (QFileInfo::exists(filePath_)) {
        const WholeFile whole = ReadWholeFile(filePath_);
        if (!whole.error.isEmpty()) throwWriteError(whole.error);
        if (!whole.content) {
            throwWriteError(QStringLiteral("it is larger than %1 KiB and is left as it is")
                                .arg(kSettingsFileSizeLimit / 1024));
        }
        content = *whole.content;
    }

    // Each value replaces the first line of its name, in place; repeated lines of the same name
    // go, since only the first one is ever read. Values without a line are added at the end.
    QByteArray updated;
    QList<bool> placed(toWrite.size(), false);
    ForEachLine(content, [&](QByteArrayView line) {
        const std::optional<Entry> entry = ParseLine(line);
        qsizetype index = -1;
        for (qsizetype i = 0; i < toWrite.size() && index < 0; ++i) {
            if (IsEntryFor(entry, toWrite[i].name)) index = i;
        }
        if (index < 0) {
            // A line that ends in a carriage return of its own keeps it: after a bare line feed
            // the two would be read as one line end.
            updated += line;
            updated += line.endsWith('\r') ? QByteArrayView("\r\n") : QByteArrayView("\n");
        } else if (!placed[index]) {
            updated += toWrite[index].name.toUtf8() + '=' + toWrite[index].text + '\n';
            placed[index] = true;
        }
    });
    for (qsizetype i = 0; i < toWrite.size(); ++i) {
        if (!placed[i]) updated += toWrite[i].name.toUtf8() + '=' + toWrite[i].text + '\n';
    }
    // A file that grew beyond the bound would read as none at the next start.
    if (updated.size() > kSettingsFileSizeLimit) {
        throwWriteError(
            QStringLiteral("it would grow beyond %1 KiB").arg(kSettingsFileSizeLimit / 1024));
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
