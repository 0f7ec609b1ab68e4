#pragma once
// What the action header asks of the action detail: where it is shown.
#include "kit/controller/WeakAnchor.h"

class ZCabeceraAccionDelegate : public kit::WeakAnchor {
public:
    virtual bool esDetalle() const = 0;
};
