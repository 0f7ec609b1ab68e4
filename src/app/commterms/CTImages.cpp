#include "app/commterms/CTImages.h"

#include "app/common/ZImages.h"
#include "kit/drawing/Images.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void commTermsImagesInitResource() { Q_INIT_RESOURCE(commterms); }

void CTImages::registerResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        ZImages::registerResources();
        commTermsImagesInitResource();
        // Look-ups made before the registration kept null images.
        kit::Images::clearCache();
    });
}

QImage CTImages::named(const QString& name) {
    registerResources();
    return kit::Images::named(name);
}
