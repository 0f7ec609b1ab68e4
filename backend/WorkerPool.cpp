#include "backend/WorkerPool.h"

#include "backend/ThreadName.h"
#include "backend/ThreadPriority.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace backend {

WorkerPool::WorkerPool(int maxThreads, const char* name) : max_(static_cast<std::size_t>(std::max(1, maxThreads))), name_(name) {}

WorkerPool::~WorkerPool() { shutdown(); }

bool WorkerPool::tryRun(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    if (idle_ + ending_ <= jobs_.size() && !startThreadIfNeeded()) return false;
    jobs_.push_back(std::move(job));
    cv_.notify_one();
    return true;
}

namespace {
// The pool whose job the calling thread runs, and whether that job said it is ending.
thread_local WorkerPool* tPool = nullptr;
thread_local bool tEnding = false;
}  // namespace

void WorkerPool::jobEnding() {
    if (tPool != this || tEnding) return;
    tEnding = true;
    std::lock_guard lock(mutex_);
    ++ending_;
}

bool WorkerPool::post(std::function<void()> job) {
    std::lock_guard lock(mutex_);
    if (stopping_) return false;
    // With no thread to start, the threads there are take it in turn; a pool that has none yet must get one.
    if (idle_ + ending_ <= jobs_.size() && !startThreadIfNeeded() && threads_.empty()) return false;
    jobs_.push_back(std::move(job));
    cv_.notify_one();
    return true;
}

bool WorkerPool::startThreadIfNeeded() {
    if (threads_.size() >= max_) return false;
    try {
        threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        return false;  // the system has no thread to give: as busy as at the cap
    }
    return true;
}

void WorkerPool::shutdown() {
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    cv_.notify_all();
    for (auto& t : threads) t.join();
}

void WorkerPool::work() {
    nameThisThread(name_);
    runThisThreadAtTheProcesssPriority();
    tPool = this;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            // An ending job's thread was counted free already: it goes from one count to the other at once.
            if (std::exchange(tEnding, false)) --ending_;
            ++idle_;
            cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            --idle_;
            if (jobs_.empty()) return;  // stopping, and nothing left to run
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
        job = nullptr;  // what the job held goes before the thread counts as free
    }
}

}  // namespace backend
