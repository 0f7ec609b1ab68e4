#pragma once
// What the activation status view takes from the action detail.
#include "kit/controller/WeakAnchor.h"

#include "SUP_CMKTLEAD.h"

#include <QString>

#include <functional>
#include <optional>

class ZAEstadoDataSource : public kit::WeakAnchor {
public:
    // The action's leads in display order (by point-of-sale name).
    virtual mobile::ObjectList<SUP_CMKTLEAD> activaciones() = 0;
    // The same, as a read that may run off the main thread.
    virtual std::function<mobile::ObjectList<SUP_CMKTLEAD>()> lecturaActivaciones() const = 0;
    virtual bool navegacionActivaciones() const = 0;
    virtual void navegacionDelMaestro() = 0;
    virtual std::optional<QString> obtenerClaveAccion() const = 0;
};
