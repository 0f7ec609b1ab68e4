#pragma once
// The stand-in's HTTP(S) front: routes the protocol's requests to the Backend, authenticates devices
// (session token, or user and password over TLS), streams synchronization answers, and offers an admin API
// on loopback for end-to-end tests and demo data. Plain HTTP is served only on a loopback address and only
// to loopback peers. Logs name method, path and status, never headers or bodies.
#include "backend/Backend.h"
#include "backend/PlacesPerMachine.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace backend {

struct ServiceOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port
    bool tls = true;
    std::filesystem::path tlsDir;       // default <data dir>/tls
    std::vector<std::string> tlsNames;  // further names the server certificate carries
    std::string adminToken;             // empty: no admin API
    // Requests served at once, one thread each (started as needed); long polls hold one each. Connections
    // waiting for their next request hold none, nor do requests waiting in line for a place. Past either cap a
    // connection is answered 503 at once.
    int threads = 1024;
    // Threads that take TLS handshakes' turns, apart from the requests' (0: one per core).
    int handshakeThreads = 0;
    // Past it a new connection takes the place of the idlest waiting one of the address that holds most.
    int maxConnections = 4096;
    int listenBacklog = 4096;              // connections a burst may leave waiting for the listener (the system caps it)
    int acceptDeferSeconds = 10;           // a connection that sends nothing waits this long in the system before it is taken
    std::size_t maxBodyBytes = 16u << 20;  // uncompressed, with a length: compressed and chunked bodies are refused
    // Device requests at work at once (synchronization, subscription, acknowledgement...); more wait in line
    // for a place, at most maxQueuedRequests of them for at most queueWaitMilliseconds each, and past that
    // are answered "busy, retry later". A fleet that synchronizes at once waits in line rather than coming back
    // a second later: a place is given back within milliseconds, and a request in line holds its connection only.
    int maxActiveRequests = requestPlacesForThisMachine();
    int maxQueuedRequests = 4096;
    int queueWaitMilliseconds = 20000;
    // Requests that read or write a row or two (a subscription, a log-in by device credential) wait among places
    // of their own, so that a crowd of synchronizations never holds up a device's connect.
    int maxActiveLightRequests = 32;
    int maxQueuedLightRequests = 4096;
    // Log-ins and registrations waiting for a password hash, apart from the requests at work.
    int maxWaitingLogins = 256;
    int maxLongPollsPerUser = 4;
    int readTimeoutSeconds = 20;  // for the whole request head
    // A request body is read whole before a worker takes it: within this long, plus a second for each
    // minBodyBytesPerSecond bytes it states.
    int bodySeconds = 10;
    std::size_t minBodyBytesPerSecond = 16u << 10;
    int idleSeconds = 2;  // a kept-alive connection without a next request
    int busyRetryAfterSeconds = 1;
    // Failed password or activation-code checks (every way in) before a short lock-out, counted by user and
    // source; applied to the back end's guard at start().
    int maxFailedAttempts = 10;
    int lockoutSeconds = 60;
};

class HttpService {
public:
    HttpService(Backend& backend, ServiceOptions options);
    ~HttpService();
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    // Further routes (web pages, gateway services) installed by their own files; call before start().
    using RouteInstaller = std::function<void(httplib::Server&)>;
    void addRoutes(RouteInstaller installer) { installers_.push_back(std::move(installer)); }

    // Binds and starts serving on a thread of its own; returns the port.
    int start();
    void stop();

    int port() const { return port_; }
    bool tls() const { return options_.tls; }
    std::string url() const;
    // The authority's certificate that clients trust (TLS only).
    const std::filesystem::path& caFile() const { return caFile_; }

    // Device requests turned away busy since start(), having waited in line or found it full.
    std::int64_t requestsTurnedAway() const;
    // Requests the connection front answered busy since start(): no request thread free, or past the connection cap.
    std::int64_t requestsAnsweredBusyByTheFront() const;
    // Requests being served now, past their head and body.
    int requestsAtWork() const;
    // Connections holding a place now: waiting, at work or being closed.
    int connectionsOpen() const;
    // Waiting connections closed past the cap to make room for new ones since start().
    std::int64_t connectionsShed() const;
    // TLS handshakes completed since start(): all of them, and those that resumed an earlier session.
    struct Handshakes {
        std::int64_t completed = 0;
        std::int64_t resumed = 0;
    };
    Handshakes tlsHandshakes() const;

    // Holds every request this long before answering (tests of slow networks); a delay of 0 lets the requests
    // held meanwhile go at once.
    void setResponseDelay(std::chrono::milliseconds delay);

    struct Limits;

private:
    struct Routes;
    std::shared_ptr<Limits> limits_;
    Backend& backend_;
    ServiceOptions options_;
    std::filesystem::path caFile_;
    struct ServerHolder;
    std::unique_ptr<ServerHolder> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<long long> delayMs_{0};
    std::mutex delayMutex_;
    std::condition_variable delayLifted_;
    std::vector<RouteInstaller> installers_;
};

}  // namespace backend
