// The stand-in's own certificate: trusted clients connect, others are refused; a restart keeps the authority.
#include "BackendFixture.h"
#include "support/TestBackend.h"

#include "backend/TlsIdentity.h"
#include "mobile/net/HttpClient.h"
#include "mobile/net/HttpLib.h"
#include "mobile/net/NetError.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sys/stat.h>
#include <atomic>
#include <barrier>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

using namespace backendtest;
using mobile::net::NetError;

namespace {
namespace FILE_LOCAL {

// Opens in binary so the bytes compare exactly. A file that cannot be opened comes back as an
// empty string, not as an error.
std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the call and hands back the kind of NetError it threw, so a test can tell a rejected
// certificate from a plain connection failure. An exception of another type passes through and
// fails the test by itself.
NetError::Kind failureOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const NetError& e) {
        return e.kind();
    }
    // ADD_FAILURE records the failure without returning, which a function with a result needs:
    // gtest's ASSERT macros compile only in functions returning void. The value after it is there
    // for the signature.
    ADD_FAILURE() << "connected";
    return NetError::Kind::Connection;
}

TEST(Tls, OnlyClientsTrustingTheGeneratedAuthorityConnect) {
    testsupport::TempDir dir;
    // Separate directories give the two servers separate authorities. The second one is here for
    // its trust settings, which must not open the first.
    Server server(true, dir / "one");
    Server other(true, dir / "two");

    wire::SyncServiceClient trusting(server.endpoint(), server.trust());
    EXPECT_EQ(trusting.ping().protocol, wire::kProtocolVersion);
    // By "localhost" as well as by address: the certificate names both.
    auto byName = mobile::net::Endpoint::parse("https://localhost:" + std::to_string(server.service->port()));
    EXPECT_NO_THROW(wire::SyncServiceClient(byName, server.trust()).ping());

    // With no trust passed, the system's authorities apply, and the one generated in the temporary
    // directory is not among them.
    wire::SyncServiceClient systemStore(server.endpoint());
    EXPECT_EQ(failureOf([&] { systemStore.ping(); }), NetError::Kind::TlsVerification);
    wire::SyncServiceClient wrongAuthority(server.endpoint(), other.trust());
    EXPECT_EQ(failureOf([&] { wrongAuthority.ping(); }), NetError::Kind::TlsVerification);

    // Private keys are the owner's alone.
    for (const char* key : {"ca.key", "server.key"}) {
        // The struct keyword is required, since a function of the same name hides the type.
        struct stat st {};
        ASSERT_EQ(::stat((dir / "one" / "tls" / key).c_str(), &st), 0) << key;
        // The mask drops the file type bits from st_mode and leaves the permissions: 0600 passes,
        // while 0640 would fail for the group's read bit.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << key;
    }
}

// A client that connects again resumes the session the server gave it, and only where it was made: a session made
// under one authority never lets in a client that trusts another, nor one that trusts only the system's.
TEST(Tls, AClientConnectingAgainResumesItsSessionUnderTheSameAuthorityOnly) {
    testsupport::TempDir dir;
    Server server(true, dir / "one");
    Server other(true, dir / "two");
    struct Case {
        const char* what;
        mobile::net::TlsConfig trust;
        bool connects;
        bool resumes;
    };
    // The order matters: the first row makes the session that the second and the last resume. The
    // last also shows that the two refused clients in between did not cost the first its session.
    const Case cases[] = {
        {"the first connection", server.trust(), true, false},
        {"the same client again", server.trust(), true, true},
        {"a client trusting another authority", other.trust(), false, false},
        {"a client trusting the system's authorities", {}, false, false},
        {"the first client once more", server.trust(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The server's counts run on from case to case, so the check uses the difference. The
        // client is new in each case too, so a resumed session must have outlived the client
        // object that obtained it.
        const auto before = server.service->tlsHandshakes();
        wire::SyncServiceClient client(server.endpoint(), c.trust);
        if (c.connects)
            EXPECT_NO_THROW(client.ping());
        else
            EXPECT_EQ(failureOf([&] { client.ping(); }), NetError::Kind::TlsVerification);
        const auto after = server.service->tlsHandshakes();
        // The server counts a resumption as it reads the client's greeting, before it answers it.
        EXPECT_EQ(after.resumed - before.resumed, c.resumes ? 1 : 0);
    }
}

// Clients of one process connecting at once to the same server each resume the session it gave before.
TEST(Tls, ClientsConnectingAtOnceAllResumeTheSession) {
    Server server;
    // One full handshake first, so there is a session to resume. It is done before the counts are
    // read and stays out of them.
    ASSERT_NO_THROW(wire::SyncServiceClient(server.endpoint(), server.trust()).ping());
    constexpr int kClients = 48;
    const auto before = server.service->tlsHandshakes();
    std::barrier start(kClients);
    std::atomic<int> failed{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < kClients; ++i)
        clients.emplace_back([&] {
            wire::SyncServiceClient client(server.endpoint(), server.trust());
            // Holds every thread until the 48th arrives, so the handshakes overlap instead of
            // running one after another.
            start.arrive_and_wait();
            try {
                client.ping();
            } catch (const std::exception&) {
                // An exception that left the thread's function would end the process, so it is
                // counted here and checked after the joins.
                ++failed;
            }
        });
    for (auto& t : clients) t.join();
    EXPECT_EQ(failed.load(), 0);
    const auto after = server.service->tlsHandshakes();
    EXPECT_EQ(after.completed - before.completed, kClients);
    // A single client falling back to a full handshake would make this 47 while the completed
    // count stayed at 48.
    EXPECT_EQ(after.resumed - before.resumed, kClients);
}

TEST(Tls, RestartKeepsTheAuthorityThatDevicesTrust) {
    testsupport::TempDir dir;
    std::string ca;
    {
        // The inner scope ends the first server before the second starts on the same directory, so
        // only what is on disk carries over.
        Server first(true, dir / "srv");
        ca = readAll(first.service->caFile());
    }
    // A copy of the authority's certificate, as a device would keep it.
    std::ofstream(dir / "trusted.pem") << ca;
    Server again(true, dir / "srv");
    EXPECT_EQ(readAll(again.service->caFile()), ca);
    // Trusts the copy taken before the restart, so a newly made authority would be refused here.
    wire::SyncServiceClient device(again.endpoint(), mobile::net::TlsConfig{dir / "trusted.pem"});
    EXPECT_NO_THROW(device.ping());
}

TEST(Tls, AServerCertificateThatNoLongerNamesTheHostIsReissued) {
    testsupport::TempDir dir;
    auto first = backend::ensureTlsIdentity(dir.path());
    // Kept as content, not as a path, because a later call may write a new certificate to the same
    // place.
    const std::string leaf = readAll(first.serverCert);
    EXPECT_EQ(readAll(backend::ensureTlsIdentity(dir.path()).serverCert), leaf);
    auto wider = backend::ensureTlsIdentity(dir.path(), {"mw.test.internal"});
    EXPECT_NE(readAll(wider.serverCert), leaf);
    EXPECT_EQ(readAll(wider.caCert), readAll(first.caCert));
}

// A server that takes the system's key exchanges, whichever it lists first: the device's greeting decides, and the
// device offers the one that costs both ends least.
TEST(Tls, ADeviceAgreesOnTheCheapestKeyExchangeWithAServerOfTheSystemsDefaults) {
    testsupport::TempDir dir;
    const auto files = backend::ensureTlsIdentity(dir.path());
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ctx(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
    ASSERT_EQ(SSL_CTX_use_certificate_chain_file(ctx.get(), files.serverCert.c_str()), 1);
    ASSERT_EQ(SSL_CTX_use_PrivateKey_file(ctx.get(), files.serverKey.c_str(), SSL_FILETYPE_PEM), 1);
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so bind picks a free one and getsockname writes it back into the
    // address for the client's URL.
    socklen_t len = sizeof a;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), len), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len), 0);
    // Written by the server thread and read after its join, so it needs no atomic. It stays 0 if
    // the handshake fails.
    int group = 0;
    std::thread server([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        SSL* ssl = SSL_new(ctx.get());
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) == 1) {
            group = static_cast<int>(SSL_get_negotiated_group(ssl));
            char buf[4096];
            SSL_read(ssl, buf, sizeof buf);
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
            SSL_shutdown(ssl);
        }
        // SSL_set_fd leaves the descriptor with the caller, so freeing the SSL object does not
        // close it.
        SSL_free(ssl);
        ::close(fd);
    });
    mobile::net::HttpClient device(mobile::net::Endpoint::parse("https://127.0.0.1:" + std::to_string(ntohs(a.sin_port))),
                                   mobile::net::TlsConfig{files.caCert});
    EXPECT_EQ(device.get("/").status, 200);
    server.join();
    ::close(listener);
    EXPECT_EQ(group, NID_X25519) << OBJ_nid2sn(group);
}

TEST(Tls, PlainTextIsServedOnLoopbackOnly) {
    testsupport::TempDir dir;
    backend::BackendConfig config = testsupport::testBackendConfig(dir.path());
    backend::Backend b(config);
    backend::ServiceOptions options;
    options.tls = false;
    options.host = "0.0.0.0";
    EXPECT_THROW(backend::HttpService(b, options), std::invalid_argument);

    Server plain(false);
    plain.loadTestData();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that leaves the port open.
    EXPECT_EQ(plain.service->url().rfind("http://127.0.0.1:", 0), 0u);
    FakeDevice device(plain, "REP01", "pw-01", "code-01");
    device.sync({"SyncGrpPdvData"});
    EXPECT_EQ(device.keys("PDV_HEAD").size(), 2u);
}

}  // namespace FILE_LOCAL
}  // namespace
