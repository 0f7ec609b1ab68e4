/*
 * Maps keyed digests of credentials to expiry times in memory. One mutex guards both expiry maps
 * and the set of digests being checked. A Turn must span fresh(), the password check and
 * remember(), or a waiting caller wakes before the result is stored. It holds the mutex only
 * briefly, so those calls can lock it themselves.
 */
#include "backend/CredentialCache.h"

#include <sodium.h>

namespace backend {

CredentialCache::CredentialCache(std::chrono::seconds lifetime, std::size_t capacity) : lifetime_(lifetime), capacity_(capacity) {
    randombytes_buf(key_, sizeof key_);
}

std::string CredentialCache::digest(const std::string& device, const std::string& user, const std::string& password,
                                    const std::string& storedHash) const {
    crypto_generichash_state state;
    crypto_generichash_init(&state, key_, sizeof key_, 32);
    // Each part with its length first, so that no two tuples give the same bytes.
    for (const std::string* part : {&device, &user, &password, &storedHash}) {
        const std::uint64_t size = part->size();
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&size), sizeof size);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part->data()), part->size());
    }
    std::string out(32, '\0');
    crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(out.data()), out.size());
    return out;
}

bool CredentialCache::fresh(const std::string& digest) {
    std::lock_guard lock(mutex_);
    auto it = expiry_.find(digest);
    // A run-out entry stays in the map until remember() drops it, so presence alone proves
    // nothing.
    return it != expiry_.end() && it->second > Clock::now();
}

void CredentialCache::remember(const std::string& digest) {
    std::lock_guard lock(mutex_);
    const auto now = Clock::now();
    // Run out or past the capacity: the oldest go first.
    while (!byExpiry_.empty() && (byExpiry_.begin()->first <= now || expiry_.size() >= capacity_)) {
        auto it = expiry_.find(byExpiry_.begin()->second);
        // Remembering a digest again leaves its older node in byExpiry_. With a 600 s lifetime,
        // one remembered at 0 and 300 has nodes at 600 and 900; dropping the first must not erase
        // the entry expiring at 900.
        if (it != expiry_.end() && it->second == byExpiry_.begin()->first) expiry_.erase(it);
        byExpiry_.erase(byExpiry_.begin());
    }
    const auto until = now + lifetime_;
    expiry_[digest] = until;
    byExpiry_.emplace(until, digest);
}

CredentialCache::Turn::Turn(CredentialCache& cache, std::string digest) : cache_(cache), digest_(std::move(digest)) {
    std::unique_lock lock(cache_.mutex_);
    cache_.turnDone_.wait(lock, [&] { return !cache_.checking_.count(digest_); });
    cache_.checking_.insert(digest_);
}

CredentialCache::Turn::~Turn() {
    {
        std::lock_guard lock(cache_.mutex_);
        cache_.checking_.erase(digest_);
    }
    // Waiters for different digests share this condition variable, so waking just one could pick a
    // thread whose digest is still taken.
    cache_.turnDone_.notify_all();
}

}  // namespace backend
