#pragma once
// Runs a test's step as work the event loop dispatches, as a tap's work runs: there the thread of the windows is
// guarded, so a statement the step starts on it is refused and fails the test, where a call from the test itself
// would let it run.
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace testsupport {

// Returns once `step` has run; what it queued is the caller's to let run.
inline void throughEventLoop(const std::function<void()>& step) {
    bool ran = false;
    QTimer::singleShot(0, qApp, [&] {
        step();
        ran = true;
    });
    while (!ran) processEventsOrWait();
}

}  // namespace testsupport
