/*
 * Connects the shell's point-of-sale slots to the concrete panels, so the shell opens a panel by
 * calling a factory and never names its class. install() first registers the panel classes as
 * screen kinds, then stores one factory per slot. A factory runs only when its slot is called: it
 * builds a new panel from the request and connects it to the menu that asked.
 */
#include "app/pdvpanels/PdvPanelScreens.h"

#include "app/pdvpanels/PVActivations.h"
#include "app/pdvpanels/PVActivities.h"
#include "app/pdvpanels/PVActivityHistory.h"
#include "app/pdvpanels/PVComment.h"
#include "app/pdvpanels/PVContact.h"
#include "app/pdvpanels/PVContactDetail.h"
#include "app/pdvpanels/PVGeneralInformation.h"
#include "app/pdvpanels/PVOrigin.h"
#include "app/pdvpanels/PVOther.h"
#include "app/pdvpanels/PVStatus.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

namespace {

// The menu that opens a panel is its owner and its master.
template <class Panel>
Panel* wired(Panel* panel, const PointOfSaleScreenRequest& request) {
    // The cast gives null when the menu does not implement the protocol; the panel then gets a
    // null delegate but still has the menu as its master.
    panel->setDelegate(dynamic_cast<ZPDVGenericDelegate*>(request.menu));
    panel->setMaster(request.menu);
    // Without a root controller in the request the setter is not called, so the panel keeps its
    // own default.
    if (request.rootViewController) panel->setRootViewController(request.rootViewController);
    return panel;
}

template <class Panel>
PointOfSaleScreenFactory panelFactory() {
    // Captures nothing, so the stored factory depends on no object's lifetime; each call makes
    // another panel.
    return [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        return wired(new Panel(kit::TableViewStyle::Grouped, request.pdvKey), request);
    };
}

}  // namespace

void PdvPanelScreens::install() {
    ScreenKindRegistry& kinds = ScreenKindRegistry::shared();
    kinds.registerChain(PVStatus::staticMetaObject);
    kinds.registerChain(PVOrigin::staticMetaObject);
    kinds.registerChain(PVOther::staticMetaObject);
    kinds.registerChain(PVComment::staticMetaObject);
    kinds.registerChain(PVContact::staticMetaObject);
    kinds.registerChain(PVContactDetail::staticMetaObject);
    // The activity history, like the contact detail, gets a kind here but no slot below.
    kinds.registerChain(PVActivityHistory::staticMetaObject);
    kinds.registerChain(PVActivations::staticMetaObject);
    kinds.registerChain(PVActivities::staticMetaObject);
    kinds.registerChain(PVGeneralInformation::staticMetaObject);

    ShellScreens& screens = ShellScreens::shared();
    screens.pointOfSaleStatus = panelFactory<PVStatus>();
    screens.pointOfSaleOrigins = panelFactory<PVOrigin>();
    screens.pointOfSaleOther = panelFactory<PVOther>();
    screens.pointOfSaleComment = panelFactory<PVComment>();
    screens.pointOfSaleActivations = panelFactory<PVActivations>();
    screens.pointOfSaleContacts = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        // Empty role: a point of sale's contacts.
        const QString role = request.role.isEmpty() ? PVContact::kZPDV : request.role;
        return wired(new PVContact(kit::TableViewStyle::Grouped, request.pdvKey, role), request);
    };
    // Not built through wired(): the delegate is cast to this panel's own protocol and no master
    // is set.
    screens.pointOfSaleGeneralInformation = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* panel = new PVGeneralInformation(kit::TableViewStyle::Plain, request.pdvKey);
        panel->setDelegate(dynamic_cast<PVGeneralInformationProtocol*>(request.menu));
        panel->setPopShowController(request.popShowController);
        if (request.rootViewController) panel->setRootViewController(request.rootViewController);
        return panel;
    };
    screens.pointOfSaleActivities = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* panel = new PVActivities(kit::TableViewStyle::Grouped, request.pdvKey);
        // An empty role becomes "P"; any other passes unchanged.
        panel->setBpRol(request.role.isEmpty() ? QStringLiteral("P") : request.role);
        panel->setDelegate(dynamic_cast<PVActivitiesProtocol*>(request.menu));
        if (request.rootViewController) panel->setRootViewController(request.rootViewController);
        return panel;
    };
}
