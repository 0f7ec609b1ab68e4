#pragma once
// What the answer popover reports: the chosen option's text or the typed text.
#include "kit/controller/WeakAnchor.h"

#include <QString>

class ZTCRespuestasProtocol : public kit::WeakAnchor {
public:
    virtual void selectedObject(const QString& value) = 0;
};
