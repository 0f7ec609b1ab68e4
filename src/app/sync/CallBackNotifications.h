#pragma once
// The notifications the callback handler posts on the main thread, and the user-info keys that carry what
// they concern (the notification centre's object is an identity only, so values travel in the user info).
#include <QString>

struct CallBackNotifications {
    static inline const QString kConnectSuccess = QStringLiteral("SUPConnectSuccess");
    static inline const QString kConnectFailure = QStringLiteral("SUPConnectFailure");
    static inline const QString kLoginSuccess = QStringLiteral("SUPLoginSuccess");
    static inline const QString kLoginFailure = QStringLiteral("SUPLoginFailure");
    static inline const QString kSubscribeSuccess = QStringLiteral("SUPSubscribeSuccess");
    static inline const QString kImportSuccess = QStringLiteral("SUPImportSuccess");
    static inline const QString kTransactionCommit = QStringLiteral("SUPTransactionCommit");
    static inline const QString kSynchronizeSuccess = QStringLiteral("SUPSynchronizeSuccess");
    static inline const QString kModelErrorVersion = QStringLiteral("SUPMODELERRORVERSION");
    static inline const QString kReplaySuccess = QStringLiteral("SUPReplaySuccess");
    static inline const QString kUpdateProgressBar = QStringLiteral("UPDATE_PROGRESS_BAR");
    static inline const QString kPDVChangeFrenteSuccess = QStringLiteral("PDVChangeFrenteSuccess");
    static inline const QString kPDVChangeFrenteFailure = QStringLiteral("PDVCHangeFrenteFailure");
    static inline const QString kPDVChangeFrenteNCSuccess = QStringLiteral("PDVChangeFrenteNCSuccess");
    static inline const QString kPDVChangeFrenteNCFailure = QStringLiteral("PDVCHangeFrenteNCFailure");
    static inline const QString kInicioSincronizacion = QStringLiteral("kINICIO_SINCRONIZACION");
    static inline const QString kFinSincronizacion = QStringLiteral("kFIN_SINCRONIZACION");
    static inline const QString kActivitySyncEnd = QStringLiteral("ACTIVITYSYNC_END");
    static inline const QString kActualizarTablaTareas = QStringLiteral("kActualizarTablaTareas");
    static inline const QString kActualizarTablaNotif = QStringLiteral("kActualizarTablaNotif");
    static inline const QString kConsultaDCTerminada = QStringLiteral("consultaDCTerminada");
    // The back end refused an open activity's planning (kKey: ACTVT_ID, kMessage: the text to show).
    static inline const QString kActivityPlanFailure = QStringLiteral("ActivityPlanFailure");
    // A refused change was kept for the user (kMessage: what and why); the lists of pending work show it again.
    static inline const QString kCambioRechazado = QStringLiteral("kCambioRechazado");

    // User-info keys.
    // The replayed business object (std::shared_ptr<mobile::LocalEntity> in the QVariant).
    static inline const QString kObject = QStringLiteral("object");
    // The replayed object's class name ("SUP_MIRVOPDV_HEAD") and key text.
    static inline const QString kClassName = QStringLiteral("className");
    static inline const QString kKey = QStringLiteral("key");
    // A point of sale's key: the front change that succeeded, or the last one at the start and end of a
    // synchronization (absent until one succeeded).
    static inline const QString kPdvKey = QStringLiteral("PDV_KEY");
    // The text to show for a refused change.
    static inline const QString kMessage = QStringLiteral("message");
    // The back end's message of the refused operation, when it sent one.
    static inline const QString kError = QStringLiteral("ERROR");
    // With a held back-end error: the refused point-of-sale head's key.
    static inline const QString kPdvHead = QStringLiteral("PDV_HEAD");

    // User contexts of synchronizations whose end screens wait for.
    static inline const QString kSincronizacionAgenda = QStringLiteral("kSINCRONIZACION_AGENDA");
    static inline const QString kSincronizacionTareas = QStringLiteral("SincronizacionTareas");
    static inline const QString kSincronizacionNotif = QStringLiteral("SincronizacionNotif");
    static inline const QString kSyncGrpPdvJOQDW = QStringLiteral("SyncGrpPdvJOQDW");
};
