/*
 * Registers the weekly calendar's screen kind and hands the shell a factory, which builds a new
 * ZWeekCalendar from the split controller and delegate at each call.
 */
#include "app/agenda/AgendaArea.h"

#include "app/agenda/ZWeekCalendar.h"
#include "app/settings/NavigationHistory.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellScreens.h"

void AgendaArea::install() {
    ScreenKindRegistry::shared().registerChain(ZWeekCalendar::staticMetaObject);
    ShellScreens::shared().agenda = [](kit::SplitViewController* tempController,
                                       RootViewController* delegate) -> kit::ViewController* {
        return new ZWeekCalendar(tempController, delegate);
    };
}
