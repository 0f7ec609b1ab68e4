#pragma once
// The work the event loop hands the thread that owns the windows (a screen, a notification handler, a timer, a tap)
// runs no statement: a read or a write there freezes the screen for as long as the store takes, and a
// synchronization's writer may hold the file for seconds. The guard is told which thread that is and what to do when
// a statement starts there while the loop's work runs: tests make it a fault, the shipped build logs the statement
// and the frames that ran it. What must run there says so with an allowance, for as long as it lives, with its
// reason.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

namespace mobile::statementguard {

enum class Reaction {
    Log,    // the statement runs; the log names it and where it ran from
    Fault,  // the statement is told to the fault handler and refused with StatementOnGuardedThread
};

struct StatementOnGuardedThread : std::logic_error {
    using std::logic_error::logic_error;
};

// From now on statements started on `thread` react as told; a default-constructed id guards no thread. A fault is
// told to `onFault` (with the statement and the frames that started it) before the statement is refused: a caller
// that catches what it throws does not hide it.
void guardThread(std::thread::id thread, Reaction reaction, std::function<void(const std::string&)> onFault = {});
std::thread::id guardedThread();

// Marks the work the event loop dispatches on the calling thread, while it lives; nests.
class DispatchedWork {
public:
    DispatchedWork();
    ~DispatchedWork();
    DispatchedWork(const DispatchedWork&) = delete;
    DispatchedWork& operator=(const DispatchedWork&) = delete;
};

// Lets the calling thread run statements while it lives; nests.
class Allowance {
public:
    explicit Allowance(const char* reason);
    ~Allowance();
    Allowance(const Allowance&) = delete;
    Allowance& operator=(const Allowance&) = delete;
};

// Called before a statement starts on a connection.
void check(std::string_view sql);

}  // namespace mobile::statementguard
