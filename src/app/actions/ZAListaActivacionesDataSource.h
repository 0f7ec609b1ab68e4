#pragma once
// Gives the activation list every lead of the action, in display order.
#include "kit/controller/WeakAnchor.h"

#include "SUP_CMKTLEAD.h"

#include <functional>

class ZAListaActivacionesDataSource : public kit::WeakAnchor {
public:
    virtual mobile::ObjectList<SUP_CMKTLEAD> obtenerActivaciones() = 0;
    // The same list as a read that touches no screen, taken on the main thread and run on a worker.
    virtual std::function<mobile::ObjectList<SUP_CMKTLEAD>()> lecturaActivaciones() = 0;
    // The list the worker read, handed back on the main thread.
    virtual void activacionesObtenidas(const mobile::ObjectList<SUP_CMKTLEAD>& lista) = 0;
};
