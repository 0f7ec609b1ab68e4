#pragma once
// The activity-creation form as an opener in another area reaches it (the form that
// ShellScreens::activityCreation makes): the opener becomes its delegate.
#include "app/shell/ZCreacionActividadDelegado.h"

class ActivityCreationForm {
public:
    virtual ~ActivityCreationForm() = default;
    // Held weakly: a delegate destroyed before the creation ends is not told.
    virtual void setDelegado(ZCreacionActividadDelegado* delegado) = 0;
};
