/*
 * Rounds a double to 15 significant digits, or writes it as plain decimal text without an
 * exponent. Both paths start from the same scientific text, so they agree on the digits. The
 * formatter then drops trailing zeros and places the separator by the exponent.
 */
#include "bands/number_format.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace zorvant {
namespace {

constexpr int kSignificantDigits = 15;

// Scientific form with 15 significant digits: "d.dddddddddddddde+XX".
std::string_view ToScientific(double value, char (&buffer)[40]) {
    // The longest text, such as -1.23456789012345e-300, takes 22 characters, so the buffer always
    // suffices.
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
    // The view points into the caller's buffer and is valid only as long as that is.
    return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
}

}  // namespace

double RoundToSignificant15(double value) {
    if (!std::isfinite(value)) return value;
    char buffer[40];
    const std::string_view text = ToScientific(value, buffer);
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

QString FormatNumber(double value, QChar decimalSeparator) {
    // Also catches negative zero, which would otherwise keep its sign.
    if (value == 0) return QStringLiteral("0");
    char buffer[40];
    std::string_view text = ToScientific(value, buffer);
    // "inf" and "nan" have no exponent part, so they must leave before the parsing below.
    if (!std::isfinite(value)) return QString::fromLatin1(text.data(), text.size());

    QString out;
    if (text.front() == '-') {
        out += QLatin1Char('-');
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    int exponent = 0;
    // from_chars accepts a minus but no plus, so the plus is skipped.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);

    // The significant digits without the point, trailing zeros dropped.
    char digits[kSignificantDigits];
    int count = 0;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits[count++] = c;
    }
    while (count > 1 && digits[count - 1] == '0') --count;

    // Digits before the separator: exponent + 1 (none when the number is below 1).
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        out += QLatin1Char('0');
        out += decimalSeparator;
        // 0.047 has digits 47 and exponent -2, so one zero follows the separator.
        out += QString(-integerDigits, QLatin1Char('0'));
        out += QLatin1StringView(digits, count);
    } else if (integerDigits >= count) {
        out += QLatin1StringView(digits, count);
        // 4700 has digits 47 and exponent 3, so two zeros fill the places.
        out += QString(integerDigits - count, QLatin1Char('0'));
    } else {
        out += QLatin1StringView(digits, integerDigits);
        out += decimalSeparator;
        out += QLatin1StringView(digits + integerDigits, count - integerDigits);
    }
    return out;
}

}  // namespace zorvant
