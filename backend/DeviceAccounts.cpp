#include "backend/DeviceAccounts.h"

#include "backend/ApiError.h"
#include "backend/Ids.h"
#include "backend/ServerTime.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/wire/WireError.h"

namespace backend {

namespace wire = mobile::wire;

DeviceAccounts::DeviceAccounts(const BackendConfig& config, AccountStore& accounts, AccessLimits& limits,
                               const std::string& credentialKey, Hooks hooks)
    : config_(config), accounts_(accounts), limits_(limits), hooks_(std::move(hooks)), credentials_(credentialKey) {}

void DeviceAccounts::addUser(const std::string& user, const std::string& password, const std::string& activationCode) {
    const std::string id = upperCased(user);
    if (id.empty() || id.size() > 100) throw ApiError(400, "invalid user name");
    // Hash before taking the writer: hashing is slow on purpose.
    std::string pw = limits_.hash(password);
    std::string code = limits_.hash(activationCode);
    accounts_.putUser(id, UserSecrets{std::move(pw), std::move(code)});
}

wire::RegisterResponse DeviceAccounts::registerDevice(const wire::RegisterRequest& request, const std::string& address) {
    const std::string user = upperCased(request.user);
    const PasswordGuard::Source source{address, {}, false};
    std::string activationHash;
    if (auto secrets = accounts_.user(user)) activationHash = std::move(secrets->activationHash);
    const bool known = !activationHash.empty();
    // An unknown user costs the same check as a wrong code, so the answer does not tell which it was.
    const auto check =
        limits_.admit(user, source, {ProvenSecrets::Kind::ActivationCode, request.activationCode.value, activationHash});
    const bool ok = check->verify(known ? activationHash : limits_.decoyHash(), request.activationCode.value) && known;
    if (!ok) {
        check->failed();
        MLOG_WARN("registration refused for %@", mobile::escapeControls(user));
        throw ApiError(403, wire::ErrorCode::RegistrationRefused, "registration refused: unknown user or wrong activation code");
    }
    check->succeeded();
    wire::RegisterResponse response;
    response.deviceId = randomHex(16);
    response.user = user;
    // Each registration keeps its own copy of the user's rows: the ones never synchronized go in time.
    if (hooks_.beforeRegistration) hooks_.beforeRegistration(user);
    accounts_.addDevice(response.deviceId, user, request.appId.substr(0, 100), request.deviceName.substr(0, 200),
                        formatServerTime(serverNow()));
    response.settings = hooks_.settings ? hooks_.settings() : wire::Settings{};
    MLOG_INFO("device registered for %@", mobile::escapeControls(user));
    return response;
}

wire::LoginResponse DeviceAccounts::login(const wire::LoginRequest& request, const std::string& address) {
    const bool passwordGiven = !request.password.value.empty();
    std::optional<Caller> caller;
    if (!request.credential.value.empty())
        caller = authenticateCredential(request.deviceId, request.user, request.credential.value, address, !passwordGiven);
    const bool byCredential = caller.has_value();
    std::optional<DeviceCredentials::Claim> renewal;
    if (!caller) {
        if (!passwordGiven) throw ApiError(401, "wrong user or password");
        // The generation before the check: a password changed meanwhile revokes the credential given for this one.
        const auto before = accounts_.device(request.deviceId);
        caller = authenticatePassword(request.deviceId, request.user, request.password.value, address);
        if (before)
            renewal = DeviceCredentials::Claim{caller->deviceId, before->credentialGeneration,
                                               epochNow() + config_.deviceCredentialLifetime.count()};
    }
    wire::LoginResponse response;
    std::string token = randomHex(32);
    const auto now = serverNow();
    const auto expires =
        std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count() + config_.sessionLifetime.count();
    if (byCredential)
        accounts_.openSession(digestHex(token), caller->deviceId, caller->user, expires, formatServerTime(now),
                              config_.maxSessionsPerDevice);
    else
        accounts_.addSession(digestHex(token), caller->deviceId, caller->user, expires, config_.maxSessionsPerDevice);
    response.token.value = std::move(token);
    response.expiresIn = config_.sessionLifetime.count();
    response.user = caller->user;
    response.settings = hooks_.settings ? hooks_.settings() : wire::Settings{};
    if (renewal) {
        response.credential.value = credentials_.issue(*renewal, caller->user);
        response.credentialExpiresIn = config_.deviceCredentialLifetime.count();
    }
    return response;
}

std::optional<Caller> DeviceAccounts::authenticateCredential(const std::string& deviceId, const std::string& user,
                                                             const std::string& credential, const std::string& address,
                                                             bool lastCheck) {
    const std::string id = upperCased(user);
    const auto device = accounts_.device(deviceId);
    const PasswordGuard::Source source{address, deviceId, device && device->proven && device->user == id};
    limits_.refuseIfLockedOut(id, source);
    if (!device) throw ApiError(403, wire::ErrorCode::RegistrationRefused, "unknown device: register it again");
    const auto claim = credentials_.check(credential, id);
    // A pruned device is unknown above; a changed password raised the generation.
    const bool ok = claim && claim->deviceId == deviceId && device->user == id &&
                    claim->generation == device->credentialGeneration && claim->expiresAt > epochNow();
    if (!ok) {
        MLOG_WARN("device credential of %@ refused", mobile::escapeControls(id));
        // The device's own credential, run out or revoked by a logout or a new password, is no guess and counts
        // nothing. Any other cannot be guessed: it counts against the address that sent it only, or whoever knows a
        // device id could hold its user and the device out. With a password to check next, that check is the one
        // counted.
        const bool stale = claim && claim->deviceId == deviceId && device->user == id;
        if (lastCheck && !stale) limits_.passwordGuard().failedAtAddress(id, source);
        return std::nullopt;
    }
    limits_.passwordGuard().succeeded(id, source);
    limits_.provedFrom(id, address);
    // Seen with the session it opens, in one write.
    return Caller{deviceId, id};
}

void DeviceAccounts::logout(const std::string& deviceId, const std::string& token) {
    // A copy of the credential taken while the device was in use opens nothing afterwards; the device keeps its
    // user's password and proves it at its next start, which gives it a new credential.
    accounts_.endSession(digestHex(token), deviceId);
}

Caller DeviceAccounts::authenticateToken(const std::string& deviceId, const std::string& token) {
    auto user = accounts_.sessionUser(digestHex(token), deviceId, epochNow());
    if (!user) throw ApiError(401, "the session is unknown or has expired");
    return Caller{deviceId, std::move(*user)};
}

Caller DeviceAccounts::authenticatePassword(const std::string& deviceId, const std::string& user, const std::string& password,
                                            const std::string& address) {
    const std::string id = upperCased(user);
    std::string hash;
    std::string deviceUser;
    bool deviceKnown = false;
    bool proven = false;
    if (auto device = accounts_.device(deviceId)) {
        deviceKnown = true;
        deviceUser = std::move(device->user);
        proven = device->proven && deviceUser == id;
    }
    if (auto secrets = accounts_.user(id)) hash = std::move(secrets->passwordHash);
    const PasswordGuard::Source source{address, deviceId, proven};
    limits_.refuseIfLockedOut(id, source);
    if (!deviceKnown) throw ApiError(403, wire::ErrorCode::RegistrationRefused, "unknown device: register it again");
    // A device that sends its password with each request proves it once a session; its other requests meanwhile
    // wait for that one check instead of each taking a hash.
    const bool cacheable = proven && !hash.empty();
    const std::string digest = cacheable ? recent_.digest(deviceId, id, password, hash) : std::string();
    std::optional<CredentialCache::Turn> turn;
    if (cacheable) {
        if (recent_.fresh(digest)) return Caller{deviceId, id};
        turn.emplace(recent_, digest);
        if (recent_.fresh(digest)) return Caller{deviceId, id};
    }
    // A device not proven yet takes the proof of the same password from its address a moment ago (the web sign-in a
    // first start makes beside its registration), or waits for that check to end: one hash for both.
    CredentialCache& fromAddress = limits_.provedByAddress();
    const std::string addressDigest =
        cacheable || hash.empty() ? std::string() : limits_.addressDigest(address, id, password, hash);
    std::optional<CredentialCache::Turn> addressTurn;
    if (!addressDigest.empty()) {
        bool proved = fromAddress.fresh(addressDigest);
        if (!proved) {
            addressTurn.emplace(fromAddress, addressDigest);
            proved = fromAddress.fresh(addressDigest);
        }
        if (proved) return provedElsewhere(deviceId, id, deviceUser, source);
    }
    // An unknown user costs the same check as a wrong password, so the time of the answer tells nothing.
    const auto check = limits_.admit(id, source, {ProvenSecrets::Kind::Password, password, hash});
    const bool ok = check->verify(hash.empty() ? limits_.decoyHash() : hash, password) && !hash.empty();
    // A session is bound to a device registered to the same user: another user's device id gives nothing,
    // and its answer is a wrong password's, or it would tell a right password from a wrong one.
    if (!ok || deviceUser != id) {
        check->failed();
        if (ok)
            MLOG_WARN("login of %@ refused on a device registered to another user", mobile::escapeControls(id));
        else
            MLOG_WARN("login refused for %@", mobile::escapeControls(id));
        throw ApiError(401, "wrong user or password");
    }
    check->succeeded();
    if (cacheable) {
        recent_.remember(digest);
    } else {
        accounts_.markProven(deviceId, id);
        if (!addressDigest.empty()) fromAddress.remember(addressDigest);
    }
    accounts_.sawDevice(deviceId, formatServerTime(serverNow()));
    return Caller{deviceId, id};
}

Caller DeviceAccounts::provedElsewhere(const std::string& deviceId, const std::string& id, const std::string& deviceUser,
                                       const PasswordGuard::Source& source) {
    // As a hashed check would end: a device registered to another user gets a wrong password's answer, counted.
    if (deviceUser != id) {
        limits_.passwordGuard().failed(id, source);
        MLOG_WARN("login of %@ refused on a device registered to another user", mobile::escapeControls(id));
        throw ApiError(401, "wrong user or password");
    }
    limits_.passwordGuard().succeeded(id, source);
    limits_.provedFrom(id, source.address);
    accounts_.markProven(deviceId, id);
    accounts_.sawDevice(deviceId, formatServerTime(serverNow()));
    return Caller{deviceId, id};
}

}  // namespace backend
