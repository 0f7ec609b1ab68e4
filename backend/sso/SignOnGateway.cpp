/*
 * Signs users on over HTTP Basic and remembers them by a session cookie. Both paths lead to
 * answer, which applies a scripted reply first, then requires TLS, reads the credentials, has the
 * back end check the password and sets the cookie. Other services pass their requests to
 * sessionUser, which maps that cookie back to a user while the session lasts. Scripts, request
 * counts and sessions are shared between server threads under one mutex, which is not held during
 * delays or password checks.
 */
#include "backend/sso/SignOnGateway.h"

#include "backend/HttpService.h"
#include "mobile/log/Logger.h"
#include "mobile/net/HttpLib.h"

#include <sodium.h>

#include <algorithm>

#include <thread>

namespace backend::sso {

namespace {
namespace FILE_LOCAL {

std::string newToken() {
    unsigned char buf[32];
    randombytes_buf(buf, sizeof buf);
    // Two hex digits a byte plus the closing NUL: 65 characters for the 32 bytes.
    char hex[sizeof buf * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, buf, sizeof buf);
    return hex;
}

// Sessions are kept by a digest of their token, so the store never holds a usable cookie.
std::string digest(const std::string& token) {
    unsigned char out[crypto_generichash_BYTES];
    // No key is passed, so the same token always gives the same digest; sessionUser depends on
    // that to find the entry stored by answer.
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr, 0);
    char hex[sizeof out * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, out, sizeof out);
    return hex;
}

// "user:password" from "Basic <base64>"; nothing when the header is missing or malformed.
std::optional<std::pair<std::string, std::string>> basicCredentials(const std::string& header) {
    if (header.rfind("Basic ", 0) != 0) return std::nullopt;
    const std::string encoded = header.substr(6);
    // Base64 shrinks when decoded, so the encoded length is always room enough: "dTpw" takes 4
    // characters and decodes to the 3 of "u:p". The resize below drops the unused tail.
    std::string decoded(encoded.size(), '\0');
    std::size_t len = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), encoded.data(), encoded.size(),
                          nullptr, &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    decoded.resize(len);
    const auto colon = decoded.find(':');
    if (colon == std::string::npos) {
        sodium_memzero(decoded.data(), decoded.size());
        return std::nullopt;
    }
    // Split at the first colon, since a password may hold colons but a Basic user name may not:
    // "u:a:b" gives user "u" and password "a:b".
    auto pair = std::make_pair(decoded.substr(0, colon), decoded.substr(colon + 1));
    // The decoded text holds the password, so it is wiped once the pair has its own copy; answer
    // wipes that one after the check.
    sodium_memzero(decoded.data(), decoded.size());
    return pair;
}

// The value of one cookie of the request.
std::string cookieValue(const httplib::Request& request, const std::string& name) {
    const std::string header = request.get_header_value("Cookie");
    std::size_t pos = 0;
    while (pos < header.size()) {
        std::size_t end = header.find(';', pos);
        if (end == std::string::npos) end = header.size();
        std::string part = header.substr(pos, end - pos);
        const auto first = part.find_first_not_of(' ');
        if (first != std::string::npos) part.erase(0, first);
        // The "=" is part of the comparison, so a cookie whose longer name merely starts with this
        // one does not match. The first match wins, and an absent cookie gives an empty string,
        // which sessionUser treats as no session.
        if (part.rfind(name + "=", 0) == 0) return part.substr(name.size() + 1);
        pos = end + 1;
    }
    return {};
}

void refuse(httplib::Response& response) {
    response.status = 401;
    response.set_header("WWW-Authenticate", "Basic realm=\"SSO\"");
    response.set_content("<html><body>Unauthorized</body></html>", "text/html");
}

}  // namespace FILE_LOCAL
}  // namespace

SignOnGateway::SignOnGateway(Backend& backend, std::chrono::seconds sessionLifetime)
    : backend_(backend), lifetime_(sessionLifetime) {}

// The handlers capture this object, so it must outlive the server that calls them.
void SignOnGateway::attach(HttpService& service) {
    service.addRoutes([this](httplib::Server& server) { install(server); });
}

void SignOnGateway::install(httplib::Server& server) {
    server.Get(kFirstPath, [this](const httplib::Request& req, httplib::Response& res) { answer(1, req, res); });
    server.Get(kSecondPath, [this](const httplib::Request& req, httplib::Response& res) { answer(2, req, res); });
}

void SignOnGateway::script(int path, const SignOnScript& script) {
    std::lock_guard lock(mutex_);
    scripts_[path] = script;
}

void SignOnGateway::clearScripts() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
}

// Counts the request, scripted or not, and hands out the path's script if there is one. The script
// is copied before its countdown because the last turn erases the entry: with times 1, the first
// request gets it and the next one finds none. A times of 0 or less never runs out.
std::optional<SignOnScript> SignOnGateway::takeScript(int path) {
    std::lock_guard lock(mutex_);
    ++requests_[path];
    auto it = scripts_.find(path);
    if (it == scripts_.end()) return std::nullopt;
    SignOnScript s = it->second;
    if (it->second.times > 0 && --it->second.times == 0) scripts_.erase(it);
    return s;
}

int SignOnGateway::requestCount(int path) const {
    std::lock_guard lock(mutex_);
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

void SignOnGateway::answer(int path, const httplib::Request& request, httplib::Response& response) {
    const auto script = takeScript(path);
    if (script && script->delay.count() > 0) std::this_thread::sleep_for(script->delay);
    // A scripted status comes before the TLS and credential checks, so it answers any request on
    // the path. A script with only a delay goes on to the normal sign-on.
    if (script && script->status != 0) {
        response.status = script->status;
        response.set_content("<html><body>Sign-on unavailable</body></html>", "text/html");
        return;
    }
    if (request.ssl == nullptr) {
        // Credentials are read only from a TLS connection; plain HTTP is not even asked for them.
        response.status = 403;
        response.set_content("<html><body>HTTPS required</body></html>", "text/html");
        return;
    }
    auto credentials = FILE_LOCAL::basicCredentials(request.get_header_value("Authorization"));
    if (!credentials) {
        FILE_LOCAL::refuse(response);
        return;
    }
    std::optional<std::string> user;
    try {
        user = backend_.checkUserPassword(credentials->first, credentials->second, request.remote_addr);
    } catch (const ApiError& e) {
        // Locked out, or no place free for the hash: unchecked, never taken for a wrong password.
        if (e.httpStatus() == 429 || e.httpStatus() == 503) {
            sodium_memzero(credentials->second.data(), credentials->second.size());
            response.status = e.httpStatus();
            // At least one second, so that a client is never told to retry at once.
            response.set_header("Retry-After", std::to_string(std::max(1, e.retryAfter())));
            response.set_content(e.httpStatus() == 429 ? "<html><body>Too many failed attempts</body></html>"
                                                       : "<html><body>Busy, retry later</body></html>",
                                 "text/html");
            return;
        }
        // Any other failure leaves the user empty and ends in the same 401 as a wrong password: an
        // error never signs anyone on.
        MLOG_ERROR("sign-on check failed: %@", e.what());
    } catch (const std::exception& e) {
        MLOG_ERROR("sign-on check failed: %@", e.what());
    }
    sodium_memzero(credentials->second.data(), credentials->second.size());
    if (!user) {
        MLOG_WARN("sign-on refused on path %d", path);
        FILE_LOCAL::refuse(response);
        return;
    }
    const std::string token = FILE_LOCAL::newToken();
    {
        std::lock_guard lock(mutex_);
        const auto now = std::chrono::steady_clock::now();
        // Expired sessions are dropped here, at each successful sign-on; sessionUser only ignores
        // them. Without this sweep the map would keep growing until endSessions.
        for (auto it = sessions_.begin(); it != sessions_.end();)
            it = it->second.expires <= now ? sessions_.erase(it) : std::next(it);
        // The map gets the digest while the cookie below carries the token itself. The end is
        // fixed now: using the session does not extend it.
        sessions_[FILE_LOCAL::digest(token)] = Session{*user, now + lifetime_};
    }
    response.status = 200;
    response.set_header("Set-Cookie", std::string(kCookieName) + "=" + token + "; Path=/; Secure; HttpOnly");
    response.set_content("<html><body>OK</body></html>", "text/html");
}

std::optional<std::string> SignOnGateway::sessionUser(const httplib::Request& request) const {
    // Sessions count on TLS connections only, matching the Secure cookie that answer sets.
    if (request.ssl == nullptr) return std::nullopt;
    const std::string token = FILE_LOCAL::cookieValue(request, kCookieName);
    if (token.empty()) return std::nullopt;
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(FILE_LOCAL::digest(token));
    // A session ends exactly at its expiry time, the same limit as in the sweep.
    if (it == sessions_.end() || it->second.expires <= std::chrono::steady_clock::now()) return std::nullopt;
    return it->second.user;
}

void SignOnGateway::endSessions() {
    std::lock_guard lock(mutex_);
    sessions_.clear();
}

}  // namespace backend::sso
