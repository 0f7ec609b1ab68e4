#pragma once
// What the activity-creation form tells whoever opened it: a new activity was written.
#include "kit/controller/WeakAnchor.h"

class ZCreacionActividadDelegado : public kit::WeakAnchor {
public:
    virtual void refrescoDatosActividad() = 0;
};
