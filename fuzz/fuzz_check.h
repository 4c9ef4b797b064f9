#pragma once
// What the fuzz targets share: a broken promise stops the run with its reason, which libFuzzer
// reports as a crash and keeps the input for.

#include <cstdio>
#include <cstdlib>

namespace zorvant::fuzz {

inline void Check(bool condition, const char* promise) {
    if (condition) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace zorvant::fuzz
