#pragma once
// The clocks the benchmarks print: wall time since a start, and the process's processor time, which on a busy
// machine moves less than the wall clock; and the process's page faults.
#include <sys/resource.h>

#include <chrono>

namespace benchsupport {

using Steady = std::chrono::steady_clock;

inline double since(Steady::time_point t0) { return std::chrono::duration<double>(Steady::now() - t0).count(); }

inline double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Page faults the process has taken so far (minor and major): memory it touched that was not mapped in.
inline long pageFaults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

}  // namespace benchsupport
