#include "mobile/sync/SynchronizationGroup.h"

#include "mobile/sync/PackageClient.h"
#include "mobile/sync/SyncStateStore.h"

#include <nlohmann/json.hpp>

namespace mobile::sync {

SynchronizationGroup::SynchronizationGroup(std::shared_ptr<PackageClient> client, std::string name, bool enable,
                                           int interval)
    : client_(std::move(client)), name_(std::move(name)), enable_(enable), interval_(interval) {}

void SynchronizationGroup::save() {
    auto db = client_->database();
    nlohmann::json j{{"enable", enable_}, {"interval", interval_}};
    SyncStateStore(*db).put(SyncStateStore::sisKey(name_), j.dump());
    client_->startBackgroundSynchronization();
}

}  // namespace mobile::sync
