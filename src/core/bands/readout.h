#pragma once
// The readout line under the resistor: value with its unit, tolerance and, for six bands,
// the temperature coefficient, e.g. "4,7 KOhm ± %5 ".

#include <QChar>
#include <QString>
#include <string_view>

#include "core/bands/resistor_type.h"

namespace zorvant {

// d3 is read only for a type with three significant digits, tempCoText only for a type with a
// temperature-coefficient band.
QString ReadoutText(const ResistorType& type, int d1, int d2, int d3, int m,
                    std::string_view toleranceText, std::string_view tempCoText,
                    QChar decimalSeparator);

}  // namespace zorvant
