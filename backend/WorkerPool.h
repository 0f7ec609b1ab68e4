#pragma once
// Threads for requests at work: started as needed up to a cap and kept for the next ones. A job that finds
// every thread busy at the cap is not queued: the caller answers "busy" at once instead of letting it wait.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

class WorkerPool {
public:
    explicit WorkerPool(int maxThreads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False, and the job not taken, when no thread is free and no more may start (or the pool is stopping).
    bool tryRun(std::function<void()> job);
    // Runs what was taken, then joins every thread.
    void shutdown();

private:
    void work();

    const std::size_t max_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stopping_ = false;
};

}  // namespace backend
