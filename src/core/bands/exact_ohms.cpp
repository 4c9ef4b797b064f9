#include "core/bands/exact_ohms.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zorvant {
namespace {

// A no-break space keeps the number and its unit on one line of a tooltip.
constexpr char16_t kUnitSpace = u'\u00A0';

// The number in the locale's form with exactly the decimals it needs: the nearest double is
// printed to that many decimals, which gives back the exact decimal for the few significant
// digits a resistance has.
QString FormatNumber(ExactOhms value, const QLocale& locale) {
    const ExactOhms v = value.normalized();
    const double magnitude = std::pow(10.0, std::abs(v.exponent));
    const double number =
        v.exponent >= 0 ? double(v.significand) * magnitude : double(v.significand) / magnitude;
    return locale.toString(number, 'f', std::max(0, -v.exponent));
}

}  // namespace

ExactOhms ExactOhms::normalized() const {
    if (significand == 0) return {0, 0};
    ExactOhms v = *this;
    while (v.significand % 10 == 0) {
        v.significand /= 10;
        ++v.exponent;
    }
    return v;
}

int ExactOhms::significantDigits() const {
    std::int64_t n = normalized().significand;
    int count = 1;
    while (n >= 10) {
        n /= 10;
        ++count;
    }
    return count;
}

int ExactOhms::leadingExponent() const {
    const ExactOhms v = normalized();
    return v.significantDigits() - 1 + v.exponent;
}

ExactOhms ExactOhms::scaled(std::int64_t factor, int exponentShift) const {
    return ExactOhms{significand * factor, exponent + exponentShift}.normalized();
}

QString FormatOhms(ExactOhms value, const QLocale& locale) {
    return FormatNumber(value, locale) + kUnitSpace + u'Ω';
}

QString FormatOhmsWithPrefix(ExactOhms value, const QLocale& locale, BelowOneOhm belowOneOhm) {
    static constexpr std::array<char16_t, 8> kPrefixes{u'n', u'µ', u'm', 0, u'k', u'M', u'G', u'T'};
    constexpr int kNone = 3;  // the index of "no prefix"
    const ExactOhms v = value.normalized();
    if (v.isZero()) return FormatOhms(v, locale);
    // The power of ten of the leading digit decides the group of three.
    int group = std::clamp(static_cast<int>(std::floor(v.leadingExponent() / 3.0)), -kNone,
                           int(kPrefixes.size()) - 1 - kNone);
    // Just below one ohm the readout's own form, "0,47 Ω", reads better than milliohms.
    if (group == -1 && belowOneOhm == BelowOneOhm::PlainOhms) group = 0;
    const QString number = FormatNumber({v.significand, v.exponent - 3 * group}, locale);
    const char16_t prefix = kPrefixes[std::size_t(group + kNone)];
    return prefix != 0 ? number + kUnitSpace + QChar(prefix) + u'Ω' : number + kUnitSpace + u'Ω';
}

}  // namespace zorvant
