// The start-up's state: the screen only moves forward (a later run never replaces the shell), a run's beginning
// forgets that run's facts together with the phase and keeps the lasting ones, and the one-time answers are one-time.
#include "app/startup/SharedStartupState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each step stands for one call on the state; Switch alone yields an answer to compare, so a case
// lists as many answers as it has Switch steps, not one per step.
enum class Step { Allow, Keep, Switch, Navigating };

TEST(SharedStartupState, TheScreenMovesOnlyForwardToTheShell) {
    const struct {
        const char* name;
        std::vector<Step> steps;
        StartupScreen screen;
        std::vector<bool> switched;  // what each Switch answered
    } cases[] = {
        {"a run before its database step", {Step::Switch}, StartupScreen::Startup, {false}},
        {"the first switch, asked again later", {Step::Allow, Step::Switch, Step::Switch}, StartupScreen::Shell, {true, false}},
        {"a dashboard navigating", {Step::Allow, Step::Navigating, Step::Switch}, StartupScreen::Replaceable, {false}},
        {"a switch that did not happen", {Step::Allow, Step::Keep, Step::Switch}, StartupScreen::Startup, {false}},
        {"a rerun once the shell is shown",
         {Step::Allow, Step::Switch, Step::Allow, Step::Keep, Step::Allow, Step::Switch},
         StartupScreen::Shell,
         {true, false}},
        {"a rerun after a run that failed before it", {Step::Allow, Step::Allow, Step::Switch}, StartupScreen::Shell, {true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state per case, since the shell, once reached, would carry over and decide the
        // next case.
        SharedStartupState state;
        std::vector<bool> switched;
        for (Step step : c.steps) {
            switch (step) {
                case Step::Allow:
                    // Permission does not add up: Allow, Allow, Switch gives a single true, and an
                    // Allow after the shell is shown does not make a later Switch answer true.
                    state.allowSwitchToShell();
                    break;
                case Step::Keep:
                    // Withdraws a permission already given: after Allow, Keep the Switch answers
                    // false and the screen is still Startup.
                    state.keepStartupScreen();
                    break;
                case Step::Switch:
                    // Asking also takes the switch, so the order of the answers matters: Allow,
                    // Switch, Switch gives true, then false.
                    switched.push_back(state.takeSwitchToShell());
                    break;
                case Step::Navigating:
                    // Set between Allow and Switch, this makes the Switch answer false and leaves
                    // the screen Replaceable instead of Shell.
                    state.setActivities(true);
                    break;
            }
        }
        // One snapshot serves all the checks below, so they describe the same moment.
        const StartupState now = state.snapshot();
        EXPECT_EQ(now.screen, c.screen);
        EXPECT_EQ(switched, c.switched);
        EXPECT_EQ(now.shellShown(), c.screen == StartupScreen::Shell);
        EXPECT_EQ(now.initEnabled(), c.screen == StartupScreen::Replaceable);
    }
}

TEST(SharedStartupState, ARunBeginsWithItsOwnFactsForgottenAndTheLastingOnesKept) {
    SharedStartupState state;
    // The shell must be up before the new run begins, or the screen check below could not show
    // that it survives.
    state.allowSwitchToShell();
    ASSERT_TRUE(state.takeSwitchToShell());
    state.enter(StartupPhase::InitialSynchronization);
    // The facts are raised before the next run begins; otherwise one expected to be false could
    // pass for never having been set.
    state.fail();
    state.refuseLogin();
    state.databaseFound();
    state.databaseMade();
    state.setOnSync(true);
    state.setPromptShowing(true);
    state.setActivities(true);

    // Entering Controller is by itself what begins a run; no separate reset is called.
    state.enter(StartupPhase::Controller);
    const StartupState now = state.snapshot();
    EXPECT_EQ(now.phase, StartupPhase::Controller);
    EXPECT_EQ(now.screen, StartupScreen::Shell);
    const struct {
        const char* name;
        // A pointer to member lets one loop read every fact; a new fact needs only its row, with
        // whether it outlives a run's beginning.
        bool StartupState::*fact;
        bool afterBegin;
    } facts[] = {
        {"errorSincronizacion", &StartupState::errorSincronizacion, false},
        {"created", &StartupState::created, false},
        {"isOnSync", &StartupState::isOnSync, false},
        {"errorLoginActivo", &StartupState::errorLoginActivo, true},
        {"existDB", &StartupState::existDB, true},
        {"estaMostrando", &StartupState::estaMostrando, true},
        {"activities", &StartupState::activities, true},
    };
    for (const auto& f : facts) EXPECT_EQ(now.*(f.fact), f.afterBegin) << f.name;
}

TEST(SharedStartupState, TheLoginAlertAndTheBannerAreOneTime) {
    SharedStartupState state;
    EXPECT_TRUE(state.refuseLogin());
    EXPECT_FALSE(state.refuseLogin());

    // A success before the shell is kept for it once; one after it reaches the shell by its notification alone.
    state.synchronizationCompleted();
    EXPECT_TRUE(state.takePendingBanner());
    EXPECT_FALSE(state.takePendingBanner());
    state.allowSwitchToShell();
    ASSERT_TRUE(state.takeSwitchToShell());
    state.synchronizationCompleted();
    // The first banner was already taken above, so a true here could come only from the second
    // completion.
    EXPECT_FALSE(state.takePendingBanner());
}

}  // namespace
