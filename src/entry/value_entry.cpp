// The value entry: a dialog in which the user types a resistance, and rolling the bands to it.

#include "app/kod.h"

namespace zorvant {

void TTntForm1::DeerGir1Click() {}

void TTntForm1::ApplyEnteredValue(const QString&, const QString&, const QString&) {}

}  // namespace zorvant
