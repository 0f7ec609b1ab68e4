#pragma once
// Which allocator serves this process's memory. The server is linked with jemalloc: with hundreds of threads
// allocating at once, the C library's allocator spent about twice the processor time at times, run to run, and
// the store's writer spent a tenth of its own time in it.
#include <string>

namespace backend {

// "jemalloc <version>" when it serves the process, else "the C library's" (sanitized builds keep their own).
std::string processAllocator();

}  // namespace backend
