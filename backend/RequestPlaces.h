#pragma once
// The places of the requests at work at once. When all are taken a request waits in line, first come first
// served, for one to be given back: at most `queueLength` wait, each for at most `queueWait`; past either it
// is turned away (the caller answers busy). A place given back goes straight to the first in line.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace backend {

class RequestPlaces {
public:
    RequestPlaces(int places, int queueLength, std::chrono::milliseconds queueWait);
    RequestPlaces(const RequestPlaces&) = delete;
    RequestPlaces& operator=(const RequestPlaces&) = delete;

    // A place, held until the pointer's last copy goes; none when turned away.
    std::shared_ptr<void> enter();
    // Stopping: whoever waits in line is turned away at once, and so is every later request.
    void close();

    int atWork() const;
    int waiting() const;
    std::int64_t turnedAway() const;

private:
    struct Waiter {
        std::condition_variable wake;
        bool granted = false;
    };
    std::shared_ptr<void> held();
    void giveBack();

    const int places_;
    const int queueLength_;
    const std::chrono::milliseconds queueWait_;
    mutable std::mutex mutex_;
    int atWork_ = 0;
    std::deque<Waiter*> line_;
    bool closed_ = false;
    std::int64_t turnedAway_ = 0;
};

}  // namespace backend
