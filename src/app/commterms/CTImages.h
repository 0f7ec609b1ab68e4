#pragma once
// The commercial-terms screens' drawn images (assets/images/commterms.qrc, ":/images/<name>"), registered with the
// shared images before the first look-up.
#include <QImage>
#include <QString>

class CTImages {
public:
    static void registerResources();
    // A null image when there is none.
    static QImage named(const QString& name);
};
