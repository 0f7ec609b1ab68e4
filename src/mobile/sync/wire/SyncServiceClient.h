#pragma once
// The device's side of the synchronization protocol, request by request, over HTTPS (or plain HTTP between
// two loopback ends). After login the session token replaces the password; without a session, the
// password goes with each request in an Authorization header, which this client refuses to send on a
// connection that may not carry credentials. Errors: NetError (transport), ServerError (the server's error
// body, with its code), WireError (an answer of the wrong form).
#include "mobile/log/Secret.h"
#include "mobile/net/HttpClient.h"
#include "mobile/sync/wire/AccountMessages.h"
#include "mobile/sync/wire/SyncMessages.h"
#include "mobile/sync/wire/SyncStream.h"

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace mobile::wire {

// A synchronization may go again: the server replays each uploaded record once, by its request id, and gives one
// sent again its first outcome; the download is made again from the same acknowledgement, as after a broken one.
inline constexpr net::Resend kSyncResend = net::Resend::IfUnanswered;

class SyncServiceClient {
public:
    SyncServiceClient(net::Endpoint endpoint, net::TlsConfig tls = {}, net::HttpOptions options = {});

    PingResponse ping();
    RegisterResponse registerDevice(const RegisterRequest& request);
    // On success the client keeps the device id and the session token for the calls that follow.
    LoginResponse login(const LoginRequest& request);
    void logout();

    // Use an existing session (kept from an earlier login).
    void setSession(const std::string& deviceId, const Secret& token);
    // No session: send these credentials with every request.
    void setPasswordAuth(const std::string& deviceId, const std::string& user, const Secret& password);
    bool hasSession() const;
    std::string deviceId() const;

    Settings settings();
    SubscribeResponse subscribe(const std::string& package);
    void unsubscribe(const std::string& package);
    // Uploads, then streams the answer into the handler: header, row chunks, end. Returns the end frame.
    SyncEnd synchronize(const SyncRequest& request, SyncStreamHandler& handler);
    void acknowledge(const std::string& package, const std::string& token);
    // Waits up to waitSeconds (0: answer at once) for changes of the user's data in these groups
    // (empty: the groups switched on for server-initiated synchronization, else all).
    ChangesResponse pollChanges(const std::string& package, std::int64_t since, const std::vector<std::string>& groups = {},
                                int waitSeconds = 0);
    // The package's messages up to `upTo` are taken: the server removes them from the device's queue.
    void acknowledgeMessages(const std::string& package, std::int64_t upTo);

    // Ends a call in flight (a long poll, mostly).
    void stop();

private:
    SyncEnd synchronizeOnce(const SyncRequest& request, SyncStreamHandler& handler);
    net::HeaderList authHeaders() const;
    nlohmann::json call(const std::string& method, const std::string& target, const nlohmann::json* body, bool authenticated,
                        net::Resend resend = net::Resend::IfUnanswered);
    [[noreturn]] void fail(const net::HttpResponse& response) const;

    net::HttpClient http_;
    mutable std::mutex stateMutex_;
    std::string deviceId_;
    Secret token_;
    std::string user_;
    Secret password_;
};

}  // namespace mobile::wire
