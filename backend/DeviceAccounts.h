#pragma once
// Users, their devices and the devices' sessions as the protocol reaches them: users set by the back end's side,
// registration by activation code, login by password or device credential, sessions by token. Every secret is
// checked through the access limits; a device that proved its password gets a device credential, and one that
// sends its password with each request costs one hash a while.
#include "backend/AccessLimits.h"
#include "backend/AccountStore.h"
#include "backend/BackendConfig.h"
#include "backend/CredentialCache.h"
#include "backend/DeviceCredentials.h"
#include "mobile/sync/wire/AccountMessages.h"

#include <functional>
#include <optional>
#include <string>

namespace backend {

class DeviceAccounts {
public:
    // What a registration and a login need of the rest of the back end.
    struct Hooks {
        // Before a device of the user is added (room for it: the devices due to go are pruned).
        std::function<void(const std::string& user)> beforeRegistration;
        // The application settings that go with a registration's and a login's answer.
        std::function<mobile::wire::Settings()> settings;
    };

    DeviceAccounts(const BackendConfig& config, AccountStore& accounts, AccessLimits& limits, const std::string& credentialKey,
                   Hooks hooks);
    DeviceAccounts(const DeviceAccounts&) = delete;
    DeviceAccounts& operator=(const DeviceAccounts&) = delete;

    // Creates or replaces the user; the password and the activation code are stored only as hashes.
    void addUser(const std::string& user, const std::string& password, const std::string& activationCode);
    // ApiError 403/580 for an unknown user or a wrong activation code.
    mobile::wire::RegisterResponse registerDevice(const mobile::wire::RegisterRequest& request, const std::string& address);
    // ApiError 401 for wrong credentials, 403/580 for an unknown device. A device credential that holds opens the
    // session with no password hash; one that does not falls back on the password, when one is given. A login
    // by password is answered with a new device credential.
    mobile::wire::LoginResponse login(const mobile::wire::LoginRequest& request, const std::string& address);
    // Ends the session and revokes the device's credential.
    void logout(const std::string& deviceId, const std::string& token);
    Caller authenticateToken(const std::string& deviceId, const std::string& token);
    // ApiError 401 alike for a wrong password and for a right one on a device registered to another user.
    Caller authenticatePassword(const std::string& deviceId, const std::string& user, const std::string& password,
                                const std::string& address);

private:
    // The caller when the device credential is one this back end gave the device for the user, of the device's
    // current generation and not run out; nothing otherwise, counted as a failure when `lastCheck`.
    std::optional<Caller> authenticateCredential(const std::string& deviceId, const std::string& user,
                                                 const std::string& credential, const std::string& address, bool lastCheck);
    // The end of a password check of a device not proven yet, whose password was proved from its address lately.
    Caller provedElsewhere(const std::string& deviceId, const std::string& id, const std::string& deviceUser,
                           const PasswordGuard::Source& source);

    const BackendConfig config_;
    AccountStore& accounts_;
    AccessLimits& limits_;
    const Hooks hooks_;
    DeviceCredentials credentials_;
    CredentialCache recent_;  // passwords proved lately, by device
};

}  // namespace backend
