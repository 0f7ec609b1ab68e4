#pragma once
// Threads for requests at work: started as needed up to a cap and kept for the next ones. A job offered with
// tryRun that finds every thread busy at the cap is not queued: the caller answers "busy" at once instead of
// letting it wait. Short work that must be done whatever the load (a TLS handshake's turn) is posted: it waits in
// line for the next free thread.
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
    // name: what the pool's threads are called.
    WorkerPool(int maxThreads, const char* name);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False, and the job not taken, when no thread is free and no more may start (or the pool is stopping).
    bool tryRun(std::function<void()> job);
    // The job runs on a free thread, or waits in line for one; false, and the job not taken, only when stopping.
    bool post(std::function<void()> job);
    // Called by a job on its own thread once nothing it has left to do can wait (a connection's last step is to
    // hand itself back, and its next request may come at once): its thread counts as free for the next job
    // offered, which it takes as soon as it returns. Elsewhere, or a second time, it does nothing.
    void jobEnding();
    // Runs what was taken, then joins every thread.
    void shutdown();

private:
    void work();
    // Under the mutex: a thread for the job just queued, when none is idle for it and the cap allows.
    bool startThreadIfNeeded();

    const std::size_t max_;
    const char* const name_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    std::size_t ending_ = 0;  // running jobs that said they are ending: free for the next job
    bool stopping_ = false;
};

}  // namespace backend
