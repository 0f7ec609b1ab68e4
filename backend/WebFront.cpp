#include "backend/WebFront.h"

#include "backend/Ids.h"

namespace backend {

WebFront::WebFront(AccountStore& accounts, AccessLimits& limits) : accounts_(accounts), limits_(limits) {}

std::optional<std::string> WebFront::checkUserPassword(const std::string& user, const std::string& password,
                                                       const std::string& address) {
    const std::string id = upperCased(user);
    const PasswordGuard::Source source{address, {}, false};
    limits_.refuseIfLockedOut(id, source);
    std::string hash;
    if (auto secrets = accounts_.user(id)) hash = std::move(secrets->passwordHash);
    // Web pages send the password with each request: proved once from an address, it is not hashed again for
    // the requests from there that follow.
    CredentialCache& recent = limits_.provedByAddress();
    const std::string digest = hash.empty() ? std::string() : limits_.addressDigest(address, id, password, hash);
    std::optional<CredentialCache::Turn> turn;
    if (!digest.empty()) {
        if (recent.fresh(digest)) return id;
        turn.emplace(recent, digest);
        if (recent.fresh(digest)) return id;
    }
    // An unknown user costs the same check as a wrong password.
    const auto check = limits_.admit(id, source, {ProvenSecrets::Kind::Password, password, hash});
    const bool ok = check->verify(hash.empty() ? limits_.decoyHash() : hash, password) && !hash.empty();
    if (!ok) {
        check->failed();
        return std::nullopt;
    }
    check->succeeded();
    recent.remember(digest);
    return id;
}

}  // namespace backend
