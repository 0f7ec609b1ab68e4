#pragma once
// Texts and numbers the shell shares with the start-up and with the screens it opens: the business-partner
// role of a point of sale, status codes, connection codes of the status panel, module and view tags, and the
// names of the notifications the shell listens to.
#include <QString>

// Business-partner role of a point of sale; any other role is a distributor.
inline const QString kZPDV = QStringLiteral("ZCRPDV");

// Connection codes the status panel reports to the home pane.
inline const QString kStC = QStringLiteral("C");
inline const QString kStN = QStringLiteral("N");
inline const QString kStS = QStringLiteral("S");
inline const QString kStSC = QStringLiteral("SC");
inline const QString kStW = QStringLiteral("W");

// Status codes of alerts, tasks, notices and activities.
inline const QString kStatusPending = QStringLiteral("E0001");
inline const QString kStatusFinal = QStringLiteral("E0003");

// Synchronization contexts whose end refreshes the task and notice lists.
inline const QString kSincronizacionTareas = QStringLiteral("SincronizacionTareas");
inline const QString kSincronizacionNotif = QStringLiteral("SincronizacionNotif");

// Notification names the change bridge listens to besides its own.
inline const QString kSyncOnDemand = QStringLiteral("onDemand");
inline const QString kSyncError = QStringLiteral("kSyncError");
inline const QString kSyncChargeCDB = QStringLiteral("chargerFromCDB");
inline const QString kRemoveView = QStringLiteral("kRemoveView");

// The text of the start-up loading overlay (the trailing blanks are part of it).
inline const QString kSyncInitCharge =
    QStringLiteral("Sincronización diaria de los datos. Por favor no cierre la aplicación     ");

// Tags of the menu buttons (the modules) and of the views the shell finds again by tag.
struct ShellTag {
    static constexpr int kPuntosVenta = 9000;
    static constexpr int kAgenda = 9100;
    static constexpr int kDistribuidores = 9200;
    static constexpr int kAcciones = 9300;
    static constexpr int kPaginaWeb = 9400;
    // The loading overlay laid over both columns (a direct subview of the split view).
    static constexpr int kSyncOverlay = 707000;
    // The status panel pulled down over the home pane.
    static constexpr int kStatusPanel = 75000005;
};

// Names of the notifications the shell observes; the start-up and the callback handler post them on the main
// thread. A notification whose object is a text carries it in its user info under kObjectKey, since the
// notification centre's object is only an identity.
struct ShellNotification {
    static inline const QString kObjectKey = QStringLiteral("object");

    static inline const QString kConnectSuccess = QStringLiteral("SUPConnectSuccess");
    static inline const QString kConnectFailure = QStringLiteral("SUPConnectFailure");
    static inline const QString kInicioSincronizacion = QStringLiteral("kINICIO_SINCRONIZACION");
    static inline const QString kFinSincronizacion = QStringLiteral("kFIN_SINCRONIZACION");
    static inline const QString kModelErrorVersion = QStringLiteral("SUPMODELERRORVERSION");
    static inline const QString kConnectionTimeout = QStringLiteral("CONNECTION_TIMEOUT");
    static inline const QString kOnConnectSuccess = QStringLiteral("ON_CONNECT_SUCCESS");
    static inline const QString kErrorInLogin = QStringLiteral("ERROR_IN_LOGIN");
    static inline const QString kWaitingForLogin = QStringLiteral("WAITING_FOR_LOGIN");
    static inline const QString kSubsMv01Ok = QStringLiteral("SUBS_MV01_OK");
    static inline const QString kInitializingDailySync = QStringLiteral("INITIALIZING_DAILY_SYNC");
    static inline const QString kActScheduledEnd = QStringLiteral("ActScheduledEnd");
    static inline const QString kActualizarTablaTareas = QStringLiteral("kActualizarTablaTareas");
    static inline const QString kActualizarTablaNotif = QStringLiteral("kActualizarTablaNotif");
    static inline const QString kTaskReceive = QStringLiteral("TASK_RECEIVE");
    static inline const QString kSyncMv01Completed = QStringLiteral("SYNC_MV01_COMPLETED");
    static inline const QString kInitChargeInit = QStringLiteral("initChargeInit");
    static inline const QString kDailySincError = QStringLiteral("ZDailySincError");
    static inline const QString kUpdateProgressBar = QStringLiteral("UPDATE_PROGRESS_BAR");
    static inline const QString kControllerImport = QStringLiteral("ControllerImport");
    static inline const QString kControllerReplay = QStringLiteral("ControllerReplay");
    static inline const QString kControllerSync = QStringLiteral("ControllerSync");
    static inline const QString kControllerSyncStart = QStringLiteral("ControllerSyncStart");
};
