/*
 * Hands parsed frames from the reading thread to the applying thread under one mutex, with one
 * condition variable for both directions. The reader waits for room in push, the applier waits in
 * pop for a frame or the close, and applied frames travel back to be freed during a later push.
 */
#include "mobile/sync/FramePipe.h"

namespace mobile::sync {

std::size_t FramePipe::bytesOf(const Frame& frame) {
    const auto* rows = std::get_if<wire::RowFrame>(&frame);
    return sizeof(Frame) + (rows ? rows->upserts.bytes() + rows->deletes.bytes() : 0);
}

void FramePipe::close() {
    std::lock_guard lock(mutex_);
    closed_ = true;
    changed_.notify_all();
}

void FramePipe::abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    frames_.clear();
    waitingBytes_ = 0;
    spent_.clear();
    changed_.notify_all();
}

bool FramePipe::abandoned() const {
    std::lock_guard lock(mutex_);
    return abandoned_;
}

std::optional<FramePipe::Frame> FramePipe::pop() {
    std::unique_lock lock(mutex_);
    // After close the frames still queued are handed out first; none is returned once the queue is
    // empty.
    changed_.wait(lock, [&] { return !frames_.empty() || closed_; });
    if (frames_.empty()) return std::nullopt;
    Waiting w = std::move(frames_.front());
    frames_.pop_front();
    waitingBytes_ -= w.bytes;
    changed_.notify_all();
    return std::move(w.frame);
}

void FramePipe::giveBack(Frame&& f) {
    std::lock_guard lock(mutex_);
    if (!closed_ && !abandoned_) spent_.push_back(std::move(f));
}

std::size_t FramePipe::waitingFrames() const {
    std::lock_guard lock(mutex_);
    return frames_.size();
}

std::size_t FramePipe::waitingBytes() const {
    std::lock_guard lock(mutex_);
    return waitingBytes_;
}

bool FramePipe::readerWaits() const {
    std::lock_guard lock(mutex_);
    return readerWaits_;
}

void FramePipe::push(Frame f) {
    const std::size_t bytes = bytesOf(f);
    std::unique_lock lock(mutex_);
    readerWaits_ = true;
    // Room is judged before the frame is added: with 3 MiB waiting under a bound of 4, a 2 MiB
    // frame still goes in.
    changed_.wait(lock, [&] { return hasRoom(frames_.size(), waitingBytes_, aheadBytes_) || abandoned_; });
    readerWaits_ = false;
    dropping_.swap(spent_);
    if (!abandoned_) {
        frames_.push_back({std::move(f), bytes});
        waitingBytes_ += bytes;
        changed_.notify_all();
    }
    lock.unlock();
    // Freed after the unlock, so that the applying thread does not wait for destructors.
    dropping_.clear();
}

}  // namespace mobile::sync
