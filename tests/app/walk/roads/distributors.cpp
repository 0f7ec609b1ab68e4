// The distributors' walks: a distributor's menu beside its screens.
#include "../WalkFixture.h"

#include "app/distributors/DSTRBDetail.h"

namespace walk {

void NavigationWalkTest::expectDistributorMenuBeside(const Visit& v) {
    if (opensFromPointOfSale(v.path) || !v.path.startsWith(QLatin1String("dist:"))) return;
    EXPECT_TRUE(qobject_cast<DSTRBDetail*>(menuColumn()->topViewController()))
        << v.path.toStdString() << ": the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController());
}

}  // namespace walk
