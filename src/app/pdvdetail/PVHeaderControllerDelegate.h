#pragma once
// The header card's owner (the point-of-sale menu): its loading overlay, the front-change permission, whether the
// point of sale has an approval workflow open, and the workflow page.
#include "kit/controller/WeakAnchor.h"

#include <QString>

class PVHeaderControllerDelegate : public kit::WeakAnchor {
public:
    virtual void showLoadingViewWithText(const QString& text) = 0;
    virtual void hideLoadingView() = 0;
    virtual bool puedeModificarFrente(const QString& frente) = 0;
    virtual bool flagWFActivo() = 0;
    virtual void mostrarWorkFlow() = 0;
    // Each read of the card: how much of its point of sale is on the device (PVHeadFacts::Held).
    virtual void cardRead(const QString& pdvKey, int held) {
        Q_UNUSED(pdvKey);
        Q_UNUSED(held);
    }
};
