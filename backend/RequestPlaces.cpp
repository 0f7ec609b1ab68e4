#include "backend/RequestPlaces.h"

#include "backend/ThreadName.h"

#include <optional>
#include <utility>

namespace backend {

RequestPlaces::RequestPlaces(int places, int queueLength, std::chrono::milliseconds queueWait)
    : places_(places), queueLength_(queueLength), queueWait_(queueWait), bounds_([this] { watchBounds(); }) {}

RequestPlaces::~RequestPlaces() {
    close();
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    lineChanged_.notify_all();
    bounds_.join();
}

std::shared_ptr<void> RequestPlaces::enter() {
    std::mutex mutex;
    std::condition_variable told;
    std::optional<std::shared_ptr<void>> place;
    enter([&](std::shared_ptr<void> p) {
        // Told under the lock: the waiter cannot return, and take these with it, before the telling is over.
        std::lock_guard lock(mutex);
        place = std::move(p);
        told.notify_one();
    });
    std::unique_lock lock(mutex);
    told.wait(lock, [&] { return place.has_value(); });
    return std::move(*place);
}

void RequestPlaces::enter(Turn turn) {
    std::unique_lock lock(mutex_);
    if (!closed_ && atWork_ < places_ && line_.empty()) {
        ++atWork_;
        lock.unlock();
        return turn(held());
    }
    // With no place at all, none will ever be given back: waiting would only delay the answer.
    if (closed_ || places_ <= 0 || static_cast<int>(line_.size()) >= queueLength_) {
        ++turnedAway_;
        lock.unlock();
        return turn(nullptr);
    }
    line_.push_back({Clock::now() + queueWait_, std::move(turn)});
    if (line_.size() == 1) lineChanged_.notify_all();
}

void RequestPlaces::tell(std::unique_lock<std::mutex>& lock, Turn& turn, std::shared_ptr<void> place) {
    ++telling_;
    lock.unlock();
    turn(std::move(place));
    turn = nullptr;  // what the turn holds goes before the telling counts as over
    lock.lock();
    if (--telling_ == 0) lineChanged_.notify_all();
}

void RequestPlaces::close() {
    std::unique_lock lock(mutex_);
    closed_ = true;
    while (!line_.empty()) {
        Turn turn = std::move(line_.front().turn);
        line_.pop_front();
        ++turnedAway_;
        tell(lock, turn, nullptr);
    }
    lineChanged_.wait(lock, [this] { return telling_ == 0; });
}

void RequestPlaces::watchBounds() {
    nameThisThread("request line");
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (line_.empty()) {
            lineChanged_.wait(lock);
            continue;
        }
        // Every wait has the same bound, so the first in line is always the first whose bound comes.
        if (line_.front().deadline > Clock::now()) {
            lineChanged_.wait_until(lock, line_.front().deadline);
            continue;
        }
        Turn turn = std::move(line_.front().turn);
        line_.pop_front();
        ++turnedAway_;
        tell(lock, turn, nullptr);
    }
}

int RequestPlaces::atWork() const {
    std::lock_guard lock(mutex_);
    return atWork_;
}

int RequestPlaces::waiting() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(line_.size());
}

std::int64_t RequestPlaces::turnedAway() const {
    std::lock_guard lock(mutex_);
    return turnedAway_;
}

// Not null (a null pointer would read as no place): the deleter gives the place back.
std::shared_ptr<void> RequestPlaces::held() {
    return std::shared_ptr<void>(static_cast<void*>(this), [this](void*) { giveBack(); });
}

void RequestPlaces::giveBack() {
    std::unique_lock lock(mutex_);
    if (!line_.empty() && !closed_) {
        Turn turn = std::move(line_.front().turn);
        line_.pop_front();
        tell(lock, turn, held());  // the place passes on: still at work
        return;
    }
    --atWork_;
}

}  // namespace backend
