#include "app/sync/PendingSender.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/common/PackageDataWorker.h"
#include "app/network/NetworkReturn.h"
#include "app/operations/PendingSubmissionOrder.h"
#include "app/operations/ZMBOController.h"
#include "app/settings/PendingClosings.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/CallBackNotifications.h"
#include "app/sync/ZSyncController.h"
#include "app/sync/ZSyncParameter.h"
#include "foundation/NotificationCenter.h"
#include "mobile/log/Logger.h"

namespace {
namespace FILE_LOCAL {

template <class DB>
bool hasWork() {
    return DB::databaseExists() && DB::hasWorkToSend();
}

// A close deferred to the synchronization waits on its list, not as a pending change.
bool deferredCloses() {
    const auto closings = PendingClosings::installed();
    return closings && !closings->obtenerListaActividadesPendientesCierre().empty();
}

}  // namespace FILE_LOCAL
}  // namespace

std::shared_ptr<PendingSender> PendingSender::create(std::weak_ptr<ZSyncController> controller,
                                                     std::shared_ptr<mobile::Clock> clock) {
    if (!clock) clock = mobile::Clock::currentShared();
    return std::shared_ptr<PendingSender>(new PendingSender(std::move(controller), std::move(clock)));
}

PendingSender::PendingSender(std::weak_ptr<ZSyncController> controller, std::shared_ptr<mobile::Clock> clock)
    : controller_(std::move(controller)), clock_(std::move(clock)) {}

PendingSender::~PendingSender() { stop(); }

void PendingSender::start() {
    {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
    }
    // Work recorded while the device was offline goes soon after the connection is back, and so does work recorded
    // while the system said there was no network: the middleware connection may have stayed up meanwhile, and then
    // no new connection tells of the return.
    std::weak_ptr<PendingSender> weak = weak_from_this();
    foundation::ObserverToken token = foundation::NotificationCenter::defaultCenter().addObserver(
        CallBackNotifications::kConnectSuccess, nullptr, nullptr, [weak](const foundation::Notification&) {
            if (auto self = weak.lock()) self->request();
        });
    foundation::ObserverToken network = NetworkReturn::watch([weak] {
        if (auto self = weak.lock()) self->request();
    });
    // Every change recorded for the back end goes through its package database: a change saved while connected goes
    // within kSoon, whichever screen made it, and a burst of changes in one check.
    std::vector<std::pair<std::weak_ptr<mobile::Database>, std::uint64_t>> recorded;
    for (const auto& db : {SUP_MIRVOMIRVODB::instance(), SUP_CMKTCMKTDB::instance(), SUP_JOQ00JOQ00DB::instance()})
        recorded.emplace_back(db, db->addWorkListener([weak] {
            if (auto self = weak.lock()) self->request();
        }));
    {
        std::lock_guard lock(mutex_);
        connected_ = std::move(token);
        networkBack_ = std::move(network);
        recorded_ = std::move(recorded);
    }
    // What waited for this start goes at once: the connection is there, and nothing would batch with it.
    schedule(clock_->now());
}

void PendingSender::stop() {
    std::optional<mobile::TimerId> timer;
    foundation::ObserverToken connected, networkBack;
    std::vector<std::pair<std::weak_ptr<mobile::Database>, std::uint64_t>> recorded;
    {
        std::lock_guard lock(mutex_);
        started_ = false;
        ++generation_;
        timer = std::exchange(timer_, std::nullopt);
        due_.reset();
        connected = std::move(connected_);
        networkBack = std::move(networkBack_);
        recorded = std::exchange(recorded_, {});
    }
    for (const auto& [db, id] : recorded)
        if (auto alive = db.lock()) alive->removeWorkListener(id);
    // Ending the registration waits for a running call, which takes the lock.
    connected.reset();
    networkBack.reset();
    // Outside the lock: cancelling waits for a running callback, which takes it.
    if (timer) clock_->cancel(*timer);
}

bool PendingSender::started() const {
    std::lock_guard lock(mutex_);
    return started_;
}

void PendingSender::request() { schedule(clock_->now() + kSoon); }

std::optional<mobile::SystemTime> PendingSender::nextCheck() const {
    std::lock_guard lock(mutex_);
    return due_;
}

void PendingSender::schedule(mobile::SystemTime when) {
    std::optional<mobile::TimerId> replaced;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (!started_ || (due_ && *due_ <= when)) return;
        replaced = std::exchange(timer_, std::nullopt);
        generation = ++generation_;
        due_ = when;
    }
    if (replaced) clock_->cancel(*replaced);
    std::weak_ptr<PendingSender> weak = weak_from_this();
    const mobile::TimerId id = clock_->schedule(when, [weak, generation] {
        if (auto self = weak.lock()) self->fire(generation);
    });
    std::lock_guard lock(mutex_);
    if (generation_ == generation) timer_ = id;
}

void PendingSender::fire(std::uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        if (!started_ || generation != generation_) return;
        timer_.reset();
        due_.reset();
    }
    // The clock's thread never runs a synchronization: the lane does, and the next check is set once it is over, so
    // a slow synchronization never piles checks up.
    std::weak_ptr<PendingSender> weak = weak_from_this();
    PackageDataWorker::inOrder(kLane, "del envío de las operaciones pendientes", [weak] {
        auto self = weak.lock();
        if (!self) return;
        try {
            self->enviar();
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudieron enviar las operaciones pendientes: %@", std::string(e.what()));
        }
        self->schedule(self->clock_->now() + kCheck);
    });
}

std::vector<std::string> PendingSender::enviar() {
    std::vector<std::string> sent;
    if (!ZMBOController::conectado()) return sent;
    // A synchronization of the application's own (start-up, resynchronization) carries the work itself.
    if (auto controller = controller_.lock(); controller && controller->estaSincronizando()) return sent;
    const bool mirvo = FILE_LOCAL::hasWork<SUP_MIRVOMIRVODB>() || FILE_LOCAL::deferredCloses();
    const bool cmkt = FILE_LOCAL::hasWork<SUP_CMKTCMKTDB>();
    const bool joq = FILE_LOCAL::hasWork<SUP_JOQ00JOQ00DB>();
    if (!mirvo && !cmkt && !joq) return sent;
    MLOG_INFO("Envío de las operaciones pendientes");
    // The main package's order submits the marketing leads too.
    if (mirvo || cmkt) ZMBOController::submitPendingOperationForMV01();
    if (cmkt) {
        ZSyncParameter::sincronizarCambiosCMKT();
        sent.push_back("CMKT");
    }
    if (mirvo) {
        ZSyncParameter::sincronizarCambios();
        sent.push_back("MIRVO");
    }
    if (joq) {
        const auto& plan = PendingSubmissionOrder::joq();
        PendingSubmissionOrder::submit(plan, PendingSubmissionOrder::collect(plan));
        // The back-end client package's changes replay in order, as its own submission sends them.
        ZSettingController::desactivarAsync();
        ZSyncParameter::sincronizarCambiosJOQ();
        sent.push_back("JOQ00");
    }
    return sent;
}
