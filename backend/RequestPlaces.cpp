#include "backend/RequestPlaces.h"

#include <algorithm>

namespace backend {

RequestPlaces::RequestPlaces(int places, int queueLength, std::chrono::milliseconds queueWait)
    : places_(places), queueLength_(queueLength), queueWait_(queueWait) {}

std::shared_ptr<void> RequestPlaces::enter() {
    std::unique_lock lock(mutex_);
    if (!closed_ && atWork_ < places_ && line_.empty()) {
        ++atWork_;
        return held();
    }
    // With no place at all, none will ever be given back: waiting would only delay the answer.
    if (closed_ || places_ <= 0 || static_cast<int>(line_.size()) >= queueLength_) {
        ++turnedAway_;
        return nullptr;
    }
    Waiter me;
    line_.push_back(&me);
    me.wake.wait_for(lock, queueWait_, [&] { return me.granted || closed_; });
    if (!me.granted) {
        line_.erase(std::find(line_.begin(), line_.end(), &me));
        ++turnedAway_;
        return nullptr;
    }
    return held();
}

void RequestPlaces::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (Waiter* w : line_) w->wake.notify_one();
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
    std::lock_guard lock(mutex_);
    if (!line_.empty() && !closed_) {
        Waiter* next = line_.front();
        line_.pop_front();
        next->granted = true;  // the place passes on: still at work
        next->wake.notify_one();
        return;
    }
    --atWork_;
}

}  // namespace backend
