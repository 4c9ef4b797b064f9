#pragma once
// What a readout means, said in full: the exact value, the range its tolerance allows, the drift
// of its temperature coefficient and whether it is a standard value. One line each, in the
// active language, in the user's number form.

#include <QLocale>
#include <QString>
#include <optional>

#include "core/bands/exact_ohms.h"

namespace zorvant {

struct ResistanceFacts {
    ExactOhms value;
    int toleranceHundredthsOfPercent;       // 500 for ±5 %
    std::optional<int> tempCoPpmPerKelvin;  // six bands only
};

QString ResistanceDetails(const ResistanceFacts& facts, const QLocale& locale);

}  // namespace zorvant
