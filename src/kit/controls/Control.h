#pragma once
// The base of the kit's controls: enabled / selected / highlighted states, touch tracking with the mouse
// and target-action for control events (touch-up-inside, value-changed, editing events ...).
#include "kit/controller/MemberTarget.h"

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

namespace kit {

enum class ControlEvent : unsigned {
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x00000FFFu,
    AllEditingEvents = 0x000F0000u,
    AllEvents = 0xFFFFFFFFu,
};
Q_DECLARE_FLAGS(ControlEvents, ControlEvent)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlEvents)

// A state combination; the state-dependent values of a control are looked up by it.
enum class ControlState : unsigned { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
Q_DECLARE_FLAGS(ControlStates, ControlState)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlStates)

class Control : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(Control* sender)>;

    explicit Control(QWidget* parent = nullptr);

    // `action` runs for each of `events`; with a receiver, it stops once the receiver is destroyed.
    int addTarget(Action action, ControlEvents events, QObject* receiver = nullptr);
    // `member` of `owner` runs for each of `events` (given the sender when it takes one) until `owner` is destroyed.
    template <typename Owner, typename Member>
    requires TargetMember<Member, Owner, Control>
    int addTarget(Owner* owner, Member member, ControlEvents events) {
        return addTarget(memberAction<Control>(owner, member), events, owner);
    }
    void removeTarget(int id);
    void removeAllTargets();
    // Runs the actions registered for any of `events`.
    void sendActionsForControlEvents(ControlEvents events);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    ControlStates state() const;

    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

Q_SIGNALS:
    void controlEvent(kit::ControlEvents events);

protected:
    // Tracking hooks, as a control subclass overrides them. Returning false from begin/continue stops tracking.
    virtual bool beginTracking(const QPoint& pos);
    virtual bool continueTracking(const QPoint& pos);
    virtual void endTracking(const QPoint& pos, bool inside);
    virtual void cancelTracking();
    virtual void stateChanged() { update(); }

    // Touches that stay within this margin around the control still count as inside.
    static constexpr int kTouchSlop = 70;
    bool pointInsideForTracking(const QPoint& pos) const;

    // Gesture recognisers of surrounding views do not take this control's taps (and drags when asked).
    void setOverridesGestures(bool taps, bool drags);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Target {
        int id;
        Action action;
        ControlEvents events;
        QPointer<QObject> receiver;
        bool hasReceiver;
    };
    std::vector<Target> targets_;
    int nextId_ = 1;
    int tag_ = 0;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};

}  // namespace kit
