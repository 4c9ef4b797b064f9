/*
 * Pins how a double becomes text for display: plain decimals with the caller's separator and at
 * most 15 significant digits, and a rounding function that must agree with that.
 */
#include "core/bands/number_format.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

// In 1234567,89012346 the seven digits before the separator leave eight after it. Thousands are
// not grouped.
TEST(FormatNumber, GeneralFormWithoutExponentOrTrailingZeros) {
    const struct {
        double value;
        const char* text;
    } table[] = {
        {4700, "4700"},
        {0.47, "0,47"},
        {2.2, "2,2"},
        {0.01, "0,01"},
        {0, "0"},
        {1e12, "1000000000000"},
        {999e9, "999000000000"},
        {123456789012345, "123456789012345"},
        // Rounded to 15 significant digits: binary noise disappears.
        {0.1 + 0.2, "0,3"},
        {9.900000000000001, "9,9"},
        {1234567.8901234567, "1234567,89012346"},
        {0.000123, "0,000123"},
        {-2.5, "-2,5"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(FormatNumber(row.value, u','), QString::fromLatin1(row.text)) << row.value;
    }
}

TEST(FormatNumber, SeparatorIsTheGivenOne) {
    EXPECT_EQ(FormatNumber(4.7, u'.'), "4.7");
    EXPECT_EQ(FormatNumber(4.7, u'٫'), QString::fromUtf8("4٫7"));
}

// Exact equality is meant: 0.1 + 0.2 is not the double written 0.3, but its rounded form must be.
TEST(RoundToSignificant15, ReadsBackTheWrittenForm) {
    EXPECT_EQ(RoundToSignificant15(0.1 + 0.2), 0.3);
    EXPECT_EQ(RoundToSignificant15(99 * 0.1), 9.9);
    EXPECT_EQ(RoundToSignificant15(4700), 4700);
}

}  // namespace
}  // namespace zorvant
