#include "app/web/WebScreens.h"

#include "app/shell/ShellScreens.h"
#include "app/web/WebAddresses.h"
#include "app/web/ZContenedorWeb.h"

void WebScreens::install() {
    ShellScreens& screens = ShellScreens::shared();
    // The presenting controller adopts the container.
    screens.webPage = [](const QString& url, int tipo) -> kit::ViewController* {
        return ZContenedorWeb::initConURL(url, tipo).release();
    };
    screens.partnerWebPage = [](const QString& url, int tipo, const QString& partner) -> kit::ViewController* {
        return ZContenedorWeb::initConURL(url, tipo, partner, std::nullopt).release();
    };
    screens.workflowAddress = [] { return WebAddresses::workflowPage(); };
    screens.newPdvAddress = [] { return WebAddresses::newPdv(); };
}
