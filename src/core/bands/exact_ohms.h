#pragma once
// A resistance as the colour code gives it: a whole significand times a power of ten, in ohms,
// kept exact so that tolerance limits, temperature drifts and standard values are computed
// without rounding.

#include <QLocale>
#include <QString>
#include <cstdint>

namespace zorvant {

struct ExactOhms {
    std::int64_t significand = 0;  // never negative
    int exponent = 0;              // value = significand × 10^exponent ohms

    // The same value with the significand's trailing zeros moved into the exponent (0 for 0).
    ExactOhms normalized() const;
    bool isZero() const { return significand == 0; }
    // The power of ten of the leading digit: 3 for 4,7 kΩ, -1 for 0,47 Ω. The value is above 0.
    int leadingExponent() const;
    // The number of significant digits: 2 for 4,7 kΩ.
    int significantDigits() const;
    // The value times a whole factor and a power of ten.
    ExactOhms scaled(std::int64_t factor, int exponentShift) const;

    friend bool operator==(const ExactOhms& a, const ExactOhms& b) {
        const ExactOhms x = a.normalized();
        const ExactOhms y = b.normalized();
        return x.significand == y.significand && (x.significand == 0 || x.exponent == y.exponent);
    }
};

// The value in ohms, written out in full in the locale's number form with its digit grouping:
// "4.700 Ω" in Turkish, "4,700 Ω" in English, "0,47 Ω".
QString FormatOhms(ExactOhms value, const QLocale& locale);

// How a value from 1 mΩ to 1 Ω is written: in plain ohms, as the readout does ("0,47 Ω"), or in
// milliohms where the prefix is the point ("2,2 mΩ", read from "2m2").
enum class BelowOneOhm { PlainOhms, Milliohms };

// The value with the SI prefix that brings the number below 1000: "4,7 kΩ", "999 GΩ",
// "150 µΩ"; from 1 mΩ to 1 Ω as asked, "0,47 Ω" or "470 mΩ"; "0 Ω" for 0.
QString FormatOhmsWithPrefix(ExactOhms value, const QLocale& locale,
                             BelowOneOhm belowOneOhm = BelowOneOhm::PlainOhms);

}  // namespace zorvant
