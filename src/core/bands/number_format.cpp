#include "core/bands/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

constexpr int kSignificantDigits = 15;

// Scientific form with 15 significant digits: "d.dddddddddddddde+XX".
std::string_view ToScientific(double value, char (&buffer)[40]) {
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                      std::chars_format::scientific, kSignificantDigits - 1);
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
    if (value == 0) return QStringLiteral("0");
    char buffer[40];
    std::string_view text = ToScientific(value, buffer);
    if (!std::isfinite(value)) return Latin1(text);

    // Built in one buffer and copied once: the readout runs on every band change.
    char16_t out[64];
    int length = 0;
    const auto put = [&](char16_t c) { out[length++] = c; };
    if (text.front() == '-') {
        put(u'-');
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(),
                    exponent);

    // The significant digits without the point, trailing zeros dropped.
    char digits[kSignificantDigits];
    int count = 0;
    for (char c : text.substr(0, e)) {
        if (c != '.') digits[count++] = c;
    }
    while (count > 1 && digits[count - 1] == '0') --count;

    // Digits before the separator: exponent + 1 (none when the number is below 1). Beyond the
    // 15 significant digits the places are zeros; the values shown stay far below that range.
    const int integerDigits = exponent + 1;
    if (integerDigits > 40 || integerDigits < -40) {
        return QString::number(value, 'g', kSignificantDigits);
    }
    if (integerDigits <= 0) {
        put(u'0');
        put(decimalSeparator.unicode());
        for (int i = 0; i < -integerDigits; ++i) put(u'0');
        for (int i = 0; i < count; ++i) put(static_cast<char16_t>(digits[i]));
    } else {
        for (int i = 0; i < std::max(integerDigits, count); ++i) {
            if (i == integerDigits) put(decimalSeparator.unicode());
            put(i < count ? static_cast<char16_t>(digits[i]) : u'0');
        }
    }
    return QString(reinterpret_cast<const QChar*>(out), length);
}

}  // namespace zorvant
