#include "app/shell/ShellScreens.h"

#include "app/shell/HomeAlertList.h"
#include "app/shell/HomeNoticeList.h"
#include "app/shell/HomeTaskList.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVORESELLER.h"

#include <exception>

namespace shell_screens_detail {

// An activity of the device by its identifier; a database that cannot be read finds nothing (logged).
template <class Activity>
std::optional<ZActivityRef> activityById(const QString& id, bool open) {
    try {
        auto found = Activity::findByPrimaryKey(id.toStdString());
        if (!found) return std::nullopt;
        std::optional<QString> status;
        if (open && found->STATUS()) status = QString::fromStdString(*found->STATUS());
        return ZActivityRef{found, id, open, status};
    } catch (const std::exception& e) {
        MLOG_ERROR("Actividad %@ no encontrada: %@", id.toStdString(), std::string(e.what()));
        return std::nullopt;
    }
}

}  // namespace shell_screens_detail

ShellScreens& ShellScreens::shared() {
    static ShellScreens screens;
    return screens;
}

ShellScreens::ShellScreens() { installDefaults(); }

void ShellScreens::reset() {
    pointOfSaleDetail = nullptr;
    distributorDetail = nullptr;
    actionDetail = nullptr;
    pointOfSaleList = nullptr;
    distributorList = nullptr;
    actionList = nullptr;
    actionFromActivation = nullptr;
    agenda = nullptr;
    activity = nullptr;
    webPage = nullptr;
    webPageWithRequest = nullptr;
    workflowAddress = nullptr;
    newPdvAddress = nullptr;
    supportScreen = nullptr;
    resyncScreen = nullptr;
    openActivity = nullptr;
    closedActivity = nullptr;
    distributorExists = nullptr;
    alertList = nullptr;
    taskList = nullptr;
    noticeList = nullptr;
    pointOfSaleAlerts = nullptr;
    activityCreation = nullptr;
    activityCreationIndirect = nullptr;
    pointOfSaleGeneralInformation = nullptr;
    pointOfSaleContacts = nullptr;
    pointOfSaleOrigins = nullptr;
    pointOfSaleStatus = nullptr;
    pointOfSaleOther = nullptr;
    pointOfSaleComment = nullptr;
    pointOfSaleActivities = nullptr;
    pointOfSaleActivations = nullptr;
    pointOfSaleSegmentation = nullptr;
    pointOfSaleNonBeerFronts = nullptr;
    pointOfSaleVolumePotential = nullptr;
    pointOfSaleAgreements = nullptr;
    pointOfSaleEarlierAgreements = nullptr;
    pointOfSaleInstalledBase = nullptr;
    pointOfSaleMonthlySales = nullptr;
    pointOfSaleDailySales = nullptr;
    pointOfSaleProfitAndLoss = nullptr;
    pointOfSaleCommTermsMain = nullptr;
    pointOfSaleCommTerms = nullptr;
    installDefaults();
}

void ShellScreens::installDefaults() {
    alertList = [](navigateMainTableProtocol* delegate) { return new HomeAlertList(delegate); };
    taskList = [](ZTareaListDelegate* delegate) { return new HomeTaskList(delegate); };
    noticeList = [] { return new HomeNoticeList; };
    distributorExists = [](const QString& number) {
        try {
            return SUP_MIRVORESELLER::findByPrimaryKey(number.toStdString()) != nullptr;
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo buscar el distribuidor %@: %@", number.toStdString(), e.what());
            return false;
        }
    };
    openActivity = [](const QString& id) { return shell_screens_detail::activityById<SUP_MIRVOACTVT_ACTIVE>(id, true); };
    closedActivity = [](const QString& id) { return shell_screens_detail::activityById<SUP_MIRVOACTVT_CLOSED>(id, false); };
}
