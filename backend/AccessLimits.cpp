#include "backend/AccessLimits.h"

#include "backend/ApiError.h"
#include "backend/Ids.h"
#include "mobile/sync/wire/WireError.h"

#include <sodium.h>

#include <algorithm>
#include <stdexcept>

namespace backend {

namespace wire = mobile::wire;

namespace {

HashCost costOf(const BackendConfig& config) {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    return {config.hashOpsLimit ? config.hashOpsLimit : crypto_pwhash_OPSLIMIT_INTERACTIVE,
            config.hashMemLimit ? config.hashMemLimit : crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

}  // namespace

AccessLimits::AccessLimits(const BackendConfig& config)
    : cost_(costOf(config)),
      hasher_(config.hasher ? config.hasher : SecretHasher::helpers()),
      slots_(std::max(1, config.maxConcurrentHashes), config.maxSuspectHashesWaiting) {}

bool AccessLimits::refuseIfLockedOut(const std::string& user, const PasswordGuard::Source& source) {
    if (int wait = guard_.lockedFor(user, source); wait > 0)
        throw ApiError(429, wire::ErrorCode::TooManyRequests, "too many failed attempts; try again later").withRetryAfter(wait);
    return guard_.suspect(user, source);
}

std::string AccessLimits::hash(const std::string& secret) {
    slots_.enter(false);
    HashSlots::Place place(slots_);
    return hasher_->hash(secret, cost_);
}

bool AccessLimits::verify(const std::string& hash, const std::string& secret, bool suspect) {
    if (!slots_.enter(suspect))
        throw ApiError(429, wire::ErrorCode::TooManyRequests, "too many failed attempts; try again later").withRetryAfter(1);
    HashSlots::Place place(slots_);
    ++checks_;
    return hasher_->verify(hash, secret);
}

const std::string& AccessLimits::decoyHash() {
    std::call_once(decoyOnce_, [this] { decoyHash_ = hash(randomHex(16)); });
    return decoyHash_;
}

void AccessLimits::setAvailable(bool available, int retryAfterSeconds) {
    retryAfter_ = retryAfterSeconds;
    available_ = available;
}

}  // namespace backend
