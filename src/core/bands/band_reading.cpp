/*
 * Translates between band colours and the integer values they stand for, and turns a whole reading
 * into colours or numbers. ColourInRole is the one mapping from value to colour; ValueInRole
 * searches it backwards and ColoursLeftToRight applies it to the bands a type has. FactsOf works
 * from the reading's values alone, without going through colours.
 */
#include "core/bands/band_reading.h"

#include <charconv>

namespace zorvant {
namespace {

template <typename Row, std::size_t N>
std::optional<BandColour> ColourAt(const std::array<Row, N>& rows, int position) {
    // The search in ValueInRole also passes -2 and -1, which must give no colour before the cast
    // makes them huge indexes.
    if (position < 0 || position >= static_cast<int>(N)) return std::nullopt;
    return rows[static_cast<std::size_t>(position)].colour;
}

// Every role's values lie within these: digits 0 to 9, exponents -2 to 9, item positions from 0.
constexpr int kLowestValue = -2;
constexpr int kHighestValue = 9;
// A table of more than ten rows would have positions that ValueInRole never tries.
static_assert(kTolerances.size() <= kHighestValue + 1 && kTempCos.size() <= kHighestValue + 1);

}  // namespace

std::optional<BandColour> ColourInRole(Band role, int value) {
    switch (role) {
        case Band::Multiplier:
            return MultiplierColour(value);
        case Band::Tolerance:
            return ColourAt(kTolerances, value);
        case Band::TempCo:
            return ColourAt(kTempCos, value);
        default:
            return DigitColour(value);
    }
}

std::optional<int> ValueInRole(Band role, BandColour colour) {
    // The inverse of the table above, so that both directions say the same.
    for (int value = kLowestValue; value <= kHighestValue; ++value) {
        if (ColourInRole(role, value) == colour) return value;
    }
    return std::nullopt;
}

std::optional<std::vector<BandColour>> ColoursLeftToRight(const ResistorType& type,
                                                          const BandReading& reading) {
    std::vector<BandColour> colours;
    for (Band band : BandsLeftToRight(type)) {
        const std::optional<BandColour> colour = ColourInRole(band, reading[band]);
        // One value without a colour voids the whole result, so a caller never gets a partial
        // list.
        if (!colour) return std::nullopt;
        colours.push_back(*colour);
    }
    return colours;
}

int PpmPerKelvin(const BandItem& tempCoItem) {
    int ppm = 0;
    // Parsing stops at the first character that is not part of the number; text that doesn't start
    // with one leaves 0.
    std::from_chars(tempCoItem.text.data(), tempCoItem.text.data() + tempCoItem.text.size(), ppm);
    return ppm;
}

ResistanceFacts FactsOf(const ResistorType& type, const BandReading& reading) {
    std::int64_t digits = reading[Band::FirstDigit] * 10 + reading[Band::SecondDigit];
    // Digits 4 and 7 give 47; a third digit of 5 makes that 475.
    if (HasBand(type, Band::ThirdDigit)) digits = digits * 10 + reading[Band::ThirdDigit];
    const int tolerance = HasBand(type, Band::Tolerance)
                              ? BandItemAt(ToleranceItems, reading[Band::Tolerance]).code
                              : kToleranceWithoutBand;
    ResistanceFacts facts{{digits, reading[Band::Multiplier]}, tolerance, std::nullopt};
    if (HasBand(type, Band::TempCo)) {
        facts.tempCoPpmPerKelvin = PpmPerKelvin(BandItemAt(TempCoItems, reading[Band::TempCo]));
    }
    return facts;
}

}  // namespace zorvant
