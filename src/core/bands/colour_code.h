#pragma once
// The resistor colour code as the bands use it: thirteen band colours, their meaning in
// the four band roles, and the item lists of the tolerance and temperature-coefficient bands.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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
    std::string_view nameConstant;  // the localized constant that names the colour
    TColor fill;                    // clNone: nothing is painted over the band
    TColor textColour;              // colour of the item text drawn on the band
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

// Tolerance codes are hundredths of a percent.
inline constexpr std::array<BandItem, 9> ToleranceItems{{
    {"%1", 100},
    {"%2", 200},
    {"%0,5", 50},
    {"%0,25", 25},
    {"%0,1", 10},
    {"%0,05", 5},
    {"%5", 500},
    {"%10", 1000},
    {"%20", 2000},
}};

inline constexpr std::array<BandItem, 4> TempCoItems{{
    {"100 ppm", 1},
    {"50 ppm", 2},
    {"15 ppm", 3},
    {"25 ppm", 4},
}};

}  // namespace zorvant
