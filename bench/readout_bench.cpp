// ReadoutText runs after every band change, six times in a row on a refresh.
#include <benchmark/benchmark.h>

#include "core/bands/colour_code.h"
#include "core/bands/readout.h"

namespace {

void BM_ReadoutFourBands(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            zorvant::ReadoutText(zorvant::ResistorTypeWithBands(4), 4, 7, 0, 2, "%5", {}, u','));
    }
}
BENCHMARK(BM_ReadoutFourBands);

void BM_ReadoutSixBandsFraction(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorvant::ReadoutText(zorvant::ResistorTypeWithBands(6), 3, 3, 3,
                                                      -1, "%0,05", "50 ppm", u','));
    }
}
BENCHMARK(BM_ReadoutSixBandsFraction);

// Every combination of a five-band resistor, one after the other.
void BM_ReadoutSweep(benchmark::State& state) {
    int d = 0, m = -2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            zorvant::ReadoutText(zorvant::ResistorTypeWithBands(5), d / 100, d / 10 % 10, d % 10, m,
                                 zorvant::ToleranceItems[d % 9].text, {}, u','));
        if (++d == 1000) d = 0, m = m == 9 ? -2 : m + 1;
    }
}
BENCHMARK(BM_ReadoutSweep);

}  // namespace
