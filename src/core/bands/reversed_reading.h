#pragma once
// The same bands read from the other end. A resistor out of a drawer has no "left": read from the
// wrong end, its colours take other roles and give another value, or none. When exactly one of
// the two readings is a standard value, that is the usual clue to the right end.

#include <QLocale>
#include <QString>
#include <span>
#include <variant>

#include "core/bands/band_reading.h"

namespace zorvant {

// Why the bands give no reading from the other end: a colour that cannot stand in its new role,
// e.g. gold as the first digit.
struct NoReading {
    BandColour colour;
    Band role;

    friend bool operator==(const NoReading&, const NoReading&) = default;
};

using ReversedReading = std::variant<BandReading, NoReading>;

// The colours, given left to right, read right to left as the same type: the rightmost colour
// becomes the first digit and so on. A colourless tolerance band is no band: the other colours are
// read backwards, and the tolerance stays ±20 %. The first colour (leftmost role) that means
// nothing in its new role is the reason, or the second digit's black after a black first digit.
// A count of colours other than the type's bands throws AppError.
ReversedReading ReadFromOtherEnd(const ResistorType& type, std::span<const BandColour> leftToRight);

// The tooltip's part on the other end, in the active language and the locale's number form: the
// reversed value with its tolerance (and temperature coefficient) and its standing in the
// E-series, and, when exactly one of the two readings is a standard value, which one; that the
// bands read the same from both ends; or why there is no reversed reading. Empty while a band
// stands outside its role.
QString ReversedReadingDetails(const ResistorType& type, const BandReading& shown,
                               const QLocale& locale);

}  // namespace zorvant
