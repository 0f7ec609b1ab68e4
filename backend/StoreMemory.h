#pragma once
// SQLite's memory in the stand-in: blocks up to 64 KiB in size classes, and the stores' writer threads keep the blocks
// they free for their next ones. A writer's savepoints journal every page they touch in 1 KiB chunks, one allocation
// each, and free them all when they end; from the C allocator such a chunk first sweeps every small block the JSON
// work freed meanwhile. Other threads (a thousand request threads) give theirs back at once, so that memory does not
// pile up in each. Process-wide: it must be installed before SQLite starts.
#include <sqlite3.h>

#include <cstddef>

namespace backend {

// Gives SQLite these methods; false (and nothing changes) once SQLite has started or another allocator is set.
bool installStoreMemory();

// From here on the calling thread keeps the blocks it frees, up to a bound, until it ends.
void keepStoreMemoryOnThisThread();

// The methods themselves, for their tests.
const sqlite3_mem_methods& storeMemoryMethods();

// The largest block a size class serves; larger ones go to the C allocator each time.
inline constexpr std::size_t kStoreMemoryLargestClass = 64 * 1024;

}  // namespace backend
