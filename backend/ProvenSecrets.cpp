/*
 * Computes a keyed hash of a tried secret with libsodium, shortens it to 16 bits and remembers the
 * last such mark per user and kind. The key is random for each object, so a mark from one means
 * nothing to another.
 */
#include "backend/ProvenSecrets.h"

#include <sodium.h>

namespace backend {

ProvenSecrets::ProvenSecrets() { randombytes_buf(key_.data(), key_.size()); }

std::string ProvenSecrets::tryOf(Kind kind, const std::string& user, const std::string& secret,
                                 const std::string& storedHash) const {
    crypto_generichash_state state;
    crypto_generichash_init(&state, key_.data(), key_.size(), 16);
    // The kind is hashed too, so the same text tried as a password and as an activation code gives
    // different bytes.
    const unsigned char k = kind == Kind::Password ? 1 : 2;
    crypto_generichash_update(&state, &k, 1);
    // Each part with its length first, so that no two tuples give the same bytes.
    for (const std::string* part : {&user, &secret, &storedHash}) {
        const std::uint64_t size = part->size();
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&size), sizeof size);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(part->data()), part->size());
    }
    std::string out(16, '\0');
    crypto_generichash_final(&state, reinterpret_cast<unsigned char*>(out.data()), out.size());
    return out;
}

ProvenSecrets::Mark ProvenSecrets::markOf(const std::string& tryText) {
    if (tryText.size() < 2) return 0;
    // The first byte is the low one: 0x34 followed by 0x12 gives 0x1234.
    return static_cast<Mark>(static_cast<unsigned char>(tryText[0]) | static_cast<unsigned char>(tryText[1]) << 8);
}

bool ProvenSecrets::bears(Kind kind, const std::string& user, Mark mark) const {
    std::lock_guard lock(mutex_);
    auto it = marks_.find({kind, user});
    return it != marks_.end() && it->second == mark;
}

void ProvenSecrets::proved(Kind kind, const std::string& user, Mark mark) {
    std::lock_guard lock(mutex_);
    marks_[{kind, user}] = mark;
}

}  // namespace backend
