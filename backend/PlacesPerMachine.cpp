/*
 * Turns the processor count into a bounded number of places.
 */
#include "backend/PlacesPerMachine.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace backend {

int processorsThisProcessMayUse() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Two processors give 16, raised to 32; six give 48; sixteen give 128, cut to 64.
int requestPlacesForThisMachine() { return std::clamp(8 * processorsThisProcessMayUse(), 32, 64); }

}  // namespace backend
