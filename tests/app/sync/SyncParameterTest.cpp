// The synchronization user in the parameters of every synchronized entity (stored, and gating what the server
// sends), the group lists of the change synchronizations with their asynchronous-replay rule and their silent
// failures, and the daily rule of the dashboard groups.
#include "app/AppTestSupport.h"
#include "app/sync/ZSyncParameter.h"
#include "foundation/Dates.h"
#include "mobile/companion/CompanionRows.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/core/VirtualClock.h"
#include "sync/SyncFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"

#include <set>

namespace {

using namespace std::chrono_literals;

// The three package databases of one device bound to the calling thread.
struct Scopes {
    // Binds the databases for as long as the object lives, so declare it after the device and in
    // the same block, as the download test does.
    explicit Scopes(const synctest::Device& d) : mirvo(d.mirvo), cmkt(d.cmkt), joq(d.joq) {}
    mobile::DatabaseScope mirvo, cmkt, joq;
};

class SyncParameterTest : public apptest::SettingsTest {
protected:
    testsupport::TempDir tmp;
};

TEST_F(SyncParameterTest, EverySynchronizedEntityStoresTheUpperCasedUser) {
    struct Case {
        std::optional<QString> ldapUser;
        std::string expected;
    };
    // Without a stored user the parameter must be an empty string, not null. The checks below read
    // a null as "(null)", so the two cannot be confused.
    const Case cases[] = {{QStringLiteral("rep01"), "REP01"}, {std::nullopt, ""}};
    int n = 0;
    for (const Case& c : cases) {
        if (c.ldapUser)
            set(ZSettingController::kLdapUser, *c.ldapUser);
        else
            defaults().removeObjectForKey(ZSettingController::kLdapUser);
        // Each case gets its own folder, so the second cannot pass or fail on rows the first one
        // stored.
        const auto folder = tmp / std::to_string(n++);
        std::vector<std::shared_ptr<mobile::Database>> dbs{
            SUP_MIRVOMIRVODB::newInstance(folder), SUP_CMKTCMKTDB::newInstance(folder), SUP_JOQ00JOQ00DB::newInstance(folder)};
        for (auto& db : dbs) db->createDatabase();
        apptest::LogCapture log;
        {
            // The databases are bound only while the parameters are written. The reading below
            // names its database explicitly and needs no scope.
            mobile::DatabaseScope a(dbs[0]), b(dbs[1]), d(dbs[2]);
            ZSyncParameter::implementSyncParameter();
        }
        // Read back through the metadata: every parameters companion of each package, whatever the list names.
        std::size_t entities = 0;
        for (const auto& db : dbs) {
            for (const auto& p : mobile::CompanionRows::synchronizationParameters(db)) {
                ++entities;
                EXPECT_TRUE(p.userDefined) << p.entity << ": not stored as set";
                EXPECT_EQ(p.value.value_or("(null)"), c.expected) << p.entity;
                // The third package calls its parameter pUserId, while the other two use
                // SyncpUserid.
                EXPECT_EQ(p.parameter, db == dbs[2] ? "pUserId" : "SyncpUserid") << p.entity;
            }
            // The pull query records the value for the server.
            for (const auto& row : mobile::CompanionRows::pullQueryRows(db))
                EXPECT_EQ(row.value.value_or("(null)"), c.expected) << row.entity;
        }
        // Compares the companions found in the metadata with the controller's own list. An entity
        // left out of the list, or an entry without a companion, makes the two counts differ.
        EXPECT_EQ(entities, static_cast<std::size_t>(ZSyncParameter::entidadesSincronizadas().size()));
        EXPECT_TRUE(log.contains("SUP_JOQ00CLIE_IMAGENSynchronizationParameters: " + c.expected));
    }
}

TEST_F(SyncParameterTest, TheParametersReachTheServerAndGateTheDownload) {
    synctest::StandIn standIn(tmp / "server", 12);
    struct Case {
        QString ldapUser;
        bool refused;
    };
    // The device's account is REP01: a parameter naming another user must not bring that user's rows.
    const Case cases[] = {{QStringLiteral("rep01"), false}, {QStringLiteral("rep02"), true}};
    int n = 0;
    for (const Case& c : cases) {
        set(ZSettingController::kLdapUser, c.ldapUser);
        synctest::Device d(standIn, tmp / ("device" + std::to_string(n++)), synctest::kRep01);
        Scopes scopes(d);
        // Needs the scopes above, and comes before the synchronization so that the parameters are
        // there to be sent.
        ZSyncParameter::implementSyncParameter();
        d.enrol();
        if (c.refused) {
            // The refusal has to surface as an exception and also leave the table empty; either
            // check alone would miss a run that raises after storing rows.
            EXPECT_ANY_THROW(d.client()->synchronize()) << c.ldapUser.toStdString();
            EXPECT_EQ(SUP_MIRVOPDV_HEAD::findAll().size(), 0u) << "a refused synchronization brings nothing";
            continue;
        }
        d.client()->synchronize();
        // A set, so a row delivered twice would not make up for a missing one in the count.
        std::set<std::string> keys;
        for (const auto& h : SUP_MIRVOPDV_HEAD::findAll()) keys.insert(h->PDV_KEY());
        EXPECT_EQ(keys.size(), 12u);
        EXPECT_TRUE(keys.count(standIn.demo.firstKeyOfUser[0]));
        // The count alone could be right with the wrong rows, so one key of the device's user must
        // be present and one of another user absent.
        EXPECT_FALSE(keys.count(standIn.demo.firstKeyOfUser[1]));
    }
}

// Records each package synchronization and each switch of asynchronous replay; fails when told to.
struct Recorder : SyncProfileAccess {
    // The package is not kept, so asyncSwitches tells how many switches were made and to what
    // value, but not for which package.
    void setAsyncReplay(PackageDatabase, bool on) override { asyncSwitches.push_back(on); }
    void configure(PackageDatabase, const SyncProfileSettings&) override {}
    std::vector<bool> asyncSwitches;
    // A missing group list means that the whole package was synchronized, which is different from
    // an empty list.
    std::vector<std::pair<PackageDatabase, std::optional<std::string>>> syncs;
    bool fail = false;
};

class GroupSyncTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        ZSettingController::setSyncProfileAccess(recorder);
        // The function is held in static state and may outlive the fixture's member, so it
        // captures its own shared pointer to the recorder.
        ZSyncParameter::setSincronizador([r = recorder](PackageDatabase p, const std::optional<std::string>& groups) {
            r->syncs.emplace_back(p, groups);
            // Throws after the run has been noted, so failed attempts are counted in syncs too.
            if (r->fail) throw mobile::PersistenceError(500, "sin servidor", {});
        });
        foundation::setDefaultTimeZoneId(QStringLiteral("Europe/Madrid"));
        mobile::Clock::setCurrent(clock);
    }
    // The synchronizer, the clock and the time zone belong to the whole process. Left in place,
    // they would change the results of tests that run later.
    void TearDown() override {
        ZSyncParameter::setSincronizador(nullptr);
        mobile::Clock::setCurrent(nullptr);
        foundation::setDefaultTimeZoneId(QString());
        apptest::SettingsTest::TearDown();
    }
    static std::string joined(QStringList l) { return l.join(QLatin1Char(',')).toStdString(); }

    // Created with the fixture object, before SetUp() passes it on.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    // 2026-03-10 12:00 in Madrid (11:00 UTC).
    std::shared_ptr<mobile::VirtualClock> clock =
        std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1773140400));
};

TEST_F(GroupSyncTest, EachOperationSynchronizesItsListAndSwitchesReplayOnExceptTheJoqOne) {
    // The thirteen names that several lists share. SyncGrpActvtActive stands in it twice, first
    // and fifth, and the comparison is on the whole text, so both the repetition and the order
    // count.
    const std::string a =
        "SyncGrpActvtActive,SyncGrpClosedActvtLoadCtrl,SyncGrpActiveActvtLoadCtrl,SyncGrpActvtClosed,"
        "SyncGrpActvtActive,SyncGrpPdvData,SyncGrpTaskData,SyncGrpNotifData,SyncGrpAlertActive,"
        "SyncGrpTaskLoadCtrl,SyncGrpNotifLoadCtrl,SyncGrpResellerData,SyncGrpActiveAlertsLoadCtrl";
    struct Case {
        const char* name;
        std::function<void()> run;
        PackageDatabase package;
        std::optional<std::string> groups;
        bool asyncOn;
    };
    // The order of the rows matters: sincronizarAplicacion() stores the time of its run, so it
    // comes last and finds no earlier one. The checks after the loop build on that stored time.
    const Case cases[] = {
        {"cambios", [] { ZSyncParameter::sincronizarCambios(); }, PackageDatabase::MIRVO, a + ",SyncGrpPdvLoadCtrl", true},
        {"cambios+grupo", [] { ZSyncParameter::sincronizarCambios(QStringLiteral("SyncGrpPdvHdExtSearch")); },
         PackageDatabase::MIRVO, a + ",SyncGrpPdvLoadCtrl,SyncGrpPdvHdExtSearch", true},
        {"cmkt", [] { ZSyncParameter::sincronizarCambiosCMKT(); }, PackageDatabase::CMKT, std::nullopt, true},
        {"joq", [] { ZSyncParameter::sincronizarCambiosJOQ(); }, PackageDatabase::JOQ00, std::nullopt, false},
        {"joq+grupo", [] { ZSyncParameter::sincronizarCambiosJOQ(QStringLiteral("SyncGrpX")); }, PackageDatabase::JOQ00,
         "SyncGrpSegmentacionJOQ,SyncGrpClientes,SyncGrpMaestros,SyncGrpX", true},
        // Never synchronized: the dashboard groups are due.
        {"aplicacion", [] { ZSyncParameter::sincronizarAplicacion(); }, PackageDatabase::MIRVO,
         a + ",SyncGrpPdvDistrDW,SyncGrpPdvJOQDW,SyncGrpCustData,SyncGrpPdvLoadCtrl", true},
    };
    for (const Case& c : cases) {
        recorder->syncs.clear();
        recorder->asyncSwitches.clear();
        c.run();
        // Stops the test before the indexing below if nothing was synchronized.
        ASSERT_EQ(recorder->syncs.size(), 1u) << c.name;
        EXPECT_EQ(recorder->syncs[0].first, c.package) << c.name;
        EXPECT_EQ(recorder->syncs[0].second, c.groups) << c.name;
        // Switching replay on takes three calls, whichever package is synchronized. The JOQ run
        // without a group makes none, but the one with a group does.
        EXPECT_EQ(recorder->asyncSwitches, c.asyncOn ? std::vector<bool>(3, true) : std::vector<bool>{}) << c.name;
    }
    // The 14 are the thirteen shared names plus SyncGrpPdvLoadCtrl. The 17 match the thirteen plus
    // the four that the application run adds when the dashboard groups are due.
    EXPECT_EQ(ZSyncParameter::listaA().size(), 14);
    EXPECT_EQ(ZSyncParameter::listaC().size(), 17);

    // The whole-application synchronization recorded its time: the dashboard groups are no longer due today.
    EXPECT_EQ(stored(QStringLiteral("kLastAllSync")).toDouble(), 1773140400.0);
    recorder->syncs.clear();
    // A second run on the same day drops SyncGrpPdvDistrDW and SyncGrpPdvJOQDW and keeps the rest.
    // The virtual clock has not moved since the first run.
    ZSyncParameter::sincronizarAplicacion();
    EXPECT_EQ(recorder->syncs.at(0).second, a + ",SyncGrpCustData,SyncGrpPdvLoadCtrl");
    // With these arguments only the first of the two dashboard groups is listed, and the end is
    // SyncGrpResellerData, which the shared part already contains, instead of SyncGrpPdvLoadCtrl.
    EXPECT_EQ(joined(ZSyncParameter::listaAplicacion("QELT", true)),
              a + ",SyncGrpPdvDistrDW,SyncGrpCustData,SyncGrpResellerData");
}

TEST_F(GroupSyncTest, FailuresGoOnAndAreLogged) {
    recorder->fail = true;
    set(QStringLiteral("kLastAllSync"), 1773000000.0);
    apptest::LogCapture log;
    ZSyncParameter::sincronizarCambios();
    ZSyncParameter::sincronizarCambios(QStringLiteral("SyncGrpPdvData"));
    ZSyncParameter::sincronizarCambiosCMKT();
    ZSyncParameter::sincronizarCambiosJOQ(QStringLiteral("SyncGrpX"));
    ZSyncParameter::sincronizarAplicacion();
    // Five runs for five calls: each failure was swallowed inside its own call, since an exception
    // that escaped would have ended the test before this line.
    EXPECT_EQ(recorder->syncs.size(), 5u);
    for (const char* line :
         {"sincronizarCambios: PersistenceError .- sin servidor", "sincronizarCambiosCMKT: PersistenceError .- sin servidor",
          "sincronizarCambiosJOQ: PersistenceError .- sin servidor", "sincronizarAplicacion: PersistenceError .- sin servidor"})
        EXPECT_TRUE(log.contains(line)) << line;
    // The value stored at the start must survive. Were the time saved despite the failure, the
    // dashboard groups would be skipped for the rest of the day.
    EXPECT_EQ(stored(QStringLiteral("kLastAllSync")).toDouble(), 1773000000.0) << "a failed run is not a full synchronization";

    // Comes after the count, so it is not among the five. Without a group this operation logs its
    // failure in a different form, with the name in brackets.
    ZSyncParameter::sincronizarCambiosJOQ();
    EXPECT_TRUE(log.contains("EXCEPTION (sincronizarCambiosJOQ) PersistenceError .- sin servidor"));
}

TEST_F(GroupSyncTest, DashboardGroupsAreDueOncePerCalendarDay) {
    // Times in Madrid (UTC+1 in March).
    const double midnight = 1773097200;  // 2026-03-10 00:00
    struct Case {
        const char* name;
        std::optional<double> last;
        double now;
        bool due;
    };
    // The rule compares calendar days, not elapsed time. The second row is due after only 120
    // seconds because midnight lies between, while the third is not due after 85940 seconds within
    // one day. The last row would fail if only the time of day were compared.
    const Case cases[] = {
        {"never", std::nullopt, midnight + 3600, true},
        {"23:59 then 00:01", midnight - 60, midnight + 60, true},
        {"same day", midnight + 60, midnight + 86000, false},
        {"a week ago, same hour", midnight + 3600 - 7 * 86400, midnight + 3600, true},
    };
    for (const Case& c : cases) {
        if (c.last)
            set(QStringLiteral("kLastAllSync"), *c.last);
        else
            defaults().removeObjectForKey(QStringLiteral("kLastAllSync"));
        // Replaces the fixture's clock for this case; TearDown() removes whichever one is current.
        mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(c.now)));
        EXPECT_EQ(ZSyncParameter::necesitaSincronizarCDM(), c.due) << c.name;
    }
    // The half second checks that the time is stored with its fraction and not cut to whole
    // seconds.
    mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(midnight + 1.5)));
    ZSyncParameter::salvarFechaUltimaPregunta();
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("kLastAsk")).toDouble(), midnight + 1.5);
}

}  // namespace
