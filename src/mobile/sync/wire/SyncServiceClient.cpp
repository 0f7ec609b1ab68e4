/*
 * Carries out the device's calls of the synchronization protocol over one HTTP client. Most
 * requests go through call, which checks that the connection may carry credentials, adds the
 * authorization headers, repeats while the server is busy, turns a failed status into ServerError
 * and parses the answer. A synchronization takes its own path, because its answer is fed to a
 * SyncStreamReader piece by piece as it arrives. The device id, token, user and password are
 * shared state under stateMutex_, which is held only to read or change them and not during a
 * transfer, so a long poll does not block the other methods.
 */
#include "mobile/sync/wire/SyncServiceClient.h"

#include "mobile/net/HttpLib.h"
#include "mobile/net/NetError.h"
#include "mobile/sync/wire/BusyRetry.h"

#include <sodium.h>

#include <cstring>
#include <exception>

namespace mobile::wire {

using nlohmann::json;

namespace {
namespace FILE_LOCAL {

// The encoded length sodium gives counts the closing NUL, so the buffer has one character too many
// until the resize cuts it. Three bytes such as "a:b" need 5 characters of room and leave a string
// of 4.
std::string base64(const std::string& in) {
    std::string out(sodium_base64_ENCODED_LEN(in.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(in.data()), in.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(std::strlen(out.c_str()));
    return out;
}

// Parses without the JSON library's exceptions, so a caller sees a WireError when, say, an HTML
// page comes back with status 200.
json parseBody(const std::string& body) {
    auto j = json::parse(body, nullptr, false);
    if (j.is_discarded()) throw WireError("the server's answer is not JSON");
    return j;
}

}  // namespace FILE_LOCAL
}  // namespace

SyncServiceClient::SyncServiceClient(net::Endpoint endpoint, net::TlsConfig tls, net::HttpOptions options)
    : http_(std::move(endpoint), std::move(tls), options) {}

// Drops the password, so that it is no longer kept in the client once a token can stand for it.
void SyncServiceClient::setSession(const std::string& deviceId, const Secret& token) {
    std::lock_guard lock(stateMutex_);
    deviceId_ = deviceId;
    token_ = token;
    password_ = {};
}

// The token has to be cleared here: authHeaders prefers a token to a password, and an old one
// would keep the new credentials from being used.
void SyncServiceClient::setPasswordAuth(const std::string& deviceId, const std::string& user, const Secret& password) {
    std::lock_guard lock(stateMutex_);
    deviceId_ = deviceId;
    user_ = user;
    password_ = password;
    token_ = {};
}

// Tells only that a token is held; the server may have ended that session in the meantime.
bool SyncServiceClient::hasSession() const {
    std::lock_guard lock(stateMutex_);
    return !token_.value.empty();
}

std::string SyncServiceClient::deviceId() const {
    std::lock_guard lock(stateMutex_);
    return deviceId_;
}

// Builds the headers under one lock, so a request cannot mix the device id of one login with the
// token of another. The token wins over the password; with neither, no Authorization header is
// sent. User "ana" with password "pw" becomes "Basic YW5hOnB3", the base64 of "ana:pw".
net::HeaderList SyncServiceClient::authHeaders() const {
    std::lock_guard lock(stateMutex_);
    net::HeaderList h;
    if (!deviceId_.empty()) h.emplace_back("X-Device-Id", deviceId_);
    if (!token_.value.empty())
        h.emplace_back("Authorization", "Bearer " + token_.value);
    else if (!password_.value.empty())
        h.emplace_back("Authorization", "Basic " + FILE_LOCAL::base64(user_ + ":" + password_.value));
    return h;
}

// Does not return. An answer without a proper error body, such as a gateway's HTML page with
// status 502, gets the HTTP status as its code and a message made from it.
void SyncServiceClient::fail(const net::HttpResponse& response) const {
    auto body = ErrorBody::parse(response.body);
    if (!body) {
        body = ErrorBody{};
        body->code = response.status;
        body->message = "the server answered HTTP " + std::to_string(response.status);
    }
    int retryAfter = 0;
    // A Retry-After that does not begin with a number, such as an HTTP date, reads as 0.
    if (auto ra = response.header("Retry-After"); !ra.empty()) retryAfter = std::atoi(ra.c_str());
    throw ServerError(response.status, *body, retryAfter);
}

json SyncServiceClient::call(const std::string& method, const std::string& target, const json* body, bool authenticated,
                             net::Resend resend) {
    // Every call here carries a secret (activation code, password or token) except ping.
    if (!http_.mayCarryCredentials())
        throw net::NetError(net::NetError::Kind::PlainTextRefused, "credentials are sent over TLS only");
    // The headers are built inside the repeated part, so an attempt after a wait uses the
    // credentials held at that moment.
    return retryWhileBusy([&] {
        net::HeaderList headers = authenticated ? authHeaders() : net::HeaderList{};
        // Any method but GET is sent as a POST, and a POST without a body sends an empty JSON
        // object. A GET uses neither body nor resend.
        net::HttpResponse r = method == "GET" ? http_.get(target, headers)
                                              : http_.post(target, body ? body->dump() : "{}", kJsonType, headers, resend);
        if (!r.ok()) fail(r);
        return FILE_LOCAL::parseBody(r.body);
    });
}

// Does not go through call: it needs no credentials, so it also works on a connection that may not
// carry them, and a busy answer is raised at once instead of being waited out.
PingResponse SyncServiceClient::ping() {
    auto r = http_.get("/v1/ping");
    if (!r.ok()) fail(r);
    return PingResponse::fromJson(FILE_LOCAL::parseBody(r.body));
}

RegisterResponse SyncServiceClient::registerDevice(const RegisterRequest& request) {
    json body = request.toJson();
    // An activation code is taken once: sent again after the server took it, it would be refused.
    auto response = RegisterResponse::fromJson(call("POST", "/v1/register", &body, false, net::Resend::Never));
    // Locked only after the answer is in; a refused registration throws before this and leaves the
    // device id as it was.
    std::lock_guard lock(stateMutex_);
    deviceId_ = response.deviceId;
    return response;
}

LoginResponse SyncServiceClient::login(const LoginRequest& request) {
    json body = request.toJson();
    // Each login opens a session, and a wrong password counts against the account each time it goes.
    auto response = LoginResponse::fromJson(call("POST", "/v1/login", &body, false, net::Resend::Never));
    // Reached only after a successful login, so a failed one keeps the earlier session or
    // password.
    std::lock_guard lock(stateMutex_);
    deviceId_ = request.deviceId;
    token_ = response.token;
    password_ = {};
    return response;
}

void SyncServiceClient::logout() {
    // Sent again after the server ended the session, it would be refused as unknown.
    call("POST", "/v1/logout", nullptr, true, net::Resend::Never);
    // If the call throws, the token stays and logout can be tried again.
    std::lock_guard lock(stateMutex_);
    token_ = {};
}

Settings SyncServiceClient::settings() {
    json j = call("GET", "/v1/settings", nullptr, true);
    // An answer without "settings" hands on a JSON null, where at() alone would throw the JSON
    // library's own exception.
    return Settings::fromJson(j.contains("settings") ? j.at("settings") : json(nullptr));
}

SubscribeResponse SyncServiceClient::subscribe(const std::string& package) {
    json body = SubscribeRequest{package}.toJson();
    // A device subscribed already gets its subscription back.
    return SubscribeResponse::fromJson(call("POST", "/v1/subscribe", &body, true, net::Resend::IfUnanswered));
}

void SyncServiceClient::unsubscribe(const std::string& package) {
    json body = SubscribeRequest{package}.toJson();
    // Removing a subscription removed already removes nothing.
    call("POST", "/v1/unsubscribe", &body, true, net::Resend::IfUnanswered);
}

// A busy answer repeats the whole pass, with a new reader and new counts each time.
SyncEnd SyncServiceClient::synchronize(const SyncRequest& request, SyncStreamHandler& handler) {
    return retryWhileBusy([&] { return synchronizeOnce(request, handler); });
}

SyncEnd SyncServiceClient::synchronizeOnce(const SyncRequest& request, SyncStreamHandler& handler) {
    if (!http_.mayCarryCredentials())
        throw net::NetError(net::NetError::Kind::PlainTextRefused, "credentials are sent over TLS only");
    // Passes everything on to the caller's handler and keeps a copy of the end frame to return. It
    // has to forward onFrame and takeFrame too: the base class would turn each row frame into a
    // chunk of documents and bypass the caller's own versions.
    struct EndKeeper : SyncStreamHandler {
        explicit EndKeeper(SyncStreamHandler& h) : inner(h) {}
        void onHeader(const SyncHeader& h) override { inner.onHeader(h); }
        void onRows(const RowChunk& c) override { inner.onRows(c); }
        void onFrame(const RowFrame& f) override { inner.onFrame(f); }
        void takeFrame(RowFrame&& f) override { inner.takeFrame(std::move(f)); }
        void onEnd(const SyncEnd& e) override {
            end = e;
            inner.onEnd(e);
        }
        SyncStreamHandler& inner;
        SyncEnd end;
    } keeper(handler);
    SyncStreamReader reader(keeper);
    // An error of the reader or of the handler abandons the transfer and is raised after it, not through
    // the HTTP library's frames.
    std::exception_ptr failure;
    net::HttpResponse r;
    try {
        r = http_.postStreaming(
            "/v1/sync", request.toJson().dump(), kJsonType, authHeaders(),
            [&](std::string_view data) {
                // Returning false makes the HTTP client stop the transfer; the exception waits in
                // failure until the call is over.
                try {
                    reader.feed(data);
                    return true;
                } catch (...) {
                    failure = std::current_exception();
                    return false;
                }
            },
            kSyncResend);
    } catch (const net::NetError&) {
        // A transfer stopped by the callback can surface as a NetError; the stored exception is
        // the real cause and goes first.
        if (failure) std::rethrow_exception(failure);
        throw;
    }
    if (failure) std::rethrow_exception(failure);
    // The status is checked before finish, or a refused request would be reported as a stream cut
    // short.
    if (!r.ok()) fail(r);
    reader.finish();
    return keeper.end;
}

void SyncServiceClient::acknowledge(const std::string& package, const std::string& token) {
    json body = AckRequest{package, token}.toJson();
    // Each side applies an acknowledged download once.
    call("POST", "/v1/sync/ack", &body, true, net::Resend::IfUnanswered);
}

ChangesResponse SyncServiceClient::pollChanges(const std::string& package, std::int64_t since,
                                               const std::vector<std::string>& groups, int waitSeconds) {
    httplib::Params params{{"package", package}, {"since", std::to_string(since)}, {"wait", std::to_string(waitSeconds)}};
    std::string joined;
    // Groups "A" and "B" give "A,B"; with no groups the parameter is left out altogether.
    for (const auto& g : groups) joined += (joined.empty() ? "" : ",") + g;
    if (!joined.empty()) params.emplace("groups", joined);
    return ChangesResponse::fromJson(call("GET", httplib::append_query_params("/v1/changes", params), nullptr, true));
}

void SyncServiceClient::acknowledgeMessages(const std::string& package, std::int64_t upTo) {
    json body = MessageAckRequest{package, upTo}.toJson();
    // Removes the messages up to a version: a second time, none.
    call("POST", "/v1/messages/ack", &body, true, net::Resend::IfUnanswered);
}

void SyncServiceClient::stop() { http_.stop(); }

}  // namespace mobile::wire
