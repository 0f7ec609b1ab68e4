/*
 * Runs the state machine shared by all gesture kinds. The deliver functions guard and record a
 * touch, then call the virtual touch handlers, which ask for transitions through setState. That
 * holds a recognition back in deferred_ while a required recogniser is undecided, or checks the
 * delegate and the dispatcher and lets applyState carry it out. applyState reports the change,
 * runs the actions and wakes the dependents, whose requirementResolved replays or drops what they
 * held back. Actions may delete the recogniser, so steps after them check a QPointer first.
 */
#include "kit/gesture/GestureRecognizer.h"

#include "kit/controller/TapObserver.h"
#include "kit/gesture/GestureDispatcher.h"

#include <QWidget>

namespace kit {

const char* gestureStateName(GestureState state) {
    switch (state) {
        case GestureState::Possible:
            return "Possible";
        case GestureState::Began:
            return "Began";
        case GestureState::Changed:
            return "Changed";
        case GestureState::Ended:
            return "Ended";
        case GestureState::Cancelled:
            return "Cancelled";
        case GestureState::Failed:
            return "Failed";
    }
    return "?";
}

GestureRecognizer::GestureRecognizer(Kind kind, QObject* parent) : QObject(parent), kind_(kind) {
    if (auto* d = GestureDispatcher::instance()) d->registerRecognizer(this);
}

GestureRecognizer::~GestureRecognizer() {
    if (auto* d = GestureDispatcher::existing()) d->unregisterRecognizer(this);
}

// The flag changes before the cancel, so handlers called by the cancel already see the recogniser
// disabled.
void GestureRecognizer::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) cancel();
}

// An idle recogniser stays in Possible and reports nothing; only one that was tracking, waiting or
// holding transitions back fails. With tracking_ off, the remaining moves and the release of the
// touch are ignored.
void GestureRecognizer::cancel() {
    if (isActive())
        setState(GestureState::Cancelled);
    else if (state_ == GestureState::Possible && (tracking_ || waiting_ || !deferred_.empty()))
        setState(GestureState::Failed);
    tracking_ = false;
}

// Linked both ways: requiredToFail_ is what this one checks before recognising, dependents_ is
// whom the other wakes once it is decided. Null, itself and repeated entries are ignored.
void GestureRecognizer::requireGestureRecognizerToFail(GestureRecognizer* other) {
    if (!other || other == this || requiredToFail_.contains(other)) return;
    requiredToFail_.append(other);
    other->dependents_.append(this);
}

int GestureRecognizer::addTarget(Action action, QObject* receiver) {
    const int id = nextTargetId_++;
    // The last field records that a receiver was given. A null pointer alone could not tell a
    // target that never had one, which keeps running, from one whose receiver was destroyed, which
    // is skipped.
    targets_.push_back(Target{id, std::move(action), receiver, receiver != nullptr});
    return id;
}

void GestureRecognizer::removeTarget(int id) {
    std::erase_if(targets_, [id](const Target& t) { return t.id == id; });
}

// The touch is kept in global coordinates and mapped when asked, so the answer follows a view that
// has moved since.
QPointF GestureRecognizer::locationInView(const QWidget* view) const {
    return view ? view->mapFromGlobal(touch_.globalPosition) : touch_.globalPosition;
}

QPointF GestureRecognizer::locationOfTouch(int index, const QWidget* view) const {
    return index == 0 ? locationInView(view) : QPointF();
}

void GestureRecognizer::touchesBegan(const Touch&) {}
void GestureRecognizer::touchesMoved(const Touch&) {}
void GestureRecognizer::touchesEnded(const Touch&) {}

void GestureRecognizer::touchesCancelled(const Touch&) {
    if (isActive())
        setState(GestureState::Cancelled);
    else
        fail();
}

void GestureRecognizer::wheelPinch(double, const Touch&) {}

// Sets the state directly rather than through applyState, so going back to Possible emits no
// signal and runs no action.
void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
    tracking_ = false;
    waiting_ = false;
    deferred_.clear();
}

void GestureRecognizer::setWaiting(bool waiting) { waiting_ = waiting; }

// Possible alone is not undecided. A double tap that saw no touch does not hold up a single tap
// that requires it, while one waiting for its second tap does.
bool GestureRecognizer::undecided() const {
    return state_ == GestureState::Possible && (tracking_ || waiting_ || !deferred_.empty());
}

void GestureRecognizer::deliverBegan(const Touch& touch) {
    if (!enabled_ || isFinished() || !deferred_.empty()) return;
    if (auto* d = delegate_.get(); d && !d->gestureRecognizerShouldReceiveTouch(this, touch)) return;
    touch_ = touch;
    // While waiting, as between the two taps of a double tap, a further press belongs to the same
    // gesture, so the first position is kept.
    if (!waiting_) firstTouch_ = touch;
    tracking_ = true;
    touchesBegan(touch);
}

void GestureRecognizer::deliverMoved(const Touch& touch) {
    if (!tracking_ || isFinished()) return;
    touch_ = touch;
    touchesMoved(touch);
}

// An action may delete its recogniser with the view it stands on (a week's day strip rebuilt by its own swipe): after
// each step that can run actions, nothing of the recogniser is touched unless it is still there.
void GestureRecognizer::deliverEnded(const Touch& touch) {
    if (!tracking_) return;
    touch_ = touch;
    QPointer<GestureRecognizer> self(this);
    if (!isFinished()) touchesEnded(touch);
    if (!self) return;
    // Cleared before the dependents are asked, because undecided() counts a tracked touch and
    // would keep them waiting. It stays set during touchesEnded, so actions run there still see
    // one touch.
    tracking_ = false;
    // A touch that ended without a decision may release recognisers waiting on this one.
    if (state_ == GestureState::Possible && !waiting_)
        for (const auto& d : dependents_)
            if (d) d->requirementResolved();
}

void GestureRecognizer::deliverCancelled(const Touch& touch) {
    if (!tracking_) return;
    touch_ = touch;
    QPointer<GestureRecognizer> self(this);
    if (!isFinished()) touchesCancelled(touch);
    if (self) tracking_ = false;
}

void GestureRecognizer::deliverWheel(double notches, const Touch& touch) {
    if (!enabled_) return;
    // A wheel turn has no press to start a new sequence, so a finished recogniser starts over
    // here. A call with zero notches ends the pinch and must leave state and touch as they are.
    if (notches != 0 && isFinished()) reset();
    if (notches != 0) touch_ = touch;
    wheelPinch(notches, touch);
}

void GestureRecognizer::resetIfFinished() {
    if (isFinished() && deferred_.empty()) reset();
}

// The delegate's refusal comes first; the dispatcher then refuses if a neighbour has already
// recognised and may not run together with this one.
bool GestureRecognizer::recognitionAllowed() {
    if (auto* d = delegate_.get(); d && !d->gestureRecognizerShouldBegin(this)) return false;
    if (auto* dispatcher = GestureDispatcher::existing(); dispatcher && dispatcher->blocksRecognition(this)) return false;
    return true;
}

namespace {
// Cancelled counts as recognised because only a gesture that had begun can reach it; from
// Possible, a cancel becomes Failed.
bool gestureHasRecognized(GestureState s) {
    return s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended || s == GestureState::Cancelled;
}
}  // namespace

// Recognition is only possible from Possible, and requests that do not fit the current state are
// ignored. Example: a single tap requires a double tap to fail. At the first release the double
// tap is waiting, so Ended goes into deferred_. If the double tap fails, Ended is replayed and the
// single tap recognises; if it ends, the single tap fails.
void GestureRecognizer::setState(GestureState next) {
    switch (next) {
        case GestureState::Possible:
            return;
        case GestureState::Began:
        case GestureState::Ended: {
            if (state_ == GestureState::Possible) {
                // Once something is held back, later transitions must queue behind it, or an Ended
                // could overtake its Began.
                if (!deferred_.empty()) {
                    deferred_.push_back(next);
                    return;
                }
                for (const auto& required : requiredToFail_) {
                    if (!required) continue;
                    if (gestureHasRecognized(required->state_)) {
                        applyState(GestureState::Failed);
                        return;
                    }
                    if (required->undecided()) {
                        deferred_.push_back(next);
                        return;
                    }
                }
                if (!recognitionAllowed()) {
                    applyState(GestureState::Failed);
                    return;
                }
                QPointer<GestureRecognizer> self(this);
                applyState(next);
                // Comes after applyState, so the recogniser's own actions have run by the time its
                // neighbours fail and the view's touches are cancelled.
                if (self)
                    if (auto* dispatcher = GestureDispatcher::existing()) dispatcher->didRecognize(this);
                return;
            }
            if (next == GestureState::Ended && isActive()) applyState(GestureState::Ended);
            return;
        }
        case GestureState::Changed:
            if (!deferred_.empty()) {
                // Repeated changes are held as one: Began, Changed, Changed, Ended is stored as
                // Began, Changed, Ended.
                if (deferred_.back() != GestureState::Changed) deferred_.push_back(next);
                return;
            }
            if (isActive()) applyState(GestureState::Changed);
            return;
        case GestureState::Cancelled:
            if (!deferred_.empty()) {
                // Nothing held back was ever reported, so the gesture ends as Failed, without
                // actions, rather than as Cancelled.
                deferred_.clear();
                applyState(GestureState::Failed);
                return;
            }
            if (isActive())
                applyState(GestureState::Cancelled);
            else if (state_ == GestureState::Possible)
                applyState(GestureState::Failed);
            return;
        case GestureState::Failed:
            deferred_.clear();
            if (isActive())
                applyState(GestureState::Cancelled);
            else if (state_ == GestureState::Possible)
                applyState(GestureState::Failed);
            return;
    }
}

// The order matters: the state is set and waiting_ cleared first, so that handlers, actions and
// dependents that query this recogniser find it decided.
void GestureRecognizer::applyState(GestureState next) {
    state_ = next;
    if (next == GestureState::Failed || next == GestureState::Ended || next == GestureState::Cancelled) waiting_ = false;
    QPointer<GestureRecognizer> self(this);
    Q_EMIT stateChanged(next);
    if (!self) return;
    if (next != GestureState::Failed) runActions();
    if (!self) return;
    // A change brings dependents nothing new, since Began has already made them fail.
    if (next != GestureState::Changed) {
        const auto dependents = dependents_;
        for (const auto& d : dependents)
            if (d) d->requirementResolved();
    }
}

// Called each time a requirement may have been decided. One that recognised drops the queue and
// fails this recogniser; one still undecided leaves the queue for a later call.
void GestureRecognizer::requirementResolved() {
    if (deferred_.empty()) return;
    for (const auto& required : requiredToFail_) {
        if (!required) continue;
        if (gestureHasRecognized(required->state_)) {
            deferred_.clear();
            applyState(GestureState::Failed);
            return;
        }
        if (required->undecided()) return;
    }
    const auto queue = deferred_;
    // Must be empty before the replay, or setState would push each transition straight back into
    // it. If the first one is refused, the recogniser is Failed and the rest have no effect.
    deferred_.clear();
    QPointer<GestureRecognizer> self(this);
    for (GestureState s : queue) {
        if (!self) return;
        setState(s);
    }
}

void GestureRecognizer::runActions() {
    const TapScope tap([this] { return Tap{this, nullptr, {}}; });
    QPointer<GestureRecognizer> self(this);
    // Works on a copy, so actions may add or remove targets; a target removed during the run is
    // still called in it.
    const auto targets = targets_;
    for (const auto& t : targets) {
        if (!self) return;
        if (t.hasReceiver && !t.receiver) continue;
        if (t.action) t.action(this);
    }
}

// The clock moves before each event, so with the default step the first touches are stamped 16, 32
// and 48 ms. Without a view the point is taken as global.
Touch GestureRecognizer::simulatedTouch(const QPointF& pointInView) {
    simulatedClock_ += simulatedStepMs_;
    const QPointF global = view_ ? QPointF(view_->mapToGlobal(pointInView)) : pointInView;
    return Touch{global, simulatedClock_, view_};
}

// Joins no dispatcher session, so a simulated gesture by itself neither fails neighbours nor
// cancels the view's touches. It resets itself as well because the dispatcher, which may be null,
// resets only registered recognisers.
void GestureRecognizer::simulateBegin(const QPointF& pointInView) {
    if (auto* dispatcher = GestureDispatcher::instance()) dispatcher->beginSequence();
    resetIfFinished();
    deliverBegan(simulatedTouch(pointInView));
}

void GestureRecognizer::simulateMove(const QPointF& pointInView) { deliverMoved(simulatedTouch(pointInView)); }

void GestureRecognizer::simulateEnd(const QPointF& pointInView) { deliverEnded(simulatedTouch(pointInView)); }

void addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer) {
    if (!view || !recognizer) return;
    if (recognizer->view_ && recognizer->view_ != view) removeGestureRecognizer(recognizer->view_, recognizer);
    // Being a child is what lets gestureRecognizers find it, and gives the view ownership.
    recognizer->setParent(view);
    recognizer->view_ = view;
    // A view with a recognizer of its own takes touches, whatever it is (a label included).
    view->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Input arrives only through the dispatcher's filter, so it is made here in case none existed
    // when the recogniser was built.
    GestureDispatcher::instance();
}

void removeGestureRecognizer(QWidget* view, GestureRecognizer* recognizer) {
    if (!view || !recognizer || recognizer->view_ != view) return;
    // Cancelled while still attached, so handlers and actions can still ask for its view.
    recognizer->cancel();
    recognizer->view_ = nullptr;
}

// Lists direct children in child order. The view check leaves out a recogniser that was detached
// but is still owned by the view.
QList<GestureRecognizer*> gestureRecognizers(const QWidget* view) {
    QList<GestureRecognizer*> list;
    if (!view) return list;
    for (QObject* child : view->children())
        if (auto* g = qobject_cast<GestureRecognizer*>(child); g && g->view() == view) list.append(g);
    return list;
}

}  // namespace kit
