// ZMBOController: the pending checks and the submission of a package's pending changes.
#include "SUP_CMKTLEAD.h"
#include "app/network/ZNetworkUtils.h"
#include "app/operations/PendingSubmissionOrder.h"
#include "app/operations/ZMBOController.h"
#include "app/settings/PendingClosings.h"
#include "app/settings/ZSettingController.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/SyncTypes.h"

#include <mutex>

namespace {
namespace FILE_LOCAL {

// What the application registers for the submissions. The mutex guards both functions, so they are
// replaced or copied only while it is held.
struct Seams {
    std::mutex mutex;
    std::function<int()> connectionStatus;
    std::function<void()> synchronizeJOQ;
};

Seams& seams() {
    // Built on first use, so a registration made during static initialization already finds it
    // constructed.
    static Seams s;
    return s;
}

bool connectedWithNetwork() {
    std::function<int()> status;
    {
        // The function is copied under the lock and called after it is released. The mutex is not
        // recursive, so a source that registered another one from inside its call would otherwise
        // block on itself.
        std::lock_guard lock(seams().mutex);
        status = seams().connectionStatus;
    }
    // The order matters: calling an empty std::function throws, so its presence is tested first,
    // and the network is examined only once the status matches.
    return status && status() == mobile::sync::ConnectionStatus::kConnected && ZNetworkUtils::checkNetwork();
}

const char* const kNotSent = "Existen operaciones pendientes y no se han podido enviar";

}  // namespace FILE_LOCAL
}  // namespace

void ZMBOController::setConnectionStatusSource(std::function<int()> source) {
    std::lock_guard lock(FILE_LOCAL::seams().mutex);
    FILE_LOCAL::seams().connectionStatus = std::move(source);
}

bool ZMBOController::conectado() { return FILE_LOCAL::connectedWithNetwork(); }

void ZMBOController::setJOQSynchronizer(std::function<void()> synchronize) {
    std::lock_guard lock(FILE_LOCAL::seams().mutex);
    FILE_LOCAL::seams().synchronizeJOQ = std::move(synchronize);
}

bool ZMBOController::JOQhasPendingOperations() {
    return PendingSubmissionOrder::hasPendingObjects(PendingSubmissionOrder::joq());
}

bool ZMBOController::MV01hasPendingOperations() {
    if (PendingSubmissionOrder::hasPendingObjects(PendingSubmissionOrder::mv01())) return true;
    // A deferred close is queued by the synchronization itself: until then it waits on the list, and is work
    // the prompts must ask to send.
    const auto closings = PendingClosings::installed();
    // Without an installed list there is nothing to add, and the answer rests on the pending
    // objects alone.
    return closings && !closings->obtenerListaActividadesPendientesCierre().empty();
}

bool ZMBOController::CMKThasPendingOperations() { return !SUP_CMKTLEAD::getPendingObjects().empty(); }

void ZMBOController::submitPendingOperationForJOQ() {
    const auto& plan = PendingSubmissionOrder::joq();
    // The keys are gathered before the connection is tested, so an error of a finder reaches the
    // caller even when offline.
    const auto keys = PendingSubmissionOrder::collect(plan);
    if (!FILE_LOCAL::connectedWithNetwork()) return;
    const auto outcome = PendingSubmissionOrder::submit(plan, keys);
    // Roots that only wait for their replay are reason enough to go on: with 0 submitted and 2
    // awaiting the synchronization still runs, with 0 and 0 it does not.
    if (outcome.submitted == 0 && outcome.awaiting == 0) return;
    // Reached only after submit has returned; if it throws, asynchronous replay is left as it was
    // and nothing is synchronized.
    ZSettingController::desactivarAsync();
    std::function<void()> synchronize;
    {
        std::lock_guard lock(FILE_LOCAL::seams().mutex);
        synchronize = FILE_LOCAL::seams().synchronizeJOQ;
    }
    // Runs on the calling thread with the lock released, so the synchronizer may itself use the
    // setters or the connection gate.
    if (synchronize) synchronize();
}

void ZMBOController::submitPendingOperationForMV01() {
    const auto& plan = PendingSubmissionOrder::mv01();
    const auto keys = PendingSubmissionOrder::collect(plan);
    if (!FILE_LOCAL::connectedWithNetwork()) {
        MLOG_INFO(FILE_LOCAL::kNotSent);
        return;
    }
    PendingSubmissionOrder::submit(plan, keys);
}

void ZMBOController::enviarActividadesPendientes() {
    // Narrowed to the two activity roots, so pending changes of the other roots are neither read
    // nor sent. The reduced plan is a new object held here by value, unlike the shared plan the
    // other submissions refer to.
    const auto plan = PendingSubmissionOrder::only(PendingSubmissionOrder::mv01(),
                                                   {PendingSubmissionOrder::kACTVT, PendingSubmissionOrder::kACTVT_CLOSED});
    const auto keys = PendingSubmissionOrder::collect(plan);
    if (!FILE_LOCAL::connectedWithNetwork()) {
        MLOG_INFO(FILE_LOCAL::kNotSent);
        return;
    }
    PendingSubmissionOrder::submit(plan, keys);
}
