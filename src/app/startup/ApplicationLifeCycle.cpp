/*
 * Translates application state changes and window events into the five life-cycle moments. The
 * signal and the event filter both feed one phase, which suppresses repeats and keeps the moments
 * in order; once it is Terminated, nothing more is reported.
 */
#include "app/startup/ApplicationLifeCycle.h"

#include <QEvent>
#include <QGuiApplication>

ApplicationLifeCycle::ApplicationLifeCycle(QWidget& window, Moments moments) : window_(&window), moments_(std::move(moments)) {
    window.installEventFilter(this);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &ApplicationLifeCycle::applicationStateChanged);
}

ApplicationLifeCycle::~ApplicationLifeCycle() {
    if (window_) window_->removeEventFilter(this);
}

void ApplicationLifeCycle::run(const std::function<void()>& moment) {
    if (moment) moment();
}

void ApplicationLifeCycle::applicationStateChanged(Qt::ApplicationState state) {
    if (phase_ == Phase::Terminated) return;
    switch (state) {
        case Qt::ApplicationActive:
            if (phase_ == Phase::Active) return;
            // Only a return from Background announces the foreground first; the first activation
            // after launch reports didBecomeActive alone.
            if (phase_ == Phase::Background) run(moments_.willEnterForeground);
            phase_ = Phase::Active;
            run(moments_.didBecomeActive);
            return;
        case Qt::ApplicationInactive:
            // An inactive report while in Background is ignored, so the next activation still
            // counts as a return to the foreground.
            if (phase_ != Phase::Active) return;
            phase_ = Phase::Inactive;
            run(moments_.willResignActive);
            return;
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended:
            enterBackground();
            return;
    }
}

void ApplicationLifeCycle::enterBackground() {
    if (phase_ == Phase::Background || phase_ == Phase::Terminated) return;
    // Leaving Active directly must resign first; from Inactive that moment has already run.
    if (phase_ == Phase::Active) run(moments_.willResignActive);
    phase_ = Phase::Background;
    run(moments_.didEnterBackground);
}

bool ApplicationLifeCycle::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || phase_ == Phase::Terminated) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::WindowStateChange) {
        if (window_->isMinimized())
            enterBackground();
        else if (phase_ == Phase::Background && QGuiApplication::applicationState() == Qt::ApplicationActive)
            applicationStateChanged(Qt::ApplicationActive);  // restored while the application kept the focus
    } else if (event->type() == QEvent::Close) {
        // The desktop's leaving: the screens keep what is being edited, the connection ends.
        phase_ = Phase::Terminated;
        // The phase is already Terminated here, so state changes raised while the moment runs, or
        // a second close, report nothing.
        run(moments_.willTerminate);
    }
    // The event is only observed: the base filter returns false, so the window still handles it.
    return QObject::eventFilter(watched, event);
}
