#pragma once
// What the installed-base order reasons ask of their dashboard: the point of sale's head, whether it has
// installed base, and to open the order form for a chosen reason.
#include "kit/controller/WeakAnchor.h"

#ifndef Q_MOC_RUN
#include "SUP_MIRVOPDV_HEAD.h"
#endif

#include <QString>

#include <memory>

class LinksNavegacionDelegado : public kit::WeakAnchor {
public:
    // Null when the point of sale is not on the device.
    virtual std::shared_ptr<SUP_MIRVOPDV_HEAD> cabeceraPDV() = 0;
    virtual bool tieneBaseInstalada() = 0;
    virtual void mostrarFormularioConMotivo(const QString& categoria) = 0;
};
