/*
 * Presents a dashboard over its owner and takes it down again. Opening and closing both find the
 * host through presenter, so they look at the same controller, and a host that already presents a
 * screen refuses another. Opening also stores the modal status and a history entry; a later
 * history jump reads that status to tell whether it left a dashboard.
 */
#include "app/shell/CuadroMandoOwner.h"

#include "app/dashboardbase/CuadroMandoViewController.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ZNavViewController.h"
#include "kit/controller/SplitViewController.h"
#include "mobile/log/Logger.h"

bool CuadroMandoOwner::open(kit::ViewController* dashboard, CuadroMandoOpening opening) {
    kit::ViewController* host = presenter(opening.owner);
    if (!dashboard || !host || host->presentedViewController()) {
        MLOG_ERROR("No se pudo abrir el cuadro de mando: %@", std::string(!dashboard ? "sin cuadro"
                                                                          : !host    ? "sin propietario"
                                                                                     : "ya hay una pantalla encima"));
        // open takes ownership of both pointers, also when it refuses. Nothing has been marked,
        // stored or recorded at this point, so a refusal leaves no trace in the history.
        delete dashboard;
        delete opening.historyInstance;
        return false;
    }
    if (opening.markOwner) opening.markOwner();
    AppServices::shared().setActivities(true);
    if (opening.historyDelegate)
        if (ZNavViewController* history = AppServices::shared().navViewController())
            history->setDelegate(opening.historyDelegate);
    ZSettingController::changeStatusNav(ZSettingController::kNavModal);
    if (auto* board = qobject_cast<CuadroMandoViewController*>(dashboard)) {
        if (opening.delegate) board->setDelegate(opening.delegate);
        if (opening.delegateDist) board->setDelegateDist(opening.delegateDist);
    }
    // Without a separate history instance the dashboard itself is the entry, recorded before it is
    // presented.
    if (!opening.historyInstance) ShellNavigation::record(dashboard, opening.key);
    dashboard->setModalPresentationStyle(kit::ModalPresentationStyle::FullScreen);
    host->presentViewController(dashboard, opening.animated);
    if (opening.historyInstance) {
        // The separate instance serves only to make the entry and is deleted right after, so
        // record must not keep the pointer.
        ShellNavigation::record(opening.historyInstance, opening.key);
        delete opening.historyInstance;
    }
    return true;
}

kit::ViewController* CuadroMandoOwner::presenter(kit::ViewController* owner) {
    if (!owner) return nullptr;
    // The split view is preferred, so the dashboard covers both of its columns.
    if (kit::SplitViewController* split = owner->splitViewController()) return split;
    return owner->rootAncestor();
}

kit::ViewController* CuadroMandoOwner::presented(kit::ViewController* owner) {
    kit::ViewController* host = presenter(owner);
    return host ? host->presentedViewController() : nullptr;
}

bool CuadroMandoOwner::closeForHistoryJump(kit::ViewController* owner) {
    closeHistoryPopover();
    // Taken from the stored status, not from what is on screen. A missing status is an empty
    // optional, which never equals kNavModal, so the answer is then false.
    const bool dashboard = ZSettingController::statusNav() == ZSettingController::kNavModal;
    if (kit::ViewController* covering = presented(owner)) {
        if (auto* board = qobject_cast<CuadroMandoViewController*>(covering))
            board->closeModal(false);
        else
            covering->dismissViewController(false);
    }
    return dashboard;
}

void CuadroMandoOwner::closeHistoryPopover() { AppServices::shared().dismissNavPopover(true); }

void CuadroMandoOwner::dismissCovering(kit::ViewController* owner, bool animated) {
    kit::ViewController* covering = presented(owner);
    if (!covering) return;
    if (auto* board = qobject_cast<CuadroMandoViewController*>(covering))
        board->closeModal(animated);
    else
        covering->dismissViewController(animated);
}
