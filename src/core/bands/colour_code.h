#pragma once
// The resistor colour code as the bands use it: thirteen band colours, their meaning in
// the four band roles, and the item lists of the tolerance and temperature-coefficient bands.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/i18n/localized_constants.h"

namespace zorvant {

// A 24-bit colour in the order 0x00BBGGRR, as the stored layouts and tables write it.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
// "No colour": nothing is painted.
inline constexpr TColor clNone = 0x1FFFFFFF;

constexpr int RedOf(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

enum class BandColour {
    Black,
    Brown,
    Red,
    Orange,
    Yellow,
    Green,
    Blue,
    Violet,
    Grey,
    White,
    Gold,
    Silver,
    None,
};

struct BandColourInfo {
    Constant name;      // the localized constant that names the colour
    TColor fill;        // clNone: nothing is painted over the band
    TColor textColour;  // colour of the item text drawn on the band
};

const BandColourInfo& InfoOf(BandColour colour);

// Each lookup gives no colour for an argument outside its table.
std::optional<BandColour> DigitColour(int digit);
std::optional<BandColour> MultiplierColour(int exponent);
std::optional<BandColour> ToleranceColour(int code);
std::optional<BandColour> TempCoColour(int code);

// One item of the tolerance or temperature-coefficient drum: the text shown on the band and
// in the readout (the same in every language), and its code.
struct BandItem {
    std::string_view text;
    int code;
};

// A tolerance: its drum item (the code is hundredths of a percent), its band colour and its
// text in the value entry's pick list (U+00B1, a blank, "%" and the number with a point).
struct ToleranceRow {
    BandItem item;
    BandColour colour;
    std::u16string_view entryText;
};

// In the order of the tolerance drum.
inline constexpr auto kTolerances = std::to_array<ToleranceRow>({
    {{"%1", 100}, BandColour::Brown, u"\u00B1 %1"},
    {{"%2", 200}, BandColour::Red, u"\u00B1 %2"},
    {{"%0,5", 50}, BandColour::Green, u"\u00B1 %0.5"},
    {{"%0,25", 25}, BandColour::Blue, u"\u00B1 %0.25"},
    {{"%0,1", 10}, BandColour::Violet, u"\u00B1 %0.10"},
    {{"%0,05", 5}, BandColour::Grey, u"\u00B1 %0.05"},
    {{"%5", 500}, BandColour::Gold, u"\u00B1 %5"},
    {{"%10", 1000}, BandColour::Silver, u"\u00B1 %10"},
    {{"%20", 2000}, BandColour::None, u"\u00B1 %20"},
});

// A temperature coefficient: its drum item and its band colour.
struct TempCoRow {
    BandItem item;
    BandColour colour;
};

// In the order of the temperature-coefficient drum.
inline constexpr auto kTempCos = std::to_array<TempCoRow>({
    {{"100 ppm", 1}, BandColour::Brown},
    {{"50 ppm", 2}, BandColour::Red},
    {{"15 ppm", 3}, BandColour::Orange},
    {{"25 ppm", 4}, BandColour::Yellow},
});

// The drum items of a table's rows, in its order.
template <typename Row, std::size_t N>
constexpr std::array<BandItem, N> ItemsOf(const std::array<Row, N>& rows) {
    std::array<BandItem, N> items{};
    for (std::size_t i = 0; i < N; ++i) items[i] = rows[i].item;
    return items;
}

inline constexpr std::array ToleranceItems = ItemsOf(kTolerances);
inline constexpr std::array TempCoItems = ItemsOf(kTempCos);

// The item at a drum position; a position outside the items throws AppError.
const BandItem& BandItemAt(std::span<const BandItem> items, int position);

}  // namespace zorvant
