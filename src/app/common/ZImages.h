#pragma once
// The application's drawn images (assets/images, ":/images/<name>"). The resources live in a static
// library, so they are registered explicitly before the first look-up.
#include <QImage>
#include <QString>

class ZImages {
public:
    // Registers the image resources once; safe from any thread.
    static void registerResources();
    // The image of that name, or a null image when there is none.
    static QImage named(const QString& name);
};
