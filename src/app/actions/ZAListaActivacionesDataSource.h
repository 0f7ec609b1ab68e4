#pragma once
// Gives the activation list every lead of the action, in display order.
#include "kit/controller/WeakAnchor.h"

#include "SUP_CMKTLEAD.h"

class ZAListaActivacionesDataSource : public kit::WeakAnchor {
public:
    virtual mobile::ObjectList<SUP_CMKTLEAD> obtenerActivaciones() = 0;
};
