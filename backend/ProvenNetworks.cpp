/*
 * Keeps a short list of networks per user in memory, filled from the account store the first time
 * a user is asked about. Both holds and proved go through ofLocked, which may read the store with
 * the mutex held.
 */
#include "backend/ProvenNetworks.h"

#include "backend/ServerTime.h"

#include <algorithm>

namespace backend {

void ProvenNetworks::keepIn(AccountStore* store) {
    std::lock_guard lock(mutex_);
    store_ = store;
    // Lists read before the switch would hide what the new store has, so each user is read again.
    byUser_.clear();
}

std::vector<std::string>& ProvenNetworks::ofLocked(const std::string& user) {
    auto it = byUser_.find(user);
    if (it == byUser_.end()) it = byUser_.emplace(user, store_ ? store_->provenNetworks(user) : std::vector<std::string>{}).first;
    return it->second;
}

bool ProvenNetworks::holds(const std::string& user, const std::string& network) {
    std::lock_guard lock(mutex_);
    const auto& networks = ofLocked(user);
    return std::find(networks.begin(), networks.end(), network) != networks.end();
}

void ProvenNetworks::proved(const std::string& user, const std::string& network) {
    AccountStore* store = nullptr;
    {
        std::lock_guard lock(mutex_);
        auto& networks = ofLocked(user);
        // A user who signs in from where it did last time writes nothing.
        if (!networks.empty() && networks.back() == network) return;
        // A known network moves to the end instead of being listed twice: with [a, b, c], proving
        // a gives [b, c, a].
        if (auto at = std::find(networks.begin(), networks.end(), network); at != networks.end()) networks.erase(at);
        if (networks.size() >= static_cast<std::size_t>(kPerUser)) networks.erase(networks.begin());
        networks.push_back(network);
        store = store_;
    }
    // Written outside the lock: other sign-ins do not wait for the disk.
    if (store) store->proveNetwork(user, network, formatServerTime(serverNow()), kPerUser);
}

}  // namespace backend
