#pragma once
// The class operations of a package's database class that reach the middleware server: profiles, the
// application, subscription, synchronization of the package or of groups (with or without a status
// listener, blocking or begun in the background), synchronization groups with their server-initiated
// settings, and pending operations by group. Each forwards to the synchronization client of the calling
// thread's database of the package (PackageClient).
//
//   class SUP_MIRVOMIRVODB : public mobile::sync::SynchronizedDatabaseClass<SUP_MIRVOMIRVODB> { ... };
#include "mobile/db/PackageDatabaseClass.h"
#include "mobile/sync/PackageClient.h"
#include "mobile/sync/SynchronizationGroup.h"

#include <sodium.h>
#include <nlohmann/json.hpp>

#include <cstring>

namespace mobile::sync {

template <class Derived>
class SynchronizedDatabaseClass : public PackageDatabaseClass<Derived> {
    using Base = PackageDatabaseClass<Derived>;

public:
    static std::shared_ptr<PackageClient> client() { return PackageClient::of(Base::instance()); }

    // Profiles: the live objects; changes take effect at the next synchronization.
    static ConnectionProfile& connectionProfile() { return client()->connectionProfile(); }
    static ConnectionProfile& getConnectionProfile() { return connectionProfile(); }
    static SynchronizationProfile& getSynchronizationProfile() { return client()->synchronizationProfile(); }
    static std::string getDomainName() { return getSynchronizationProfile().domainName(); }
    static std::string syncParamsVersion() { return format(Derived::metaData().identity().syncParamsVersion, getDomainName()); }
    static void enableChangeLog() { getSynchronizationProfile().setString("changeLogEnabled", "true"); }
    static void disableChangeLog() { getSynchronizationProfile().setString("changeLogEnabled", "false"); }

    // The application whose connection the package uses; also starts server-initiated synchronization.
    static void setApplication(std::shared_ptr<Application> app) { client()->setApplication(std::move(app)); }
    static void startBackgroundSynchronization() { client()->startBackgroundSynchronization(); }
    static void stopBackgroundSynchronization() { client()->stopBackgroundSynchronization(); }
    static void onlineLogin() { client()->onlineLogin(); }

    // The message queue: the package's connection, a server message to its entity's listener, and the listeners.
    static std::shared_ptr<MessageQueueConnection> queueConnection() { return client()->queueConnection(); }
    static void onMessage(const wire::ServerMessage& message) { client()->onMessage(message); }
    static void defineMessageListenerForEntity(const std::string& entity, const ClassEntry& classEntry) {
        client()->defineMessageListenerForEntity(entity, classEntry);
    }
    static void loginToSync(const std::string& user, const Secret& password) { client()->loginToSync(user, password); }
    static bool offlineLogin(const std::string& user, const Secret& password) { return client()->offlineLogin(user, password); }

    // Emptying the package also forgets its synchronization marks: the next synchronization downloads it whole.
    static void cleanAllData() { client()->cleanAllData(false); }
    static void cleanAllData(bool keepClientData) { client()->cleanAllData(keepClientData); }

    static void enableSync() { client()->enableSync(); }
    static void disableSync() { client()->disableSync(); }
    static bool syncEnabled() { return client()->syncEnabled(); }

    // Subscription.
    static void subscribe() { client()->subscribe(); }
    static void unsubscribe() { client()->unsubscribe(); }

    // Synchronization: `groups` is one name or several joined by commas.
    static void synchronize() { client()->synchronize(); }
    static void synchronize(const std::string& groups) { client()->synchronize(groups); }
    static void synchronizeWithListener(SyncStatusListener* listener) { client()->synchronize({}, listener); }
    static void synchronize(const std::string& groups, SyncStatusListener* listener) { client()->synchronize(groups, listener); }
    static void beginSynchronize(const std::string& groups, const std::optional<std::string>& context, bool uploadOnly,
                                 std::shared_ptr<SyncStatusListener> listener) {
        client()->beginSynchronize(groups, context, uploadOnly, std::move(listener));
    }
    static void beginSynchronize(const std::string& groups, const std::optional<std::string>& context, bool uploadOnly) {
        beginSynchronize(groups, context, uploadOnly, nullptr);
    }
    static void beginSynchronize(const std::string& groups, const std::optional<std::string>& context) {
        beginSynchronize(groups, context, false, nullptr);
    }
    static bool resumePendingSynchronization() { return client()->resumePendingSynchronization(); }
    static std::vector<BackgroundSyncRequest> getBackgroundSyncRequests() { return client()->getBackgroundSyncRequests(); }
    static bool cancelPendingSynchronization() { return client()->cancelPendingSynchronization(); }

    // Groups.
    static std::shared_ptr<SynchronizationGroup> getSynchronizationGroup(const std::string& name) {
        return client()->getSynchronizationGroup(name);
    }
    static bool isSynchronized(const std::string& group) { return client()->isSynchronized(group); }
    static bool isDownloaded() { return client()->isDownloaded(); }
    static std::optional<SystemTime> getLastSynchronizationTime(const std::string& group) {
        return client()->getLastSynchronizationTime(group);
    }

    // Pending operations, of every group or of some.
    using Base::cancelPendingOperations;
    using Base::submitPendingOperations;
    static void submitPendingOperations(const std::string& groups) { client()->submitPendingOperations(groups); }
    static void cancelPendingOperations(const std::string& groups) { client()->cancelPendingOperations(groups); }

    // The personalization keys as Base64 of a JSON object. The password is never part of it.
    static std::string ppmHeader() {
        nlohmann::json j = nlohmann::json::object();
        if (auto keys = Base::instance()->getPersonalizationParameters())
            for (const auto& [name, value] : keys->keysForSynchronization()) j[name] = value;
        const std::string text = j.dump();
        if (sodium_init() < 0) return {};
        std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
        sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                          sodium_base64_VARIANT_ORIGINAL);
        out.resize(std::strlen(out.c_str()));
        return out;
    }
};

}  // namespace mobile::sync
