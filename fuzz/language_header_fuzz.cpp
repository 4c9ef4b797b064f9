// libFuzzer target for the language file's header scan, as the language list reads every file in
// Dil: from the file, in growing pieces, it reads the header and nothing else, finds the same
// header as a reading of the whole content, and refuses a file beyond 16 MB.
//
// An input that begins with 0xFF, n, a is the rest after n * 4 KiB of comment lines (in UTF-16
// after a byte-order mark when a is odd), so that the header's end falls in later pieces; one
// that begins with 0xFF 0xFF is a file beyond the bound.

#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/errors/app_error.h"
#include "core/i18n/language_file.h"
#include "fuzz_check.h"

namespace {

using zorvant::fuzz::Check;

constexpr qint64 kLargestLanguageFile = 16 * 1024 * 1024;

const QString& FilePath() {
    static const QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                       ? QStringLiteral("/dev/shm/language_header_fuzz-XXXXXX")
                                       : QDir::tempPath() +
                                             QStringLiteral("/language_header_fuzz-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("fuzz.lng"));
    return path;
}

QByteArray Utf16(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The content of the file the input stands for; `size` is what the file should measure when
// larger than the content (a sparse file, without writing 16 MB).
QByteArray FileContent(const std::uint8_t* data, std::size_t size, qint64* fileSize) {
    QByteArray content(reinterpret_cast<const char*>(data), qsizetype(size));
    *fileSize = content.size();
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFF) {
        *fileSize = kLargestLanguageFile + 1;
        return content.mid(2);
    }
    if (size >= 3 && data[0] == 0xFF) {
        const QString comment = QStringLiteral("; ") + QString(4093, u'x') + u'\n';
        QString padding;
        for (int i = 0; i < data[1] % 48; ++i) padding += comment;
        const QByteArray rest = content.mid(3);
        content = data[2] % 2 == 1 ? "\xFF\xFE" + Utf16(padding) + rest : padding.toLatin1() + rest;
        *fileSize = content.size();
    }
    return content;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qint64 fileSize = 0;
    const QByteArray content = FileContent(data, size, &fileSize);
    {
        QFile file(FilePath());
        Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(content) == content.size() && file.resize(fileSize),
              "the fuzz file is written");
    }

    try {
        const zorvant::Translations header = zorvant::ReadLanguageFile(FilePath(), true);
        Check(fileSize <= kLargestLanguageFile, "a file beyond 16 MB is refused");
        Check(header.constants.isEmpty() && header.sections.isEmpty(), "only the header is read");
        // Read in pieces or whole, the header is the same.
        Check(header.header == zorvant::ParseLanguageData(content, true).header,
              "the pieces give the header of the whole");
        qsizetype characters = 0;
        for (auto it = header.header.cbegin(); it != header.header.cend(); ++it) {
            characters += it.key().size() + it.value().size();
        }
        Check(characters <= content.size(), "the header holds no more characters than the file");
    } catch (const zorvant::AppError& error) {
        Check(fileSize > kLargestLanguageFile,
              "a header scan of a regular file fails only when it is too large");
        Check(error.message().startsWith(QStringLiteral("Cannot open file")),
              "a file beyond the bound cannot be opened");
    }
    return 0;
}
