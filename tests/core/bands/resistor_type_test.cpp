// The resistor types: every row of the table is consistent with itself, and what depends on the
// type follows its row. A type the program does not offer (three bands, no tolerance band) shows
// that nothing still counts bands.

#include "core/bands/resistor_type.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/bands/readout.h"
#include "core/bands/resistor_model.h"
#include "core/entry/entered_value.h"
#include "core/errors/app_error.h"
#include "core/i18n/localized_constants.h"

namespace zorvant {
namespace {

// Digits, multiplier, and nothing else: read as ±20 %.
constexpr ResistorType kThreeBands{3, 2, false, false, "threeBandsItem", PropertyId::FourBandsItem};

TEST(ResistorTypes, EveryRowHasAsManyBandsAsItCounts) {
    for (const ResistorType& type : kResistorTypes) {
        const auto shown =
            std::ranges::count_if(kAllBands, [&](Band b) { return HasBand(type, b); });
        EXPECT_EQ(shown, type.bandCount) << type.menuItem;
        EXPECT_EQ(BandsLeftToRight(type).size(), std::size_t(type.bandCount)) << type.menuItem;
        EXPECT_EQ(&ResistorTypeWithBands(type.bandCount), &type);
        EXPECT_FALSE(DefaultPropertyText(type.menuCaption).isEmpty()) << type.menuItem;
    }
}

TEST(ResistorTypes, AnyOtherCountIsNoType) {
    for (int count = -1; count <= 9; ++count) {
        if (std::ranges::find(kResistorTypes, count, &ResistorType::bandCount) !=
            kResistorTypes.end())
            continue;
        EXPECT_THROW(ResistorTypeWithBands(count), AppError) << count;
    }
}

TEST(ResistorTypes, BandsStandLeftToRightAsOnARealResistor) {
    using enum Band;
    EXPECT_EQ(BandsLeftToRight(ResistorTypeWithBands(4)),
              (std::vector{FirstDigit, SecondDigit, Multiplier, Tolerance}));
    EXPECT_EQ(BandsLeftToRight(ResistorTypeWithBands(5)),
              (std::vector{FirstDigit, SecondDigit, ThirdDigit, Multiplier, Tolerance}));
    EXPECT_EQ(BandsLeftToRight(ResistorTypeWithBands(6)),
              (std::vector{FirstDigit, SecondDigit, ThirdDigit, Multiplier, Tolerance, TempCo}));
    EXPECT_EQ(BandsLeftToRight(kThreeBands), (std::vector{FirstDigit, SecondDigit, Multiplier}));
}

TEST(ResistorTypes, ATypeWithoutAToleranceBandReadsTwentyPercent) {
    LocalizedConstants::resetToDefaults();
    ResistorModel model;
    model.setType(kThreeBands);
    // A tolerance band left on 1 % and a third digit on 5 are not part of this resistor.
    const std::array<double, 6> values{4, 7, 2, 0, 5, 0};
    for (Band band : kAllBands) model.setSelectedValue(band, values[BandIndex(band)]);
    EXPECT_EQ(model.readout(u','), QString::fromUtf8("4,7 KOhm ± %20 "));
    EXPECT_EQ(model.facts().toleranceHundredthsOfPercent, kToleranceWithoutBand);
    EXPECT_FALSE(model.facts().tempCoPpmPerKelvin.has_value());
}

TEST(ResistorTypes, TheValueEntryFillsAsManyDigitsAsTheTypeHas) {
    const EnteredTargets targets =
        ComputeEnteredTargets(u"5", u"KOhm", ToleranceTexts[0], kThreeBands);
    EXPECT_EQ(targets, (EnteredTargets{0, 5, std::nullopt, 3, 0}));
}

}  // namespace
}  // namespace zorvant
