#pragma once
// A resistance pasted from elsewhere (a parts list, a distributor's page, a spreadsheet, the
// program's own readout), read as targets for the bands in the same form as a typed value, so
// that the bands roll to it exactly as they do after the value entry.
//
// Accepted, with or without blanks, either decimal separator:
// - the readout's own line: "4,7 KOhm ± %5 ", "411 GOhm ± %20 (100 ppm)";
// - SI forms: "4.7k", "4,7 kΩ", "4700", "4 700 Ω", "2.2MΩ", "470 ohms", "0.22 Ohm", "1Meg"
//   (the circuit simulators' mega), "1e3", "4.7e3 Ω";
// - the letter code of IEC 60062: "4K7", "4R7", "R47", "0R22", "1M5", "2G2", also with a unit
//   ("4k7Ω", "4K7 ohm"), and with a tolerance letter right after it or after a blank
//   (B 0,1 %, C 0,25 %, D 0,5 %, F 1 %, G 2 %, J 5 %, K 10 %, M 20 %, W 0,05 %): "4K7J", "4K7 J";
// - then an optional tolerance, "±5%", "5%" or "%5", and an optional temperature coefficient,
//   "50 ppm" or "(50 ppm)";
// - or one line of a description or a parts-list row that holds exactly one resistance-like
//   token (one with a prefix, a unit or in letter code) and at most one tolerance and one
//   coefficient: "RES 4.7K OHM 5% 1/4W AXIAL", "10k 0805", "4.7kΩ, 5%". Bare numbers, powers and
//   part numbers beside it are no resistance.
// Letters are read in any case but one: as in SI, "m" is milli and "M" mega ("220mΩ" is 0,22 Ω,
// "2.2MΩ" and "2,2 MOHM" are 2,2 MΩ; "Meg", in any case, is mega too). The point and the comma
// are both decimal separators and only blanks group digits; a number without a prefix that reads
// as well with grouped digits ("4.700", "2,200": one to three digits other than 0, a separator,
// three digits) is refused rather than guessed, since the two readings are a thousand times apart.
// A tolerance or a coefficient no band has is refused, never left out; a coefficient always
// means six bands.

#include <QLocale>
#include <QString>
#include <QStringView>
#include <optional>
#include <variant>
#include <vector>

#include "core/bands/exact_ohms.h"
#include "core/bands/resistor_type.h"
#include "core/entry/entered_value.h"

namespace zorvant {

// Far beyond any value with its tolerance and coefficient, short enough to read at once.
inline constexpr qsizetype kMaxPastedLength = 200;

// The text that kMaxPastedLength bounds: without the blanks, line breaks, control characters and
// invisible format characters (U+200B, U+FEFF, …) at either end, which copying from spreadsheets
// and web pages leaves there.
QStringView TrimmedPastedText(QStringView text);

struct PastedValue {
    ExactOhms ohms;  // normalized, at most three significant digits
    // The position in ToleranceItems or TempCoItems; none when the text gives none: that band then
    // stays where it is.
    std::optional<int> tolerancePosition;
    std::optional<int> tempCoPosition;

    friend bool operator==(const PastedValue&, const PastedValue&) = default;
};

enum class PasteRefusalReason {
    NotAValue,           // no form of a resistance above, or longer than kMaxPastedLength trimmed
    SeveralValues,       // two resistances or more: "10k 4k7", "10k10k", a spreadsheet's column
    AmbiguousSeparator,  // "1,000", "2.200": a decimal or grouped thousands?
    OutOfRange,          // 0 Ω (no type can show it: the leading digits are never both 0), below
                         // 0,01 Ω or above 999 GΩ
    NotExact,            // more significant digits than any type holds, or steps finer than 0,01 Ω
    ToleranceNoBandHas,  // "3%"
    TempCoNoBandHas,     // "200 ppm"
    TempCoNeedsSixBands,  // a coefficient beside a value six bands cannot show: "0.01 50ppm"
};

struct PasteRefusal {
    PasteRefusalReason reason;
    // ToleranceNoBandHas, TempCoNoBandHas: that part of the text as it stands there ("3%").
    QString part;
    // AmbiguousSeparator: the decimal reading and the grouped one; OutOfRange: the value read,
    // when a prefix up to tera names it.
    std::vector<ExactOhms> readings;

    friend bool operator==(const PasteRefusal&, const PasteRefusal&) = default;
};

// An empty text, or one of blanks only: nothing happens, and nothing is said.
struct NothingToPaste {
    friend bool operator==(NothingToPaste, NothingToPaste) = default;
};

using PastedText = std::variant<NothingToPaste, PasteRefusal, PastedValue>;

// Reads a pasted text. A value is accepted only when some resistor type shows it exactly, with
// its coefficient when it has one. Bound: any text, however long or odd; one longer than
// kMaxPastedLength (200) characters once trimmed is refused as NotAValue without being parsed.
PastedText ReadPastedValue(QStringView text);

// Why the bands stay where they are, in the active language and the locale's number form, quoting
// the text on one line and cut at 40 characters, and naming the part no band shows or the
// readings of the value.
QString PasteRefusalMessage(const PasteRefusal& refusal, QStringView text, const QLocale& locale);

// Where the bands go: the type to show first, the targets of the value entry for that type, and,
// for a type with a temperature-coefficient band, the position to roll it to.
struct PasteTargets {
    const ResistorType* type;
    EnteredTargets bands;
    std::optional<int> tempCoPosition;

    friend bool operator==(const PasteTargets&, const PasteTargets&) = default;
};

// The targets of an accepted value for a resistor now of type `current` whose tolerance band stands
// on `currentTolerancePosition`.
// - The type stays when it shows the value exactly, and the coefficient if the text gives one;
//   otherwise the first type of kResistorTypes that does. So three significant digits on four
//   bands switch to five bands, a coefficient to six, and 0,01 Ω on five bands (0, 0, 1 would
//   break the leading-digit rule) switches to four.
// - The digits stand as far left as the multiplier's range allows: 1 kΩ is 1, 0, ×100 on four
//   bands and 1, 0, 0, ×10 on five, as the colour code is usually written; 0,01 Ω is 0, 1, ×0,01.
// - Without a tolerance the tolerance band keeps its place.
// A value no type shows throws AppError (ReadPastedValue never gives one).
PasteTargets PasteTargetsFor(const PastedValue& value, const ResistorType& current,
                             int currentTolerancePosition);

}  // namespace zorvant
