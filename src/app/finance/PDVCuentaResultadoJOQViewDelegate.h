#pragma once
// What the two profit-and-loss tables ask of their dashboard: leave for another area of the point of sale, set
// the title, close. The year-to-date table's protocol is the same.
#include "kit/controller/WeakAnchor.h"

#include <QString>

class PDVCuentaResultadoJOQViewDelegate : public kit::WeakAnchor {
public:
    virtual void llamarAlDelegadoInfGeneral() = 0;
    virtual void llamarAlDelegadoAgrupacionMarca() = 0;
    virtual void setNavigationBarTitle(const QString& title) = 0;
    virtual void closeModal() = 0;
    virtual void metodoDelegadoInfGeneral() = 0;
    virtual void metodoDelegadoActividades() = 0;
    virtual void metodoDelegadoAAEE() = 0;
    virtual void metodoDelegadoCondiciones() = 0;
    virtual void metodoDelegadoInstalaciones() = 0;
    virtual void metodoDelegadoInformacionVentas() = 0;
    virtual void metodoDelegadoInformacionSalidas() = 0;
    virtual void metodoDelegadoInformacionVentasPorCliente() = 0;
    virtual void metodoDelegadoCuentasResultado() = 0;
};

class PDVCuentaResultadoJOQACCUMViewDelegate : public PDVCuentaResultadoJOQViewDelegate {};
