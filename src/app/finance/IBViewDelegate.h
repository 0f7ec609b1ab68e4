#pragma once
// What the installed-base view asks of its dashboard; the view itself sends only "closeModal" (a pinch).
#include "kit/controller/WeakAnchor.h"

class IBViewDelegate : public kit::WeakAnchor {
public:
    virtual void metodoDelegadoInfGeneral() = 0;
    virtual void metodoDelegadoActividades() = 0;
    virtual void metodoDelegadoAAEE() = 0;
    virtual void metodoDelegadoCondiciones() = 0;
    virtual void metodoDelegadoInstalaciones() = 0;
    virtual void closeModal() = 0;
};
