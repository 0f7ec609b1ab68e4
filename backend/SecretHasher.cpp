/*
 * Passes hashing and checking through the SecretHasher interface to the process's shared
 * PasswordHasher, keeping no state of its own.
 */
#include "backend/SecretHasher.h"

namespace backend {

namespace {

class HelperHasher final : public SecretHasher {
public:
    std::string hash(std::string_view secret, HashCost cost) override { return PasswordHasher::shared().hash(secret, cost); }
    bool verify(std::string_view encoded, std::string_view secret) override {
        return PasswordHasher::shared().verify(encoded, secret);
    }
};

}  // namespace

std::shared_ptr<SecretHasher> SecretHasher::helpers() {
    // Built on the first call, even when threads race for it.
    static const auto shared = std::make_shared<HelperHasher>();
    return shared;
}

}  // namespace backend
