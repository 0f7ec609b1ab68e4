#pragma once
// Which allocator serves this process's memory. The server is linked with tcmalloc: with hundreds of threads
// allocating at once, the C library's allocator spent about twice the processor time in some runs, and the
// store's writer spent a tenth of its own time in it. Of the allocators tried, tcmalloc cost the server the least
// processor time and memory; jemalloc hangs at start under a moved clock, which the tests of dates run on.
#include <string>

namespace backend {

// The library whose `malloc` the process calls, by file name ("libtcmalloc_minimal.so.4", "libc.so.6", a
// sanitizer's).
std::string processAllocator();

}  // namespace backend
