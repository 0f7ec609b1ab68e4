#pragma once
// Reading helpers shared by the settings controller's sources.
#include "foundation/UserDefaults.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace settings_detail {

// Held for the length of one operation, so a store swapped meanwhile stays alive.
inline std::shared_ptr<foundation::UserDefaults> store() { return foundation::UserDefaults::standardShared(); }

// The value as stored (registered defaults aside), as text; nothing when nothing is stored.
inline std::optional<QString> storedText(const foundation::UserDefaults& defaults, const QString& key) {
    const QVariant value = defaults.storedObjectForKey(key);
    if (!value.isValid()) return std::nullopt;
    return value.toString();
}

// The value when it is text (registered defaults included).
inline std::optional<QString> userDefaultText(const foundation::UserDefaults& defaults, const QString& key) {
    return defaults.stringForKey(key);
}

// How an absent text shows in a log line.
inline std::string logText(const std::optional<QString>& text) { return text ? text->toStdString() : "(null)"; }

}  // namespace settings_detail
