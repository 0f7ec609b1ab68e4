#pragma once
// What the shell needs of the application delegate besides what the client tells of itself (ClientServices):
// the start-up overlay flag, the synchronization prompt, alerts, the navigation-history list and the platform
// steps of a restart. The start-up installs its implementation; until then the base answers as a device whose
// client has not started (status 0) and does nothing, so the shell runs on its own.
#include "app/operations/ClientServices.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class ZNavViewController;

namespace kit {
class AlertViewDelegate;
}

class AppServices : public ClientServices {
public:
    enum class Package { MIRVO, CMKT, JOQ00 };

    // The installed services, else the stand-in.
    static AppServices& shared();
    static std::shared_ptr<AppServices> sharedPtr();
    // Installs them as the client's services too; nullptr goes back to the stand-in.
    static void install(std::shared_ptr<AppServices> services);

    // The delegate's `connected` flag.
    virtual bool connected() const { return connectionStatus() == kStatusConnected; }
    // The start-up overlay is up (`initSync`).
    virtual bool initSync() const { return initSync_; }
    virtual void setInitSync(bool on) { initSync_ = on; }
    // Set by every screen that opens a dashboard and never cleared: the start-up screen then stays dismissed.
    virtual bool activities() const { return activities_; }
    virtual void setActivities(bool on) { activities_ = on; }
    // The daily synchronization prompt, when its rules ask for it.
    virtual void askForSync() {}
    // An alert with the single button "Aceptar".
    virtual void showAlertViewWithTitle(const QString& title, const QString& message, kit::AlertViewDelegate* delegate = nullptr);
    // The one navigation-history list of the process and its popover.
    virtual ZNavViewController* navViewController();
    virtual void dismissNavPopover(bool animated);
    // Looks at the pending alerts, tasks and notices (after the home pane is left).
    virtual void sincronizacionAAN() {}
    // Watches the outcome of a beer / non-beer front change the device has queued (the delegate tells the user).
    virtual void addObserverForCambioFrente() {}
    virtual void addObserverForCambioFrenteNC() {}

    // Restart steps; each may throw, and the restart goes on with the next.
    virtual void unsubscribe(Package package) { Q_UNUSED(package); }
    virtual void stopConnection(std::chrono::seconds timeout) { Q_UNUSED(timeout); }
    // Ends the process with `status` (the stand-in leaves the main event loop with it).
    virtual void terminate(int status);

private:
    bool initSync_ = false;
    bool activities_ = false;
};
