#include "core/i18n/language_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>

#include "core/errors/app_error.h"
#include "core/i18n/ansi_code_page.h"
#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

constexpr QStringView kConstantsSection = u"$constants";  // case-folded
// No language file comes near this; a larger one is refused like one that cannot be read.
constexpr qint64 kLargestLanguageFile = 16 * 1024 * 1024;
// The first piece read when only the header is wanted.
constexpr qint64 kHeaderPiece = 64 * 1024;
constexpr QStringView kLanguageIdKey = u"LANGID";

bool IsAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool IsAsciiLetterOrUnderscore(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsIdentifier(QStringView name) {
    if (name.isEmpty() || !IsAsciiLetterOrUnderscore(name.front())) return false;
    for (QChar c : name) {
        if (!IsAsciiLetterOrUnderscore(c) && !IsAsciiDigit(c)) return false;
    }
    return true;
}

// A decimal integer written with ASCII digits and an optional sign, within 32 bits.
std::optional<int> DecimalInteger(QStringView text) {
    for (QChar c : text) {
        if (c.unicode() > 0x7F) return std::nullopt;
    }
    const QByteArray ascii = text.toLatin1();
    const char* begin = ascii.constData();
    const char* const end = begin + ascii.size();
    if (begin != end && *begin == '+') {  // from_chars takes "-" but not "+"
        ++begin;
        if (begin != end && *begin == '-') return std::nullopt;
    }
    int value = 0;
    const auto [last, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || last != end) return std::nullopt;
    return value;
}

// Property keys are positive decimal IDs; leading zeros are allowed, and so is a plus sign
// ("+38" is a positive number too).
std::optional<int> PropertyId(QStringView key) {
    const std::optional<int> id = DecimalInteger(key);
    if (!id || *id <= 0) return std::nullopt;
    return id;
}

// \\ gives a backslash, \n a line break (CR LF), \t a tab, and a backslash with two decimal
// digits the character of that code (0 to 99). Any other backslash stays as it is.
QString Unescape(QStringView value) {
    if (!value.contains(u'\\')) return value.toString();
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const QChar next = i + 1 < value.size() ? value[i + 1] : QChar();
        if (c != u'\\' || next.isNull()) {
            text += c;
        } else if (next == u'\\') {
            text += u'\\';
            ++i;
        } else if (next == u'n') {
            text += u"\r\n";
            ++i;
        } else if (next == u't') {
            text += u'\t';
            ++i;
        } else if (IsAsciiDigit(next) && i + 2 < value.size() && IsAsciiDigit(value[i + 2])) {
            text += QChar((next.unicode() - u'0') * 10 + (value[i + 2].unicode() - u'0'));
            i += 2;
        } else {
            text += c;
        }
    }
    return text;
}

[[noreturn]] void FailAtLine(int lineIndex, const QString& reason) {
    throw AppError(QStringLiteral("Loading translations failed.\nLine %1: %2")
                       .arg(QString::number(lineIndex), reason));
}

// Calls `take(index, line)` for each line, counted from 0; CR LF, CR and LF all end a line.
// `take` returns false to stop.
template <typename Take>
void ForEachLine(QStringView text, Take take) {
    int index = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') continue;
        if (!take(index++, text.sliced(start, i - start))) return;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) take(index, text.sliced(start));
}

// With `headerOnly`, `headerEnded` tells whether the text reached the end of the header: a line
// that begins with "[".
Translations ParseText(QStringView text, bool headerOnly, bool* headerEnded = nullptr) {
    Translations translations;
    enum class Part { Header, Constants, Properties } part = Part::Header;
    QString sectionName;

    ForEachLine(text, [&](int lineIndex, QStringView rawLine) {
        // Lines are trimmed of blanks and control characters alike: everything up to U+0020.
        const QStringView line = TrimBlanksAndControls(rawLine);
        if (line.isEmpty() || line.front() == u';') return true;
        if (line.front() == u'[') {
            if (headerOnly) {
                if (headerEnded != nullptr) *headerEnded = true;
                return false;
            }
            if (line.size() >= 3 && line.back() == u']') {
                sectionName = TrimBlanksAndControls(line.sliced(1, line.size() - 2))
                                  .toString()
                                  .toCaseFolded();
                part = sectionName == kConstantsSection ? Part::Constants : Part::Properties;
                // A section of a name met before continues it.
                if (part == Part::Properties && !translations.sections.contains(sectionName)) {
                    translations.sections.insert(sectionName, {});
                }
            }
            return true;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) return true;
        const QStringView key = TrimBlanksAndControls(line.first(equals));
        if (key.isEmpty()) return true;
        const QStringView value = TrimBlanksAndControls(line.sliced(equals + 1));

        switch (part) {
            case Part::Header:
                translations.header.insert(key.toString(), value.toString());
                break;
            case Part::Constants: {
                if (!IsIdentifier(key)) {
                    FailAtLine(lineIndex,
                               QStringLiteral("Invalid constant name (\"%1\")").arg(key));
                }
                // Constant names compare without regard to ASCII case, and only ASCII case.
                const QString name = AsciiLower(key);
                if (translations.constants.contains(name)) {
                    FailAtLine(lineIndex,
                               QStringLiteral("Duplicate constant name (\"%1\")").arg(key));
                }
                translations.constants.insert(name, Unescape(value));
                break;
            }
            case Part::Properties: {
                const std::optional<int> id = PropertyId(key);
                if (!id) break;
                PropertyTranslations& section = translations.sections[sectionName];
                if (section.contains(*id)) {
                    FailAtLine(
                        lineIndex,
                        QStringLiteral("Duplicate property value translation ID (%1)").arg(*id));
                }
                section.insert(*id, Unescape(value));
                break;
            }
        }
        return true;
    });
    return translations;
}

}  // namespace

const PropertyTranslations* Translations::section(QStringView name) const {
    const auto found = sections.constFind(name.toString().toCaseFolded());
    return found == sections.constEnd() ? nullptr : &found.value();
}

const QString* Translations::constant(QStringView name) const {
    const auto found = constants.constFind(AsciiLower(name));
    return found == constants.constEnd() ? nullptr : &found.value();
}

namespace {

Translations ParseBytes(const QByteArray& bytes, bool headerOnly, bool* headerEnded = nullptr) {
    if (bytes.startsWith("\xFF\xFE")) {
        return ParseText(DecodeUtf16Le(QByteArrayView(bytes).sliced(2)), headerOnly, headerEnded);
    }
    // An 8-bit file is written in its language's code page, which its LANGID names. The header
    // is ASCII, so a first look through Latin-1 finds LANGID whatever the code page.
    const Translations firstLook = ParseText(QString::fromLatin1(bytes), true, headerOnly ? headerEnded : nullptr);
    // The header is all the scan of the language files reads: no converter for it.
    if (headerOnly) return firstLook;
    const int codePage = AnsiCodePageOf(LanguageId(HeaderLanguageId(firstLook) & 0xFFFF));
    return ParseText(DecodeCodePage(bytes, codePage), headerOnly, headerEnded);
}

}  // namespace

Translations ParseLanguageData(const QByteArray& bytes, bool headerOnly) {
    return ParseBytes(bytes, headerOnly);
}

Translations ReadLanguageFile(const QString& path, bool headerOnly) {
    return ReadLanguageFile(QFile::encodeName(path), headerOnly);
}

Translations ReadLanguageFile(const QByteArray& nativePath, bool headerOnly) {
    // Opened by the name's own bytes: a name that is no valid UTF-8 would not survive a round
    // trip through QString.
    const QString shownPath = QFile::decodeName(nativePath);
    const auto fail = [&](const char* what, const QString& reason) {
        throw AppError(QStringLiteral("%1 \"%2\". %3")
                           .arg(QLatin1String(what), QDir::toNativeSeparators(shownPath), reason));
    };
    // Without blocking: opening a pipe would wait for a writer. Only a regular file is read; a
    // pipe or a device could block or never end.
    const int fd = ::open(nativePath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) fail("Cannot open file", QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status {};
    QString refusal;
    if (::fstat(fd, &status) != 0) {
        refusal = QString::fromLocal8Bit(std::strerror(errno));
    } else if (S_ISDIR(status.st_mode)) {
        refusal = QString::fromLocal8Bit(std::strerror(EISDIR));
    } else if (!S_ISREG(status.st_mode)) {
        refusal = QStringLiteral("Not a regular file");
    } else if (status.st_size > kLargestLanguageFile) {
        refusal = QString::fromLocal8Bit(std::strerror(EFBIG));
    }
    if (!refusal.isEmpty()) {
        ::close(fd);
        fail("Cannot open file", refusal);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        fail("Cannot open file", file.errorString());
    }

    // Read in growing pieces, the header's first: a file's header is read without the rest.
    // The size limit holds also for a file whose size the system does not know beforehand.
    QByteArray bytes;
    qint64 piece = headerOnly ? kHeaderPiece : status.st_size + 1;
    for (;;) {
        const QByteArray more =
            file.read(std::min<qint64>(piece, kLargestLanguageFile + 1 - bytes.size()));
        if (file.error() != QFileDevice::NoError) fail("Cannot read file", file.errorString());
        if (more.isEmpty()) break;  // the end of the file
        bytes += more;
        if (bytes.size() > kLargestLanguageFile) {
            fail("Cannot open file", QString::fromLocal8Bit(std::strerror(EFBIG)));
        }
        if (headerOnly) {
            bool headerEnded = false;
            Translations header = ParseBytes(bytes, true, &headerEnded);
            if (headerEnded) return header;
        }
        piece = std::max<qint64>(bytes.size(), kHeaderPiece);
    }
    return ParseBytes(bytes, headerOnly);
}

int HeaderLanguageId(const Translations& translations) {
    const auto found = translations.header.constFind(kLanguageIdKey.toString());
    if (found == translations.header.constEnd()) return 0;
    return DecimalInteger(found.value()).value_or(0);
}

}  // namespace zorvant
