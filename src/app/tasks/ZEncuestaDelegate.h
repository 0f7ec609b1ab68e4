#pragma once
// What the survey screen tells the activity detail once it has gone after "Finalizar": send the answers and
// finish the activity, or only send them (opened from the survey button).
#include "kit/controller/WeakAnchor.h"

class ZEncuestaDelegate : public kit::WeakAnchor {
public:
    virtual void enviarEncuesta() = 0;
    virtual void enviarEncuestaSinFinalizarActividad() = 0;
};
