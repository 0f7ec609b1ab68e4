// SQLite's memory in the stand-in: every size SQLite may ask for comes back whole, a block keeps its bytes when it
// grows or shrinks into another size class, and the blocks a writer's thread frees are the next ones it gets.
#include "backend/StoreMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {
namespace FILE_LOCAL {

// Every test of this suite runs its stores over this memory, as the server's executable does: set as the program
// loads, before any test starts SQLite.
const bool kInstalled = backend::installStoreMemory();

constexpr int kLargest = static_cast<int>(backend::kStoreMemoryLargestClass);

const sqlite3_mem_methods& memory() { return backend::storeMemoryMethods(); }

unsigned char patternAt(int i) { return static_cast<unsigned char>((i * 31 + 7) % 251); }

TEST(StoreMemory, SQLiteTakesItsMemoryFromIt) {
    ASSERT_TRUE(kInstalled);
    void* p = sqlite3_malloc(1000);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(sqlite3_msize(p), 1024u);
    sqlite3_free(p);
}

// Under the address sanitizer each block is written to its last byte: a class that hands out less than it says fails.
TEST(StoreMemory, EverySizeComesBackWholeAndAligned) {
    int lastSize = 0;
    for (int n = 1; n <= kLargest + 4096; ++n) {
        void* p = memory().xMalloc(n);
        ASSERT_NE(p, nullptr) << n;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << n;
        const int size = memory().xSize(p);
        ASSERT_GE(size, n);
        ASSERT_EQ(size, memory().xRoundup(n)) << n;
        ASSERT_EQ(memory().xRoundup(size), size) << n;  // SQLite asks for the rounded size itself
        ASSERT_GE(size, lastSize) << n;
        ASSERT_LE(size, n <= 512 ? n + 15 : n + n / 8 + 8) << n;  // a class wastes at most an eighth
        std::memset(p, 0xA5, static_cast<std::size_t>(size));
        memory().xFree(p);
        lastSize = size;
    }
}

TEST(StoreMemory, AResizedBlockKeepsItsBytes) {
    struct Case {
        const char* what;
        int from, to;
    };
    const Case cases[] = {
        {"within its class", 1000, 1010},
        {"to the next class", 16, 17},
        {"from a few bytes to a page", 24, 4100},
        {"from a page to a few bytes", 4100, 24},
        {"into the largest class", 30000, kLargest},
        {"past the largest class", kLargest, kLargest + 1},
        {"between large sizes", 70000, 200000},
        {"from large into a class", 200000, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* p = static_cast<unsigned char*>(memory().xMalloc(c.from));
        ASSERT_NE(p, nullptr);
        for (int i = 0; i < c.from; ++i) p[i] = patternAt(i);
        auto* q = static_cast<unsigned char*>(memory().xRealloc(p, c.to));
        ASSERT_NE(q, nullptr);
        ASSERT_GE(memory().xSize(q), c.to);
        int changed = 0;
        for (int i = 0; i < std::min(c.from, c.to); ++i) changed += q[i] != patternAt(i);
        EXPECT_EQ(changed, 0);
        std::memset(q, 0, static_cast<std::size_t>(c.to));
        memory().xFree(q);
    }
}

// A savepoint's journal takes hundreds of chunks and frees them together: the next one on the same writer takes the
// same chunks back, last freed first, without the C allocator.
TEST(StoreMemory, TheBlocksAWriterFreesAreTheNextItGets) {
    constexpr int kChunks = 64;
    auto cycle = [] {
        backend::keepStoreMemoryOnThisThread();
        std::vector<void*> taken;
        for (int i = 0; i < kChunks; ++i) taken.push_back(memory().xMalloc(1024));
        for (void* p : taken) memory().xFree(p);
        std::vector<void*> again;
        for (int i = 0; i < kChunks; ++i) again.push_back(memory().xMalloc(1024));
        for (int i = 0; i < kChunks; ++i)
            EXPECT_EQ(again[static_cast<std::size_t>(i)], taken[static_cast<std::size_t>(kChunks - 1 - i)]) << i;
        for (void* p : again) memory().xFree(p);
    };
    // Each on a thread of its own, which starts with nothing kept; the second ends with blocks kept (the
    // sanitizer's leak check sees those it does not give back), one of them taken on another thread.
    std::thread(cycle).join();
    void* fromHere = memory().xMalloc(3000);
    std::thread([&] {
        cycle();
        memory().xFree(fromHere);
        void* mine = memory().xMalloc(2900);
        EXPECT_EQ(mine, fromHere);
        memory().xFree(mine);
    }).join();
}

}  // namespace FILE_LOCAL
}  // namespace
