#pragma once
// Main-thread dispatch and background threads. The main thread is the thread of the QCoreApplication;
// without one (command-line tools) every thread counts as the main thread and work runs inline.
#include <chrono>
#include <functional>

namespace foundation {

bool isMainThread();

// Queues fn for the main thread's event loop, in call order. An exception fn throws is logged.
void mainAsync(std::function<void()> fn);

// Runs fn on the main thread and waits for it; inline when already there. An exception fn throws reaches the
// caller. The main thread must not be waiting for the caller, nor have left its event loop (fn would never run).
void mainSync(const std::function<void()>& fn);

// Runs fn on a new thread of its own. An exception fn throws is logged.
void performInBackground(std::function<void()> fn);

// Waits until every thread started by performInBackground has ended; false when the time ran out.
bool waitForBackgroundThreads(std::chrono::milliseconds timeout);

}  // namespace foundation
