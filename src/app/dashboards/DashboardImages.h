#pragma once
// The dashboards' drawn images (assets/images/dashboards.qrc, ":/images/<name>"), registered with the shared
// images before the first look-up.
#include <QImage>
#include <QString>

class DashboardImages {
public:
    // Registers the dashboards' and the shared image resources once; safe from any thread.
    static void registerResources();
    // A null image when there is none.
    static QImage named(const QString& name);
};
