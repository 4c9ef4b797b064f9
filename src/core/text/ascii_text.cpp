/*
 * Trims, lowers and compares text by plain code ranges, so that no result depends on the locale or
 * on Unicode's case tables.
 */
#include "core/text/ascii_text.h"

#include <algorithm>

namespace zorvant {
namespace {

bool IsBlankOrControl(QChar c) {
    return c.unicode() <= u' ';
}

constexpr char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
}

}  // namespace

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QStringView TrimBlanksAndControls(QStringView text) {
    return TrimmedAtBothEnds(text, IsBlankOrControl);
}

QString AsciiLower(QStringView text) {
    QString lower = text.toString();
    for (QChar& c : lower) c = QChar(LowerAscii(c.unicode()));
    return lower;
}

QString WithoutFirstAmpersand(QString caption) {
    // Only the first one goes: "A&&B" becomes "A&B", and a caption without any comes back
    // unchanged.
    const qsizetype at = caption.indexOf(u'&');
    if (at >= 0) caption.remove(at, 1);
    return caption;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // Through unsigned char, since a signed char of 0x80 or more would be sign-extended on
        // widening to char16_t.
        return LowerAscii(static_cast<unsigned char>(x)) ==
               LowerAscii(static_cast<unsigned char>(y));
    });
}

}  // namespace zorvant
