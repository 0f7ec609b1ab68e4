#pragma once
// The networks each user proved a secret from lately, so that a check from one of them goes ahead of the first
// guesses of new places while the user is guessed at: where a user signed in before is where the user's right
// secret comes from, whatever the secret (one set anew, or not proven since a restart, bears no proven mark). A few
// a user, the one proven least lately forgotten first; kept in the account store when there is one, so that they
// hold after a restart.
#include "backend/AccountStore.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace backend {

class ProvenNetworks {
public:
    static constexpr int kPerUser = 8;

    // Keeps them in `store` too, and reads a user's there the first time it is asked for (nullptr: memory only).
    void keepIn(AccountStore* store);
    bool holds(const std::string& user, const std::string& network);
    void proved(const std::string& user, const std::string& network);

private:
    std::vector<std::string>& ofLocked(const std::string& user);

    std::mutex mutex_;
    AccountStore* store_ = nullptr;
    std::map<std::string, std::vector<std::string>> byUser_;  // the most lately proven last
};

}  // namespace backend
