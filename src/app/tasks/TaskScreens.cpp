#include "app/tasks/TaskScreens.h"

#include "app/shell/ShellScreens.h"
#include "app/tasks/ZTareaList.h"

void TaskScreens::install() {
    ShellScreens::shared().taskList = [](ZTareaListDelegate* delegate) -> HomePaneList* {
        auto* list = new ZTareaList(kit::TableViewStyle::Grouped);
        list->setDelegate(delegate);
        return list;
    };
}
