/*
 * Keeps the alerts being shown in order and draws only the newest, in the key window's content
 * area. A tap tells the delegate of the click and then dismisses, which tells it before and after
 * the alert leaves the list. Answers queued in advance can stand in for the user and arrive
 * through the same tap().
 */
#include "kit/alert/AlertCenter.h"

#include "kit/Window.h"
#include "kit/alert/AlertState.h"
#include "kit/alert/AlertWidget.h"
#include "kit/controller/TapObserver.h"
#include "mobile/log/Logger.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

namespace kit {

namespace {

AlertViewDelegate* alertDelegateOf(const AlertView& alert) { return alert.delegate(); }

// False also when there is no application object yet.
bool isOnMainThread() {
    auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

}  // namespace

AlertCenter& AlertCenter::instance() {
    static AlertCenter* center = new AlertCenter;  // lives for the process, like the screen
    return *center;
}

void AlertCenter::show(const AlertView& alert) {
    if (alert.isVisible() || shown_.contains(alert)) return;
    alert.d_->visible = true;
    shown_.append(alert);
    updateScreen();

    std::optional<int> answer;
    // Queued answers go first, one per alert, then the general one: with 1 and 0 queued and 2 for
    // all, three alerts get 1, 0 and 2.
    if (!nextAnswers_.isEmpty())
        answer = nextAnswers_.takeFirst();
    else
        answer = allAnswer_;
    if (answer) {
        // Answered on the next turn of the event loop, as a user would: never inside show().
        const int index = *answer;
        QTimer::singleShot(0, this, [this, alert, index] { tap(alert, index); });
    }
}

void AlertCenter::tap(const AlertView& alert, int index) {
    if (!alert.isVisible()) return;
    // A local handle stays usable whatever the callbacks do to the caller's own.
    AlertView handle = alert;
    if (index < 0 || index >= handle.numberOfButtons()) {
        MLOG_ERROR("kit: alert answered with button %d of %d", index, handle.numberOfButtons());
        return;
    }
    AlertViewDelegate* delegate = alertDelegateOf(handle);
    // The null check matters: typeid on a dereferenced null pointer throws.
    const TapScope tap([&] { return Tap{this, delegate ? &typeid(*delegate) : nullptr, handle.buttonTitleAtIndex(index)}; });
    if (delegate) delegate->clickedButtonAtIndex(handle, index);
    // If the click handler has already dismissed the alert, this returns at once and the delegate
    // is not told twice.
    dismiss(handle, index, true);
}

void AlertCenter::dismiss(const AlertView& alert, int index, bool) {
    if (!alert.isVisible()) return;
    AlertView handle = alert;
    // Cleared before the first callback, so a dismissal made from inside it is ignored.
    handle.d_->visible = false;
    if (AlertViewDelegate* d = alertDelegateOf(handle)) d->willDismissWithButtonIndex(handle, index);
    // Removed and redrawn before the last callback, which therefore finds the alert beneath back
    // on screen and may show another.
    shown_.removeAll(handle);
    updateScreen();
    if (AlertViewDelegate* d = alertDelegateOf(handle)) d->didDismissWithButtonIndex(handle, index);
}

void AlertCenter::refresh(const AlertView& alert) {
    if (!isOnMainThread() || !alert.isVisible()) return;
    instance().updateScreen();
}

// An alert already shown keeps the answer it took, since its timer holds the index.
void AlertCenter::clearAnswers() {
    nextAnswers_.clear();
    allAnswer_.reset();
}

QWidget* AlertCenter::alertWidget() const { return widget_; }

void AlertCenter::updateScreen() {
    if (shown_.isEmpty()) {
        if (widget_) {
            widget_->hide();
            // Deleted later because the tap may come from this widget's own event handler.
            widget_->deleteLater();
        }
        widget_ = nullptr;
        return;
    }
    Window* window = Window::keyWindow();
    QWidget* host = window ? window->contentArea() : nullptr;
    if (!host) return;  // nothing to draw on; the alert still waits for its answer
    // The key window has changed, so the widget is built anew inside the current one.
    if (widget_ && widget_->parentWidget() != host) {
        widget_->deleteLater();
        widget_ = nullptr;
    }
    if (!widget_) widget_ = new AlertWidget(host);
    // With A and then B shown, B is drawn; once B is dismissed, A returns.
    widget_->setAlert(shown_.last());
    widget_->show();
    widget_->raise();
}

}  // namespace kit
