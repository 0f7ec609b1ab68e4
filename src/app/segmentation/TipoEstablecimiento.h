/*
 * Offers the given establishment types through the shared segment picker and passes the chosen one
 * to a weakly held delegate. The list arrives complete in the constructor; this class does no
 * lookup of its own.
 */
#pragma once
// The picker of every establishment type of the back-end client package.
#include "app/segmentation/ZSegmentPicker.h"
#include "kit/controller/WeakAnchor.h"
#include "mobile/log/Logger.h"

class TipoEstablecimientoProtocol : public kit::WeakAnchor {
public:
    virtual void customSelectedItem(const ZCustoValue& item) = 0;
};

class TipoEstablecimiento : public ZSegmentPicker {
public:
    explicit TipoEstablecimiento(std::vector<ZCustoValue> items, QObject* parent = nullptr)
        : ZSegmentPicker(std::move(items), true, parent) {}
    void setDelegate(TipoEstablecimientoProtocol* delegate) { delegate_ = delegate; }
    void viewDidLoad() override {
        ZSegmentPicker::viewDidLoad();
        MLOG_CONSOLE("BUSCANDO TIPO DE ESTABLECIMIENTO EN SUP_JOQ00VAL_TIPOESTABLECIM");
    }

protected:
    // Supplies the picker's reporting step. The delegate is fetched at the moment of the choice,
    // so if it is gone or was never set the choice is dropped.
    void report(const ZCustoValue& item) override {
        if (auto* d = delegate_.get()) d->customSelectedItem(item);
    }

private:
    kit::Weak<TipoEstablecimientoProtocol> delegate_;
};
