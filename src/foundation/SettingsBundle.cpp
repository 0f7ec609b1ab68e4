/*
 * Reads the settings list from a JSON resource built into the application and derives the default
 * values from it. Nothing is cached: each call parses the resource again.
 */
#include "foundation/SettingsBundle.h"

#include "mobile/log/Logger.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace foundation {

QString SettingsBundle::rootListPath() { return QStringLiteral(":/settings/Root.json"); }

QVariantList SettingsBundle::preferenceSpecifiers() {
    QFile file(rootListPath());
    if (!file.open(QIODevice::ReadOnly)) {
        MLOG_ERROR("No se encuentra la lista de ajustes %@", rootListPath().toStdString());
        return {};
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A document whose root is an array is refused as well.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        MLOG_ERROR("Lista de ajustes no valida: %@", error.errorString().toStdString());
        return {};
    }
    // A missing or non-array entry gives an empty list without an error.
    return document.object().value(QStringLiteral("PreferenceSpecifiers")).toArray().toVariantList();
}

QVariantMap SettingsBundle::specifierDefaults() {
    QVariantMap defaults;
    for (const QVariant& entry : preferenceSpecifiers()) {
        const QVariantMap specifier = entry.toMap();
        const QString key = specifier.value(QStringLiteral("Key")).toString();
        // Presence is tested, not the value, so false, 0 or an empty string still counts as a
        // default. If a key occurs twice, the later specifier wins.
        if (!key.isEmpty() && specifier.contains(QStringLiteral("DefaultValue")))
            defaults.insert(key, specifier.value(QStringLiteral("DefaultValue")));
    }
    return defaults;
}

}  // namespace foundation
