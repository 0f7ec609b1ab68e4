#include "app/activity/ActivityArea.h"

#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

#include <QPointer>

#include <memory>

void ActivityArea::install() {
    ScreenKindRegistry::shared().registerChain(ZActivityDetail::staticMetaObject);
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    ShellScreens::shared().activityCreation = [](const QString& partner, const QString& role) -> kit::ViewController* {
        // No partner: the agenda's form, for any type.
        if (partner.isEmpty()) return new ZCreacionActividad;
        return ZCreacionActividad::initConInterlocutor(partner, role);
    };
    ShellScreens::shared().activityCreationIndirect = [](const QString& partner,
                                                         const QString& role) -> kit::ViewController* {
        return ZCreacionActividad::initVistaIndirecto(partner, role);
    };
    // The detail; the activity's own menu column has not come yet, so none is offered beside it.
    ShellScreens::shared().activity = [](const ZActivityRef& activity, int kind, RootViewController*,
                                         kit::NavigationController*) {
        ActivityScreens screens;
        auto* detail = new ZActivityDetail(activity, kind);
        screens.detail = detail;
        screens.setFromHistory = [detail = QPointer<ZActivityDetail>(detail)](bool on) {
            if (detail) detail->setFromHistory(on);
        };
        return screens;
    };
}
