// The package's write lock: taken again by its holder at every nested level, and let go to another thread only
// at the holder's last unlock.
#include "mobile/db/WriteLock.h"

#include <gtest/gtest.h>

#include <future>
#include <utility>

TEST(WriteLockTest, AnotherThreadGetsItOnlyAfterTheHoldersLastUnlock) {
    mobile::WriteLock lock;
    // What another thread finds: whether it got the lock, and whether it then counts as the holder.
    auto tryFromAnotherThread = [&] {
        return std::async(std::launch::async,
                          [&] {
                              const bool got = lock.try_lock();
                              const bool held = lock.heldByCurrentThread();
                              if (got) lock.unlock();
                              return std::pair{got, held};
                          })
            .get();
    };
    EXPECT_EQ(tryFromAnotherThread(), std::pair(true, true));
    lock.lock();
    lock.lock();
    ASSERT_TRUE(lock.try_lock());
    for (int held = 3; held > 0; --held) {
        SCOPED_TRACE(held);
        EXPECT_TRUE(lock.heldByCurrentThread());
        EXPECT_EQ(tryFromAnotherThread(), std::pair(false, false));
        lock.unlock();
    }
    EXPECT_FALSE(lock.heldByCurrentThread());
    EXPECT_EQ(tryFromAnotherThread(), std::pair(true, true));
    // A thread that waits for it gets it when the holder lets go.
    lock.lock();
    auto waiter = std::async(std::launch::async, [&] {
        lock.lock();
        const bool held = lock.heldByCurrentThread();
        lock.unlock();
        return held;
    });
    lock.unlock();
    EXPECT_TRUE(waiter.get());
}
