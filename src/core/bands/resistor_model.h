#pragma once
// The drawn resistor as numbers: how many bands it has, what each band stands on, the colour and
// name each band shows, and the readout line they make. The main window's drums glide and report
// their moves; this model decides what a report means. It knows nothing of widgets.

#include <QChar>
#include <QString>
#include <array>
#include <optional>
#include <span>

#include "core/bands/colour_code.h"
#include "core/bands/resistance_details.h"

namespace zorvant {

// The six bands, in the order their colour names are kept.
enum class Band { FirstDigit, SecondDigit, Multiplier, Tolerance, ThirdDigit, TempCo };

inline constexpr std::array<Band, 6> kAllBands{Band::FirstDigit, Band::SecondDigit,
                                               Band::Multiplier, Band::Tolerance,
                                               Band::ThirdDigit, Band::TempCo};

constexpr std::size_t BandIndex(Band band) {
    return static_cast<std::size_t>(band);
}

// What a band can stand on: a run of whole numbers, or a list of items whose positions count
// from 0. Every band starts on `startValue`.
struct BandRange {
    int lowest;
    int highest;
    std::span<const BandItem> items;  // empty for number bands
    double startValue;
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

    // Four bands, each on its start value; the names are those of black until the first change.
    ResistorModel();

    int bandCount() const { return bandCount_; }
    // 4, 5 or 6; anything else throws AppError.
    void setBandCount(int count);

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
    // The value, tolerance and temperature coefficient the bands stand for, exactly.
    ResistanceFacts facts() const;
    // What the readout means, said in full (ResistanceDetails): for its tooltip.
    QString details(const QLocale& locale) const { return ResistanceDetails(facts(), locale); }
    // What a screen reader says for a band: its colour name and what it stands for, e.g.
    // "Kırmızı, ×100" for the multiplier. Never fails, whatever the band stands on.
    QString spokenValue(Band band, QChar decimalSeparator) const;

private:
    // The band's meaning as a number: a digit, an exponent, or an item's code.
    int wholeValue(Band band) const;

    int bandCount_ = 4;
    std::array<double, 6> selected_{};
    QString colourLabel_;
    std::array<QString, 6> names_;
};

}  // namespace zorvant
