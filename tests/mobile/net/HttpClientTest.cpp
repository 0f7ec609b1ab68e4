#include "mobile/net/HttpClient.h"
#include "mobile/net/HttpLib.h"
#include "mobile/net/KeptConnections.h"
#include "mobile/net/NetError.h"
#include "net/ClosingServer.h"

#include <gtest/gtest.h>

#include <thread>

using namespace mobile::net;
using mobile::net::testing::ClosingServer;

namespace {
namespace FILE_LOCAL {

// A plain server on 127.0.0.1 with an ephemeral port.
class LocalServer {
public:
    LocalServer() {
        server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hi " + req.get_header_value("X-Name"), "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, req.get_header_value("Content-Type"));
        });
        server.Post("/stream", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [n = 0](size_t, httplib::DataSink& sink) mutable {
                if (n == 100) {
                    sink.done();
                    return true;
                }
                std::string piece = "line " + std::to_string(n++) + "\n";
                return sink.write(piece.data(), piece.size());
            });
        });
        server.Post("/refuse", [](const httplib::Request&, httplib::Response& res) {
            res.status = 403;
            res.set_content("{\"error\":{\"code\":403,\"message\":\"no\"}}", "application/json");
        });
        server.Get("/address",
                   [](const httplib::Request& req, httplib::Response& res) { res.set_content(req.remote_addr, "text/plain"); });
        server.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::to_string(req.remote_port), "text/plain");
        });
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            res.set_content("late", "text/plain");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        server.stop();
        thread.join();
    }
    Endpoint endpoint() const { return Endpoint::parse("http://127.0.0.1:" + std::to_string(port)); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};

TEST(HttpClient, SendsRequestsAndKeepsStatusesAndBodies) {
    LocalServer s;
    HttpClient client(s.endpoint());
    auto hello = client.get("/hello", {{"X-Name", "ana"}});
    EXPECT_EQ(hello.status, 200);
    EXPECT_EQ(hello.body, "hi ana");
    auto echo = client.post("/echo", "{\"a\":1}", "application/json");
    EXPECT_EQ(echo.body, "{\"a\":1}");
    EXPECT_EQ(echo.header("content-type"), "application/json");
    auto refused = client.post("/refuse", "{}", "application/json");
    EXPECT_EQ(refused.status, 403);
    EXPECT_FALSE(refused.ok());
    EXPECT_NE(refused.body.find("\"no\""), std::string::npos);
}

// The exchanges of a synchronization each make a client of their own: while connections are kept, the
// connection of the one before is taken over, unless that one ended in a failure; outside, none is kept.
TEST(HttpClient, ClientsOneAfterTheOtherShareAConnectionWhileTheyAreKept) {
    LocalServer s;
    auto portSeen = [&s] {
        HttpClient c(s.endpoint());
        return c.get("/port").body;
    };
    {
        KeptConnections keep;
        const std::string first = portSeen();
        EXPECT_EQ(portSeen(), first);
        {
            HttpClient other(s.endpoint(), {}, HttpOptions{std::chrono::milliseconds(2000)});
            EXPECT_NE(other.get("/port").body, first) << "other time-outs: a connection of its own";
        }
        {
            HttpClient c(s.endpoint());
            EXPECT_EQ(c.get("/port").body, first);
            EXPECT_THROW(c.postStreaming("/stream", "", "text/plain", {}, [](std::string_view) { return false; }), NetError);
        }
        EXPECT_NE(portSeen(), first) << "an abandoned transfer's connection is not handed on";
    }
    const std::string outside = portSeen();
    EXPECT_NE(portSeen(), outside) << "no connection is kept outside a synchronization";
}

// The server counts a kept connection's idle time from the end of its last exchange: a connection idle longer than
// the keeping time is not written into again, whether its client held it all along or handed it on late.
TEST(HttpClient, AConnectionIdlePastTheKeepingTimeSinceItsLastExchangeIsNotUsed) {
    LocalServer s;
    const auto pastKeeping = KeptConnections::kIdle + std::chrono::milliseconds(300);
    struct Case {
        const char* name;
        bool sameClient;  // the next exchange on the client that held the connection, or on a new one
    };
    for (const Case c : {Case{"the same client", true}, Case{"the next client", false}}) {
        SCOPED_TRACE(c.name);
        KeptConnections keep;
        std::string first, next;
        {
            HttpClient client(s.endpoint());
            first = client.get("/port").body;
            std::this_thread::sleep_for(pastKeeping);
            if (c.sameClient) next = client.get("/port").body;
        }
        if (!c.sameClient) next = HttpClient(s.endpoint()).get("/port").body;
        EXPECT_NE(next, first);
        HttpClient again(s.endpoint());
        EXPECT_EQ(again.get("/port").body, next) << "a connection used at once is still kept";
    }
}

// Load tests spread clients over loopback addresses: each connects from the one it names, and a kept connection
// goes only to a client of the same address.
TEST(HttpClient, ConnectsFromTheLocalAddressItNames) {
    LocalServer s;
    KeptConnections keep;
    for (const std::string address : {"127.0.0.7", "127.0.3.250", ""}) {
        HttpOptions options;
        options.localAddress = address;
        HttpClient c(s.endpoint(), {}, options);
        EXPECT_EQ(c.get("/address").body, address.empty() ? "127.0.0.1" : address);
    }
}

TEST(HttpClient, StreamsA2xxBodyAndKeepsAnErrorBody) {
    LocalServer s;
    HttpClient client(s.endpoint());
    std::string received;
    int pieces = 0;
    auto r = client.postStreaming("/stream", "", "text/plain", {}, [&](std::string_view d) {
        received.append(d);
        ++pieces;
        return true;
    });
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(received.substr(0, 7), "line 0\n");
    EXPECT_NE(received.find("line 99\n"), std::string::npos);
    EXPECT_GT(pieces, 0);

    bool called = false;
    auto refused = client.postStreaming("/refuse", "", "text/plain", {}, [&](std::string_view) {
        called = true;
        return true;
    });
    EXPECT_EQ(refused.status, 403);
    EXPECT_FALSE(called);
    EXPECT_NE(refused.body.find("\"no\""), std::string::npos);

    // Abandoning the transfer is reported as such.
    try {
        client.postStreaming("/stream", "", "text/plain", {}, [](std::string_view) { return false; });
        ADD_FAILURE() << "no error";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Canceled);
    }
    // And the client works afterwards.
    EXPECT_EQ(client.get("/hello").status, 200);
}

TEST(HttpClient, ReportsTransportFailuresByKind) {
    int freePort = 0;
    {
        LocalServer s;
        freePort = s.port;
    }
    HttpClient closed(
        Endpoint::parse("http://127.0.0.1:" + std::to_string(freePort)), {},
        HttpOptions{std::chrono::milliseconds(500), std::chrono::milliseconds(500), std::chrono::milliseconds(500)});
    try {
        closed.get("/hello");
        ADD_FAILURE() << "no error";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Connection);
    }

    LocalServer s;
    HttpClient impatient(
        s.endpoint(), {},
        HttpOptions{std::chrono::milliseconds(500), std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    EXPECT_THROW(impatient.get("/slow"), NetError);

    HttpClient client(s.endpoint());
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        client.stop();
    });
    try {
        client.get("/slow");
        ADD_FAILURE() << "not stopped";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::Canceled);
    }
    stopper.join();
}

// A request the server took as it closed a kept connection goes once more on a new connection only when doing it
// twice is harmless and none of its answer has arrived; otherwise the failure is the caller's, and the request
// went once. A request that may not go twice is never written into a kept connection, its client's own or one
// handed on, so the server's closing it as idle does not fail that request.
TEST(HttpClient, ResendsOnlyAResendableRequestWhoseKeptConnectionClosedBeforeItsAnswer) {
    enum class Call { Get, Post, ResendablePost, ResendableStream };
    struct Case {
        const char* name;
        Call call;
        int breakAt;     // 1: the connection was new, 2: kept from the exchange before
        bool handedOn;   // that exchange was an earlier client's
        bool headFirst;  // part of the answer arrived before the close
        bool succeeds;
        int arrived;
    };
    const Case cases[] = {
        {"a read on a kept connection", Call::Get, 2, false, false, true, 3},
        {"a resendable post on a kept connection", Call::ResendablePost, 2, false, false, true, 3},
        {"a resendable stream on a kept connection", Call::ResendableStream, 2, false, false, true, 3},
        {"a resendable post on a connection handed on", Call::ResendablePost, 2, true, false, true, 3},
        {"a post that may not go twice, after an exchange", Call::Post, 2, false, false, true, 2},
        {"a post that may not go twice, on a connection handed on", Call::Post, 2, true, false, true, 2},
        {"a post that may not go twice, on a new connection", Call::Post, 1, false, false, false, 1},
        {"a resendable stream whose answer had begun", Call::ResendableStream, 2, false, true, false, 2},
        {"a read on a new connection", Call::Get, 1, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingServer s(c.breakAt, c.headFirst);
        KeptConnections keep;  // ends first: the server's thread waits on what it keeps
        if (c.handedOn) {
            ASSERT_EQ(HttpClient(s.endpoint()).get("/warm").body, "{}");
        }
        HttpClient client(s.endpoint());
        if (c.breakAt == 2 && !c.handedOn) {
            ASSERT_EQ(client.get("/warm").body, "{}");
        }
        std::string streamed;
        auto request = [&] {
            switch (c.call) {
                case Call::Get:
                    return client.get("/x");
                case Call::Post:
                    return client.post("/x", "{}", "application/json");
                case Call::ResendablePost:
                    return client.post("/x", "{}", "application/json", {}, Resend::IfUnanswered);
                case Call::ResendableStream:
                    return client.postStreaming(
                        "/x", "{}", "application/json", {},
                        [&](std::string_view d) {
                            streamed.append(d);
                            return true;
                        },
                        Resend::IfUnanswered);
            }
            return HttpResponse{};
        };
        if (c.succeeds) {
            const HttpResponse r = request();
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body + streamed, "{}");
            EXPECT_EQ(s.connections(), 2);
        } else {
            try {
                request();
                ADD_FAILURE() << "no error";
            } catch (const NetError& e) {
                EXPECT_EQ(e.kind(), NetError::Kind::Transfer);
            }
        }
        EXPECT_EQ(s.arrived(), c.arrived);
    }
}

TEST(HttpClient, RefusesPlainTextOffLoopback) {
    Endpoint ep;
    ep.scheme = Scheme::Http;
    ep.host = "192.0.2.10";
    ep.port = 80;
    try {
        HttpClient client(ep);
        ADD_FAILURE() << "constructed";
    } catch (const NetError& e) {
        EXPECT_EQ(e.kind(), NetError::Kind::PlainTextRefused);
    }
    ep.scheme = Scheme::Https;
    HttpClient secure(ep);
    EXPECT_TRUE(secure.mayCarryCredentials());
}

}  // namespace FILE_LOCAL
}  // namespace
