#pragma once
// The drawn resistor as numbers: how many bands it has, what each band stands on, the colour and
// name each band shows, and the readout line they make. The main window's drums glide and report
// their moves; this model decides what a report means. It knows nothing of widgets.

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <span>

#include "core/bands/band.h"
#include "core/bands/band_reading.h"
#include "core/bands/colour_code.h"
#include "core/bands/resistance_details.h"
#include "core/bands/resistor_type.h"
#include "core/bands/reversed_reading.h"

namespace zorvant {

// What a band can stand on: a run of whole numbers, or a list of items whose positions count
// from 0. Every band starts on `startValue`, named by the constant `startName`.
struct BandRange {
    int lowest;
    int highest;
    std::span<const BandItem> items;  // empty for number bands
    double startValue;
    Constant startName;
};

// What a band's reported move asks of the window.
struct BandChange {
    // Paint the band in this colour; none leaves its paint and the shown name as they were.
    std::optional<BandColour> colour;
    // The band that must step on with a glide, so the leading digits are never both 0.
    std::optional<Band> stepForward;

    friend bool operator==(const BandChange&, const BandChange&) = default;
};

class ResistorModel {
public:
    static const BandRange& RangeOf(Band band);

    // The start type, each band on its start value; the names are those of black until the
    // first change.
    ResistorModel();

    const ResistorType& type() const { return *type_; }
    void setType(const ResistorType& type) { type_ = &type; }
    int bandCount() const { return type_->bandCount; }

    // The value a band's drum is set to: the number of a digit or multiplier band, the item
    // position of a tolerance or temperature-coefficient band. A glide's target counts from the
    // moment it is asked for, so the drums report every new value here at once.
    void setSelectedValue(Band band, double value);
    double selectedValue(Band band) const { return selected_[BandIndex(band)]; }
    // The selected value minus the band's lowest value, to the nearest whole number.
    int position(Band band) const;

    // A band reports a completed move to `reportedValue`; an item band also passes the item's
    // position. Works out the band's colour, applies the leading-digit rule and updates the
    // names. An item position outside the list throws AppError.
    BandChange bandChanged(Band band, int selectedCustomIndex, double reportedValue);

    // The colour name shown over the bands.
    const QString& colourLabel() const { return colourLabel_; }
    // The colour name last shown for a band.
    const QString& colourName(Band band) const { return names_[BandIndex(band)]; }
    // Pointing at a band shows its last name again.
    void pointAt(Band band) { colourLabel_ = colourName(band); }
    // The names the bands start with, in the active language: black, black, silver, brown,
    // brown, brown.
    void resetColourNames();

    // The readout line under the resistor, e.g. "4,7 KOhm ± %5 ".
    QString readout(QChar decimalSeparator) const;
    // What each band of the type stands on: digits and exponent as whole numbers, items by
    // position.
    BandReading reading() const;
    // The value, tolerance and temperature coefficient the bands stand for, exactly.
    ResistanceFacts facts() const { return FactsOf(type(), reading()); }
    // What the readout means, said in full (ResistanceDetails): for its tooltip.
    QString details(const QLocale& locale) const { return ResistanceDetails(facts(), locale); }
    // What the same bands say read from the other end (ReversedReadingDetails): the tooltip's
    // last part.
    QString reversedDetails(const QLocale& locale) const {
        return ReversedReadingDetails(type(), reading(), locale);
    }
    // What a screen reader says for a band: its colour name and what it stands for, e.g.
    // "Kırmızı, ×100" for the multiplier. Never fails, whatever the band stands on.
    QString spokenValue(Band band, QChar decimalSeparator) const;

private:
    // The tolerance item the resistor stands for: its band's, or ±20 % for a type without one.
    const BandItem& tolerance() const;

    const ResistorType* type_ = &kStartType;
    std::array<double, 6> selected_{};
    QString colourLabel_;
    std::array<QString, 6> names_;
};

}  // namespace zorvant
