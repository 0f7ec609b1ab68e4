#pragma once
// What the status panel's controller asks of and tells the home pane.
#include "kit/controller/WeakAnchor.h"

#include <QString>

class ZStatusControllerConnectionUpdater : public kit::WeakAnchor {
public:
    // The connection code the panel shows now (kStSC, kStS, kStN or kStW).
    virtual void updateConnectionStatus(const QString& code) = 0;
    virtual void mostrarPantallaReinicio() = 0;
    virtual void accionSalvame() = 0;
    virtual void accionGrabar() = 0;
    virtual void mostrarVentanaSoporte() = 0;
    virtual bool existeConexion() = 0;
    virtual bool estaSincronizando() = 0;
    virtual void realizarSincronizacion() = 0;
    // The status panel is open.
    virtual bool estaMostrando() = 0;
};
