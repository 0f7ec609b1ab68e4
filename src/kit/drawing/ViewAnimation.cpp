/*
 * Turns property setters on widgets into immediate changes or into animations, depending on
 * whether a recording is open. animate() pushes a recording onto a stack, runs the caller's block
 * so that the setters append to the innermost recording, then starts one animation group per
 * recorded change. A shared table keyed by view and property holds the running groups, so a later
 * change finds and replaces an earlier one. Each group reports to a counter shared by its block,
 * and the completion runs when that counter reaches zero. The stack, table and deferred queue are
 * plain statics without locking, so calls belong on the GUI thread.
 */
#include "kit/drawing/ViewAnimation.h"

#include "kit/controller/Animation.h"
#include "kit/drawing/LayerStyle.h"

#include <QCoreApplication>
#include <QHash>
#include <QPauseAnimation>
#include <QPointer>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>
#include <vector>

namespace kit {

namespace {

enum class ViewProperty { Alpha, Frame, Background };

// Shared by all groups started from one animate() call. Once finished turns false it stays false,
// so one interrupted change makes the whole block report false.
struct AnimBlock {
    // Groups still outstanding, plus one hold that animate() keeps while it is starting them.
    int remaining = 0;
    bool finished = true;
    ViewAnimation::Completion completion;
};

// One setter call captured during a recording. The view pointer is weak because the caller's block
// may delete the view after changing it; such entries are skipped later.
struct AnimChange {
    QPointer<QWidget> view;
    ViewProperty property;
    QVariant from;
    QVariant to;
};

struct AnimRecording {
    std::vector<AnimChange> changes;
};

// One running animation per view and property; a new one takes over from the current value.
struct AnimRunning {
    // Becomes null when the group is destroyed along with its view, which the destroyed handler
    // relies on to recognise that case.
    QPointer<QSequentialAnimationGroup> group;
    std::shared_ptr<AnimBlock> block;
};

// Innermost recording last. The entries point at locals of animate(), which pops its own before it
// goes on to use the changes.
std::vector<AnimRecording*>& animRecordingStack() {
    static std::vector<AnimRecording*> stack;
    return stack;
}

QHash<QPair<QWidget*, int>, AnimRunning>& animRunning() {
    static QHash<QPair<QWidget*, int>, AnimRunning> running;
    return running;
}

// For a frame or colour this reads what the view shows now, so in mid-flight it gives the
// intermediate value and not the end value.
QVariant animCurrentValue(QWidget* view, ViewProperty property) {
    switch (property) {
        case ViewProperty::Alpha:
            return ViewAnimation::alpha(view);
        case ViewProperty::Frame:
            return view->geometry();
        case ViewProperty::Background:
            return ViewAnimation::backgroundColor(view);
    }
    return {};
}

void animApply(QWidget* view, ViewProperty property, const QVariant& value) {
    if (!view) return;
    switch (property) {
        case ViewProperty::Alpha:
            LayerStyle::of(view)->setOpacity(value.toReal());
            break;
        case ViewProperty::Frame:
            view->setGeometry(value.toRect());
            break;
        case ViewProperty::Background:
            LayerStyle::of(view)->setBackgroundColor(value.value<QColor>());
            break;
    }
}

// While an animation is being set up, completions of the blocks it takes over wait: they run caller code that
// may delete the very views about to be animated.
int& animDeferDepth() {
    static int depth = 0;
    return depth;
}

std::vector<std::function<void()>>& animDeferred() {
    static std::vector<std::function<void()>> deferred;
    return deferred;
}

// Counts one animation of the block as ended and runs the completion when none is left. The
// completion is moved out and cleared first, so it runs at most once even if it leads back here.
void animFinishOne(const std::shared_ptr<AnimBlock>& block, bool finished) {
    if (!finished) block->finished = false;
    if (--block->remaining == 0 && block->completion) {
        auto completion = std::move(block->completion);
        block->completion = nullptr;
        const bool result = block->finished;
        // The result is captured by value, since the block may be gone by the time the queue is
        // drained.
        if (animDeferDepth() > 0)
            animDeferred().push_back([completion, result] { completion(result); });
        else
            completion(result);
    }
}

// Defers the completions of taken-over blocks for its lifetime, then runs them in order.
class AnimSetupScope {
public:
    AnimSetupScope() { ++animDeferDepth(); }
    // Only the outermost scope drains the queue. Each entry is removed before it is called, and
    // the queue is tested again afterwards, because a completion may start another animation whose
    // own scope drains the remaining entries.
    ~AnimSetupScope() {
        if (--animDeferDepth() > 0) return;
        auto& deferred = animDeferred();
        while (!deferred.empty()) {
            auto next = std::move(deferred.front());
            deferred.erase(deferred.begin());
            next();
        }
    }
    AnimSetupScope(const AnimSetupScope&) = delete;
    AnimSetupScope& operator=(const AnimSetupScope&) = delete;
};

// Stops the animation of that view's property, if any; its block completes as not finished.
void animTakeOver(QWidget* view, ViewProperty property) {
    auto& running = animRunning();
    auto it = running.find(qMakePair(view, static_cast<int>(property)));
    if (it == running.end()) return;
    AnimRunning old = *it;
    // The entry leaves the table before the block is told, so code run by a completion no longer
    // finds the old animation.
    running.erase(it);
    if (old.group) {
        // Disconnecting first keeps the finished and destroyed handlers from counting this group a
        // second time; the call to animFinishOne below does the counting.
        old.group->disconnect();
        old.group->stop();
        old.group->deleteLater();
    }
    animFinishOne(old.block, false);
}

void animRecord(QWidget* view, ViewProperty property, const QVariant& to) {
    if (!view) return;
    auto& stack = animRecordingStack();
    // Without a recording the change is immediate, but it still ends a running animation of the
    // property, which would otherwise overwrite the new value on its next frame.
    if (stack.empty()) {
        AnimSetupScope setup;
        animTakeOver(view, property);
        animApply(view, property, to);
        return;
    }
    // The view itself is not touched here. The start value is taken now, and the end value is
    // applied only once the recording is closed.
    stack.back()->changes.push_back({view, property, animCurrentValue(view, property), to});
}

QEasingCurve animEasing(ViewAnimation::Curve curve) {
    switch (curve) {
        case ViewAnimation::Curve::EaseIn:
            return QEasingCurve::InQuad;
        case ViewAnimation::Curve::EaseOut:
            return QEasingCurve::OutQuad;
        case ViewAnimation::Curve::Linear:
            return QEasingCurve::Linear;
        case ViewAnimation::Curve::EaseInOut:
            break;
    }
    // EaseInOut leaves the switch and shares this return.
    return QEasingCurve::InOutQuad;
}

}  // namespace

void ViewAnimation::animate(double duration, const std::function<void()>& changes, Completion completion) {
    animate(duration, 0.0, Curve::EaseInOut, changes, std::move(completion));
}

// Changes made by an animate() call nested inside the block go to that call's own recording, and
// their animations start before the outer ones.
void ViewAnimation::animate(double duration, double delay, Curve curve, const std::function<void()>& changes,
                            Completion completion) {
    AnimRecording recording;
    animRecordingStack().push_back(&recording);
    if (changes) changes();
    animRecordingStack().pop_back();

    const int durationMs = Animation::milliseconds(duration);
    const int delayMs = Animation::milliseconds(delay);
    auto block = std::make_shared<AnimBlock>();
    block->completion = std::move(completion);

    // Instant: the end state now, then the completion, before returning.
    if (durationMs <= 0 && delayMs <= 0) {
        {
            // The scope closes before this block's completion is called, so completions of the
            // blocks it took over run first. Changes apply in recorded order, so the last value
            // set for a property stays.
            AnimSetupScope setup;
            for (const auto& c : recording.changes) {
                if (!c.view) continue;
                animTakeOver(c.view, c.property);
                animApply(c.view, c.property, c.to);
            }
        }
        if (block->completion) block->completion(true);
        return;
    }

    AnimSetupScope setup;
    // With two changes the count rises from 1 to 3, the release at the end brings it to 2, and the
    // two finished groups bring it to 0.
    block->remaining = 1;  // released after every change is started, so a take-over cannot complete it early
    for (const auto& c : recording.changes) {
        if (!c.view) continue;
        QWidget* view = c.view;
        const ViewProperty property = c.property;
        // A running animation of the same property stops where it is and this one starts from there.
        const bool wasRunning = animRunning().contains(qMakePair(view, static_cast<int>(property)));
        // This has to be decided before the take-over, which removes the table entry.
        const QVariant from = wasRunning ? animCurrentValue(view, property) : c.from;
        animTakeOver(view, property);

        // The view owns the group, so destroying the view also ends the animation. During a delay
        // the pause runs first and the view keeps its current value.
        auto* group = new QSequentialAnimationGroup(view);
        if (delayMs > 0) group->addPause(delayMs);
        auto* anim = new QVariantAnimation(group);
        anim->setStartValue(from);
        anim->setEndValue(c.to);
        // A zero duration gets here only together with a positive delay; the change then takes one
        // millisecond after the pause.
        anim->setDuration(std::max(durationMs, 1));
        anim->setEasingCurve(animEasing(curve));
        QPointer<QWidget> guard(view);
        QObject::connect(anim, &QVariantAnimation::valueChanged, view,
                         [guard, property](const QVariant& v) { animApply(guard, property, v); });
        group->addAnimation(anim);
        ++block->remaining;
        const auto key = qMakePair(view, static_cast<int>(property));
        animRunning().insert(key, AnimRunning{group, block});
        QObject::connect(group, &QAbstractAnimation::finished, group, [key, block, group] {
            auto& running = animRunning();
            auto it = running.find(key);
            // The entry is erased only if it still refers to this group, so a successor under the
            // same key would stay.
            if (it != running.end() && it->group == group) running.erase(it);
            // The completion may delete the view; the group must not die with it while it is signalling.
            group->setParent(nullptr);
            group->deleteLater();
            animFinishOne(block, true);
        });
        // A view destroyed mid-flight ends its animation as not finished, once the destruction is over: the
        // completion's guards of the view are cleared only then.
        QObject::connect(group, &QObject::destroyed, [key, block] {
            // The key's view pointer is only compared here, never dereferenced. After a normal
            // finish the entry is already gone, and an entry of another block does not match, so
            // neither is counted again.
            auto& running = animRunning();
            auto it = running.find(key);
            if (it != running.end() && it->block == block && !it->group) {
                running.erase(it);
                if (QCoreApplication::instance())
                    QMetaObject::invokeMethod(
                        QCoreApplication::instance(), [block] { animFinishOne(block, false); }, Qt::QueuedConnection);
                else
                    animFinishOne(block, false);
            }
        });
        group->start();
    }
    // Releases the hold. A block that started no animation reaches zero here, and its completion
    // runs as the setup scope closes, without waiting for the duration.
    animFinishOne(block, block->finished);
}

void ViewAnimation::setAlpha(QWidget* view, qreal alpha) { animRecord(view, ViewProperty::Alpha, alpha); }

// A view without a layer style counts as fully opaque.
qreal ViewAnimation::alpha(const QWidget* view) {
    const LayerStyle* style = LayerStyle::find(view);
    return style ? style->opacity() : 1.0;
}

void ViewAnimation::setFrame(QWidget* view, const QRect& frame) { animRecord(view, ViewProperty::Frame, frame); }

void ViewAnimation::setCenter(QWidget* view, const QPoint& center) {
    if (!view) return;
    QRect frame = view->geometry();
    // A frame set earlier in the same block is the one to centre.
    if (!animRecordingStack().empty()) {
        const auto& changes = animRecordingStack().back()->changes;
        // Searches newest first, so the last frame set in the block wins.
        for (auto it = changes.rbegin(); it != changes.rend(); ++it)
            if (it->view == view && it->property == ViewProperty::Frame) {
                frame = it->to.toRect();
                break;
            }
    }
    // Keeps the size: a 100 by 50 frame centred on (200, 100) gets its top left corner at (151,
    // 76).
    frame.moveCenter(center);
    setFrame(view, frame);
}

void ViewAnimation::setBackgroundColor(QWidget* view, const QColor& color) {
    animRecord(view, ViewProperty::Background, QVariant::fromValue(color));
}

// A missing style or an invalid colour reads as transparent black, which gives a colour animation
// a valid start value.
QColor ViewAnimation::backgroundColor(const QWidget* view) {
    const LayerStyle* style = LayerStyle::find(view);
    QColor c = style ? style->backgroundColor() : QColor();
    return c.isValid() ? c : QColor(0, 0, 0, 0);
}

bool ViewAnimation::isRecording() { return !animRecordingStack().empty(); }

int ViewAnimation::runningCount() { return static_cast<int>(animRunning().size()); }

}  // namespace kit
