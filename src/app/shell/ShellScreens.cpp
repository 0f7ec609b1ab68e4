/*
 * Keeps one shared set of replaceable factories and look-ups, and fills the six slots the shell
 * provides itself: three home lists, the distributor check and two activity look-ups. The other
 * slots stay empty until something assigns them, so callers must test a slot first: calling an
 * empty std::function throws.
 */
#include "app/shell/ShellScreens.h"

#include "app/shell/HomeAlertList.h"
#include "app/shell/HomeNoticeList.h"
#include "app/shell/HomeTaskList.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVORESELLER.h"

#include <exception>

namespace {
namespace FILE_LOCAL {

// An activity of the device by its identifier; a database that cannot be read finds nothing (logged).
template <class Activity>
std::optional<ZActivityRef> activityById(const QString& id, bool open) {
    try {
        auto found = Activity::findByPrimaryKey(id.toStdString());
        if (!found) return std::nullopt;
        std::optional<QString> status;
        // The status stays unset for a closed activity and for an open one whose STATUS is null.
        if (open && found->STATUS()) status = QString::fromStdString(*found->STATUS());
        return ZActivityRef{found, id, open, status};
    } catch (const std::exception& e) {
        MLOG_ERROR("Actividad %@ no encontrada: %@", id.toStdString(), std::string(e.what()));
        return std::nullopt;
    }
}

}  // namespace FILE_LOCAL
}  // namespace

ShellScreens& ShellScreens::shared() {
    static ShellScreens screens;
    return screens;
}

ShellScreens::ShellScreens() { installDefaults(); }

void ShellScreens::reset() {
    // A fresh set empties every slot, one added later included, and puts the shell's own back.
    *this = ShellScreens();
}

void ShellScreens::installDefaults() {
    alertList = [](navigateMainTableProtocol* delegate) { return new HomeAlertList(delegate); };
    taskList = [](ZTareaListDelegate* delegate) { return new HomeTaskList(delegate); };
    noticeList = [] { return new HomeNoticeList; };
    // A failed read answers false, just like a missing row; only the log tells them apart.
    distributorExists = [](const QString& number) {
        try {
            return SUP_MIRVORESELLER::findByPrimaryKey(number.toStdString()) != nullptr;
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo buscar el distribuidor %@: %@", number.toStdString(), e.what());
            return false;
        }
    };
    // The two look-ups differ in the table searched and in the open flag, which is also stored in
    // the returned reference.
    openActivity = [](const QString& id) { return FILE_LOCAL::activityById<SUP_MIRVOACTVT_ACTIVE>(id, true); };
    closedActivity = [](const QString& id) { return FILE_LOCAL::activityById<SUP_MIRVOACTVT_CLOSED>(id, false); };
}
