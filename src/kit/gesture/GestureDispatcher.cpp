/*
 * Feeds mouse and Ctrl+wheel input to recognisers and settles conflicts between them. eventFilter
 * sees an event before its widget does, sorts out repeated copies and hands the rest to
 * handleMouse or handleWheel, whose answer decides whether the widget still gets it. A left press
 * collects the recognisers into session_, moves go to that group and the release clears it;
 * pinching_ plays the same part for a pinch, which has no press. Recognisers call back into
 * blocksRecognition and didRecognize during delivery, so the group must stay filled until delivery
 * is over. Actions run then may delete recognisers or widgets, hence the copied lists and QPointer
 * checks.
 */
#include "kit/gesture/GestureDispatcher.h"

#include "kit/gesture/TouchCancelEvent.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace kit {

// Qt hands out the number once, on the first call; registering again would give a type that no
// longer matches the one receivers compare with.
QEvent::Type TouchCancelEvent::eventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

namespace {
// The application owns the dispatcher, and the QPointer turns null when it is deleted. A
// recogniser destroyed after that gets null from existing() and skips unregistering.
QPointer<GestureDispatcher>& dispatcherSlot() {
    static QPointer<GestureDispatcher> slot;
    return slot;
}
}  // namespace

GestureDispatcher* GestureDispatcher::instance() {
    auto& slot = dispatcherSlot();
    if (!slot) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app) return nullptr;
        slot = new GestureDispatcher(app);
    }
    return slot;
}

GestureDispatcher* GestureDispatcher::existing() { return dispatcherSlot(); }

GestureDispatcher::GestureDispatcher(QObject* parent) : QObject(parent) { parent->installEventFilter(this); }

void GestureDispatcher::registerRecognizer(GestureRecognizer* recognizer) {
    if (!all_.contains(recognizer)) all_.append(recognizer);
}

// Runs from the recogniser's destructor, possibly in the middle of a delivery; the delivery loops
// walk their own copies, so removing entries here does not disturb them.
void GestureDispatcher::unregisterRecognizer(GestureRecognizer* recognizer) {
    all_.removeAll(recognizer);
    session_.removeAll(recognizer);
    pinching_.removeAll(recognizer);
}

// Goes over every registered recogniser, not just those under the pointer: deliverBegan ignores a
// finished recogniser, so one left unreset would miss its next touch.
void GestureDispatcher::beginSequence() {
    const auto all = all_;
    for (GestureRecognizer* g : all) g->resetIfFinished();
}

// One yes is enough: each delegate is asked with its own recogniser first, and a missing delegate
// counts as no.
bool GestureDispatcher::simultaneous(GestureRecognizer* a, GestureRecognizer* b) {
    if (auto* d = a->delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(a, b)) return true;
    if (auto* d = b->delegate(); d && d->gestureRecognizerShouldRecognizeSimultaneously(b, a)) return true;
    return false;
}

// Looks in the touch group first, then in the pinch group; a recogniser in neither, such as a tap
// decided by a timer after the release, is never blocked. Cancelled and Failed neighbours do not
// count. Example: with a pan in Changed, a tap that tries to end is blocked unless one of the two
// delegates allows both.
bool GestureDispatcher::blocksRecognition(const GestureRecognizer* recognizer) const {
    const auto& group = session_.contains(recognizer) ? session_ : pinching_;
    if (!group.contains(recognizer)) return false;
    for (const auto& other : group) {
        if (!other || other == recognizer) continue;
        const GestureState s = other->state();
        const bool recognised = s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended;
        if (recognised && !simultaneous(const_cast<GestureRecognizer*>(recognizer), other)) return true;
    }
    return false;
}

// Only neighbours still in Possible are failed; one that already recognised keeps running. The
// group is copied because fail() emits signals and can wake dependents, which may change the
// lists.
void GestureDispatcher::didRecognize(GestureRecognizer* recognizer) {
    const bool inTouch = session_.contains(recognizer);
    const auto group = inTouch ? session_ : pinching_;
    if (!group.contains(recognizer)) return;
    for (const auto& other : group) {
        if (!other || other == recognizer) continue;
        if (other->state() == GestureState::Possible && !simultaneous(recognizer, other)) other->fail();
    }
    // Touches are cancelled once per sequence, and only for a mouse sequence in progress; a pinch
    // takes no press away from the view.
    if (inTouch && active_ && recognizer->cancelsTouchesInView() && !touchesCancelled_) cancelTouchesInHitView();
}

void GestureDispatcher::cancelTouchesInHitView() {
    touchesCancelled_ = true;
    QWidget* hit = hit_;
    if (!hit) return;
    // The events sent below pass through this same application filter; the flag lets them reach
    // the widget instead of being taken for user input.
    sending_ = true;
    TouchCancelEvent cancel;
    const bool handled = QCoreApplication::sendEvent(hit, &cancel);
    if (!handled && hit) {
        // A plain widget: a release far outside it ends its press without a click.
        const QPointF outside = TouchCancelEvent::kReleasePoint;
        QMouseEvent release(QEvent::MouseButtonRelease, outside, hit->mapToGlobal(outside), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(hit, &release);
    }
    sending_ = false;
}

// Walks from the touched widget up to, but not including, the recogniser's own view, so a control
// never overrides recognisers attached to itself. The property is a bit mask indexed by Kind: Tap
// is bit 0 and Pan bit 2, so a mask of 5 keeps taps and pans for the control. Buttons keep their
// taps without any property.
bool GestureDispatcher::controlOverrides(QWidget* hit, QWidget* owner, const GestureRecognizer* recognizer) {
    // A control under the touch keeps its own tap (and, for some, its drag) against recognisers of the
    // views around it.
    const unsigned bit = 1u << static_cast<unsigned>(recognizer->kind());
    for (QWidget* v = hit; v && v != owner; v = v->parentWidget()) {
        const QVariant mask = v->property("kit_overrides_gestures");
        if (mask.isValid() && (mask.toUInt() & bit)) return true;
        if (recognizer->kind() == GestureRecognizer::Kind::Tap && qobject_cast<QAbstractButton*>(v)) return true;
    }
    return false;
}

bool GestureDispatcher::endsDelivery(const QPointer<QWidget>& target, QEvent* event) {
    if (target) return false;
    // A recogniser's action took the widget the event was on its way to (a calendar that rebuilds its day strip
    // from a swipe on it): an event accepted and filtered here goes no further, so nothing reaches the freed widget.
    event->accept();
    return true;
}

bool GestureDispatcher::eventFilter(QObject* watched, QEvent* event) {
    if (sending_) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            auto* widget = qobject_cast<QWidget*>(watched);
            // The window object gets mouse events too. Leaving before the last event is recorded
            // keeps the widget's own event from looking like a copy.
            if (!widget) return false;
            auto* me = static_cast<QMouseEvent*>(event);
            const bool copy = lastType_ == event->type() && lastTimestamp_ == static_cast<qint64>(me->timestamp()) &&
                              lastPosition_ == me->globalPosition();
            // A copy is not delivered again, or a parent's recognisers would get the same touch
            // twice. It is still filtered once the touches are cancelled, so the parents do not
            // see what the hit widget was denied.
            if (copy) return active_ && touchesCancelled_ && event->type() != QEvent::MouseButtonPress;
            lastType_ = event->type();
            lastTimestamp_ = static_cast<qint64>(me->timestamp());
            lastPosition_ = me->globalPosition();
            const QPointer<QWidget> target(widget);
            const bool swallow = handleMouse(widget, me);
            return endsDelivery(target, event) || swallow;
        }
        case QEvent::Wheel: {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget) return false;
            const QPointer<QWidget> target(widget);
            const bool swallow = handleWheel(widget, static_cast<QWheelEvent*>(event));
            return endsDelivery(target, event) || swallow;
        }
        case QEvent::KeyRelease:
            // Letting go of Ctrl is what ends a pinch, since a wheel has no release; the key event
            // itself goes on to its receiver.
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Control) endPinches();
            return false;
        default:
            return false;
    }
}

bool GestureDispatcher::handleMouse(QWidget* widget, QMouseEvent* event) {
    Touch touch{event->globalPosition(), static_cast<qint64>(event->timestamp()), widget};
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            if (event->button() != Qt::LeftButton) return false;
            // A new press of the one button means the release of the last sequence was lost (its widget
            // went away, the grab moved): that sequence ends as cancelled.
            if (active_) {
                const auto stale = session_;
                for (const auto& g : stale)
                    if (g) g->deliverCancelled(touch);
                active_ = false;
                touchesCancelled_ = false;
                session_.clear();
            }
            beginSequence();
            active_ = true;
            touchesCancelled_ = false;
            hit_ = widget;
            session_.clear();
            for (QWidget* v = widget; v; v = v->parentWidget()) {
                for (GestureRecognizer* g : gestureRecognizers(v)) {
                    // A recogniser with held-back transitions is still deciding about an earlier
                    // sequence and must not start on a new one.
                    if (!g->isEnabled() || !g->deferred_.empty()) continue;
                    if (controlOverrides(widget, v, g)) continue;
                    session_.append(g);
                }
            }
            const auto group = session_;
            for (const auto& g : group)
                if (g) g->deliverBegan(touch);
            // The widget gets the press as usual; if a recogniser wins later, the cancel takes it
            // back.
            return false;
        }
        case QEvent::MouseMove: {
            if (!active_ || !(event->buttons() & Qt::LeftButton)) return active_ && touchesCancelled_;
            const auto group = session_;
            for (const auto& g : group)
                if (g) g->deliverMoved(touch);
            // Read after delivery, so the very move that made a recogniser win is already kept
            // from the widget.
            return touchesCancelled_;
        }
        case QEvent::MouseButtonRelease: {
            if (!active_ || event->button() != Qt::LeftButton) return false;
            const auto group = session_;
            for (const auto& g : group)
                if (g) g->deliverEnded(touch);
            // Saved before the flags are cleared: a tap recognised by this release has just set
            // it, and the widget must not get the real release after its cancel.
            const bool swallow = touchesCancelled_;
            active_ = false;
            touchesCancelled_ = false;
            session_.clear();
            hit_ = nullptr;
            return swallow;
        }
        default:
            return false;
    }
}

bool GestureDispatcher::handleWheel(QWidget* widget, QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) return false;
    const QPoint delta = event->angleDelta();
    // Qt reports 120 units for one wheel notch, so a delta of 240 gives 2. The horizontal delta
    // serves when there is no vertical one.
    const double notches = (delta.y() != 0 ? delta.y() : delta.x()) / 120.0;
    if (notches == 0) return false;
    QList<QPointer<GestureRecognizer>> found;
    for (QWidget* v = widget; v; v = v->parentWidget())
        for (GestureRecognizer* g : gestureRecognizers(v))
            if (g->kind() == GestureRecognizer::Kind::Pinch && g->isEnabled()) found.append(g);
    if (found.isEmpty()) return false;
    // One pinch lasts while the wheel keeps turning over the same recognisers.
    bool same = !pinching_.isEmpty();
    // The running pinch goes on if all recognisers found now are already in it, even when they are
    // fewer: a pinch over two continues over one of them.
    for (const auto& g : found)
        if (!pinching_.contains(g)) same = false;
    if (!same) {
        endPinches();
        beginSequence();
        pinching_ = found;
    }
    const Touch touch{event->position().isNull() ? QPointF() : event->globalPosition(), static_cast<qint64>(event->timestamp()),
                      widget};
    for (const auto& g : found)
        if (g) g->deliverWheel(notches, touch);
    // Filtered even if no recogniser reacts, so the turn does not also scroll the widget.
    return true;
}

// Zero notches mean the end of the pinch, which is why handleWheel drops a zero delta. The list is
// cleared last, so the recognisers are still one group while they finish.
void GestureDispatcher::endPinches() {
    const auto group = pinching_;
    for (const auto& g : group)
        if (g) g->deliverWheel(0, g->touch_);
    pinching_.clear();
}

}  // namespace kit
