/*
 * Runs the slow part of creating a vault on a worker and hands the results over afterwards. The
 * worker fills password_, prepared_ and the two error slots; both getters wait on step_ before
 * reading them, so these members need no lock. The getters dereference step_ unchecked, so
 * started() has to be true before either is called.
 */
#include "app/startup/VaultKeyAhead.h"

#include "app/startup/VaultPassword.h"

VaultKeyAhead::VaultKeyAhead(std::string identifier, mobile::DataVault::KdfLimits limits, std::function<void()> beforeDerivation)
    : identifier_(std::move(identifier)), limits_(limits) {
    if (mobile::DataVault::vaultExists(identifier_)) return;
    step_.emplace("de la clave del almacén", [this, before = std::move(beforeDerivation)] {
        if (before) before();
        try {
            password_ = VaultPassword::obtain({}, &lost_);
        } catch (...) {
            // Only password() raises this one: derivationError_ stays empty and prepared_ null.
            passwordError_ = std::current_exception();
            return;
        }
        try {
            prepared_ = mobile::DataVault::prepareVault(identifier_, password_, VaultPassword::kSalt, {}, limits_);
        } catch (...) {
            // Raised where the vault is made, as a derivation there would raise it.
            derivationError_ = std::current_exception();
        }
    });
}

mobile::Secret VaultKeyAhead::password(bool* lost) {
    step_->wait();
    if (passwordError_) std::rethrow_exception(passwordError_);
    if (lost && lost_) *lost = true;
    return password_;
}

std::shared_ptr<mobile::DataVault> VaultKeyAhead::createVault() {
    step_->wait();
    if (derivationError_) std::rethrow_exception(derivationError_);
    return mobile::DataVault::createVault(prepared_);
}
