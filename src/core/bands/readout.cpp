#include "core/bands/readout.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/bands/number_format.h"

namespace zorvant {
namespace {

// The digits written one after the other ("47", "470", "01") and read as a decimal number.
double DigitValue(std::initializer_list<int> digits) {
    // Whole digits give the number at once; anything else is written out and read back.
    if (std::ranges::all_of(digits, [](int d) { return d >= 0 && d <= 9; })) {
        double value = 0;
        for (int d : digits) value = value * 10 + d;
        return value;
    }
    char text[64];
    char* end = text;
    for (int d : digits) end = std::to_chars(end, text + sizeof text, d).ptr;
    double value = 0;
    std::from_chars(text, end, value);
    return value;
}

// For a negative exponent the factor is 1 divided by ten to the minus exponent, as written.
double PowerOfTen(int exponent) {
    const double factor = std::pow(10.0, std::fabs(static_cast<double>(exponent)));
    return exponent < 0 ? 1 / factor : factor;
}

struct Scaled {
    double number;
    QLatin1StringView unit;
};

// The first range that holds the value decides; the bounds are strict and tried in order,
// so 1000 is "1 KOhm" and 999 is "999 Ohm".
Scaled ScaleToUnit(double v) {
    if (0 < v && v < 1e3) return {v, QLatin1StringView("Ohm")};
    if (999 < v && v < 1e6) return {RoundToSignificant15(v / 1e3), QLatin1StringView("KOhm")};
    if (999999 < v && v < 1e9) return {RoundToSignificant15(v / 1e6), QLatin1StringView("MOhm")};
    if (999999999 < v && v < 1e12)
        return {RoundToSignificant15(v / 1e9), QLatin1StringView("GOhm")};
    return {v, QLatin1StringView()};
}

}  // namespace

QString ReadoutText(const ResistorType& type, int d1, int d2, int d3, int m,
                    std::string_view toleranceText, std::string_view tempCoText,
                    QChar decimalSeparator) {
    const double digits =
        type.significantDigits == 3 ? DigitValue({d1, d2, d3}) : DigitValue({d1, d2});
    const double value = RoundToSignificant15(digits * PowerOfTen(m));
    const Scaled scaled = ScaleToUnit(value);

    QString line = FormatNumber(scaled.number, decimalSeparator);
    line.reserve(line.size() + 32);
    line += QLatin1Char(' ');
    line += scaled.unit;
    line += QStringView(u" \u00B1 ");
    line += QLatin1StringView(toleranceText.data(), toleranceText.size());
    if (type.hasTempCoBand) {
        line += QLatin1StringView(" (");
        line += QLatin1StringView(tempCoText.data(), tempCoText.size());
        line += QLatin1Char(')');
    } else {
        line += QLatin1Char(' ');
    }
    return line;
}

}  // namespace zorvant
