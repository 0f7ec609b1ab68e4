#pragma once
// A test waiting on a condition turns the event loop without spinning it: a loop of processEvents() calls that
// return at once burns a whole core doing nothing, the core the other suites of a parallel run are waiting for.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace testsupport {

// Dispatches the events that are due, or sleeps until the next one comes, at most `wakeMs`: what an event brings is
// seen at once, and a condition another thread changes without an event within `wakeMs`.
inline void processEventsOrWait(int wakeMs = 5) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(wakeMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Turns the event loop for `ms`.
inline void turnEventLoopFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) processEventsOrWait(static_cast<int>(std::max<qint64>(1, ms - timer.elapsed())));
}

// Turns the event loop until `done` holds; false once `boundMs` have passed, so that a broken test fails instead of
// hanging.
inline bool turnEventLoopUntil(const std::function<bool()>& done, int boundMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > boundMs) return false;
        processEventsOrWait();
    }
    return true;
}

}  // namespace testsupport
