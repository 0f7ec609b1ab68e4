#pragma once
// A back end's configuration for tests: its own data folder, and password hashing as cheap as the
// cryptography library allows (the real cost only slows the suites down).
#include "backend/Backend.h"

#include <sodium.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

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

// Makes `user` (upper-cased) team leader ("ZPDVJE") of the points of sale, as the back-end client data records
// it; the deduplication endpoint merges only for the team leader of every key. Registers the relation's layout.
inline void grantTeamLeader(backend::Backend& server, const std::string& user, const std::vector<std::string>& keys) {
    backend::TableLayout l;
    l.package = "JOQ00";
    l.entity = "PDV_JOQ_REL";
    l.table = "joq00_1_0_pdv_joq_rel";
    l.group = "SyncGrpClientes";
    l.columns = {{"PDV", "varchar(10)", false}, {"USERID", "varchar(12)", false}, {"RELTYP", "varchar(6)", false}};
    l.keyColumns = {"PDV", "USERID", "RELTYP"};
    l.userFilter = backend::UserFilter{"USERID", "pUserId"};
    server.registerLayout(l);
    std::vector<nlohmann::json> rows;
    for (const auto& k : keys) rows.push_back({{"PDV", k}, {"USERID", user}, {"RELTYP", "ZPDVJE"}});
    server.upsertRows("JOQ00", "PDV_JOQ_REL", rows);
}

}  // namespace testsupport
