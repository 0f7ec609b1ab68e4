#pragma once
// Notifications of the application's own life that screens of any area observe.
#include <QString>

struct AppNotifications {
    // Posted when the application is about to close: open forms save or drop what they hold.
    static inline const QString kExitApp = QStringLiteral("EXITAPP");
    // Posted on the main thread when a synchronization run ends, whatever its outcome; kSyncPackage names the
    // package it ran for ("MIRVO:1.0") when it ran for one.
    static inline const QString kFinSincronizacion = QStringLiteral("kFIN_SINCRONIZACION");
    static inline const QString kSyncPackage = QStringLiteral("SYNC_PACKAGE");
};
