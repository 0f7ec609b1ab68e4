#pragma once
// The places of the requests at work at once. When all are taken a request waits in line, first come first
// served, for one to be given back: at most `queueLength` wait, each for at most `queueWait`; past either it
// is turned away (the caller answers busy). A place given back goes straight to the first in line. A request
// may wait on its own thread, or hold no thread while it waits: it is then told on whichever thread its turn
// comes on.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace backend {

class RequestPlaces {
public:
    RequestPlaces(int places, int queueLength, std::chrono::milliseconds queueWait);
    ~RequestPlaces();
    RequestPlaces(const RequestPlaces&) = delete;
    RequestPlaces& operator=(const RequestPlaces&) = delete;

    // A place, held until the pointer's last copy goes; none when turned away.
    std::shared_ptr<void> enter();
    // Called once with the place, or with none when turned away: at once on this thread, or later on the thread
    // that gave a place back, that closed the places, or on the line's own when the wait passed its bound.
    // It must not wait: other turns wait behind it.
    using Turn = std::function<void(std::shared_ptr<void> place)>;
    void enter(Turn turn);
    // Stopping: whoever waits in line is turned away at once, and so is every later request; returns once every
    // turn already given has been told.
    void close();

    int atWork() const;
    int waiting() const;
    std::int64_t turnedAway() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Waiter {
        Clock::time_point deadline;
        Turn turn;
    };
    std::shared_ptr<void> held();
    void giveBack();
    // Tells a turn taken out of the line under `lock`, with the lock let go meanwhile.
    void tell(std::unique_lock<std::mutex>& lock, Turn& turn, std::shared_ptr<void> place);
    // Turns away those whose wait passed its bound, as their bounds come.
    void watchBounds();

    const int places_;
    const int queueLength_;
    const std::chrono::milliseconds queueWait_;
    mutable std::mutex mutex_;
    std::condition_variable lineChanged_;
    int atWork_ = 0;
    std::deque<Waiter> line_;
    int telling_ = 0;  // turns taken out of the line and being told
    bool closed_ = false;
    bool ending_ = false;
    std::int64_t turnedAway_ = 0;
    std::thread bounds_;
};

}  // namespace backend
