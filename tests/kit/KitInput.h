#pragma once
// Helpers for widget tests of the kit: a virtual clock for the gesture timers, synthesised mouse and
// wheel input, and waiting on the event loop.
#include "mobile/core/Clock.h"
#include "mobile/core/VirtualClock.h"
#include "support/EventLoopWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

namespace kittest {

// Installs a virtual clock for the life of the scope (gesture timers fire when it is advanced).
class VirtualClockScope {
public:
    VirtualClockScope()
        : previous_(mobile::Clock::currentShared()),
          clock_(std::make_shared<mobile::VirtualClock>(mobile::SystemTime(std::chrono::hours(24 * 365 * 50)))) {
        mobile::Clock::setCurrent(clock_);
    }
    ~VirtualClockScope() { mobile::Clock::setCurrent(previous_); }
    VirtualClockScope(const VirtualClockScope&) = delete;
    VirtualClockScope& operator=(const VirtualClockScope&) = delete;

    void advance(int ms) { clock_->advance(std::chrono::milliseconds(ms)); }
    mobile::VirtualClock& clock() { return *clock_; }

private:
    std::shared_ptr<mobile::Clock> previous_;
    std::shared_ptr<mobile::VirtualClock> clock_;
};

inline void press(QWidget* w, QPoint p) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, p); }
inline void move(QWidget* w, QPoint p) { QTest::mouseMove(w, p); }
inline void release(QWidget* w, QPoint p) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, p); }
inline void click(QWidget* w, QPoint p) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, p); }

// Moves from `from` to `to` in `steps` events while the button is held.
inline void drag(QWidget* w, QPoint from, QPoint to, int steps = 5) {
    press(w, from);
    for (int i = 1; i <= steps; ++i) move(w, from + (to - from) * i / steps);
    release(w, to);
}

inline void ctrlWheel(QWidget* w, QPoint p, int notches) {
    QWheelEvent event(QPointF(p), QPointF(w->mapToGlobal(p)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

// Types `text` into `w` one key event per character (QTest::keyClicks only knows ASCII).
inline void typeText(QWidget* w, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // One key per character: an emoji is two UTF-16 units but one key.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, units);
        i += units - 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
        QApplication::sendEvent(w, &release);
    }
}

// Runs the event loop until `done` holds or `ms` pass; returns whether it held.
inline bool waitFor(const std::function<bool()>& done, int ms = 10000) { return testsupport::turnEventLoopUntil(done, ms); }

}  // namespace kittest
