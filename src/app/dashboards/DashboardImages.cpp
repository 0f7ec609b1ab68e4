#include "app/dashboards/DashboardImages.h"

#include "app/common/ZImages.h"
#include "kit/drawing/Images.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void dashboardImagesInitResource() { Q_INIT_RESOURCE(dashboards); }

void DashboardImages::registerResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        ZImages::registerResources();
        dashboardImagesInitResource();
        // Look-ups made before the registration kept null images.
        kit::Images::clearCache();
    });
}

QImage DashboardImages::named(const QString& name) {
    registerResources();
    return kit::Images::named(name);
}
