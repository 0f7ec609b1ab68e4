#pragma once
// What the contact form tells the contact list that opened it.
#include "kit/controller/WeakAnchor.h"

class PVContactDetailProtocol : public kit::WeakAnchor {
public:
    virtual void refreshContacPersons() = 0;
    virtual void cancelCreation() = 0;
};
