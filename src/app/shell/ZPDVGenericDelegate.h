#pragma once
// The owner of a detail panel: supplies the menu a panel shows in its portrait "Menú" popover.
#include "kit/controller/WeakAnchor.h"

namespace kit {
class ViewController;
}

class ZPDVGenericDelegate : public kit::WeakAnchor {
public:
    // The menu for the popover; the panel's popover takes it.
    virtual kit::ViewController* getRootViewForGeneric() = 0;
};

// Answered by a menu that changes its look when it is shown inside a popover.
class ZPopOverContent {
public:
    virtual ~ZPopOverContent() = default;
    virtual void itsPopOver() = 0;
};
