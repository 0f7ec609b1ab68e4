#pragma once
// What the limits suites share: requests sent by hand from a loopback address, and another user who must be
// served while a load runs elsewhere.
#include "BackendFixture.h"
#include "RawClient.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace backendtest;

namespace limitstest {

inline const std::string kPing = httpRequest("GET", "/v1/ping");

// The status of a request sent again from `source` until it is `wanted` or `bound` has passed. Served requests
// are retried too: a worker that has answered may not yet be free for the next one on a loaded machine.
inline int waitForStatus(const char* source, int port, const std::string& request, int wanted,
                         std::chrono::milliseconds bound = std::chrono::seconds(5)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    int status = -1;
    while (status != wanted && std::chrono::steady_clock::now() < until) {
        status = statusFrom(source, port, request, 10);
        if (status != wanted) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

// Waits, a bounded time, until `done` holds; whether it did.
inline bool settle(const std::function<bool()>& done, std::chrono::seconds bound = std::chrono::seconds(15)) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline std::string login(const std::string& device, const std::string& user, const std::string& password) {
    return httpRequest("POST", "/v1/login", {}, json{{"deviceId", device}, {"user", user}, {"password", password}}.dump());
}

inline std::string settings(const std::string& device, const std::string& user, const std::string& password) {
    return httpRequest("GET", "/v1/settings",
                       "X-Device-Id: " + device + "\r\nAuthorization: " + basicAuthorization(user, password) + "\r\n");
}

// A ping, the log-in `loginRequest` and a synchronization of the point-of-sale data sent with the headers `auth`,
// each answered 200 from `source` within `timeoutSeconds`.
inline void expectAnswered(const char* source, int port, const std::string& loginRequest, const std::string& auth,
                           int timeoutSeconds) {
    wire::SyncRequest sync;
    sync.package = "MIRVO";
    sync.groups = {"SyncGrpPdvData"};
    const struct {
        const char* what;
        std::string request;
    } calls[] = {{"ping", kPing},
                 {"log-in", loginRequest},
                 {"synchronization", httpRequest("POST", "/v1/sync", auth, sync.toJson().dump())}};
    for (const auto& c : calls) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(statusFrom(source, port, c.request, timeoutSeconds), 200);
    }
}

// Another user's device (REP02's, proven) that must be served while a load runs elsewhere: a ping, a log-in and a
// synchronization from an address of its own, each answered (not refused, not left hanging).
struct OtherUser {
    explicit OtherUser(Server& server) : device(server, "REP02", "pw-02", "code-02") {}

    void expectServed(int port, const char* source = "127.0.0.250") {
        const std::string auth =
            "X-Device-Id: " + device.deviceId + "\r\nAuthorization: " + basicAuthorization("REP02", "pw-02") + "\r\n";
        expectAnswered(source, port, login(device.deviceId, "REP02", "pw-02"), auth, 5);
    }

    FakeDevice device;
};

// A plain stand-in with the test data that holds at most `maxConnections` sockets, and another user who must stay
// served while sockets pile up on it.
struct CappedServer {
    explicit CappedServer(int cap) : maxConnections(cap), server(false, {}, capped(cap)), port(server.service->port()) {
        server.loadTestData();
        other.emplace(server);
    }

    const int maxConnections;
    Server server;
    const int port;
    std::optional<OtherUser> other;

private:
    static backend::ServiceOptions capped(int cap) {
        backend::ServiceOptions options;
        options.maxConnections = cap;
        return options;
    }
};

struct Sockets {
    ~Sockets() {
        for (int fd : fds) ::close(fd);
    }
    std::vector<int> fds;
};

}  // namespace limitstest
