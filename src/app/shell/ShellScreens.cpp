#include "app/shell/ShellScreens.h"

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
    agenda = nullptr;
    activity = nullptr;
    webPage = nullptr;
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
    installDefaults();
}

void ShellScreens::installDefaults() {}
