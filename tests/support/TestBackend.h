#pragma once
// A back end's configuration for tests: its own data folder, and password hashing as cheap as the
// cryptography library allows (the real cost only slows the suites down).
#include "backend/Backend.h"

#include <sodium.h>

#include <filesystem>
#include <string>
#include <stdexcept>

namespace testsupport {

inline backend::BackendConfig testBackendConfig(const std::filesystem::path& dataDir) {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    backend::BackendConfig config;
    config.dataDir = dataDir;
    config.hashOpsLimit = crypto_pwhash_OPSLIMIT_MIN;
    config.hashMemLimit = crypto_pwhash_MEMLIMIT_MIN;
    return config;
}

// A device of `user` registered, logged in and subscribed to `package` in process, as the back end knows it.
inline backend::Caller connectDevice(backend::Backend& server, const std::string& user, const std::string& password,
                                     const std::string& activationCode, const std::string& package) {
    mobile::wire::RegisterRequest reg;
    reg.user = user;
    reg.activationCode.value = activationCode;
    const std::string deviceId = server.registerDevice(reg).deviceId;
    mobile::wire::LoginRequest login;
    login.deviceId = deviceId;
    login.user = user;
    login.password.value = password;
    backend::Caller caller = server.authenticateToken(deviceId, server.login(login).token.value);
    server.subscribe(caller, package);
    return caller;
}

}  // namespace testsupport
