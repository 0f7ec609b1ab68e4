// The rounded switch: geometry, the moment its state changes, and the control events it sends for changes
// made in code, by a tap and by a drag.
#include "app/common/DCRoundSwitch.h"
#include "app/common/ZColorSelector.h"
#include "kit/KitInput.h"
#include "kit/controller/Animation.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <functional>
#include <string>
#include <vector>

namespace {

using Events = std::vector<std::string>;

std::string name(kit::ControlEvents e) {
    if (e & kit::ControlEvent::TouchDown) return "down";
    if (e & kit::ControlEvent::TouchUpInside) return "up-inside";
    if (e & kit::ControlEvent::TouchUpOutside) return "up-outside";
    if (e & kit::ControlEvent::TouchDragInside) return "drag-inside";
    if (e & kit::ControlEvent::TouchDragOutside) return "drag-outside";
    if (e & kit::ControlEvent::ValueChanged) return "changed";
    return "other";
}

// Records every control event of the switch, in order.
struct Recorder {
    explicit Recorder(DCRoundSwitch& s) {
        QObject::connect(&s, &kit::Control::controlEvent, [this](kit::ControlEvents e) { events.push_back(name(e)); });
    }
    int changes() const { return static_cast<int>(std::count(events.begin(), events.end(), "changed")); }
    Events events;
};

void mouse(QWidget* w, QEvent::Type type, QPoint pos) {
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// The screens' switch: 75 x 30, "Si"/"No", the title colour as on tint, off without events ignored.
std::unique_ptr<DCRoundSwitch> screenSwitch() {
    auto s = std::make_unique<DCRoundSwitch>();
    s->setOn(false, true, false);
    s->setOnText(QStringLiteral("Si"));
    s->setOffText(QStringLiteral("No"));
    s->setOnTintColor(ZColorSelector::colorForTitles());
    s->setGeometry(385, 10, 75, 30);
    return s;
}

std::unique_ptr<DCRoundSwitch> settledScreenSwitch() {
    kit::Animation::Instant instant;
    return screenSwitch();
}

TEST(RoundSwitch, GeometryOfThePlainAndTheScreenSwitch) {
    kit::Animation::Instant instant;
    DCRoundSwitch plain;
    EXPECT_EQ(plain.geometry(), QRect(0, 0, 77, 27));
    EXPECT_FALSE(plain.isOn());

    auto s = screenSwitch();
    EXPECT_EQ(s->knobDiameter(), 32);
    EXPECT_EQ(s->toggleWidth(), 122);
    EXPECT_EQ(s->offX(), -46);
    EXPECT_EQ(s->toggleLayer().labelFont().pixelSize(), 18);
    EXPECT_EQ(s->toggleLayer().frame.x(), s->offX());
    s->setOn(true);
    EXPECT_EQ(s->toggleLayer().frame.x(), -1);
    // The outline and the knob stay over the switch whatever the toggle does.
    EXPECT_EQ(s->outlineLayer().frame, QRectF(1, 0, 75, 30));
    EXPECT_EQ(s->knobLayer().frame.center().x(), s->toggleLayer().frame.center().x());
    EXPECT_FALSE(s->isMasked());
    EXPECT_TRUE(s->toggleLayer().drawOnTint);
}

TEST(RoundSwitch, ValueChangedOnlyForARealChangeNotIgnored) {
    kit::Animation::Instant instant;
    auto s = screenSwitch();
    Recorder rec(*s);
    struct Step {
        bool on, animated, ignore;
        int changes;  // value-changed events sent by this step
    };
    const Step steps[] = {
        {false, true, false, 0},                          // already off
        {true, false, false, 1},                          // on without animation still reports
        {true, true, false, 0},  {false, true, true, 0},  // events ignored: the state changes silently
        {true, true, false, 1},
    };
    for (const auto& step : steps) {
        const int before = rec.changes();
        s->setOn(step.on, step.animated, step.ignore);
        EXPECT_EQ(s->isOn(), step.on);
        EXPECT_EQ(rec.changes() - before, step.changes) << step.on << step.animated << step.ignore;
        EXPECT_FALSE(s->ignoreTap());
    }
}

TEST(RoundSwitch, StateFirstThenTheMoveThenTheReport) {
    auto s = settledScreenSwitch();
    Recorder rec(*s);
    s->setOn(true, true);
    // The state is there at once; the knob has not moved yet and the report waits for it.
    EXPECT_TRUE(s->isOn());
    EXPECT_TRUE(s->ignoreTap());
    EXPECT_TRUE(s->isMasked());
    EXPECT_TRUE(s->knobLayer().gripped());
    EXPECT_EQ(s->toggleLayer().frame.x(), s->offX());
    EXPECT_EQ(rec.changes(), 0);

    // A tap while it moves is ignored.
    s->tapRecognizer()->simulateTap();
    ASSERT_TRUE(kittest::waitFor([&] { return rec.changes() == 1; }));
    EXPECT_TRUE(s->isOn());
    EXPECT_EQ(s->toggleLayer().frame.x(), -1);
    EXPECT_FALSE(s->isMasked());
    EXPECT_FALSE(s->ignoreTap());
    EXPECT_FALSE(s->knobLayer().gripped());
    QApplication::processEvents();
    EXPECT_EQ(rec.changes(), 1);
}

TEST(RoundSwitch, TapEventSequence) {
    auto s = settledScreenSwitch();
    Recorder rec(*s);
    // A real click: the tap recogniser takes the touch over, so the touch ends as cancelled; the change is
    // reported once the knob has moved.
    mouse(s.get(), QEvent::MouseButtonPress, QPoint(37, 15));
    mouse(s.get(), QEvent::MouseButtonRelease, QPoint(37, 15));
    ASSERT_TRUE(kittest::waitFor([&] { return rec.changes() == 1; }));
    EXPECT_EQ(rec.events, (Events{"down", "up-outside", "changed"}));
    EXPECT_TRUE(s->isOn());
}

// A switch without a value shows no side, its knob in the middle: a tap takes the side tapped, a drag the side it
// ends nearer, and the first value is reported as a change whichever side it is ("No" included).
TEST(RoundSwitch, WithoutAValueTheFirstTouchChoosesTheSide) {
    struct Case {
        const char* what;
        std::function<void(DCRoundSwitch&)> touch;
        bool on;
    };
    const Case cases[] = {
        {"tap on the right", [](DCRoundSwitch& s) { s.tapRecognizer()->simulateTap(QPointF(s.width() - 5, 15)); }, true},
        {"tap on the left", [](DCRoundSwitch& s) { s.tapRecognizer()->simulateTap(QPointF(5, 15)); }, false},
        {"drag to the left",
         [](DCRoundSwitch& s) {
             s.panRecognizer()->simulatePan({QPointF(40, 15), QPointF(10, 15)});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = settledScreenSwitch();
        s->setUndecided();
        EXPECT_FALSE(s->hasValue());
        EXPECT_EQ(s->toggleLayer().frame.x(), s->undecidedX());
        EXPECT_FALSE(s->toggleLayer().drawTexts);
        Recorder rec(*s);
        c.touch(*s);
        ASSERT_TRUE(kittest::waitFor([&] { return rec.changes() == 1; }));
        EXPECT_TRUE(s->hasValue());
        EXPECT_EQ(s->isOn(), c.on);
        EXPECT_EQ(s->toggleLayer().frame.x(), c.on ? s->onX() : s->offX());
        EXPECT_TRUE(s->toggleLayer().drawTexts);
    }
}

TEST(RoundSwitch, DragIsClampedAndSettlesOnTheNearerSide) {
    auto s = settledScreenSwitch();
    Recorder rec(*s);
    QList<QPointF> far;
    for (int x = 10; x <= 260; x += 2) far.append(QPointF(x, 15));
    qreal highest = -1000;
    s->panRecognizer()->addTarget([&](kit::GestureRecognizer*) { highest = std::max(highest, s->toggleLayer().frame.x()); });
    s->panRecognizer()->simulatePan(far);
    ASSERT_TRUE(kittest::waitFor([&] { return rec.changes() == 1; }));
    EXPECT_LE(highest, -1);
    EXPECT_TRUE(s->isOn());
    EXPECT_EQ(rec.changes(), 1);
    EXPECT_EQ(rec.events.front(), "drag-inside");
    EXPECT_EQ(rec.events[rec.events.size() - 2], "drag-outside");  // released far to the right
    EXPECT_EQ(rec.events.back(), "changed");

    // Back beyond the off side: clamped at -T/2 + H/2, and off.
    QList<QPointF> back;
    for (int x = 200; x >= -200; x -= 2) back.append(QPointF(x, 15));
    qreal lowest = 1000;
    s->panRecognizer()->addTarget([&](kit::GestureRecognizer*) { lowest = std::min(lowest, s->toggleLayer().frame.x()); });
    s->panRecognizer()->simulatePan(back);
    ASSERT_TRUE(kittest::waitFor([&] { return rec.changes() == 2; }));
    EXPECT_GE(lowest, s->offX());
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(rec.changes(), 2);
}

TEST(RoundSwitch, ReleasedExactlyOnTheCentreEndsOff) {
    kit::Animation::Instant instant;
    auto s = screenSwitch();
    Recorder rec(*s);
    // From off (-46) by 22.5 points: the toggle's centre (x + 61) lands on the switch's centre (37.5).
    QList<QPointF> path;
    for (int i = 0; i <= 45; ++i) path.append(QPointF(10 + i * 0.5, 15));
    s->panRecognizer()->simulatePan(path);
    EXPECT_FALSE(s->isOn());
    EXPECT_EQ(rec.changes(), 0);
    EXPECT_EQ(s->toggleLayer().frame.x(), s->offX());
}

TEST(RoundSwitch, ADisabledSwitchIsAReadOnlyValue) {
    kit::Animation::Instant instant;
    auto s = screenSwitch();
    s->setOn(true);
    s->setEnabled(false);
    Recorder rec(*s);
    s->tapRecognizer()->simulateTap();
    s->panRecognizer()->simulatePan({QPointF(60, 15), QPointF(40, 15), QPointF(20, 15), QPointF(0, 15)});
    mouse(s.get(), QEvent::MouseButtonPress, QPoint(37, 15));
    mouse(s.get(), QEvent::MouseButtonRelease, QPoint(37, 15));
    EXPECT_TRUE(s->isOn());
    EXPECT_TRUE(rec.events.empty());
    s->setOn(false);  // code still sets it
    EXPECT_FALSE(s->isOn());
}

TEST(RoundSwitch, TextsTintAndTagsAreKept) {
    kit::Animation::Instant instant;
    DCRoundSwitch s;
    EXPECT_EQ(s.onTintColor(), DCRoundSwitch::defaultOnTintColor());
    s.setOnText(QStringLiteral("Si"));
    s.setOffText(QStringLiteral("No"));
    EXPECT_EQ(s.toggleLayer().onString, "Si");
    EXPECT_EQ(s.toggleLayer().offString, "No");
    s.setPertenece(kit::IndexPath{2, 5});
    s.setCategoria(7);
    EXPECT_EQ(s.pertenece(), (kit::IndexPath{2, 5}));
    EXPECT_EQ(s.categoria(), 7);
    s.setGeometry(100, 0, 77, 27);
    s.sizeToFit();
    EXPECT_EQ(s.geometry().right(), 176);  // the right edge stays
    EXPECT_GT(s.width(), 2 * 77);
}

}  // namespace
