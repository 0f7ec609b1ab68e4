#include "app/common/ZImages.h"

#include "kit/drawing/Images.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void zimagesInitResource() { Q_INIT_RESOURCE(images); }

void ZImages::registerResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        zimagesInitResource();
        // Look-ups made before the registration kept null images.
        kit::Images::clearCache();
    });
}

QImage ZImages::named(const QString& name) {
    registerResources();
    return kit::Images::named(name);
}
