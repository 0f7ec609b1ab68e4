#pragma once
// The package's write lock: recursive (runtime operations nest, and callbacks run under it) and
// able to tell whether the calling thread holds it, so that reads inside a write go to the writer.
#include <atomic>
#include <mutex>
#include <thread>

namespace mobile {

class WriteLock {
public:
    void lock() {
        mutex_.lock();
        if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_release);
    }
    bool try_lock() {
        if (!mutex_.try_lock()) return false;
        if (depth_++ == 0) owner_.store(std::this_thread::get_id(), std::memory_order_release);
        return true;
    }
    void unlock() {
        if (--depth_ == 0) owner_.store(std::thread::id(), std::memory_order_release);
        mutex_.unlock();
    }
    bool heldByCurrentThread() const { return owner_.load(std::memory_order_acquire) == std::this_thread::get_id(); }

private:
    std::recursive_mutex mutex_;
    int depth_ = 0;  // guarded by mutex_
    std::atomic<std::thread::id> owner_{};
};

}  // namespace mobile
