#pragma once
// The data vault's password and, for a device that has no vault yet, the new vault's key: made on a worker while
// the steps before the vault's run, as the key's derivation is the longest of them. Nothing of the vault is written
// before its own step takes it.
#include "app/startup/StepAhead.h"
#include "mobile/vault/DataVault.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class VaultKeyAhead {
public:
    // Starts only when `identifier` has no vault: one that is there is opened at its step, with its own salt.
    // `beforeDerivation` runs on the worker first (a test holds the derivation with it).
    VaultKeyAhead(std::string identifier, mobile::DataVault::KdfLimits limits, std::function<void()> beforeDerivation = {});

    bool started() const { return step_.has_value(); }
    // Waits; the password as VaultPassword::obtain gave it, or what that raised. `lost` as it set it.
    mobile::Secret password(bool* lost);
    // The new vault, written now, or what its derivation raised (AlreadyExists when one was made meanwhile).
    std::shared_ptr<mobile::DataVault> createVault();

private:
    const std::string identifier_;
    const mobile::DataVault::KdfLimits limits_;
    mobile::Secret password_;
    bool lost_ = false;
    std::shared_ptr<mobile::DataVault> prepared_;
    std::exception_ptr passwordError_;
    std::exception_ptr derivationError_;
    std::optional<StepAhead> step_;  // last: it ends, and its worker with it, before what the worker writes
};
