#pragma once
// The owners of the point-of-sale panels that are not detail panels (general information, activities): they
// supply the menu those screens show in their portrait "Menú" popover.
#include "kit/controller/WeakAnchor.h"

#include <QString>

namespace kit {
class ViewController;
}

class PVGeneralInformationProtocol : public kit::WeakAnchor {
public:
    virtual kit::ViewController* getRootView() = 0;
    virtual void setPopOverConfiguration() = 0;
};

class PVActivitiesProtocol : public kit::WeakAnchor {
public:
    virtual kit::ViewController* getRootViewForActivities() = 0;
};

// The general-information screen itself: the point-of-sale menu trims it off the detail column before it opens
// one of the screen's sub-areas over it, and the master menu the list puts beside it becomes its owner.
class PVGeneralInformationScreen {
public:
    virtual ~PVGeneralInformationScreen() = default;
    virtual const QString& pdvKey() const = 0;
    virtual void setDelegate(PVGeneralInformationProtocol* owner) = 0;
};
