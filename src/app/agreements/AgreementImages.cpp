#include "app/agreements/AgreementImages.h"

#include "app/common/ZImages.h"
#include "kit/drawing/Images.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void agreementImagesInitResource() { Q_INIT_RESOURCE(agreements); }

void AgreementImages::registerResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        ZImages::registerResources();
        agreementImagesInitResource();
        // Look-ups made before the registration kept null images.
        kit::Images::clearCache();
    });
}

QImage AgreementImages::named(const QString& name) {
    registerResources();
    return kit::Images::named(name);
}
