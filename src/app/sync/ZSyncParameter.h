#pragma once
// Class operations over the synchronization of business objects: the synchronization user written into the
// synchronization parameters of every synchronized entity (the user whose rows each one downloads), the
// group synchronizations that bring back the changes of one package, and the two times kept in the user
// defaults ("kLastAllSync", "kLastAsk"). Everything runs on the caller's thread; a synchronization blocks it.
#include "app/settings/SyncProfileAccess.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class ZSyncParameter {
public:
    ZSyncParameter() = delete;

    static inline const QString kLastAllSync = QStringLiteral("kLastAllSync");
    static inline const QString kLastAsk = QStringLiteral("kLastAsk");

    // Groups of the lists below.
    static inline const QString kSyncGrpActvtActive = QStringLiteral("SyncGrpActvtActive");
    static inline const QString kSyncGrpClosedActvtLoadCtrl = QStringLiteral("SyncGrpClosedActvtLoadCtrl");
    static inline const QString kSyncGrpActiveActvtLoadCtrl = QStringLiteral("SyncGrpActiveActvtLoadCtrl");
    static inline const QString kSyncGrpActvtClosed = QStringLiteral("SyncGrpActvtClosed");
    static inline const QString kSyncGrpPdvData = QStringLiteral("SyncGrpPdvData");
    static inline const QString kSyncGrpTaskData = QStringLiteral("SyncGrpTaskData");
    static inline const QString kSyncGrpNotifData = QStringLiteral("SyncGrpNotifData");
    static inline const QString kSyncGrpAlertActive = QStringLiteral("SyncGrpAlertActive");
    static inline const QString kSyncGrpTaskLoadCtrl = QStringLiteral("SyncGrpTaskLoadCtrl");
    static inline const QString kSyncGrpNotifLoadCtrl = QStringLiteral("SyncGrpNotifLoadCtrl");
    static inline const QString kSyncGrpResellerData = QStringLiteral("SyncGrpResellerData");
    static inline const QString kSyncGrpActiveAlertsLoadCtrl = QStringLiteral("SyncGrpActiveAlertsLoadCtrl");
    static inline const QString kSyncGrpPdvLoadCtrl = QStringLiteral("SyncGrpPdvLoadCtrl");
    static inline const QString kSyncGrpCustData = QStringLiteral("SyncGrpCustData");
    static inline const QString kSyncGrpPdvDistrDW = QStringLiteral("SyncGrpPdvDistrDW");
    static inline const QString kSyncGrpPdvJOQDW = QStringLiteral("SyncGrpPdvJOQDW");
    static inline const QString kSyncGrpSegmentacionJOQ = QStringLiteral("SyncGrpSegmentacionJOQ");
    static inline const QString kSyncGrpClientes = QStringLiteral("SyncGrpClientes");
    static inline const QString kSyncGrpMaestros = QStringLiteral("SyncGrpMaestros");

    // --- Synchronization parameters ----------------------------------------------------------------------------
    // Sets the user-id parameter of every synchronized entity of the three packages (the calling thread's
    // databases) to the synchronization user and saves it. Catches nothing: a failure leaves the remaining
    // entities unset and reaches the caller.
    static void implementSyncParameter();
    // The entities it sets, in order, as "<package>.<entity>".
    static QStringList entidadesSincronizadas();

    // --- Group synchronizations ----------------------------------------------------------------------------------
    // Asynchronous replay on; list A of MIRVO (plus `grupo` as its last name).
    static void sincronizarCambios();
    static void sincronizarCambios(const QString& grupo);
    // Asynchronous replay on; every group of CMKT.
    static void sincronizarCambiosCMKT();
    // Every group of JOQ00; the asynchronous-replay switch is left as it is (the caller chose it). A failure is
    // written to the console.
    static void sincronizarCambiosJOQ();
    // Asynchronous replay on; list J of JOQ00 plus `grupo`.
    static void sincronizarCambiosJOQ(const QString& grupo);
    // Asynchronous replay on; list C of MIRVO when the dashboard groups are due (list B otherwise), then the
    // time of the full synchronization; a failed synchronization leaves that time as it was.
    static void sincronizarAplicacion();
    // The last full synchronization did not happen today (device time zone), or never happened.
    static bool necesitaSincronizarCDM();
    // Now, in seconds since 1970, under "kLastAllSync" / "kLastAsk"; flushed at once.
    static void salvarFechaUltimaSincronizacion();
    static void salvarFechaUltimaPregunta();

    // --- Group lists --------------------------------------------------------------------------------------------
    static QStringList listaA();
    static QStringList listaB();
    static QStringList listaC();
    static QStringList listaJ();
    // The list of the whole-application synchronization for an edition, with the dashboard groups due or not.
    static QStringList listaAplicacion(std::string_view edicion, bool cdm);
    // Names joined by commas, no spaces.
    static std::string unir(const QStringList& grupos);

    // --- Seam -----------------------------------------------------------------------------------------------------
    // How a package is synchronized: every group (no list) or the comma-joined list; raises when it failed.
    using Sincronizador = std::function<void(PackageDatabase paquete, const std::optional<std::string>& grupos)>;
    // nullptr goes back to the package database classes.
    static void setSincronizador(Sincronizador sincronizador);

private:
    static void sincronizar(PackageDatabase paquete, const std::optional<std::string>& grupos);
    static void guardarFecha(const QString& clave);
};
