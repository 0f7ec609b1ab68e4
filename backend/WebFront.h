#pragma once
// The users that web front ends sign in by password (they know users, not devices). Web pages send the password
// with each request: proved once from an address, it is not hashed again for the requests from there a while.
#include "backend/AccessLimits.h"
#include "backend/AccountStore.h"

#include <optional>
#include <string>

namespace backend {

class WebFront {
public:
    WebFront(AccountStore& accounts, AccessLimits& limits);
    WebFront(const WebFront&) = delete;
    WebFront& operator=(const WebFront&) = delete;

    // The upper-cased user when the password is theirs; every check counted by the guard, by user and address.
    std::optional<std::string> checkUserPassword(const std::string& user, const std::string& password,
                                                 const std::string& address);

private:
    AccountStore& accounts_;
    AccessLimits& limits_;
};

}  // namespace backend
