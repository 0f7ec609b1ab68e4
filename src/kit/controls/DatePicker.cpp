/*
 * Keeps one date and time in step with a set of spinning wheels, in both directions. syncWheels()
 * turns date_ into wheel rows and composed() turns the rows back into a date, so both must count
 * from the same origins: firstYear(), firstDay() and the minute interval. A new date goes through
 * normalized() before it is stored. When the mode, a limit or the interval changes, the wheels are
 * reloaded and then selected again, in that order. A turned wheel reports through didSelectRow()
 * to wheelChanged(), which sends value-changed only if the date really moved.
 */
#include "kit/controls/DatePicker.h"

#include "foundation/Dates.h"
#include "kit/controls/PickerView.h"
#include "mobile/core/Clock.h"

#include <QTimeZone>
#include <algorithm>
#include <chrono>

namespace kit {

namespace {
constexpr int kDatePickerFirstYear = 1900;
constexpr int kDatePickerLastYear = 2100;
// With the anchor day itself this gives 2 * 3650 + 1 = 7301 rows.
constexpr int kDatePickerDaySpan = 3650;  // days each side of the anchor without limits

// A date and time in the same kind of time as `like` (local time unless it names a zone or an offset).
QDateTime datePickerMake(const QDate& d, const QTime& t, const QDateTime& like) {
    switch (like.timeSpec()) {
        case Qt::TimeZone:
            return QDateTime(d, t, like.timeZone());
        case Qt::OffsetFromUTC:
            return QDateTime(d, t, Qt::OffsetFromUTC, like.offsetFromUtc());
        case Qt::UTC:
            return QDateTime(d, t, Qt::UTC);
        case Qt::LocalTime:
            break;
    }
    return QDateTime(d, t);
}

// Rounds down within the hour and drops seconds, since the new time is built from hour and minute
// alone: at an interval of 15, 10:47:30 becomes 10:45.
QDateTime datePickerFloor(const QDateTime& t, int interval) {
    return datePickerMake(t.date(), QTime(t.time().hour(), t.time().minute() - t.time().minute() % interval), t);
}

// Rounds up unless `t` already lies exactly on the interval: at 15, 10:45:00 stays, while 10:45:20
// and 10:47 both become 11:00. addSecs() carries into the next hour or day.
QDateTime datePickerCeil(const QDateTime& t, int interval) {
    QDateTime r = datePickerFloor(t, interval);
    if (r.time().minute() != t.time().minute() || t.time().second() > 0 || t.time().msec() > 0) r = r.addSecs(60 * interval);
    return r;
}
}  // namespace

// Feeds the picker's wheels from the mode, the limits and the locale.
class DatePicker::Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    explicit Wheels(DatePicker* owner) : owner_(owner) {}

    int numberOfComponents(PickerView*) override {
        switch (owner_->mode_) {
            case Mode::Date:
            case Mode::DateAndTime:
                return 3;
            case Mode::Time:
            case Mode::CountDownTimer:
                return 2;
        }
        return 0;
    }

    int numberOfRowsInComponent(PickerView*, int component) override {
        switch (owner_->mode_) {
            case Mode::Date:
                // The day wheel has 31 rows in every month; isRowEnabled() marks the ones the
                // month lacks and composed() cuts them back.
                if (component == 0) return 31;
                if (component == 1) return 12;
                return lastYear() - firstYear() + 1;
            case Mode::DateAndTime:
                // Both end days have a row, hence the 1 added to the distance.
                if (component == 0) return static_cast<int>(firstDay().daysTo(lastDay())) + 1;
                return component == 1 ? 24 : 60 / owner_->interval_;
            case Mode::Time:
            case Mode::CountDownTimer:
                return component == 0 ? 24 : 60 / owner_->interval_;
        }
        return 0;
    }

    QString titleForRow(PickerView*, int row, int component) override {
        const QLocale& loc = owner_->locale_;
        switch (owner_->mode_) {
            case Mode::Date:
                if (component == 0) return QString::number(row + 1);
                if (component == 1) return loc.standaloneMonthName(row + 1);
                return QString::number(firstYear() + row);
            case Mode::DateAndTime:
                if (component == 0) {
                    const QDate day = firstDay().addDays(row);
                    if (day == foundation::today()) return QStringLiteral("Hoy");
                    return loc.toString(day, QStringLiteral("ddd d MMM"));
                }
                // The day column has returned by now; hours and minutes are written the same way
                // in the three remaining modes.
                [[fallthrough]];
            case Mode::Time:
            case Mode::CountDownTimer: {
                // The day wheel moves the hours from column 0 to column 1. Minute rows count
                // intervals, so row 3 at an interval of 15 reads 45.
                const bool hours = (owner_->mode_ == Mode::DateAndTime ? component == 1 : component == 0);
                const int value = hours ? row : row * owner_->interval_;
                return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
            }
        }
        return {};
    }

    int widthForComponent(PickerView*, int component) override {
        const int w = owner_->picker_->width() - 26;
        switch (owner_->mode_) {
            case Mode::Date:
                // The shares add up to 100 and each division rounds down, so the columns together
                // never exceed `w`.
                return component == 0 ? w * 22 / 100 : component == 1 ? w * 48 / 100 : w * 30 / 100;
            case Mode::DateAndTime:
                return component == 0 ? w * 56 / 100 : w * 22 / 100;
            case Mode::Time:
            case Mode::CountDownTimer:
                return w / 2 - 40;
        }
        return -1;
    }

    bool isRowEnabled(PickerView*, int row, int component) override {
        if (owner_->mode_ == Mode::Date && component == 0) {
            // The month comes from the stored date, not from the wheels: with a date in February
            // 2023, rows 0 to 27 are enabled.
            const QDate d = owner_->date_.date();
            return row + 1 <= QDate(d.year(), d.month(), 1).daysInMonth();
        }
        return true;
    }

    void didSelectRow(PickerView*, int row, int component) override { owner_->wheelChanged(row, component); }

    // Row 0 of the year wheel. Titles, composed() and syncWheels() all count from here, so a new
    // minimum shifts the meaning of every row.
    int firstYear() const { return owner_->minimum_.isValid() ? owner_->minimum_.date().year() : kDatePickerFirstYear; }
    int lastYear() const {
        // A maximum in a year before the first one is passed over, otherwise the row count would
        // drop to zero or below.
        return owner_->maximum_.isValid() && owner_->maximum_.date().year() >= firstYear() ? owner_->maximum_.date().year()
                                                                                           : kDatePickerLastYear;
    }
    // Row 0 of the day wheel. Without a minimum it follows anchor_, so moving the anchor calls for
    // a reload and a new selection.
    QDate firstDay() const {
        return owner_->minimum_.isValid() ? owner_->minimum_.date() : owner_->anchor_.addDays(-kDatePickerDaySpan);
    }
    QDate lastDay() const {
        const QDate last = owner_->maximum_.isValid() ? owner_->maximum_.date() : owner_->anchor_.addDays(kDatePickerDaySpan);
        return last < firstDay() ? firstDay().addDays(kDatePickerDaySpan) : last;
    }

private:
    DatePicker* owner_;
};

DatePicker::DatePicker(QWidget* parent)
    : Control(parent), picker_(new PickerView(this)), wheels_(std::make_unique<Wheels>(this)) {
    setOverridesGestures(false, false);
    // No limits are set yet, so at the initial interval of 1 this only drops the seconds.
    date_ = normalized(foundation::currentDate(), {}, {}, interval_);
    anchor_ = date_.date();
    resize(sizeHint());
    picker_->setGeometry(rect());
    // The row counts depend on date_ and anchor_, so both are set before the picker gets its
    // source.
    picker_->setDataSource(wheels_.get());
    picker_->setDelegate(wheels_.get());
    syncWheels(false);
}

// wheels_ is a member and goes before the QWidget base deletes its children, so the picker
// outlives it for a moment.
DatePicker::~DatePicker() {
    // The picker is destroyed with this widget; it must not call the wheels after they are gone.
    picker_->setDataSource(nullptr);
    picker_->setDelegate(nullptr);
}

QDateTime DatePicker::normalized(const QDateTime& date, const QDateTime& minimum, const QDateTime& maximum, int minuteInterval) {
    if (!date.isValid()) return date;
    // An interval that does not divide the hour counts as 1 minute.
    const int interval = minuteInterval >= 1 && minuteInterval <= 30 && 60 % minuteInterval == 0 ? minuteInterval : 1;
    const QDateTime max = maximum.isValid() && minimum.isValid() && maximum < minimum ? QDateTime() : maximum;
    // With a minimum of 10:07 and an interval of 15, 10:03 floors to 10:00, is too early and
    // becomes 10:15. If the maximum is 10:12, 10:15 is too late as well and the result is 10:07,
    // off the interval. Coming from above, 11:00 floors the maximum to 10:00, which is before the
    // minimum, so the result is 10:12.
    QDateTime d = datePickerFloor(date, interval);
    if (minimum.isValid() && d < minimum) {
        d = datePickerCeil(minimum, interval);
        // No time on the interval fits between the limits: the minimum itself.
        if (max.isValid() && d > max) d = minimum;
    }
    if (max.isValid() && d > max) {
        d = datePickerFloor(max, interval);
        if (minimum.isValid() && d < minimum) d = max;
    }
    return d;
}

void DatePicker::setDatePickerMode(Mode mode) {
    mode_ = mode;
    rebuild();
}

// An invalid date changes nothing. The day wheel is centred again on the new day, so its rows are
// reloaded before syncWheels() selects by them.
void DatePicker::setDate(const QDateTime& date, bool animated) {
    if (!date.isValid()) return;
    date_ = normalized(date, minimum_, maximum_, interval_);
    anchor_ = date_.date();
    picker_->reloadAllComponents();
    syncWheels(animated);
}

// The stored date is moved inside the new limit before the wheels are rebuilt from it. No event is
// sent, even when the date moves.
void DatePicker::setMinimumDate(const QDateTime& date) {
    minimum_ = date;
    date_ = normalized(date_, minimum_, maximum_, interval_);
    rebuild();
}

void DatePicker::setMaximumDate(const QDateTime& date) {
    maximum_ = date;
    date_ = normalized(date_, minimum_, maximum_, interval_);
    rebuild();
}

void DatePicker::setMinuteInterval(int minutes) {
    // Besides keeping the rows even, this keeps interval_ above zero for the divisions by it.
    if (minutes < 1 || minutes > 30 || 60 % minutes != 0) return;
    interval_ = minutes;
    date_ = normalized(date_, minimum_, maximum_, interval_);
    rebuild();
}

void DatePicker::setLocale(const QLocale& locale) {
    locale_ = locale;
    // The locale changes titles only, not row counts or selections, so a repaint is enough.
    picker_->update();
}

void DatePicker::rebuild() {
    picker_->reloadAllComponents();
    syncWheels(false);
}

QDate DatePicker::dayForRow(int row) const { return wheels_->firstDay().addDays(row); }

// The inverse of composed(). In Date mode with a first year of 1900, 5 March 2024 selects rows 4,
// 2 and 124; a minute of 45 at an interval of 15 is row 3.
void DatePicker::syncWheels(bool animated) {
    const QDate d = date_.date();
    const QTime t = date_.time();
    switch (mode_) {
        case Mode::Date:
            picker_->selectRow(d.day() - 1, 0, animated);
            picker_->selectRow(d.month() - 1, 1, animated);
            picker_->selectRow(d.year() - wheels_->firstYear(), 2, animated);
            break;
        case Mode::DateAndTime:
            picker_->selectRow(static_cast<int>(wheels_->firstDay().daysTo(d)), 0, animated);
            picker_->selectRow(t.hour(), 1, animated);
            picker_->selectRow(t.minute() / interval_, 2, animated);
            break;
        case Mode::Time:
        case Mode::CountDownTimer:
            picker_->selectRow(t.hour(), 0, animated);
            picker_->selectRow(t.minute() / interval_, 1, animated);
            break;
    }
    picker_->update();
}

// Reads the wheels and takes what they do not show from date_: Date mode keeps the time of day,
// the time modes keep the day. The kind of time is carried over too. The result may lie outside
// the limits; wheelChanged() sees to that.
QDateTime DatePicker::composed() const {
    const QDate d = date_.date();
    const QTime t = date_.time();
    switch (mode_) {
        case Mode::Date: {
            const int month = picker_->selectedRowInComponent(1) + 1;
            const int year = wheels_->firstYear() + picker_->selectedRowInComponent(2);
            // Day 31 turned to February 2024 gives min(31, 29) = 29, so the QDate is valid.
            const int day = std::min(picker_->selectedRowInComponent(0) + 1, QDate(year, month, 1).daysInMonth());
            return datePickerMake(QDate(year, month, day), t, date_);
        }
        case Mode::DateAndTime:
            return datePickerMake(dayForRow(picker_->selectedRowInComponent(0)),
                                  QTime(picker_->selectedRowInComponent(1), picker_->selectedRowInComponent(2) * interval_),
                                  date_);
        case Mode::Time:
        case Mode::CountDownTimer:
            return datePickerMake(d, QTime(picker_->selectedRowInComponent(0), picker_->selectedRowInComponent(1) * interval_),
                                  date_);
    }
    return date_;
}

// The row and column are not needed, as composed() reads all wheels at once.
void DatePicker::wheelChanged(int, int) {
    const QDateTime wanted = composed();
    const QDateTime allowed = normalized(wanted, minimum_, maximum_, interval_);
    // Compared before date_ is overwritten. Turning past the maximum while already on it gives the
    // same date: the wheels spin back and nothing is sent.
    const bool changed = allowed != date_;
    date_ = allowed;
    // Wheels past a limit (or a day the month lacks) spin back to the allowed value.
    syncWheels(true);
    // Sent last, so that an action reading date() finds the new value and the wheels already
    // directed to it.
    if (changed) sendActionsForControlEvents(ControlEvent::ValueChanged);
}

void DatePicker::userSelectRow(int row, int component) { picker_->userSelectRow(row, component); }

void DatePicker::resizeEvent(QResizeEvent* event) {
    Control::resizeEvent(event);
    picker_->setGeometry(rect());
}

}  // namespace kit
