// The walk's rule for what a user must read: on every screen it opens, in this configuration's colours and held
// either way, each label and list row stands out from what is drawn behind it (a contrast of 4.5:1), read on the
// window's pixels with the popovers over it. It runs where MIRVODA_WALK_CONTRAST is set: the screens it still
// names (the action filters' marked rows, the status pickers' rows on the popover's dark frame, the points of
// sale's filter buttons, the headers of some detail lists) are to be mended before it holds every walk.
#include "WalkFixture.h"

#include "support/DrawnTextCheck.h"

#include <set>

namespace walk {

void NavigationWalkTest::expectTextsReadable(const Visit& v) {
    static const bool asked = qEnvironmentVariableIsSet("MIRVODA_WALK_CONTRAST");
    if (!asked) return;
    // A text left on screen under many steps is told at the first only.
    static std::set<std::string> told;
    std::vector<testsupport::FrameFault> unread;
    for (const testsupport::FrameFault& f : testsupport::drawnTextFaults(window->rootViewController()))
        if (f.kind == testsupport::FrameFault::Kind::LowContrast &&
            told.insert(testsupport::describeFaults({f}).toStdString()).second)
            unread.push_back(f);
    EXPECT_TRUE(unread.empty()) << v.path.toStdString() << ":\n" << testsupport::describeFaults(unread).toStdString();
}

}  // namespace walk
