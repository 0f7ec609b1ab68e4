#pragma once
#include "mobile/net/Endpoint.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>

namespace mobile::net::testing {

// A server over bare sockets that answers each connection's requests ({}) but, on its first connection, takes the
// request numbered `breakAt` and closes as it arrives: as a kept connection closed by the server at the moment a
// request goes into it. With `headFirst` it sends the head of an answer and part of its body before closing.
class ClosingServer {
public:
    ClosingServer(int breakAt, bool headFirst) : breakAt_(breakAt), headFirst_(headFirst) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(listener_, 8) != 0) std::abort();
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~ClosingServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    Endpoint endpoint() const { return Endpoint::parse("http://127.0.0.1:" + std::to_string(port_)); }
    // The requests that reached the server, taken or answered.
    int arrived() const { return arrived_; }
    int connections() const { return connections_; }

private:
    void serve() {
        for (int fd; (fd = ::accept(listener_, nullptr, nullptr)) >= 0;) {
            const bool first = connections_++ == 0;
            for (int n = 1; readRequest(fd); ++n) {
                ++arrived_;
                if (first && n == breakAt_) {
                    if (headFirst_) put(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n");
                    break;
                }
                put(fd, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
            }
            ::close(fd);
        }
    }
    // One request, head and body (every request here gives its length); false when the client closed.
    static bool readRequest(int fd) {
        std::string in;
        char buffer[4096];
        for (;;) {
            if (const auto end = in.find("\r\n\r\n"); end != std::string::npos) {
                const auto at = in.find("Content-Length: ");
                const std::size_t body = at == std::string::npos ? 0 : std::strtoul(in.c_str() + at + 16, nullptr, 10);
                if (in.size() >= end + 4 + body) return true;
            }
            const auto n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            in.append(buffer, static_cast<std::size_t>(n));
        }
    }
    static void put(int fd, const std::string& text) { (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    int breakAt_;
    bool headFirst_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> arrived_{0};
    std::atomic<int> connections_{0};
    std::thread thread_;
};

}  // namespace mobile::net::testing
