#include "app/shell/ShellImages.h"

#include "app/common/ZImages.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Images.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void shellImagesInitResource() { Q_INIT_RESOURCE(shell); }

void ShellImages::registerResources() {
    static std::once_flag once;
    std::call_once(once, [] {
        ZImages::registerResources();
        shellImagesInitResource();
        // Look-ups made before the registration kept null images.
        kit::Images::clearCache();
    });
}

QImage ShellImages::named(const QString& name) {
    registerResources();
    return kit::Images::named(name);
}

QBrush ShellImages::pattern(const QString& name) { return kit::Color::patternImage(named(name)); }
