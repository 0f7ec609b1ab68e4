/*
 * Keeps an alert's data in one shared AlertState and passes showing and dismissing on to
 * AlertCenter on the main thread. Handles copy the shared pointer, so a change through one is seen
 * by the others. Accessors take the state's mutex, which lets an alert be built on a worker
 * thread. Setters that change what is drawn then ask the center for a redraw, after the mutex is
 * released.
 */
#include "kit/alert/AlertView.h"

#include "kit/alert/AlertCenter.h"
#include "kit/alert/AlertState.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

namespace kit {

using detail::AlertState;

AlertView::AlertView() : d_(std::make_shared<AlertState>()) {}

// No lock is needed while the state has no other handle. A null cancel title means no cancel
// button; otherwise it goes in first, so cancel "No" with others "A" and "B" gives indexes 0, 1
// and 2.
AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate, const QString& cancelButtonTitle,
                     const QStringList& otherButtonTitles)
    : d_(std::make_shared<AlertState>()) {
    d_->title = title;
    d_->message = message;
    d_->delegate = delegate;
    if (!cancelButtonTitle.isNull()) {
        d_->buttons.append(cancelButtonTitle);
        d_->cancelIndex = 0;
    }
    d_->buttons.append(otherButtonTitles);
}

QString AlertView::title() const {
    QMutexLocker lock(&d_->mutex);
    return d_->title;
}

void AlertView::setTitle(const QString& title) {
    {
        // The inner scope ends the lock before refresh(). AlertWidget reads the texts through
        // getters that take this same non-recursive mutex, so a redraw under the lock would block
        // itself.
        QMutexLocker lock(&d_->mutex);
        d_->title = title;
    }
    AlertCenter::refresh(*this);
}

QString AlertView::message() const {
    QMutexLocker lock(&d_->mutex);
    return d_->message;
}

void AlertView::setMessage(const QString& message) {
    {
        QMutexLocker lock(&d_->mutex);
        d_->message = message;
    }
    AlertCenter::refresh(*this);
}

int AlertView::tag() const {
    QMutexLocker lock(&d_->mutex);
    return d_->tag;
}

// The tag is not drawn, so no refresh follows.
void AlertView::setTag(int tag) {
    QMutexLocker lock(&d_->mutex);
    d_->tag = tag;
}

AlertViewDelegate* AlertView::delegate() const {
    QMutexLocker lock(&d_->mutex);
    return d_->delegate.get();
}

void AlertView::setDelegate(AlertViewDelegate* delegate) {
    QMutexLocker lock(&d_->mutex);
    d_->delegate = delegate;
}

int AlertView::addButtonWithTitle(const QString& title) {
    int index = 0;
    {
        QMutexLocker lock(&d_->mutex);
        d_->buttons.append(title);
        index = int(d_->buttons.size()) - 1;
    }
    AlertCenter::refresh(*this);
    return index;
}

int AlertView::numberOfButtons() const {
    QMutexLocker lock(&d_->mutex);
    return int(d_->buttons.size());
}

QString AlertView::buttonTitleAtIndex(int index) const {
    QMutexLocker lock(&d_->mutex);
    // value() gives a null string for an index out of range instead of asserting.
    return d_->buttons.value(index);
}

QStringList AlertView::buttonTitles() const {
    QMutexLocker lock(&d_->mutex);
    return d_->buttons;
}

int AlertView::cancelButtonIndex() const {
    QMutexLocker lock(&d_->mutex);
    return d_->cancelIndex;
}

int AlertView::firstOtherButtonIndex() const {
    QMutexLocker lock(&d_->mutex);
    // With a cancel button at 0 the others start at 1. If cancel is the sole button, 1 is not
    // below the size 1 and the result is -1; an alert with no buttons also gives -1.
    const int first = d_->cancelIndex == 0 ? 1 : 0;
    return first < d_->buttons.size() ? first : -1;
}

bool AlertView::isVisible() const { return d_->visible.load(); }

void AlertView::show() {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() == app->thread()) {
        AlertCenter::instance().show(*this);
        return;
    }
    // The GUI lives on the main thread: the alert is queued there and this thread goes on.
    AlertView self = *this;
    // The lambda holds its own handle, which keeps the state alive until the call runs, even if
    // the caller's handle is gone by then.
    QMetaObject::invokeMethod(
        app, [self] { AlertCenter::instance().show(self); }, Qt::QueuedConnection);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated) {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    // This copy keeps the alert's state alive through the delegate calls, even if one of them
    // destroys the handle this was called on. Off the main thread it is captured by the queued
    // call; a show() and then a dismissal from one worker run in that order.
    AlertView self = *this;
    if (QThread::currentThread() == app->thread()) {
        AlertCenter::instance().dismiss(self, index, animated);
        return;
    }
    QMetaObject::invokeMethod(
        app, [self, index, animated] { AlertCenter::instance().dismiss(self, index, animated); }, Qt::QueuedConnection);
}

}  // namespace kit
