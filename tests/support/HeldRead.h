#pragma once
// Holds a read of another thread in its first statement until the test lets it go, so that it answers after a read
// asked later: the order a loaded machine may give. It reaches the connections opened while it lives (a worker's
// read connection is opened on its first read), so it is made before the reads it is to hold.
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace testsupport {

class HeldRead {
public:
    HeldRead() {
        {
            std::lock_guard lock(state().mutex);
            state().test = std::this_thread::get_id();
            state().armed = state().held = false;
            state().holds = state().released = 0;
        }
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&HeldRead::opened));
    }
    ~HeldRead() {
        release();
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&HeldRead::opened));
    }
    HeldRead(const HeldRead&) = delete;
    HeldRead& operator=(const HeldRead&) = delete;

    // The next statement another thread starts whose text holds `marker` waits in its start until `release`. A
    // marker keeps the statements a new connection runs as it opens going: one held there would hold every other
    // thread's opening too.
    void holdNext(std::string marker) {
        std::lock_guard lock(state().mutex);
        state().armed = true;
        state().held = false;
        state().marker = std::move(marker);
    }
    // Whether a statement waits now, after waiting up to `timeout` for one to come.
    bool waitUntilHeld(std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
        std::unique_lock lock(state().mutex);
        return state().changed.wait_for(lock, timeout, [] { return state().held; });
    }
    void release() {
        {
            std::lock_guard lock(state().mutex);
            state().armed = false;
            state().released = state().holds;
        }
        state().changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::thread::id test;
        bool armed = false;
        std::string marker;
        bool held = false;
        int holds = 0;     // statements held so far
        int released = 0;  // of those, the ones let go
    };
    static State& state() {
        static State s;
        return s;
    }
    static int opened(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &HeldRead::started, nullptr);
        return SQLITE_OK;
    }
    static int started(unsigned, void*, void*, void* sql) {
        State& s = state();
        std::unique_lock lock(s.mutex);
        if (!s.armed || std::this_thread::get_id() == s.test) return 0;
        if (std::string_view(static_cast<const char*>(sql)).find(s.marker) == std::string_view::npos) return 0;
        s.armed = false;
        s.held = true;
        const int mine = ++s.holds;
        s.changed.notify_all();
        s.changed.wait(lock, [&s, mine] { return s.released >= mine; });
        return 0;
    }
};

}  // namespace testsupport
