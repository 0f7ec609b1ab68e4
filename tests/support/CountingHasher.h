#pragma once
// The helpers' password hash with its calls counted: a test sees which ways in cost a hash. Checks of some
// secrets can be held at a gate until released, so that a burst overlaps however fast or slow the machine is.
#include "backend/SecretHasher.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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
        {
            std::unique_lock lock(mutex_);
            if (!heldSecret_.empty() && secret.substr(0, heldSecret_.size()) == heldSecret_) {
                ++held;
                opened_.wait(lock, [&] { return heldSecret_.empty(); });
                --held;
            }
        }
        return inner_->verify(encoded, secret);
    }

    // Checks of a secret that starts with `prefix` wait at the gate from now until release().
    void hold(std::string prefix) {
        std::lock_guard lock(mutex_);
        heldSecret_ = std::move(prefix);
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            heldSecret_.clear();
        }
        opened_.notify_all();
    }

    std::atomic<int> hashes{0};
    std::atomic<int> verifies{0};
    std::atomic<int> held{0};  // checks at the gate now

private:
    std::shared_ptr<backend::SecretHasher> inner_ = backend::SecretHasher::helpers();
    std::mutex mutex_;
    std::condition_variable opened_;
    std::string heldSecret_;
};

}  // namespace testsupport
