#pragma once
// The runs of the start-up sequence, one at a time on a worker thread: a request while a run goes is kept, and when
// that run ends with `again` true the next run follows on the same thread. Waiting for the runs blocks until they
// end (on the main thread its events keep turning meanwhile: a run hands work to the main thread and waits for it).
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class StartupRun {
public:
    enum class State {
        Idle,       // no run going
        Running,    // a run going
        Requested,  // a run going, and another asked for after it
        Stopped,    // no run going, and none starts from now on
        Stopping,   // a run going; none follows it
    };

    // `body` is one run; `again` says, once a requested run's predecessor has ended, whether the next one still
    // has to run.
    StartupRun(std::string whose, std::function<void()> body, std::function<bool()> again);
    ~StartupRun();
    StartupRun(const StartupRun&) = delete;
    StartupRun& operator=(const StartupRun&) = delete;

    // Starts a run unless one is going or the runs are stopped; false then.
    bool start();
    // Starts a run, or asks for one after the run going; false when stopped.
    bool request();
    // No run starts from now on; a run going finishes.
    void stop();
    // Until no run is going or `timeout` has passed; false on time-out.
    bool wait(std::chrono::milliseconds timeout);
    State state() const;
    bool running() const;

private:
    void loop();
    void ended();

    const std::string whose_;
    const std::function<void()> body_;
    const std::function<bool()> again_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    State state_ = State::Idle;
    std::thread thread_;
};
