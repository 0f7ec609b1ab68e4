#pragma once
// What the alert header asks of the alert detail that owns it, and what it hands over when it goes.
#include "kit/controller/WeakAnchor.h"

#include <QString>

class ZHDetailProtocol : public kit::WeakAnchor {
public:
    virtual bool puedeEditar() = 0;
    virtual void createComment(const QString& text) = 0;
    virtual void updateFechaCompromiso() = 0;
    virtual bool esAlertaVencimiento() = 0;
};
