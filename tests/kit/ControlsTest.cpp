// Buttons, segmented control with badges, switch, progress, activity indicator, toolbar and search bar.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/BadgeView.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/ProgressView.h"
#include "kit/controls/SearchBar.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/Switch.h"
#include "kit/controls/Toolbar.h"
#include "kit/drawing/Fonts.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using kit::ControlEvent;
using kit::ControlState;
using kit::ControlStates;

// Records the control events of a control in order.
class EventLog {
public:
    // The handlers keep this log's address and are added without a receiver, so the log must stay
    // where it is and be alive whenever the control sends one of these events.
    explicit EventLog(kit::Control* control) {
        // An event that is not in this table leaves no trace, so the exact lists compared in the
        // tests hold for these six events alone.
        const std::pair<ControlEvent, const char*> names[] = {
            {ControlEvent::TouchDown, "down"},
            {ControlEvent::TouchUpInside, "up-inside"},
            {ControlEvent::TouchUpOutside, "up-outside"},
            {ControlEvent::TouchCancel, "cancel"},
            {ControlEvent::ValueChanged, "value"},
            {ControlEvent::TouchDragExit, "exit"},
        };
        for (const auto& [event, name] : names) {
            // Each handler captures its own copy of the name and so needs neither the loop's
            // binding nor this local table once the constructor has returned.
            const std::string text = name;
            control->addTarget([this, text](kit::Control*) { events.push_back(text); }, event);
        }
    }
    std::vector<std::string> events;
};

TEST(Button, StateValuesFallBackToNormal) {
    kit::Button button(kit::Button::Type::Custom);
    button.setTitle(QStringLiteral("Aceptar"));
    button.setTitle(QStringLiteral("Pulsado"), ControlState::Highlighted);
    button.setTitleColor(Qt::white);
    button.setTitleColor(Qt::gray, ControlState::Disabled);
    // Title and colour fall back separately. For disabled plus highlighted, the title comes from
    // the highlighted state and the colour from the disabled one, because each is the only value
    // set for a state in that mix.
    struct Case {
        ControlStates state;
        const char* title;
        QColor color;
    } cases[] = {
        {ControlState::Normal, "Aceptar", Qt::white},
        {ControlState::Highlighted, "Pulsado", Qt::white},
        {ControlState::Selected, "Aceptar", Qt::white},
        {ControlState::Disabled, "Aceptar", Qt::gray},
        {ControlStates(ControlState::Highlighted) | ControlState::Selected, "Pulsado", Qt::white},
        {ControlStates(ControlState::Disabled) | ControlState::Highlighted, "Pulsado", Qt::gray},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(button.titleForState(c.state), QString::fromUtf8(c.title)) << c.state.toInt();
        EXPECT_EQ(button.titleColorForState(c.state), c.color) << c.state.toInt();
    }
    button.setEnabled(false);
    // The loop passes states in by hand; this reads the colour through the button's own state,
    // which setEnabled has just changed.
    EXPECT_EQ(button.currentTitleColor(), QColor(Qt::gray));
}

// A disabled button without a picture for that state is drawn dimmed, whether its picture is its image or its
// background; one with a disabled picture shows that picture as it is.
TEST(Button, ADisabledButtonLooksDisabled) {
    QImage red(40, 40, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(40, 40, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    // The expected dimmed colour is red at half strength over white: red stays 255, while green
    // and blue become 0.5 * 0 + 0.5 * 255 = 127.5, about 128. The tolerance of 2 below absorbs
    // rounding.
    const struct {
        const char* name;
        bool background;
        bool disabledPicture;
        QColor disabled;
    } cases[] = {
        {"background", true, false, QColor(255, 128, 128)},
        {"image", false, false, QColor(255, 128, 128)},
        {"background with a disabled picture", true, true, QColor(Qt::blue)},
    };
    for (const auto& c : cases) {
        QWidget parent;
        // The dimmed picture lets the backdrop through, so the backdrop has to be a known white;
        // with a theme's own colour the expected 128 would not hold.
        parent.setAutoFillBackground(true);
        parent.setPalette(QPalette(Qt::white));
        parent.resize(40, 40);
        kit::Button button(kit::Button::Type::Custom, &parent);
        button.setGeometry(0, 0, 40, 40);
        if (c.background) {
            button.setBackgroundImage(red);
            if (c.disabledPicture) button.setBackgroundImage(blue, kit::ControlState::Disabled);
        } else {
            button.setImage(red);
        }
        // Grabs the parent and not the button, so that the white behind the button is part of the
        // blend. Each call renders afresh, which lets the same lambda read the pixel before and
        // after disabling.
        const auto centre = [&] { return QColor(parent.grab().toImage().pixel(20, 20)); };
        EXPECT_EQ(centre(), QColor(Qt::red)) << c.name;
        button.setEnabled(false);
        const QColor shown = centre();
        EXPECT_NEAR(shown.red(), c.disabled.red(), 2) << c.name;
        EXPECT_NEAR(shown.green(), c.disabled.green(), 2) << c.name;
        EXPECT_NEAR(shown.blue(), c.disabled.blue(), 2) << c.name;
    }
}

// A title allowed two lines takes them when one is too narrow, and its box stays inside the button.
TEST(Button, ATitleThatMayWrapIsAsTallAsItsLines) {
    kit::Button button(kit::Button::Type::Custom);
    button.titleLabel()->setFont(kit::Fonts::system(11));
    button.titleLabel()->setNumberOfLines(2);
    button.setTitle(QStringLiteral("Rentabilidad del acuerdo"), ControlState::Normal);
    button.setGeometry(0, 0, 102, 40);
    // Qt may hold back the resize event of a hidden widget until it is shown, so the title's
    // geometry is read only after this.
    button.show();
    const kit::Label* title = button.titleLabel();
    // Showing the whole text is not enough by itself, since a title that fitted on one line would
    // pass too. The height check that follows proves that a second line was really used.
    EXPECT_TRUE(title->showsWholeText()) << title->width() << "x" << title->height();
    EXPECT_GT(title->height(), title->fontMetrics().height()) << "one line";
    EXPECT_TRUE(button.rect().contains(title->geometry()));
}

TEST(Button, TargetActionFollowsTheTouch) {
    QWidget host;
    host.resize(400, 300);
    auto* button = new kit::Button(kit::Button::Type::RoundedRect, &host);
    button->setGeometry(50, 50, 120, 40);
    host.show();
    EventLog log(button);

    // Points are in the button's own coordinates: (60, 20) is the middle of its 120 by 40 area,
    // wherever it sits in the host.
    kittest::click(button, QPoint(60, 20));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up-inside"}));
    EXPECT_FALSE(button->isHighlighted());

    // Dragged well away, released outside: no action for touch-up-inside.
    log.events.clear();
    kittest::press(button, QPoint(60, 20));
    EXPECT_TRUE(button->isHighlighted());
    // The point lies 200 - 40 = 160 points below the button's bottom edge. The highlight must go
    // as soon as the touch leaves, before the release.
    kittest::move(button, QPoint(60, 200));
    EXPECT_FALSE(button->isHighlighted());
    kittest::release(button, QPoint(60, 200));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "exit", "up-outside"}));

    log.events.clear();
    // A disabled button must not even report the touch going down, hence the check for an empty
    // log and not just for a missing "up-inside".
    button->setEnabled(false);
    kittest::click(button, QPoint(60, 20));
    EXPECT_TRUE(log.events.empty());
}

TEST(Button, ActionsOfADestroyedReceiverAreDropped) {
    kit::Button button;
    int calls = 0;
    auto* receiver = new QObject();
    // The lambda never uses the receiver; it is passed only to tie the action's life to that
    // object. The first send counts 1, and the send after the delete must leave it at 1.
    button.addTarget([&](kit::Control*) { ++calls; }, ControlEvent::TouchUpInside, receiver);
    button.sendActionsForControlEvents(ControlEvent::TouchUpInside);
    delete receiver;
    button.sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(calls, 1);
}

// Counts what its member targets hear, in counters that outlive it.
class TargetOwner : public QObject {
public:
    explicit TargetOwner(std::vector<std::string>* heard) : heard_(heard) {}
    void pressed() { heard_->push_back("pressed"); }
    // Writing the sender's tag into the text shows which control was passed: a button tagged 4
    // gives "changed:4".
    void changed(kit::Control* sender) { heard_->push_back("changed:" + std::to_string(sender->tag())); }
    // A default argument is not part of a member pointer's type, so a control sees a member that
    // takes a bool. A sender pointer converts to bool without a cast and would arrive as true,
    // making every event read "ended again".
    void ended(bool again = false) { heard_->push_back(again ? "ended again" : "ended"); }

private:
    std::vector<std::string>* heard_;
};

// Which members a control takes as targets: none whose defaulted flag the sender would fill in.
template <typename Member>
concept ControlTargetMember = requires(kit::Control& control, TargetOwner* owner, Member member) {
    // Only whether this call would compile counts; it is never run. addTarget has to refuse a
    // member in its declaration, because an error inside its body would stop the build instead of
    // making the concept false.
    control.addTarget(owner, member, ControlEvent::TouchUpInside);
};
static_assert(ControlTargetMember<decltype(&TargetOwner::pressed)>);
static_assert(ControlTargetMember<decltype(&TargetOwner::changed)>);
static_assert(!ControlTargetMember<decltype(&TargetOwner::ended)>);

TEST(Button, MemberTargetsRunOnTheirOwnerForTheirEventsUntilItIsDestroyed) {
    kit::Button button;
    button.setTag(4);
    std::vector<std::string> heard;
    // Held by pointer so that the owner can be destroyed halfway through the test while the button
    // and the list live on.
    auto owner = std::make_unique<TargetOwner>(&heard);
    button.addTarget(owner.get(), &TargetOwner::pressed, ControlEvent::TouchUpInside);
    button.addTarget(owner.get(), &TargetOwner::changed, ControlEvent::ValueChanged);
    button.sendActionsForControlEvents(ControlEvent::TouchUpInside);
    button.sendActionsForControlEvents(ControlEvent::ValueChanged);
    // No target was added for this event, so it must add nothing to the list; this shows that each
    // member hears just the event it was registered for.
    button.sendActionsForControlEvents(ControlEvent::TouchDown);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed", "changed:4"}));
    owner.reset();
    // Both events go out in one call. Were either target still connected, the list would grow past
    // its two entries.
    button.sendActionsForControlEvents(kit::ControlEvents(ControlEvent::TouchUpInside) | ControlEvent::ValueChanged);
    EXPECT_EQ(heard.size(), 2u);
}

class SegmentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        host.resize(500, 300);
        control =
            new kit::SegmentedControl({QStringLiteral("Estándar"), QStringLiteral("Híbrido"), QStringLiteral("Satelite")}, &host);
        // Three segments share 300 points, so each is 100 wide. The origin at (100, 100) leaves
        // room in the host for badges that stick out, and the badge positions expected below are
        // worked out from these numbers.
        control->setGeometry(100, 100, 300, 40);
        host.show();
    }
    // The result is in the control's coordinates, which is what kittest::click takes along with
    // the control.
    QPoint centreOf(int segment) const { return control->rectForSegment(segment).center(); }

    QWidget host;
    // Owned by the host as its child, so the tests never delete it.
    kit::SegmentedControl* control = nullptr;
};

TEST_F(SegmentFixture, UserSelectionSendsValueChangedOnce) {
    EventLog log(control);
    // The log is attached before this call; otherwise an empty list would prove nothing about
    // silence.
    control->setSelectedSegmentIndex(0);
    EXPECT_TRUE(log.events.empty()) << "programmatic selection is silent";
    kittest::click(control, centreOf(2));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "value", "up-inside"}));
    log.events.clear();
    kittest::click(control, centreOf(2));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up-inside"})) << "the selected segment again: no change";

    // The value comes first and the segment second, as with setBadgeNumber. A tap on the disabled
    // segment 1 must leave the earlier choice of 2 in place.
    control->setEnabledForSegment(false, 1);
    kittest::click(control, centreOf(1));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
}

TEST_F(SegmentFixture, MomentarySelectsOnlyDuringTheAction) {
    control->setMomentary(true);
    // Starts at a number that is no segment's index, so a 1 afterwards can only have come from the
    // handler.
    int seen = -2;
    // A momentary control drops its selection once the action is over, so a handler has to read
    // the index while it runs; read after the click, it is already kNoSegment.
    control->addTarget([&](kit::Control*) { seen = control->selectedSegmentIndex(); }, ControlEvent::ValueChanged);
    kittest::click(control, centreOf(1));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(control->selectedSegmentIndex(), kit::SegmentedControl::kNoSegment);
}

TEST_F(SegmentFixture, BadgesAppearChangeAndGo) {
    // The number comes first, then the segment. Zero means no badge, yet even this call creates
    // the container that later badges go into.
    control->setBadgeNumber(0, 1);
    EXPECT_NE(control->badgeContainer(), nullptr) << "the first call sets the badges up";
    EXPECT_EQ(control->badgeForSegment(1), nullptr);

    control->setBadgeNumber(3, 0);
    kit::BadgeView* first = control->badgeForSegment(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("3"));
    // Over the segment's top right corner: 300 / 3 * 1 - width + 5, 5 points above the control.
    EXPECT_EQ(control->badgeFrameForSegment(0), QRect(100 - first->width() + 5, -5, first->width(), first->height()));
    EXPECT_EQ(first->parentWidget(), control->badgeContainer());
    // Qt clips a child widget to its parent. A badge at y = -5 would lose its top if the container
    // were a child of the control, so the container is a child of the host instead.
    EXPECT_EQ(control->badgeContainer()->parentWidget(), &host) << "badges may stick out of the control";
    const QPoint onScreen = first->mapTo(&host, QPoint(0, 0));
    // The control's origin of 100 is added to the badge frame: with a width of 20, the frame's x
    // is 100 - 20 + 5 = 85 and the host's x is 185. Vertically, 100 - 5 = 95.
    EXPECT_EQ(onScreen, QPoint(100 + 100 - first->width() + 5, 95));

    kit::BadgeView* seenInBlock = nullptr;
    // The block is handed the badge itself, so a caller can adjust it as the number is set,
    // without looking it up again.
    control->setBadgeNumber(15, 0, [&](kit::BadgeView* b) { seenInBlock = b; });
    EXPECT_EQ(control->badgeForSegment(0), first) << "a new number reuses the badge";
    EXPECT_EQ(seenInBlock, first);
    EXPECT_EQ(first->text(), QStringLiteral("15"));
    EXPECT_EQ(control->badgeNumberForSegment(0), 15u);

    // Zero takes the badge away, so the pointer held in first is not used from here on; the
    // control is asked again each time.
    control->setBadgeNumber(0, 0);
    EXPECT_EQ(control->badgeForSegment(0), nullptr);
    control->setBadgeNumber(7, 0);
    ASSERT_NE(control->badgeForSegment(0), nullptr);

    control->setBadgeNumber(2, 9);  // no such segment: ignored
    EXPECT_EQ(control->badgeNumberForSegment(9), 0u);

    // Clearing removes the container as well as the numbers. The next setBadgeNumber has to build
    // it again, which the call for segment 2 checks.
    control->clearBadges();
    EXPECT_EQ(control->badgeNumberForSegment(0), 0u);
    EXPECT_EQ(control->badgeContainer(), nullptr);
    control->setBadgeNumber(1, 2);
    EXPECT_NE(control->badgeContainer(), nullptr);
    EXPECT_EQ(control->badgeNumberForSegment(2), 1u);
}

TEST(BadgeView, GrowsWithItsTextAndKeepsItsCorner) {
    kit::BadgeView badge(QStringLiteral("7"));
    badge.move(10, 20);
    const int narrow = badge.width();
    // Going from one digit to four must widen the badge to the right only: its top left corner
    // stays at (10, 20).
    badge.autoBadgeSizeWithString(QStringLiteral("1250"));
    EXPECT_GT(badge.width(), narrow);
    EXPECT_EQ(badge.pos(), QPoint(10, 20));
    EXPECT_GE(badge.width(), badge.height()) << "never narrower than round";
}

TEST(Switch, TapsAndDragsChangeItProgrammaticChangesAreSilent) {
    // Must live for the whole test. No event loop runs between a call and its check, so the exact
    // knob position of 0.0 below holds only if animations finish at once.
    kit::Animation::Instant instant;
    QWidget host;
    host.resize(300, 200);
    auto* sw = new kit::Switch(&host);
    sw->move(20, 20);
    host.show();
    EventLog log(sw);

    sw->setOn(true, true);
    EXPECT_TRUE(sw->isOn());
    EXPECT_TRUE(log.events.empty());

    kittest::click(sw, QPoint(38, 13));
    EXPECT_FALSE(sw->isOn());
    EXPECT_DOUBLE_EQ(sw->knobPosition(), 0.0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "value", "up-inside"}));

    // A drag most of the way to the right settles on.
    log.events.clear();
    // The touch passes through several positions on its way from 10 to 50, yet the change may be
    // reported only once. Counting "value" leaves the other touch events out of the comparison.
    kittest::drag(sw, QPoint(10, 13), QPoint(50, 13), 4);
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "value"), 1);
    // A drag that comes back does not change it.
    log.events.clear();
    // The knob is pulled 10 points to the left and then brought to 62, 2 points right of where the
    // touch began, so the switch ends as it started and has no change to report.
    kittest::press(sw, QPoint(60, 13));
    kittest::move(sw, QPoint(50, 13));
    kittest::move(sw, QPoint(62, 13));
    kittest::release(sw, QPoint(62, 13));
    EXPECT_TRUE(sw->isOn());
    EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "value"), 0);
}

TEST(ProgressView, ProgressIsClampedAndReachedWhenAnimated) {
    kit::Animation::Instant instant;
    kit::ProgressView progress;
    // The order matters, as one view takes the cases in turn. NaN follows 2.0, which left the
    // progress at 1.0, so a result of 0.0 shows that NaN is turned into zero and not simply
    // ignored. NaN compares false with both bounds, so a plain range check could let it through.
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.25f, 0.25f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& [in, out] : cases) {
        progress.setProgress(in, true);
        EXPECT_FLOAT_EQ(progress.progress(), out);
        // The displayed value normally trails the set one during an animation; here it must have
        // caught up by the time setProgress returns.
        EXPECT_FLOAT_EQ(progress.displayedProgress(), out);
    }
}

TEST(ActivityIndicator, HiddenWhileStoppedUnlessAsked) {
    QWidget host;
    auto* spinner = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, &host);
    // isVisible is true only if the parents are visible too. With the host shown first, a false
    // below means that the spinner itself is hidden.
    host.show();
    EXPECT_EQ(spinner->size(), QSize(37, 37));
    EXPECT_FALSE(spinner->isVisible());
    spinner->startAnimating();
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_TRUE(spinner->isVisible());
    spinner->stopAnimating();
    EXPECT_FALSE(spinner->isVisible());
    // Changing the setting while the spinner is stopped must act at once: it appears without being
    // started.
    spinner->setHidesWhenStopped(false);
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_FALSE(spinner->isAnimating());
}

TEST(Toolbar, SpacesShareTheRoomAndItemsAct) {
    QWidget host;
    host.resize(600, 100);
    auto* bar = new kit::Toolbar(&host);
    bar->setGeometry(0, 0, 600, kit::Toolbar::kHeight);
    int filtered = 0, saved = 0;
    kit::BarButtonItem filters(QStringLiteral("Filtros"), kit::BarButtonItem::Style::Bordered, [&] { ++filtered; });
    kit::BarButtonItem flexible(kit::BarButtonItem::SystemItem::FlexibleSpace);
    kit::BarButtonItem fixed(kit::BarButtonItem::SystemItem::FixedSpace);
    fixed.setWidth(40);
    kit::BarButtonItem save(kit::BarButtonItem::SystemItem::Save, [&] { ++saved; });
    // Created without a parent; the bar adopts it when the items are set, and from then on it is
    // destroyed along with the bar.
    auto* custom = new QWidget();
    custom->resize(80, 30);
    kit::BarButtonItem customItem(custom);
    bar->setItems({&filters, &flexible, &customItem, &fixed, &save});
    host.show();

    QWidget* filtersView = bar->viewForItem(&filters);
    QWidget* saveView = bar->viewForItem(&save);
    ASSERT_NE(filtersView, nullptr);
    ASSERT_NE(saveView, nullptr);
    EXPECT_EQ(bar->viewForItem(&flexible), nullptr);
    EXPECT_EQ(filtersView->x(), 12);
    // QRect::right() is the last column inside the rectangle, x + width - 1, so 1 is added to get
    // the edge: 600 - 12 = 588.
    EXPECT_EQ(saveView->geometry().right() + 1, 600 - 12) << "the flexible space pushes the rest to the right";
    EXPECT_EQ(custom->parentWidget(), bar);
    // The fixed space of 40 has the normal spacing of 10 on both sides, so the gap is 60 and not
    // 40.
    EXPECT_EQ(saveView->x() - (custom->geometry().right() + 1), 10 + 40 + 10) << "spacing, fixed space, spacing";

    kittest::click(filtersView, filtersView->rect().center());
    EXPECT_EQ(filtered, 1);
    // The view was made while the item was enabled, so the bar has to pass later changes of the
    // item on to it; the tap below goes to that same view.
    save.setEnabled(false);
    kittest::click(saveView, saveView->rect().center());
    EXPECT_EQ(saved, 0);
}

// The callbacks share one list, so the order between different kinds of call can be checked, not
// just their number. A callback that is not overridden here leaves no entry.
struct SearchRecorder : kit::SearchBarDelegate {
    std::vector<std::string> calls;
    void textDidChange(kit::SearchBar*, const QString& t) override { calls.push_back("text:" + t.toStdString()); }
    void searchButtonClicked(kit::SearchBar*) override { calls.push_back("search"); }
    void cancelButtonClicked(kit::SearchBar*) override { calls.push_back("cancel"); }
    void selectedScopeButtonIndexDidChange(kit::SearchBar*, int i) override { calls.push_back("scope:" + std::to_string(i)); }
    void searchBarTextDidBeginEditing(kit::SearchBar*) override { calls.push_back("begin"); }
};

TEST(SearchBar, ReportsTypingSearchCancelAndScope) {
    QWidget host;
    host.resize(500, 200);
    auto* bar = new kit::SearchBar(&host);
    bar->setGeometry(0, 0, 500, 88);
    bar->setShowsCancelButton(true);
    bar->setScopeButtonTitles({QStringLiteral("Nombre"), QStringLiteral("Código")});
    bar->setShowsScopeBar(true);
    host.show();
    SearchRecorder recorder;
    // Set only after the bar is set up, so the recorded calls come from the user's actions alone.
    bar->setDelegate(&recorder);

    bar->becomeFirstResponder();
    // The keys arrive one at a time, so each letter gives its own report: "text:a", then
    // "text:ab".
    QTest::keyClicks(bar->searchField()->lineEdit(), QStringLiteral("ab"));
    QTest::keyClick(bar->searchField()->lineEdit(), Qt::Key_Return);
    kittest::click(bar->cancelButton(), bar->cancelButton()->rect().center());
    auto* scope = bar->scopeBar();
    kittest::click(scope, scope->rectForSegment(1).center());
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"begin", "text:a", "text:ab", "search", "cancel", "scope:1"}));
    // Cancel is only reported; the bar keeps its text, and emptying it is left to the delegate.
    EXPECT_EQ(bar->text(), QStringLiteral("ab"));
    EXPECT_EQ(bar->selectedScopeButtonIndex(), 1);
}

// Text searched and left (the keyboard gone, as a tapped row leaves it) is emptied by one tap on the clear button.
TEST(SearchBar, OneTapOnTheClearButtonEmptiesTheTextSearched) {
    QWidget host;
    host.resize(500, 100);
    auto* bar = new kit::SearchBar(&host);
    bar->setGeometry(0, 0, 500, 44);
    host.show();
    SearchRecorder recorder;
    bar->setDelegate(&recorder);
    bar->becomeFirstResponder();
    QTest::keyClicks(bar->searchField()->lineEdit(), QStringLiteral("ab"));
    bar->searchField()->resignFirstResponder();
    QWidget* clear = bar->searchField()->clearButton();
    // Stops here if the button is hidden, since a tap sent to it would then say nothing about what
    // a user can do.
    ASSERT_TRUE(clear->isVisibleTo(bar->searchField())) << "no clear button beside the text searched";
    kittest::click(clear, clear->rect().center());
    EXPECT_TRUE(bar->text().isEmpty());
    // back() on an empty vector is undefined behaviour, so the test has to stop here if nothing
    // was recorded.
    ASSERT_FALSE(recorder.calls.empty());
    // The recorder puts the new text after the colon, so an emptied field reads as "text:" with
    // nothing following.
    EXPECT_EQ(recorder.calls.back(), "text:") << "the list hears the text emptied";
}

}  // namespace

namespace {

// In the list's 170-point search bar, the magnifier stays left of the text while a user types and after.
TEST(SearchBar, TheMagnifierStaysLeftOfTheText) {
    QWidget host;
    host.resize(320, 60);
    auto* bar = new kit::SearchBar(&host);
    // 150 + 170 = 320, so the bar ends exactly at the host's right edge.
    bar->setGeometry(150, 5, 170, 50);
    host.show();
    kit::TextField* field = bar->searchField();
    const auto magnifierClear = [field](const char* when) {
        const QRect magnifier = field->leftView()->geometry();
        const QRect text = field->lineEdit()->geometry();
        EXPECT_TRUE(field->leftView()->isVisible()) << when;
        // right() is the last column the magnifier covers, so a strict less-than means that the
        // two share no column.
        EXPECT_LT(magnifier.right(), text.left()) << when;
        // Keeps the text from being moved clear of the magnifier by pushing it out of the field.
        EXPECT_TRUE(field->rect().contains(text)) << when;
    };
    magnifierClear("before typing");
    bar->becomeFirstResponder();
    // One letter first, because going from empty to filled can change the field's layout by
    // itself; the rest of the text follows after that check.
    QTest::keyClicks(field->lineEdit(), QStringLiteral("B"));
    magnifierClear("after the first letter");
    QTest::keyClicks(field->lineEdit(), QStringLiteral("ar Sol"));
    bar->resignFirstResponder();
    magnifierClear("after editing");
}

}  // namespace
