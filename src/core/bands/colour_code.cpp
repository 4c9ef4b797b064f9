/*
 * Maps numbers to band colours, and colours to their paint and name. Digit and multiplier colours
 * follow from the enum order, while tolerance and temperature-coefficient colours are searched by
 * code in the header's tables. A colour lookup that misses returns an empty optional, whereas
 * BandItemAt throws.
 */
#include "core/bands/colour_code.h"

#include <QString>
#include <algorithm>
#include <cstddef>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

// Indexed by the numeric value of BandColour, so the rows must stay in the enum's order, with None
// last.
constexpr std::array<BandColourInfo, 13> kColours{{
    {Constant::ColourBlack, 0x000000, clWhite},   // black
    {Constant::ColourBrown, 0x004080, clWhite},   // brown 128, 64, 0
    {Constant::ColourRed, 0x0000FF, clWhite},     // red
    {Constant::ColourOrange, 0x379BFF, clWhite},  // orange 255, 155, 55
    {Constant::ColourYellow, 0x00FFFF, clBlack},  // yellow
    {Constant::ColourGreen, 0x008000, clWhite},   // green
    {Constant::ColourBlue, 0xFF0000, clWhite},    // blue
    {Constant::ColourViolet, 0x800080, clWhite},  // violet
    {Constant::ColourGrey, 0x808080, clWhite},    // grey
    {Constant::ColourWhite, 0xFFFFFF, clBlack},   // white
    {Constant::ColourGold, 0x95DBDB, clBlack},    // gold 219, 219, 149
    {Constant::ColourSilver, 0xC0C0C0, clBlack},  // silver
    {Constant::ColourNone, clNone, clBlack},      // no band
}};

template <typename Row, std::size_t N>
std::optional<BandColour> ColourOfCode(const std::array<Row, N>& rows, int code) {
    const auto found = std::ranges::find(rows, code, [](const Row& row) { return row.item.code; });
    if (found == rows.end()) return std::nullopt;
    return found->colour;
}

}  // namespace

const BandColourInfo& InfoOf(BandColour colour) {
    return kColours[static_cast<std::size_t>(colour)];
}

std::optional<BandColour> DigitColour(int digit) {
    if (digit < 0 || digit > 9) return std::nullopt;
    return static_cast<BandColour>(digit);  // black .. white follow the digits 0 .. 9
}

// Exponents 0 to 9 share the digit colours; -3 or 10 falls through to DigitColour and gives none.
std::optional<BandColour> MultiplierColour(int exponent) {
    if (exponent == -2) return BandColour::Silver;
    if (exponent == -1) return BandColour::Gold;
    return DigitColour(exponent);
}

// Takes the item's code, not its drum position: 500 gives Gold. Code 2000 gives BandColour::None,
// a found colour distinct from an empty result.
std::optional<BandColour> ToleranceColour(int code) {
    return ColourOfCode(kTolerances, code);
}

std::optional<BandColour> TempCoColour(int code) {
    return ColourOfCode(kTempCos, code);
}

const BandItem& BandItemAt(std::span<const BandItem> items, int position) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (position < 0 || position >= static_cast<int>(items.size())) {
        throw AppError(QStringLiteral("Band item %1 does not exist.").arg(position));
    }
    return items[static_cast<std::size_t>(position)];
}

}  // namespace zorvant
