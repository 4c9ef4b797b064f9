#pragma once
// The readout line under the resistor: value with its unit, tolerance and, for six bands,
// the temperature coefficient, e.g. "4,7 KOhm ± %5 ".

#include <QChar>
#include <QString>
#include <string_view>

namespace zorvant {

// d3 is read only for five and six bands, tempCoText only for six.
QString ReadoutText(int bandCount, int d1, int d2, int d3, int m, std::string_view toleranceText,
                    std::string_view tempCoText, QChar decimalSeparator);

}  // namespace zorvant
