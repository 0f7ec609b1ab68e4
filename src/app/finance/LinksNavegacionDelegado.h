#pragma once
// What the installed-base order reasons ask of their dashboard: the value lists and sales front it read, whether
// the point of sale has installed base, and to open the order form for a chosen reason.
#include "kit/controller/WeakAnchor.h"

#ifndef Q_MOC_RUN
#include "app/finance/FinanceRules.h"
#endif

#include <QString>

class LinksNavegacionDelegado : public kit::WeakAnchor {
public:
    // As the dashboard's latest read left them; nothing is read when the reasons are listed.
    virtual const FinanceRules::DatosOrden& datosOrden() = 0;
    virtual bool tieneBaseInstalada() = 0;
    virtual void mostrarFormularioConMotivo(const QString& categoria) = 0;
};
