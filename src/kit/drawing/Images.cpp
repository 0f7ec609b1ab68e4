/*
 * Finds resource images by name through one process-wide cache behind a mutex. The lock is
 * released while a file loads, so two threads may load the same name at once, and the later insert
 * wins.
 */
#include "kit/drawing/Images.h"

#include <QFile>
#include <QHash>
#include <QMutex>

namespace kit {

namespace {
QMutex& imagesMutex() {
    static QMutex m;
    return m;
}
QHash<QString, QImage>& imagesCache() {
    static QHash<QString, QImage> cache;
    return cache;
}
}  // namespace

QImage Images::named(const QString& name) {
    if (name.isEmpty()) return {};
    {
        QMutexLocker lock(&imagesMutex());
        auto it = imagesCache().constFind(name);
        if (it != imagesCache().constEnd()) return *it;
    }
    QImage image;
    const QString exact = resourcePrefix() + name;
    if (QFile::exists(exact)) image.load(exact);
    if (image.isNull() && !name.contains(QLatin1Char('.'))) {
        const QString png = exact + QStringLiteral(".png");
        if (QFile::exists(png)) image.load(png);
    }
    QMutexLocker lock(&imagesMutex());
    // Failed loads are kept as null images too, so a missing name is not tried again until
    // clearCache().
    imagesCache().insert(name, image);
    return image;
}

void Images::clearCache() {
    QMutexLocker lock(&imagesMutex());
    imagesCache().clear();
}

}  // namespace kit
