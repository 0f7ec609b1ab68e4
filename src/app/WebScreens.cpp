#include "app/WebScreens.h"

#include "app/shell/ShellScreens.h"
#include "app/web/WebAddresses.h"
#include "app/web/ZContenedorWeb.h"

void WebScreens::install() {
    ShellScreens& screens = ShellScreens::shared();
    // The presenting controller adopts the container.
    screens.webPage = [](const QString& url, int tipo) -> kit::ViewController* {
        return ZContenedorWeb::initConURL(url, tipo).release();
    };
    screens.webPageWithRequest = [](const WebPageScreenRequest& r) -> kit::ViewController* {
        auto page = r.accion   ? ZContenedorWeb::initConURL(r.url, r.accion, r.codigo, r.orgventa, r.tipo)
                    : r.motivo ? ZContenedorWeb::initConURL(r.url, r.tipo, r.pdv, r.motivo, r.codigo, r.orgventa)
                               : ZContenedorWeb::initConURL(r.url, r.tipo, r.pdv, std::nullopt);
        page->setDelegate(r.owner);
        if (r.frame) page->setBFrame(*r.frame);
        return page.release();
    };
    screens.workflowAddress = [] { return WebAddresses::workflowPage(); };
    screens.newPdvAddress = [] { return WebAddresses::newPdv(); };
}
