#pragma once
// The build constants the commercial-terms screens depend on, as values, so that tests drive every branch:
// the edition, the manager type ("GC" may delete lines, "GA" only reads) and the synchronization type.
#include "app/config/Edition.h"

#include <QString>

struct CTEdicion {
    QString appType;
    QString appGes;
    QString syncType;

    static CTEdicion build() {
        auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); };
        return {text(kAppType), text(kAppGes), text(kSyncType)};
    }
    bool gestorComercial() const { return appGes == QLatin1String("GC"); }
    bool soloLectura() const { return appGes == QLatin1String("GA"); }
    // The commercial terms exist in the QELT edition outside production only.
    bool conCondiciones() const { return appType == QLatin1String("QELT") && syncType != QLatin1String("PROD"); }
};
