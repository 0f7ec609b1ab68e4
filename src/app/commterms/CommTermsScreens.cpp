/*
 * Hooks the two commercial-terms screens into the shell as factories, so the shell can open them
 * without knowing their classes. install() has to run before either is asked for.
 */
#include "app/commterms/CommTermsScreens.h"

#include "app/commterms/ZCommTerms.h"
#include "app/commterms/ZCommTermsMain.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

void CommTermsScreens::install() {
    ShellScreens& screens = ShellScreens::shared();
    screens.pointOfSaleCommTermsMain = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        // An empty key is the instance only the navigation history records.
        auto* home = new ZCommTermsMain(request.pdvKey);
        // The requester becomes the delegate before the screen is handed over.
        home->setDelegate(request.owner);
        return home;
    };
    screens.pointOfSaleCommTerms = [](const PointOfSaleScreenRequest& request) -> kit::ViewController* {
        auto* list = new ZCommTerms(request.pdvKey);
        list->setDelegate(request.owner);
        return list;
    };
    // Each class passes its own meta-object, which Qt gives it only if it declares Q_OBJECT.
    ScreenKindRegistry::shared().registerChain(ZCommTermsMain::staticMetaObject);
    ScreenKindRegistry::shared().registerChain(ZCommTerms::staticMetaObject);
}
