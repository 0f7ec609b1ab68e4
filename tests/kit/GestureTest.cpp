// Gesture recognisers driven by synthesised mouse input and by their direct triggers.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/controls/Button.h"
#include "kit/gesture/LongPressGestureRecognizer.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/gesture/PinchGestureRecognizer.h"
#include "kit/gesture/SwipeGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using kit::GestureRecognizer;
using kit::GestureState;
using kittest::VirtualClockScope;

// Drives the kit's gesture recognizers through whole touch sequences and compares the states they
// pass through with the expected ones. A test attaches recognizers to a view inside a shown host,
// starts a log of their transitions, then sends mouse or wheel input, or calls a direct trigger,
// and moves a virtual clock where time matters. Further tests cover the rules between recognizers,
// delegates and controls, and what happens when an action deletes the view it came from. Logs and
// targets have to be attached before the input, since they hear nothing of earlier transitions.
std::string statesText(const std::vector<GestureState>& states) {
    std::string s;
    // The space goes in front of the second and later names, so an empty log gives an empty text
    // and there is none at the end to upset the comparison.
    for (GestureState st : states) s += std::string(s.empty() ? "" : " ") + kit::gestureStateName(st);
    return s;
}

// Gives the tests a shown host with one view at (50, 50), so the view's (100, 100) is the host's
// (150, 150). The host owns the view, and the view in turn takes its recognizers with it when it
// goes, which is why the tests create them with new and never delete them.
class GestureFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(400, 300);
        view = new QWidget(&host);
        view->setGeometry(50, 50, 200, 200);
        host.show();
    }

    // Every transition of `g`, failures included.
    std::vector<GestureState>& record(GestureRecognizer* g) {
        auto& log = logs.emplace_back();
        // The lambda keeps a reference to its log, and the host as context ends the connection
        // when the host is destroyed.
        QObject::connect(g, &GestureRecognizer::stateChanged, &host, [&log](GestureState s) { log.push_back(s); });
        return log;
    }

    // The clock and the instant animations are declared ahead of the host, so they are in place
    // before a widget exists and outlive the widgets when the fixture is torn down.
    VirtualClockScope clock;
    kit::Animation::Instant instant;
    QWidget host;
    QWidget* view = nullptr;
    // A list and not a vector: adding a log must leave the earlier ones where they are, because
    // the connected lambdas and the callers of record() hold references to them.
    std::list<std::vector<GestureState>> logs;
};

// One step of synthesised input on the view.
struct InputStep {
    // The kind decides which other field counts: Advance reads ms and ignores the point, the rest
    // read the point and ignore ms.
    enum Kind { Press, Move, Release, Click, Advance } kind;
    QPoint point;
    int ms = 0;
};

struct SequenceCase {
    const char* name;
    // A factory and not a finished recognizer, so that it is built in the test body, after SetUp,
    // and belongs to that one test.
    std::function<GestureRecognizer*()> make;
    std::vector<InputStep> input;
    const char* expected;
};

// The fixture is already a testing::Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class GestureSequence : public GestureFixture, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(GestureSequence, StatesFollowTheInput) {
    const SequenceCase& c = GetParam();
    GestureRecognizer* g = c.make();
    kit::addGestureRecognizer(view, g);
    // Recording starts before the first step, otherwise an early failure would be missing from the
    // text.
    auto& log = record(g);
    for (const InputStep& step : c.input) {
        switch (step.kind) {
            case InputStep::Press:
                kittest::press(view, step.point);
                break;
            case InputStep::Move:
                kittest::move(view, step.point);
                break;
            case InputStep::Release:
                kittest::release(view, step.point);
                break;
            case InputStep::Click:
                kittest::click(view, step.point);
                break;
            case InputStep::Advance:
                // Hold times and double-tap gaps pass on the virtual clock, so a 600 ms press
                // costs no real waiting.
                clock.advance(step.ms);
                break;
        }
    }
    // The running test is called by its index, so the message adds the readable name of the case.
    EXPECT_EQ(statesText(log), c.expected) << c.name;
}

// A tap count or a direction needs an argument, so the table wraps makeTap and makeSwipe in
// lambdas; makePan and makeLongPress take none and are passed as they are.
GestureRecognizer* makeTap(int taps) {
    auto* g = new kit::TapGestureRecognizer();
    g->setNumberOfTapsRequired(taps);
    return g;
}
GestureRecognizer* makeLongPress() { return new kit::LongPressGestureRecognizer(); }
GestureRecognizer* makePan() { return new kit::PanGestureRecognizer(); }
// The directions are bits that can be combined, as Right | Down in the diagonal case.
GestureRecognizer* makeSwipe(unsigned directions) {
    auto* g = new kit::SwipeGestureRecognizer();
    g->setDirection(directions);
    return g;
}

// The middle of the 200 by 200 view, which leaves 100 points to move in each direction.
const QPoint kAt(100, 100);

// The cases stand on both sides of the limits. A second click 100 ms after the first makes a
// double tap, while 400 ms without one fails; a press of 300 ms is too short for a long press and
// 600 ms is enough. In the pan case the move by 4 logs nothing, the move to 40 begins, the one to
// 80 changes and the release ends it. The right swipe ends during its moves, without a release.
// The names contain spaces, which GoogleTest does not accept, hence the numbered test names.
INSTANTIATE_TEST_SUITE_P(
    Mouse, GestureSequence,
    ::testing::Values(
        SequenceCase{"click is a tap", [] { return makeTap(1); }, {{InputStep::Click, kAt}}, "Ended"},
        SequenceCase{"a press that wanders is no tap",
                     [] { return makeTap(1); },
                     {{InputStep::Press, kAt}, {InputStep::Move, kAt + QPoint(30, 0)}, {InputStep::Release, kAt + QPoint(30, 0)}},
                     "Failed"},
        SequenceCase{"two clicks are a double tap",
                     [] { return makeTap(2); },
                     {{InputStep::Click, kAt}, {InputStep::Advance, {}, 100}, {InputStep::Click, kAt}},
                     "Ended"},
        SequenceCase{"a double tap gives up when the second click is late",
                     [] { return makeTap(2); },
                     {{InputStep::Click, kAt}, {InputStep::Advance, {}, 400}},
                     "Failed"},
        SequenceCase{"the second tap far from the first fails",
                     [] { return makeTap(2); },
                     {{InputStep::Click, kAt}, {InputStep::Click, kAt + QPoint(80, 0)}},
                     "Failed"},
        SequenceCase{"press and hold, move, release",
                     makeLongPress,
                     {{InputStep::Press, kAt},
                      {InputStep::Advance, {}, 600},
                      {InputStep::Move, kAt + QPoint(20, 0)},
                      {InputStep::Release, kAt + QPoint(20, 0)}},
                     "Began Changed Ended"},
        SequenceCase{"released before the minimum duration",
                     makeLongPress,
                     {{InputStep::Press, kAt}, {InputStep::Advance, {}, 300}, {InputStep::Release, kAt}},
                     "Failed"},
        SequenceCase{"moved before the minimum duration",
                     makeLongPress,
                     {{InputStep::Press, kAt}, {InputStep::Move, kAt + QPoint(0, 30)}, {InputStep::Advance, {}, 600}},
                     "Failed"},
        SequenceCase{"drag is a pan once past the hysteresis",
                     makePan,
                     {{InputStep::Press, kAt},
                      {InputStep::Move, kAt + QPoint(4, 0)},
                      {InputStep::Move, kAt + QPoint(40, 0)},
                      {InputStep::Move, kAt + QPoint(80, 0)},
                      {InputStep::Release, kAt + QPoint(80, 0)}},
                     "Began Changed Ended"},
        SequenceCase{"a click is no pan", makePan, {{InputStep::Click, kAt}}, "Failed"},
        SequenceCase{"quick drag right is a right swipe",
                     [] { return makeSwipe(kit::SwipeGestureRecognizer::Right); },
                     {{InputStep::Press, kAt}, {InputStep::Move, kAt + QPoint(30, 2)}, {InputStep::Move, kAt + QPoint(70, 4)}},
                     "Ended"},
        SequenceCase{
            "drag left is no right swipe",
            [] { return makeSwipe(kit::SwipeGestureRecognizer::Right); },
            {{InputStep::Press, QPoint(150, 100)}, {InputStep::Move, QPoint(80, 100)}, {InputStep::Release, QPoint(80, 100)}},
            "Failed"},
        SequenceCase{"a diagonal drag is no swipe",
                     [] { return makeSwipe(kit::SwipeGestureRecognizer::Right | kit::SwipeGestureRecognizer::Down); },
                     {{InputStep::Press, QPoint(20, 20)}, {InputStep::Move, QPoint(80, 70)}},
                     "Failed"}),
    [](const ::testing::TestParamInfo<SequenceCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(GestureFixture, PanReportsTranslationAndVelocityInAnyView) {
    auto* pan = new kit::PanGestureRecognizer();
    kit::addGestureRecognizer(view, pan);
    QList<QPointF> translations;
    QPointF lastLocationInHost;
    // The values are copied inside the target, while the pan is reporting, so that the test can
    // look at the steps and not just at the final state.
    pan->addTarget([&](GestureRecognizer*) {
        translations.append(pan->translationInView(view));
        lastLocationInHost = pan->locationInView(&host);
    });
    kittest::drag(view, QPoint(20, 20), QPoint(120, 20), 10);
    // An assertion that stops the test, because last() must not be called on an empty list.
    ASSERT_FALSE(translations.isEmpty());
    // From (20, 20) to (120, 20) is 100 across. In the host the end point is (120 + 50, 20 + 50) =
    // (170, 70).
    EXPECT_EQ(translations.last(), QPointF(100, 0));
    EXPECT_EQ(lastLocationInHost, QPointF(170, 70));  // the view sits at (50, 50) in the host
    EXPECT_GT(pan->velocityInView(view).x(), 0);
    EXPECT_EQ(pan->velocityInView(view).y(), 0);

    // A handler that resets the translation sees each step on its own.
    translations.clear();
    // Added after the recording target and run after it: the translation is noted first and then
    // set to zero. The other way round, the notes would all be zero.
    pan->addTarget([&](GestureRecognizer*) { pan->setTranslation(QPointF(), view); });
    kittest::drag(view, QPoint(20, 20), QPoint(70, 20), 5);
    ASSERT_GE(translations.size(), 3);
    // 50 points in 5 moves are 10 a move. The second report is the first one that follows a reset,
    // so it shows 10 and not the sum so far.
    EXPECT_EQ(translations[1], QPointF(10, 0));
}

TEST_F(GestureFixture, SingleTapWaitsForTheDoubleTapToFail) {
    auto* single = new kit::TapGestureRecognizer();
    auto* twice = new kit::TapGestureRecognizer();
    twice->setNumberOfTapsRequired(2);
    // Links the two before they see input: the single tap may fire only once the double tap has
    // failed.
    single->requireGestureRecognizerToFail(twice);
    kit::addGestureRecognizer(view, single);
    kit::addGestureRecognizer(view, twice);
    int singles = 0, doubles = 0;
    single->addTarget([&](GestureRecognizer*) { ++singles; });
    twice->addTarget([&](GestureRecognizer*) { ++doubles; });

    kittest::click(view, kAt);
    EXPECT_EQ(singles, 0) << "the single tap must wait while a second tap may come";
    // 400 ms without a second click make the double tap fail, and that releases the single tap
    // that was held back.
    clock.advance(400);
    EXPECT_EQ(singles, 1);
    EXPECT_EQ(doubles, 0);

    kittest::click(view, kAt);
    clock.advance(100);
    kittest::click(view, kAt);
    // After the pair, time runs on past the waiting period, so a single tap still held back would
    // show itself here. The count has to stay at the 1 from the first half.
    clock.advance(400);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(singles, 1) << "a double tap must not also fire the single tap";
    EXPECT_EQ(single->state(), GestureState::Failed);
}

// Allows everything until a test switches one of the answers off. The two are separate: begin is
// asked about starting the gesture, receive about taking the touch at all.
struct Refusing : kit::GestureRecognizerDelegate {
    bool begin = true;
    bool receive = true;
    bool gestureRecognizerShouldBegin(GestureRecognizer*) override { return begin; }
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer*, const kit::Touch&) override { return receive; }
};

TEST_F(GestureFixture, DelegateCanRefuseTheStartOrTheTouch) {
    auto* pan = new kit::PanGestureRecognizer();
    kit::addGestureRecognizer(view, pan);
    int actions = 0;
    pan->addTarget([&](GestureRecognizer*) { ++actions; });
    Refusing delegate;
    pan->setDelegate(&delegate);

    delegate.begin = false;
    kittest::drag(view, QPoint(10, 10), QPoint(100, 10));
    // The pan took the touch and was stopped at its start, so it ends as Failed and its target is
    // not called.
    EXPECT_EQ(pan->state(), GestureState::Failed);
    EXPECT_EQ(actions, 0);

    delegate.begin = true;
    delegate.receive = false;
    kittest::drag(view, QPoint(10, 10), QPoint(100, 10));
    // With the touch itself refused there is nothing to fail at. The pan stands at Possible,
    // although the drag before left it Failed.
    EXPECT_EQ(pan->state(), GestureState::Possible);
    EXPECT_EQ(actions, 0);

    delegate.receive = true;
    // The same recognizer works again once both answers are yes, so a refusal must not outlast its
    // own touch sequence.
    kittest::drag(view, QPoint(10, 10), QPoint(100, 10));
    EXPECT_EQ(pan->state(), GestureState::Ended);
    EXPECT_GT(actions, 0);
}

TEST_F(GestureFixture, DeadDelegateAndDeadReceiverAreNotCalled) {
    auto* tap = new kit::TapGestureRecognizer();
    kit::addGestureRecognizer(view, tap);
    int calls = 0;
    auto* receiver = new QObject();
    // The receiver ties the target to an object's life: once that object is destroyed, the lambda
    // must not be called.
    tap->addTarget([&](GestureRecognizer*) { ++calls; }, receiver);
    {
        Refusing delegate;
        // Set to refuse, so that a delegate still being asked after its destruction would show as
        // a tap that failed.
        delegate.begin = false;
        tap->setDelegate(&delegate);
    }
    delete receiver;
    // The delegate has left its block and the receiver is deleted. The tap must still be
    // recognized, so a count of 0 means that the target was dropped and not that the gesture went
    // wrong.
    kittest::click(view, kAt);
    EXPECT_EQ(tap->state(), GestureState::Ended) << "a destroyed delegate no longer refuses";
    EXPECT_EQ(calls, 0);
}

TEST_F(GestureFixture, AMemberTargetStopsWithItsOwner) {
    // Counts the recognitions it hears in a counter that outlives it.
    class Owner : public QObject {
    public:
        explicit Owner(std::vector<GestureState>* heard) : heard_(heard) {}
        void tapped(GestureRecognizer* sender) { heard_->push_back(sender->state()); }

    private:
        std::vector<GestureState>* heard_;
    };
    auto* tap = new kit::TapGestureRecognizer();
    kit::addGestureRecognizer(view, tap);
    std::vector<GestureState> heard;
    auto owner = std::make_unique<Owner>(&heard);
    // A member function as target needs no separate receiver: the object it is called on also sets
    // how long it stays connected.
    tap->addTarget(owner.get(), &Owner::tapped);
    kittest::click(view, kAt);
    EXPECT_EQ(heard, std::vector<GestureState>{GestureState::Ended});
    owner.reset();
    kittest::click(view, kAt);
    // The tap itself still ends normally after its owner is gone, so the unchanged count comes
    // from the removed target.
    EXPECT_EQ(tap->state(), GestureState::Ended);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GestureFixture, RecognisedPanCancelsTheTouchesOfTheControlUnderIt) {
    auto* button = new kit::Button(kit::Button::Type::RoundedRect, view);
    button->setGeometry(10, 10, 120, 40);
    std::vector<std::string> events;
    button->addTarget([&](kit::Control*) { events.push_back("down"); }, kit::ControlEvent::TouchDown);
    button->addTarget([&](kit::Control*) { events.push_back("cancel"); }, kit::ControlEvent::TouchCancel);
    button->addTarget([&](kit::Control*) { events.push_back("up"); }, kit::ControlEvent::TouchUpInside);
    auto* pan = new kit::PanGestureRecognizer();
    kit::addGestureRecognizer(view, pan);

    // The points are the button's own. The drag ends at x = 60, still inside its width of 120, so
    // without the pan the release would count as an up inside.
    kittest::drag(button, QPoint(20, 20), QPoint(60, 20), 4);
    EXPECT_EQ(pan->state(), GestureState::Ended);
    // The touch went down on the button before the pan was recognized. Recognition then takes it
    // away: the button hears a cancel in place of the up and must also drop its highlight.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "cancel"}));
    EXPECT_FALSE(button->isHighlighted());

    events.clear();
    // With cancelling off the same drag leaves the button its touch, and it hears the up as if no
    // pan were there.
    pan->setCancelsTouchesInView(false);
    kittest::drag(button, QPoint(20, 20), QPoint(60, 20), 4);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(GestureFixture, ControlsKeepTheirTapsAgainstRecognisersAround) {
    auto* button = new kit::Button(kit::Button::Type::RoundedRect, view);
    button->setGeometry(10, 10, 120, 40);
    int pressed = 0;
    button->addTarget([&](kit::Control*) { ++pressed; }, kit::ControlEvent::TouchUpInside);
    auto* tap = new kit::TapGestureRecognizer();
    kit::addGestureRecognizer(view, tap);
    int taps = 0;
    tap->addTarget([&](GestureRecognizer*) { ++taps; });

    // The button lies inside the view that has the tap recognizer, so both could claim this click.
    // The control wins, and the tap's target stays silent.
    kittest::click(button, QPoint(30, 20));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(taps, 0);
    // (150, 150) is outside the button, which covers 10 to 130 across and 10 to 50 down, so here
    // the recognizer gets its tap.
    kittest::click(view, QPoint(150, 150));
    EXPECT_EQ(taps, 1);
}

TEST_F(GestureFixture, DeepestPanWinsAndTheOuterOneFails) {
    auto* inner = new QWidget(view);
    inner->setGeometry(20, 20, 100, 100);
    auto* innerPan = new kit::PanGestureRecognizer();
    auto* outerPan = new kit::PanGestureRecognizer();
    kit::addGestureRecognizer(inner, innerPan);
    kit::addGestureRecognizer(view, outerPan);
    auto& outerLog = record(outerPan);

    // The touch lies in both views, so both pans could follow it. The inner one wins, and the
    // outer log holds a single Failed with no Began before it.
    kittest::drag(inner, QPoint(10, 10), QPoint(80, 10));
    EXPECT_EQ(innerPan->state(), GestureState::Ended);
    EXPECT_EQ(statesText(outerLog), "Failed");

    // Outside the inner view only the outer recogniser sees the drag.
    kittest::drag(view, QPoint(150, 150), QPoint(190, 190));
    // Losing the first drag must not keep the outer pan from recognizing the next one.
    EXPECT_EQ(outerPan->state(), GestureState::Ended);
}

TEST_F(GestureFixture, CtrlWheelPinchesAndEndsWithCtrlOrAPause) {
    auto* pinch = new kit::PinchGestureRecognizer();
    kit::addGestureRecognizer(view, pinch);
    auto& log = record(pinch);
    QList<double> scales;
    pinch->addTarget([&](GestureRecognizer*) { scales.append(pinch->scale()); });

    kittest::ctrlWheel(view, kAt, 1);
    kittest::ctrlWheel(view, kAt, 1);
    // Letting go of Ctrl is what ends the pinch here, so the key release is sent straight to the
    // view and no time has to pass.
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(view, &ctrlUp);
    EXPECT_EQ(statesText(log), "Began Changed Ended");
    ASSERT_EQ(scales.size(), 3);
    // Each step up multiplies the scale by 1.1, and the second report shows 1.1 * 1.1 = 1.21. The
    // third report comes with the end.
    EXPECT_NEAR(scales[1], 1.21, 1e-9);
    EXPECT_EQ(pinch->locationInView(view), QPointF(kAt));

    log.clear();
    kittest::ctrlWheel(view, kAt, -1);
    // Nobody releases Ctrl this time. The clock goes just past the wheel's pause limit, and the
    // pinch ends by itself.
    clock.advance(kit::PinchGestureRecognizer::kWheelEndMs + 10);
    EXPECT_EQ(statesText(log), "Began Ended");
    // A new pinch starts again from 1. Had it carried on from 1.21, one step down would still
    // leave it above 1.
    EXPECT_LT(pinch->scale(), 1.0);
}

// The direct triggers let a caller run a gesture without input events, and the states and values
// must match those of real input. All five recognizers share one view.
TEST_F(GestureFixture, DirectTriggersRunTheSameStateMachine) {
    auto* twice = new kit::TapGestureRecognizer();
    twice->setNumberOfTapsRequired(2);
    auto* pan = new kit::PanGestureRecognizer();
    auto* hold = new kit::LongPressGestureRecognizer();
    auto* left = new kit::SwipeGestureRecognizer();
    left->setDirection(kit::SwipeGestureRecognizer::Left);
    auto* pinch = new kit::PinchGestureRecognizer();
    // The list type is spelled out because the pointers have five different types, from which the
    // compiler cannot work out a common one.
    for (GestureRecognizer* g : std::initializer_list<GestureRecognizer*>{twice, pan, hold, left, pinch})
        kit::addGestureRecognizer(view, g);
    auto& panLog = record(pan);
    // Logged from before the tap and pan triggers, so the hold's text below also shows that those
    // left the hold alone.
    auto& holdLog = record(hold);

    // One call stands for the full number of taps required, here two.
    twice->simulateTap();
    EXPECT_EQ(twice->state(), GestureState::Ended);

    QPointF lastTranslation;
    pan->addTarget([&](GestureRecognizer*) { lastTranslation = pan->translationInView(view); });
    // The first point is the press, the second begins the pan and the third changes it. The
    // translation is measured from the press: (90 - 10, 30 - 10) = (80, 20).
    pan->simulatePan({QPointF(10, 10), QPointF(40, 10), QPointF(90, 30)});
    EXPECT_EQ(statesText(panLog), "Began Changed Ended");
    EXPECT_EQ(lastTranslation, QPointF(80, 20));

    hold->simulateLongPress(QPointF(30, 30), {QPointF(35, 30)});
    EXPECT_EQ(statesText(holdLog), "Began Changed Ended");

    // A trigger does not force recognition: a swipe to the right fails on a recognizer set to
    // Left, and the next one to the left still succeeds.
    left->simulateSwipe(kit::SwipeGestureRecognizer::Right);
    EXPECT_EQ(left->state(), GestureState::Failed);
    left->simulateSwipe(kit::SwipeGestureRecognizer::Left);
    EXPECT_EQ(left->state(), GestureState::Ended);
    EXPECT_EQ(left->recognizedDirection(), kit::SwipeGestureRecognizer::Left);

    double seen = 0;
    pinch->addTarget([&](GestureRecognizer*) { seen = pinch->scale(); });
    // The numbers are total scales and not factors to multiply, so the last one seen is 2.0.
    pinch->simulatePinch({1.2, 1.5, 2.0});
    EXPECT_EQ(pinch->state(), GestureState::Ended);
    EXPECT_NEAR(seen, 2.0, 1e-9);
}

// A swipe's action may rebuild the view the swipe stands on (a calendar's next week): the simulated drag ends there,
// without touching the recognizer its view took with it (the sanitizers see a touch of freed memory).
TEST_F(GestureFixture, ASimulatedSwipeWhoseActionDeletesItsViewEndsThere) {
    auto* strip = new QWidget(view);
    strip->setGeometry(0, 0, 200, 40);
    int swiped = 0;
    auto* left = new kit::SwipeGestureRecognizer([&](kit::SwipeGestureRecognizer*) {
        // Counted before the delete, since the recognizer goes together with the strip and nothing
        // that depends on it may run afterwards.
        ++swiped;
        delete strip;
    });
    left->setDirection(kit::SwipeGestureRecognizer::Left);
    kit::addGestureRecognizer(strip, left);
    // After the swipe the plain pointer may dangle. The QPointer turns null when the object is
    // destroyed, so it can be asked whether the recognizer is gone.
    QPointer<kit::SwipeGestureRecognizer> held(left);
    left->simulateSwipe(kit::SwipeGestureRecognizer::Left);
    EXPECT_EQ(swiped, 1);
    EXPECT_TRUE(held.isNull());
}

// The same through the input itself: each kind whose action runs inside an input event deletes the view the touch
// began on (a label of a strip, as the agenda's day strip). The event must not travel on to the freed widget, and the
// rest of the sequence goes nowhere (the sanitizers see a touch of freed memory; a plain build may crash).
struct DeletingCase {
    const char* name;
    // Builds a recognizer that runs the action once, at the moment of recognition.
    std::function<GestureRecognizer*(std::function<void()> action)> make;
    // Input as the window gives it: to the deepest widget under the pointer, `under()`, which answers the view below
    // once the touched widget is gone (it lies at the view's origin, so the points are the same).
    std::function<void(const std::function<QWidget*()>& under, QPoint at)> input;
};

// Asks under() again for each event, because any of them may delete the widget that took the one
// before. From x = 150 to 30 the five moves go to 126, 102, 78, 54 and 30.
void dragOn(const std::function<QWidget*()>& under, QPoint from, QPoint to) {
    kittest::press(under(), from);
    for (int i = 1; i <= 5; ++i) kittest::move(under(), from + (to - from) * i / 5);
    kittest::release(under(), to);
}

class GestureDeletingItsView : public GestureFixture, public ::testing::WithParamInterface<DeletingCase> {};

TEST_P(GestureDeletingItsView, TheEventStopsAtTheDeletedView) {
    const DeletingCase& c = GetParam();
    QPointer<QWidget> strip = new QWidget(view);
    strip->setGeometry(0, 0, 200, 40);
    auto* label = new QWidget(strip);
    label->setGeometry(0, 0, 200, 20);
    // Qt does not show a child added to a parent that is already visible, so the strip needs its
    // own call; the label appears with it.
    strip->show();
    int ran = 0;
    GestureRecognizer* g = c.make([&] {
        // Counted ahead of the delete, so that a second run of the action would show as 2.
        ++ran;
        delete strip.data();
    });
    kit::addGestureRecognizer(strip, g);
    QPointer<QWidget> touched(label);
    // The label takes the touch while the recognizer sits on the strip, its parent, so an event
    // has to travel upwards to reach it. The starting point leaves room for the 120 points to the
    // left.
    c.input([&]() -> QWidget* { return touched ? touched.data() : view; }, QPoint(150, 10));
    EXPECT_EQ(ran, 1) << c.name;
    EXPECT_TRUE(strip.isNull()) << c.name;
    // The next touch starts afresh on what is left.
    kittest::click(view, QPoint(10, 100));
}

// Each entry pairs a recognizer with the input that sets it off. The names become test names, so
// they must be unique and plain.
INSTANTIATE_TEST_SUITE_P(
    Mouse, GestureDeletingItsView,
    ::testing::Values(DeletingCase{"tap",
                                   [](std::function<void()> action) {
                                       // The action is copied into the target, since the parameter
                                       // ends when this factory returns.
                                       return new kit::TapGestureRecognizer([action](kit::TapGestureRecognizer*) { action(); });
                                   },
                                   [](const auto& under, QPoint at) {
                                       kittest::press(under(), at);
                                       kittest::release(under(), at);
                                   }},
                      DeletingCase{"swipe",
                                   [](std::function<void()> action) {
                                       auto* g =
                                           new kit::SwipeGestureRecognizer([action](kit::SwipeGestureRecognizer*) { action(); });
                                       g->setDirection(kit::SwipeGestureRecognizer::Left);
                                       return g;
                                   },
                                   [](const auto& under, QPoint at) { dragOn(under, at, at - QPoint(120, 0)); }},
                      DeletingCase{"pan",
                                   [](std::function<void()> action) {
                                       auto* g = new kit::PanGestureRecognizer();
                                       g->addTarget([action](GestureRecognizer* r) {
                                           // A pan reports its later states to the same target
                                           // too, so the action is limited to Began. The state is
                                           // read before the action runs, because the action
                                           // destroys r.
                                           if (r->state() == GestureState::Began) action();
                                       });
                                       return g;
                                   },
                                   [](const auto& under, QPoint at) { dragOn(under, at, at + QPoint(0, 60)); }},
                      DeletingCase{"pinch",
                                   [](std::function<void()> action) {
                                       auto* g = new kit::PinchGestureRecognizer();
                                       g->addTarget([action](GestureRecognizer* r) {
                                           // Limited to Began for the same reason as in the pan:
                                           // further wheel steps and the end would call the target
                                           // again.
                                           if (r->state() == GestureState::Began) action();
                                       });
                                       return g;
                                   },
                                   [](const auto& under, QPoint at) {
                                       kittest::ctrlWheel(under(), at, 1);
                                       // The first step already begins the pinch and deletes the
                                       // strip, so this one asks again and lands on the view
                                       // below.
                                       kittest::ctrlWheel(under(), at, 1);
                                   }}),
    [](const ::testing::TestParamInfo<DeletingCase>& p) { return std::string(p.param.name); });

TEST_F(GestureFixture, DisablingAnActivePanCancelsIt) {
    auto* pan = new kit::PanGestureRecognizer();
    kit::addGestureRecognizer(view, pan);
    auto& log = record(pan);
    kittest::press(view, QPoint(10, 10));
    kittest::move(view, QPoint(60, 10));
    // The move by 50 has begun the pan, so switching it off has to report Cancelled at once. The
    // move and the release that follow must add nothing to the log, not even an Ended.
    pan->setEnabled(false);
    kittest::move(view, QPoint(90, 10));
    kittest::release(view, QPoint(90, 10));
    EXPECT_EQ(statesText(log), "Began Cancelled");
}

}  // namespace
