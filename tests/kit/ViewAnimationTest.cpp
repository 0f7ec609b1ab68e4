// Block animations: instant in tests, real otherwise, and a later animation takes over.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/drawing/ViewAnimation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

namespace {

using kit::ViewAnimation;

TEST(ViewAnimation, InstantAnimationsReachTheEndAndCompleteInOrder) {
    // Keeps the calls below synchronous, so the log can be compared without waiting.
    kit::Animation::Instant instant;
    QWidget parent;
    auto* view = new QWidget(&parent);
    view->setGeometry(0, 0, 50, 50);
    std::vector<std::string> log;

    ViewAnimation::animate(
        0.5,
        [&] {
            // Inside the block the setters note the target value and leave the view alone. The
            // geometry is still the old one after setFrame.
            ViewAnimation::setAlpha(view, 0.25);
            ViewAnimation::setFrame(view, QRect(100, 20, 80, 40));
            ViewAnimation::setBackgroundColor(view, Qt::red);
            EXPECT_TRUE(ViewAnimation::isRecording());
            EXPECT_EQ(view->geometry(), QRect(0, 0, 50, 50)) << "changes wait for the block to end";
        },
        [&](bool finished) {
            // The flag tells a normal end from an animation that another one took over, and the
            // logged word keeps the two apart.
            log.push_back(finished ? "first" : "first-interrupted");
            // A completion may start the next animation.
            ViewAnimation::animate(
                0.3,
                [&] {
                    ViewAnimation::setFrame(view, QRect(0, 0, 60, 20));
                    // The centre must work from the size recorded one line earlier, 60 by 20, and
                    // not from the view's present 80 by 40. Centred on (10, 10), Qt's integer
                    // arithmetic gives a top left corner of (-19, 1).
                    ViewAnimation::setCenter(view, QPoint(10, 10));  // centres the frame set just above
                },
                [&](bool) { log.push_back("nested"); });
        });
    // This overload takes a second number and a curve. In instant mode it still completes before
    // it returns.
    ViewAnimation::animate(
        0.2, 1.0, ViewAnimation::Curve::EaseOut, [&] { ViewAnimation::setAlpha(view, 1.0); },
        [&](bool) { log.push_back("second"); });

    // "nested" comes before "second" because it starts and ends inside the first completion, which
    // runs before the first call returns.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "nested", "second"}));
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(view), 1.0);
    QRect centred(0, 0, 60, 20);
    centred.moveCenter(QPoint(10, 10));
    EXPECT_EQ(view->geometry(), centred);
    // The later blocks touched alpha and frame, so the colour from the first one must still be
    // there.
    EXPECT_EQ(ViewAnimation::backgroundColor(view), QColor(Qt::red));
    EXPECT_EQ(ViewAnimation::runningCount(), 0);
}

TEST(ViewAnimation, SettersOutsideABlockApplyAtOnce) {
    QWidget view;
    // No block is open, so there is nothing to record into and the value can be read back on the
    // next line.
    ViewAnimation::setAlpha(&view, 0.4);
    EXPECT_DOUBLE_EQ(ViewAnimation::alpha(&view), 0.4);
    ViewAnimation::setFrame(&view, QRect(1, 2, 3, 4));
    EXPECT_EQ(view.geometry(), QRect(1, 2, 3, 4));
}

TEST(ViewAnimation, RealAnimationRunsOverTimeAndALaterOneTakesOver) {
    // Set here explicitly, as the test needs an animation long enough to be caught halfway.
    kit::Animation::setDurationScale(1.0);
    QWidget parent;
    auto* view = new QWidget(&parent);
    view->setGeometry(0, 0, 10, 10);
    parent.show();
    std::vector<bool> results;
    ViewAnimation::animate(
        0.4, [&] { ViewAnimation::setFrame(view, QRect(300, 0, 10, 10)); }, [&](bool finished) { results.push_back(finished); });
    EXPECT_EQ(view->x(), 0) << "nothing moves before the event loop runs";
    // Stops as soon as the view has moved, which leaves the first animation under way when the
    // next one begins.
    ASSERT_TRUE(kittest::waitFor([&] { return view->x() > 0; }, 2000));

    // Taking over the frame: the first completes as not finished, the second starts where the view is.
    ViewAnimation::animate(
        0.1, [&] { ViewAnimation::setFrame(view, QRect(0, 0, 10, 10)); }, [&](bool finished) { results.push_back(finished); });
    // The result is there as soon as the second call returns: the interrupted animation completes
    // inside it, with no wait for the event loop.
    ASSERT_EQ(results, (std::vector<bool>{false}));
    ASSERT_TRUE(kittest::waitFor([&] { return results.size() == 2; }, 3000));
    EXPECT_TRUE(results[1]);
    EXPECT_EQ(view->geometry(), QRect(0, 0, 10, 10));

    // A view destroyed mid-flight ends its animation as not finished, once its destruction is over.
    auto* doomed = new QWidget(&parent);
    // Starts as the opposite of what is expected, so a completion that did not run could not pass
    // for a correct one.
    bool doomedFinished = true;
    int doomedCalls = 0;
    ViewAnimation::animate(
        1.0, [&] { ViewAnimation::setAlpha(doomed, 0); },
        [&](bool finished) {
            doomedFinished = finished;
            ++doomedCalls;
        });
    delete doomed;
    // The completion is held back during the delete, because caller code must not run while the
    // view is half destroyed. It is delivered with the next posted events, once.
    EXPECT_EQ(doomedCalls, 0);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(doomedCalls, 1);
    EXPECT_FALSE(doomedFinished);
}

// Completions are caller code: one may delete the very views that the animation taking over is about to animate,
// or the view whose animation has just finished.
TEST(ViewAnimation, ACompletionMayDeleteTheAnimatedViews) {
    kit::Animation::setDurationScale(1.0);
    QWidget parent;
    parent.show();
    // QPointer turns null when its widget is deleted, whoever deletes it, so the lambdas can see
    // that the view is gone.
    QPointer<QWidget> view = new QWidget(&parent);
    ViewAnimation::animate(
        1.0, [&] { ViewAnimation::setAlpha(view, 0); }, [&](bool) { delete view.data(); });
    std::vector<bool> second;
    // Animating the same alpha interrupts the first animation, whose completion deletes the view
    // inside this very call. The second animation is then left without a target and has to end as
    // not finished.
    ViewAnimation::animate(
        1.0, [&] { ViewAnimation::setAlpha(view, 1); }, [&](bool finished) { second.push_back(finished); });
    EXPECT_TRUE(view.isNull());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(second, (std::vector<bool>{false}));
    EXPECT_EQ(ViewAnimation::runningCount(), 0);

    QPointer<QWidget> brief = new QWidget(&parent);
    bool done = false;
    ViewAnimation::animate(
        0.05, [&] { ViewAnimation::setFrame(brief, QRect(5, 5, 5, 5)); },
        [&](bool) {
            delete brief.data();
            done = true;
        });
    ASSERT_TRUE(kittest::waitFor([&] { return done; }, 2000));
    // Runs any pending deleteLater now, so that a late deletion which still referred to the
    // destroyed view would show up in this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(brief.isNull());
    EXPECT_EQ(ViewAnimation::runningCount(), 0);
}

}  // namespace
