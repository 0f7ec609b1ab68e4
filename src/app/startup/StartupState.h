#pragma once
// What the start-up knows at one moment: the phase its last run entered, which screen is the window's, and the
// facts the runs have learnt. Taken whole (SharedStartupState::snapshot), so no two of them are read out of step.
#include "app/startup/StartupPhase.h"

// Which screen the window shows; it only moves forward.
enum class StartupScreen {
    Startup,      // the start-up screen, not yet to be replaced
    Replaceable,  // the start-up screen, which the switch to the shell may now replace
    Shell,        // the shell; a later run never shows or rebuilds another one
};

struct StartupState {
    StartupPhase phase = StartupPhase::Idle;
    StartupScreen screen = StartupScreen::Startup;
    // The last run failed (registration, connection, version, subscription, initial synchronization or a reset): the
    // next connection starts another run. Cleared as a run begins.
    bool errorSincronizacion = false;
    // A login or subscription failure was told to the user; never cleared, later runs skip the connection.
    bool errorLoginActivo = false;
    // The synchronization prompt is on screen.
    bool estaMostrando = false;
    // A synchronization of the callback handler is going. Cleared as a run begins.
    bool isOnSync = false;
    // A package database was there at the start of a run.
    bool existDB = false;
    // The current run made the main database, so it runs the initial synchronization.
    bool created = false;
    // Screens navigating to a dashboard: the switch to the shell waits while this holds.
    bool activities = false;
    // The initial synchronization succeeded before the shell was there: the shell shows its banner when installed.
    bool syncBannerPending = false;

    bool initEnabled() const { return screen == StartupScreen::Replaceable; }
    bool shellShown() const { return screen == StartupScreen::Shell; }
};
