/*
 * Adapts the shared segment picker to image levels: the base class takes the items, and the two
 * overridden hooks decide which are greyed and pass the chosen one to a weakly held delegate.
 */
#pragma once
// The picker of every image level of the back-end client package; level "1" is greyed (it cannot be chosen).
#include "app/segmentation/ZSegmentPicker.h"
#include "app/segmentation/ZSegmentacionRules.h"
#include "kit/controller/WeakAnchor.h"
#include "mobile/log/Logger.h"

class NivelImagenProtocol : public kit::WeakAnchor {
public:
    virtual void customSelectedItem(const ZCustoValue& item) = 0;
};

class NivelImagen : public ZSegmentPicker {
public:
    explicit NivelImagen(std::vector<ZCustoValue> items, QObject* parent = nullptr)
        : ZSegmentPicker(std::move(items), true, parent) {}
    void setDelegate(NivelImagenProtocol* delegate) { delegate_ = delegate; }
    void viewDidLoad() override {
        ZSegmentPicker::viewDidLoad();
        MLOG_CONSOLE("BUSCANDO NIVEL DE IMAGEN EN SUP_JOQ00VAL_NIVELIMAGEN");
    }

protected:
    // The rule for what can be chosen stays in ZSegmentacionRules; this only inverts it.
    bool greyed(const ZCustoValue& value) const override { return !ZSegmentacionRules::imagenElegible(value.code); }
    void report(const ZCustoValue& item) override {
        // Without a live delegate the choice is dropped.
        if (auto* d = delegate_.get()) d->customSelectedItem(item);
    }

private:
    kit::Weak<NivelImagenProtocol> delegate_;
};
