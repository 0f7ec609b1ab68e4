/*
 * Tunes glibc's malloc for the whole process and remembers whether it accepted the threshold; with
 * another C library the flag stays false.
 */
#include "mobile/core/HeapRetention.h"

#include <atomic>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mobile {

namespace {
std::atomic<bool> applied{false};
std::once_flag once;
}  // namespace

void HeapRetention::keepFreedMemory() {
    std::call_once(once, [] {
#if defined(__GLIBC__)
        // 512 << 20 is 536870912, which still fits mallopt's int.
        applied = mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptBytes)) == 1;
#endif
    });
}

bool HeapRetention::kept() { return applied; }

void HeapRetention::giveBackFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace mobile
