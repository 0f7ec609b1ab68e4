#pragma once
// What the notice detail tells the notice list when it closes after changing the notice.
#include "kit/controller/WeakAnchor.h"

class ZAvisoDetailDelegate : public kit::WeakAnchor {
public:
    virtual void refrescarDatos() = 0;
};
