#include "mobile/sync/SynchronizationGroup.h"

#include "mobile/sync/PackageClient.h"

namespace mobile::sync {

void SynchronizationGroup::save() {
    client_->shareProfile();
    group_.save();
    client_->startBackgroundSynchronization();
}

}  // namespace mobile::sync
