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

// A value as the details write it: in full, with the prefixed form after it when that differs,
// "4.700 Ω (4,7 kΩ)".
QString ValueInDetailsForm(ExactOhms value, const QLocale& locale);

}  // namespace zorvant
