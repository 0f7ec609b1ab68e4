// The stand-in's own certificate: trusted clients connect, others are refused; a restart keeps the authority.
#include "BackendFixture.h"
#include "support/TestBackend.h"

#include "backend/TlsIdentity.h"
#include "mobile/net/NetError.h"

#include <sys/stat.h>
#include <fstream>
#include <iterator>

using namespace backendtest;
using mobile::net::NetError;

namespace {

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

NetError::Kind failureOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const NetError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "connected";
    return NetError::Kind::Connection;
}

TEST(Tls, OnlyClientsTrustingTheGeneratedAuthorityConnect) {
    testsupport::TempDir dir;
    Server server(true, dir / "one");
    Server other(true, dir / "two");

    wire::SyncServiceClient trusting(server.endpoint(), server.trust());
    EXPECT_EQ(trusting.ping().protocol, wire::kProtocolVersion);
    // By "localhost" as well as by address: the certificate names both.
    auto byName = mobile::net::Endpoint::parse("https://localhost:" + std::to_string(server.service->port()));
    EXPECT_NO_THROW(wire::SyncServiceClient(byName, server.trust()).ping());

    wire::SyncServiceClient systemStore(server.endpoint());
    EXPECT_EQ(failureOf([&] { systemStore.ping(); }), NetError::Kind::TlsVerification);
    wire::SyncServiceClient wrongAuthority(server.endpoint(), other.trust());
    EXPECT_EQ(failureOf([&] { wrongAuthority.ping(); }), NetError::Kind::TlsVerification);

    // Private keys are the owner's alone.
    for (const char* key : {"ca.key", "server.key"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / "one" / "tls" / key).c_str(), &st), 0) << key;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << key;
    }
}

TEST(Tls, RestartKeepsTheAuthorityThatDevicesTrust) {
    testsupport::TempDir dir;
    std::string ca;
    {
        Server first(true, dir / "srv");
        ca = readAll(first.service->caFile());
    }
    // A copy of the authority's certificate, as a device would keep it.
    std::ofstream(dir / "trusted.pem") << ca;
    Server again(true, dir / "srv");
    EXPECT_EQ(readAll(again.service->caFile()), ca);
    wire::SyncServiceClient device(again.endpoint(), mobile::net::TlsConfig{dir / "trusted.pem"});
    EXPECT_NO_THROW(device.ping());
}

TEST(Tls, AServerCertificateThatNoLongerNamesTheHostIsReissued) {
    testsupport::TempDir dir;
    auto first = backend::ensureTlsIdentity(dir.path());
    const std::string leaf = readAll(first.serverCert);
    EXPECT_EQ(readAll(backend::ensureTlsIdentity(dir.path()).serverCert), leaf);
    auto wider = backend::ensureTlsIdentity(dir.path(), {"mw.test.internal"});
    EXPECT_NE(readAll(wider.serverCert), leaf);
    EXPECT_EQ(readAll(wider.caCert), readAll(first.caCert));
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
    EXPECT_EQ(plain.service->url().rfind("http://127.0.0.1:", 0), 0u);
    FakeDevice device(plain, "REP01", "pw-01", "code-01");
    device.sync({"SyncGrpPdvData"});
    EXPECT_EQ(device.keys("PDV_HEAD").size(), 2u);
}

}  // namespace
