#pragma once
// Connections kept open between the HTTP clients of a synchronization. While one KeptConnections exists (on
// any thread), a client that ends cleanly leaves its connection here and the next client to the same server,
// with the same authority and time-outs, takes it over instead of connecting (and shaking hands) again. When
// the last one ends, the connections kept are closed, so none outlives the work it was kept for.
#include <chrono>
#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace mobile::net {

class KeptConnections {
public:
    KeptConnections();
    ~KeptConnections();
    KeptConnections(const KeptConnections&) = delete;
    KeptConnections& operator=(const KeptConnections&) = delete;

    // For the HTTP client: a kept connection for `key`, or null.
    static std::unique_ptr<httplib::Client> take(const std::string& key);
    // For the HTTP client: keeps `client`, idle since `since` (its last exchange's end), while a KeptConnections
    // exists, else closes it.
    static void give(std::string key, std::unique_ptr<httplib::Client> client, std::chrono::steady_clock::time_point since);

    // A connection idle for longer than this is closed rather than used: the server drops kept-alive connections
    // after a few seconds, and a request written into a connection the server is closing fails.
    static constexpr std::chrono::milliseconds kIdle{1000};
};

}  // namespace mobile::net
