#pragma once
// What the back end hashes and checks passwords and activation codes with: the helpers' memory-hard hash, or a
// stand-in that a test counts the calls of.
#include "backend/PasswordHasher.h"

#include <memory>
#include <string>
#include <string_view>

namespace backend {

class SecretHasher {
public:
    virtual ~SecretHasher() = default;
    virtual std::string hash(std::string_view secret, HashCost cost) = 0;
    virtual bool verify(std::string_view encoded, std::string_view secret) = 0;

    // The helpers every back end of the process shares.
    static std::shared_ptr<SecretHasher> helpers();
};

}  // namespace backend
