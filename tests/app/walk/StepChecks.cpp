// The rules the walk holds every screen it opens to, in the one order they run in.
#include "WalkFixture.h"

#include "kit/alert/AlertTestHook.h"
#include "support/DrawingCheck.h"
#include "support/OpeningCheck.h"
#include "support/Screenshots.h"
#include "support/TextFitCheck.h"
#include "support/TypingCheck.h"

namespace walk {

// The table holds pointers to member functions, so the type of its elements picks the overload of
// expectKeysNameStoredRows that takes a Visit, not the one that takes a path. The order counts,
// since the rules act on the same window and the same fixture: expectNoAlertOver takes alerts down
// before saveScreenshot draws the window, for example.
std::span<const NavigationWalkTest::StepRule> NavigationWalkTest::stepRules() {
    // A rule of its own is one row here; one that stops early (an assertion) leaves the rules after it to run.
    static const StepRule rules[] = {
#if MIRVODA_WITH_WEB
        &NavigationWalkTest::expectWebPageLoaded,
#endif
        &NavigationWalkTest::expectShownThere,
        &NavigationWalkTest::expectKeysNameStoredRows,
        &NavigationWalkTest::synchronizeUnderWork,
        &NavigationWalkTest::expectFailedReadTold,
        &NavigationWalkTest::walkButtonsOf,
        &NavigationWalkTest::noteOpened,
        &NavigationWalkTest::noteDashboard,
        &NavigationWalkTest::expectPointOfSaleMenuBeside,
        &NavigationWalkTest::expectDistributorMenuBeside,
        &NavigationWalkTest::expectNoAlertOver,
        &NavigationWalkTest::expectMenuRowHighlighted,
        &NavigationWalkTest::expectPanelsMenuAnswers,
        &NavigationWalkTest::expectFramesHold,
        &NavigationWalkTest::expectTextsReadable,
        &NavigationWalkTest::expectTypingKept,
        &NavigationWalkTest::expectColumnsKept,
        &NavigationWalkTest::saveScreenshot,
        &NavigationWalkTest::expectNoReadsWhileDrawing,
        &NavigationWalkTest::expectNoReadsWhileOpening,
        &NavigationWalkTest::walkRowsOf,
        &NavigationWalkTest::typeBeforeLeaving,
    };
    // The span only points at the rows, and stays valid after the return because the array is
    // static.
    return rules;
}

void NavigationWalkTest::checkStep(const Visit& v) {
    for (const StepRule rule : stepRules()) (this->*rule)(v);
}

// A path without an entry in shownChecks passes unchecked. The check found gets the visit's screen
// as it is, null included.
void NavigationWalkTest::expectShownThere(const Visit& v) {
    if (const auto check = shownChecks.find(v.path); check != shownChecks.end()) check->second(v.screen);
}

void NavigationWalkTest::noteOpened(const Visit&) {
    ++opened;
    // The names go into one static set for the whole process, so they add up over the steps.
    noteClassesOnScreen();
}

void NavigationWalkTest::expectNoAlertOver(const Visit& v) {
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
        ADD_FAILURE() << v.path.toStdString() << ": an alert is up: " << alert.title().toStdString() << " / "
                      << alert.message().toStdString();
        // The loop gives a const alert, so the dismissal goes through a copy of it. Without it the
        // alert would still be up for the rules that follow.
        kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
    }
}

void NavigationWalkTest::expectFramesHold(const Visit& v) {
    std::vector<testsupport::FrameFault> unknown;
    QStringList toList;
    for (const auto& [pane, screenKind] : shownPanes()) {
        // Noted before the faults are looked at, so a pane without any counts as visited too.
        visitedScreens.insert({walkOf(v.path), screenKind});
        for (const testsupport::FrameFault& f : testsupport::screenFaults(pane)) {
            bool known = false;
            // The loop doesn't stop at the first match: a fault that fits two entries of the list
            // marks both their lines as seen.
            for (const KnownFault& k : knownFaults().faults)
                if (k.matches(buildName(), v.path, screenKind, f)) {
                    knownSeen.insert(k.line);
                    known = true;
                }
            if (known) continue;
            unknown.push_back(f);
            // Each unknown fault is also written in the list's own form, so the failure message
            // gives the line to add if it is accepted.
            toList << knownFaultLine(buildName(), v.path, screenKind, f);
        }
    }
    EXPECT_TRUE(unknown.empty()) << v.path.toStdString() << ":\n"
                                 << testsupport::describeFaults(unknown).toStdString() << "\nas lines of the list:\n"
                                 << toList.join(QLatin1Char('\n')).toStdString();
}

void NavigationWalkTest::expectTypingKept(const Visit& v) {
    // The whole window is examined, not only the visit's screen.
    const auto typing = testsupport::typingFaults(*window);
    EXPECT_TRUE(typing.empty()) << v.path.toStdString() << ":\n" << testsupport::describeTypingFaults(typing).toStdString();
}

void NavigationWalkTest::expectColumnsKept(const Visit& v) {
    const auto columns = testsupport::columnFaults(*window);
    EXPECT_TRUE(columns.empty()) << v.path.toStdString() << ":\n" << testsupport::describeColumnFaults(columns).toStdString();
}

void NavigationWalkTest::saveScreenshot(const Visit& v) {
    testsupport::saveScreenshotOnce(*window, testsupport::screenshotFileName(QStringLiteral("walk-"), v.path));
}

void NavigationWalkTest::expectNoReadsWhileDrawing(const Visit& v) {
    // viewIfLoaded keeps the rule from loading a view itself; without a screen or a loaded view it
    // passes null.
    drawing.expectNoReadsWhileDrawing(v.path, v.screen ? v.screen->viewIfLoaded() : nullptr);
}

void NavigationWalkTest::expectNoReadsWhileOpening(const Visit& v) {
    testsupport::expectNoReadsWhileOpening(v.path, NavigationWalk::kindOf(v.screen), v.opening);
}

}  // namespace walk
