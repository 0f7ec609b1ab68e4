#pragma once
// The helpers' password hash with its calls counted: a test sees which ways in cost a hash.
#include "backend/SecretHasher.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

class CountingHasher final : public backend::SecretHasher {
public:
    std::string hash(std::string_view secret, backend::HashCost cost) override {
        ++hashes;
        return inner_->hash(secret, cost);
    }
    bool verify(std::string_view encoded, std::string_view secret) override {
        ++verifies;
        return inner_->verify(encoded, secret);
    }
    std::atomic<int> hashes{0};
    std::atomic<int> verifies{0};

private:
    std::shared_ptr<backend::SecretHasher> inner_ = backend::SecretHasher::helpers();
};

}  // namespace testsupport
