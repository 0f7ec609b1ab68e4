#pragma once
// The picker of every seasonality type.
#include "app/segmentation/ZSegmentPicker.h"
#include "kit/controller/WeakAnchor.h"

class ZCustoSelectTemporalidadProtocol : public kit::WeakAnchor {
public:
    virtual void customSelectedItem(const ZCustoDictionary& item) = 0;
};

class ZCustoSelectTemporalidad : public ZSegmentPicker {
public:
    explicit ZCustoSelectTemporalidad(mobile::EntityList items, QObject* parent = nullptr)
        : ZSegmentPicker(std::move(items), "TEXTO", false, parent) {}
    void setDelegate(ZCustoSelectTemporalidadProtocol* delegate) { delegate_ = delegate; }

protected:
    void report(const ZCustoDictionary& item) override {
        if (auto* d = delegate_.get()) d->customSelectedItem(item);
    }

private:
    kit::Weak<ZCustoSelectTemporalidadProtocol> delegate_;
};
