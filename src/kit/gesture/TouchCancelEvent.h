#pragma once
// Sent to the view under a touch when a gesture recogniser takes the touch over (cancelsTouchesInView).
// Controls end their tracking without an action; other widgets get a release far outside them instead.
#include <QEvent>

namespace kit {

class TouchCancelEvent : public QEvent {
public:
    TouchCancelEvent() : QEvent(eventType()) {}
    static QEvent::Type eventType();
};

}  // namespace kit
