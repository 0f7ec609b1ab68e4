#pragma once
// Sent to the view under a touch when a gesture recogniser takes the touch over (cancelsTouchesInView).
// Controls end their tracking without an action; other widgets get a release far outside them instead.
#include <QEvent>
#include <QPointF>

namespace kit {

class TouchCancelEvent : public QEvent {
public:
    TouchCancelEvent() : QEvent(eventType()) {}
    static QEvent::Type eventType();

    // Where the release that ends a plain widget's press lands, in that widget.
    static constexpr QPointF kReleasePoint{-100000, -100000};
    // A release at that point, as the widget or one of its parents gets it: the touch was taken, not lifted.
    static bool isCancellingRelease(const QPointF& position) {
        return position.x() < kReleasePoint.x() / 2 && position.y() < kReleasePoint.y() / 2;
    }
};

}  // namespace kit
