/*
 * Keeps three package records, each with four progress flags, and updates them from notifications.
 * crearObservs ties every notification name to a handler; a flag handler reads the notification's
 * value as an integer and passes it to setFlag, which changes the record and logs the result. The
 * setters take the same path, while the readers work on a copy of the record. The records and the
 * observer tokens share one mutex, and handlers may run on other threads, so registrations must
 * end before the object goes away.
 */
#include "app/sync/ZSyncController.h"

#include "app/sync/DatabaseSyncPackages.h"
#include "foundation/NotificationCenter.h"
#include "foundation/SerialQueue.h"
#include "mobile/log/Logger.h"

#include <array>

namespace {
namespace FILE_LOCAL {

// A slot indexes both pks_ and the rows of kFlagTexts, so these numbers, the constructor's record
// order and the table rows have to change together.
constexpr int kSlotMV01 = 0;
constexpr int kSlotCMKT = 1;
constexpr int kSlotJOQ = 2;

// The flag log, by slot and flag (logged in, subscribed, reset, downloaded).
constexpr std::array<std::array<const char*, 4>, 3> kFlagTexts{{
    {"INFO: MIRVO Login Online - MIRVO.isLogged: %i", "INFO: MIRVO Suscripción - MIRVO.isSubscribed: %i",
     "INFO: MIRVO Operaciones de Reset - MIRVO.isReset: %i", "INFO: MIRVO Descargado - MIRVO.isCompleted: %i"},
    {"INFO: CMKT Login Online - CMKT.isLogged: %i", "INFO: CMKT Suscripción - CMKT.isSubscribed: %i",
     "INFO: CMKT Operaciones de Reset - CMKT.isReset: %i", "INFO: CMKT Descargado - CMKT.isCompleted: %i"},
    {"INFO: JOQ Login Online - JOQ.isLogged: %i", "INFO: JOQ Suscripción - JOQ.isSubscribed: %i",
     "INFO: JOQ Operaciones de Reset - JOQ.isReset: %i", "INFO: JOQ Descargado - JOQ.isCompleted: %i"},
}};

// A notification's object read as an integer: a number, or the leading integer of a text; 0 when absent.
long long integerValue(const foundation::Notification& notification) {
    const QVariant value = notification.userInfo.value(ZSyncController::kObjectKey);
    if (!value.isValid()) return 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        // toLongLong rejects a text with trailing characters, so only an optional sign and the
        // digits after it are handed over: " 12abc" gives 12, "-3" gives -3. "abc" leaves an empty
        // piece and "+" a lone sign; both fail to convert and count as 0, as does a number too
        // large for the type.
        const QString text = value.toString().trimmed();
        qsizetype end = 0;
        if (end < text.size() && (text[end] == u'+' || text[end] == u'-')) ++end;
        while (end < text.size() && text[end].isDigit()) ++end;
        bool ok = false;
        const long long n = text.left(end).toLongLong(&ok);
        return ok ? n : 0;
    }
    bool ok = false;
    const long long n = value.toLongLong(&ok);
    // A value that does not convert to an integer still counts as 1 when it converts to true.
    return ok ? n : (value.toBool() ? 1 : 0);
}

}  // namespace FILE_LOCAL
}  // namespace

std::shared_ptr<ZSyncController> ZSyncController::initMirvoda(std::shared_ptr<SyncPackages> packages,
                                                              std::shared_ptr<mobile::Clock> clock) {
    if (!packages) packages = std::make_shared<DatabaseSyncPackages>();
    if (!clock) clock = mobile::Clock::currentShared();
    // The constructor is private, so std::make_shared could not call it; new works here because
    // this is a member function.
    std::shared_ptr<ZSyncController> controller(new ZSyncController(std::move(packages), std::move(clock)));
    // Observers are registered only once the object is fully built, because a notification may
    // call a handler as soon as its registration exists.
    controller->crearObservs();
    return controller;
}

ZSyncController::ZSyncController(std::shared_ptr<SyncPackages> packages, std::shared_ptr<mobile::Clock> clock)
    : packages_(std::move(packages)),
      clock_(std::move(clock)),
      pks_{ZPk(QStringLiteral("MV01")), ZPk(QStringLiteral("CMKT")), ZPk(QStringLiteral("JOQ00"))},
      worker_(std::make_unique<foundation::SerialQueue>(QStringLiteral("ZSyncController"))) {}

ZSyncController::~ZSyncController() {
    // Observers first: their callbacks use this object from other threads.
    eliminarObservs();
    cancelTimer();
    // Resetting the worker in the body ends it while the mutex, the records and the other members
    // still exist.
    worker_.reset();
}

void ZSyncController::crearObservs() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    using Handler = void (ZSyncController::*)(const foundation::Notification&);
    // Names are matched as text, so each string has to equal the posted name exactly, "Compeleted"
    // included. The member pointers let one loop register all twelve flag handlers.
    const std::pair<const char*, Handler> table[] = {
        {"MV01LoginSuccess", &ZSyncController::loginMV01}, {"MV01SubscribeSuccess", &ZSyncController::subscribeMV01},
        {"MV01ResetSuccess", &ZSyncController::resetMV01}, {"MV01Compeleted", &ZSyncController::completedMV01},
        {"CMKTLoginSuccess", &ZSyncController::loginCMKT}, {"CMKTSubscribeSuccess", &ZSyncController::subscribeCMKT},
        {"CMKTResetSuccess", &ZSyncController::resetCMKT}, {"CMKTCompeleted", &ZSyncController::completedCMKT},
        {"JOQLoginSuccess", &ZSyncController::loginJOQ},   {"JOQSubscribeSuccess", &ZSyncController::subscribeJOQ},
        {"JOQResetSuccess", &ZSyncController::resetJOQ},   {"JOQCompeleted", &ZSyncController::completedJOQ},
    };
    std::vector<foundation::ObserverToken> tokens;
    // The callbacks capture a plain this pointer and do not keep the controller alive; they stay
    // valid because the destructor ends the registrations first.
    for (const auto& [name, handler] : table)
        tokens.push_back(center.addObserver(QString::fromLatin1(name), nullptr, nullptr,
                                            [this, handler](const foundation::Notification& n) { (this->*handler)(n); }));
    for (const QString& name : {kActivitySyncEnd, kActScheduledEnd})
        tokens.push_back(center.addObserver(name, nullptr, nullptr,
                                            [this](const foundation::Notification&) { finSincronizacionActividades(); }));
    // The new registrations already exist when the old ones end, so calling this again leaves no
    // gap. A notification arriving in between may be handled twice, which just sets the same flag
    // to the same value. This call must stay ahead of the lock below: eliminarObservs takes mutex_
    // itself, and std::mutex cannot be locked twice by one thread.
    eliminarObservs();
    std::lock_guard lock(mutex_);
    observations_ = std::move(tokens);
}

void ZSyncController::eliminarObservs() {
    std::vector<foundation::ObserverToken> tokens;
    {
        std::lock_guard lock(mutex_);
        // The swap leaves observations_ empty, so a second call, such as the destructor's after an
        // explicit one, finds nothing to end.
        tokens.swap(observations_);
    }
    // Ending a registration waits for its running calls, so it happens outside the lock they may take.
    for (auto& token : tokens) token.reset();
}

// --- Records -------------------------------------------------------------------------------------------------

std::vector<ZPk> ZSyncController::pks() const {
    std::lock_guard lock(mutex_);
    return pks_;
}

// Returns a copy made under the lock, so changing it does not touch the controller until store
// puts it back. A slot outside 0 to 2 makes at() throw std::out_of_range.
ZPk ZSyncController::record(int slot) const {
    std::lock_guard lock(mutex_);
    return pks_.at(static_cast<std::size_t>(slot));
}

// Replaces the whole record: after obtenerMV01Pk and actualizarMV01Pk, a flag that a handler set
// in between goes back to the older copy's value. To change a single flag, use its setter, which
// goes through setFlag.
void ZSyncController::store(int slot, const ZPk& pk) {
    std::lock_guard lock(mutex_);
    pks_.at(static_cast<std::size_t>(slot)) = pk;
}

bool ZSyncController::flag(int slot, Flag f) const {
    const ZPk pk = record(slot);
    switch (f) {
        case Flag::Logged:
            return pk.isLogged;
        case Flag::Subscribed:
            return pk.isSubscribed;
        case Flag::Reset:
            return pk.isReset;
        case Flag::Completed:
            return pk.isCompleted;
    }
    // Reached only by a value outside the four enumerators; each case above returns.
    return false;
}

void ZSyncController::setFlag(int slot, Flag f, bool on) {
    {
        // Read, change and store back as one step: a handler on another thread may change another flag.
        std::lock_guard lock(mutex_);
        ZPk& pk = pks_.at(static_cast<std::size_t>(slot));
        switch (f) {
            case Flag::Logged:
                pk.isLogged = on;
                break;
            case Flag::Subscribed:
                pk.isSubscribed = on;
                break;
            case Flag::Reset:
                pk.isReset = on;
                break;
            case Flag::Completed:
                pk.isCompleted = on;
                break;
        }
    }
    // The enumerator's position picks the column, so the order of Flag must match the texts: slot
    // 1 with Flag::Reset, position 2, gives the CMKT.isReset line. Logging happens after the lock
    // is released, so lines from two threads may appear in a different order than their changes.
    const char* text = FILE_LOCAL::kFlagTexts.at(static_cast<std::size_t>(slot)).at(static_cast<std::size_t>(f));
    MLOG_INFO(text, on ? 1 : 0);
}

void ZSyncController::handle(int slot, Flag f, const foundation::Notification& notification) {
    setFlag(slot, f, FILE_LOCAL::integerValue(notification) != 0);
}

ZPk ZSyncController::obtenerMV01Pk() const { return record(FILE_LOCAL::kSlotMV01); }
ZPk ZSyncController::obtenerCMKTPk() const { return record(FILE_LOCAL::kSlotCMKT); }
ZPk ZSyncController::obtenerJOQPk() const { return record(FILE_LOCAL::kSlotJOQ); }
void ZSyncController::actualizarMV01Pk(const ZPk& pk) { store(FILE_LOCAL::kSlotMV01, pk); }
void ZSyncController::actualizarCMKTPk(const ZPk& pk) { store(FILE_LOCAL::kSlotCMKT, pk); }
void ZSyncController::actualizarJOQPk(const ZPk& pk) { store(FILE_LOCAL::kSlotJOQ, pk); }

// Generates twelve methods per package by pasting PKG into their names: for MV01, loginMV01,
// setLoginMV01 and getIsLoggedMV01 all work on Flag::Logged of the same slot. Handlers and setters
// both end in setFlag, so either way the change is locked and logged.
#define ZSYNC_PACKAGE_FLAGS(PKG, SLOT)                                                                             \
    void ZSyncController::login##PKG(const foundation::Notification& n) { handle(SLOT, Flag::Logged, n); }         \
    void ZSyncController::subscribe##PKG(const foundation::Notification& n) { handle(SLOT, Flag::Subscribed, n); } \
    void ZSyncController::reset##PKG(const foundation::Notification& n) { handle(SLOT, Flag::Reset, n); }          \
    void ZSyncController::completed##PKG(const foundation::Notification& n) { handle(SLOT, Flag::Completed, n); }  \
    void ZSyncController::setLogin##PKG(int value) { setFlag(SLOT, Flag::Logged, value != 0); }                    \
    void ZSyncController::setSubscribe##PKG(int value) { setFlag(SLOT, Flag::Subscribed, value != 0); }            \
    void ZSyncController::setReset##PKG(int value) { setFlag(SLOT, Flag::Reset, value != 0); }                     \
    void ZSyncController::setCompleted##PKG(int value) { setFlag(SLOT, Flag::Completed, value != 0); }             \
    bool ZSyncController::getIsLogged##PKG() const { return flag(SLOT, Flag::Logged); }                            \
    bool ZSyncController::getIsSubscribed##PKG() const { return flag(SLOT, Flag::Subscribed); }                    \
    bool ZSyncController::getIsReset##PKG() const { return flag(SLOT, Flag::Reset); }                              \
    bool ZSyncController::getIsCompleted##PKG() const { return flag(SLOT, Flag::Completed); }

// Each expansion defines members the class has to declare already. A further package also needs a
// slot constant, a row in kFlagTexts, a record in the constructor and its names in crearObservs.
ZSYNC_PACKAGE_FLAGS(MV01, FILE_LOCAL::kSlotMV01)
ZSYNC_PACKAGE_FLAGS(CMKT, FILE_LOCAL::kSlotCMKT)
ZSYNC_PACKAGE_FLAGS(JOQ, FILE_LOCAL::kSlotJOQ)

#undef ZSYNC_PACKAGE_FLAGS
