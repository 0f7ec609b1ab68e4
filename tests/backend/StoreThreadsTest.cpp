// Writes from many request threads at once: each takes the one writer connection in turn, and what it
// prepared on it is finished before the next thread gets it (a connection used by two threads at once
// corrupts the store or the process).
#include "backend/Backend.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace FILE_LOCAL {

TEST(StoreThreads, ConcurrentWritesAndReadsKeepTheStoreWhole) {
    testsupport::TempDir dir;
    std::atomic<int> failures{0};
    {
        backend::Backend server(testsupport::testBackendConfig(dir.path()));
        constexpr int kThreads = 8;
        constexpr int kWrites = 250;
        const std::size_t before = server.settings().values.size();
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < kWrites; ++i) {
                    const std::string name = "t" + std::to_string(t) + "." + std::to_string(i);
                    try {
                        server.setSetting(name, std::to_string(i));
                        if (server.setting(name) != std::to_string(i)) ++failures;
                    } catch (const std::exception&) {
                        ++failures;
                    }
                }
            });
        for (auto& th : threads) th.join();
        EXPECT_EQ(failures.load(), 0);
        EXPECT_EQ(server.settings().values.size(), before + kThreads * kWrites);
    }
    backend::Database store(dir.path() / "backend.sqlite");
    auto check = store.prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
}

}  // namespace FILE_LOCAL
}  // namespace
