/*
 * Fills the application's shared registries with the activity area's parts: the detail's screen
 * kind, the pending closings, the intents for closing and survey, and the functions with which the
 * shell creates activity screens. Nothing is built at install time; each function makes its screen
 * when the shell calls it.
 */
#include "app/activity/ActivityArea.h"

#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivityCreationData.h"
#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZActivityRoot.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/operations/Intents.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/ShellScreens.h"

#include <QPointer>

#include <memory>

void ActivityArea::install() {
    ScreenKindRegistry::shared().registerChain(ZActivityDetail::staticMetaObject);
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    // Declares the closing's kind with its named steps.
    Intents::declare(ActivityClosing::intent());
    Intents::declare(ActivitySurvey::intent());
    ShellScreens::shared().activityCreation = [](const QString& partner, const QString& role) -> kit::ViewController* {
        // No partner: the agenda's form, for any type.
        if (partner.isEmpty()) return new ZCreacionActividad;
        return ZCreacionActividad::initConInterlocutor(partner, role);
    };
    ShellScreens::shared().activityCreationIndirect = [](const QString& partner, const QString& role) -> kit::ViewController* {
        return ZCreacionActividad::initVistaIndirecto(partner, role);
    };
    // Answers whether any type is offered without building a form.
    ShellScreens::shared().activityCreationOffers = [](const QString& partner, const QString& role, bool indirect) {
        return ActivityCreationData::offersTypes(partner.toStdString(), role, indirect);
    };
    // The detail and, for the menu column, the activity's own column that finishes it; without a column the
    // detail offers "Finalizar" itself.
    ShellScreens::shared().activity = [](const ZActivityRef& activity, int kind, RootViewController* column,
                                         kit::NavigationController* detailNavigation) {
        ActivityScreens screens;
        auto* detail = new ZActivityDetail(activity, kind);
        screens.detail = detail;
        // The caller may keep this function longer than the detail lives; the QPointer turns a
        // late call into nothing.
        screens.setFromHistory = [detail = QPointer<ZActivityDetail>(detail)](bool on) {
            if (detail) detail->setFromHistory(on);
        };
        detail->setNavigateDelegate(column);
        // Without a column, screens.menu is not assigned here.
        if (!column) {
            detail->setFinalizarPropio(true);
            return screens;
        }
        auto* menu = new ZActivityRoot(kit::TableViewStyle::Plain);
        menu->setDelegate(column);
        menu->setDetailView(detailNavigation);
        // Links the two screens: the detail reports to the menu, while both have the column as
        // delegate.
        detail->setRootDelegate(menu);
        screens.menu = menu;
        return screens;
    };
}
