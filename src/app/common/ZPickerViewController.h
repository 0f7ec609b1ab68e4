#pragma once
// A date (or date and time) picker for a popover, with optional earliest and latest dates. It tells its
// delegate the date it first shows as soon as its view loads, then every change; it never closes itself.
#include "kit/controller/ViewController.h"
#include "kit/controller/WeakAnchor.h"
#include "kit/controls/DatePicker.h"

#include <QDateTime>
#include <QPointer>

#include <cstdint>
#include <optional>

class ZPickerViewDelegate : public kit::WeakAnchor {
public:
    virtual void changeDate(const QDateTime& date) = 0;
};

class ZPickerViewController : public kit::ViewController {
    Q_OBJECT
public:
    // The platform's picker modes; 0 means none was set, which gives the date mode.
    static constexpr std::int64_t kModeTime = 0;
    static constexpr std::int64_t kModeDate = 1;
    static constexpr std::int64_t kModeDateAndTime = 2;
    static constexpr std::int64_t kModeCountDownTimer = 3;
    static constexpr QSize kContentSize{320, 300};

    explicit ZPickerViewController(const std::optional<QDateTime>& date = std::nullopt, QObject* parent = nullptr);
    // The selector's spelling is kept.
    static ZPickerViewController* initWithDate(const std::optional<QDateTime>& date, const std::optional<QDateTime>& minimunDate,
                                               const std::optional<QDateTime>& maximumDate, QObject* parent = nullptr);

    // Null until the view loads.
    kit::DatePicker* picker() const { return picker_; }
    void setDelegate(ZPickerViewDelegate* delegate) { delegate_ = delegate; }
    ZPickerViewDelegate* delegate() const { return delegate_.get(); }

    std::int64_t datePickerMode() const { return datePickerMode_; }
    // Set before the view loads.
    void setDatePickerMode(std::int64_t mode) { datePickerMode_ = mode; }
    // The first date shown; not updated when the wheels turn.
    std::optional<QDateTime> dateSelected() const { return dateSelected_; }
    void setDateSelected(const std::optional<QDateTime>& date) { dateSelected_ = date; }
    std::optional<QDateTime> dateMin() const { return dateMin_; }
    void setDateMin(const std::optional<QDateTime>& date) { dateMin_ = date; }
    std::optional<QDateTime> dateMax() const { return dateMax_; }
    void setDateMax(const std::optional<QDateTime>& date) { dateMax_ = date; }

    void viewDidLoad() override;
    // The picker's value changed: its date goes to the delegate.
    void dateChange(kit::DatePicker* sender);

    static kit::DatePicker::Mode pickerMode(std::int64_t mode);

private:
    void report(const QDateTime& date);

    QPointer<kit::DatePicker> picker_;
    kit::Weak<ZPickerViewDelegate> delegate_;
    std::int64_t datePickerMode_ = 0;
    std::optional<QDateTime> dateSelected_;
    std::optional<QDateTime> dateMin_;
    std::optional<QDateTime> dateMax_;
};
