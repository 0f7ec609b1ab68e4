#include "kit/gesture/GestureTimer.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace kit {

void GestureTimer::start(std::chrono::milliseconds delay, std::function<void()> fn) {
    stop();
    token_ = std::make_shared<std::function<void()>>(std::move(fn));
    clock_ = mobile::Clock::currentShared();
    std::weak_ptr<std::function<void()>> weak = token_;
    // The token is the timer's identity: stop() drops it, so a callback already posted finds it gone.
    auto fire = [this, weak] {
        auto token = weak.lock();
        if (!token || token != token_) return;
        auto fn2 = std::move(*token);
        token_.reset();
        clock_.reset();
        if (fn2) fn2();
    };
    id_ = clock_->schedule(clock_->now() + delay, [weak, fire] {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return;
        if (QThread::currentThread() == app->thread()) {
            if (weak.lock()) fire();
            return;
        }
        QMetaObject::invokeMethod(
            app, [weak, fire] { if (weak.lock()) fire(); }, Qt::QueuedConnection);
    });
}

void GestureTimer::stop() {
    if (!token_) return;
    token_.reset();
    if (clock_) clock_->cancel(id_);
    clock_.reset();
    id_ = 0;
}

void GestureTimer::fireNow() {
    if (!token_) return;
    auto fn = std::move(*token_);
    stop();
    if (fn) fn();
}

}  // namespace kit
