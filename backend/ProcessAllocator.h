#pragma once
// Which allocator serves this process's memory. The server is linked with mimalloc: with hundreds of threads
// allocating at once, the C library's allocator spent about twice the processor time in some runs, and the
// store's writer spent a tenth of its own time in it. (jemalloc did as well, but it hangs at start under a moved
// clock, which the tests of dates run on.)
#include <string>

namespace backend {

// The library whose `malloc` the process calls, by file name ("libmimalloc.so.2", "libc.so.6", a sanitizer's).
std::string processAllocator();

}  // namespace backend
