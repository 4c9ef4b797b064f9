#pragma once
// The band state the whole program shares.

#include <QString>
#include <array>
#include <cstdint>

namespace zorvant {

// The resistor type: 4, 5 or 6 bands. 4 at start; changed only by the resistor-type commands.
extern std::uint8_t BandCount;

// The colour name last shown for each band, in the order first digit, second digit,
// multiplier, tolerance, third digit, temperature coefficient.
extern std::array<QString, 6> BandColourNames;

}  // namespace zorvant
