/*
 * Builds the back end's parts in dependency order and hands requests on to them. The constructor
 * first completes config_, since the parts are built from it, then makes the limits, the
 * synchronization with the account store inside it, the device accounts and the web front. Later
 * parts hold references into earlier ones.
 */
#include "backend/Backend.h"

#include "backend/DownloadStream.h"
#include "backend/ServerTime.h"

#include <sodium.h>

#include <stdexcept>

namespace backend {

namespace wire = mobile::wire;

Backend::Backend(BackendConfig config) : config_(std::move(config)) {
    if (sodium_init() < 0) throw std::runtime_error("the cryptography library cannot start");
    if (config_.hashOpsLimit == 0) config_.hashOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    if (config_.hashMemLimit == 0) config_.hashMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (config_.maxConcurrentHashes < 1) config_.maxConcurrentHashes = 1;
    if (!config_.hasher) config_.hasher = SecretHasher::helpers();
    std::filesystem::create_directories(config_.dataDir);
    // An empty credentialKeyFile means credential.key in the data directory, which therefore has
    // to exist by now.
    std::string credentialKey =
        DeviceCredentials::loadKey(config_.credentialKey, config_.credentialKeyFile.empty() ? config_.dataDir / "credential.key"
                                                                                            : config_.credentialKeyFile);
    sodium_memzero(config_.credentialKey.data(), config_.credentialKey.size());
    config_.credentialKey.clear();

    limits_ = std::make_unique<AccessLimits>(config_);
    // The account store is made in this callback because only the synchronization can supply the
    // earlier data store to take accounts from. It must have run before accounts_ is used below.
    sync_ = std::make_unique<Synchronization>(config_, [this](Database* earlier) -> AccountStore& {
        accounts_ = std::make_unique<AccountStore>(config_.dataDir / "accounts.sqlite", earlier);
        return *accounts_;
    });
    limits_->keepProvenNetworksIn(accounts_.get());
    DeviceAccounts::Hooks hooks;
    // Each registration keeps its own copy of the user's rows: the ones never synchronized go in time.
    hooks.beforeRegistration = [this](const std::string& user) {
        sync_->pruneUnsyncedDevices();
        sync_->pruneOldestDevicesOf(user);
    };
    hooks.settings = [this] { return sync_->settings(); };
    devices_ = std::make_unique<DeviceAccounts>(config_, *accounts_, *limits_, credentialKey, std::move(hooks));
    sodium_memzero(credentialKey.data(), credentialKey.size());
    web_ = std::make_unique<WebFront>(*accounts_, *limits_);
}

// Wakes waiting long polls while every part still exists; members then go in reverse order, sync_
// before accounts_ and limits_.
Backend::~Backend() { sync_->wakePollers(); }

std::unique_ptr<DownloadStream> Backend::synchronize(const Caller& caller, const wire::SyncRequest& request) {
    return sync_->synchronize(caller, request);
}

wire::PingResponse Backend::ping() const {
    wire::PingResponse p;
    p.serverTime = formatServerTime(serverNow());
    return p;
}

}  // namespace backend
