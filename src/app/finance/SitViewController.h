#pragma once
// The owner of the financial situation: the point-of-sale menu, which answers a new root menu for the same point
// of sale. The screen makes no call through it.
#include "kit/controller/WeakAnchor.h"

namespace kit {
class ViewController;
}

class SitViewController : public kit::WeakAnchor {
public:
    virtual kit::ViewController* getRootViewForGeneric() = 0;
};
