/*
 * Saves group settings after sharing the client's profile, then restarts that client's background
 * synchronization. Saving several groups does this once for each distinct client.
 */
#include "mobile/sync/SynchronizationGroup.h"

#include "mobile/db/DurableUnit.h"
#include "mobile/sync/PackageClient.h"

#include <algorithm>

namespace mobile::sync {

void SynchronizationGroup::save() {
    client_->shareProfile();
    group_.save();
    client_->startBackgroundSynchronization();
}

void SynchronizationGroup::saveAll(const std::vector<std::shared_ptr<SynchronizationGroup>>& groups) {
    std::vector<std::shared_ptr<PackageClient>> clients;
    // Null entries are skipped. Two groups of one package and one of another give two clients,
    // hence two units.
    for (const auto& g : groups)
        if (g && std::find(clients.begin(), clients.end(), g->client_) == clients.end()) clients.push_back(g->client_);
    for (const auto& client : clients) {
        client->shareProfile();
        {
            DurableUnit unit(client->database());
            for (const auto& g : groups)
                if (g && g->client_ == client) g->group_.save();
            // A save that throws skips this and the remaining clients; earlier ones are already
            // finished.
            unit.finish();
        }
        client->startBackgroundSynchronization();
    }
}

}  // namespace mobile::sync
