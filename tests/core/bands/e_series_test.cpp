// The standard value series and the resistance details built on them. Ohm values are written as
// significand and power of ten: {47, 2} is 4,7 kΩ.

#include "core/bands/e_series.h"

#include <gtest/gtest.h>

#include "core/bands/resistance_details.h"
#include "core/i18n/localized_constants.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

TEST(ESeries, EachSeriesIsEveryOtherValueOfTheNextFinerOne) {
    // E24 and E48 are not paired because the chain breaks there: 470 is in E24, but E48 and its
    // finer series have 464 or 475 and the like around it instead.
    const std::pair<ESeries, ESeries> coarseFine[] = {{ESeries::E6, ESeries::E12},
                                                      {ESeries::E12, ESeries::E24},
                                                      {ESeries::E48, ESeries::E96},
                                                      {ESeries::E96, ESeries::E192}};
    for (const auto& [coarse, fine] : coarseFine) {
        const std::span<const int> c = DecadeValues(coarse);
        const std::span<const int> f = DecadeValues(fine);
        // Must hold before the loop, which reads f up to index 2 * (c.size() - 1). For E6 and E12,
        // c[1] and f[2] are both 150.
        ASSERT_EQ(f.size(), 2 * c.size()) << NameOf(fine);
        for (std::size_t i = 0; i < c.size(); ++i) EXPECT_EQ(c[i], f[2 * i]) << NameOf(fine) << i;
    }
    const std::size_t sizes[] = {6, 12, 24, 48, 96, 192};
    for (ESeries series : kAllSeries) {
        const std::span<const int> values = DecadeValues(series);
        // The enumerator's number is the index into sizes, so the series must be numbered from 0,
        // coarse to fine.
        EXPECT_EQ(values.size(), sizes[std::size_t(series)]);
        EXPECT_EQ(values.front(), 100);
        // Sorted with no equal neighbours means strictly rising. Together with a first value of
        // 100 and a last below 1000, each entry has exactly three digits.
        EXPECT_TRUE(std::ranges::is_sorted(values) &&
                    std::ranges::adjacent_find(values) == values.end())
            << NameOf(series);
        EXPECT_LT(values.back(), 1000);
    }
}

// The result may be coarser than the series being walked: 100 begins each of them, so it comes
// back as E6 even during the E192 pass.
TEST(ESeries, EveryValueIsFoundInItsSeriesInEveryDecade) {
    // From 0,1 Ω (10 × 10^-2) to the top of the bands' range (999 GΩ).
    for (ESeries series : kAllSeries) {
        for (int value : DecadeValues(series)) {
            // The significands here have three digits, so exponent -3 starts at 100 × 10^-3 = 0,1
            // Ω.
            for (int exponent = -3; exponent <= 9; ++exponent) {
                const std::optional<ESeries> found = SmallestSeriesHolding({value, exponent});
                // Has to be an ASSERT: the next check dereferences the optional.
                ASSERT_TRUE(found.has_value()) << value << "e" << exponent;
                // Found in this series or a coarser one that it contains.
                EXPECT_LE(int(*found), int(series)) << value << "e" << exponent;
            }
        }
    }
}

TEST(ESeries, TheSmallestSeriesThatHoldsTheValue) {
    // A significand may have fewer digits than the decade values: {47, 2} has to match 470 and {1,
    // -2} has to match 100. Zero belongs to no series, whatever its exponent.
    const struct {
        ExactOhms value;
        std::optional<ESeries> series;
    } cases[] = {
        {{47, 2}, ESeries::E6},    {{1, -2}, ESeries::E6},    {{12, 2}, ESeries::E12},
        {{91, -1}, ESeries::E24},  {{105, -1}, ESeries::E48}, {{102, 1}, ESeries::E96},
        {{475, 1}, ESeries::E96},  {{101, 1}, ESeries::E192}, {{920, 9}, ESeries::E192},
        {{48, 2}, std::nullopt},   {{999, 9}, std::nullopt},  {{0, 5}, std::nullopt},
        {{4751, 0}, std::nullopt},  // four significant digits belong to no series
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SmallestSeriesHolding(c.value), c.series)
            << c.value.significand << "e" << c.value.exponent;
    }
}

TEST(ESeries, NeighboursLieStrictlyOnEitherSideAcrossDecades) {
    // Neither neighbour may equal the value itself. For 0,01 Ω in E24 they are 91 × 10^-4 = 0,0091
    // Ω and 11 × 10^-3 = 0,011 Ω, so the lower one comes from the decade beneath. Above 910 GΩ the
    // next E24 value opens a new decade at 1 TΩ.
    const struct {
        ESeries series;
        ExactOhms value, below, above;
    } cases[] = {
        {ESeries::E24, {48, 2}, {47, 2}, {51, 2}},
        {ESeries::E96, {48, 2}, {475, 1}, {487, 1}},
        {ESeries::E24, {999, 9}, {91, 10}, {1, 12}},  // 910 GΩ and 1 TΩ
        {ESeries::E96, {999, 9}, {976, 9}, {1, 12}},
        {ESeries::E24, {1, -2}, {91, -4}, {11, -3}},  // a value in the series is skipped
        {ESeries::E24, {91, 1}, {82, 1}, {1, 3}},     // the last of a decade
        {ESeries::E96, {101, 0}, {100, 0}, {102, 0}},
    };
    for (const auto& c : cases) {
        const SeriesNeighbours n = NeighboursIn(c.series, c.value);
        EXPECT_EQ(n.below, c.below) << NameOf(c.series) << " " << c.value.significand;
        EXPECT_EQ(n.above, c.above) << NameOf(c.series) << " " << c.value.significand;
    }
}

TEST(ExactOhms, WrittenInTheUsersNumberForm) {
    // Both locales are named outright, so the expected separators do not depend on the settings of
    // the machine running the test.
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Each row checks the plain form in Turkish and the prefixed form in English. Very small
    // values must come out in full, without an exponent: 15 × 10^-8 is 0,00000015 Ω, or 150 nΩ.
    const struct {
        ExactOhms value;
        const char* turkishPlain;
        const char* englishPrefixed;
    } cases[] = {
        {{47, 2}, "4.700 Ω", "4.7 kΩ"},
        {{47, -2}, "0,47 Ω", "0.47 Ω"},
        {{1, -2}, "0,01 Ω", "0.01 Ω"},
        {{999, 9}, "999.000.000.000 Ω", "999 GΩ"},
        {{1, 12}, "1.000.000.000.000 Ω", "1 TΩ"},
        {{15, -8}, "0,00000015 Ω", "150 nΩ"},
        {{47, -5}, "0,00047 Ω", "470 µΩ"},
        {{4465, -3}, "4,465 Ω", "4.465 Ω"},
        {{0, 3}, "0 Ω", "0 Ω"},
    };
    for (const auto& c : cases) {
        // The number and its unit stay together: a no-break space.
        EXPECT_EQ(FormatOhms(c.value, turkish),
                  QString::fromUtf8(c.turkishPlain).replace(u' ', u'\u00A0'))
            << c.turkishPlain;
        // With the default for values below one ohm, 0.47 Ω stays in ohms, although 0.00047 Ω
        // becomes 470 µΩ. The Milliohms calls further down turn the same 0,47 Ω into 470 mΩ.
        EXPECT_EQ(FormatOhmsWithPrefix(c.value, english),
                  QString::fromUtf8(c.englishPrefixed).replace(u' ', u'\u00A0'))
            << c.englishPrefixed;
    }
    // Milliohms where the prefix matters; the other groups are the same either way.
    EXPECT_EQ(FormatOhmsWithPrefix({22, -4}, turkish, BelowOneOhm::Milliohms),
              QStringLiteral("2,2\u00A0mΩ"));
    EXPECT_EQ(FormatOhmsWithPrefix({47, -2}, turkish, BelowOneOhm::Milliohms),
              QStringLiteral("470\u00A0mΩ"));
    EXPECT_EQ(FormatOhmsWithPrefix({47, 2}, turkish, BelowOneOhm::Milliohms),
              QStringLiteral("4,7\u00A0kΩ"));
}

// The texts are static state shared by the whole test program. They are reset before each test so
// that earlier changes do not reach it, and afterwards because FollowsTheLanguage replaces some of
// them.
class ResistanceDetailsTest : public testing::Test {
protected:
    void SetUp() override { LocalizedConstants::resetToDefaults(); }
    void TearDown() override { LocalizedConstants::resetToDefaults(); }

    // The locale decides only how numbers are written; the wording comes from LocalizedConstants.
    // No-break spaces become plain blanks so that the expected texts can be typed normally.
    static QString Details(ResistanceFacts facts) {
        return ResistanceDetails(facts, QLocale(QLocale::Turkish, QLocale::Turkey))
            .replace(u'\u00A0', u' ');
    }
};

TEST_F(ResistanceDetailsTest, SaysValueRangeDriftAndSeries) {
    // The second fact is the tolerance in hundredths of a percent: 500 is 5 %, and 5 % of 4700 is
    // 235, giving 4465 to 4935. Without a temperature coefficient there is no drift line.
    EXPECT_EQ(Details({{47, 2}, 500, std::nullopt}),
              QStringLiteral("Değer: 4.700 Ω (4,7 kΩ)\n"
                             "Tolerans aralığı: 4,465 kΩ … 4,935 kΩ\n"
                             "E6 serisinde standart bir değer"));
    // 0,05 % of 4750 is 2,375, which must survive unrounded in both ends of the range. The drift
    // is 4750 × 100 / 1000000 = 0,475 Ω per kelvin.
    EXPECT_EQ(Details({{475, 1}, 5, 100}),
              QStringLiteral("Değer: 4.750 Ω (4,75 kΩ)\n"
                             "Tolerans aralığı: 4,747625 kΩ … 4,752375 kΩ\n"
                             "±100 ppm/K: kelvin başına 0,475 Ω\n"
                             "E96 serisinde standart bir değer"));
    EXPECT_EQ(Details({{48, 2}, 2000, std::nullopt}),
              QStringLiteral("Değer: 4.800 Ω (4,8 kΩ)\n"
                             "Tolerans aralığı: 3,84 kΩ … 5,76 kΩ\n"
                             "Standart bir değer değil. En yakın değerler: E24'te 4,7 kΩ ve "
                             "5,1 kΩ, E96'da 4,75 kΩ ve 4,87 kΩ"));
}

TEST_F(ResistanceDetailsTest, TheEndsOfTheRange) {
    // Zero ohms is a link, not a resistor: no range and no series.
    EXPECT_EQ(Details({{0, -2}, 100, 15}),
              QStringLiteral("Değer: 0 Ω\nSıfır ohm: bir köprü direnci"));
    // The bracketed second form is left out because it would repeat "0,01 Ω". The drift is 0,01 ×
    // 15 / 1000000 Ω, which is 150 nΩ.
    EXPECT_EQ(Details({{1, -2}, 5, 15}),
              QStringLiteral("Değer: 0,01 Ω\n"
                             "Tolerans aralığı: 0,009995 Ω … 0,010005 Ω\n"
                             "±15 ppm/K: kelvin başına 150 nΩ\n"
                             "E6 serisinde standart bir değer"));
    // Each end of the range picks its own prefix: 999 GΩ plus 1 % is 1008,99 GΩ, written as
    // 1,00899 TΩ.
    EXPECT_EQ(Details({{999, 9}, 100, std::nullopt}),
              QStringLiteral("Değer: 999.000.000.000 Ω (999 GΩ)\n"
                             "Tolerans aralığı: 989,01 GΩ … 1,00899 TΩ\n"
                             "Standart bir değer değil. En yakın değerler: E24'te 910 GΩ ve "
                             "1 TΩ, E96'da 976 GΩ ve 1 TΩ"));
}

TEST_F(ResistanceDetailsTest, FollowsTheLanguage) {
    // Only the texts this case needs are replaced. With a standard value and no coefficient, the
    // drift and nearest-value lines are not produced.
    LocalizedConstants::setCurrentText("IpucuDeger", QStringLiteral("Value: %1"));
    LocalizedConstants::setCurrentText("IpucuSeri",
                                       QStringLiteral("A standard value of the %1 series"));
    LocalizedConstants::setCurrentText("IpucuTolerans", QStringLiteral("Tolerance range: %1 … %2"));
    EXPECT_EQ(ResistanceDetails({{22, 0}, 100, std::nullopt},
                                QLocale(QLocale::English, QLocale::UnitedStates))
                  .replace(u'\u00A0', u' '),
              QStringLiteral("Value: 22 Ω\nTolerance range: 21.78 Ω … 22.22 Ω\n"
                             "A standard value of the E6 series"));
}

}  // namespace
}  // namespace zorvant
