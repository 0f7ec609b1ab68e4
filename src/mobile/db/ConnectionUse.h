#pragma once
// A connection serves one thread at a time (it is opened without SQLite's own lock). Builds with assertions
// check it: a second thread that reaches a connection while another is at work on it stops the process at
// once, where it would otherwise corrupt the statement cache or the store. The same thread may nest (a held
// back write runs before the statement that needs it).
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace mobile {

struct ConnectionUsers {
#ifndef NDEBUG
    std::atomic<std::thread::id> owner{};
    int depth = 0;  // only the owner touches it
#endif
};

class ConnectionUse {
public:
#ifndef NDEBUG
    explicit ConnectionUse(ConnectionUsers& users) : users_(users) {
        const auto me = std::this_thread::get_id();
        std::thread::id none{};
        if (!users_.owner.compare_exchange_strong(none, me, std::memory_order_acquire) && none != me) {
            std::fputs("a database connection was reached by two threads at once\n", stderr);
            std::abort();
        }
        ++users_.depth;
    }
    ~ConnectionUse() {
        if (--users_.depth == 0) users_.owner.store(std::thread::id{}, std::memory_order_release);
    }

private:
    ConnectionUsers& users_;
#else
    explicit ConnectionUse(ConnectionUsers&) {}
#endif
};

}  // namespace mobile
