#pragma once
// The stand-in middleware server and back end, without its transport: its parts put together. The access
// limits check every secret; the device accounts hold users, devices and sessions (a store of their own); the
// synchronization holds the back end's data and its exchange with the devices (the data store); the web front
// signs in the users of web pages. Each part is reachable on its own; the calls here hand on to them. Tests run
// it in process; the executable puts HttpService in front of it.
#include "backend/AccessLimits.h"
#include "backend/AccountStore.h"
#include "backend/ApiError.h"
#include "backend/BackendConfig.h"
#include "backend/DeviceAccounts.h"
#include "backend/Synchronization.h"
#include "backend/WebFront.h"

#include <memory>

namespace backend {

class Backend {
public:
    explicit Backend(BackendConfig config);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    // With its defaults filled in, and without the credential key.
    const BackendConfig& config() const { return config_; }

    AccessLimits& limits() { return *limits_; }
    // The users, devices and sessions as stored.
    AccountStore& accounts() { return *accounts_; }
    DeviceAccounts& devices() { return *devices_; }
    Synchronization& synchronization() { return *sync_; }
    WebFront& web() { return *web_; }

    // --- set-up, by the back end's side ---
    void registerLayout(const TableLayout& layout) { sync_->registerLayout(layout); }
    void declareGroup(const std::string& package, const std::string& group) { sync_->declareGroup(package, group); }
    std::vector<TableLayout> layouts() const { return sync_->layouts(); }
    void addUser(const std::string& user, const std::string& password, const std::string& activationCode) {
        devices_->addUser(user, password, activationCode);
    }
    void setSetting(const std::string& name, const std::string& value) { sync_->setSetting(name, value); }
    std::optional<std::string> setting(const std::string& name) const { return sync_->setting(name); }
    void registerOperation(const std::string& operation, OperationHandler handler) {
        sync_->registerOperation(operation, std::move(handler));
    }
    void registerOperation(const std::string& package, const std::string& entity, const std::string& operation,
                           OperationHandler handler) {
        sync_->registerOperation(package, entity, operation, std::move(handler));
    }
    bool handles(const std::string& package, const std::string& entity, const std::string& operation) const {
        return sync_->findHandler(package, entity, operation) != nullptr;
    }
    std::vector<std::string> handlerNames() const { return sync_->handlerNames(); }
    void scriptFailure(const ScriptedFailure& failure) { sync_->scriptFailure(failure); }
    void clearScriptedFailures() { sync_->clearScriptedFailures(); }
    std::optional<ScriptedFailure> takeScriptedFailure(const std::string& entity, const std::string& operation,
                                                       const std::string& entityKey, const std::string& keyValues) {
        return sync_->takeScriptedFailure(entity, operation, entityKey, keyValues);
    }
    void setAvailable(bool available, int retryAfterSeconds = 5) { limits_->setAvailable(available, retryAfterSeconds); }
    bool available() const { return limits_->available(); }
    int retryAfterSeconds() const { return limits_->retryAfterSeconds(); }

    // --- the back end's data ---
    void upsertRows(const std::string& package, const std::string& entity, const std::vector<nlohmann::json>& rows) {
        sync_->upsertRows(package, entity, rows);
    }
    void deleteRows(const std::string& package, const std::string& entity, const std::vector<nlohmann::json>& keys) {
        sync_->deleteRows(package, entity, keys);
    }
    std::optional<nlohmann::json> findRow(const std::string& package, const std::string& entity,
                                          const nlohmann::json& key) const {
        return sync_->findRow(package, entity, key);
    }
    std::vector<nlohmann::json> rows(const std::string& package, const std::string& entity) const {
        return sync_->rows(package, entity);
    }
    void addMembership(const std::string& user, const std::string& package, const std::string& entity, const nlohmann::json& key,
                       const std::string& tag = {}) {
        sync_->addMembership(user, package, entity, key, tag);
    }
    void removeMembership(const std::string& user, const std::string& package, const std::string& entity,
                          const nlohmann::json& key) {
        sync_->removeMembership(user, package, entity, key);
    }
    std::vector<mobile::wire::LogRecord> deviceLogs(const std::string& deviceId) const { return sync_->deviceLogs(deviceId); }

    // --- the protocol ---
    mobile::wire::PingResponse ping() const;
    // Every check of a password, an activation code or a device credential is counted by the guard, by user and
    // source (the caller's address, empty for none, and the device), and refused unchecked with ApiError 429 and
    // a Retry-After while that source is locked out for the user. A device that proved its user's password is
    // held only to its own failures.
    PasswordGuard& passwordGuard() { return limits_->passwordGuard(); }
    // Password and activation-code hashes checked since start (each costs its hash's time and memory).
    std::int64_t secretChecks() const { return limits_->secretChecks(); }
    int hashesWaiting() const { return limits_->hashesWaiting(); }
    std::int64_t tablesRead() const { return sync_->tablesRead(); }
    std::int64_t storeReadersOpened() const { return sync_->readersOpened(); }
    void readAtOnce(std::size_t requests) { sync_->readAtOnce(requests); }
    std::int64_t tablesReadWhole() const { return sync_->tablesReadWhole(); }
    mobile::wire::RegisterResponse registerDevice(const mobile::wire::RegisterRequest& request, const std::string& address = {}) {
        return devices_->registerDevice(request, address);
    }
    mobile::wire::LoginResponse login(const mobile::wire::LoginRequest& request, const std::string& address = {}) {
        return devices_->login(request, address);
    }
    void logout(const std::string& deviceId, const std::string& token) { devices_->logout(deviceId, token); }
    Caller authenticateToken(const std::string& deviceId, const std::string& token) {
        return devices_->authenticateToken(deviceId, token);
    }
    Caller authenticatePassword(const std::string& deviceId, const std::string& user, const std::string& password,
                                const std::string& address = {}) {
        return devices_->authenticatePassword(deviceId, user, password, address);
    }
    std::optional<std::string> checkUserPassword(const std::string& user, const std::string& password,
                                                 const std::string& address = {}) {
        return web_->checkUserPassword(user, password, address);
    }
    mobile::wire::Settings settings() const { return sync_->settings(); }
    mobile::wire::SubscribeResponse subscribe(const Caller& caller, const std::string& package) {
        return sync_->subscribe(caller, package);
    }
    void unsubscribe(const Caller& caller, const std::string& package) { sync_->unsubscribe(caller, package); }
    std::unique_ptr<DownloadStream> synchronize(const Caller& caller, const mobile::wire::SyncRequest& request);
    void acknowledge(const Caller& caller, const mobile::wire::AckRequest& request) { sync_->acknowledge(caller, request); }
    mobile::wire::ChangesResponse changes(const Caller& caller, const std::string& package, std::int64_t since,
                                          const std::vector<std::string>& groups, int waitSeconds) {
        return sync_->changes(caller, package, since, groups, waitSeconds);
    }
    std::int64_t sendMessage(const std::string& deviceId, const std::string& package, const std::string& entity,
                             const std::string& body) {
        return sync_->sendMessage(deviceId, package, entity, body);
    }
    void acknowledgeMessages(const Caller& caller, const mobile::wire::MessageAckRequest& request) {
        sync_->acknowledgeMessages(caller, request);
    }
    void wakePollers() { sync_->wakePollers(); }
    int pruneUnsyncedDevices() { return sync_->pruneUnsyncedDevices(); }

    static bool isPlatformGroup(const std::string& group) { return Synchronization::isPlatformGroup(group); }

private:
    BackendConfig config_;
    std::unique_ptr<AccessLimits> limits_;
    std::unique_ptr<AccountStore> accounts_;  // before the parts that reach it
    std::unique_ptr<Synchronization> sync_;
    std::unique_ptr<DeviceAccounts> devices_;
    std::unique_ptr<WebFront> web_;
};

}  // namespace backend
