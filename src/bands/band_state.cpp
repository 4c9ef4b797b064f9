/*
 * Holds the shared band state, with six empty names at start.
 */
#include "bands/band_state.h"

namespace zorvant {

std::uint8_t BandCount = 4;
std::array<QString, 6> BandColourNames;

}  // namespace zorvant
