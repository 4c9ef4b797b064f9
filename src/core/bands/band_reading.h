#pragma once
// What the bands of a resistor stand on, role by role, and the colour each shows in its role.
// The drawn resistor, the reading from the other end and a pasted value all speak of bands this
// way.

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "core/bands/band.h"
#include "core/bands/colour_code.h"
#include "core/bands/resistance_details.h"
#include "core/bands/resistor_type.h"

namespace zorvant {

// The value each band stands on, as the drums hold it: a digit, the multiplier's exponent, or the
// position of a tolerance or temperature-coefficient item. A band the type lacks is not read.
struct BandReading {
    std::array<int, 6> values{};  // by BandIndex

    int& operator[](Band band) { return values[BandIndex(band)]; }
    int operator[](Band band) const { return values[BandIndex(band)]; }
    friend bool operator==(const BandReading&, const BandReading&) = default;
};

// The colour a band shows for a value in its role; none for a value outside the role.
std::optional<BandColour> ColourInRole(Band role, int value);

// The value a colour stands for in a role; none when the colour means nothing there (gold as a
// digit, black as a tolerance, green as a temperature coefficient).
std::optional<int> ValueInRole(Band role, BandColour colour);

// The type's band colours from left to right; none when a band stands outside its role (a drum
// asked to glide beyond its end holds the target until the glide ends).
std::optional<std::vector<BandColour>> ColoursLeftToRight(const ResistorType& type,
                                                          const BandReading& reading);

// The temperature coefficient an item stands for, in ppm per kelvin: its text says it, "100 ppm".
int PpmPerKelvin(const BandItem& tempCoItem);

// The value, tolerance and temperature coefficient the bands stand for, exactly. A tolerance or
// temperature-coefficient position outside its items throws AppError.
ResistanceFacts FactsOf(const ResistorType& type, const BandReading& reading);

}  // namespace zorvant
