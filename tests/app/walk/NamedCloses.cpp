// The presented screens that close by a control showing no word (an image's cross), each by the control it names.
#include "WalkFixture.h"

#include "app/commterms/ZCTUmbrales.h"

namespace walk {

QWidget* NavigationWalkTest::namedClose(kit::ViewController* screen) {
    if (auto* thresholds = qobject_cast<ZCTUmbrales*>(screen)) return thresholds->closeButton();
    return nullptr;
}

}  // namespace walk
