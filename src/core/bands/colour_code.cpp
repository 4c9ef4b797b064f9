#include "core/bands/colour_code.h"

#include <algorithm>
#include <cstddef>

#include <QString>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

constexpr std::array<BandColourInfo, 13> kColours{{
    {"SRenk1", 0x000000, clWhite},   // black
    {"SRenk2", 0x004080, clWhite},   // brown 128, 64, 0
    {"SRenk3", 0x0000FF, clWhite},   // red
    {"SRenk4", 0x379BFF, clWhite},   // orange 255, 155, 55
    {"SRenk5", 0x00FFFF, clBlack},   // yellow
    {"SRenk6", 0x008000, clWhite},   // green
    {"SRenk7", 0xFF0000, clWhite},   // blue
    {"SRenk8", 0x800080, clWhite},   // violet
    {"SRenk9", 0x808080, clWhite},   // grey
    {"SRenk10", 0xFFFFFF, clBlack},  // white
    {"SRenk11", 0x95DBDB, clBlack},  // gold 219, 219, 149
    {"SRenk12", 0xC0C0C0, clBlack},  // silver
    {"SRenk13", clNone, clBlack},    // no band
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

std::optional<BandColour> MultiplierColour(int exponent) {
    if (exponent == -2) return BandColour::Silver;
    if (exponent == -1) return BandColour::Gold;
    return DigitColour(exponent);
}

std::optional<BandColour> ToleranceColour(int code) {
    return ColourOfCode(kTolerances, code);
}

std::optional<BandColour> TempCoColour(int code) {
    return ColourOfCode(kTempCos, code);
}

const BandItem& BandItemAt(std::span<const BandItem> items, int position) {
    if (position < 0 || position >= static_cast<int>(items.size())) {
        throw AppError(QStringLiteral("Band item %1 does not exist.").arg(position));
    }
    return items[static_cast<std::size_t>(position)];
}

}  // namespace zorvant
