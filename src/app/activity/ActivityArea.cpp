#include "app/activity/ActivityArea.h"

#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZActivityRoot.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

#include <memory>

void ActivityArea::install() {
    ScreenKindRegistry::shared().registerChain(ZActivityDetail::staticMetaObject);
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    ShellScreens::shared().activityCreation = [](const QString& partner, const QString& role) -> kit::ViewController* {
        return ZCreacionActividad::initConInterlocutor(partner, role);
    };
    // The detail and, for the menu column, the activity's own column that finishes it; without a column the
    // detail offers "Finalizar" itself.
    ShellScreens::shared().activity = [](const ZActivityRef& activity, int kind, RootViewController* column,
                                         kit::NavigationController* detailNavigation) {
        ActivityScreens screens;
        auto* detail = new ZActivityDetail(activity, kind);
        screens.detail = detail;
        detail->setNavigateDelegate(column);
        if (!column) {
            detail->setFinalizarPropio(true);
            return screens;
        }
        auto* menu = new ZActivityRoot(kit::TableViewStyle::Plain);
        menu->setDelegate(column);
        menu->setDetailView(detailNavigation);
        detail->setRootDelegate(menu);
        screens.menu = menu;
        return screens;
    };
}
