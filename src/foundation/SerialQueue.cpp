/*
 * Runs closures one at a time on a single worker thread that sleeps until there is work. Callers
 * append to a deque under a mutex and wake the worker, which takes tasks from the front; sync() is
 * an async() whose end the caller waits for through a future.
 */
#include "foundation/SerialQueue.h"

#include "mobile/log/Logger.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>

namespace foundation {

// Shared by the queue and its worker, so that a detached worker can still drain the tasks after
// the queue object is gone.
struct SerialQueue::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    bool closing = false;
    std::thread::id worker;

    void run(const std::string& label) {
        std::unique_lock lock(mutex);
        for (;;) {
            // The predicate also covers tasks queued before the worker first waits, and spurious
            // wakeups.
            wake.wait(lock, [&] { return closing || !tasks.empty(); });
            if (tasks.empty()) return;  // closing and drained
            auto task = std::move(tasks.front());
            tasks.pop_front();
            // Unlocked while the task runs, so that it can call async() or isCurrent() on this
            // queue without a deadlock.
            lock.unlock();
            try {
                task();
            } catch (const std::exception& e) {
                MLOG_ERROR("Excepcion en la cola %@: %@", label, e.what());
            } catch (...) {
                MLOG_ERROR("Excepcion desconocida en la cola %@", label);
            }
            task = nullptr;  // release captures before taking the lock again
            lock.lock();
        }
    }
};

SerialQueue::SerialQueue(QString label) : label_(std::move(label)), state_(std::make_shared<State>()) {
    // Holds the worker at its first lock until its id is stored, so isCurrent() is right from the
    // first task on.
    std::lock_guard lock(state_->mutex);
    worker_ = std::thread([state = state_, name = label_.toStdString()] { state->run(name); });
    state_->worker = worker_.get_id();
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(state_->mutex);
        state_->closing = true;
    }
    state_->wake.notify_all();
    // A thread cannot join itself, so a queue destroyed by its own task lets the worker go.
    if (std::this_thread::get_id() == worker_.get_id())
        worker_.detach();
    else
        worker_.join();
}

void SerialQueue::async(std::function<void()> task) {
    {
        std::lock_guard lock(state_->mutex);
        state_->tasks.push_back(std::move(task));
    }
    state_->wake.notify_one();
}

void SerialQueue::sync(const std::function<void()>& task) {
    if (isCurrent()) {
        task();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    async([&] {
        try {
            task();
            done.set_value();
        } catch (...) {
            // Caught here, the exception goes to the waiting caller and not to the worker's log.
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

bool SerialQueue::isCurrent() const {
    std::lock_guard lock(state_->mutex);
    return std::this_thread::get_id() == state_->worker;
}

}  // namespace foundation
