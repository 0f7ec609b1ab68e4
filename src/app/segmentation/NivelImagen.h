#pragma once
// The picker of every image level of the back-end client package; level "1" is greyed (it cannot be chosen).
#include "app/segmentation/ZSegmentPicker.h"
#include "kit/controller/WeakAnchor.h"
#include "mobile/log/Logger.h"

class NivelImagenProtocol : public kit::WeakAnchor {
public:
    virtual void customSelectedItem(const ZCustoDictionary& item) = 0;
};

class NivelImagen : public ZSegmentPicker {
public:
    explicit NivelImagen(mobile::EntityList items, QObject* parent = nullptr)
        : ZSegmentPicker(std::move(items), "DESCRIPCION", true, parent) {}
    void setDelegate(NivelImagenProtocol* delegate) { delegate_ = delegate; }
    void viewDidLoad() override {
        ZSegmentPicker::viewDidLoad();
        MLOG_CONSOLE("BUSCANDO NIVEL DE IMAGEN EN SUP_JOQ00VAL_NIVELIMAGEN");
    }

protected:
    bool greyed(const mobile::LocalEntity& value) const override {
        return ZCustoSelect::attributeText(value, "COD_IMAGEN") == ZCustoSelect::kIMAGEN_IMAGE;
    }
    void report(const ZCustoDictionary& item) override {
        if (auto* d = delegate_.get()) d->customSelectedItem(item);
    }

private:
    kit::Weak<NivelImagenProtocol> delegate_;
};
