#pragma once
// What the distributor detail asks of the list that opened it: to leave the menu column, to put a menu copy of
// the distributor over itself when an area is opened, and a copy of itself for the portrait "Menú" popover.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"

#include <QString>

namespace kit {
class ViewController;
}

class DSTRBDetailDelegate : public kit::WeakAnchor {
public:
    virtual void viewEnd() = 0;
    virtual void willNavigateWithDetailController(kit::ViewController* detail, const kit::IndexPath& indexPath,
                                                  const QString& distKey) = 0;
    virtual bool lastNavigationObject() = 0;
    virtual void popLastObject() = 0;
    virtual kit::ViewController* getViewForPopOver() = 0;
    // The list itself while it is the top screen of its column, else nothing.
    virtual kit::ViewController* getRoot() = 0;
};
