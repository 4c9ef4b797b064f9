// Every readout line the program shows, pasted back into a resistor of the same type, rolls the
// bands to that same line: every type, every value the bands rest on, every tolerance and
// temperature coefficient, with either decimal separator. A six-band line pasted on four or five
// bands comes back the same on six.

#include <gtest/gtest.h>

#include <vector>

#include "core/bands/readout.h"
#include "core/bands/resistor_model.h"
#include "core/entry/pasted_value.h"
#include "core/i18n/localized_constants.h"

namespace zorvant {
namespace {

// What the window does with targets: each drum that does not already stand on its target rolls
// to it (its value counts at once), then each reports the end of its glide.
ResistorModel Rolled(ResistorModel model, const PasteTargets& targets) {
    model.setType(*targets.type);
    std::vector<std::pair<Band, int>> rolls{{Band::FirstDigit, targets.bands.firstDigit},
                                            {Band::SecondDigit, targets.bands.secondDigit}};
    if (targets.bands.thirdDigit) rolls.emplace_back(Band::ThirdDigit, *targets.bands.thirdDigit);
    rolls.emplace_back(Band::Multiplier, targets.bands.multiplierExponent);
    rolls.emplace_back(Band::Tolerance, targets.bands.tolerancePosition);
    if (targets.tempCoPosition) rolls.emplace_back(Band::TempCo, *targets.tempCoPosition);

    std::vector<std::pair<Band, int>> moved;
    for (auto [band, target] : rolls) {
        if (model.selectedValue(band) == target) continue;
        model.setSelectedValue(band, target);
        moved.emplace_back(band, target);
    }
    for (auto [band, target] : moved) {
        const BandChange change = model.bandChanged(band, target, target);
        EXPECT_FALSE(change.stepForward) << "the leading digits were both 0";
    }
    return model;
}

void CheckEveryLine(int bandCount, int pastedOnBands) {
    LocalizedConstants::resetToDefaults();
    const ResistorType& type = ResistorTypeWithBands(bandCount);
    const ResistorType& pastedOn = ResistorTypeWithBands(pastedOnBands);
    const int digitCount = type.significantDigits == 3 ? 1000 : 100;
    const int tempCos = type.hasTempCoBand ? int(TempCoItems.size()) : 1;
    // The resistor the lines are pasted into: after start, on another tolerance and coefficient.
    ResistorModel start;
    start.setType(pastedOn);
    for (auto [band, value] : {std::pair{Band::SecondDigit, 1}, std::pair{Band::Tolerance, 7},
                               std::pair{Band::TempCo, 2}}) {
        start.setSelectedValue(band, value);
    }

    int lines = 0;
    int failures = 0;
    for (QChar separator : {u',', u'.'}) {
        for (int digits = 0; digits < digitCount; ++digits) {
            const int d1 = digits / (digitCount / 10);
            const int d2 = digits / (digitCount / 100) % 10;
            const int d3 = digits % 10;
            // The leading digits rest on 0 and 0 only for a moment: no line the user can copy.
            if (d1 == 0 && d2 == 0) continue;
            for (int m = -2; m <= 9; ++m) {
                for (const BandItem& tolerance : ToleranceItems) {
                    for (int t = 0; t < tempCos; ++t) {
                        const QString line = ReadoutText(type, d1, d2, d3, m, tolerance.text,
                                                         TempCoItems[t].text, separator);
                        ++lines;
                        const PastedText read = ReadPastedValue(line);
                        const auto* value = std::get_if<PastedValue>(&read);
                        QString back;
                        const ResistorType* typeBack = nullptr;
                        if (value) {
                            const PasteTargets targets =
                                PasteTargetsFor(*value, pastedOn, start.position(Band::Tolerance));
                            typeBack = targets.type;
                            back = Rolled(start, targets).readout(separator);
                        }
                        if ((back != line || typeBack != &type) && ++failures <= 10) {
                            ADD_FAILURE()
                                << bandCount << " bands on " << pastedOnBands << ": \""
                                << line.toStdString() << "\" came back as \"" << back.toStdString()
                                << "\" on " << (typeBack ? typeBack->bandCount : 0) << " bands";
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(failures, 0) << "of " << lines << " lines";
}

TEST(PastedReadout, FourBandsComeBackUnchanged) {
    CheckEveryLine(4, 4);
}
TEST(PastedReadout, FiveBandsComeBackUnchanged) {
    CheckEveryLine(5, 5);
}
TEST(PastedReadout, SixBandsComeBackUnchanged) {
    CheckEveryLine(6, 6);
}
TEST(PastedReadout, SixBandsOnFourComeBackOnSix) {
    CheckEveryLine(6, 4);
}
TEST(PastedReadout, SixBandsOnFiveComeBackOnSix) {
    CheckEveryLine(6, 5);
}

}  // namespace
}  // namespace zorvant
