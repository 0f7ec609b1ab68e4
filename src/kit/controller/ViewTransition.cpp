#include "kit/controller/ViewTransition.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kit {

QPixmap ViewTransition::snapshot(QWidget* view) {
    if (!view || view->width() <= 0 || view->height() <= 0) return {};
    return view->grab();
}

void ViewTransition::drawPending(QWidget* view) {
    // The window's pending paints wait for an update request in the event queue: handled here, they are drawn and
    // shown now, before the changes of this turn.
    if (QWidget* window = view ? view->window() : nullptr; window && window->isVisible())
        QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
}

void ViewTransition::fade(QWidget* view, double seconds) {
    if (!view || Animation::milliseconds(seconds) <= 0) return;
    drawPending(view);
    // Hold the old look on top until the changes of this turn are made, then fade it out.
    QPointer<TransitionOverlay> overlay = TransitionOverlay::hold(view, snapshot(view));
    QPointer<QWidget> host(view);
    QTimer::singleShot(0, view, [overlay, host, seconds] {
        if (!overlay || !host) return;
        overlay->hide();
        QPixmap after = snapshot(host);
        overlay->show();
        overlay->raise();
        overlay->fadeTo(std::move(after), seconds);
    });
}

void ViewTransition::transition(QWidget* view, Kind kind, double seconds, const std::function<void()>& changes,
                                std::function<void()> completion) {
    if (!view || Animation::milliseconds(seconds) <= 0) {
        if (changes) changes();
        if (completion) completion();
        return;
    }
    drawPending(view);
    QPixmap before = snapshot(view);
    if (changes) changes();
    QPixmap after = snapshot(view);
    TransitionOverlay::start(view, kind, std::move(before), std::move(after), seconds, std::move(completion));
}

}  // namespace kit
