#pragma once
// Notifications of the application's own life that screens of any area observe.
#include <QString>

struct AppNotifications {
    // Posted when the application is about to close: open forms save or drop what they hold.
    static inline const QString kExitApp = QStringLiteral("EXITAPP");
};
