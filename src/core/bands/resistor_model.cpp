#include "core/bands/resistor_model.h"

#include <algorithm>
#include <cmath>

#include "core/bands/number_format.h"
#include "core/bands/readout.h"
#include "core/i18n/localized_constants.h"
#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

// In the order of Band. The leading digits start on 0 and 0; the guard takes the second on to 1.
// The start names are black, black, silver, brown, brown, brown.
constexpr std::array<BandRange, 6> kRanges{{
    {0, 9, {}, 0, Constant::ColourBlack},                                           // first digit
    {0, 9, {}, 0, Constant::ColourBlack},                                           // second digit
    {-2, 9, {}, -2, Constant::ColourSilver},                                        // multiplier
    {0, int(ToleranceItems.size()) - 1, ToleranceItems, 0, Constant::ColourBrown},  // tolerance
    {0, 9, {}, 1, Constant::ColourBrown},                                           // third digit
    {0, int(TempCoItems.size()) - 1, TempCoItems, 0,
     Constant::ColourBrown},  // temperature coefficient
}};

// Halves round away from zero: 2.5 gives 3 and -0.5 gives -1.
int WholeNumber(double value) {
    // Clamped only so that the conversion stays defined for absurd targets.
    return static_cast<int>(std::lround(std::clamp(value, -1e9, 1e9)));
}

const BandItem& ItemAt(Band band, int position) {
    return BandItemAt(ResistorModel::RangeOf(band).items, position);
}

}  // namespace

const BandRange& ResistorModel::RangeOf(Band band) {
    return kRanges[BandIndex(band)];
}

// The first names are a fixed word and need no lookup; resetColourNames later puts in those of the
// active language.
ResistorModel::ResistorModel() : colourLabel_(QStringLiteral("Siyah")) {
    for (Band band : kAllBands) selected_[BandIndex(band)] = RangeOf(band).startValue;
    names_.fill(colourLabel_);
}

void ResistorModel::setSelectedValue(Band band, double value) {
    selected_[BandIndex(band)] = value;
}

// The multiplier starts at -2, so exponent -2 is position 0 and exponent 2 is position 4.
int ResistorModel::position(Band band) const {
    return WholeNumber(selectedValue(band) - RangeOf(band).lowest);
}

BandChange ResistorModel::bandChanged(Band band, int selectedCustomIndex, double reportedValue) {
    const bool itemBand = !RangeOf(band).items.empty();
    setSelectedValue(band, itemBand ? selectedCustomIndex : reportedValue);
    const int value =
        itemBand ? ItemAt(band, selectedCustomIndex).code : WholeNumber(reportedValue);

    // Item bands are coloured by their position, the others by their value.
    BandChange change{ColourInRole(band, itemBand ? selectedCustomIndex : value), std::nullopt};
    // The leading digits are never both 0 for longer than a glide: the one that has just become
    // 0 steps on when the other stands on 0. The band itself still shows the 0 it reported.
    if ((band == Band::FirstDigit || band == Band::SecondDigit) && value == 0) {
        const Band other = band == Band::FirstDigit ? Band::SecondDigit : Band::FirstDigit;
        if (selectedValue(other) == 0) {
            change.stepForward = band;
            setSelectedValue(band, selectedValue(band) + 1);
        }
    }
    if (change.colour) colourLabel_ = LookupConstant(InfoOf(*change.colour).name);
    names_[BandIndex(band)] = colourLabel_;
    return change;
}

void ResistorModel::resetColourNames() {
    for (Band band : kAllBands) names_[BandIndex(band)] = LookupConstant(RangeOf(band).startName);
}

QString ResistorModel::readout(QChar decimalSeparator) const {
    const auto digit = [this](Band band) { return WholeNumber(selectedValue(band)); };
    // Looked up only when the type has the band, as ItemAt throws for a position outside the list.
    const std::string_view tempCo = HasBand(type(), Band::TempCo)
                                        ? ItemAt(Band::TempCo, position(Band::TempCo)).text
                                        : std::string_view();
    return ReadoutText(type(), digit(Band::FirstDigit), digit(Band::SecondDigit),
                       HasBand(type(), Band::ThirdDigit) ? digit(Band::ThirdDigit) : 0,
                       digit(Band::Multiplier), tolerance().text, tempCo, decimalSeparator);
}

const BandItem& ResistorModel::tolerance() const {
    if (HasBand(type(), Band::Tolerance)) return ItemAt(Band::Tolerance, position(Band::Tolerance));
    // With no band to read, the item is found by its code, 2000; ToleranceItems must hold such an
    // item.
    const auto without = std::ranges::find(ToleranceItems, kToleranceWithoutBand, &BandItem::code);
    return *without;
}

BandReading ResistorModel::reading() const {
    BandReading reading;
    for (Band band : BandsLeftToRight(type())) {
        const bool itemBand = !RangeOf(band).items.empty();
        reading[band] = itemBand ? position(band) : WholeNumber(selectedValue(band));
    }
    return reading;
}

QString ResistorModel::spokenValue(Band band, QChar decimalSeparator) const {
    const BandRange& range = RangeOf(band);
    const int at = position(band);
    QString value;
    if (band == Band::Multiplier) {
        value = QStringLiteral("×") +
                FormatNumber(std::pow(10.0, WholeNumber(selectedValue(band))), decimalSeparator);
    } else if (!range.items.empty() && at >= 0 && at < static_cast<int>(range.items.size())) {
        value = Latin1(range.items[static_cast<std::size_t>(at)].text);
        // A tolerance is heard as what it allows either way, as the readout writes it.
        if (band == Band::Tolerance) value.prepend(u'±');
    } else {
        value = QString::number(WholeNumber(selectedValue(band)));
    }
    return colourName(band) + QStringLiteral(", ") + value;
}

}  // namespace zorvant
