#pragma once
// The package's write lock: recursive (runtime operations nest, and callbacks run under it) and
// able to tell whether the calling thread holds it, so that reads inside a write go to the writer.
#include <atomic>
#include <mutex>
#include <thread>

namespace mobile {

class WriteLock {
public:
    // A change takes the lock at every level it nests (its transaction, the ids it draws, its record): the holder
    // only counts again, without going through the mutex.
    void lock() {
        if (heldByCurrentThread()) {
            ++depth_;
            return;
        }
        mutex_.lock();
        take();
    }
    bool try_lock() {
        if (heldByCurrentThread()) {
            ++depth_;
            return true;
        }
        if (!mutex_.try_lock()) return false;
        take();
        return true;
    }
    void unlock() {
        if (--depth_ > 0) return;
        owner_.store(std::thread::id(), std::memory_order_release);
        mutex_.unlock();
    }
    // Only the holder finds its own id here: another thread sees none or the holder's.
    bool heldByCurrentThread() const { return owner_.load(std::memory_order_acquire) == std::this_thread::get_id(); }

private:
    void take() {
        depth_ = 1;
        owner_.store(std::this_thread::get_id(), std::memory_order_release);
    }

    std::mutex mutex_;
    int depth_ = 0;  // used by the holder only
    std::atomic<std::thread::id> owner_{};
};

}  // namespace mobile
