// What the set-up writes into the connection and synchronization profiles, the subscription that stops at
// the first failure, and the personalization key of the three packages.
#include "SyncControllerTestSupport.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/sync/DatabaseSyncProfiles.h"
#include "mobile/db/PersonalizationParameters.h"

namespace {

using synccontroller_test::ControllerTest;
using synccontroller_test::label;
// Checks what the set-up leaves in the profiles of the three packages. Most tests store settings,
// call one method of the controller and read the profiles back from the recorder `packages`, so no
// server takes part; the last one uses real database files instead. The enumeration values double
// as indexes into the profile, expectation and database arrays, in the order MIRVO, CMKT, JOQ00.
// Reordering one of them without the others would compare the wrong packages.
constexpr PackageDatabase kAll[] = {PackageDatabase::MIRVO, PackageDatabase::CMKT, PackageDatabase::JOQ00};

TEST_F(ControllerTest, ConnectionProfilesGetDomainNamesAndTracingThenTheApplication) {
    ZSyncController& c = make();
    packages->profiles[1].setDatabaseName("CMKT1_0");
    // The application may be null here because the recorder stands in for the packages; the calls
    // recorded as "application" are what the test checks.
    c.configurarDBConAplicacion(nullptr);
    struct Expect {
        const char* databaseName;
        // `cpTrace` is for the connection profile, `spTrace` for the synchronization profile
        // inside it. Only the latter is on, and not for MIRVO.
        bool cpTrace, spTrace;
    };
    const Expect expected[] = {{"MIRVO1_0", false, false}, {"CMKT1_0", false, true}, {"JOQ001_0", false, true}};
    for (PackageDatabase p : kAll) {
        const auto& e = expected[static_cast<int>(p)];
        auto& cp = packages->profiles[static_cast<int>(p)];
        EXPECT_EQ(cp.databaseName(), e.databaseName) << label(p);
        EXPECT_EQ(cp.traceEnabled(), e.cpTrace) << label(p);
        EXPECT_EQ(cp.getSyncProfile().traceEnabled(), e.spTrace) << label(p);
        EXPECT_EQ(cp.getSyncProfile().domainName(), "MIRVODA") << label(p);
    }
    // The application is handed over in the order CMKT, MIRVO, JOQ00, which is not the order of
    // `kAll`.
    EXPECT_EQ(packages->callsOf("application"), (std::vector<std::string>{"CMKT", "MIRVO", "JOQ00"}));
}

TEST_F(ControllerTest, SynchronizationProfilesTakeTheSettingsOverTls) {
    struct Case {
        const char* name;
        // No value differs from an empty text: without a port the key is removed, and without a
        // farm an invalid value is stored.
        std::optional<QString> farm, port;
        std::string streamParams;
        int port_;
    };
    // In "MBFARM-MB" both occurrences of MB become RB, not just the first. An empty farm gives no
    // stream parameters at all. The ports "", "0" and "70000" are not usable, so the profile ends
    // with 2480, whereas "2481" is taken over.
    const Case cases[] = {
        {"farm with MB twice", QStringLiteral("MBFARM-MB"), QStringLiteral("2481"),
         "url_suffix=/ias_relay_server/client/rs_client.dll/RBFARM-RB", 2481},
        {"no farm, empty port", QStringLiteral(""), QStringLiteral(""), "", 2480},
        {"port 0", QStringLiteral("F1"), QStringLiteral("0"), "url_suffix=/ias_relay_server/client/rs_client.dll/F1", 2480},
        {"port out of range", QStringLiteral("F1"), QStringLiteral("70000"),
         "url_suffix=/ias_relay_server/client/rs_client.dll/F1", 2480},
        // A farm is typed by the user: it cannot add path or query syntax to the relay address.
        {"farm with syntax", QStringLiteral("a/b?c"), std::nullopt, "url_suffix=/ias_relay_server/client/rs_client.dll/a%2Fb%3Fc",
         2480},
    };
    for (const Case& k : cases) {
        set(ZSettingController::kServerName, QStringLiteral("sync.example.net"));
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        set(ZSettingController::kLdapPass, QStringLiteral("Pw-secret-9"));
        set(ZSettingController::kFarmId, k.farm ? QVariant(*k.farm) : QVariant());
        if (k.port)
            set(ZSettingController::kServerPort, *k.port);
        else
            defaults().removeObjectForKey(ZSettingController::kServerPort);
        packages = std::make_shared<synccontroller_test::RecordingPackages>();
        // The profiles start with a protocol list and asynchronous replay that the set-up must
        // change. Starting from the expected values, the checks below would pass even if nothing
        // were written.
        for (auto& cp : packages->profiles) {
            cp.getSyncProfile().setPortNumber(2480);
            cp.getSyncProfile().setNetworkProtocol("http,https");
            cp.getSyncProfile().setAsyncReplay(true);
        }
        apptest::LogCapture log;
        make().configuracionSincronizacion();
        for (PackageDatabase p : kAll) {
            const auto& sp = packages->profiles[static_cast<int>(p)].getSyncProfile();
            // The user is stored in capitals, "rep01" becoming "REP01", while the password keeps
            // its case.
            EXPECT_EQ(sp.userName(), "REP01") << k.name << " " << label(p);
            EXPECT_EQ(sp.password().value, "Pw-secret-9") << k.name;
            EXPECT_EQ(sp.serverName(), "sync.example.net") << k.name;
            EXPECT_EQ(sp.portNumber(), k.port_) << k.name;
            EXPECT_EQ(sp.networkProtocol(), "https") << k.name;
            EXPECT_EQ(sp.networkStreamParams(), k.streamParams) << k.name;
            EXPECT_FALSE(sp.asyncReplay()) << k.name;
        }
        // The password must reach the profile but not the log, whatever farm or port goes with it.
        EXPECT_FALSE(log.contains("Pw-secret-9")) << log.text();
    }
}

TEST_F(ControllerTest, AServerNameThatIsNoHostSetsNoProfile) {
    // A path with a query, a space, and an empty name: each must be refused as a whole, not
    // trimmed to a usable part.
    for (const QString& server : {QStringLiteral("evil.example.net/path?x=1"), QStringLiteral("a b"), QStringLiteral("")}) {
        set(ZSettingController::kServerName, server);
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        packages = std::make_shared<synccontroller_test::RecordingPackages>();
        ZSyncController& c = make();
        EXPECT_THROW(c.configuracionSincronizacion(), std::invalid_argument) << server.toStdString();
        for (PackageDatabase p : kAll) {
            // The server must be checked before the first write: the user name is valid, yet no
            // profile may have received it when the exception leaves the method.
            EXPECT_EQ(packages->profiles[static_cast<int>(p)].getSyncProfile().serverName(), "") << server.toStdString();
            EXPECT_EQ(packages->profiles[static_cast<int>(p)].getSyncProfile().userName(), "") << server.toStdString();
        }
    }
}

TEST_F(ControllerTest, TheSettingsSeamWritesTheProfilesButNoServerNameThatIsNoHost) {
    // Shares the recorder with the test, so what it writes shows up directly in the profiles read
    // below.
    DatabaseSyncProfiles access(packages);
    struct Case {
        QString server;
        std::string written;
    };
    // A port after the host is cut off, so "sync.example.net:2481" is written as
    // "sync.example.net". A name that is no host, or a null one, leaves the previous server in
    // place.
    const Case cases[] = {{QStringLiteral("sync.example.net:2481"), "sync.example.net"},
                          {QStringLiteral("evil.example.net/x?y"), "before"},
                          {QString(), "before"}};
    for (const Case& k : cases) {
        auto& sp = packages->profiles[1].getSyncProfile();
        // The same profile is used in every round, so its starting values are set again. Replay
        // starts as false so that the true found afterwards must come from `configure`.
        sp.setServerName("before");
        sp.setAsyncReplay(false);
        apptest::LogCapture log;
        access.configure(PackageDatabase::CMKT, {true, QStringLiteral("U1"), QStringLiteral("Pw-x7"), k.server});
        EXPECT_EQ(sp.serverName(), k.written) << k.server.toStdString();
        // Unlike `configuracionSincronizacion`, which throws and writes nothing, a refused server
        // here does not keep the user, password and replay setting from being written.
        EXPECT_EQ(sp.userName(), "U1");
        EXPECT_EQ(sp.password().value, "Pw-x7");
        EXPECT_TRUE(sp.asyncReplay());
        EXPECT_FALSE(log.contains("Pw-x7"));
        access.setAsyncReplay(PackageDatabase::CMKT, false);
        EXPECT_FALSE(sp.asyncReplay());
        EXPECT_EQ(packages->profiles[0].getSyncProfile().userName(), "") << "another package's profile";
    }
}

TEST_F(ControllerTest, SubscriptionStopsAtTheFirstFailure) {
    struct Case {
        std::set<std::string> failing;
        std::vector<std::string> subscribed;
        // `suscripcion` returns true when a package failed, not when it succeeded.
        bool failed;
        const char* error;
    };
    // The failing package appears in the list because its attempt is recorded too. With CMKT
    // failing, MIRVO and CMKT are asked and JOQ00 is not.
    const Case cases[] = {
        {{}, {"MIRVO", "CMKT", "JOQ00"}, false, nullptr},
        {{"subscribe:MIRVO"}, {"MIRVO"}, true, "ERROR: Suscripcion paquete MIRVO : PersistenceError: subscribe failed for MIRVO"},
        {{"subscribe:CMKT"},
         {"MIRVO", "CMKT"},
         true,
         "ERROR: Suscripcion paquete CMKT : PersistenceError: subscribe failed for CMKT"},
        {{"subscribe:JOQ00"},
         {"MIRVO", "CMKT", "JOQ00"},
         true,
         "ERROR: Suscripcion paquete JOQ00 : PersistenceError: subscribe failed for JOQ00"},
    };
    for (const Case& k : cases) {
        packages = std::make_shared<synccontroller_test::RecordingPackages>();
        packages->failing = k.failing;
        apptest::LogCapture log;
        EXPECT_EQ(make().suscripcion(), k.failed);
        EXPECT_EQ(packages->callsOf("subscribe"), k.subscribed);
        if (k.error) {
            EXPECT_TRUE(log.contains(k.error)) << log.text();
        }
        // Both the opening and the closing line are logged in every case, so a failure must not
        // leave the method before the closing one.
        EXPECT_TRUE(log.contains("------------------------- SUSCRIPCION -----------------"));
        EXPECT_TRUE(log.contains("---------------------- FIN SUSCRIPCION -----------------"));
        // The records are the start-up's business.
        EXPECT_FALSE(controller->getIsSubscribedMV01());
    }
}

TEST_F(ControllerTest, ThePersonalizationKeyOfEachPackageIsStoredEvenWhenAnotherFails) {
    set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
    // Real databases are needed here, since the keys are read back from them at the end. The order
    // must be that of the enumeration, which is used as the index below.
    std::array<std::shared_ptr<mobile::Database>, 3> dbs{SUP_MIRVOMIRVODB::newInstance(dir_.path() / "db"),
                                                         SUP_CMKTCMKTDB::newInstance(dir_.path() / "db"),
                                                         SUP_JOQ00JOQ00DB::newInstance(dir_.path() / "db")};
    for (auto& db : dbs) db->createDatabase();
    packages->databases = dbs;
    // CMKT is the middle one, so the test shows both that MIRVO is stored and that the failure
    // does not stop JOQ00.
    packages->failing = {"personalization:CMKT"};
    apptest::LogCapture log;
    // The logger is shared by the whole process, so its level is remembered and put back straight
    // after the call; otherwise later tests would run at Debug.
    const mobile::LogLevel level = mobile::Logger::shared().level();
    mobile::Logger::shared().setLevel(mobile::LogLevel::Debug);
    make().guardarParametrosPersonalizacion();
    mobile::Logger::shared().setLevel(level);
    EXPECT_TRUE(log.contains("Error al informar las claves de personalización")) << log.text();
    for (PackageDatabase p : {PackageDatabase::MIRVO, PackageDatabase::JOQ00}) {
        auto keys = dbs[static_cast<int>(p)]->getPersonalizationParameters();
        // Resetting before loading makes sure that the value compared comes from the database and
        // not from memory.
        keys->reset();
        keys->load();
        EXPECT_EQ(keys->PK_USERID().value_or("(none)"), "REP01") << label(p);
    }
    auto cmkt = dbs[1]->getPersonalizationParameters();
    cmkt->load();
    // The key of the failed package may be absent or hold another value; it only must not be the
    // user's.
    EXPECT_NE(cmkt->PK_USERID().value_or(""), "REP01");
}

}  // namespace
