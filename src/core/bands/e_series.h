#pragma once
// The preferred-number series of resistors (IEC 60063): E6, E12, E24 with two significant
// digits, E48, E96, E192 with three. Each coarser series lies inside the finer ones of its
// kind, so the smallest series that holds a value says how common a part it is.

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "core/bands/exact_ohms.h"

namespace zorvant {

enum class ESeries { E6, E12, E24, E48, E96, E192 };

inline constexpr std::array<ESeries, 6> kAllSeries{ESeries::E6,  ESeries::E12, ESeries::E24,
                                                   ESeries::E48, ESeries::E96, ESeries::E192};

// "E6" ... "E192".
std::string_view NameOf(ESeries series);

// The series' values of one decade as three-digit numbers, ascending: 100, 150, 220, ... for E6.
std::span<const int> DecadeValues(ESeries series);

// The smallest series that holds the value; none for 0 and for a value in no series.
std::optional<ESeries> SmallestSeriesHolding(ExactOhms value);

// The nearest values of the series strictly below and strictly above a value (which need not be
// in the series), crossing into the next decade where needed. The value must be above 0.
struct SeriesNeighbours {
    ExactOhms below;
    ExactOhms above;
};
SeriesNeighbours NeighboursIn(ESeries series, ExactOhms value);

}  // namespace zorvant
