#pragma once
// The value the user types into the value entry, read as targets for the bands: the significant
// digits right-aligned into the digit bands, the multiplier's exponent and the tolerance's
// position. Nothing here touches the bands; a text that cannot be read throws before any band
// is asked to move.

#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string_view>

#include "core/bands/colour_code.h"
#include "core/bands/resistor_type.h"

namespace zorvant {

// The multiplier pick list, in its order: what follows the typed digits (the zeros to append
// and the unit). The exponent of entry i is i - 2, from -2 ("x 0,01 Ohm") to 9 ("GOhm").
inline constexpr std::array<std::u16string_view, 12> MultiplierTexts{
    u"x 0,01 Ohm", u"x 0,1 Ohm", u"Ohm",  u"0 Ohm",  u"00 Ohm",  u"KOhm",
    u"0 KOhm",     u"00 KOhm",   u"MOhm", u"0 MOhm", u"00 MOhm", u"GOhm",
};

// The tolerance pick list, in the order of the tolerance band's items (ToleranceItems): entry i
// is the tolerance at position i.
inline constexpr auto ToleranceTexts = [] {
    std::array<std::u16string_view, kTolerances.size()> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = kTolerances[i].entryText;
    return texts;
}();

// The exponent of a multiplier text, compared character for character with MultiplierTexts.
// A text that is not in the list throws AppError: '<text>' is not a valid integer value
int MultiplierExponentOf(QStringView text);

// The position of a tolerance text, compared character for character with ToleranceTexts.
// A text that is not in the list throws AppError: '<text>' is not a valid integer value
int ToleranceIndexOf(QStringView text);

// What the bands are rolled to. The third digit is there only for a type with three significant
// digits.
struct EnteredTargets {
    int firstDigit = 0;
    int secondDigit = 0;
    std::optional<int> thirdDigit;
    int multiplierExponent = 0;
    int tolerancePosition = 0;

    friend bool operator==(const EnteredTargets&, const EnteredTargets&) = default;
};

// Reads an entry for a resistor of the given type. The trimmed value's digits are right-aligned
// into as many places as the type has significant digits, the missing leading digits being 0;
// characters beyond those places are not used. The digits are read first, second, third, then the
// multiplier, then the tolerance; the first that fails throws AppError naming the offending text: a
// non-digit character in a used place, or an empty text where a digit is missing.
EnteredTargets ComputeEnteredTargets(QStringView valueText, QStringView multiplierText,
                                     QStringView toleranceText, const ResistorType& type);

}  // namespace zorvant
