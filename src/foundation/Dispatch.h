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

// Background work runs on a pool of threads named "worker-N", each kept for the next task; when the work is done
// kIdleBackgroundThreads stay idle and the others end. Bounded work holds one of kBackgroundThreadBound places while
// it runs; Awaited work holds none and always starts at once. The rule that keeps the bound from waiting for itself:
// - Bounded work (a screen's read) is work no task waits for. While every place is held it waits in the queue, in
//   the order given, for a place another Bounded task leaves. It may itself wait for Awaited work, the main thread
//   or a lock, never for Bounded work.
// - Awaited work (what a task or the main thread may wait for, such as a lane's work or a synchronization) never
//   waits in the queue and holds no place: however much of it runs, or however long it waits, a read waits only for
//   other reads to end.
// So every place is held by work that waits only for work that runs, and the queue moves.
// A task's thread lets go of its read connections when the task ends: the next task starts as on a new thread.
constexpr int kBackgroundThreadBound = 8;
constexpr int kIdleBackgroundThreads = 2;

enum class BackgroundWork { Awaited, Bounded };

// Runs fn on a thread of the pool. An exception fn throws is logged, and the thread goes on to the next task.
void performInBackground(std::function<void()> fn, BackgroundWork kind = BackgroundWork::Awaited);

// Waits until every task given to performInBackground has ended (its captures gone); false when the time ran out.
bool waitForBackgroundThreads(std::chrono::milliseconds timeout);

// Runs every task given to performInBackground to its end, and those they give, then ends the pool's threads and
// joins them: for the end of the process, where a task still running would outlive what it uses and a write could
// be cut off. On the main thread what the tasks queue for it runs meanwhile. Not from a task: it would wait for
// itself. Work given later starts threads anew.
void endBackgroundWork();

// The pool's threads alive now, running or idle.
int backgroundThreads();

}  // namespace foundation
