#pragma once
// The stand-in's web single sign-on: GET /sso/1/loginredirect and /sso/2/loginredirect check HTTP basic
// authentication against the server's users and, when it is right, start a session carried by a cookie that
// the gateway's web services accept. Each path can be scripted to answer another status or to answer late.
// Credentials and sessions are taken only over TLS (plain HTTP is answered 403); credentials are never logged.
#include "backend/Backend.h"

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace backend {

class HttpService;

namespace sso {

// What one sign-on path answers instead of its usual answer.
struct SignOnScript {
    int status = 0;                      // 0: the usual answer; otherwise this status and no session
    std::chrono::milliseconds delay{0};  // wait before answering
    int times = -1;                      // how many requests it applies to; -1 for all
};

class SignOnGateway {
public:
    static constexpr const char* kCookieName = "SSOSESSION";
    static constexpr const char* kFirstPath = "/sso/1/loginredirect";
    static constexpr const char* kSecondPath = "/sso/2/loginredirect";

    explicit SignOnGateway(Backend& backend, std::chrono::seconds sessionLifetime = std::chrono::hours(8));
    SignOnGateway(const SignOnGateway&) = delete;
    SignOnGateway& operator=(const SignOnGateway&) = delete;

    // Adds the two paths to the service; call before the service starts. The gateway must outlive it.
    void attach(HttpService& service);
    void install(httplib::Server& server);

    // path: 1 or 2.
    void script(int path, const SignOnScript& script);
    void clearScripts();

    // The user of the session the request's cookie names, when it is valid and came over TLS.
    std::optional<std::string> sessionUser(const httplib::Request& request) const;
    // Ends every session (the next web request must sign on again).
    void endSessions();

    // Requests each path received (tests).
    int requestCount(int path) const;

private:
    struct Session {
        std::string user;
        std::chrono::steady_clock::time_point expires;
    };
    void answer(int path, const httplib::Request& request, httplib::Response& response);
    std::optional<SignOnScript> takeScript(int path);

    Backend& backend_;
    std::chrono::seconds lifetime_;
    mutable std::mutex mutex_;
    std::map<std::string, Session> sessions_;  // by the digest of the cookie's token
    std::map<int, SignOnScript> scripts_;
    std::map<int, int> requests_;
};

}  // namespace sso
}  // namespace backend
