#pragma once
// A benchmark that counted none of the rows or cards it says it works on timed nothing: its figure is marked as an
// error and the program ends with a failure status, so that an empty figure is never read as a fast one.
#include <benchmark/benchmark.h>

#include <string>

namespace benchsupport {

inline bool& measuredNothing() {
    static bool nothing = false;
    return nothing;
}

inline void requireCounted(benchmark::State& state, double counted, const char* what) {
    if (counted > 0) return;
    measuredNothing() = true;
    state.SkipWithError((std::string("counted no ") + what + ": nothing was measured").c_str());
}

}  // namespace benchsupport
