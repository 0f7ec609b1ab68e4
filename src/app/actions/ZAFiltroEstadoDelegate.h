#pragma once
// Receives the activation status chosen in the status popover.
#include "kit/controller/WeakAnchor.h"

#include "SUP_CMKTLEAD_STATUS_CUST.h"

#include <memory>

class ZAFiltroEstadoDelegate : public kit::WeakAnchor {
public:
    virtual void filtroSeleccionado(const std::shared_ptr<SUP_CMKTLEAD_STATUS_CUST>& estado) = 0;
};
