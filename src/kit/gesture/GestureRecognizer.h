#pragma once
// Gesture recognisers as on the tablet: attached to a view, they watch the touches that hit the view or
// any of its subviews and report their state to target actions. The mouse stands in for a finger (click =
// tap, press and hold = long press, drag = pan and swipe, Ctrl+wheel = pinch); every kind can also be
// driven directly in tests (simulateTap, simulatePan, ...).
//
// States: discrete gestures (tap, swipe) go Possible -> Ended (recognised) or Failed; continuous ones (long
// press, pan, pinch) go Possible -> Began -> Changed... -> Ended or Cancelled, or Failed. The actions run on
// recognition and on every change of a continuous gesture. A finished recogniser keeps its final state until
// the next touch sequence starts.
#include "kit/controller/MemberTarget.h"
#include "kit/controller/WeakAnchor.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace kit {

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };
constexpr GestureState kGestureRecognized = GestureState::Ended;
const char* gestureStateName(GestureState state);

// One touch (the mouse pointer) of a gesture.
struct Touch {
    QPointF globalPosition;
    qint64 timestamp = 0;    // milliseconds, from the input events
    QPointer<QWidget> view;  // the widget the touch began on
};

class GestureRecognizer;

// Optional questions a recogniser asks its delegate; the defaults answer as if there were no delegate.
class GestureRecognizerDelegate : public WeakAnchor {
public:
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer*) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer*, const Touch&) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer*, GestureRecognizer*) { return false; }
};

class GestureRecognizer : public QObject {
    Q_OBJECT
public:
    enum class Kind { Tap, LongPress, Pan, Pinch, Swipe };
    using Action = std::function<void(GestureRecognizer*)>;

    ~GestureRecognizer() override;

    Kind kind() const { return kind_; }
    // The view it is attached to (null when detached).
    QWidget* view() const { return view_; }
    GestureState state() const { return state_; }
    bool isContinuous() const { return kind_ == Kind::LongPress || kind_ == Kind::Pan || kind_ == Kind::Pinch; }

    bool isEnabled() const { return enabled_; }
    // Disabling an active recogniser cancels it.
    void setEnabled(bool enabled);

    // When the gesture is recognised the view stops receiving the sequence's input (it gets a cancel).
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    bool delaysTouchesBegan() const { return delaysTouchesBegan_; }
    void setDelaysTouchesBegan(bool delays) { delaysTouchesBegan_ = delays; }
    bool delaysTouchesEnded() const { return delaysTouchesEnded_; }
    void setDelaysTouchesEnded(bool delays) { delaysTouchesEnded_ = delays; }

    // This recogniser recognises only once `other` has failed (single tap waiting for a double tap).
    void requireGestureRecognizerToFail(GestureRecognizer* other);

    void setDelegate(GestureRecognizerDelegate* delegate) { delegate_ = delegate; }
    GestureRecognizerDelegate* delegate() const { return delegate_.get(); }

    // Target-action: `action` runs on every reported state change. With a receiver, it stops when the
    // receiver is destroyed. Returns an id for removeTarget.
    int addTarget(Action action, QObject* receiver = nullptr);
    // `member` of `owner` runs on every reported state change (given the recogniser when it takes one) until
    // `owner` is destroyed.
    template <typename Owner, typename Member>
    requires TargetMember<Member, Owner, GestureRecognizer>
    int addTarget(Owner* owner, Member member) { return addTarget(memberAction<GestureRecognizer>(owner, member), owner); }
    void removeTarget(int id);

    // Where the touch is, in `view`'s coordinates (null: global coordinates).
    QPointF locationInView(const QWidget* view) const;
    int numberOfTouches() const { return tracking_ ? 1 : 0; }
    QPointF locationOfTouch(int index, const QWidget* view) const;

    // Ends the gesture from outside (a view that goes away): active -> Cancelled, possible -> Failed.
    void cancel();

Q_SIGNALS:
    // Every transition, failures included (actions are not called for Failed).
    void stateChanged(kit::GestureState state);

protected:
    GestureRecognizer(Kind kind, QObject* parent);

    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    // Ctrl+wheel, in wheel notches (positive away from the user).
    virtual void wheelPinch(double notches, const Touch& touch);
    // Back to Possible with no per-sequence data.
    virtual void reset();

    // Asks for a transition; recognition waits for required failures and asks the delegate.
    void setState(GestureState next);
    void fail() { setState(GestureState::Failed); }
    bool isActive() const { return state_ == GestureState::Began || state_ == GestureState::Changed; }
    bool isFinished() const {
        return state_ == GestureState::Ended || state_ == GestureState::Cancelled || state_ == GestureState::Failed;
    }

    // Simulated input for the simulate* functions: points in the view's coordinates, a timestamp that
    // advances by `stepMs` per event.
    Touch simulatedTouch(const QPointF& pointInView);
    void simulateBegin(const QPointF& pointInView);
    void simulateMove(const QPointF& pointInView);
    void simulateEnd(const QPointF& pointInView);
    qint64 simulatedStepMs_ = 16;

    // A timer that keeps the recogniser undecided (a double tap waiting for its second tap).
    void setWaiting(bool waiting);

    Touch touch_;       // the latest touch
    Touch firstTouch_;  // where the sequence began
    bool tracking_ = false;

private:
    friend class GestureDispatcher;
    friend void addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);
    friend void removeGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);

    // Entry points of the dispatcher (and of the simulations).
    void deliverBegan(const Touch& touch);
    void deliverMoved(const Touch& touch);
    void deliverEnded(const Touch& touch);
    void deliverCancelled(const Touch& touch);
    void deliverWheel(double notches, const Touch& touch);
    void resetIfFinished();

    bool undecided() const;  // possible and still able to recognise within this sequence
    bool recognitionAllowed();
    void applyState(GestureState next);
    void requirementResolved();
    void runActions();

    Kind kind_;
    QPointer<QWidget> view_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool delaysTouchesBegan_ = false;
    bool delaysTouchesEnded_ = true;
    bool waiting_ = false;
    Weak<GestureRecognizerDelegate> delegate_;
    QList<QPointer<GestureRecognizer>> requiredToFail_;
    QList<QPointer<GestureRecognizer>> dependents_;
    std::vector<GestureState> deferred_;  // transitions held back until required failures are known
    struct Target {
        int id;
        Action action;
        QPointer<QObject> receiver;
        bool hasReceiver;
    };
    std::vector<Target> targets_;
    int nextTargetId_ = 1;
    qint64 simulatedClock_ = 0;
};

// Attaches `recognizer` to `view` (the view owns it from then on).
void addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);
// Detaches it; it stays owned by the view until deleted.
void removeGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);
QList<GestureRecognizer*> gestureRecognizers(const QWidget* view);

}  // namespace kit
