#pragma once
// The places of the requests at work at once. When all are taken a request waits in line, first come first
// served, for one to be given back: at most `queueLength` wait, each for at most `queueWait`; past either it
// is turned away (the caller answers busy). A place given back goes straight to the first in line.
//
// A request that waits for the one writer is not at work meanwhile: its place serves the next in line, so that
// requests waiting for the writer never keep out those that only read.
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

    // Names the places the request on this thread holds one of, for the scope.
    class OnThisThread {
    public:
        explicit OnThisThread(RequestPlaces& places);
        ~OnThisThread();
        OnThisThread(const OnThisThread&) = delete;
        OnThisThread& operator=(const OnThisThread&) = delete;

    private:
        RequestPlaces* previous_;
    };
    // For the scope of a wait that is not work, the place of this thread's request goes to the next in line. It is
    // taken back at the end without waiting in line, even past the places (a request that holds the writer and
    // waits in line would hold up everyone behind the writer); the places given back next go to nobody until the
    // count is under the places again. Nothing happens on a thread that holds no place.
    class Aside {
    public:
        Aside();
        ~Aside();
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;

    private:
        RequestPlaces* places_;
    };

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
    void comeBack();

    const int places_;
    const int queueLength_;
    const std::chrono::milliseconds queueWait_;
    mutable std::mutex mutex_;
    int atWork_ = 0;
    int overPlaces_ = 0;  // taken back past the places
    std::deque<Waiter*> line_;
    bool closed_ = false;
    std::int64_t turnedAway_ = 0;
};

}  // namespace backend
