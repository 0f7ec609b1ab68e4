#pragma once
// A date and/or time picker on spinning wheels (Spanish by default: day, month, year; 24-hour clock).
// The date always lies on the minute interval and within the minimum and maximum dates: a value outside
// is moved to the nearest allowed one, and a wheel turned past a limit spins back. The user's changes send
// value-changed; setDate() does not.
#include "kit/controls/Control.h"

#include <QDateTime>
#include <QLocale>
#include <memory>

namespace kit {

class PickerView;

class DatePicker : public Control {
    Q_OBJECT
public:
    enum class Mode { Time, Date, DateAndTime, CountDownTimer };

    explicit DatePicker(QWidget* parent = nullptr);
    ~DatePicker() override;

    Mode datePickerMode() const { return mode_; }
    // CountDownTimer shows hours and minutes like Time.
    void setDatePickerMode(Mode mode);
    QDateTime date() const { return date_; }
    void setDate(const QDateTime& date, bool animated = false);
    QDateTime minimumDate() const { return minimum_; }
    void setMinimumDate(const QDateTime& date);
    QDateTime maximumDate() const { return maximum_; }
    void setMaximumDate(const QDateTime& date);
    // 1 to 30 and a divisor of 60; other values are ignored.
    int minuteInterval() const { return interval_; }
    void setMinuteInterval(int minutes);
    QLocale locale() const { return locale_; }
    void setLocale(const QLocale& locale);

    // `date` on the minute interval (rounded down, seconds dropped) and inside [minimum, maximum]: below
    // the minimum it becomes the first allowed time at or after it, above the maximum the last one at or
    // before it. An invalid limit is no limit; a maximum before the minimum is ignored.
    static QDateTime normalized(const QDateTime& date, const QDateTime& minimum, const QDateTime& maximum, int minuteInterval);

    PickerView* pickerView() const { return picker_; }
    // As the user does it: turns wheel `component` to `row`.
    void userSelectRow(int row, int component);

    QSize sizeHint() const override { return QSize(320, 216); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Wheels;
    friend class Wheels;
    void rebuild();
    void syncWheels(bool animated);
    void wheelChanged(int row, int component);
    QDateTime composed() const;
    QDate dayForRow(int row) const;

    PickerView* picker_;
    std::unique_ptr<Wheels> wheels_;
    Mode mode_ = Mode::DateAndTime;
    QDateTime date_;
    QDateTime minimum_;
    QDateTime maximum_;
    int interval_ = 1;
    QLocale locale_{QLocale::Spanish, QLocale::Spain};
    QDate anchor_;  // the middle of the day wheel when there are no limits
};

}  // namespace kit
