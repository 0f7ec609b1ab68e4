#pragma once
// The one synchronization controller of the application: the per-package records of the start-up, the
// set-up of the three package databases (files, profiles, subscription, personalization key), the
// synchronization runs and their state in the user defaults, the pending activity lists, and the saved
// synchronization groups (requested groups batched for 20 seconds; groups of an interrupted run).
//
// Made by initMirvoda on the start-up thread and kept by the application delegate. The user defaults are
// the shared store: every list kept there changes in one locked step. A batched request may come from any
// thread; the batch runs on the controller's own worker, never on the caller's or the main thread.
#include "app/common/OptionalText.h"
#include "app/settings/SyncProfileAccess.h"
#include "app/sync/SyncPackages.h"
#include "app/sync/ZPk.h"
#include "foundation/Notification.h"
#include "foundation/ObserverToken.h"
#include "mobile/core/Clock.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace foundation {
class SerialQueue;
}
namespace mobile::sync {
class Application;
struct SyncGroup;
}  // namespace mobile::sync

// An activity object as the pending lists take it: a value or pointer with ACTVT_ID().
template <class T>
concept ActivityWithId = requires(const T& a) {
    a.ACTVT_ID();
}
|| requires(const T& a) { a->ACTVT_ID(); };

class ZSyncController : public std::enable_shared_from_this<ZSyncController> {
public:
    // --- Names kept in the user defaults and posted as notifications ----------------------------------------
    static inline const QString kLastAllSync = QStringLiteral("kLastAllSync");
    static inline const QString kSyncStatus = QStringLiteral("syncStatus");
    static inline const QString kSyncStatusFinished = QStringLiteral("finalizada");
    static inline const QString kEstaSincronizando = QStringLiteral("kEstaSincronizando");
    static inline const QString kClosePending = QStringLiteral("ACTVTCloPending");
    static inline const QString kCreatePending = QStringLiteral("ACTVTCrePending");
    static inline const QString kGruposGuardados = QStringLiteral("GruposGuardados");
    static inline const QString kSyncGroups = QStringLiteral("K_MIRVODA_SYNC_GROUP");
    static inline const QString kDictSync = QStringLiteral("K_MIRVODA_DICT_SYNC");
    static inline const QString kDictPk = QStringLiteral("K_MIRVODA_DICT_PK");
    static inline const QString kMirvoDb = QStringLiteral("K_MIRVODA_DB");
    static inline const QString kCmktDb = QStringLiteral("K_CMKT_DB");
    static inline const QString kJoqDb = QStringLiteral("K_JOQ_DB");
    // A notification whose object is a value carries it in its user info under this key (the centre's
    // object is only an identity).
    static inline const QString kObjectKey = QStringLiteral("object");
    static inline const QString kActivitySyncEnd = QStringLiteral("ACTIVITYSYNC_END");
    static inline const QString kActScheduledEnd = QStringLiteral("ActScheduledEnd");

    // Database names written into the connection profiles, and the synchronization domain.
    static inline const std::string kMirvoDatabaseName = "MIRVO1_0";
    static inline const std::string kCmktDatabaseName = "CMKT1_0";
    static inline const std::string kJoqDatabaseName = "JOQ001_0";
    static inline const std::string kDomain = "MIRVODA";
    // The stream is always TLS.
    static inline const std::string kNetworkProtocol = "https";
    static constexpr std::chrono::seconds kBatchDelay{20};

    // A group of a synchronization that is starting: its name and the package it belongs to (none: a
    // group of no package of ours).
    struct GrupoSincronizacion {
        QString nombre;
        std::optional<PackageDatabase> paquete;
    };

    // --- Creation --------------------------------------------------------------------------------------------
    // Makes the controller: registers its observations and the three records ("MV01", "CMKT", "JOQ00"),
    // every flag off. `packages` null: the package database classes. `clock` null: the process clock.
    static std::shared_ptr<ZSyncController> initMirvoda(std::shared_ptr<SyncPackages> packages = nullptr,
                                                        std::shared_ptr<mobile::Clock> clock = nullptr);
    ~ZSyncController();
    ZSyncController(const ZSyncController&) = delete;
    ZSyncController& operator=(const ZSyncController&) = delete;

    // Registers the fourteen observations (twelve package flags, two activity-synchronization ends).
    void crearObservs();
    // Removes them.
    void eliminarObservs();

    // --- Package records -------------------------------------------------------------------------------------
    // The three records in slot order (0 "MV01", 1 "CMKT", 2 "JOQ00").
    std::vector<ZPk> pks() const;
    // The record in the package's slot.
    ZPk obtenerMV01Pk() const;
    ZPk obtenerCMKTPk() const;
    ZPk obtenerJOQPk() const;
    // Puts the record into the package's slot.
    void actualizarMV01Pk(const ZPk& pk);
    void actualizarCMKTPk(const ZPk& pk);
    void actualizarJOQPk(const ZPk& pk);
    // Notification handlers: the flag from the notification's object read as an integer (non-zero: on).
    void loginMV01(const foundation::Notification& notification);
    void subscribeMV01(const foundation::Notification& notification);
    void resetMV01(const foundation::Notification& notification);
    void completedMV01(const foundation::Notification& notification);
    void loginCMKT(const foundation::Notification& notification);
    void subscribeCMKT(const foundation::Notification& notification);
    void resetCMKT(const foundation::Notification& notification);
    void completedCMKT(const foundation::Notification& notification);
    void loginJOQ(const foundation::Notification& notification);
    void subscribeJOQ(const foundation::Notification& notification);
    void resetJOQ(const foundation::Notification& notification);
    void completedJOQ(const foundation::Notification& notification);
    // Setters (non-zero: on); each logs the flag's new value.
    void setLoginMV01(int value);
    void setSubscribeMV01(int value);
    void setResetMV01(int value);
    void setCompletedMV01(int value);
    void setLoginCMKT(int value);
    void setSubscribeCMKT(int value);
    void setResetCMKT(int value);
    void setCompletedCMKT(int value);
    void setLoginJOQ(int value);
    void setSubscribeJOQ(int value);
    void setResetJOQ(int value);
    void setCompletedJOQ(int value);
    // Flag readers.
    bool getIsLoggedMV01() const;
    bool getIsSubscribedMV01() const;
    bool getIsResetMV01() const;
    bool getIsCompletedMV01() const;
    bool getIsLoggedCMKT() const;
    bool getIsSubscribedCMKT() const;
    bool getIsResetCMKT() const;
    bool getIsCompletedCMKT() const;
    bool getIsLoggedJOQ() const;
    bool getIsSubscribedJOQ() const;
    bool getIsResetJOQ() const;
    bool getIsCompletedJOQ() const;

    // --- Package databases and profiles ----------------------------------------------------------------------
    // Deletes the three package databases (and the stored version) and creates them again; failures logged.
    void reinicioDB();
    // Removes every file of the main and marketing package databases left in the data folder (databases,
    // their side files and leftovers), so that creating them again can succeed.
    void borrarBasesDatos();
    // The same for the back-end client package.
    void borrarBasesDatosJOQ();
    // Connection-profile settings of the three packages, then attaches them to the application.
    void configurarDBConAplicacion(std::shared_ptr<mobile::sync::Application> application);
    // Synchronization-profile settings (user, password, server, port, TLS stream, relay suffix) of the
    // three packages. Raises when the configured server name is not a valid host.
    void configuracionSincronizacion();
    // The network stream parameters for a farm: "MB" becomes "RB", the relay suffix is built from it (the
    // farm percent-encoded); empty when there is no farm.
    static std::string streamParameters(const QString& farm);
    // Subscribes MIRVO, CMKT, JOQ00, stopping at the first failure; true when one failed.
    bool suscripcion();
    // Stores the personalization key PK_USERID (the synchronization user) of the three packages.
    void guardarParametrosPersonalizacion();

    // --- Synchronization runs and state ----------------------------------------------------------------------
    // Asynchronous replay off, then a full synchronization of MIRVO, CMKT and JOQ00 at once. Raises the first
    // failure in that order once all three have ended, after clearing the in-progress flag.
    void sincronizacionInicial();
    // Records a completed full synchronization ("syncStatus", "kLastAllSync").
    void sincronizacionCompletada();
    // Seconds since 1970 of the last completed full synchronization; 0 when never.
    double ultimaSincronizacionCompleta() const;
    // No full synchronization has ever completed.
    bool realizandoSincronizacionInicial() const;
    // No full synchronization has completed today (in the zone of Utils::getTimeZone).
    bool sincronizacionDiaria() const;
    // "kEstaSincronizando".
    bool estaSincronizando() const;
    void estadoSincronizacion(bool sincronizando);
    // The start-up reset rule: forgets the settings, the stored version and the package files when the user,
    // the version or the server changed, or no full synchronization ever completed.
    void controlSincronizacion();
    // Removes the application's own files from the data folder: the package databases with their side
    // files and leftovers. Preferences, secrets, logs and anything else stay.
    void borrarDocuments();
    // The weekly planner's flags.
    bool sincronizandoActividades() const;
    void setSincronizandoActividades(bool on);
    bool sincronizandoCupos() const;
    void setSincronizandoCupos(bool on);
    // "ACTIVITYSYNC_END" / "ActScheduledEnd": the activity synchronization is over.
    void finSincronizacionActividades();

    // --- Pending activity lists (by ACTVT_ID) ----------------------------------------------------------------
    std::optional<QStringList> obtenerACTVT_CLOSED_PENDING() const;
    bool estaPendienteCerrar(const QString& actvtId) const;
    void anadirACTVT_CLOSED_PENDING(const QString& actvtId);
    void borrarACTVT_CLOSED_PENDING(const QString& actvtId);
    std::optional<QStringList> obtenerACTVT_CREATE_PENDING() const;
    bool estaPendienteCrear(const QString& actvtId) const;
    void anadirACTVT_CREATE_PENDING(const QString& actvtId);
    void borrarACTVT_CREATE_PENDING(const QString& actvtId);
    // The same, given an activity object (anything with ACTVT_ID()); an activity without id changes nothing.
    template <ActivityWithId Activity>
    bool estaPendienteCerrar(const Activity& a) const {
        return estaPendienteCerrar(idOf(a));
    }
    template <ActivityWithId Activity>
    void anadirACTVT_CLOSED_PENDING(const Activity& a) {
        if (auto id = idOf(a); !id.isEmpty()) anadirACTVT_CLOSED_PENDING(id);
    }
    template <ActivityWithId Activity>
    void borrarACTVT_CLOSED_PENDING(const Activity& a) {
        borrarACTVT_CLOSED_PENDING(idOf(a));
    }
    template <ActivityWithId Activity>
    bool estaPendienteCrear(const Activity& a) const {
        return estaPendienteCrear(idOf(a));
    }
    template <ActivityWithId Activity>
    void anadirACTVT_CREATE_PENDING(const Activity& a) {
        if (auto id = idOf(a); !id.isEmpty()) anadirACTVT_CREATE_PENDING(id);
    }
    template <ActivityWithId Activity>
    void borrarACTVT_CREATE_PENDING(const Activity& a) {
        borrarACTVT_CREATE_PENDING(idOf(a));
    }
    // Reads the pending alerts, tasks and notices; changes nothing.
    static void sincronizacionAAN();

    // --- Requested groups ("GruposGuardados") ----------------------------------------------------------------
    // Saves the group with its companions and (re)starts the 20-second timer; empty names are ignored.
    void nuevaPeticion(const QString& grupo);
    // Starts the 20-second timer (replacing a pending one).
    void crearContadorSincronizaciones();
    // When the pending timer fires; none when no timer is pending.
    std::optional<mobile::SystemTime> tLanzamiento() const;
    // Saves the group and, when it was not saved yet, its companions.
    void guardarGrupoSincronizacion(const QString& grupo);
    // The groups that travel with a group (empty for most).
    static QStringList controlCambiosServidorParaGrupo(const QString& grupo);
    // The saved names each package synchronizes, in saved order.
    QStringList obtenerGruposSincronizacionMIRVO() const;
    QStringList obtenerGruposSincronizacionCMKT() const;
    QStringList obtenerGruposSincronizacionJOQ() const;
    // Removes the package's names from the saved list.
    void eliminarGruposSincronizacionMIRVO();
    void eliminarGruposSincronizacionCMKT();
    void eliminarGruposSincronizacionJOQ();
    // The timer's action: synchronizes CMKT, MIRVO, JOQ00 with their saved groups, dropping those of each
    // package that synchronized without error.
    void finTimerPeticiones();
    // The same without the timer (blocks until done).
    void tieneSincronizacionesPendientes();
    // Forgets the saved groups.
    void reiniciarGruposPendientes();
    // Waits until a batch handed to the controller's worker has run (tests, shutdown).
    void esperarPeticiones();

    // --- Groups of the synchronization in progress ("K_MIRVODA_SYNC_GROUP") ----------------------------------
    // Saves the groups not saved yet.
    static void guardarGruposSincronizacionEnCierre(const std::vector<GrupoSincronizacion>& grupos);
    // The same from the callbacks' view: the groups of one package ("MIRVO:1.0", "CMKT:1.0", "JOQ00:1.0").
    static void guardarGruposSincronizacionEnCierre(const std::vector<mobile::sync::SyncGroup>& groups,
                                                    const std::string& package);
    static void eliminarGruposSincronizacion();
    // Forgets only the groups of one package ("MIRVO:1.0"): another package's synchronization may still run.
    static void eliminarGruposSincronizacion(const std::string& package);
    static bool existenGruposPendientes();
    // Per package key ("K_MIRVODA_DB", "K_CMKT_DB", "K_JOQ_DB"), the saved names joined by commas.
    static QVariantMap gruposSincronizacionEnCierre();
    // Synchronizes the saved groups again, MIRVO, CMKT, JOQ00. `packages` null: the database classes.
    static void sincronizarPendienteCierreApp(SyncPackages* packages = nullptr);

    // The package a callbacks' package text ("MIRVO:1.0") names; none for others.
    static std::optional<PackageDatabase> packageOf(const std::string& package);
    SyncPackages& packages() { return *packages_; }

private:
    enum class Flag { Logged, Subscribed, Reset, Completed };
    ZSyncController(std::shared_ptr<SyncPackages> packages, std::shared_ptr<mobile::Clock> clock);

    static QString idOf(const QString& id) { return id; }
    static QString idOf(const std::string& id) { return QString::fromStdString(id); }
    static QString idOf(const std::optional<std::string>& id) { return textOf(id); }
    template <class Activity>
    requires requires(const Activity& a) { a.ACTVT_ID(); }
    static QString idOf(const Activity& a) { return idOf(a.ACTVT_ID()); }
    template <class Activity>
    requires requires(const Activity& a) { a->ACTVT_ID(); }
    static QString idOf(const Activity& a) { return a ? idOf(a->ACTVT_ID()) : QString(); }

    // Synchronizes the packages at once, the first on this thread; raises the first failure in their order.
    void synchronizeTogether(const std::vector<PackageDatabase>& packages);
    ZPk record(int slot) const;
    void store(int slot, const ZPk& pk);
    void setFlag(int slot, Flag flag, bool on);
    void handle(int slot, Flag flag, const foundation::Notification& notification);
    bool flag(int slot, Flag flag) const;

    // Synchronizes one package's saved groups; false when it raised (logged).
    bool synchronizeSaved(PackageDatabase package, bool lookUpGroups);
    void runSavedGroups(bool lookUpGroups);
    void cancelTimer();

    std::shared_ptr<SyncPackages> packages_;
    std::shared_ptr<mobile::Clock> clock_;
    mutable std::mutex mutex_;
    std::vector<ZPk> pks_;
    bool sincronizandoActividades_ = false;
    bool sincronizandoCupos_ = false;
    std::optional<mobile::TimerId> timer_;
    std::optional<mobile::SystemTime> timerFire_;
    std::uint64_t timerGeneration_ = 0;
    std::vector<foundation::ObserverToken> observations_;
    std::unique_ptr<foundation::SerialQueue> worker_;
};
