#pragma once
// The application as the middleware server knows it: its identifier and connection properties, the
// registration of the device with a user and an activation code, the connection (a login session) with its
// status 101-106, and the application settings the server pushes. One per process in the application; tests
// make one per simulated device. Package databases attach to it (setApplication of their database class) and
// synchronize through its session.
//
// The device id, the session token and the device credential (shown at later logins of its user so that the
// server need not hash the password) are kept in the data vault when one is given (the secrets never go to disk
// otherwise); without a vault the device id, which is no secret, is kept in a small file of the state folder and
// the secrets in memory only. Passwords and activation codes are never stored here.
//
// A connection started in the background (startConnection with no wait) is kept: once it is lost (an exchange finds the server
// gone or busy) it is tried again by itself, with pauses that double up to a bound and start short again when the system says the
// network is back (networkAvailable), until it is stopped or refused.
//
// Waits (registration time-out, pauses between attempts) use mobile::Clock, so tests run them in virtual time.
#include "mobile/log/Secret.h"
#include "mobile/net/HttpClient.h"
#include "mobile/sync/SyncCallbacks.h"
#include "mobile/sync/wire/AccountMessages.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace mobile {
class DataVault;
}

namespace mobile::wire {
class SyncServiceClient;
}

namespace mobile::sync {

class PackageClient;

struct ConnectionProperties {
    std::string serverName;  // host name or address
    int portNumber = 0;
    std::string farmId;
    std::string urlSuffix;  // kept for the record: the server answers at its root
    // The authority that signs the server's certificate. Empty: "server-ca.pem" of the data folder when it
    // exists, else the system's authorities.
    std::filesystem::path caFile;
    // Plain HTTP, accepted only when the server is on this machine's loopback interface.
    bool plainHttp = false;
};

struct LoginCredentials {
    std::string userName;
    Secret password;  // empty: registration only (the activation code goes with it)
};

class Application : public std::enable_shared_from_this<Application> {
public:
    struct Options {
        std::filesystem::path stateFolder;  // empty: the data folder
        std::shared_ptr<DataVault> vault;   // unlocked; null: no vault
        net::HttpOptions http;
        std::chrono::milliseconds retryPause{5000};  // between attempts while registering or connecting
        // The longest pause between attempts of a kept connection: the pauses double from retryPause up to it.
        std::chrono::milliseconds retryPauseMax{60000};
    };

    static std::shared_ptr<Application> create(Options options);
    static std::shared_ptr<Application> create() { return create(Options{}); }
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // --- configuration ---
    void setApplicationIdentifier(const std::string& identifier);
    std::string applicationIdentifier() const;
    void setConnectionProperties(const ConnectionProperties& properties);
    ConnectionProperties connectionProperties() const;
    void setLoginCredentials(const LoginCredentials& credentials);
    LoginCredentials loginCredentials() const;
    void setActivationCode(const Secret& code);
    void setSecurityConfiguration(const std::string& name);
    void setApplicationCallback(std::shared_ptr<ApplicationCallback> callback);
    std::shared_ptr<ApplicationCallback> applicationCallback() const;
    // Keeps the identity in this vault from now on. A vault that holds none takes what was known so far; a
    // registration or login that ends meanwhile is written into it, never lost between the two.
    void setVault(std::shared_ptr<DataVault> vault);

    // --- registration ---
    bool isRegistered() const;
    std::string deviceId() const;
    // Registers with the login user and the activation code; tries again while the server cannot be reached
    // or asks to wait, until `timeout` has passed. Raises SynchronizationError (RegistrationRefused for an
    // unknown user or a wrong code, Timeout, ...).
    void registerApplication(std::chrono::seconds timeout);
    // Forgets the registration and the session.
    void unregisterApplication();

    // --- connection ---
    // Logs in (the login credentials' password, else the credentials of an attached package's
    // synchronization profile, else a kept session). With timeout 0 it returns at once and keeps trying in
    // the background until connected, refused or stopped, and keeps the connection from then on (it connects
    // again after a loss); otherwise it waits up to the timeout and raises when not connected by then.
    void startConnection(std::chrono::seconds timeout);
    // The system says the network is there again: a kept connection that is down is tried at once, and its
    // pauses start short again.
    void networkAvailable();
    // Logs out: the session ends and, once the server confirms it, the device credential with it (the server
    // revokes it), so that the next start proves the password of the synchronization profile again.
    void stopConnection(std::chrono::seconds timeout);
    int connectionStatus() const;
    // True from a background start until its attempt has ended (connected, refused or stopped): a status read
    // meanwhile may still be the one an earlier exchange left.
    bool connectionStarting() const { return connecting_.load(); }

    // --- application settings ("custom2", "custom4", ...) ---
    wire::Settings applicationSettings() const;
    std::optional<std::string> applicationSetting(const std::string& name) const;
    void refreshApplicationSettings();

    // --- for the package clients ---
    struct Session {
        std::string deviceId;
        Secret token;
    };
    // The session for these credentials: the current one when it is theirs, else a new login. The handler
    // hears of the login's success or failure.
    Session session(const LoginCredentials& credentials, PackageCallbackHandler* handler);
    // A request answered 401 with this token: the session is over.
    void dropSession(const Secret& token);
    net::Endpoint endpoint() const;
    net::TlsConfig tls() const;
    net::HttpOptions httpOptions() const;
    // Settings from a synchronization header.
    void noteSettings(const wire::Settings& settings);
    // Connection status after an exchange: 103 on success, else the status the failure calls for.
    void noteSuccess();
    void noteFailure(int status, int code, const std::string& message);

    void attach(const std::shared_ptr<PackageClient>& client);
    void detach(const PackageClient* client);

private:
    explicit Application(Options options);
    void loadIdentity();
    void saveIdentity();
    void setStatus(int status, int code = 0, const std::string& message = {});
    Session login(const LoginCredentials& credentials, const std::vector<PackageCallbackHandler*>& handlers);
    // As login, sharing a session that a login begun after the count `seen` has opened for the same user.
    Session login(const LoginCredentials& credentials, const std::vector<PackageCallbackHandler*>& handlers, std::uint64_t seen);
    std::uint64_t loginsSoFar() const;
    std::optional<LoginCredentials> connectionCredentials() const;
    std::vector<PackageCallbackHandler*> attachedHandlers() const;
    std::unique_ptr<wire::SyncServiceClient> newServiceClient() const;
    // One login (or, without credentials, a check of the kept session).
    void connectOnce(std::uint64_t seen);
    void connectLoop(std::uint64_t seen);
    // Tries until connected (true), refused or stopped (false).
    bool connectUntilUp(std::uint64_t seen);
    // Waits until the connection is lost (true) or stopped (false).
    bool awaitLoss();
    bool pause(std::chrono::milliseconds d);  // false when stopped meanwhile; ends early when the network is back
    void askConnectorToStop();
    void stopConnector();
    // Changes the identity (under mutex_) and saves it, as one step against a vault given meanwhile; `change`
    // says whether it changed anything.
    void changeIdentity(const std::function<bool()>& change);

    Options options_;
    std::mutex identityMutex_;  // an identity change with its save, or a new vault, one at a time; before mutex_
    mutable std::mutex mutex_;
    std::string applicationId_ = "Mirvoda";
    ConnectionProperties properties_;
    LoginCredentials credentials_;
    Secret activationCode_;
    std::string securityConfiguration_;
    std::shared_ptr<ApplicationCallback> callback_;
    // Who the device is to the server: kept together, in the vault when there is one.
    struct Identity {
        std::string deviceId;
        std::string registeredUser;
        Secret token;
        std::string sessionUser;
        Secret credential;
        std::string credentialUser;  // upper-cased
    };
    Identity identity_;
    wire::Settings settings_;
    bool settingsKnown_ = false;
    int status_ = 0;
    std::vector<std::weak_ptr<PackageClient>> attached_;

    std::mutex loginMutex_;     // one login at a time
    std::uint64_t logins_ = 0;  // sessions opened so far (under mutex_)

    std::mutex connectorMutex_;
    std::thread connector_;
    std::atomic<bool> stopConnecting_{false};
    std::atomic<bool> connecting_{false};
    std::atomic<bool> networkBack_{false};
    std::condition_variable wake_;
    std::mutex wakeMutex_;
    bool lost_ = false;  // under wakeMutex_: the connection went down since it was last up
};

}  // namespace mobile::sync
