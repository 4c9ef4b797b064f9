/*
 * Pins the band colour tables to literal expectations: the colour that a digit, multiplier,
 * tolerance code or temperature-coefficient code maps to, and the name constant, fill and text
 * colour behind it. ExpectColour makes the detailed comparison, while tests concerned only with
 * the mapping compare the enum values. The digit table is checked row by row, which lets the
 * multiplier test lean on DigitColour for 0 to 9.
 */
#include "core/bands/colour_code.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zorvant {
namespace {

// The name is that of the text constant, such as "SRenk1", not the text shown, so the expectation
// does not depend on the language.
struct ExpectedColour {
    std::optional<BandColour> colour;
    std::string_view name;
    TColor fill;
    TColor text;
};

// A failed ASSERT_EQ leaves only this function, so a caller's loop goes on to its next row. The
// early return keeps an expected empty colour from being dereferenced.
void ExpectColour(std::optional<BandColour> actual, const ExpectedColour& expected) {
    ASSERT_EQ(actual, expected.colour);
    if (!actual) return;
    const BandColourInfo& info = InfoOf(*actual);
    EXPECT_EQ(ConstantName(info.name), expected.name);
    EXPECT_EQ(info.fill, expected.fill);
    EXPECT_EQ(info.textColour, expected.text);
}

TEST(ColourCode, DigitsFollowTheStandardCode) {
    const ExpectedColour table[] = {
        {BandColour::Black, "SRenk1", 0x000000, clWhite},
        {BandColour::Brown, "SRenk2", 0x004080, clWhite},
        {BandColour::Red, "SRenk3", 0x0000FF, clWhite},
        {BandColour::Orange, "SRenk4", 0x379BFF, clWhite},
        {BandColour::Yellow, "SRenk5", 0x00FFFF, clBlack},
        {BandColour::Green, "SRenk6", 0x008000, clWhite},
        {BandColour::Blue, "SRenk7", 0xFF0000, clWhite},
        {BandColour::Violet, "SRenk8", 0x800080, clWhite},
        {BandColour::Grey, "SRenk9", 0x808080, clWhite},
        {BandColour::White, "SRenk10", 0xFFFFFF, clBlack},
    };
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        // The row index is the digit, so the rows must stay in order: row 4 is yellow.
        ExpectColour(DigitColour(d), table[d]);
    }
}

TEST(ColourCode, MultiplierAddsSilverAndGoldBelowTheDigits) {
    ExpectColour(MultiplierColour(-2), {BandColour::Silver, "SRenk12", 0xC0C0C0, clBlack});
    ExpectColour(MultiplierColour(-1), {BandColour::Gold, "SRenk11", 0x95DBDB, clBlack});
    // Two empty results would also compare equal here; the digit test is what proves that 0 to 9
    // have colours.
    for (int m = 0; m <= 9; ++m) EXPECT_EQ(MultiplierColour(m), DigitColour(m)) << m;
}

TEST(ColourCode, ToleranceColoursByCode) {
    // Codes are hundredths of a percent: 50 is 0,5 % and 2000 is 20 %.
    const struct {
        int code;
        BandColour colour;
    } table[] = {
        {100, BandColour::Brown}, {200, BandColour::Red},     {50, BandColour::Green},
        {25, BandColour::Blue},   {10, BandColour::Violet},   {5, BandColour::Grey},
        {500, BandColour::Gold},  {1000, BandColour::Silver}, {2000, BandColour::None},
    };
    for (const auto& row : table) EXPECT_EQ(ToleranceColour(row.code), row.colour) << row.code;
    // "%20" is no band at all: nothing painted, black text, named "Renksiz".
    ExpectColour(ToleranceColour(2000), {BandColour::None, "SRenk13", clNone, clBlack});
}

TEST(ColourCode, TempCoColoursByCode) {
    EXPECT_EQ(TempCoColour(1), BandColour::Brown);
    EXPECT_EQ(TempCoColour(2), BandColour::Red);
    EXPECT_EQ(TempCoColour(3), BandColour::Orange);
    ExpectColour(TempCoColour(4), {BandColour::Yellow, "SRenk5", 0x00FFFF, clBlack});
}

TEST(ColourCode, ArgumentsOutsideATableGiveNoColour) {
    for (int d : {-1, 10, 100}) EXPECT_EQ(DigitColour(d), std::nullopt) << d;
    for (int m : {-3, 10}) EXPECT_EQ(MultiplierColour(m), std::nullopt) << m;
    // 99 and 2001 lie right beside valid codes, so a lookup by nearest value or by range would
    // fail here.
    for (int code : {0, 1, 99, 2001}) EXPECT_EQ(ToleranceColour(code), std::nullopt) << code;
    for (int code : {0, 5, 100}) EXPECT_EQ(TempCoColour(code), std::nullopt) << code;
}

TEST(ColourCode, ItemListsInTheirOrder) {
    const std::pair<std::string_view, int> tolerance[] = {
        {"%1", 100},  {"%2", 200}, {"%0,5", 50},  {"%0,25", 25}, {"%0,1", 10},
        {"%0,05", 5}, {"%5", 500}, {"%10", 1000}, {"%20", 2000},
    };
    // Stops the test on a length mismatch, before the loop could index past the expected rows.
    ASSERT_EQ(ToleranceItems.size(), std::size(tolerance));
    for (std::size_t i = 0; i < ToleranceItems.size(); ++i) {
        EXPECT_EQ(ToleranceItems[i].text, tolerance[i].first) << i;
        EXPECT_EQ(ToleranceItems[i].code, tolerance[i].second) << i;
    }
    const std::pair<std::string_view, int> tempCo[] = {
        {"100 ppm", 1}, {"50 ppm", 2}, {"15 ppm", 3}, {"25 ppm", 4}};
    ASSERT_EQ(TempCoItems.size(), std::size(tempCo));
    for (std::size_t i = 0; i < TempCoItems.size(); ++i) {
        EXPECT_EQ(TempCoItems[i].text, tempCo[i].first) << i;
        EXPECT_EQ(TempCoItems[i].code, tempCo[i].second) << i;
    }
}

TEST(ColourCode, ChannelsOfThePlatformOrder) {
    // 0x00BBGGRR: brown is 128, 64, 0 and gold 219, 219, 149.
    const TColor brown = InfoOf(BandColour::Brown).fill;
    EXPECT_EQ(RedOf(brown), 128);
    EXPECT_EQ(GreenOf(brown), 64);
    EXPECT_EQ(BlueOf(brown), 0);
    const TColor gold = InfoOf(BandColour::Gold).fill;
    EXPECT_EQ(RedOf(gold), 219);
    EXPECT_EQ(GreenOf(gold), 219);
    EXPECT_EQ(BlueOf(gold), 149);
    // Red and blue are equal in this colour, so only brown and gold above would reveal swapped
    // channels.
    EXPECT_EQ(RedOf(clMoneyGreen), 192);
    EXPECT_EQ(GreenOf(clMoneyGreen), 220);
    EXPECT_EQ(BlueOf(clMoneyGreen), 192);
}

}  // namespace
}  // namespace zorvant
