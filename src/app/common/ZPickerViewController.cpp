/*
 * Shows a date picker and passes dates to a weakly held delegate. The starting date, limits and
 * mode are fields read when the view loads, so they and the delegate have to be set before that to
 * take part. Loading reports the starting date; later changes of the picker go through the same
 * report step.
 */
#include "app/common/ZPickerViewController.h"

#include "foundation/Dates.h"

ZPickerViewController::ZPickerViewController(const std::optional<QDateTime>& date, QObject* parent)
    : kit::ViewController(parent), dateSelected_(date) {}

ZPickerViewController* ZPickerViewController::initWithDate(const std::optional<QDateTime>& date,
                                                           const std::optional<QDateTime>& minimunDate,
                                                           const std::optional<QDateTime>& maximumDate, QObject* parent) {
    auto* controller = new ZPickerViewController(date, parent);
    controller->dateMin_ = minimunDate;
    controller->dateMax_ = maximumDate;
    return controller;
}

kit::DatePicker::Mode ZPickerViewController::pickerMode(std::int64_t mode) {
    switch (mode) {
        case kModeDateAndTime:
            return kit::DatePicker::Mode::DateAndTime;
        case kModeCountDownTimer:
            return kit::DatePicker::Mode::CountDownTimer;
        // kModeTime and kModeDate both land here, as does an unknown number: the date mode is the
        // fallback.
        default:
            return kit::DatePicker::Mode::Date;
    }
}

void ZPickerViewController::report(const QDateTime& date) {
    if (auto* d = delegate_.get()) d->changeDate(date);
}

void ZPickerViewController::viewDidLoad() {
    setPreferredContentSize(kContentSize);
    auto* picker = new kit::DatePicker(view());
    picker->setGeometry(0, 0, 320, 300);
    picker->setMinuteInterval(5);
    picker_ = picker;
    // The delegate hears the first date before the user touches anything, and before the limits apply.
    if (dateSelected_) {
        picker->setDate(*dateSelected_, true);
        report(*dateSelected_);
    } else {
        // Stored as well as shown, so dateSelected() returns the reported moment instead of
        // staying empty.
        dateSelected_ = foundation::currentDate();
        report(*dateSelected_);
        picker->setDate(*dateSelected_, false);
    }
    if (dateMin_) picker->setMinimumDate(*dateMin_);
    if (dateMax_) picker->setMaximumDate(*dateMax_);
    picker->setDatePickerMode(datePickerMode_ != 0 ? pickerMode(datePickerMode_) : kit::DatePicker::Mode::Date);
    // Connected after the date, limits and mode are in place, so none of those settings can come
    // back through dateChange as a user's change.
    picker->addTarget([this](kit::Control* sender) { dateChange(static_cast<kit::DatePicker*>(sender)); },
                      kit::ControlEvent::ValueChanged, this);
    picker->show();
}

void ZPickerViewController::dateChange(kit::DatePicker* sender) {
    if (sender) report(sender->date());
}
