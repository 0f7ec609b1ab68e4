/*
 * Lists the seasonality types without row highlight and passes the tapped one to a weakly held
 * delegate.
 */
#pragma once
// The picker of every seasonality type.
#include "app/segmentation/ZSegmentPicker.h"
#include "kit/controller/WeakAnchor.h"

class ZCustoSelectTemporalidadProtocol : public kit::WeakAnchor {
public:
    virtual void customSelectedItem(const ZCustoValue& item) = 0;
};

class ZCustoSelectTemporalidad : public ZSegmentPicker {
public:
    explicit ZCustoSelectTemporalidad(std::vector<ZCustoValue> items, QObject* parent = nullptr)
        : ZSegmentPicker(std::move(items), false, parent) {}
    void setDelegate(ZCustoSelectTemporalidadProtocol* delegate) { delegate_ = delegate; }

protected:
    // Called by didSelectRowAtIndexPath; a delegate that has gone is skipped, so a late tap does
    // nothing.
    void report(const ZCustoValue& item) override {
        if (auto* d = delegate_.get()) d->customSelectedItem(item);
    }

private:
    kit::Weak<ZCustoSelectTemporalidadProtocol> delegate_;
};
