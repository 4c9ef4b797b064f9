/*
 * Finds the coarsest preferred-number series that holds a resistance, and the series values on
 * either side of it. Each series is stored for one decade only, as numbers from 100 to 999. A
 * resistance is therefore split into a decade exponent and a position within the decade before it
 * is compared. All comparisons use whole numbers, so no rounding can hide or invent a match.
 */
#include "core/bands/e_series.h"

#include <algorithm>

namespace zorvant {
namespace {

// IEC 60063, one decade each, as three-digit numbers.
constexpr std::array<int, 6> kE6{100, 150, 220, 330, 470, 680};
// Each table must stay ascending, for the binary search and for the upward walk in NeighboursIn.
// The stated size must match too: with a value missing the array would still compile, but end in a
// 0 that breaks the order.
constexpr std::array<int, 12> kE12{100, 120, 150, 180, 220, 270, 330, 390, 470, 560, 680, 820};
constexpr std::array<int, 24> kE24{100, 110, 120, 130, 150, 160, 180, 200, 220, 240, 270, 300,
                                   330, 360, 390, 430, 470, 510, 560, 620, 680, 750, 820, 910};
constexpr std::array<int, 48> kE48{100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169,
                                   178, 187, 196, 205, 215, 226, 237, 249, 261, 274, 287, 301,
                                   316, 332, 348, 365, 383, 402, 422, 442, 464, 487, 511, 536,
                                   562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> kE96{
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};
constexpr std::array<int, 192> kE192{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988};

// The decade of a value above 0, as the power of ten that scales the series' three-digit
// numbers into it: 4,7 kΩ lies in the decade of 100 × 10^1 to 999 × 10^1.
int DecadeExponent(ExactOhms value) {
    // For 0,47 Ω the leading exponent is -1, so the decade is -3: 470 × 10^-3.
    return value.leadingExponent() - 2;
}

}  // namespace

std::string_view NameOf(ESeries series) {
    constexpr std::array<std::string_view, 6> kNames{"E6", "E12", "E24", "E48", "E96", "E192"};
    // Indexed by the enum value, so the names must follow the order of ESeries.
    return kNames[static_cast<std::size_t>(series)];
}

std::span<const int> DecadeValues(ESeries series) {
    switch (series) {
        case ESeries::E6:
            return kE6;
        case ESeries::E12:
            return kE12;
        case ESeries::E24:
            return kE24;
        case ESeries::E48:
            return kE48;
        case ESeries::E96:
            return kE96;
        case ESeries::E192:
            break;
    }
    return kE192;
}

std::optional<ESeries> SmallestSeriesHolding(ExactOhms value) {
    // Zero has no decade, and a value with more than three significant digits cannot equal a
    // three-digit table entry.
    if (value.isZero() || value.significantDigits() > 3) return std::nullopt;
    // Three digits from 100 to 999: 4,7 kΩ is 470 × 10^1.
    const ExactOhms v = value.normalized();
    int digits = int(v.significand);
    // Normalizing has stripped the trailing zeros, and this puts back as many as three digits
    // need: 47 × 10^2 has decade 1, so one step gives 470.
    for (int e = v.exponent; e > DecadeExponent(v); --e) digits *= 10;
    for (ESeries series : kAllSeries) {
        // kAllSeries runs from coarse to fine, so the first hit is the smallest series. 110 is
        // missing from E6 and E12 and is found in E24, while 103 is in none.
        if (std::ranges::binary_search(DecadeValues(series), digits)) return series;
    }
    return std::nullopt;
}

SeriesNeighbours NeighboursIn(ESeries series, ExactOhms value) {
    const std::span<const int> values = DecadeValues(series);
    const ExactOhms v = value.normalized();
    const int decade = DecadeExponent(v);
    const auto at = [&](int index) {
        // Index -1 is the decade below's last value, index size() the next decade's first.
        const int size = int(values.size());
        const int shift = index < 0 ? -1 : index >= size ? 1 : 0;
        // The shift wraps the index back into the table: in E6, index -1 reads entry 5 and index 6
        // reads entry 0. For 100 Ω, index -1 gives 680 × 10^-1, which is 68 Ω.
        const int digits = values[std::size_t(index - shift * size)];
        return ExactOhms{digits, decade + shift}.normalized();
    };
    const auto isBelow = [&](ExactOhms a, ExactOhms b) {  // a < b, both above 0
        // Both values are brought to the smaller exponent, so their significands compare directly:
        // 4,7 against 5 becomes 47 against 50.
        const int e = std::min(a.exponent, b.exponent);
        const auto widen = [e](ExactOhms x) {
            std::int64_t s = x.significand;
            for (int i = e; i < x.exponent; ++i) s *= 10;
            return s;
        };
        return widen(a) < widen(b);
    };
    // Stays at -1 when the value is the first of its decade, and then at() supplies the last value
    // of the decade below.
    int below = -1;
    while (below + 1 < int(values.size()) && isBelow(at(below + 1), v)) ++below;
    int above = below + 1;
    // A value that is itself in the series must not be its own neighbour. For 4,7 kΩ in E6 the
    // walk stops at 330 and above lands on 470, so it moves on to 680: the result is 3,3 kΩ and
    // 6,8 kΩ. For 5 kΩ nothing is skipped, giving 4,7 kΩ and 6,8 kΩ.
    if (at(above) == v) ++above;
    return {at(below), at(above)};
}

}  // namespace zorvant
