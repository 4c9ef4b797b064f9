/*
 * Finds a type's row by its band count and filters the drawn band order down to the bands that row
 * has.
 */
#include "core/bands/resistor_type.h"

#include <QString>
#include <algorithm>

#include "core/errors/app_error.h"

namespace zorvant {

const ResistorType& ResistorTypeWithBands(int bandCount) {
    const auto found = std::ranges::find(kResistorTypes, bandCount, &ResistorType::bandCount);
    if (found == kResistorTypes.end()) {
        throw AppError(QStringLiteral("No resistor type has %1 bands.").arg(bandCount));
    }
    // The reference points into the constexpr table, so it stays valid for the whole run.
    return *found;
}

std::vector<Band> BandsLeftToRight(const ResistorType& type) {
    std::vector<Band> order;
    for (Band band : kBandsLeftToRight) {
        if (HasBand(type, band)) order.push_back(band);
    }
    return order;
}

}  // namespace zorvant
