// Walks every four-, five- and six-band combination and checks the readout's number and unit
// against exact integer arithmetic: the value in hundredths of an ohm, scaled to the unit whose
// range holds it, written as an exact decimal.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/bands/readout.h"

namespace zorvant {
namespace {

std::int64_t Pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// `hundredths / divisor` written exactly, without trailing zeros, with a decimal comma.
std::string ExactQuotient(std::int64_t hundredths, std::int64_t divisor) {
    std::string text = std::to_string(hundredths / divisor);
    std::int64_t rest = hundredths % divisor;
    if (rest == 0) return text;
    text += ',';
    while (rest != 0) {
        rest *= 10;
        text += char('0' + rest / divisor);
        rest %= divisor;
    }
    return text;
}

// Number and unit, e.g. "4,7 KOhm", for a value given in hundredths of an ohm.
std::string ExpectedValueText(std::int64_t hundredths) {
    const std::int64_t ohm = 100;
    if (hundredths == 0) return "0 ";
    if (hundredths < 1000 * ohm) return ExactQuotient(hundredths, ohm) + " Ohm";
    if (hundredths < 1000000 * ohm) return ExactQuotient(hundredths, 1000 * ohm) + " KOhm";
    if (hundredths < 1000000000 * ohm) return ExactQuotient(hundredths, 1000000 * ohm) + " MOhm";
    return ExactQuotient(hundredths, 1000000000 * ohm) + " GOhm";
}

void CheckEveryCombination(int bandCount) {
    const int thirdDigits = bandCount == 4 ? 1 : 10;
    const std::string ending = bandCount == 6 ? " (15 ppm)" : " ";
    int failures = 0;
    for (int d1 = 0; d1 <= 9; ++d1) {
        for (int d2 = 0; d2 <= 9; ++d2) {
            for (int d3 = 0; d3 < thirdDigits; ++d3) {
                const std::int64_t digits = bandCount == 4 ? d1 * 10 + d2 : d1 * 100 + d2 * 10 + d3;
                for (int m = -2; m <= 9; ++m) {
                    const QString actual = ReadoutText(ResistorTypeWithBands(bandCount), d1, d2, d3,
                                                       m, "%1", "15 ppm", u',');
                    const QString want = QString::fromStdString(
                        ExpectedValueText(digits * Pow10(m + 2)) + " \u00B1 %1" + ending);
                    if (actual != want && ++failures <= 10) {
                        ADD_FAILURE()
                            << bandCount << " bands " << d1 << d2 << d3 << " m=" << m << ": got \""
                            << actual.toStdString() << "\", want \"" << want.toStdString() << "\"";
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(ReadoutAllCombinations, FourBands) {
    CheckEveryCombination(4);
}
TEST(ReadoutAllCombinations, FiveBands) {
    CheckEveryCombination(5);
}
TEST(ReadoutAllCombinations, SixBands) {
    CheckEveryCombination(6);
}

}  // namespace
}  // namespace zorvant
