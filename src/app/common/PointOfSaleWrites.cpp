/*
 * Binds the general write queue to the lane named by kLane, so awaitQueued waits on the very lane
 * that queue fills.
 */
#include "app/common/PointOfSaleWrites.h"

#include "app/common/LaneWrite.h"
#include "app/common/PackageDataWorker.h"

namespace PointOfSaleWrites {

void queue(QObject* owner, const std::string& whose, std::function<void()> write, const QString& failure,
           std::function<void(bool)> landed) {
    LaneWrite::queue(kLane, owner, whose, std::move(write), failure, std::move(landed));
}

void awaitQueued() { PackageDataWorker::waitForLane(kLane); }

}  // namespace PointOfSaleWrites
