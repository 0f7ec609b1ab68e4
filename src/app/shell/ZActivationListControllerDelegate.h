#pragma once
// What the activation list tells the screen that opened it: the activation chosen.
#include "SUP_CMKTLEAD.h"
#include "kit/controller/WeakAnchor.h"

#include <memory>

class ZActivationListControllerDelegate : public kit::WeakAnchor {
public:
    virtual void activationSelected(const std::shared_ptr<SUP_CMKTLEAD>& activation) = 0;
    // Part of the contract; the list never sends it.
    virtual void deleteActivation() = 0;
};
