#pragma once
// Shared helpers of the kit tests: an event log that controllers write to, synthesized clicks, waiting
// for animations, and screenshots into $MIRVODA_SCREENSHOTS.
#include "kit/controller/ViewController.h"
#include "support/EventLoopWait.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace kittest {

using Log = std::vector<std::string>;

// Writes "<name>.<event>" for every life-cycle call.
class LoggingController : public kit::ViewController {
public:
    LoggingController(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    ~LoggingController() override { log_.push_back(name_ + ".destroyed"); }

    void viewDidLoad() override { log_.push_back(name_ + ".load"); }
    void viewWillAppear(bool) override { log_.push_back(name_ + ".willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + ".didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + ".willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + ".didDisappear"); }

    const std::string& name() const { return name_; }

private:
    std::string name_;
    Log& log_;
};

inline void sendMouse(QWidget* target, QEvent::Type type, QPoint pos) {
    const QPointF global = target->mapToGlobal(QPointF(pos));
    QMouseEvent event(type, QPointF(pos), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A tap as the window system delivers it: to the deepest widget under the point.
inline void click(QWidget* root, QPoint pos) {
    QWidget* target = root->childAt(pos);
    if (!target) target = root;
    const QPoint local = target->mapFrom(root, pos);
    sendMouse(target, QEvent::MouseButtonPress, local);
    sendMouse(target, QEvent::MouseButtonRelease, local);
}

inline void drag(QWidget* root, QPoint from, QPoint to, int steps = 8) {
    QWidget* target = root->childAt(from);
    if (!target) target = root;
    sendMouse(target, QEvent::MouseButtonPress, target->mapFrom(root, from));
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        sendMouse(target, QEvent::MouseMove, target->mapFrom(root, p));
    }
    sendMouse(target, QEvent::MouseButtonRelease, target->mapFrom(root, to));
}

// Runs the event loop until `done` holds or `ms` pass; returns whether it held.
inline bool waitFor(const std::function<bool()>& done, int ms = 3000) { return testsupport::turnEventLoopUntil(done, ms); }

inline void flush() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Saves a screenshot for review; returns the path (empty when screenshots are not asked for).
inline QString saveScreenshot(QWidget* widget, const QString& name) {
    return testsupport::saveScreenshot(*widget, name + QStringLiteral(".png"));
}

}  // namespace kittest
