/*
 * Turns mouse events into touch-style control events and delivers them to registered actions, then
 * as a signal. A press starts tracking, moves report whether the pointer is inside, and a release,
 * a touch cancel or disabling the control ends it. Subclasses steer this through the tracking
 * hooks and learn of visual changes through stateChanged. Actions may delete the control, so code
 * that goes on after sending checks a QPointer first.
 */
#include "kit/controls/Control.h"

#include "kit/controller/TapObserver.h"
#include "kit/gesture/GestureRecognizer.h"
#include "kit/gesture/TouchCancelEvent.h"

#include <QMouseEvent>

#include <optional>

namespace kit {

Control::Control(QWidget* parent) : QWidget(parent) { setOverridesGestures(true, false); }

// Builds a mask with one bit per recognizer kind and stores it as a property, which can be read
// from a plain QWidget. Each call replaces the whole mask.
void Control::setOverridesGestures(bool taps, bool drags) {
    unsigned mask = 0;
    if (taps) mask |= 1u << static_cast<unsigned>(GestureRecognizer::Kind::Tap);
    if (drags) {
        mask |= 1u << static_cast<unsigned>(GestureRecognizer::Kind::Pan);
        mask |= 1u << static_cast<unsigned>(GestureRecognizer::Kind::Swipe);
    }
    setProperty("kit_overrides_gestures", mask);
}

// Ids count upwards and are not handed out again, so an old id cannot remove a newer target.
int Control::addTarget(Action action, ControlEvents events, QObject* receiver) {
    const int id = nextId_++;
    targets_.push_back(Target{id, std::move(action), events, receiver, receiver != nullptr});
    return id;
}

void Control::removeTarget(int id) {
    std::erase_if(targets_, [id](const Target& t) { return t.id == id; });
}

void Control::removeAllTargets() { targets_.clear(); }

void Control::sendActionsForControlEvents(ControlEvents events) {
    // Touches and the values they change are taps; editing (typing) is not.
    std::optional<TapScope> tap;
    if (events & (ControlEvents(ControlEvent::AllTouchEvents) | ControlEvent::ValueChanged))
        tap.emplace([this] { return Tap{this, nullptr, {}}; });
    QPointer<Control> self(this);
    // Works on a copy so that actions may add or remove targets. One added meanwhile waits for the
    // next send; one removed meanwhile still runs in this one.
    const auto targets = targets_;
    for (const auto& t : targets) {
        if (!self) return;
        if (!(t.events & events)) continue;
        // hasReceiver tells a receiver that has since gone, whose action is skipped, from a target
        // registered without one, which still runs.
        if (t.hasReceiver && !t.receiver) continue;
        if (t.action) t.action(this);
    }
    if (self) Q_EMIT controlEvent(events);
}

void Control::setSelected(bool selected) {
    // An unchanged value returns early, so repeated moves inside the control do not trigger
    // stateChanged each time.
    if (selected_ == selected) return;
    selected_ = selected;
    stateChanged();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateChanged();
}

ControlStates Control::state() const {
    ControlStates s;
    if (highlighted_) s |= ControlState::Highlighted;
    if (!QWidget::isEnabled()) s |= ControlState::Disabled;
    if (selected_) s |= ControlState::Selected;
    return s;
}

bool Control::pointInsideForTracking(const QPoint& pos) const {
    // The area is wider than the control by kTouchSlop on each side, so a small drift over the
    // edge still counts as inside.
    return rect().adjusted(-kTouchSlop, -kTouchSlop, kTouchSlop, kTouchSlop).contains(pos);
}

bool Control::beginTracking(const QPoint&) { return true; }
bool Control::continueTracking(const QPoint&) { return true; }
void Control::endTracking(const QPoint&, bool) {}
void Control::cancelTracking() {}

bool Control::event(QEvent* event) {
    if (event->type() == TouchCancelEvent::eventType()) {
        if (tracking_) {
            // Cleared before the hook and the action run, so they see the touch as over; a release
            // arriving later is ignored.
            tracking_ = false;
            touchInside_ = false;
            setHighlighted(false);
            cancelTracking();
            sendActionsForControlEvents(ControlEvent::TouchCancel);
        }
        return true;
    }
    return QWidget::event(event);
}

void Control::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    QPointer<Control> self(this);
    // Qt's default double-click handler forwards to mousePressEvent, so a second quick press
    // arrives here with the double-click type and sends both events.
    sendActionsForControlEvents(event->type() == QEvent::MouseButtonDblClick
                                    ? ControlEvents(ControlEvent::TouchDown) | ControlEvent::TouchDownRepeat
                                    : ControlEvents(ControlEvent::TouchDown));
    // The action may have deleted the control, or ended the touch by disabling it, so both are
    // checked before beginTracking.
    if (self && tracking_ && !beginTracking(event->position().toPoint())) tracking_ = false;
}

void Control::mouseMoveEvent(QMouseEvent* event) {
    if (!tracking_) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const bool inside = pointInsideForTracking(pos);
    QPointer<Control> self(this);
    ControlEvents events = inside ? ControlEvents(ControlEvent::TouchDragInside) : ControlEvents(ControlEvent::TouchDragOutside);
    // Enter and exit are added only on the move that crosses the border: leaving sends
    // TouchDragOutside with TouchDragExit, and further moves outside send TouchDragOutside alone.
    if (inside != touchInside_) events |= inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit;
    touchInside_ = inside;
    setHighlighted(inside);
    // Refusing here ends tracking, but the events of this move are still sent; later moves and the
    // release are ignored.
    if (!continueTracking(pos)) tracking_ = false;
    if (self) sendActionsForControlEvents(events);
}

void Control::mouseReleaseEvent(QMouseEvent* event) {
    if (!tracking_ || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const bool inside = pointInsideForTracking(pos);
    // Reset before endTracking and the actions, so that they find the control at rest and may
    // safely start something new.
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    QPointer<Control> self(this);
    endTracking(pos, inside);
    if (self) sendActionsForControlEvents(inside ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        // Disabling during a press ends the touch through cancelTracking but sends no TouchCancel
        // to the targets.
        if (!QWidget::isEnabled() && tracking_) {
            tracking_ = false;
            setHighlighted(false);
            cancelTracking();
        }
        // Runs for enabling as well as disabling, since the enabled flag is part of state().
        stateChanged();
    }
    QWidget::changeEvent(event);
}

}  // namespace kit
