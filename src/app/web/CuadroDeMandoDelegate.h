#pragma once
// The contract between a dashboard and the screen that opened it (its owner). A dashboard that closes itself to
// open another area of its owner calls one of these; the owner opens that area as a menu selection would.
#include "kit/controller/WeakAnchor.h"

class CuadroDeMandoDelegate : public kit::WeakAnchor {
public:
    virtual void metodoDelegadoAAEE() = 0;
    virtual void metodoDelegadoCommTerms() = 0;
    virtual void metodoDelegadoCommTermsMain() = 0;
    virtual void metodoDelegadoActividades() = 0;
    virtual void metodoDelegadoInfGeneral() = 0;
    virtual void metodoDelegadoDistribuidor() = 0;
    virtual void metodoDelegadoInformacionVentas() = 0;
    virtual void metodoDelegadoInstalacionesBarril() = 0;
    virtual void metodoDelegadoInstalaciones() = 0;
    virtual void metodoDelegadoCondiciones() = 0;
    virtual void metodoDelegadoDistribuidorMarca() = 0;
    virtual void metodoDelegadoInformacionSalidas() = 0;
    virtual void metodoDelegadoInformacionVentasPorCliente() = 0;
    virtual void metodoDelegadoCuentasResultado() = 0;
};

// The distributor detail's side: each opens row 0 of a section of its menu once the dashboard has gone.
class CuadroDeMandoDISTDelegate : public kit::WeakAnchor {
public:
    virtual void distDatosLogis() = 0;
    virtual void distActiv() = 0;
    virtual void distCR() = 0;
    virtual void distIC() = 0;
    virtual void distComment() = 0;
};

// The notices an owner may offer besides the protocol: YES or NO for "a dashboard covers me". Owners that do not
// offer them (the distributor detail) receive nothing.
class CuadroDeMandoNotices {
public:
    virtual ~CuadroDeMandoNotices() = default;
    virtual void activarCuadroMando() = 0;
    virtual void cancelarCuadroMando() = 0;
    // YES while one of the owner's dashboards covers it; its panels then skip their own leaving steps.
    virtual bool cuadroMando() const = 0;
};

// Sends a notice only to an owner that offers it.
inline void sendActivarCuadroMando(kit::WeakAnchor* owner) {
    if (auto* notices = dynamic_cast<CuadroDeMandoNotices*>(owner)) notices->activarCuadroMando();
}
inline void sendCancelarCuadroMando(kit::WeakAnchor* owner) {
    if (auto* notices = dynamic_cast<CuadroDeMandoNotices*>(owner)) notices->cancelarCuadroMando();
}
