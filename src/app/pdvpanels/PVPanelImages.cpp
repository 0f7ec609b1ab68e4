#include "app/pdvpanels/PVPanelImages.h"

#include "app/shell/ShellImages.h"
#include "kit/drawing/Images.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void pdvPanelImagesInitResource() { Q_INIT_RESOURCE(pdvpanels); }

QImage PVPanelImages::named(const QString& name) {
    static std::once_flag once;
    std::call_once(once, [] {
        ShellImages::registerResources();
        pdvPanelImagesInitResource();
        // Look-ups made before the registration kept null images.
        kit::Images::clearCache();
    });
    return kit::Images::named(name);
}
