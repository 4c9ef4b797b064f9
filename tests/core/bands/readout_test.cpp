#include "core/bands/readout.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

struct ReadoutCase {
    int bandCount, d1, d2, d3, m;
    std::string_view tolerance, tempCo;
    const char* turkish;  // with the decimal comma
    const char* english;  // with the decimal point
};

// Names the case in test listings, e.g. "4 bands 4 7 0 x10^2".
void PrintTo(const ReadoutCase& c, std::ostream* os) {
    *os << c.bandCount << " bands " << c.d1 << ' ' << c.d2 << ' ' << c.d3 << " x10^" << c.m;
}

class ReadoutTextTest : public testing::TestWithParam<ReadoutCase> {};

TEST_P(ReadoutTextTest, UnderBothSeparators) {
    const ReadoutCase& c = GetParam();
    EXPECT_EQ(ReadoutText(ResistorTypeWithBands(c.bandCount), c.d1, c.d2, c.d3, c.m, c.tolerance,
                          c.tempCo, u','),
              QString::fromUtf8(c.turkish));
    EXPECT_EQ(ReadoutText(ResistorTypeWithBands(c.bandCount), c.d1, c.d2, c.d3, c.m, c.tolerance,
                          c.tempCo, u'.'),
              QString::fromUtf8(c.english));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadoutTextTest,
    testing::Values(
        ReadoutCase{4, 4, 7, 0, 2, "%5", "", "4,7 KOhm ± %5 ", "4.7 KOhm ± %5 "},
        ReadoutCase{4, 1, 0, 0, 0, "%1", "", "10 Ohm ± %1 ", "10 Ohm ± %1 "},
        // The smallest value, and the readout right after start.
        ReadoutCase{4, 0, 1, 0, -2, "%1", "", "0,01 Ohm ± %1 ", "0.01 Ohm ± %1 "},
        // Exact powers of a thousand take the larger unit.
        ReadoutCase{4, 1, 0, 0, 2, "%1", "", "1 KOhm ± %1 ", "1 KOhm ± %1 "},
        ReadoutCase{4, 1, 0, 0, 5, "%1", "", "1 MOhm ± %1 ", "1 MOhm ± %1 "},
        ReadoutCase{4, 1, 0, 0, 8, "%1", "", "1 GOhm ± %1 ", "1 GOhm ± %1 "},
        ReadoutCase{4, 9, 9, 0, 1, "%1", "", "990 Ohm ± %1 ", "990 Ohm ± %1 "},
        ReadoutCase{4, 9, 9, 0, -1, "%1", "", "9,9 Ohm ± %1 ", "9.9 Ohm ± %1 "},
        ReadoutCase{4, 4, 7, 9, -2, "%0,5", "", "0,47 Ohm ± %0,5 ", "0.47 Ohm ± %0,5 "},
        // The third digit is not read for four bands.
        ReadoutCase{4, 2, 2, 9, 3, "%10", "", "22 KOhm ± %10 ", "22 KOhm ± %10 "},
        ReadoutCase{5, 4, 7, 0, 1, "%1", "", "4,7 KOhm ± %1 ", "4.7 KOhm ± %1 "},
        ReadoutCase{5, 9, 9, 9, 0, "%2", "", "999 Ohm ± %2 ", "999 Ohm ± %2 "},
        ReadoutCase{5, 0, 0, 1, -2, "%1", "", "0,01 Ohm ± %1 ", "0.01 Ohm ± %1 "},
        ReadoutCase{5, 1, 2, 3, -1, "%0,1", "", "12,3 Ohm ± %0,1 ", "12.3 Ohm ± %0,1 "},
        ReadoutCase{5, 3, 3, 3, 4, "%0,05", "", "3,33 MOhm ± %0,05 ", "3.33 MOhm ± %0,05 "},
        // The largest value.
        ReadoutCase{5, 9, 9, 9, 9, "%1", "", "999 GOhm ± %1 ", "999 GOhm ± %1 "},
        // Six bands: the temperature coefficient in brackets and no blank at the end.
        ReadoutCase{6, 2, 2, 0, 1, "%0,5", "50 ppm", "2,2 KOhm ± %0,5 (50 ppm)",
                    "2.2 KOhm ± %0,5 (50 ppm)"},
        ReadoutCase{6, 1, 0, 0, -2, "%20", "100 ppm", "1 Ohm ± %20 (100 ppm)",
                    "1 Ohm ± %20 (100 ppm)"},
        // Value 0 has no unit, so two blanks follow the number.
        ReadoutCase{4, 0, 0, 0, 0, "%1", "", "0  ± %1 ", "0  ± %1 "},
        ReadoutCase{6, 0, 0, 0, 9, "%1", "25 ppm", "0  ± %1 (25 ppm)", "0  ± %1 (25 ppm)"}));

TEST(ReadoutText, PlusMinusIsTheLatinSign) {
    const QString line = ReadoutText(kStartType, 4, 7, 0, 2, "%5", "", u',');
    ASSERT_EQ(line.size(), 14);
    EXPECT_EQ(line.at(9).unicode(), 0x00B1);
}

}  // namespace
}  // namespace zorvant
