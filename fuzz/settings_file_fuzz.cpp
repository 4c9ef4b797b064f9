// libFuzzer target for the settings file reader: whatever bytes stand in s2.1.ini (left by an
// editor, another program or a crash), the reads give a value or the default, and a save writes
// its values and keeps every other line, or throws and leaves the file as it was.
//
// An input that begins with 0xFF, n is the rest repeated to 64 KiB - n + 128 bytes: files on
// both sides of the bound.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/errors/app_error.h"
#include "core/settings/settings_store.h"
#include "fuzz_check.h"

namespace {

using zorvant::fuzz::Check;

// On a memory file system where there is one: a run writes the file several times.
const QString& SettingsPath() {
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/settings_file_fuzz-XXXXXX")
                                       : QDir::tempPath() +
                                             QStringLiteral("/settings_file_fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("s2.1.ini"));
    return path;
}

void WriteFile(const QByteArray& content) {
    QFile file(SettingsPath());
    Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(content) == content.size(),
          "the fuzz file is written");
}

QByteArray ReadFile() {
    QFile file(SettingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's lines as the format defines them: LF ends a line, a CR before it and a UTF-8
// byte-order mark at the start belong to no line.
QByteArrayList Lines(QByteArray content) {
    if (content.startsWith("\xEF\xBB\xBF")) content.remove(0, 3);
    if (content.endsWith('\n')) content.chop(1);
    if (content.isEmpty()) return {};
    QByteArrayList lines = content.split('\n');
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
    }
    return lines;
}

// Lines no save may touch: blank lines, comments and lines without "=".
QByteArrayList LinesNoSaveTouches(const QByteArray& content) {
    QByteArrayList kept;
    for (const QByteArray& line : Lines(content)) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.contains('=') || trimmed.startsWith(';') || trimmed.startsWith('#') ||
            trimmed.startsWith('=')) {
            kept.append(line);
        }
    }
    return kept;
}

// Whatever the file holds, reading never fails, and a value missing or unreadable gives the
// caller's default, whichever it is.
void CheckReads(const zorvant::SettingsStore& store, bool expectDefaults) {
    for (const char* name : {"Sol", "Surum"}) {
        const qint32 a = store.ReadInteger(name, 77);
        const qint32 b = store.ReadInteger(name, -5);
        Check(a == b || (a == 77 && b == -5), "an integer is the stored one or the default");
        if (expectDefaults) Check(a == 77 && b == -5, "a file beyond the bound reads as none");
    }
    const bool t = store.ReadBoolean("Guncelle", true);
    const bool f = store.ReadBoolean("Guncelle", false);
    if (expectDefaults) Check(t && !f, "a file beyond the bound reads as none");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size >= 3 && data[0] == 0xFF) {
        const QByteArray piece = content.mid(2);
        const qsizetype length = zorvant::kSettingsFileSizeLimit - data[1] + 128;
        content.clear();
        while (content.size() < length) content += piece;
        content.truncate(length);
    }
    const bool beyondBound = content.size() > zorvant::kSettingsFileSizeLimit;
    WriteFile(content);

    zorvant::SettingsStore store(SettingsPath());
    CheckReads(store, beyondBound);

    const qint32 left = content.size() % 2 == 0 ? -300 : 2147483647;
    const bool update = content.size() % 3 == 0;
    bool saved = true;
    try {
        store.save({{zorvant::setting::Sol, left},
                    {zorvant::setting::Ust, 25},
                    {zorvant::setting::Guncelle, update},
                    zorvant::setting::Surum});
    } catch (const zorvant::AppError& error) {
        saved = false;
        Check(error.message().contains(SettingsPath()), "a failed save names the file");
    }
    const QByteArray after = ReadFile();
    if (!saved) {
        // Only a file beyond the bound, or one the save would take beyond it, is refused.
        Check(content.size() + 48 > zorvant::kSettingsFileSizeLimit,
              "a save within the bound is written");
        Check(after == content, "a refused save leaves the file as it was");
        return 0;
    }
    Check(after.size() <= zorvant::kSettingsFileSizeLimit, "a saved file stays within the bound");
    Check(LinesNoSaveTouches(after) == LinesNoSaveTouches(content),
          "a save keeps every line it does not write");
    const zorvant::SettingsStore next(SettingsPath());
    Check(next.read(zorvant::setting::Sol) == left && next.read(zorvant::setting::Ust) == 25 &&
              next.read(zorvant::setting::Guncelle) == update,
          "the saved values read back");
    return 0;
}
