/*
 * Keeps a device's registration, login session and connection status towards the synchronization
 * server. registerApplication() obtains the device id and login() a session token; both store the
 * result through changeIdentity(), which also writes it to the vault or the identity file.
 * startConnection() connects in the caller's thread or starts a keeper thread that logs in, sleeps
 * until setStatus() tells it of a loss and connects again, until stopConnector() ends it. mutex_
 * guards the shared values and is released before application callbacks, requests and saving;
 * where locks nest, loginMutex_ comes before identityMutex_, and that before mutex_.
 */
#include "mobile/sync/Application.h"

#include "mobile/core/Clock.h"
#include "mobile/core/Paths.h"
#include "mobile/log/Logger.h"
#include "mobile/net/NetError.h"
#include "mobile/sync/PackageClient.h"
#include "mobile/sync/SyncError.h"
#include "mobile/sync/wire/SyncServiceClient.h"
#include "mobile/sync/wire/WireError.h"
#include "mobile/vault/DataVault.h"

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>

namespace mobile::sync {

namespace {
namespace FILE_LOCAL {

// Used only while no unlocked vault is at hand; saveIdentity() deletes it once the vault has taken
// the identity over.
constexpr const char* kIdentityFile = "sync-identity.json";
// loadIdentity() and saveIdentity() share these entry names. After renaming one, the value already
// stored under the old name is no longer found.
constexpr const char* kVaultDeviceId = "syncclient.deviceId";
constexpr const char* kVaultUser = "syncclient.user";
constexpr const char* kVaultToken = "syncclient.token";
constexpr const char* kVaultSessionUser = "syncclient.sessionUser";
constexpr const char* kVaultCredential = "syncclient.credential";
constexpr const char* kVaultCredentialUser = "syncclient.credentialUser";

// Puts user names into one form for comparison, so "anna" and "Anna" share a session. The unsigned
// char matters: toupper is undefined for negative char values.
std::string upperCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// Tells the failures worth another attempt from the final ones. The retry loops of registration
// and connection all decide by it, so a kind added here is repeated in each of them.
bool transient(const SynchronizationError& e) {
    using Kind = SynchronizationError::Kind;
    return e.kind() == Kind::Network || e.kind() == Kind::Timeout || e.kind() == Kind::Busy;
}

// "custom4" reported as "Custom4 - 5.3".
std::string settingEntry(const std::string& name, const std::string& value) {
    std::string n = name;
    if (!n.empty()) n[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(n[0])));
    return n + " - " + value;
}

}  // namespace FILE_LOCAL
}  // namespace

std::shared_ptr<Application> Application::create(Options options) {
    return std::shared_ptr<Application>(new Application(std::move(options)));
}

Application::Application(Options options) : options_(std::move(options)) {
    // Must come before loadIdentity(), which may read the identity file from this folder.
    if (options_.stateFolder.empty()) options_.stateFolder = Paths::dataFolder();
    loadIdentity();
}

// The keeper thread works on this object through a plain pointer, so it has to end before the
// members go. Destroying a std::thread that is still joinable would also terminate the process.
Application::~Application() { stopConnector(); }

// ---------------------------------------------------------------------------------------------------------
// Configuration

void Application::setApplicationIdentifier(const std::string& identifier) {
    std::lock_guard lock(mutex_);
    applicationId_ = identifier;
}

std::string Application::applicationIdentifier() const {
    std::lock_guard lock(mutex_);
    return applicationId_;
}

void Application::setConnectionProperties(const ConnectionProperties& properties) {
    std::lock_guard lock(mutex_);
    properties_ = properties;
}

ConnectionProperties Application::connectionProperties() const {
    std::lock_guard lock(mutex_);
    return properties_;
}

void Application::setLoginCredentials(const LoginCredentials& credentials) {
    if (!credentials.password.value.empty()) Logger::shared().registerSecret(credentials.password.value);
    std::lock_guard lock(mutex_);
    credentials_ = credentials;
}

LoginCredentials Application::loginCredentials() const {
    std::lock_guard lock(mutex_);
    return credentials_;
}

void Application::setActivationCode(const Secret& code) {
    if (!code.value.empty()) Logger::shared().registerSecret(code.value);
    std::lock_guard lock(mutex_);
    activationCode_ = code;
}

void Application::setSecurityConfiguration(const std::string& name) {
    std::lock_guard lock(mutex_);
    securityConfiguration_ = name;
}

void Application::setApplicationCallback(std::shared_ptr<ApplicationCallback> callback) {
    std::lock_guard lock(mutex_);
    callback_ = std::move(callback);
}

std::shared_ptr<ApplicationCallback> Application::applicationCallback() const {
    std::lock_guard lock(mutex_);
    return callback_;
}

void Application::setVault(std::shared_ptr<DataVault> vault) {
    // Held from the copy of the old identity to the final save, so that no changeIdentity() of
    // another thread falls in between and gets lost.
    std::lock_guard identity(identityMutex_);
    Identity known;
    {
        std::lock_guard lock(mutex_);
        options_.vault = std::move(vault);
        known = identity_;
    }
    // What the vault holds wins; otherwise what was known so far moves into it whole.
    loadIdentity();
    {
        std::lock_guard lock(mutex_);
        // loadIdentity() has just overwritten each field, with empty text where the vault had no
        // entry. If the vault brought no device id, the earlier identity is put back as a unit
        // rather than field by field, so values of two registrations never mix. Example: "D1" was
        // known and the vault is empty; identity_ becomes empty, then "D1" again, and the save
        // below writes it into the vault.
        if (identity_.deviceId.empty() && !known.deviceId.empty()) identity_ = std::move(known);
    }
    saveIdentity();
}

// Applies a change under mutex_ and saves it before another change can begin; without
// identityMutex_ around both, two threads could save in a different order than they changed. The
// function passed in runs with mutex_ held, so it works on identity_ directly and must not call
// methods that take that lock. Returning false means nothing changed and skips the save.
void Application::changeIdentity(const std::function<bool()>& change) {
    std::lock_guard identity(identityMutex_);
    {
        std::lock_guard lock(mutex_);
        if (!change()) return;
    }
    // mutex_ is free again here, as saveIdentity() takes it itself.
    saveIdentity();
}

// ---------------------------------------------------------------------------------------------------------
// Identity

void Application::loadIdentity() {
    std::lock_guard lock(mutex_);
    // A locked vault is treated like none: the identity then comes from the file, which holds no
    // token or credential.
    if (options_.vault && !options_.vault->isLocked()) {
        identity_.deviceId = options_.vault->getString(FILE_LOCAL::kVaultDeviceId).value_or("");
        identity_.registeredUser = options_.vault->getString(FILE_LOCAL::kVaultUser).value_or("");
        identity_.token.value = options_.vault->getString(FILE_LOCAL::kVaultToken).value_or("");
        identity_.sessionUser = options_.vault->getString(FILE_LOCAL::kVaultSessionUser).value_or("");
        identity_.credential.value = options_.vault->getString(FILE_LOCAL::kVaultCredential).value_or("");
        identity_.credentialUser = options_.vault->getString(FILE_LOCAL::kVaultCredentialUser).value_or("");
        if (!identity_.credential.value.empty()) Logger::shared().registerSecret(identity_.credential.value);
        if (!identity_.token.value.empty()) Logger::shared().registerSecret(identity_.token.value);
        return;
    }
    std::ifstream in(options_.stateFolder / FILE_LOCAL::kIdentityFile);
    if (!in) return;
    // With exceptions switched off, damaged text gives a discarded value, which is not an object.
    // The identity then stays as it was, and without a device id the device counts as not
    // registered.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) return;
    identity_.deviceId = j.value("deviceId", "");
    identity_.registeredUser = j.value("user", "");
}

void Application::saveIdentity() {
    std::lock_guard lock(mutex_);
    if (options_.vault && !options_.vault->isLocked()) {
        // One rewrite of the vault for the whole identity: a crash never leaves a token beside another session's user.
        std::map<std::string, std::optional<std::string>> identity;
        auto put = [&](const char* name, const std::string& v) {
            // An empty field is handed over as nullopt, not as empty text; loadIdentity() turns an
            // absent entry back into an empty field.
            identity[name] = v.empty() ? std::nullopt : std::optional<std::string>(v);
        };
        put(FILE_LOCAL::kVaultDeviceId, identity_.deviceId);
        put(FILE_LOCAL::kVaultUser, identity_.registeredUser);
        put(FILE_LOCAL::kVaultToken, identity_.token.value);
        put(FILE_LOCAL::kVaultSessionUser, identity_.sessionUser);
        put(FILE_LOCAL::kVaultCredential, identity_.credential.value);
        put(FILE_LOCAL::kVaultCredentialUser, identity_.credentialUser);
        options_.vault->update(identity);
        std::error_code ec;
        // Only after the vault's update: if that throws, the file is still there and the device id
        // is not lost.
        std::filesystem::remove(options_.stateFolder / FILE_LOCAL::kIdentityFile, ec);
        return;
    }
    // Without a vault only the device id, which is no secret, outlives the process.
    std::error_code ec;
    std::filesystem::create_directories(options_.stateFolder, ec);
    const auto file = options_.stateFolder / FILE_LOCAL::kIdentityFile;
    // No device id means not registered, as after unregisterApplication(). The file has to go, or
    // the next start would load the old id again.
    if (identity_.deviceId.empty()) {
        std::filesystem::remove(file, ec);
        return;
    }
    // The text goes to a second file first and takes the real name only when complete, so a crash
    // while writing leaves the former identity file readable.
    const auto temp = options_.stateFolder / (std::string(FILE_LOCAL::kIdentityFile) + ".new");
    {
        std::ofstream out(temp, std::ios::trunc);
        out << nlohmann::json{{"deviceId", identity_.deviceId}, {"user", identity_.registeredUser}}.dump();
        if (!out) {
            MLOG_ERROR("the device identity could not be written to %@", file.string());
            return;
        }
    }
    // The block above has closed the stream, so its buffered text is handed over before the file
    // gets its final name.
    std::filesystem::rename(temp, file, ec);
}

bool Application::isRegistered() const {
    std::lock_guard lock(mutex_);
    return !identity_.deviceId.empty();
}

std::string Application::deviceId() const {
    std::lock_guard lock(mutex_);
    return identity_.deviceId;
}

// ---------------------------------------------------------------------------------------------------------
// Transport

net::Endpoint Application::endpoint() const {
    const ConnectionProperties p = connectionProperties();
    net::Endpoint e;
    e.scheme = p.plainHttp ? net::Scheme::Http : net::Scheme::Https;
    e.host = p.serverName;
    // A port of zero or less means the scheme's default: 80 for plain HTTP, 443 for HTTPS. A port
    // of 8443 is taken as it is.
    e.port = p.portNumber > 0 ? p.portNumber : (p.plainHttp ? 80 : 443);
    if (e.host.empty()) throw net::NetError(net::NetError::Kind::InvalidUrl, "no server is configured");
    // Thrown before a client exists, so neither password nor token leaves the machine unencrypted.
    // Plain HTTP remains possible for a server on the loopback address.
    if (p.plainHttp && !e.loopback())
        throw net::NetError(net::NetError::Kind::PlainTextRefused, "plain HTTP is refused for a server off this machine");
    return e;
}

net::TlsConfig Application::tls() const {
    const ConnectionProperties p = connectionProperties();
    // A configured CA file wins even over an existing server-ca.pem in the data folder. With
    // neither of them the configuration stays at its defaults.
    if (!p.caFile.empty()) return {p.caFile};
    std::error_code ec;
    auto fallback = Paths::dataFolder() / "server-ca.pem";
    if (std::filesystem::exists(fallback, ec)) return {fallback};
    return {};
}

net::HttpOptions Application::httpOptions() const { return options_.http; }

std::unique_ptr<wire::SyncServiceClient> Application::newServiceClient() const {
    return std::make_unique<wire::SyncServiceClient>(endpoint(), tls(), httpOptions());
}

// ---------------------------------------------------------------------------------------------------------
// Status and settings

int Application::connectionStatus() const {
    std::lock_guard lock(mutex_);
    return status_;
}

// Stores the status, wakes the keeper thread if the status concerns it, and tells the callback.
// The callback is copied under mutex_ but called without it, so a handler may ask this object for
// its status or settings. Two kConnected in a row are told once, two kError twice.
void Application::setStatus(int status, int code, const std::string& message) {
    std::shared_ptr<ApplicationCallback> callback;
    {
        std::lock_guard lock(mutex_);
        // Errors are told every time (with their code); other statuses when they change.
        // A status set while a background start is on its way is that start's answer, or a fresher one.
        if (status == ConnectionStatus::kConnected) connecting_ = false;
        if (status == status_ && status != ConnectionStatus::kError) return;
        status_ = status;
        callback = callback_;
    }
    if (status == ConnectionStatus::kConnected || status == ConnectionStatus::kDisconnected ||
        status == ConnectionStatus::kWaiting) {
        // A kept connection goes down when the server cannot be reached or asks to wait: its keeper tries again.
        {
            std::lock_guard lock(wakeMutex_);
            // kError and kConnecting do not get here and leave lost_ alone, so the keeper does not
            // reconnect because of them. Written under wakeMutex_, so that awaitLoss() cannot miss
            // the change between its test and its sleep.
            lost_ = status != ConnectionStatus::kConnected;
        }
        wake_.notify_all();
    }
    MLOG_DEBUG("connection status %d (%@)", status, ConnectionStatus::name(status));
    if (!callback) return;
    // Only the connection-status callback: the older device-connection one tells the same moments, and a
    // handler that answers both would announce each connection twice.
    callback->onConnectionStatusChanged(status, code, message);
}

void Application::noteSuccess() { setStatus(ConnectionStatus::kConnected); }

void Application::noteFailure(int status, int code, const std::string& message) {
    // Zero stands for a failure that says nothing about the connection; the status then stays as
    // it is.
    if (status) setStatus(status, code, message);
}

wire::Settings Application::applicationSettings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

std::optional<std::string> Application::applicationSetting(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return settings_.get(name);
}

// Replaces the known settings as a whole and reports the entries that are new or have another
// value. With a=1 and b=2 known, an answer of a=1 and b=3 reports just "B - 3". A name missing
// from the answer disappears without being reported.
void Application::noteSettings(const wire::Settings& settings) {
    std::vector<std::string> changed;
    std::shared_ptr<ApplicationCallback> callback;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [name, value] : settings.values) {
            auto old = settings_.values.find(name);
            if (old == settings_.values.end() || old->second != value) changed.push_back(FILE_LOCAL::settingEntry(name, value));
        }
        settings_ = settings;
        settingsKnown_ = true;
        callback = callback_;
    }
    if (!changed.empty() && callback) callback->onApplicationSettingsChanged(changed);
}

void Application::refreshApplicationSettings() {
    // The fallback may have an empty user name, which session() takes as agreement to whichever
    // session is kept.
    const LoginCredentials c = connectionCredentials().value_or(loginCredentials());
    // Outside the try, because login() sets the status for its own failed request; inside, the
    // failure would be reported a second time.
    Session s = session(c, nullptr);
    auto client = newServiceClient();
    client->setSession(s.deviceId, s.token);
    try {
        noteSettings(client->settings());
        noteSuccess();
    } catch (const std::exception& e) {
        auto err = translateFailure(e);
        if (!err) throw;
        // The server no longer takes this token. Without dropping it, session() would hand it out
        // again at the next call instead of logging in.
        if (err->kind() == SynchronizationError::Kind::Credentials) dropSession(s.token);
        noteFailure(connectionStatusFor(*err), err->serverCode(), err->what());
        throw *err;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Registration

void Application::registerApplication(std::chrono::seconds timeout) {
    wire::RegisterRequest request;
    std::shared_ptr<ApplicationCallback> callback;
    {
        std::lock_guard lock(mutex_);
        request.user = credentials_.userName;
        request.activationCode = activationCode_;
        request.appId = applicationId_;
        request.securityConfig = securityConfiguration_;
        callback = callback_;
    }
    char host[256] = {0};
    // One byte less than the buffer, which is zeroed, so even a cut-off name ends with a zero. If
    // the call fails, the request's device name stays unset.
    if (::gethostname(host, sizeof host - 1) == 0) request.deviceName = host;
    if (request.user.empty() || request.activationCode.value.empty())
        throw SynchronizationError(SynchronizationError::Kind::Credentials, errc::kCredentials,
                                   "registration needs a user and an activation code");

    auto report = [&](int status, int code, const std::string& message) {
        if (callback) callback->onRegistrationStatusChanged(status, code, message);
    };
    report(RegistrationStatus::kRegistering, 0, {});
    Clock& clock = Clock::current();
    // Limits when a new attempt may begin; it does not interrupt a request under way. A timeout of
    // zero still gives one attempt.
    const SystemTime deadline = clock.now() + timeout;
    for (;;) {
        setStatus(ConnectionStatus::kConnecting);
        try {
            auto client = newServiceClient();
            wire::RegisterResponse response = client->registerDevice(request);
            // Checked before the identity changes. The WireError goes to the catch below and takes
            // the same path as a failed request.
            if (response.deviceId.empty() || response.deviceId.size() > 200)
                throw wire::WireError("a device id of the wrong form");
            changeIdentity([&] {
                // A whole new identity replaces the old one, so no token, session user or
                // credential of an earlier registration is carried over.
                identity_ = {response.deviceId, response.user};
                return true;
            });
            // The settings first: whoever waits for the status reads this answer's, not the last start's.
            noteSettings(response.settings);
            setStatus(ConnectionStatus::kConnected);
            report(RegistrationStatus::kRegistered, 0, {});
            return;
        } catch (const std::exception& e) {
            auto err = translateFailure(e);
            // A failure that translateFailure() does not recognize is passed on unchanged, here
            // and in the other handlers.
            if (!err) throw;
            // A busy server gets at least one second of rest, even when retryPause is shorter: 200
            // ms becomes 1 s, while 5 s stays 5 s.
            const auto pauseFor = err->kind() == SynchronizationError::Kind::Busy
                                      ? std::max<std::chrono::milliseconds>(options_.retryPause, std::chrono::seconds(1))
                                      : options_.retryPause;
            if (FILE_LOCAL::transient(*err) && clock.now() < deadline) {
                setStatus(connectionStatusFor(*err), err->serverCode(), err->what());
                // The pause is cut to the time left. With 300 ms to go and a pause of 2 s it
                // sleeps 300 ms, and one last attempt follows.
                clock.sleepFor(std::min<std::chrono::milliseconds>(
                    pauseFor, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock.now())));
                continue;
            }
            report(RegistrationStatus::kFailed, err->serverCode(), err->what());
            // Without a status of its own, the failure is shown as kError, so that the status does
            // not stay at kConnecting after the registration has given up.
            setStatus(connectionStatusFor(*err) ? connectionStatusFor(*err) : ConnectionStatus::kError, err->serverCode(),
                      err->what());
            // A transient failure gets this far only when the time has run out, so the caller gets
            // a Timeout that carries the last cause.
            if (FILE_LOCAL::transient(*err))
                throw SynchronizationError(SynchronizationError::Kind::Timeout, errc::kTimeout,
                                           "the registration did not complete in time: " + std::string(err->what()),
                                           err->serverCode());
            throw *err;
        }
    }
}

void Application::unregisterApplication() {
    // First of all, so that the keeper thread does not log in and store a token while the identity
    // is being erased.
    stopConnector();
    changeIdentity([&] {
        identity_ = {};
        return true;
    });
}

// ---------------------------------------------------------------------------------------------------------
// Connection

void Application::attach(const std::shared_ptr<PackageClient>& client) {
    std::lock_guard lock(mutex_);
    // The list holds weak pointers and does not keep clients alive; those that are gone are
    // cleared out here and in detach().
    attached_.erase(std::remove_if(attached_.begin(), attached_.end(), [&](const auto& w) { return w.expired(); }),
                    attached_.end());
    for (const auto& w : attached_)
        if (w.lock() == client) return;
    attached_.push_back(client);
}

void Application::detach(const PackageClient* client) {
    std::lock_guard lock(mutex_);
    attached_.erase(std::remove_if(attached_.begin(), attached_.end(),
                                   [&](const auto& w) {
                                       auto c = w.lock();
                                       return !c || c.get() == client;
                                   }),
                    attached_.end());
}

// The application's own credentials win as soon as they have a password. Otherwise the first
// attached client whose profile has both user and password supplies them, in the order of
// attaching. nullopt makes connectOnce() rely on the kept session.
std::optional<LoginCredentials> Application::connectionCredentials() const {
    std::vector<std::weak_ptr<PackageClient>> attached;
    {
        std::lock_guard lock(mutex_);
        if (!credentials_.password.value.empty()) return credentials_;
        // Copied so that the clients are asked without mutex_ held.
        attached = attached_;
    }
    for (const auto& w : attached) {
        auto c = w.lock();
        if (!c) continue;
        const SynchronizationProfile& p = c->synchronizationProfile();
        if (!p.userName().empty() && !p.password().value.empty()) return LoginCredentials{p.userName(), p.password()};
    }
    return std::nullopt;
}

std::vector<PackageCallbackHandler*> Application::attachedHandlers() const {
    std::vector<std::weak_ptr<PackageClient>> attached;
    {
        std::lock_guard lock(mutex_);
        attached = attached_;
    }
    std::vector<PackageCallbackHandler*> out;
    for (const auto& w : attached) {
        auto c = w.lock();
        if (!c) continue;
        auto h = c->packageHandler();
        // The handler lives as long as the database that holds it, which outlives this call.
        if (h && std::find(out.begin(), out.end(), h.get()) == out.end()) out.push_back(h.get());
    }
    return out;
}

Application::Session Application::login(const LoginCredentials& credentials,
                                        const std::vector<PackageCallbackHandler*>& handlers) {
    // The count is read before waiting for loginMutex_, which is what lets waiting callers share a
    // session. Two threads both read 3; the first logs in and raises the count to 4; the second
    // then gets its turn, finds 4 instead of 3 and takes the new session if the user is the same.
    return login(credentials, handlers, loginsSoFar());
}

std::uint64_t Application::loginsSoFar() const {
    std::lock_guard lock(mutex_);
    return logins_;
}

Application::Session Application::login(const LoginCredentials& credentials, const std::vector<PackageCallbackHandler*>& handlers,
                                        std::uint64_t seen) {
    // Held for the whole login, request included, so that one login runs at a time.
    std::lock_guard once(loginMutex_);
    wire::LoginRequest request;
    {
        std::lock_guard lock(mutex_);
        // A login that ended while this one waited for its turn opened a session for the same user: shared, as
        // each login costs the server a password check.
        if (logins_ != seen && !identity_.token.value.empty() &&
            FILE_LOCAL::upperCase(credentials.userName) == identity_.sessionUser)
            return {identity_.deviceId, identity_.token};
        if (identity_.deviceId.empty())
            throw SynchronizationError(SynchronizationError::Kind::NotRegistered, errc::kNotRegistered,
                                       "the device is not registered");
        request.deviceId = identity_.deviceId;
        // Shown in place of a password check; the password goes along for when the server no longer takes it.
        if (!identity_.credential.value.empty() && identity_.credentialUser == FILE_LOCAL::upperCase(credentials.userName))
            request.credential = identity_.credential;
    }
    request.user = credentials.userName;
    request.password = credentials.password;
    // Checked after the shared session above, which can therefore be returned even when no
    // password was given.
    if (request.user.empty() || request.password.value.empty())
        throw SynchronizationError(SynchronizationError::Kind::Credentials, errc::kCredentials,
                                   "no user and password to log in with");
    Logger::shared().registerSecret(request.password.value);
    setStatus(ConnectionStatus::kConnecting);
    wire::LoginResponse response;
    try {
        response = newServiceClient()->login(request);
    } catch (const std::exception& e) {
        auto err = translateFailure(e);
        if (!err) throw;
        // Handlers hear of a failure only when the server turned the login down; a time-out or a
        // lost network shows in the status alone.
        const bool refused = err->kind() == SynchronizationError::Kind::Credentials ||
                             err->kind() == SynchronizationError::Kind::RegistrationRefused;
        if (refused) {
            MLOG_ERROR("login of %@ refused", credentials.userName);
            for (auto* h : handlers) h->onLoginFailure();
        }
        const int status = connectionStatusFor(*err);
        setStatus(status ? status : ConnectionStatus::kError, err->serverCode(), err->what());
        throw *err;
    }
    // Stops here before the identity is touched, so an answer without a token does not overwrite a
    // session that still works.
    if (response.token.value.empty()) {
        setStatus(ConnectionStatus::kError, 0, "a login answer without a session");
        throw SynchronizationError(SynchronizationError::Kind::Malformed, errc::kMalformed, "a login answer without a session");
    }
    Logger::shared().registerSecret(response.token.value);
    if (!response.credential.value.empty()) Logger::shared().registerSecret(response.credential.value);
    Session out;
    // Token, user, credential and count change under one lock, so a login that sees the new count
    // also sees the token that belongs to it. An answer without a credential leaves the stored one
    // in place.
    changeIdentity([&] {
        identity_.token = response.token;
        identity_.sessionUser = FILE_LOCAL::upperCase(response.user.empty() ? credentials.userName : response.user);
        if (!response.credential.value.empty()) {
            identity_.credential = response.credential;
            identity_.credentialUser = identity_.sessionUser;
        }
        ++logins_;
        // Taken inside the change: once the lock is released, another thread may already have
        // dropped or replaced this session.
        out = {identity_.deviceId, identity_.token};
        return true;
    });
    // The settings first: a start waiting for the status checks this answer's minimum version, not the last one's.
    noteSettings(response.settings);
    setStatus(ConnectionStatus::kConnected);
    for (auto* h : handlers) h->onLoginSuccess();
    return out;
}

// Hands out the kept session if it belongs to the wanted user or no user is named, and logs in
// otherwise. No request is made for a kept token, so the caller learns only from its own request
// whether the server still accepts it.
Application::Session Application::session(const LoginCredentials& credentials, PackageCallbackHandler* handler) {
    {
        std::lock_guard lock(mutex_);
        if (identity_.deviceId.empty())
            throw SynchronizationError(SynchronizationError::Kind::NotRegistered, errc::kNotRegistered,
                                       "the device is not registered");
        const std::string wanted = FILE_LOCAL::upperCase(credentials.userName);
        if (!identity_.token.value.empty() && (wanted.empty() || wanted == identity_.sessionUser))
            return {identity_.deviceId, identity_.token};
    }
    std::vector<PackageCallbackHandler*> handlers;
    if (handler) handlers.push_back(handler);
    return login(credentials, handlers);
}

void Application::dropSession(const Secret& token) {
    changeIdentity([&] {
        // A late refusal must not cost a newer session. If a request with token A is refused after
        // a login has stored token B, the two differ, and nothing is changed or saved.
        if (identity_.token.value != token.value) return false;
        identity_.token = {};
        identity_.sessionUser.clear();
        return true;
    });
}

bool Application::pause(std::chrono::milliseconds d) {
    // An interruptible wait on the clock: its timer wakes us, stopConnection and the network coming back earlier.
    struct Shared {
        std::mutex m;
        std::condition_variable cv;
        bool fired = false;
    };
    // Shared with the timer's function, so the mutex and flag still exist if that function is
    // running while this method returns.
    auto shared = std::make_shared<Shared>();
    auto clock = Clock::currentShared();
    TimerId id = clock->schedule(clock->now() + d, [shared] {
        std::lock_guard lock(shared->m);
        shared->fired = true;
        shared->cv.notify_all();
    });
    {
        // The wait goes in steps of 50 ms because stopConnecting_ and networkBack_ are set without
        // notifying this condition variable; either is noticed at the next step.
        std::unique_lock lock(shared->m);
        while (!shared->fired && !stopConnecting_.load() && !networkBack_.load())
            shared->cv.wait_for(lock, std::chrono::milliseconds(50));
    }
    clock->cancel(id);
    // False only when a stop was asked for. networkBack_ is left set, so that connectUntilUp() can
    // see why the pause ended.
    return !stopConnecting_.load();
}

// With credentials it logs in, or shares a login that ended after the count in seen; without them,
// fetching the settings shows whether the kept session still works.
void Application::connectOnce(std::uint64_t seen) {
    if (auto credentials = connectionCredentials())
        login(*credentials, attachedHandlers(), seen);
    else
        refreshApplicationSettings();  // a kept session
}

void Application::connectLoop(std::uint64_t seen) {
    // Clears connecting_ on each way out of the loop, an exception included.
    struct Ended {
        std::atomic<bool>& flag;
        ~Ended() { flag = false; }
    } ended{connecting_};
    while (connectUntilUp(seen) && awaitLoss()) {
        MLOG_INFO("the connection was lost: connecting again");
        connecting_ = true;
        // Read again after the loss: the login that opened the lost session must not count as a
        // fresh one to share.
        seen = loginsSoFar();
    }
}

bool Application::connectUntilUp(std::uint64_t seen) {
    // A network change told before this attempt is no reason to cut its first pause short.
    networkBack_ = false;
    // The wait doubles after each failure up to the maximum: with a pause of 2 s and a maximum of
    // 15 s it runs 2, 4, 8, 15, 15. A maximum below the pause is raised to the pause. exchange()
    // uses up the network's return, so it resets the wait once.
    std::chrono::milliseconds wait = options_.retryPause;
    while (!stopConnecting_.load()) {
        try {
            connectOnce(seen);
            connecting_ = false;
            return true;
        } catch (const std::exception& e) {
            auto err = translateFailure(e);
            if (!err || !FILE_LOCAL::transient(*err)) {
                // A refused login stays refused with the same password: nothing is tried again.
                MLOG_WARN("the connection could not be started: %@", e.what());
                return false;
            }
            MLOG_INFO("the connection is tried again in %@ ms: %@", static_cast<long long>(wait.count()), e.what());
        }
        if (!pause(wait)) return false;
        // A device out of coverage for hours must not try every few seconds; a network back is worth trying at once.
        wait = networkBack_.exchange(false) ? options_.retryPause
                                            : std::min(wait * 2, std::max(options_.retryPauseMax, options_.retryPause));
    }
    return false;
}

// Sleeps until the connection is lost or a stop is asked for; the stop wins if both hold.
bool Application::awaitLoss() {
    std::unique_lock lock(wakeMutex_);
    wake_.wait(lock, [this] { return stopConnecting_.load() || lost_; });
    return !stopConnecting_.load();
}

// Only sets a flag: it cuts a pause between attempts short but does not wake a keeper that
// believes itself connected.
void Application::networkAvailable() { networkBack_ = true; }

void Application::startConnection(std::chrono::seconds timeout) {
    if (!isRegistered())
        throw SynchronizationError(SynchronizationError::Kind::NotRegistered, errc::kNotRegistered,
                                   "the device is not registered");
    // Without a time limit the work goes to the keeper thread and the call returns at once; the
    // outcome comes through the status callback. With one, the attempts run in the caller's
    // thread, and no keeper is started to reconnect later.
    if (timeout.count() <= 0) {
        std::lock_guard lock(connectorMutex_);
        if (connector_.joinable()) {
            if (connectionStatus() == ConnectionStatus::kConnecting) return;  // already on its way
            askConnectorToStop();
            // The old thread must be joined before connector_ is assigned again, as assigning to a
            // joinable std::thread terminates the process.
            connector_.join();
        }
        {
            std::lock_guard wakeLock(wakeMutex_);
            lost_ = false;
        }
        // Only after the join: cleared earlier, the old thread could miss the request to stop and
        // go on.
        stopConnecting_ = false;
        connecting_ = true;
        // A session a caller opens from now on, while this one is on its way, is the connection asked for.
        connector_ = std::thread([this, seen = loginsSoFar()] { connectLoop(seen); });
        return;
    }
    Clock& clock = Clock::current();
    const SystemTime deadline = clock.now() + timeout;
    for (;;) {
        try {
            connectOnce(loginsSoFar());
            return;
        } catch (const std::exception& e) {
            auto err = translateFailure(e);
            // A refused login or another final failure goes to the caller at once, whatever time
            // is left.
            if (!err || !FILE_LOCAL::transient(*err)) throw;
            if (clock.now() >= deadline)
                throw SynchronizationError(SynchronizationError::Kind::Timeout, errc::kTimeout,
                                           "no connection in time: " + std::string(err->what()), err->serverCode());
            clock.sleepFor(std::min<std::chrono::milliseconds>(
                options_.retryPause, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock.now())));
        }
    }
}

// Only asks; the callers join the thread themselves, with connectorMutex_ held.
void Application::askConnectorToStop() {
    {
        // Under the keeper's mutex: a keeper about to wait sees the flag, one waiting hears the notification.
        std::lock_guard wakeLock(wakeMutex_);
        stopConnecting_ = true;
    }
    wake_.notify_all();
}

void Application::stopConnector() {
    std::lock_guard lock(connectorMutex_);
    askConnectorToStop();
    // A pause or a wait for a loss ends quickly, but a request under way is waited for. The stop
    // flag stays set until startConnection() clears it.
    if (connector_.joinable()) connector_.join();
}

void Application::stopConnection(std::chrono::seconds timeout) {
    (void)timeout;  // the logout is one request with the transport's own time-outs
    // Before the status changes: kDisconnected counts as a loss, and a keeper still waiting would
    // connect again.
    stopConnector();
    Session s;
    {
        std::lock_guard lock(mutex_);
        s = {identity_.deviceId, identity_.token};
    }
    setStatus(ConnectionStatus::kDisconnecting);
    if (!s.token.value.empty()) {
        try {
            auto client = newServiceClient();
            client->setSession(s.deviceId, s.token);
            client->logout();
            // The server revoked the credential with the session: the next start proves the password again.
            std::lock_guard lock(mutex_);
            // Cleared only when the logout succeeded; after a failed one the credential is kept
            // for the next login. This lock ends with the try block, before dropSession() takes
            // mutex_ again and saves the change along with the dropped token.
            identity_.credential = {};
            identity_.credentialUser.clear();
        } catch (const std::exception& e) {
            MLOG_WARN("logout not confirmed by the server: %@", e.what());
        }
        // The session ends on the device even if the server did not confirm the logout.
        dropSession(s.token);
    }
    setStatus(ConnectionStatus::kDisconnected);
}

}  // namespace mobile::sync
