#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace foundation {

// Lets a callback run only while the guard is open. close() waits until calls running on other threads have
// returned, so after it no call runs or starts; a call the closing thread is itself inside may finish.
class CallGuard {
public:
    CallGuard() = default;
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

    // Runs fn while open; answers whether it ran.
    template <typename Fn>
    bool run(Fn&& fn) {
        if (!enter()) return false;
        struct Leave {
            CallGuard* guard;
            ~Leave() { guard->leave(); }
        } leave{this};
        fn();
        return true;
    }

    void close();
    bool isOpen() const;

private:
    bool enter();
    void leave();

    mutable std::mutex mutex_;
    std::condition_variable idle_;
    bool open_ = true;
    std::vector<std::thread::id> callers_;  // one entry per running call
};

}  // namespace foundation
