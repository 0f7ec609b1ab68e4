#pragma once
// What a special-agreements screen offers its header: reload, the jumps to other areas, and the title.
#include "kit/controller/WeakAnchor.h"

#include <QString>

class PDVAAEEHeaderDelegate : public kit::WeakAnchor {
public:
    virtual void metodoDelegadoAAEE() = 0;
    virtual void metodoDelegadoActividades() = 0;
    virtual void metodoDelegadoInfGeneral() = 0;
    virtual void metodoDelegadoDistribuidor() = 0;
    virtual void metodoDelegadoInformacionVentas() = 0;
    virtual void metodoDelegadoInstalacionesBarril() = 0;
    virtual void setNavigationBarTitle(const QString& title) = 0;
};
