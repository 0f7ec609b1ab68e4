#include "backend/ProvenNetworks.h"

#include <algorithm>

namespace backend {

bool ProvenNetworks::holds(const std::string& user, const std::string& network) const {
    auto it = byUser_.find(user);
    return it != byUser_.end() && std::find(it->second.begin(), it->second.end(), network) != it->second.end();
}

void ProvenNetworks::proved(const std::string& user, const std::string& network) {
    auto& networks = byUser_[user];
    if (auto at = std::find(networks.begin(), networks.end(), network); at != networks.end()) networks.erase(at);
    if (networks.size() >= kPerUser) networks.erase(networks.begin());
    networks.push_back(network);
}

}  // namespace backend
