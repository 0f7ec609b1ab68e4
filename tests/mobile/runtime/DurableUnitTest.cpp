// Durable units: the commits of a change and its submission reach the disk with one sync, and nothing returns
// (normally or by an exception) with a commit the disk could still lose. A killed process leaves each commit whole.
#include "runtime/RuntimeFixture.h"
#include "support/SelfChild.h"
#include "support/SyncWatch.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/DurableUnit.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {
namespace FILE_LOCAL {

std::shared_ptr<SUP_TSTHEAD> deliveredHead(const std::shared_ptr<mobile::Database>& db, std::int64_t key) {
    return testsupport::deliverRow<SUP_TSTHEAD>(db, key, [&](SUP_TSTHEAD& h) {
        h.setHEAD_KEY("H" + std::to_string(key));
        h.setFRONT(std::string("FA"));
    });
}

void changeFront(SUP_TSTHEAD& h) {
    h.setFRONT(std::string("RC"));
    h.CHANGE_FRONT();
}

class DurableUnitTest : public RuntimeTest {
protected:
    testsupport::SyncWatch watch;  // before the fixture opens its database, so that it watches it
};

TEST_F(DurableUnitTest, EachWayOfWorkingLeavesNothingUnsyncedWithTheFewestSyncs) {
    struct Case {
        const char* name;
        int syncs;  // of the log, while the work runs
        std::function<void(mobile::Database& d, SUP_TSTHEAD& a, SUP_TSTHEAD& b)> work;
    };
    using mobile::DurableUnit;
    auto share = [this] { return db; };
    const Case cases[] = {
        {"a change and its submission in a unit", 1,
         [&](mobile::Database&, SUP_TSTHEAD& a, SUP_TSTHEAD&) {
             DurableUnit unit(share());
             changeFront(a);
             a.submitPending();
             unit.finish();
         }},
        {"two changes, then their submissions, in a unit", 1,
         [&](mobile::Database&, SUP_TSTHEAD& a, SUP_TSTHEAD& b) {
             DurableUnit unit(share());
             changeFront(a);
             changeFront(b);
             a.submitPending();
             b.submitPending();
             unit.finish();
         }},
        {"a change a unit does not submit", 1,
         [&](mobile::Database&, SUP_TSTHEAD& a, SUP_TSTHEAD&) {
             DurableUnit unit(share());
             changeFront(a);
             unit.finish();
         }},
        {"a unit left by an exception after its change", 1,
         [&](mobile::Database&, SUP_TSTHEAD& a, SUP_TSTHEAD&) {
             try {
                 DurableUnit unit(share());
                 changeFront(a);
                 throw std::runtime_error("the screen gave up");
             } catch (const std::runtime_error&) {
             }
         }},
        {"units nested in a unit", 1,
         [&](mobile::Database&, SUP_TSTHEAD& a, SUP_TSTHEAD& b) {
             DurableUnit outer(share());
             for (SUP_TSTHEAD* h : {&a, &b}) {
                 DurableUnit inner(share());
                 changeFront(*h);
                 h->submitPending();
                 inner.finish();
             }
             outer.finish();
         }},
        {"a unit inside the caller's transaction", 1,
         [&](mobile::Database& d, SUP_TSTHEAD& a, SUP_TSTHEAD&) {
             auto tx = d.beginTransaction();
             DurableUnit unit(share());
             changeFront(a);
             a.submitPending();
             unit.finish();
             tx.commit();
         }},
        {"a transaction begun in a unit and ended after it", 1,
         [&](mobile::Database& d, SUP_TSTHEAD& a, SUP_TSTHEAD&) {
             std::optional<mobile::Transaction> tx;
             {
                 DurableUnit unit(share());
                 tx.emplace(d.beginTransaction());
                 changeFront(a);
                 unit.finish();
             }
             tx->commit();
         }},
        {"a unit that writes nothing", 0,
         [&](mobile::Database&, SUP_TSTHEAD&, SUP_TSTHEAD&) {
             DurableUnit unit(share());
             unit.finish();
         }},
        // Each call is durable on its own: after a unit, its writer syncs every commit again.
        {"a change after a unit, and its submission, each on its own", 3,
         [&](mobile::Database&, SUP_TSTHEAD& a, SUP_TSTHEAD& b) {
             {
                 DurableUnit unit(share());
                 changeFront(b);
                 unit.finish();
             }
             changeFront(a);
             EXPECT_FALSE(watch.unsyncedLog()) << "the change returned before the disk had it";
             a.submitPending();
         }},
    };
    std::int64_t key = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = deliveredHead(db, ++key);
        auto b = deliveredHead(db, ++key);
        ASSERT_FALSE(watch.unsyncedLog());
        const int before = watch.logSyncs();
        c.work(*db, *a, *b);
        EXPECT_FALSE(watch.unsyncedLog()) << "the work returned before the disk had all it committed";
        EXPECT_EQ(watch.logSyncs() - before, c.syncs);
    }
    // The work itself was done: every change stored, submitted where the case submitted it.
    EXPECT_EQ(SUP_TSTHEAD::find(701)->FRONT(), "RC");
    EXPECT_TRUE(SUP_TSTHEAD::find(701)->isSubmitted());
    EXPECT_EQ(SUP_TSTHEAD::find(705)->FRONT(), "RC");
    EXPECT_FALSE(SUP_TSTHEAD::find(705)->isSubmitted());
}

// A submission that fails inside a unit: the change stays recorded (its own commit) and is on disk when the
// failure reaches the caller.
TEST_F(DurableUnitTest, ASubmissionThatFailsLeavesItsChangeRecordedAndSynced) {
    auto h = deliveredHead(db, 801);
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("DELETE FROM tst_1_0_keygenerator");  // no record key for a submission
    }
    auto attempt = [&] {
        mobile::DurableUnit unit(db);
        changeFront(*h);
        h->submitPending();
        unit.finish();
    };
    EXPECT_THROW(attempt(), mobile::SynchronizeRequiredError);
    EXPECT_FALSE(watch.unsyncedLog());
    auto stored = SUP_TSTHEAD::find(801);
    EXPECT_EQ(stored->FRONT(), "RC");
    EXPECT_TRUE(stored->pending());
    EXPECT_FALSE(stored->isSubmitted());
}

// The child half of the test below: a unit's change and submission, killed between them or after them.
TEST(DurableUnitKillChild, ChangesSubmitsAndIsKilled) {
    const char* dir = std::getenv("MIRVODA_DURABLE_KILL_DIR");
    const char* at = std::getenv("MIRVODA_DURABLE_KILL_AT");
    if (!dir || !at) GTEST_SKIP() << "run by AKilledUnitLeavesEachCommitWholeOrAbsent";
    auto db = SUP_TSTTSTDB::newInstance(dir);
    db->createDatabase();
    mobile::DatabaseScope scope(db);
    auto h = SUP_TSTHEAD::find(901);
    if (!h) std::_Exit(3);
    mobile::DurableUnit unit(db);
    changeFront(*h);
    if (std::string(at) == "between") std::raise(SIGKILL);
    h->submitPending();
    unit.finish();
    std::raise(SIGKILL);
}

TEST(DurableUnitKill, AKilledUnitLeavesEachCommitWholeOrAbsent) {
    testsupport::TempDir tmp;
    struct Case {
        const char* at;
        bool submitted;
    };
    for (const Case& c : {Case{"between", false}, Case{"after", true}}) {
        SCOPED_TRACE(c.at);
        auto o = testsupport::OpenDb::fresh<SUP_TSTTSTDB>(tmp.path());
        deliveredHead(o.db, 901);
        o.close();
        const int status = testsupport::runSelfAsChild(
            "DurableUnitKillChild.*",
            {"MIRVODA_DURABLE_KILL_DIR=" + tmp.path().string(), std::string("MIRVODA_DURABLE_KILL_AT=") + c.at});
        ASSERT_TRUE(testsupport::diedOfSigkill(status)) << "the child ended otherwise: " << status;

        auto reopened = SUP_TSTTSTDB::newInstance(tmp.path());
        reopened->createDatabase();
        mobile::DatabaseScope bound(reopened);
        auto h = SUP_TSTHEAD::find(901);
        ASSERT_TRUE(h);
        const auto pendingRows = testsupport::countOf(*reopened, "SELECT COUNT(*) FROM tst_1_0_head WHERE \"pending\" = 1");
        const auto originals = testsupport::countOf(*reopened, "SELECT COUNT(*) FROM tst_1_0_head_os");
        const auto records = testsupport::countOf(*reopened, "SELECT COUNT(*) FROM tst_1_0_operationreplay");
        // The change is all there (pending version, original state, new value) or not at all.
        if (h->pending()) {
            EXPECT_EQ(h->FRONT(), "RC");
            EXPECT_EQ(pendingRows, 1);
            EXPECT_EQ(originals, 1);
        } else {
            EXPECT_FALSE(c.submitted) << "a finished unit lost its change";
            EXPECT_EQ(h->FRONT(), "FA");
            EXPECT_EQ(pendingRows, 0);
            EXPECT_EQ(originals, 0);
        }
        // The submission is there with its record exactly when the unit finished.
        EXPECT_EQ(h->isSubmitted(), c.submitted);
        EXPECT_EQ(records, c.submitted ? 1 : 0);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
