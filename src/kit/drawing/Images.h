#pragma once
// Images by name from the application's resources (":/images/<name>"). A missing image is a null image,
// never an error: screens draw nothing where it would go.
#include <QImage>
#include <QString>

namespace kit {

class Images {
public:
    // "name.png", or "name" (".png" is tried after the exact name). Loaded once and kept.
    static QImage named(const QString& name);
    // Drops the kept images (tests that add resources at run time).
    static void clearCache();
    static QString resourcePrefix() { return QStringLiteral(":/images/"); }
};

}  // namespace kit
