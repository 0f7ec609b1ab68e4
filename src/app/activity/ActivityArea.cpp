#include "app/activity/ActivityArea.h"

#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/shell/ShellScreens.h"

#include <memory>

void ActivityArea::install() {
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    ShellScreens::shared().activityCreation = [](const QString& partner, const QString& role) -> kit::ViewController* {
        return ZCreacionActividad::initConInterlocutor(partner, role);
    };
}
