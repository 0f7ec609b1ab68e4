#include "app/startup/StartupRun.h"

#include "app/common/PackageDataWorker.h"
#include "foundation/Dispatch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

StartupRun::StartupRun(std::string whose, std::function<void()> body, std::function<bool()> again)
    : whose_(std::move(whose)), body_(std::move(body)), again_(std::move(again)) {}

StartupRun::~StartupRun() {
    stop();
    std::thread finished;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return state_ == State::Stopped; });
        finished = std::move(thread_);
    }
    if (finished.joinable()) finished.join();
}

bool StartupRun::start() {
    std::thread finished;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Idle) return false;
        state_ = State::Running;
        // The thread of the last run has left its loop: joining it takes no time.
        finished = std::move(thread_);
        if (finished.joinable()) finished.join();
        thread_ = PackageDataWorker::joinable(whose_, [this] { loop(); });
    }
    return true;
}

bool StartupRun::request() {
    {
        std::lock_guard lock(mutex_);
        switch (state_) {
            case State::Idle:
                break;
            case State::Running:
                state_ = State::Requested;
                return true;
            case State::Requested:
                return true;
            case State::Stopped:
            case State::Stopping:
                return false;
        }
    }
    // Idle a moment ago: a start that lost to another still has its run going.
    return start() || request();
}

void StartupRun::stop() {
    std::lock_guard lock(mutex_);
    switch (state_) {
        case State::Idle:
        case State::Stopped:
            state_ = State::Stopped;
            break;
        case State::Running:
        case State::Requested:
        case State::Stopping:
            state_ = State::Stopping;
            break;
    }
    changed_.notify_all();
}

void StartupRun::loop() {
    for (;;) {
        body_();
        std::lock_guard lock(mutex_);
        if (state_ == State::Requested) {
            state_ = again_() ? State::Running : State::Idle;
            if (state_ == State::Running) continue;
        } else {
            state_ = state_ == State::Stopping ? State::Stopped : State::Idle;
        }
        ended();
        return;
    }
}

void StartupRun::ended() {
    changed_.notify_all();
    // Wakes a wait on the main thread; the posted call does nothing else, so it may outlive this object.
    foundation::mainAsync([] {});
}

StartupRun::State StartupRun::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

bool StartupRun::running() const {
    const State s = state();
    return s == State::Running || s == State::Requested || s == State::Stopping;
}

bool StartupRun::wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (!foundation::isMainThread() || !QCoreApplication::instance()) {
        std::unique_lock lock(mutex_);
        return changed_.wait_until(lock, deadline, [this] { return state_ == State::Idle || state_ == State::Stopped; });
    }
    // The run's end and the deadline each post an event: the wait sleeps until one comes. The timer is set again
    // each time round, as one that fired a little early would leave the wait with nothing to wake it.
    QTimer deadlineTimer;
    deadlineTimer.setSingleShot(true);
    deadlineTimer.setTimerType(Qt::PreciseTimer);
    while (running()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0)) return false;
        deadlineTimer.start(left);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    }
    return true;
}
