#pragma once
// The panels' drawn images (assets/images/pdvpanels.qrc, ":/images/<name>").
#include <QImage>
#include <QString>

class PVPanelImages {
public:
    // A null image when there is none.
    static QImage named(const QString& name);
};
