#pragma once
// Keeps the memory the process frees mapped for its next use. Result lists are built and freed whole: a list freed
// leaves its memory at the top of the heap, and the C allocator would hand it back to the system at once and fault
// every page in again (zeroed) for the next list of the same size. Kept, the next list reuses it without a fault.
#include <cstddef>

namespace mobile {

struct HeapRetention {
    // Free memory the allocator keeps at the heap's top before it gives any back: more than the largest lists the
    // runtime materialises. Large blocks are still mapped on their own and given back when freed, so memory kept
    // is only what small allocations left.
    static constexpr std::size_t kKeptBytes = std::size_t{512} << 20;

    // Sets it for the process, once; later calls do nothing. Where the allocator has no such setting it does
    // nothing at all.
    static void keepFreedMemory();
    // Whether the setting is in force.
    static bool kept();
    // Hands what the allocator keeps freed back to the system: after work that freed far more at once than any list
    // holds (a large download), the memory kept would only raise the process's size for the rest of its life.
    static void giveBackFreed();
};

}  // namespace mobile
