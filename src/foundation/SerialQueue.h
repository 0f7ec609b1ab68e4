#pragma once
#include <QString>

#include <functional>
#include <memory>
#include <thread>

namespace foundation {

// Tasks run one after another, in the order given, on a worker thread of the queue's own.
class SerialQueue {
public:
    explicit SerialQueue(QString label = {});
    // Runs what is queued, then ends the worker (from a task of the queue itself it lets the worker finish alone).
    // So a task must not mainSync while the main thread may be destroying the queue: it would wait for itself.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(std::function<void()> task);
    // Runs the task after those queued before it and waits for it; inline from a task of this queue, which would
    // otherwise wait for itself. An exception the task throws reaches the caller.
    void sync(const std::function<void()>& task);
    bool isCurrent() const;
    const QString& label() const { return label_; }

private:
    struct State;
    QString label_;
    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace foundation
