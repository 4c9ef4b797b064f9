// The resistor model without a display: band values in; readout, colours, names and the
// leading-digit guard's step out. Names are the Turkish defaults; the readout uses a comma.

#include "core/bands/resistor_model.h"

#include <gtest/gtest.h>

#include "core/errors/app_error.h"
#include "core/i18n/localized_constants.h"

namespace zorvant {
namespace {

// The colour names come from shared static texts, and one test below replaces SRenk12. The reset
// before each test keeps that change from reaching the next one.
class ResistorModelTest : public testing::Test {
protected:
    void SetUp() override { LocalizedConstants::resetToDefaults(); }

    // Values in the order of Band: first, second, multiplier, tolerance position, third,
    // temperature-coefficient position.
    static ResistorModel WithValues(int bandCount, std::array<double, 6> values) {
        ResistorModel model;
        model.setType(ResistorTypeWithBands(bandCount));
        // setSelectedValue stores the value without running the leading-digit guard, so a model
        // can be built with both leading digits at 0, as the guard cases need.
        for (Band band : kAllBands) model.setSelectedValue(band, values[BandIndex(band)]);
        return model;
    }
};

TEST_F(ResistorModelTest, StartsOnFourBandsAndTheStartValues) {
    const ResistorModel model;
    EXPECT_EQ(model.bandCount(), 4);
    // Before the guard has run: 0 and 0 under silver.
    EXPECT_EQ(model.readout(u','), QString::fromUtf8("0  ± %1 "));
    // Four bands do not read the third digit, so its start value of 1 cannot be seen in the
    // readout above.
    EXPECT_EQ(model.selectedValue(Band::ThirdDigit), 1);
    // Positions count from the band's lowest value, so position 0 of the multiplier is -2, silver.
    EXPECT_EQ(model.position(Band::Multiplier), 0);
}

// The unnamed namespace keeps this type apart from the ReadoutCase of the readout tests. The name
// becomes part of the test's name, so it must be unique within the list and hold only letters,
// digits or underscores.
struct ReadoutCase {
    const char* name;
    int bandCount;
    std::array<double, 6> values;
    const char* readout;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from ResistorModelTest.
class ResistorModelReadout : public ResistorModelTest,
                             public testing::WithParamInterface<ReadoutCase> {};

TEST_P(ResistorModelReadout, ReadsTheBandsOfItsType) {
    const ReadoutCase& c = GetParam();
    EXPECT_EQ(WithValues(c.bandCount, c.values).readout(u','), QString::fromUtf8(c.readout));
}

// The values follow the order of Band, so the third digit is the fifth entry. {4, 7, 1, 1, 5, 3}
// on five bands is 475 × 10^1 = 4750 with tolerance position 1, "%2"; its last entry is not read.
// On four bands the 9 in fifth place is ignored as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResistorModelReadout,
    testing::Values(
        ReadoutCase{"FourBands", 4, {4, 7, 2, 6, 9, 3}, "4,7 KOhm ± %5 "},
        ReadoutCase{"FiveBandsReadTheThirdDigit", 5, {4, 7, 1, 1, 5, 3}, "4,75 KOhm ± %2 "},
        ReadoutCase{"FiveBandsThirdDigitZero", 5, {1, 0, 3, 0, 0, 0}, "100 KOhm ± %1 "},
        ReadoutCase{
            "SixBandsAddTheTemperature", 6, {4, 7, -1, 2, 5, 2}, "47,5 Ohm ± %0,5 (15 ppm)"},
        ReadoutCase{"SilverMultiplier", 4, {0, 1, -2, 8, 0, 0}, "0,01 Ohm ± %20 "},
        ReadoutCase{"TopOfTheRange", 6, {9, 9, 9, 5, 9, 3}, "999 GOhm ± %0,05 (25 ppm)"}),
    [](const testing::TestParamInfo<ReadoutCase>& info) { return info.param.name; });

struct ColourCase {
    const char* name;
    Band band;
    int reported;  // a number band's value, an item band's position
    BandColour colour;
    const char* shownName;
};

class ResistorModelColour : public ResistorModelTest,
                            public testing::WithParamInterface<ColourCase> {};

TEST_P(ResistorModelColour, NamesTheBandInItsColour) {
    const ColourCase& c = GetParam();
    // Six bands bring each band into use, and the leading digits 3 and 3 keep the guard from
    // asking for a step.
    ResistorModel model = WithValues(6, {3, 3, 0, 0, 3, 0});
    // The same number is passed as position and as value, so one column of the table serves both
    // number bands and item bands.
    const BandChange change = model.bandChanged(c.band, c.reported, c.reported);
    EXPECT_EQ(change, (BandChange{c.colour, std::nullopt}));
    EXPECT_EQ(model.colourLabel(), QString::fromUtf8(c.shownName));
    EXPECT_EQ(model.colourName(c.band), QString::fromUtf8(c.shownName));
    // The report must also have been stored. A silver multiplier gives -2 - (-2) = position 0, and
    // a white first digit gives 9 - 0 = position 9.
    EXPECT_EQ(model.position(c.band), c.reported - ResistorModel::RangeOf(c.band).lowest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResistorModelColour,
    testing::Values(
        ColourCase{"FirstDigitWhite", Band::FirstDigit, 9, BandColour::White, "Beyaz"},
        ColourCase{"ThirdDigitBlack", Band::ThirdDigit, 0, BandColour::Black, "Siyah"},
        ColourCase{"MultiplierSilver", Band::Multiplier, -2, BandColour::Silver, "Gümüş"},
        ColourCase{"MultiplierGold", Band::Multiplier, -1, BandColour::Gold, "Altın"},
        ColourCase{"ToleranceFivePercentGold", Band::Tolerance, 6, BandColour::Gold, "Altın"},
        ColourCase{"ToleranceTwentyPercentNone", Band::Tolerance, 8, BandColour::None, "Renksiz"},
        ColourCase{"TemperatureYellow", Band::TempCo, 3, BandColour::Yellow, "Sarı"}),
    [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

// step is the band the guard asks to move forward, empty when it has nothing to do. The two After
// values are what the model holds once the report has been handled.
struct GuardCase {
    const char* name;
    double first, second;  // before the report
    Band reporting;
    std::optional<Band> step;
    double firstAfter, secondAfter;
    const char* readout;
};

class ResistorModelGuard : public ResistorModelTest,
                           public testing::WithParamInterface<GuardCase> {};

TEST_P(ResistorModelGuard, LeadingDigitsAreNeverBothZero) {
    const GuardCase& c = GetParam();
    ResistorModel model = WithValues(4, {c.first, c.second, 0, 0, 1, 0});
    // The band reports the value it already has, so any difference afterwards is the guard's
    // doing.
    const double reported = model.selectedValue(c.reporting);
    const BandChange change = model.bandChanged(c.reporting, 0, reported);
    EXPECT_EQ(change.stepForward, c.step);
    // The model takes the step at once, without waiting for the band to report it.
    EXPECT_EQ(model.selectedValue(Band::FirstDigit), c.firstAfter);
    EXPECT_EQ(model.selectedValue(Band::SecondDigit), c.secondAfter);
    // The band still shows the value it reported; the readout already reads the step.
    if (reported == 0) {
        // Digit 0 and multiplier 0 (×1) are both black, so one check serves each band reported
        // here.
        EXPECT_EQ(change.colour, BandColour::Black);
    }
    EXPECT_EQ(model.readout(u','), QString::fromUtf8(c.readout));
}

// The band that reports is the one that moves. From 0 and 0, a report by the first digit gives 1
// and 0, read as 10 Ohm; one by the second gives 0 and 1, read as 1 Ohm.
INSTANTIATE_TEST_SUITE_P(Cases, ResistorModelGuard,
                         testing::Values(GuardCase{"FirstToZeroOnZero", 0, 0, Band::FirstDigit,
                                                   Band::FirstDigit, 1, 0, "10 Ohm ± %1 "},
                                         GuardCase{"SecondToZeroOnZero", 0, 0, Band::SecondDigit,
                                                   Band::SecondDigit, 0, 1, "1 Ohm ± %1 "},
                                         GuardCase{"FirstZeroBesideThree", 0, 3, Band::FirstDigit,
                                                   std::nullopt, 0, 3, "3 Ohm ± %1 "},
                                         GuardCase{"SecondZeroBesideFive", 5, 0, Band::SecondDigit,
                                                   std::nullopt, 5, 0, "50 Ohm ± %1 "},
                                         GuardCase{"NotZero", 0, 2, Band::SecondDigit, std::nullopt,
                                                   0, 2, "2 Ohm ± %1 "},
                                         // Only the two leading digits are guarded.
                                         GuardCase{"MultiplierAtZero", 0, 0, Band::Multiplier,
                                                   std::nullopt, 0, 0, "0  ± %1 "}),
                         [](const testing::TestParamInfo<GuardCase>& info) {
                             return info.param.name;
                         });

TEST_F(ResistorModelTest, TheGuardSeesAGlidesTargetAtOnce) {
    // The second digit was asked to glide from 0 to 1; its drum has not reported yet.
    ResistorModel model = WithValues(4, {0, 0, 0, 0, 1, 0});
    // Stores the glide's target before any report arrives. A guard that still saw 0 here would
    // step the first digit too, and the bands would end on 11 instead of 01.
    model.setSelectedValue(Band::SecondDigit, 1);
    EXPECT_EQ(model.bandChanged(Band::FirstDigit, 0, 0).stepForward, std::nullopt);
}

TEST_F(ResistorModelTest, AValueWithoutColourKeepsTheShownName) {
    ResistorModel model = WithValues(4, {4, 7, 2, 6, 1, 0});
    // Puts violet, "Mor", in the label, so that the checks below can tell a kept name from a new
    // one.
    model.bandChanged(Band::SecondDigit, 0, 7);
    ASSERT_EQ(model.colourLabel(), QStringLiteral("Mor"));
    // A glide's target beyond the end is reported as it stands: no colour, nothing renamed.
    const BandChange change = model.bandChanged(Band::Multiplier, 0, 12);
    // A number band beyond its range gives an empty colour, whereas an item band beyond its list
    // throws, as RejectsImpossibleInput shows.
    EXPECT_EQ(change.colour, std::nullopt);
    EXPECT_EQ(model.colourLabel(), QStringLiteral("Mor"));
    // The multiplier takes over the name on display, although violet came from the second digit.
    // Its spoken value still uses the real exponent, 12.
    EXPECT_EQ(model.colourName(Band::Multiplier), QStringLiteral("Mor"));
    EXPECT_EQ(model.spokenValue(Band::Multiplier, u','), QStringLiteral("Mor, ×1000000000000"));
}

TEST_F(ResistorModelTest, NamesStartAsBlackSilverAndBrownAndFollowThePointer) {
    ResistorModel model;
    model.resetColourNames();
    // In the order of Band, so the last three entries are tolerance, third digit and temperature
    // coefficient.
    const std::array<const char*, 6> start{"Siyah",   "Siyah",   "Gümüş",
                                           "K.Rengi", "K.Rengi", "K.Rengi"};
    for (Band band : kAllBands) {
        EXPECT_EQ(model.colourName(band), QString::fromUtf8(start[BandIndex(band)]));
    }
    // The names are those of the active language.
    LocalizedConstants::setCurrentText("SRenk12", QStringLiteral("Silver"));
    // Resetting again after the text has changed gives the multiplier its new name; pointAt then
    // brings that name into the label.
    model.resetColourNames();
    model.pointAt(Band::Multiplier);
    EXPECT_EQ(model.colourLabel(), QStringLiteral("Silver"));
}

TEST_F(ResistorModelTest, SpokenValuesSayColourAndMeaning) {
    ResistorModel model = WithValues(6, {4, 7, 2, 8, 0, 1});
    // Each band reports its present value, which fills in the colour names without moving
    // anything. With 4 and 7 in front, the guard stays quiet.
    for (Band band : kAllBands)
        model.bandChanged(band, model.position(band), model.selectedValue(band));
    EXPECT_EQ(model.spokenValue(Band::FirstDigit, u','), QStringLiteral("Sarı, 4"));
    EXPECT_EQ(model.spokenValue(Band::Multiplier, u','), QString::fromUtf8("Kırmızı, ×100"));
    EXPECT_EQ(model.spokenValue(Band::Tolerance, u','), QStringLiteral("Renksiz, ±%20"));
    EXPECT_EQ(model.spokenValue(Band::TempCo, u','), QStringLiteral("Kırmızı, 50 ppm"));
    model.bandChanged(Band::Multiplier, 0, -1);
    // The separator reaches the multiplier too: 10^-1 is spoken with the comma passed in.
    EXPECT_EQ(model.spokenValue(Band::Multiplier, u','), QString::fromUtf8("Altın, ×0,1"));
    // Never the step that fails: an item position beyond the list is still spoken.
    model.setSelectedValue(Band::Tolerance, 20);
    // setSelectedValue does not rename the band, so the colour is still that of position 8. The
    // bare position stands in for the missing list text.
    EXPECT_EQ(model.spokenValue(Band::Tolerance, u','), QStringLiteral("Renksiz, 20"));
}

TEST_F(ResistorModelTest, RejectsImpossibleInput) {
    ResistorModel model;
    // 3 and 7 lie just outside the accepted counts of 4 to 6. The check that follows shows that a
    // refused type leaves the model on four bands.
    EXPECT_THROW(model.setType(ResistorTypeWithBands(3)), AppError);
    EXPECT_THROW(model.setType(ResistorTypeWithBands(7)), AppError);
    EXPECT_EQ(model.bandCount(), 4);
    // The tolerance list has nine entries, at positions 0 to 8, so 9 is the first one past its
    // end.
    EXPECT_THROW(model.bandChanged(Band::Tolerance, 9, 9), AppError);
    EXPECT_THROW(model.bandChanged(Band::TempCo, -1, -1), AppError);
    // The readout of a tolerance drum gliding beyond its list cannot be made.
    model.setSelectedValue(Band::Tolerance, 9);
    EXPECT_THROW(model.readout(u','), AppError);
}

}  // namespace
}  // namespace zorvant
