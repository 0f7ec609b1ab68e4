#pragma once
// The one owner of the start-up's state. The start-up's thread, the callback threads and the main thread change it
// only through these steps, each under one lock, and read it as a snapshot.
#include "app/startup/StartupState.h"

#include <mutex>

class SharedStartupState {
public:
    StartupState snapshot() const;

    // Entering the first phase begins a run: the last run's own facts (outcome, created database, synchronization
    // going) are forgotten in the same step.
    void enter(StartupPhase phase);
    void fail();
    // True only the first time: the login alert is shown once.
    bool refuseLogin();
    void databaseFound();
    void databaseMade();

    // The run may replace the start-up screen from now on; once the shell is shown that stays so.
    void allowSwitchToShell();
    // The run keeps the start-up screen after a switch that did not happen.
    void keepStartupScreen();
    // True (and the screen is the shell's from now on) when the start-up screen may be replaced now.
    bool takeSwitchToShell();

    void setOnSync(bool syncing);
    void setPromptShowing(bool showing);
    void setActivities(bool on);
    // The initial synchronization's success: kept for the shell when it is not there yet.
    void synchronizationCompleted();
    // True once for a success kept for the shell.
    bool takePendingBanner();

private:
    mutable std::mutex mutex_;
    StartupState state_;
};
