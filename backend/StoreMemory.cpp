#include "backend/StoreMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define STORE_MEMORY_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STORE_MEMORY_POISONS 1
#endif
#endif
#ifdef STORE_MEMORY_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace backend {

namespace {

// In front of every block: what it can hold, and the next block of its class while a thread keeps it.
struct Header {
    std::size_t size;
    Header* next;
};
static_assert(sizeof(Header) == 16, "blocks stay aligned as the C allocator's are");

// Steps of 16 bytes up to 512, then eight steps to each power of two up to the largest class: a page of the cache
// (4 KiB and its header) wastes a few percent, not a fifth.
constexpr std::size_t kFineTop = 512;
constexpr int kFineClasses = static_cast<int>(kFineTop / 16);
constexpr int kSteps = 8;
constexpr int kClasses = kFineClasses + kSteps * 7;  // 512 -> 1 KiB -> ... -> 64 KiB
static_assert(kStoreMemoryLargestClass == kFineTop << 7);

// A writer's thread keeps at most this much in its free blocks (a unit's journal); past it they go back to the C
// allocator.
constexpr std::size_t kKeptPerThread = 1024 * 1024;

int highestBit(std::size_t v) { return 63 - __builtin_clzll(static_cast<unsigned long long>(v)); }

int classOf(std::size_t n) {
    if (n <= kFineTop) return static_cast<int>((n + 15) / 16) - 1;
    const int top = highestBit(n - 1);  // 9 for 513..1024
    const std::size_t step = std::size_t{1} << (top - 3);
    return kFineClasses + (top - 9) * kSteps + static_cast<int>((n - 1) / step - kSteps);
}

std::size_t sizeOfClass(int c) {
    if (c < kFineClasses) return static_cast<std::size_t>(c + 1) * 16;
    const int k = c - kFineClasses;
    const std::size_t step = std::size_t{1} << (9 + k / kSteps - 3);
    return static_cast<std::size_t>(kSteps + k % kSteps + 1) * step;
}

// Trivially destructible, so it is still there while its thread ends; `closed` from then on.
struct ThreadBlocks {
    Header* free[kClasses];
    std::size_t keptBytes;
    bool keeps;
    bool closed;
};
thread_local ThreadBlocks blocks{};

void poison(Header* h) {
#ifdef STORE_MEMORY_POISONS
    ASAN_POISON_MEMORY_REGION(h + 1, h->size);
#else
    (void)h;
#endif
}

void unpoison(Header* h) {
#ifdef STORE_MEMORY_POISONS
    ASAN_UNPOISON_MEMORY_REGION(h + 1, h->size);
#else
    (void)h;
#endif
}

// Gives the thread's kept blocks back when it ends; later frees on it go straight to the C allocator.
struct Drain {
    bool armed = false;
    ~Drain() {
        blocks.closed = true;
        for (Header*& head : blocks.free)
            while (Header* h = head) {
                head = h->next;
                std::free(h);
            }
        blocks.keptBytes = 0;
    }
};
thread_local Drain drain;

ThreadBlocks* keeping() { return blocks.keeps && !blocks.closed ? &blocks : nullptr; }

Header* headerOf(void* p) { return static_cast<Header*>(p) - 1; }

void* fresh(std::size_t size) {
    auto* h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!h) return nullptr;
    h->size = size;
    h->next = nullptr;
    return h + 1;
}

void* allocate(int n) {
    const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 1;
    if (want > kStoreMemoryLargestClass) return fresh((want + 7) & ~std::size_t{7});
    const int c = classOf(want);
    if (ThreadBlocks* t = keeping(); t && t->free[c]) {
        Header* h = t->free[c];
        t->free[c] = h->next;
        t->keptBytes -= h->size;
        unpoison(h);
        h->next = nullptr;
        return h + 1;
    }
    return fresh(sizeOfClass(c));
}

void release(void* p) {
    if (!p) return;
    Header* h = headerOf(p);
    ThreadBlocks* t = h->size <= kStoreMemoryLargestClass ? keeping() : nullptr;
    if (!t || t->keptBytes + h->size > kKeptPerThread) {
        std::free(h);
        return;
    }
    const int c = classOf(h->size);
    h->next = t->free[c];
    t->free[c] = h;
    t->keptBytes += h->size;
    poison(h);
}

int sizeOf(void* p) { return p ? static_cast<int>(headerOf(p)->size) : 0; }

int roundUp(int n) {
    const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 1;
    return static_cast<int>(want > kStoreMemoryLargestClass ? (want + 7) & ~std::size_t{7} : sizeOfClass(classOf(want)));
}

void* reallocate(void* p, int n) {
    if (!p) return allocate(n);
    const std::size_t want = n > 0 ? static_cast<std::size_t>(n) : 1;
    Header* h = headerOf(p);
    if (static_cast<std::size_t>(roundUp(n)) == h->size) return p;
    if (h->size > kStoreMemoryLargestClass && want > kStoreMemoryLargestClass) {
        const std::size_t size = (want + 7) & ~std::size_t{7};
        auto* moved = static_cast<Header*>(std::realloc(h, sizeof(Header) + size));
        if (!moved) return nullptr;
        moved->size = size;
        return moved + 1;
    }
    void* q = allocate(n);
    if (!q) return nullptr;
    std::memcpy(q, p, want < h->size ? want : h->size);
    release(p);
    return q;
}

int start(void*) { return SQLITE_OK; }
void stop(void*) {}

const sqlite3_mem_methods kMethods{allocate, release, reallocate, sizeOf, roundUp, start, stop, nullptr};

}  // namespace

const sqlite3_mem_methods& storeMemoryMethods() { return kMethods; }

void keepStoreMemoryOnThisThread() {
    if (blocks.keeps || blocks.closed) return;
    blocks.keeps = true;
    drain.armed = true;  // its first use registers it to run when the thread ends
}

bool installStoreMemory() {
    // SQLite copies the methods; it only takes them by a pointer to change.
    return sqlite3_config(SQLITE_CONFIG_MALLOC, const_cast<sqlite3_mem_methods*>(&kMethods)) == SQLITE_OK;
}

}  // namespace backend
