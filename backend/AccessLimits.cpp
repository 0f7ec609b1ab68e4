/*
 * Passes each check of a secret through two gates: the guard's count for the user and source, then
 * a place to hash in. admit() hands back a SecretCheck that carries the lane it was given, hashes
 * in it and reports its end to the guard. A success also records the secret's mark and the
 * source's network, which later calls of admit() pass to the guard. A SecretCheck refers to its
 * AccessLimits, which must outlive it.
 */
#include "backend/AccessLimits.h"

#include "backend/ApiError.h"
#include "backend/Ids.h"
#include "backend/NetworkOf.h"
#include "mobile/sync/wire/WireError.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace backend {

namespace wire = mobile::wire;

namespace {

HashCost costOf(const BackendConfig& config) {
    // This fills the first member, so the library is started before the hasher and the slots are
    // set up. A second start gives 1, not an error.
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    return {config.hashOpsLimit ? config.hashOpsLimit : crypto_pwhash_OPSLIMIT_INTERACTIVE,
            config.hashMemLimit ? config.hashMemLimit : crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

}  // namespace

AccessLimits::AccessLimits(const BackendConfig& config)
    : cost_(costOf(config)),
      hasher_(config.hasher ? config.hasher : SecretHasher::helpers()),
      slots_(std::max(1, config.maxConcurrentHashes), config.maxHashesWaiting, config.maxSuspectHashesWaiting) {}

namespace {
ApiError lockedOut(int wait) {
    return ApiError(429, wire::ErrorCode::TooManyRequests, "too many failed attempts; try again later").withRetryAfter(wait);
}
}  // namespace

void AccessLimits::refuseIfLockedOut(const std::string& user, const PasswordGuard::Source& source) {
    if (int wait = guard_.lockedFor(user, source); wait > 0) throw lockedOut(wait);
}

std::unique_ptr<SecretCheck> AccessLimits::admit(const std::string& user, const PasswordGuard::Source& source,
                                                 const SecretTry& tried) {
    const std::string tryText = proven_.tryOf(tried.kind, user, tried.value, tried.storedHash);
    const auto mark = ProvenSecrets::markOf(tryText);
    // An empty stored hash means the user does not exist, and then neither this nor `known` can be
    // true.
    const bool likely = !tried.storedHash.empty() && proven_.bears(tried.kind, user, mark);
    // Only a user who exists has networks: made-up names leave nothing behind.
    const bool known = !tried.storedHash.empty() && !source.address.empty() && networks_.holds(user, networkOf(source.address));
    const auto admission = guard_.admit(user, source, likely, known, tryText);
    if (admission.lockedFor > 0) throw lockedOut(admission.lockedFor);
    if (admission.busy) throw ApiError(503, wire::ErrorCode::Busy, "busy, retry later").withRetryAfter(1);
    return std::make_unique<SecretCheck>(*this, user, source, admission.lane, tried.kind, mark);
}

std::string AccessLimits::hash(const std::string& secret) {
    slots_.enter(HashSlots::Lane::Proven, false);
    HashSlots::Place place(slots_);
    return hasher_->hash(secret, cost_);
}

bool AccessLimits::verify(const std::string& hash, const std::string& secret, PasswordGuard::Lane lane) {
    if (!slots_.enter(lane)) {
        // The answer is the same as for a source locked out for one second.
        if (lane == PasswordGuard::Lane::Suspect) throw lockedOut(1);
        throw ApiError(503, wire::ErrorCode::Busy, "busy, retry later").withRetryAfter(1);
    }
    HashSlots::Place place(slots_);
    // Counted once a place is held, so checks turned away above are left out.
    ++checks_;
    return hasher_->verify(hash, secret);
}

SecretCheck::SecretCheck(AccessLimits& limits, std::string user, PasswordGuard::Source source, PasswordGuard::Lane lane,
                         ProvenSecrets::Kind kind, ProvenSecrets::Mark mark)
    : limits_(limits), user_(std::move(user)), source_(std::move(source)), lane_(lane), kind_(kind), mark_(mark) {}

SecretCheck::~SecretCheck() {
    // Reached without an end when verify() threw, for instance for want of a place.
    if (!ended_) limits_.guard_.withdrawn(user_, source_, lane_);
}

bool SecretCheck::verify(const std::string& hash, const std::string& secret) { return limits_.verify(hash, secret, lane_); }

void SecretCheck::failed() {
    if (ended_) return;
    // Set before the guard is told, so that the destructor cannot take back a count that was
    // already settled. The first end wins; later calls do nothing.
    ended_ = true;
    limits_.guard_.admittedFailed(user_, source_, lane_);
}

void SecretCheck::succeeded() {
    if (ended_) return;
    ended_ = true;
    limits_.guard_.admittedSucceeded(user_, source_, lane_);
    limits_.proven_.proved(kind_, user_, mark_);
    limits_.provedFrom(user_, source_.address);
}

void AccessLimits::provedFrom(const std::string& user, const std::string& address) {
    if (!address.empty()) networks_.proved(user, networkOf(address));
}

const std::string& AccessLimits::decoyHash() {
    // Callers arriving together wait for the one hash. If it throws, the flag stays unset and the
    // next caller tries again.
    std::call_once(decoyOnce_, [this] { decoyHash_ = hash(randomHex(16)); });
    return decoyHash_;
}

void AccessLimits::setAvailable(bool available, int retryAfterSeconds) {
    // Stored before the flag, so a request that sees the new flag and then asks for the wait gets
    // the new number.
    retryAfter_ = retryAfterSeconds;
    available_ = available;
}

}  // namespace backend
