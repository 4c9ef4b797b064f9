// The bands read from the other end: which colours cannot take their new roles, what the others
// say, and the tooltip's words on it. Names are the Turkish defaults.

#include "core/bands/reversed_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "core/bands/resistor_model.h"
#include "core/errors/app_error.h"
#include "core/i18n/localized_constants.h"

namespace zorvant {

void PrintTo(const BandReading& r, std::ostream* os) {
    *os << "{";
    for (Band band : kAllBands) *os << r[band] << (band == Band::TempCo ? "}" : ", ");
}

void PrintTo(const NoReading& r, std::ostream* os) {
    *os << "{colour " << int(r.colour) << ", role " << BandIndex(r.role) << "}";
}

namespace {

using enum BandColour;

// Values in the order of Band: first, second, multiplier, tolerance position, third digit,
// temperature-coefficient position.
BandReading Reading(std::array<int, 6> values) {
    return BandReading{values};
}

struct ImpossibleCase {
    const char* name;
    int bandCount;
    std::vector<BandColour> leftToRight;
    NoReading expected;

    friend void PrintTo(const ImpossibleCase& c, std::ostream* os) { *os << c.name; }
};

class ImpossibleRoles : public testing::TestWithParam<ImpossibleCase> {};

TEST_P(ImpossibleRoles, NameTheColourAndItsNewRole) {
    const ImpossibleCase& c = GetParam();
    const ReversedReading reversed =
        ReadFromOtherEnd(ResistorTypeWithBands(c.bandCount), c.leftToRight);
    ASSERT_TRUE(std::holds_alternative<NoReading>(reversed));
    EXPECT_EQ(std::get<NoReading>(reversed), c.expected);
}

// Read backwards, four and five bands give the tolerance's colour to the first digit, the
// multiplier's to the second digit and the first digit's to the tolerance; six bands give the
// temperature coefficient's to the first digit, the tolerance's to the second, the multiplier's
// to the third, the second digit's to the tolerance and the first digit's to the temperature
// coefficient.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImpossibleRoles,
    testing::Values(
        // Gold, silver and no colour are no digits.
        ImpossibleCase{"FourGoldFirst", 4, {Brown, Black, Red, Gold}, {Gold, Band::FirstDigit}},
        ImpossibleCase{
            "FourSilverFirst", 4, {Brown, Black, Red, Silver}, {Silver, Band::FirstDigit}},
        ImpossibleCase{"FourGoldSecond", 4, {Brown, Black, Gold, Brown}, {Gold, Band::SecondDigit}},
        ImpossibleCase{
            "FourSilverSecond", 4, {Brown, Black, Silver, Brown}, {Silver, Band::SecondDigit}},
        ImpossibleCase{
            "FiveGoldFirst", 5, {Brown, Black, Black, Red, Gold}, {Gold, Band::FirstDigit}},
        ImpossibleCase{
            "FiveSilverSecond", 5, {Brown, Black, Black, Silver, Red}, {Silver, Band::SecondDigit}},
        ImpossibleCase{
            "SixGoldThird", 6, {Brown, Black, Black, Gold, Brown, Brown}, {Gold, Band::ThirdDigit}},
        ImpossibleCase{"SixSilverThird",
                       6,
                       {Brown, Black, Black, Silver, Brown, Brown},
                       {Silver, Band::ThirdDigit}},
        // Black, orange, yellow and white have no tolerance.
        ImpossibleCase{"FourBlackTolerance", 4, {Black, Red, Red, Red}, {Black, Band::Tolerance}},
        ImpossibleCase{
            "FourOrangeTolerance", 4, {Orange, Red, Red, Red}, {Orange, Band::Tolerance}},
        ImpossibleCase{"FiveYellowTolerance",
                       5,
                       {Yellow, Violet, Black, Red, Brown},
                       {Yellow, Band::Tolerance}},
        ImpossibleCase{
            "SixWhiteTolerance", 6, {Red, White, Black, Red, Brown, Red}, {White, Band::Tolerance}},
        // Only brown, red, orange and yellow have a temperature coefficient.
        ImpossibleCase{
            "SixBlackTempCo", 6, {Black, Red, Black, Red, Brown, Red}, {Black, Band::TempCo}},
        ImpossibleCase{
            "SixGreenTempCo", 6, {Green, Red, Black, Red, Brown, Red}, {Green, Band::TempCo}},
        ImpossibleCase{
            "SixWhiteTempCo", 6, {White, Red, Black, Red, Brown, Red}, {White, Band::TempCo}},
        // Two colours out of place: the first role from the left is named.
        ImpossibleCase{"FirstRoleNamed", 4, {Black, Red, Gold, Silver}, {Silver, Band::FirstDigit}},
        // Without a tolerance band the multiplier becomes the first digit: gold cannot, and black
        // cannot beside a black second digit.
        ImpossibleCase{
            "NoToleranceBandGoldFirst", 4, {Brown, Black, Gold, None}, {Gold, Band::FirstDigit}},
        ImpossibleCase{"NoToleranceBandTwoBlackDigits",
                       4,
                       {Brown, Black, Black, None},
                       {Black, Band::SecondDigit}},
        ImpossibleCase{"NoToleranceBandSilverFirstOnFive",
                       5,
                       {Red, Red, Black, Silver, None},
                       {Silver, Band::FirstDigit}}),
    [](const testing::TestParamInfo<ImpossibleCase>& info) { return info.param.name; });

struct PossibleCase {
    const char* name;
    int bandCount;
    std::vector<BandColour> leftToRight;
    BandReading expected;

    friend void PrintTo(const PossibleCase& c, std::ostream* os) { *os << c.name; }
};

class PossibleReadings : public testing::TestWithParam<PossibleCase> {};

TEST_P(PossibleReadings, GiveTheValuesOfTheNewRoles) {
    const PossibleCase& c = GetParam();
    const ReversedReading reversed =
        ReadFromOtherEnd(ResistorTypeWithBands(c.bandCount), c.leftToRight);
    ASSERT_TRUE(std::holds_alternative<BandReading>(reversed));
    EXPECT_EQ(std::get<BandReading>(reversed), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PossibleReadings,
    testing::Values(
        // 10 kΩ ±2 % backwards: red, orange, black, brown = 23 Ω ±1 %.
        PossibleCase{"Four", 4, {Brown, Black, Orange, Red}, Reading({2, 3, 0, 0, 0, 0})},
        // Violet, white, black, red backwards: the tolerance 0,1 % stands at position 4.
        PossibleCase{"FourWhite", 4, {Violet, White, Black, Red}, Reading({2, 0, 9, 4, 0, 0})},
        // 1 kΩ ±1 % backwards: brown, brown, black, black, brown = 110 Ω ±1 %.
        PossibleCase{"Five", 5, {Brown, Black, Black, Brown, Brown}, Reading({1, 1, 0, 0, 0, 0})},
        // 4,7 kΩ ±1 % 50 ppm backwards: red, brown, brown, black, violet, yellow
        // = 211 Ω ±0,1 % 25 ppm.
        PossibleCase{
            "Six", 6, {Yellow, Violet, Black, Brown, Brown, Red}, Reading({2, 1, 0, 4, 1, 3})},
        // ±20 %: no tolerance band, three real bands. 10 kΩ backwards: orange, black, brown
        // = 300 Ω, still ±20 % (position 8).
        PossibleCase{"FourWithoutToleranceBand",
                     4,
                     {Brown, Black, Orange, None},
                     Reading({3, 0, 1, 8, 0, 0})},
        PossibleCase{"FourWithoutToleranceBandRed",
                     4,
                     {Brown, Black, Red, None},
                     Reading({2, 0, 1, 8, 0, 0})},
        // 1 kΩ on five: red, black, black, brown = 2 kΩ.
        PossibleCase{"FiveWithoutToleranceBand",
                     5,
                     {Brown, Black, Black, Red, None},
                     Reading({2, 0, 1, 8, 0, 0})},
        // 120 Ω 100 ppm on six: the coefficient's brown and the digits and multiplier backwards.
        PossibleCase{"SixWithoutToleranceBand",
                     6,
                     {Brown, Black, Black, Red, None, Brown},
                     Reading({1, 2, 0, 8, 0, 0})}),
    [](const testing::TestParamInfo<PossibleCase>& info) { return info.param.name; });

// Every four- and five-band reading, turned around: when the other end reads at all, its colours
// are the shown ones in the opposite order (a colourless tolerance band, which is no band, stays
// where it is), and turning it around again gives the shown reading.
TEST(ReversedReading, IsTheSameColoursTheOtherWayRound) {
    for (int bandCount : {4, 5}) {
        const ResistorType& type = ResistorTypeWithBands(bandCount);
        int readable = 0;
        int readableWithoutToleranceBand = 0;
        for (int digits = 0; digits < (bandCount == 4 ? 100 : 1000); ++digits) {
            for (int m = -2; m <= 9; ++m) {
                for (int t = 0; t < int(kTolerances.size()); ++t) {
                    BandReading shown;
                    shown[Band::FirstDigit] = bandCount == 4 ? digits / 10 : digits / 100;
                    shown[Band::SecondDigit] = bandCount == 4 ? digits % 10 : digits / 10 % 10;
                    if (bandCount == 5) shown[Band::ThirdDigit] = digits % 10;
                    // No resistor begins with two black digits.
                    if (shown[Band::FirstDigit] == 0 && shown[Band::SecondDigit] == 0) continue;
                    shown[Band::Multiplier] = m;
                    shown[Band::Tolerance] = t;
                    std::vector<BandColour> colours = *ColoursLeftToRight(type, shown);
                    const ReversedReading reversed = ReadFromOtherEnd(type, colours);
                    if (!std::holds_alternative<BandReading>(reversed)) continue;
                    const bool toleranceBand = colours.back() != None;
                    ++(toleranceBand ? readable : readableWithoutToleranceBand);
                    const BandReading& back = std::get<BandReading>(reversed);
                    std::reverse(colours.begin(),
                                 toleranceBand ? colours.end() : colours.end() - 1);
                    ASSERT_EQ(*ColoursLeftToRight(type, back), colours);
                    const ReversedReading again =
                        ReadFromOtherEnd(type, *ColoursLeftToRight(type, back));
                    ASSERT_EQ(std::get<BandReading>(again), shown);
                }
            }
        }
        // Readable: a tolerance colour that is a digit (6 of 8), a multiplier that is a digit
        // (10 of 12), a first digit that is a tolerance (brown ... grey: 6 of 10).
        const int secondDigits = bandCount == 4 ? 10 : 100;
        EXPECT_EQ(readable, 6 * 10 * 6 * secondDigits) << bandCount << " bands";
        // Without a tolerance band: a multiplier that is a digit (10 of 12), but not black beside
        // a black digit (the one next to it), of the digits not beginning with two blacks.
        const int digitsShown = secondDigits * 10 - secondDigits / 10;
        EXPECT_EQ(readableWithoutToleranceBand, digitsShown * 10 - digitsShown / 10)
            << bandCount << " bands";
    }
}

TEST(ReversedReading, AColourCountOtherThanTheTypesIsAnError) {
    const std::vector<BandColour> four{Brown, Black, Red, Gold};
    EXPECT_THROW(ReadFromOtherEnd(ResistorTypeWithBands(5), four), AppError);
}

class ReversedReadingDetailsTest : public testing::Test {
protected:
    void SetUp() override { LocalizedConstants::resetToDefaults(); }
    void TearDown() override { LocalizedConstants::resetToDefaults(); }

    static QString Details(int bandCount, std::array<int, 6> values,
                           QLocale locale = QLocale(QLocale::Turkish, QLocale::Turkey)) {
        return ReversedReadingDetails(ResistorTypeWithBands(bandCount), Reading(values), locale)
            .replace(u'\u00A0', u' ');
    }
};

TEST_F(ReversedReadingDetailsTest, WhenBothReadingsAreStandardNeitherEndIsNamed) {
    // 1 kΩ ±2 % (E6) backwards: 22 Ω ±1 % (E6).
    EXPECT_EQ(Details(4, {1, 0, 2, 1, 0, 0}),
              QStringLiteral("Öbür uçtan: 22 Ω ± %1, E6 serisinde standart bir değer"));
    // 1 kΩ ±1 % on five bands (E6) backwards: 110 Ω ±1 % (E24).
    EXPECT_EQ(Details(5, {1, 0, 1, 0, 0, 0}),
              QStringLiteral("Öbür uçtan: 110 Ω ± %1, E24 serisinde standart bir değer"));
}

TEST_F(ReversedReadingDetailsTest, WhenOnlyOneIsStandardItIsNamed) {
    // 10 kΩ ±2 % (E6) backwards: 23 Ω ±1 %, in no series.
    EXPECT_EQ(Details(4, {1, 0, 3, 1, 0, 0}),
              QStringLiteral("Öbür uçtan: 23 Ω ± %1, standart bir değer değil\n"
                             "Yalnız bu okunuş standart bir değer: bantlar büyük olasılıkla bu "
                             "uçtan okunur"));
    // And the other way round.
    EXPECT_EQ(Details(4, {2, 3, 0, 0, 0, 0}),
              QStringLiteral("Öbür uçtan: 10.000 Ω (10 kΩ) ± %2, E6 serisinde standart bir "
                             "değer\nYalnız öbür uçtan okunuş standart bir değer: bantlar büyük "
                             "olasılıkla öbür uçtan okunur"));
    // Six bands add the temperature coefficient: 4,7 kΩ ±1 % 50 ppm backwards.
    EXPECT_EQ(Details(6, {4, 7, 1, 0, 0, 1}),
              QStringLiteral("Öbür uçtan: 211 Ω ± %0,1 (25 ppm), standart bir değer değil\n"
                             "Yalnız bu okunuş standart bir değer: bantlar büyük olasılıkla bu "
                             "uçtan okunur"));
}

TEST_F(ReversedReadingDetailsTest, WhenThereIsNoneItSaysWhy) {
    // 4,7 kΩ ±5 %: gold at the other end.
    EXPECT_EQ(Details(4, {4, 7, 2, 6, 0, 0}),
              QStringLiteral("Öbür uçtan okunamaz: Altın birinci basamak olamaz"));
    // 4,7 Ω ±1 % 100 ppm on six bands: the multiplier's silver becomes the third digit.
    EXPECT_EQ(Details(6, {4, 7, -2, 0, 0, 0}),
              QStringLiteral("Öbür uçtan okunamaz: Gümüş üçüncü basamak olamaz"));
    // A first digit with no temperature coefficient.
    EXPECT_EQ(Details(6, {5, 1, 1, 0, 0, 0}),
              QStringLiteral("Öbür uçtan okunamaz: Yeşil sıcaklık katsayısı olamaz"));
}

TEST_F(ReversedReadingDetailsTest, WithoutAToleranceBandTheRealBandsAreReadBackwards) {
    // 10 kΩ ±20 % (E6): brown, black, orange; backwards orange, black, brown = 300 Ω (E24).
    EXPECT_EQ(Details(4, {1, 0, 3, 8, 0, 0}),
              QStringLiteral("Öbür uçtan: 300 Ω ± %20, E24 serisinde standart bir değer"));
    // 10 Ω ±20 %: brown, black, black; backwards the leading digits are both black.
    EXPECT_EQ(Details(4, {1, 0, 0, 8, 0, 0}),
              QStringLiteral("Öbür uçtan okunamaz: Siyah ikinci basamak olamaz"));
}

TEST_F(ReversedReadingDetailsTest, BandsTheSameFromBothEndsSaySo) {
    // Brown, black, black, brown: 10 Ω ±1 % either way.
    EXPECT_EQ(Details(4, {1, 0, 0, 0, 0, 0}), QStringLiteral("Öbür uçtan da aynı okunur"));
    // Red, black, red without a tolerance band: 2 kΩ ±20 %.
    EXPECT_EQ(Details(4, {2, 0, 2, 8, 0, 0}), QStringLiteral("Öbür uçtan da aynı okunur"));
    // Brown, red, black, black, red, brown: 120 Ω ±2 % 100 ppm.
    EXPECT_EQ(Details(6, {1, 2, 0, 1, 0, 0}), QStringLiteral("Öbür uçtan da aynı okunur"));
    // The same colours the other way round are another reading: red, black, brown, brown.
    EXPECT_NE(Details(4, {1, 1, 0, 1, 0, 0}), QStringLiteral("Öbür uçtan da aynı okunur"));
}

TEST_F(ReversedReadingDetailsTest, SaysNothingWhileABandIsBeyondItsEnd) {
    // A drum asked to glide past its end holds the target until the glide ends.
    EXPECT_EQ(Details(4, {1, 10, 2, 1, 0, 0}), QString());
    EXPECT_EQ(Details(4, {1, 0, 2, 9, 0, 0}), QString());
}

TEST_F(ReversedReadingDetailsTest, FollowsTheLanguageAndTheLocale) {
    LocalizedConstants::setCurrentText("IpucuTersSeriDisi",
                                       QStringLiteral("From the other end: %1, no standard value"));
    LocalizedConstants::setCurrentText("IpucuUcBu", QStringLiteral("Read from this end"));
    LocalizedConstants::setCurrentText("IpucuTersYok",
                                       QStringLiteral("From the other end: %1 cannot be a %2"));
    LocalizedConstants::setCurrentText("SRenk11", QStringLiteral("gold"));
    LocalizedConstants::setCurrentText("BantBasamak1", QStringLiteral("first digit"));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // 16 kΩ ±2 % (E24) backwards: red, orange, blue, brown = 23 MΩ ±1 %.
    EXPECT_EQ(Details(4, {1, 6, 3, 1, 0, 0}, english),
              QStringLiteral("From the other end: 23,000,000 Ω (23 MΩ) ± %1, no standard "
                             "value\nRead from this end"));
    EXPECT_EQ(Details(4, {4, 7, 2, 6, 0, 0}, english),
              QStringLiteral("From the other end: gold cannot be a first digit"));
}

TEST(ResistorModelReversed, ReadsTheBandsItStandsOn) {
    LocalizedConstants::resetToDefaults();
    ResistorModel model;
    model.setType(ResistorTypeWithBands(6));
    // 4,7 kΩ ±1 % 50 ppm, as the drums hold it: items by position.
    const std::array<double, 6> values{4, 7, 1, 0, 0, 1};
    for (Band band : kAllBands) model.setSelectedValue(band, values[BandIndex(band)]);
    EXPECT_EQ(model.reading(), Reading({4, 7, 1, 0, 0, 1}));
    EXPECT_TRUE(model.reversedDetails(QLocale(QLocale::Turkish, QLocale::Turkey))
                    .replace(u'\u00A0', u' ')
                    .startsWith(QStringLiteral("Öbür uçtan: 211 Ω ± %0,1 (25 ppm)")));
}

}  // namespace
}  // namespace zorvant
