#pragma once
// The networks each user proved a secret from lately, so that a check from one of them goes ahead of the first
// guesses of new places while the user is guessed at: where a user signed in before is where the user's right
// secret comes from, whatever the secret (one set anew since the start bears no proven mark). A few a user, the
// one proven least lately forgotten first. Not locked: its owner's lock guards it.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace backend {

class ProvenNetworks {
public:
    static constexpr std::size_t kPerUser = 8;

    bool holds(const std::string& user, const std::string& network) const;
    void proved(const std::string& user, const std::string& network);

private:
    std::map<std::string, std::vector<std::string>> byUser_;  // the most lately proven last
};

}  // namespace backend
