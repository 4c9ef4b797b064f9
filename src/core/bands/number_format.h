#pragma once
// The one number format of the program: the general decimal form rounded to 15 significant
// digits, never with an exponent, thousands separators or trailing zeros.
// Locale-free on purpose: the C library's numeric locale follows the user once Qt starts.

#include <QChar>
#include <QString>

namespace zorvant {

// The value rounded to 15 significant digits (written out and read back).
double RoundToSignificant15(double value);

// "4700", "0,47", "2,2" with a comma separator; "0" for zero.
QString FormatNumber(double value, QChar decimalSeparator);

}  // namespace zorvant
