// The quota controller and the actions filter over a marketing database filled as a synchronization delivers
// it: which quota record is current, the hour since the last marketing synchronization, and the filter's
// combinations of type, status, brand and channels.
#include "app/AppTestSupport.h"
#include "app/actions/ZAccionesConsultas.h"
#include "app/quotas/ZControlCupo.h"
#include "mobile/core/VirtualClock.h"
#include "support/PackageDb.h"

#include "SUP_CMKTACTION_CHORECA_DATA.h"
#include "SUP_CMKTACTION_PROD_DATA.h"
#include "SUP_CMKTCMKTDB.h"

#include <gtest/gtest.h>

namespace {

class ActionDataTest : public apptest::SettingsTest {
protected:
    // The base is set up first because the database is opened in its dir_; TearDown() goes the
    // opposite way and closes the database before the base is taken down.
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        cmkt_ = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(dir_.path());
    }
    void TearDown() override {
        cmkt_.close();
        apptest::SettingsTest::TearDown();
    }

    // The key is what quotas, products and channels point to in ACTIONFK, while the id is the
    // business number that leads and queries use. Rows that belong together need both to agree.
    // The empty ACCION_ANT makes the action count as new.
    void action(std::int64_t key, const char* id, const char* type = "T1", const char* status = "S1") {
        testsupport::deliverRow<SUP_CMKTACTION>(cmkt_.db, key, [&](SUP_CMKTACTION& a) {
            a.setACTION_ID(id);
            a.setDESCRIPTION(std::string("Accion ") + id);
            a.setACTION_TYPE(std::string(type));
            a.setSTATUS(std::string(status));
            a.setTYPE_DETAIL("D1");
            a.setACCION_ANT("");
            a.setPRODUCT_ID("");
            a.setPRODUCT_TXT("");
        });
    }
    // Returns the row so that a test can go on to make it pending.
    std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA> quota(std::int64_t key, std::int64_t actionKey, const char* id) {
        return testsupport::deliverRow<SUP_CMKTACTION_QUOTA_DATA>(cmkt_.db, key, [&](SUP_CMKTACTION_QUOTA_DATA& q) {
            q.setACTIONFK(actionKey);
            q.setACTION_ID(id);
            q.setBU_PARTNER("REP01");
            q.setQUOTA_PLAN(10);
        });
    }
    // Tied to its action by id through OBJ_REF, not by key. The row arrives in status E1 and is
    // not pending until a test changes and updates it.
    std::shared_ptr<SUP_CMKTLEAD> lead(std::int64_t key, const char* id, const char* action) {
        return testsupport::deliverRow<SUP_CMKTLEAD>(cmkt_.db, key, [&](SUP_CMKTLEAD& l) {
            l.setLEAD_ID(id);
            l.setOBJ_REF(std::string(action));
            l.setSTATUS(std::string("E1"));
        });
    }
    // Creates the row on the device with create() instead of delivering it. It shares ACTION_ID
    // and BU_PARTNER with the row of quota(), so both describe the same quota.
    void local(const char* id) {
        auto q = SUP_CMKTACTION_QUOTA_DATA_LOCAL::getInstance();
        q->setACTION_ID(id);
        q->setBU_PARTNER("REP01");
        q->setQUOTA_PLAN(7);
        q->create();
    }
    // PRODUCT_ID is built from the key, 11 giving "P11", so two products of one action stay
    // distinct.
    void product(std::int64_t key, std::int64_t actionKey, const char* id, const char* descr) {
        testsupport::deliverRow<SUP_CMKTACTION_PROD_DATA>(cmkt_.db, key, [&](SUP_CMKTACTION_PROD_DATA& p) {
            p.setACTIONFK(actionKey);
            p.setACTION_ID(id);
            p.setPRODUCT_ID("P" + std::to_string(key));
            p.setPRODUCT_DESCR(descr);
        });
    }
    void channel(std::int64_t key, std::int64_t actionKey, const char* id, const char* code) {
        testsupport::deliverRow<SUP_CMKTACTION_CHORECA_DATA>(cmkt_.db, key, [&](SUP_CMKTACTION_CHORECA_DATA& c) {
            c.setACTIONFK(actionKey);
            c.setACTION_ID(id);
            c.setHORECA_COD(code);
        });
    }

    testsupport::OpenDb cmkt_;
};

// The seven cases of the current quota record.
TEST_F(ActionDataTest, CurrentQuotaRecord) {
    struct Case {
        const char* what;
        // serverPending makes sense only together with serverQuota, since the pending call is made
        // on the quota row that serverQuota creates.
        bool serverQuota, serverPending, leadPending, localRow;
        std::optional<bool> emptyList;  // a list given (empty) instead of the action's leads
        const char* expected;           // "server", "local" or "none"
    };
    const Case cases[] = {
        {"no server quota, no pending activation", false, false, false, true, std::nullopt, "none"},
        {"no server quota, a pending activation, no device row", false, false, true, false, std::nullopt, "none"},
        {"no server quota, a pending activation, a device row", false, false, true, true, std::nullopt, "local"},
        {"server quota not pending wins over a pending activation", true, false, true, true, std::nullopt, "server"},
        {"server quota pending, no device row", true, true, false, false, std::nullopt, "server"},
        {"server quota pending, a device row", true, true, false, true, std::nullopt, "local"},
        {"an empty list given: only the quota's own state counts", false, false, true, true, true, "none"},
    };
    // All cases share one database, so each gets its own numbers: the first uses action 101 with
    // id "A101", quota 1101 and lead 2101. Reusing an id would let the rows of an earlier case
    // decide a later one.
    std::int64_t k = 100;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "A" + std::to_string(++k);
        action(k, id.c_str());
        std::shared_ptr<SUP_CMKTACTION_QUOTA_DATA> q;
        if (c.serverQuota) q = quota(k + 1000, k, id.c_str());
        if (c.serverPending) {
            // Calling the operation on the delivered row is what puts it into the pending state.
            q->READ_QUOTA();
        }
        auto l = lead(k + 2000, ("L" + id).c_str(), id.c_str());
        if (c.leadPending) {
            l->setSTATUS(std::string("E2"));
            l->update();
            // Without this check a lead that failed to become pending would turn the case into a
            // different one, and "none" could be right for the wrong reason.
            ASSERT_TRUE(l->isPending());
        }
        if (c.localRow) local(id.c_str());
        // nullopt lets the controller look up the action's leads itself; an empty list says there
        // are none to consider, even though a pending one exists in the database.
        const auto list =
            c.emptyList ? std::optional<mobile::ObjectList<SUP_CMKTLEAD>>(mobile::ObjectList<SUP_CMKTLEAD>{}) : std::nullopt;
        const ZCuota got = ZControlCupo::obtenerCupoParaAccion(id, list);
        // Emptiness is tested first, because esLocal() has a meaning only for a quota that was
        // found.
        const std::string kind = !got ? "none" : got.esLocal() ? "local" : "server";
        EXPECT_EQ(kind, c.expected);
        if (got) {
            EXPECT_EQ(got.ACTION_ID(), id);
        }
    }
    EXPECT_FALSE(ZControlCupo::obtenerCupoParaAccion("NOPE", std::nullopt)) << "an unknown action has no quota";
}

TEST_F(ActionDataTest, HourSinceTheLastMarketingSynchronization) {
    const auto start = mobile::SystemTime(std::chrono::seconds(1'800'000'000));
    auto clock = std::make_shared<mobile::VirtualClock>(start);
    // The current clock is global, so the one found here is kept and put back at the end; later
    // tests would otherwise run on the virtual time.
    auto previous = mobile::Clock::currentShared();
    mobile::Clock::setCurrent(clock);
    EXPECT_TRUE(ZControlCupo::necesitaSincronizarCupos()) << "never synchronized";
    ZControlCupo::sincronizacionCMKTTerminada();
    // The moment is stored as seconds since 1970 in a double, under a key that other code can
    // read.
    EXPECT_DOUBLE_EQ(defaults().doubleForKey(QStringLiteral("kSyncCMKT")), 1'800'000'000.0);
    struct Case {
        std::int64_t seconds;
        bool needed;
    };
    // The limit is inclusive: 3599 seconds after the synchronization nothing is needed, at 3600 it
    // is. With the clock 60 seconds before the recorded moment, as after the device time is set
    // back, no synchronization is asked for either.
    for (const Case c : {Case{3599, false}, Case{3600, true}, Case{-60, false}}) {
        clock->advanceTo(start);
        // A time before the start gets a clock of its own instead of a negative advance; the
        // shared clock is made current again after each case.
        if (c.seconds >= 0)
            clock->advance(std::chrono::seconds(c.seconds));
        else
            mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(start + std::chrono::seconds(c.seconds)));
        EXPECT_EQ(ZControlCupo::necesitaSincronizarCupos(), c.needed) << c.seconds;
        mobile::Clock::setCurrent(clock);
    }
    mobile::Clock::setCurrent(previous);
}

TEST_F(ActionDataTest, TalliesAndSubmissionOfChangedQuotas) {
    action(1, "A1");
    auto q = quota(11, 1, "A1");
    // A new tally starts with zero amounts and an empty quota, which converts to false.
    ZControlCupo tally;
    EXPECT_EQ(tally.asignado(), 0);
    EXPECT_EQ(tally.implementado(), 0);
    EXPECT_FALSE(tally.cuota());
    tally.setCuota(ZControlCupo::obtenerCupoParaAccion("A1", std::nullopt));
    tally.setAsignado(-1);
    // The value is written to the server record and read back through the quota, which shows that
    // ZCuota passes on to the record and does not hold its own copy of the field.
    tally.cuota().servidor()->setQUOTA_ASIG(3);
    EXPECT_EQ(tally.cuota().QUOTA_ASIG(), 3);

    // Pending and submitted are two separate states: this makes the quota pending, and
    // obtenerCUPOAcciones() then submits it, which shows as a replayPending() other than 0.
    q->READ_QUOTA();
    ZControlCupo::obtenerCUPOAcciones();
    auto pending = SUP_CMKTACTION_QUOTA_DATA::getPendingObjects();
    // Stops the test when the list is empty, since its first element is used right after.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_NE(pending[0]->replayPending(), 0) << "submitted";
    const auto counter = pending[0]->replayPending();
    // A second run must not submit the same change again; an unchanged replayPending() shows that
    // it was skipped.
    ZControlCupo::obtenerCUPOAcciones();
    EXPECT_EQ(SUP_CMKTACTION_QUOTA_DATA::getPendingObjects().at(0)->replayPending(), counter) << "left alone once submitted";
}

TEST_F(ActionDataTest, FilterCombinations) {
    // Four actions cover each combination of two types and two statuses, so that type and status
    // together select exactly one.
    action(1, "A1", "T1", "S1");
    action(2, "A2", "T1", "S2");
    action(3, "A3", "T2", "S1");
    action(4, "A4", "T2", "S2");
    // The products name their actions in the order A3, A1, A1, A2, which differs from the order of
    // the actions. The expected lists can thus show that a brand search follows the product rows
    // and lists A1 once despite its two rows.
    product(11, 3, "A3", "Aurora Clásica 33cl");
    product(12, 1, "A1", "Aurora Sin 25cl");
    product(13, 1, "A1", "Aurora Clásica 1l");
    product(14, 2, "A2", "Cierzo Reserva");
    channel(21, 4, "A4", "01");
    channel(22, 2, "A2", "02");
    channel(23, 4, "A4", "02");
    channel(24, 3, "A3", "03");

    using C = ZAccionesConsultas::Criterios;
    // Tells a filter that was not applied, nullopt, from one that found nothing, an empty list;
    // the first prints "unchanged" and the second "". Each id is followed by a space, hence the
    // space at the end of the expected texts.
    auto ids = [](const std::optional<mobile::ObjectList<SUP_CMKTACTION>>& r) {
        if (!r) return std::string("unchanged");
        std::string out;
        for (const auto& a : *r) out += a->ACTION_ID() + " ";
        return out;
    };
    // Dereferences its argument, so it may be called only with a result that holds a list. It
    // sorts a copy and leaves the result as it was.
    auto sorted = [&](const std::optional<mobile::ObjectList<SUP_CMKTACTION>>& r) {
        auto copy = *r;
        std::sort(copy.begin(), copy.end(), [](const auto& a, const auto& b) { return a->ACTION_ID() < b->ACTION_ID(); });
        return ids(copy);
    };
    struct Case {
        const char* what;
        // Filled by position as type, status, brand and channels. Empty braces mean that the
        // criterion is not given, whereas QString() is a brand that is given and empty.
        C criteria;
        std::string expected;
        // Set for the cases that use type or status and find something, where the order of the
        // result is not part of the check.
        bool anyOrder;
    };
    const std::vector<QString> ch01{QStringLiteral("01")}, ch0203{QStringLiteral("02"), QStringLiteral("03")};
    // The criteria narrow each other: T2 gives A3 and A4, "aurora" gives A3 and A1, and only A3
    // remains. In the T9 case the empty brand would match every product, yet it must not refill a
    // list that is already empty. "aurora" finds "Aurora", so case does not matter.
    const Case cases[] = {
        {"type and status", C{"T1", "S2", {}, {}}, "A2 ", true},
        {"one action with two matching products is listed once, where its first row is", C{{}, {}, QStringLiteral("aurora"), {}},
         "A3 A1 ", false},
        {"an empty brand matches every product", C{{}, {}, QString(), {}}, "A3 A1 A2 ", false},
        {"brand and channel without a common action", C{{}, {}, QStringLiteral("Cierzo"), ch01}, "", false},
        {"brand and channel with one", C{{}, {}, QStringLiteral("Cierzo"), ch0203}, "A2 ", false},
        {"channels alone, each action once", C{{}, {}, {}, ch0203}, "A2 A4 A3 ", false},
        {"type then brand", C{"T2", {}, QStringLiteral("aurora"), {}}, "A3 ", true},
        {"a criterion that finds nothing keeps the list empty", C{"T9", "S1", QString(), {}}, "", false},
        {"no criterion at all", C{}, "unchanged", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = ZAccionesConsultas::filtrar(c.criteria);
        // The sorted form is taken only when a list came back; otherwise ids() handles the missing
        // result.
        EXPECT_EQ(c.anyOrder && r ? sorted(r) : ids(r), c.expected);
    }
}

TEST_F(ActionDataTest, NewActionsAndTheirGroupings) {
    action(1, "A1");
    // Written out here because action() always leaves ACCION_ANT empty, and this row needs a value
    // there.
    testsupport::deliverRow<SUP_CMKTACTION>(cmkt_.db, 2, [&](SUP_CMKTACTION& a) {
        a.setACTION_ID("A2");
        a.setTYPE_DETAIL("D1");
        // This value is what makes A2 an action that is not new; A1 has an empty text in the same
        // field.
        a.setACCION_ANT("X");
        a.setPRODUCT_ID("");
        a.setPRODUCT_TXT("");
    });
    EXPECT_TRUE(ZAccionesConsultas::esAccionNueva(QStringLiteral("A1")));
    EXPECT_FALSE(ZAccionesConsultas::esAccionNueva(QStringLiteral("A2")));
    EXPECT_TRUE(ZAccionesConsultas::esAccionNueva(QStringLiteral("A9"))) << "not on the device";
    // An absent id is answered like one that is not on the device: as new.
    EXPECT_TRUE(ZAccionesConsultas::esAccionNueva(std::nullopt));
}

}  // namespace
