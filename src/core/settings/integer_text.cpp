/*
 * Parses a text in one pass from left to right: blanks, sign, base prefix, digits. A single index
 * moves through these stages without going back, so a second sign or a blank after the sign
 * reaches the digit loop and fails there. Failure is an empty result; ThrowNotAnInteger is the
 * separate step that turns it into an exception.
 */
#include "core/settings/integer_text.h"

#include <QString>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

// ASCII only: QChar::isDigit would also accept the digits of other scripts.
int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // In base 10 the letter "a" has value 10, which is not below the base, so it is rejected.
    return value < base ? value : -1;
}

bool IsBlank(QChar c, LeadingBlanks blanks) {
    return c == u' ' || (blanks == LeadingBlanks::SpacesAndTabs && c == u'\t');
}

}  // namespace

void ThrowNotAnInteger(QStringView text) {
    throw AppError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

std::optional<qint32> ParseInteger(QStringView text, LeadingBlanks blanks) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsBlank(text[i], blanks)) ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';

    int base = 10;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        i += 1;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }

    // One past the largest magnitude: the magnitude of the minimum, 2^31.
    constexpr qint64 kLimit = qint64(1) << 31;
    const qsizetype firstDigit = i;
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checked after each digit: the next step starts from at most 2^31, so 64 bits suffice
        // however long the text.
        if (magnitude > kLimit) return std::nullopt;
    }
    // No digit followed the prefix or sign, as in "", "-" or "0x".
    if (i == firstDigit) return std::nullopt;
    // "-2147483648" is the minimum, while "2147483648" has no 32-bit value.
    if (!negative && magnitude == kLimit) return std::nullopt;
    return static_cast<qint32>(negative ? -magnitude : magnitude);
}

}  // namespace zorvant
