#pragma once
// What the program takes from the user's locale settings.

#include <QChar>

namespace zorvant {

// The decimal separator of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG): a comma under
// tr_TR, a point under en_US.
QChar UserDecimalSeparator();

}  // namespace zorvant
