#pragma once
// What the back end lets through: every check of a password or an activation code, counted by the guard and
// hashed in a few places at once (checks from sources that failed lately behind the others), a decoy hash for a
// user that does not exist, and whether device requests are served at all.
#include "backend/BackendConfig.h"
#include "backend/CredentialCache.h"
#include "backend/HashSlots.h"
#include "backend/PasswordGuard.h"
#include "backend/ProvenNetworks.h"
#include "backend/ProvenSecrets.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace backend {

class AccessLimits;

// What a check is of: which of the user's secrets, the value tried and the hash it is checked against (empty for
// a user that does not exist).
struct SecretTry {
    ProvenSecrets::Kind kind;
    const std::string& value;
    const std::string& storedHash;
};

// One admitted check of a secret, counted as a failure from its admission on. It ends as failed() or
// succeeded(); one that ends neither way (turned away before its hash, or left on an error) takes its count back.
// A secret that succeeds is the one whose mark goes ahead from then on.
class SecretCheck {
public:
    SecretCheck(AccessLimits& limits, std::string user, PasswordGuard::Source source, PasswordGuard::Lane lane,
                ProvenSecrets::Kind kind, ProvenSecrets::Mark mark);
    SecretCheck(const SecretCheck&) = delete;
    SecretCheck& operator=(const SecretCheck&) = delete;
    ~SecretCheck();

    // Hashes in the check's lane; ApiError 429 when the suspects' lane is full, 503 when another is.
    bool verify(const std::string& hash, const std::string& secret);
    void failed();
    void succeeded();

private:
    AccessLimits& limits_;
    const std::string user_;
    const PasswordGuard::Source source_;
    const PasswordGuard::Lane lane_;
    const ProvenSecrets::Kind kind_;
    const ProvenSecrets::Mark mark_;
    bool ended_ = false;
};

class AccessLimits {
public:
    // The configuration's hash cost and places, its defaults filled in.
    explicit AccessLimits(const BackendConfig& config);
    AccessLimits(const AccessLimits&) = delete;
    AccessLimits& operator=(const AccessLimits&) = delete;

    // The guard every check of a secret goes through.
    PasswordGuard& passwordGuard() { return guard_; }
    // Throws ApiError 429 with a Retry-After while the source is locked out for the user (answered without a
    // hash: a locked-out guesser costs nothing). Counts nothing.
    void refuseIfLockedOut(const std::string& user, const PasswordGuard::Source& source);
    // A check of the user's secret from the source, counted at once; ApiError 429 with a Retry-After while the
    // source is locked out (or the count is taken by the checks already on their way), 503 while enough checks of
    // a guessed-at user are on their way. A secret that bears the mark of the one last proven right goes ahead, and
    // so does one from a network the user proved a secret from.
    std::unique_ptr<SecretCheck> admit(const std::string& user, const PasswordGuard::Source& source, const SecretTry& tried);

    // Passwords proved lately from an address, by any way in (a web sign-in, a device's log-in): a first start signs in
    // to both from one address a moment apart, and the second finds the first's proof instead of hashing again.
    CredentialCache& provedByAddress() { return provedByAddress_; }
    std::string addressDigest(const std::string& address, const std::string& user, const std::string& password,
                              const std::string& storedHash) const {
        return provedByAddress_.digest("address:" + address, user, password, storedHash);
    }

    // The user proved a secret from the address some other way (a device credential): its network goes ahead.
    void provedFrom(const std::string& user, const std::string& address);
    // Where the networks users proved secrets from are kept besides memory.
    void keepProvenNetworksIn(AccountStore* store) { networks_.keepIn(store); }

    std::string hash(const std::string& secret);
    // A hash of a random secret, checked in place of an unknown user's, at this back end's own cost.
    const std::string& decoyHash();
    // Secrets checked against their hash since start.
    std::int64_t secretChecks() const { return checks_.load(); }
    // Checks waiting for a place to hash now.
    int hashesWaiting() { return slots_.waiting(); }

    // While unavailable every device request is answered 503 with Retry-After.
    void setAvailable(bool available, int retryAfterSeconds);
    bool available() const { return available_.load(); }
    int retryAfterSeconds() const { return retryAfter_.load(); }

private:
    friend class SecretCheck;
    bool verify(const std::string& hash, const std::string& secret, PasswordGuard::Lane lane);

    const HashCost cost_;
    const std::shared_ptr<SecretHasher> hasher_;
    HashSlots slots_;
    PasswordGuard guard_;
    ProvenSecrets proven_;
    ProvenNetworks networks_;
    CredentialCache provedByAddress_;
    std::atomic<std::int64_t> checks_{0};
    std::once_flag decoyOnce_;
    std::string decoyHash_;
    std::atomic<bool> available_{true};
    std::atomic<int> retryAfter_{5};
};

}  // namespace backend
