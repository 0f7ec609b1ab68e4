#pragma once
// The device settings' bundled defaults: the specifier list compiled into the application.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace foundation {

class SettingsBundle {
public:
    // Resource path of the bundled root list.
    static QString rootListPath();
    // The "PreferenceSpecifiers" list in its order, each specifier a map that may carry "Key", "DefaultValue",
    // "Title" and "Type"; empty when the bundle cannot be read.
    static QVariantList preferenceSpecifiers();
    // Key -> "DefaultValue" of every specifier that has both.
    static QVariantMap specifierDefaults();
};

}  // namespace foundation
