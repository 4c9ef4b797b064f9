#pragma once
// The six bands a resistor can have, by their role.

#include <array>
#include <cstddef>

namespace zorvant {

// In the order their colour names are kept and their drums are numbered.
enum class Band { FirstDigit, SecondDigit, Multiplier, Tolerance, ThirdDigit, TempCo };

inline constexpr std::array<Band, 6> kAllBands{Band::FirstDigit, Band::SecondDigit,
                                               Band::Multiplier, Band::Tolerance,
                                               Band::ThirdDigit, Band::TempCo};

// As they stand on a resistor, left to right: the digits, the multiplier, the tolerance and
// the temperature coefficient. A type shows those of them it has.
inline constexpr std::array<Band, 6> kBandsLeftToRight{Band::FirstDigit, Band::SecondDigit,
                                                       Band::ThirdDigit, Band::Multiplier,
                                                       Band::Tolerance,  Band::TempCo};

constexpr std::size_t BandIndex(Band band) {
    return static_cast<std::size_t>(band);
}

}  // namespace zorvant
