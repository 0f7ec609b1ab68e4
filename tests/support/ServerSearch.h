#pragma once
// A user's server search, as the device records it.
#include "SUP_MIRVOPDV_HEAD_EXT.h"

#include <optional>
#include <string>

namespace testsupport {

// The user's server search for a point of sale by its name and town, recorded to go up with the next
// synchronization: the back end loads another representative's point of sale only once a search of the
// user returned it.
inline void queueServerSearch(const std::string& name, const std::string& city) {
    auto search = SUP_MIRVOPDV_HEAD_EXT::getInstance();
    search->setPDV_KEY("");
    search->setUSERID("REP01");
    search->PDV_HEAD_EXT_SEARCH_V2(std::nullopt, name, city, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    search->submitPending();
}

}  // namespace testsupport
