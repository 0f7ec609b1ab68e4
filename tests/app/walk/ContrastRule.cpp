// The walk's rule for what a user must read: on every screen it opens, in this configuration's colours and held
// either way, each label and list row stands out from what is drawn behind it (a contrast of 4.5:1), read on the
// window's pixels with the popovers over it. Reading the pixels costs a drawing of the whole window: each kind of
// screen, with the popover it shows, is read once per walk (a walk holds the tablet one way). What a control shows in
// place leaves the screen's kind as it was: it is read, with its lists, at each such control.
#include "WalkFixture.h"

#include "support/DrawnTextCheck.h"

#include <set>

namespace walk {

namespace {

QString screenKindOf(const std::vector<std::pair<kit::ViewController*, QString>>& panes, const Visit& v) {
    QStringList kinds;
    for (const auto& [pane, kind] : panes) kinds << kind;
    if (v.popover && v.popover->contentViewController())
        kinds << QString::fromLatin1(v.popover->contentViewController()->metaObject()->className());
    return kinds.join(QLatin1Char('|'));
}

}  // namespace

void NavigationWalkTest::expectTextsReadable(const Visit& v) {
    static std::set<QString> read;
    if (!read.insert(screenKindOf(shownPanes(), v)).second) return;
    std::vector<testsupport::FrameFault> unread;
    for (const testsupport::FrameFault& f : testsupport::drawnTextFaults(window->rootViewController()))
        if (f.kind == testsupport::FrameFault::Kind::LowContrast) unread.push_back(f);
    EXPECT_TRUE(unread.empty()) << v.path.toStdString() << ":\n" << testsupport::describeFaults(unread).toStdString();
}

void NavigationWalkTest::expectDrawnInPlace(const QString& path) {
    const auto faults = testsupport::drawnTextFaults(window->rootViewController());
    EXPECT_TRUE(faults.empty()) << path.toStdString() << ":\n" << testsupport::describeFaults(faults).toStdString();
}

}  // namespace walk
