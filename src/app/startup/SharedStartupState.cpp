/*
 * Changes the start-up's flags in small locked steps, so no other thread can come between a test
 * and the change that depends on it. refuseLogin(), takeSwitchToShell() and takePendingBanner()
 * answer and change under one lock, so two threads asking at once cannot both get true. The mutex
 * is not recursive, so these methods must not call one another.
 */
#include "app/startup/SharedStartupState.h"

StartupState SharedStartupState::snapshot() const {
    // The copy may be out of date as soon as it is returned, so it suits reading, not deciding on
    // a switch.
    std::lock_guard lock(mutex_);
    return state_;
}

void SharedStartupState::enter(StartupPhase phase) {
    std::lock_guard lock(mutex_);
    state_.phase = phase;
    // The login refusal, the found database, the screen and a pending banner are not reset below:
    // they outlast the run.
    if (phase != StartupPhase::Controller) return;
    state_.errorSincronizacion = false;
    state_.created = false;
    state_.isOnSync = false;
}

void SharedStartupState::fail() {
    std::lock_guard lock(mutex_);
    state_.errorSincronizacion = true;
}

bool SharedStartupState::refuseLogin() {
    std::lock_guard lock(mutex_);
    const bool first = !state_.errorLoginActivo;
    state_.errorLoginActivo = true;
    return first;
}

void SharedStartupState::databaseFound() {
    std::lock_guard lock(mutex_);
    state_.existDB = true;
}

void SharedStartupState::databaseMade() {
    std::lock_guard lock(mutex_);
    state_.created = true;
}

void SharedStartupState::allowSwitchToShell() {
    std::lock_guard lock(mutex_);
    // From Shell this does nothing; going back to Replaceable would let takeSwitchToShell()
    // succeed a second time.
    if (state_.screen == StartupScreen::Startup) state_.screen = StartupScreen::Replaceable;
}

void SharedStartupState::keepStartupScreen() {
    std::lock_guard lock(mutex_);
    if (state_.screen == StartupScreen::Replaceable) state_.screen = StartupScreen::Startup;
}

bool SharedStartupState::takeSwitchToShell() {
    std::lock_guard lock(mutex_);
    // While activities are on, the screen stays Replaceable, so a later call can still succeed
    // once they are off.
    if (state_.screen != StartupScreen::Replaceable || state_.activities) return false;
    state_.screen = StartupScreen::Shell;
    return true;
}

void SharedStartupState::setOnSync(bool syncing) {
    std::lock_guard lock(mutex_);
    state_.isOnSync = syncing;
}

void SharedStartupState::setPromptShowing(bool showing) {
    std::lock_guard lock(mutex_);
    state_.estaMostrando = showing;
}

void SharedStartupState::setActivities(bool on) {
    std::lock_guard lock(mutex_);
    state_.activities = on;
}

void SharedStartupState::synchronizationCompleted() {
    std::lock_guard lock(mutex_);
    // With the shell already shown nothing is kept, so takePendingBanner() does not report this
    // success.
    if (state_.screen != StartupScreen::Shell) state_.syncBannerPending = true;
}

bool SharedStartupState::takePendingBanner() {
    std::lock_guard lock(mutex_);
    const bool pending = state_.syncBannerPending;
    state_.syncBannerPending = false;
    return pending;
}
