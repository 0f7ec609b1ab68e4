#pragma once
// What a sales table asks of the dashboard that shows it: closing, and leaving for another area of the point
// of sale (the five tabs; the monthly beer table's jump menu adds the three sales screens).
#include "kit/controller/WeakAnchor.h"

class SalesTableViewDelegate : public kit::WeakAnchor {
public:
    virtual void closeModal() = 0;
    virtual void metodoDelegadoInfGeneral() = 0;
    virtual void metodoDelegadoActividades() = 0;
    virtual void metodoDelegadoAAEE() = 0;
    virtual void metodoDelegadoCondiciones() = 0;
    virtual void metodoDelegadoInstalaciones() = 0;
    virtual void metodoDelegadoInformacionVentas() {}
    virtual void metodoDelegadoInformacionSalidas() {}
    virtual void metodoDelegadoCuentasResultado() {}
};
