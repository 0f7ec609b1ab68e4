// The stand-in's HTTP front on a raw socket: a head too large or a body that cannot be framed is answered
// and the connection closed, nothing sent after it on the same connection is served, connections past a cap
// are answered busy at once, clients that never finish a TLS handshake hold no thread, and answers written in
// pieces reach a slow reader whole and in order, and a request in many small TLS records is read whole.
#include "BackendFixture.h"
#include "RawClient.h"

#include "mobile/net/HttpLib.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

using namespace backendtest;

namespace httpfronttest {

// Only a bound on a broken server: the tests wait for the server to close.
constexpr int kReadBoundSeconds = 30;

// Sends everything, then reads until the server closes; "timed out" when it does not.
std::string converse(int port, const std::string& bytes) {
    const int fd = backendtest::connectTo(port, kReadBoundSeconds);
    if (fd < 0) return "no connection";
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) break;  // the server may close before it has everything: what it answered is still read
        done += static_cast<std::size_t>(n);
    }
    std::string answer;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n > 0)
            answer.append(buf, static_cast<std::size_t>(n));
        else {
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) answer += "timed out";
            break;
        }
    }
    ::close(fd);
    return answer;
}

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
    return n;
}

}  // namespace httpfronttest

namespace {
namespace FILE_LOCAL {

using namespace httpfronttest;

TEST(HttpFront, RefusedHeadsCloseTheConnectionAndWhatFollowsIsNotServed) {
    Server server(false);
    const int port = server.service->port();
    // The request that follows each case on the same connection: it must never be answered after a refusal.
    const std::string next = "GET /v1/ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    const std::string ping = "GET /v1/ping HTTP/1.1\r\nHost: x\r\n";
    std::string manyHeaders;
    for (int i = 0; i < 200; ++i) manyHeaders += "X-Field-" + std::to_string(i) + ": " + std::string(40, 'v') + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
        int answers;
    };
    const std::vector<Case> cases{
        {"a kept-alive connection serves its next request", ping + "\r\n", 200, 2},
        {"a request line past 8 KiB", "GET /v1/ping?" + std::string(9000, 'a') + " HTTP/1.1\r\nHost: x\r\n\r\n", 414, 1},
        {"a request line that never ends", std::string(256u << 10, 'a'), 414, 1},
        {"one header line past 8 KiB", ping + "X-Pad: " + std::string(9000, 'p') + "\r\n\r\n", 431, 1},
        {"header lines past 8 KiB together", ping + manyHeaders + "\r\n", 431, 1},
        {"a chunked body", "POST /v1/register HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         411, 1},
        {"a compressed body", "POST /v1/register HTTP/1.1\r\nHost: x\r\nContent-Encoding: gzip\r\nContent-Length: 4\r\n\r\nabcd",
         415, 1},
        {"a body past the limit", "POST /v1/register HTTP/1.1\r\nHost: x\r\nContent-Length: 17000000\r\n\r\n{}", 413, 1},
        {"two lengths that disagree",
         "POST /v1/register HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nContent-Length: 40\r\n\r\n{}", 400, 1},
        // The body is never read by a GET: the request hidden in it must not be taken as the next one.
        {"a body the route does not read", ping + "Content-Length: " + std::to_string(next.size()) + "\r\n\r\n" + next, 200, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string answer = converse(port, c.request + next);
        EXPECT_EQ(answer.rfind("HTTP/1.1 " + std::to_string(c.status) + " ", 0), 0u) << answer.substr(0, 200);
        EXPECT_EQ(countOf(answer, "HTTP/1.1 "), c.answers) << answer.substr(0, 400);
        EXPECT_EQ(answer.find("timed out"), std::string::npos) << "the server closes the connection itself";
    }
}

TEST(HttpFront, PastTheCapAnIdleConnectionMakesRoomAndOnlyRequestsAtWorkMakeItBusy) {
    backend::ServiceOptions options;
    options.maxConnections = 4;
    Server server(false, {}, options);
    const int port = server.service->port();
    const std::string ping = "GET /v1/ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // Idle connections filling the cap: a new one is served in the place of the idlest, which is closed.
    std::vector<int> idle;
    for (int i = 0; i < 4; ++i) idle.push_back(backendtest::begun(backendtest::connectTo(port, kReadBoundSeconds)));
    EXPECT_EQ(converse(port, ping).rfind("HTTP/1.1 200 ", 0), 0u);
    char byte;
    EXPECT_EQ(::recv(idle.front(), &byte, 1, 0), 0) << "the idlest gave its place";
    for (int fd : idle) ::close(fd);
    // A place is free only once the server has closed its side too: until then a request finds none to take.
    for (int spins = 0; server.service->connectionsOpen() > 0 && spins < 30000; ++spins)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Every place held by a request at work: nothing to give, so the next is told to come back.
    // Held far longer than a loaded machine takes to start the four, and let go once the busy answer is seen.
    server.service->setResponseDelay(std::chrono::milliseconds(60000));
    std::vector<std::thread> atWork;
    for (int i = 0; i < 4; ++i) atWork.emplace_back([&] { converse(port, ping); });
    const auto fourAtWork = [&] { return server.service->requestsAtWork() == 4 && server.service->connectionsOpen() == 4; };
    for (int spins = 0; !fourAtWork() && spins < 30000; ++spins) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (fourAtWork()) {
        const std::string busy = converse(port, ping);
        EXPECT_EQ(busy.rfind("HTTP/1.1 503 ", 0), 0u) << busy;
        EXPECT_NE(busy.find("Retry-After: 1\r\n"), std::string::npos);
    } else {
        ADD_FAILURE() << "the four requests were never at work together";
    }
    server.service->setResponseDelay(std::chrono::milliseconds(0));
    for (auto& t : atWork) t.join();
    EXPECT_EQ(converse(port, ping).rfind("HTTP/1.1 200 ", 0), 0u);
}

// One request thread, and requests sent one after another on one connection: each finds the thread that served
// the one before it, which is free once it has handed the connection back, not busy until it is waiting again.
// Sent at once, the next request is read as soon as the connection is back, while that thread is still returning.
TEST(HttpFront, TheThreadThatAnsweredARequestTakesTheNextOneOnItsConnection) {
    backend::ServiceOptions options;
    options.threads = 1;
    Server server(false, {}, options);
    constexpr int kRequests = 200;
    std::string requests;
    for (int i = 1; i < kRequests; ++i) requests += "GET /v1/ping HTTP/1.1\r\nHost: x\r\n\r\n";
    requests += "GET /v1/ping HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    // The moment is short: a few connections in turn make it near certain that one request meets it.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const std::string answers = converse(server.service->port(), requests);
        EXPECT_EQ(countOf(answers, "HTTP/1.1 200 "), kRequests);
        EXPECT_EQ(countOf(answers, "HTTP/1.1 503 "), 0);
    }
    EXPECT_EQ(server.service->requestsAnsweredBusyByTheFront(), 0);
}

// Each would have held a thread through its handshake, and the ping waited behind them far past its timeout;
// here two threads serve everyone.
TEST(HttpFront, ClientsStuckInTheirTlsHandshakeDoNotStopAPing) {
    backend::ServiceOptions options;
    options.threads = 2;
    Server server(true, {}, options);
    std::vector<int> slow;
    for (int i = 0; i < 64; ++i) {
        const int fd = backendtest::connectTo(server.service->port(), kReadBoundSeconds);
        ASSERT_GE(fd, 0);
        const char firstByte = 0x16;  // a handshake record begins, and nothing more comes
        ASSERT_EQ(::send(fd, &firstByte, 1, MSG_NOSIGNAL), 1);
        slow.push_back(fd);
    }
    wire::SyncServiceClient client(server.endpoint(), server.trust());
    EXPECT_NO_THROW(client.ping());
    for (int fd : slow) ::close(fd);
}

// Handshakes take their turns away from the front and come back to it: a crowd handshaking at once on two
// handshake threads is served whole, and a handshake that stalls is still closed at the head's time-out.
TEST(HttpFront, HandshakesAwayFromTheFrontAllComeBackAndAStalledOneRunsOutOfTime) {
    backend::ServiceOptions options;
    options.handshakeThreads = 2;
    options.readTimeoutSeconds = 1;
    Server server(true, {}, options);
    std::vector<int> stalled;
    for (int i = 0; i < 8; ++i) {
        const int fd = backendtest::connectTo(server.service->port(), kReadBoundSeconds);
        ASSERT_GE(fd, 0);
        const std::string partHello{"\x16\x03\x01\x02\x00\x01", 6};  // a greeting's first bytes, then nothing
        ASSERT_EQ(::send(fd, partHello.data(), partHello.size(), MSG_NOSIGNAL), static_cast<ssize_t>(partHello.size()));
        stalled.push_back(fd);
    }
    std::atomic<int> served{0};
    std::vector<std::thread> crowd;
    for (int i = 0; i < 32; ++i)
        crowd.emplace_back([&] {
            try {
                wire::SyncServiceClient client(server.endpoint(), server.trust());
                if (client.ping().protocol == wire::kProtocolVersion) ++served;
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
            }
        });
    for (auto& t : crowd) t.join();
    EXPECT_EQ(served.load(), 32);
    for (int fd : stalled) {
        char byte;
        EXPECT_EQ(::recv(fd, &byte, 1, 0), 0) << "a stalled handshake was left open";
        ::close(fd);
    }
}

// A streamed answer in pieces of every size around a TLS record's, through a socket that fills at every record
// and to a client with a small window, then a small answer on the same connection: both arrive whole and in order.
TEST(HttpFront, AnswersInPiecesReachASlowReaderWholeAndInOrder) {
    const std::vector<std::size_t> pieces{1, 5, 16354, 16384, 16385, 3 * 16384 + 7, 100, 200000};
    constexpr int kRounds = 2;
    std::string expected;
    for (int round = 0; round < kRounds; ++round)
        for (std::size_t size : pieces)
            for (std::size_t i = 0; i < size; ++i)
                expected += static_cast<char>('a' + (expected.size() * 7 + expected.size() / 251) % 26);
    for (const bool tls : {true, false}) {
        SCOPED_TRACE(tls ? "TLS" : "plain");
        testsupport::TempDir dir;
        backend::Backend backend(testsupport::testBackendConfig(dir.path() / "server"));
        backend::ServiceOptions options;
        options.tls = tls;
        backend::HttpService service(backend, options);
        service.addRoutes([&expected, &pieces](httplib::Server& s) {
            // The accepted sockets take the listener's small send buffer: the server meets a full socket.
            s.set_socket_options([](socket_t fd) {
                const int room = 4096;
                ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
            });
            s.Get("/test/pieces", [&expected, &pieces](const httplib::Request&, httplib::Response& res) {
                res.set_chunked_content_provider("application/octet-stream",
                                                 [&expected, &pieces](std::size_t, httplib::DataSink& sink) {
                                                     std::size_t at = 0;
                                                     for (int round = 0; round < kRounds; ++round)
                                                         for (std::size_t size : pieces) {
                                                             if (!sink.write(expected.data() + at, size)) return false;
                                                             at += size;
                                                         }
                                                     sink.done();
                                                     return true;
                                                 });
            });
            s.Get("/test/small", [](const httplib::Request&, httplib::Response& res) { res.set_content("small", "text/plain"); });
        });
        service.start();
        httplib::Client client(service.url());
        if (tls) client.set_ca_cert_path(service.caFile().string());
        client.set_keep_alive(true);
        client.set_read_timeout(kReadBoundSeconds, 0);
        client.set_socket_options([](socket_t fd) {
            const int window = 4096;
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
        });
        const auto streamed = client.Get("/test/pieces");
        ASSERT_TRUE(streamed) << httplib::to_string(streamed.error());
        EXPECT_EQ(streamed->status, 200);
        ASSERT_EQ(streamed->body.size(), expected.size());
        const auto differs = std::mismatch(expected.begin(), expected.end(), streamed->body.begin());
        EXPECT_TRUE(differs.first == expected.end()) << "first difference at byte " << differs.first - expected.begin();
        const auto small = client.Get("/test/small");
        ASSERT_TRUE(small) << httplib::to_string(small.error());
        EXPECT_EQ(small->body, "small");
    }
}

// A read takes several records at once: a body in a thousand small records, all sent in one go, leaves complete
// records behind each read, and they are read although the socket has nothing more to wake the front.
TEST(HttpFront, ABodyInManySmallTlsRecordsIsReadWhole) {
    Server server(true);
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    ASSERT_EQ(SSL_CTX_load_verify_locations(context, server.service->caFile().c_str(), nullptr), 1);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    const int fd = backendtest::connectTo(server.service->port(), kReadBoundSeconds);
    ASSERT_GE(fd, 0);
    SSL* ssl = SSL_new(context);
    SSL_set_fd(ssl, fd);
    ASSERT_EQ(SSL_connect(ssl), 1);
    // The records are made in memory first, so that the server finds them all in its socket at once.
    BIO* made = BIO_new(BIO_s_mem());
    SSL_set0_wbio(ssl, made);
    const std::string piece(100, 'b');
    constexpr int kPieces = 1000;
    const std::string head = "GET /v1/ping HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(piece.size() * kPieces) +
                             "\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(SSL_write(ssl, head.data(), static_cast<int>(head.size())), static_cast<int>(head.size()));
    for (int i = 0; i < kPieces; ++i) ASSERT_EQ(SSL_write(ssl, piece.data(), static_cast<int>(piece.size())), 100);
    char* records = nullptr;
    const long length = BIO_get_mem_data(made, &records);
    for (long done = 0; done < length;) {
        const ssize_t n = ::send(fd, records + done, static_cast<std::size_t>(length - done), MSG_NOSIGNAL);
        ASSERT_GT(n, 0);
        done += n;
    }
    std::string answer;
    char buf[4096];
    for (int n; (n = SSL_read(ssl, buf, sizeof buf)) > 0;) answer.append(buf, static_cast<std::size_t>(n));
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 ", 0), 0u) << answer.substr(0, 200);
    SSL_free(ssl);
    SSL_CTX_free(context);
    ::close(fd);
}

}  // namespace FILE_LOCAL
}  // namespace
