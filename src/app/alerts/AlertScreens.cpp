/*
 * Hands the shell capture-free factories for the alert summary, the notice list and a point of
 * sale's alerts, and registers the last as a history kind: installing builds no screen, and each
 * factory call allocates a new one for its caller.
 */
#include "app/alerts/AlertScreens.h"

#include "app/alerts/MainTableViewController.h"
#include "app/alerts/ZAlertList.h"
#include "app/alerts/ZAvisoList.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/HistoryJump.h"
#include "app/shell/ShellScreens.h"

void AlertScreens::install() {
    ShellScreens& screens = ShellScreens::shared();
    screens.alertList = [](navigateMainTableProtocol* delegate) -> HomePaneList* {
        return new MainTableViewController(delegate);
    };
    screens.noticeList = []() -> HomePaneList* { return new ZAvisoList(kit::TableViewStyle::Grouped); };
    screens.pointOfSaleAlerts = [](const QString& pdvKey) -> kit::ViewController* {
        return new ZAlertList(kit::TableViewStyle::Grouped, pdvKey);
    };
    // A panel of the point-of-sale menu.
    ScreenKindRegistry::shared().registerKind(QString::fromLatin1(kAlertListKind), HistoryJump::kZPDVGeneric);
}
