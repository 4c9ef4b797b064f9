#pragma once
// The resistor types, one row each. What depends on the type (the readout, the value entry, the
// model, the window's band layout and the menu's pictures) asks its row, never the band count.

#include <array>
#include <string_view>
#include <vector>

#include "core/bands/band.h"
#include "core/i18n/translatable_properties.h"

namespace zorvant {

struct ResistorType {
    int bandCount;
    int significantDigits;  // 2: first and second digit; 3: the third digit too
    bool hasToleranceBand;  // without one the resistor is ±20 %
    bool hasTempCoBand;
    std::string_view menuItem;  // the object name of the popup item that chooses the type
    PropertyId menuCaption;     // that item's caption
};

inline constexpr auto kResistorTypes = std::to_array<ResistorType>({
    {4, 2, true, false, "fourBandsItem", PropertyId::FourBandsItem},
    {5, 3, true, false, "fiveBandsItem", PropertyId::FiveBandsItem},
    {6, 3, true, true, "sixBandsItem", PropertyId::SixBandsItem},
});

// The type every start begins with.
inline constexpr const ResistorType& kStartType = kResistorTypes[0];

// The type with this many bands; a count no type has throws AppError.
const ResistorType& ResistorTypeWithBands(int bandCount);

// Whether the type has the band at all.
constexpr bool HasBand(const ResistorType& type, Band band) {
    switch (band) {
        case Band::ThirdDigit:
            return type.significantDigits == 3;
        case Band::Tolerance:
            return type.hasToleranceBand;
        case Band::TempCo:
            return type.hasTempCoBand;
        default:
            return true;
    }
}

// The type's bands from left to right, as drawn (kBandsLeftToRight).
std::vector<Band> BandsLeftToRight(const ResistorType& type);

// The tolerance of a type without a tolerance band, in hundredths of a percent.
inline constexpr int kToleranceWithoutBand = 2000;

}  // namespace zorvant
