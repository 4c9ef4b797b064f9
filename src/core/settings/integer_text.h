#pragma once
// Reading a whole text as one signed 32-bit integer: the number form shared by the stored
// settings and the release file of the update server.

#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace zorvant {

// Which characters may stand before the number.
enum class LeadingBlanks {
    SpacesAndTabs,
    SpacesOnly,  // the release file allows nothing but the space character
};

// Optional leading blanks, an optional "+" or "-", then decimal digits or a hexadecimal number
// introduced by "$", "x", "X", "0x" or "0X", and nothing after it. The signed value must fit in
// 32 bits (hexadecimal included: "$FFFFFFFF" is out of range, "-$80000000" is the minimum).
// Any other text gives no value.
std::optional<qint32> ParseInteger(QStringView text,
                                   LeadingBlanks blanks = LeadingBlanks::SpacesAndTabs);

// The program's wording wherever a text fails to read as a whole number: throws AppError
// "'<text>' is not a valid integer value".
[[noreturn]] void ThrowNotAnInteger(QStringView text);

}  // namespace zorvant
