// Picker wheels and the date picker's limits, minute interval and locale.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/controls/DatePicker.h"
#include "kit/controls/PickerView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Serves as data source and delegate for two wheels of different length, 10 and 5 rows, so mixing
// up the components shows. Titles put the component first, while recorded selections put the row
// first: row 7 of wheel 0 is titled "0-7" and recorded as {7, 0}.
struct Wheels : kit::PickerViewDataSource, kit::PickerViewDelegate {
    std::vector<std::pair<int, int>> selected;
    int numberOfComponents(kit::PickerView*) override { return 2; }
    int numberOfRowsInComponent(kit::PickerView*, int component) override { return component == 0 ? 10 : 5; }
    QString titleForRow(kit::PickerView*, int row, int component) override {
        return QStringLiteral("%1-%2").arg(component).arg(row);
    }
    void didSelectRow(kit::PickerView*, int row, int component) override { selected.emplace_back(row, component); }
};

// Gives each test a shown picker with both wheels filled. The clock and the animation scope are
// declared first, so they outlive the picker.
class PickerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        picker.setDataSource(&wheels);
        picker.setDelegate(&wheels);
        picker.show();
    }
    kittest::VirtualClockScope clock;
    kit::Animation::Instant instant;
    kit::PickerView picker;
    Wheels wheels;
};

TEST_F(PickerFixture, ProgrammaticSelectionIsSilentUserSelectionIsReported) {
    EXPECT_EQ(picker.numberOfComponents(), 2);
    EXPECT_EQ(picker.numberOfRowsInComponent(1), 5);
    picker.selectRow(3, 0, true);
    EXPECT_EQ(picker.selectedRowInComponent(0), 3);
    // Row 99 does not exist on a wheel of five rows, so the selection stops at index 4.
    picker.selectRow(99, 1);
    EXPECT_EQ(picker.selectedRowInComponent(1), 4) << "clamped to the last row";
    // Covers both calls above, the animated one and the clamped one: neither may reach the
    // delegate.
    EXPECT_TRUE(wheels.selected.empty());

    // Takes the path of a turn made by hand, which must reach the delegate exactly once.
    picker.userSelectRow(7, 0);
    EXPECT_EQ(wheels.selected, (std::vector<std::pair<int, int>>{{7, 0}}));
    EXPECT_EQ(picker.titleForRow(7, 0), QStringLiteral("0-7"));
}

TEST_F(PickerFixture, ClickingARowSpinsToItDraggingSettlesOnTheNearestRow) {
    picker.selectRow(3, 0);
    const QRect wheel = picker.rectForComponent(0);
    const int h = picker.rowHeight(0);
    const int centre = picker.height() / 2;
    // One row height below the middle lies the row after the selected one, so the click turns the
    // wheel from 3 to 4.
    kittest::click(&picker, QPoint(wheel.center().x(), centre + h));
    EXPECT_EQ(picker.selectedRowInComponent(0), 4);

    // Two rows up, resting before the release so there is no flick.
    wheels.selected.clear();
    const QPoint from(wheel.center().x(), centre);
    kittest::press(&picker, from);
    // Moves up by h/2, h, 3h/2 and finally 2h + 10. The extra 10 points leave the wheel between
    // rows, so the release has to settle it instead of finding it already in place.
    for (int i = 1; i <= 4; ++i) kittest::move(&picker, from - QPoint(0, 2 * h * i / 4 + (i == 4 ? 10 : 0)));
    // Sends the same position again after a delay of 300 milliseconds, so the last movement before
    // the release covers no distance.
    QTest::mouseMove(&picker, from - QPoint(0, 2 * h + 10), 300);
    kittest::release(&picker, from - QPoint(0, 2 * h + 10));
    EXPECT_EQ(picker.selectedRowInComponent(0), 6);
    // The drag started on row 4 and passed row 5, but only the row it settled on is reported.
    EXPECT_EQ(wheels.selected, (std::vector<std::pair<int, int>>{{6, 0}}));
    EXPECT_EQ(picker.selectedRowInComponent(1), 0) << "the other wheel did not move";
}

// Builds a local date and time. Seconds default to 0, so the expected values also require that
// leftover seconds are dropped.
QDateTime at(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

TEST(DatePicker, NormalisedDatesLieOnTheIntervalWithinTheLimits) {
    // An empty date stands for no limit. With an interval of 5, 10:07:30 goes down to 10:05, but a
    // minimum of 10:03 forces 10:00 up to 10:05. Between 10:01 and 10:04 there is no step of 5, so
    // the minimum is taken as it is. Seven does not divide 60, so only the seconds are dropped
    // from 10:07:30.
    struct Case {
        const char* name;
        QDateTime date, minimum, maximum;
        int interval;
        QDateTime expected;
    } cases[] = {
        {"rounded down to the interval", at(2027, 3, 1, 10, 7, 30), {}, {}, 5, at(2027, 3, 1, 10, 5)},
        {"below the minimum: first allowed after it", at(2027, 3, 1, 10, 0), at(2027, 3, 1, 10, 3), {}, 5, at(2027, 3, 1, 10, 5)},
        {"above the maximum: last allowed before it",
         at(2027, 3, 1, 12, 30),
         {},
         at(2027, 3, 1, 11, 58),
         5,
         at(2027, 3, 1, 11, 55)},
        {"no interval step fits: the minimum itself", at(2027, 3, 1, 9, 0), at(2027, 3, 1, 10, 1), at(2027, 3, 1, 10, 4), 5,
         at(2027, 3, 1, 10, 1)},
        {"an interval that does not divide the hour is ignored", at(2027, 3, 1, 10, 7, 30), {}, {}, 7, at(2027, 3, 1, 10, 7)},
        {"a maximum before the minimum is ignored", at(2027, 3, 1, 12, 0), at(2027, 3, 1, 10, 0), at(2027, 3, 1, 9, 0), 1,
         at(2027, 3, 1, 12, 0)},
        {"rounding up crosses the hour", at(2027, 3, 1, 9, 0), at(2027, 3, 1, 10, 58), {}, 15, at(2027, 3, 1, 11, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::DatePicker::normalized(c.date, c.minimum, c.maximum, c.interval), c.expected) << c.name;
}

// Counts ValueChanged events, which lets the tests tell changes made by the user from those made
// in code.
class DatePickerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        picker.show();
        picker.addTarget([this](kit::Control*) { ++changes; }, kit::ControlEvent::ValueChanged);
    }
    kittest::VirtualClockScope clock;
    kit::Animation::Instant instant;
    kit::DatePicker picker;
    int changes = 0;
};

TEST_F(DatePickerFixture, TurningPastTheMaximumSpinsBack) {
    picker.setDatePickerMode(kit::DatePicker::Mode::Time);
    picker.setMinuteInterval(5);
    // The interval is already set, so 10:02 becomes 10:00. The later maximum of 10:30 leaves that
    // alone.
    picker.setDate(at(2027, 3, 1, 10, 2));
    picker.setMaximumDate(at(2027, 3, 1, 10, 30));
    EXPECT_EQ(picker.date(), at(2027, 3, 1, 10, 0));
    EXPECT_EQ(changes, 0) << "programmatic changes are silent";

    // A minute row stands for five minutes, so row 9 asks for 10:45, which is cut back to 10:30.
    picker.userSelectRow(9, 1);  // 45 minutes
    EXPECT_EQ(picker.date(), at(2027, 3, 1, 10, 30));
    // 30 / 5 = 6. The wheel itself must follow the corrected date, or it would go on showing 45.
    EXPECT_EQ(picker.pickerView()->selectedRowInComponent(1), 6) << "the wheel is back on 30";
    // Turning to 45 and springing back to 30 counts as one change, from 10:00 to 10:30.
    EXPECT_EQ(changes, 1);
    picker.userSelectRow(6, 1);  // 30 again: no change
    EXPECT_EQ(changes, 1);
    // The minutes stay at 30 while the hour changes, so the limit must be checked against the
    // whole time and the hour wheel sent back to row 10.
    picker.userSelectRow(11, 0);  // 11:30 is past the maximum too
    EXPECT_EQ(picker.date(), at(2027, 3, 1, 10, 30));
    EXPECT_EQ(picker.pickerView()->selectedRowInComponent(0), 10);
}

// Rows count from 0 while days and months count from 1, so row 1 of the month wheel is February
// and row 27 of the day wheel is the 28th.
TEST_F(DatePickerFixture, DateModeKeepsTheDayInsideTheMonth) {
    picker.setDatePickerMode(kit::DatePicker::Mode::Date);
    picker.setDate(at(2027, 1, 31, 8, 15));
    EXPECT_EQ(picker.pickerView()->titleForRow(1, 1), QStringLiteral("febrero"));
    picker.userSelectRow(1, 1);  // February
    // February 2027 has 28 days, so the 31st is pulled back to the last day instead of running
    // over into March.
    EXPECT_EQ(picker.date(), at(2027, 2, 28, 8, 15)) << "the time of day is kept";
    EXPECT_EQ(picker.pickerView()->selectedRowInComponent(0), 27);
    EXPECT_EQ(changes, 1);
    picker.setMinimumDate(at(2027, 3, 10, 0, 0));
    // The new minimum lies after the chosen date, so the date becomes the minimum itself,
    // including its midnight time, and 8:15 is not kept.
    EXPECT_EQ(picker.date(), at(2027, 3, 10, 0, 0));
}

TEST_F(DatePickerFixture, DateAndTimeNamesTodayAndTheOtherDaysInSpanish) {
    // Today is read from the virtual clock, so the picker must take its idea of today from the
    // shared clock too, or the row would not be named "Hoy".
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.clock().now().time_since_epoch()).count());
    picker.setDatePickerMode(kit::DatePicker::Mode::DateAndTime);
    picker.setDate(now);
    // The row is looked up from the selection, so the test does not depend on where the wheel
    // places today. The next row must be the next day.
    const int today = picker.pickerView()->selectedRowInComponent(0);
    EXPECT_EQ(picker.pickerView()->titleForRow(today, 0), QStringLiteral("Hoy"));
    const QDate tomorrow = now.date().addDays(1);
    // The expected text comes from Qt's own Spanish locale, so the test does not fix how that
    // locale shortens days and months.
    EXPECT_EQ(picker.pickerView()->titleForRow(today + 1, 0),
              QLocale(QLocale::Spanish, QLocale::Spain).toString(tomorrow, QStringLiteral("ddd d MMM")));
    EXPECT_EQ(picker.pickerView()->titleForRow(7, 1), QStringLiteral("07"));
    EXPECT_EQ(picker.pickerView()->numberOfComponents(), 3);
}

}  // namespace
