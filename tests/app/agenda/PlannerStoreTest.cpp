// The planner's reads and writes against a package database: the week and pending lists from the activity
// objects with the partners read once, and planning through PLAN_ACTVT or into a creation not yet sent.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/AppTestSupport.h"
#include "app/agenda/PlannerStore.h"
#include "app/agenda/PlannerWriter.h"
#include "app/settings/ZSettingController.h"
#include "support/PackageDb.h"

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;
using mobile::Date;
using mobile::DateTime;
using mobile::Time;

// Gives each test a fresh package database holding one point of sale, "100", and one activity
// type, "ZP10". The tests add their own activities and then call PlannerStore or PlannerWriter,
// neither of which is handed the database. What was written is checked by finding the row again by
// its key.
class PlannerStoreTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        // The base fixture goes first because set() and dir_, used just below, are inherited from
        // it.
        apptest::SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        open = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(open.db, 1, [](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY("100");
            h.setNAME(std::string("Bar Sol"));
            h.setCITY(std::string("MADRID"));
            h.setFRENTE_COD(std::string("FA"));
        });
        testsupport::deliverRow<SUP_MIRVOACTVT_TYPE_CUST>(open.db, 2, [](SUP_MIRVOACTVT_TYPE_CUST& t) {
            t.setACTVT_TYPE("ZP10");
            t.setACTVT_TY_DESC("Visita PDV");
        });
    }
    void TearDown() override {
        // The database file lies under dir_, so it is closed before the base fixture's teardown
        // runs.
        open.close();
        apptest::SettingsTest::TearDown();
    }

    // Delivers one open activity of type "ZP10" as a row of the package database and returns the
    // object. A null day leaves the two dates and two times unset, which is how the tests make an
    // unplanned activity; from and to are then not read. With a day, the activity starts and ends
    // on that same date. The default partner is the point of sale SetUp delivers, so its name can
    // be looked up.
    std::shared_ptr<A> active(std::int64_t key, const std::string& id, const std::string& status, const char* day,
                              const char* from, const char* to, const std::string& partner = "100") {
        return testsupport::deliverRow<A>(open.db, key, [&](A& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(std::string("ZP10"));
            a.setACTVT_DESC(std::string("Visita"));
            a.setSTATUS(status);
            a.setBP_NUMBER(partner);
            a.setBP_ROL(std::string("ZCRPDV"));
            if (day) {
                a.setDATE_INI(Date::fromText(day));
                a.setDATE_FIN(Date::fromText(day));
                a.setTIME_INI(Time::fromText(from));
                a.setTIME_FIN(Time::fromText(to));
            }
            // With an empty company name, a name such as "Bar Sol" in the results must have come
            // from the partner's row and not from the activity itself.
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
    }

    testsupport::OpenDb open;
};

TEST_F(PlannerStoreTest, TheWeekAndThePendingListComeFromTheActivities) {
    active(10, "A1", "E0002", "2019-03-18", "10:00:00", "11:00:00");
    active(11, "A2", "E0002", "2019-03-25", "10:00:00", "11:00:00");  // next week
    // Status "E0001" and no dates: this one belongs to the pending list and must stay out of the
    // week.
    active(12, "U1", "E0001", nullptr, nullptr, nullptr);
    testsupport::deliverRow<SUP_MIRVOACTVT_CLOSED>(open.db, 13, [](SUP_MIRVOACTVT_CLOSED& c) {
        c.setACTVT_ID("C1");
        c.setACTVT_TYPE(std::string("ZP10"));
        c.setSTATUS(std::string("E0003"));
        c.setDATE_INI(Date(2019, 3, 19));
        c.setDATE_FIN(Date(2019, 3, 19));
        c.setTIME_INI(Time(9, 0, 0));
        c.setTIME_FIN(Time(9, 30, 0));
        c.setCOMPANY_NAME("Cerrada");
    });
    // The range runs from Monday to Saturday. A1 on the 18th and the closed C1 on the 19th fall
    // inside it, A2 on the 25th does not, and U1 has no date, which leaves two entries.
    const auto [week, lookups] = PlannerStore::loadWeek(Date(2019, 3, 18), Date(2019, 3, 23));
    ASSERT_EQ(week.entries.size(), 2u);
    ASSERT_TRUE(week.entryForId("A1"));
    EXPECT_EQ(week.entryForId("A1")->bpName, "Bar Sol");
    EXPECT_TRUE(week.entryForId("A1")->hasType);
    ASSERT_TRUE(week.entryForId("C1"));
    EXPECT_EQ(week.entryForId("C1")->kind, WeekEntry::Kind::Closed);
    const auto blocks = week.blocks(lookups);
    ASSERT_EQ(blocks.size(), 2u);

    // The lookups read for the week serve the pending list too: U1's partner "100" and type "ZP10"
    // are already in them.
    const auto pending = PlannerStore::loadPending(lookups);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].activity.id, "U1");
    EXPECT_EQ(pending[0].bpName, "Bar Sol");
    EXPECT_EQ(pending[0].typeName, "Visita PDV");
    EXPECT_EQ(PlannerStore::candidate(pending[0], lookups).city, "MADRID");
}

// The week reads the partners and responsibles of what it shows (its activities and the pending list's) by
// key: a point of sale of another week or of no activity is not read.
TEST_F(PlannerStoreTest, TheWeekReadsThePartnersOfWhatItShowsOnly) {
    // The three extra partners differ in who refers to them: "200" has no activity, "300" has the
    // pending U1 and "400" has next week's A2. With "100" from SetUp, the week should read just
    // "100" and "300".
    for (const auto& [key, pdv] : std::vector<std::pair<std::int64_t, std::string>>{{3, "200"}, {4, "300"}, {5, "400"}})
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(open.db, key, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdv);
            h.setNAME("Bar " + pdv);
        });
    active(10, "A1", "E0002", "2019-03-18", "10:00:00", "11:00:00");
    active(11, "A2", "E0002", "2019-03-25", "10:00:00", "11:00:00", "400");  // next week
    active(12, "U1", "E0001", nullptr, nullptr, nullptr, "300");
    testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESPONSIBLE>(open.db, 20, [](SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
        r.setACTVT_ID("A1");
        r.setRESP_USERID("REP01");
    });
    testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESPONSIBLE>(open.db, 21, [](SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
        r.setACTVT_ID("A2");
        r.setRESP_USERID("REP02");
    });
    const auto [week, lookups] = PlannerStore::loadWeek(Date(2019, 3, 18), Date(2019, 3, 23));
    std::vector<std::string> read;
    // The keys are copied in the container's own order, and the comparison below depends on that
    // order as well as on the content.
    for (const auto& [key, p] : lookups.pointsOfSale) read.push_back(key);
    EXPECT_EQ(read, (std::vector<std::string>{"100", "300"}));
    // Responsibles are keyed by activity id, so A2's row stays unread along with its activity.
    EXPECT_EQ(lookups.responsibles.count("A1"), 1u);
    EXPECT_EQ(lookups.responsibles.count("A2"), 0u);
    const auto pending = PlannerStore::loadPending(lookups);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].bpName, "Bar 300");
    // Called without lookups, the pending list must find the partner's name by itself and give the
    // same result.
    const auto alone = PlannerStore::loadPending();
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(alone[0].bpName, "Bar 300");
}

TEST_F(PlannerStoreTest, PlanningRecordsPlanActvt) {
    // A delivered activity, as opposed to one created on the device: planning it can be recorded
    // as an update of its row.
    auto u = active(12, "U1", "E0001", nullptr, nullptr, nullptr);
    const auto result =
        PlannerWriter::plan(*u, DateTime::fromText("2019-03-19 09:30:00"), DateTime::fromText("2019-03-19 10:10:00"));
    EXPECT_EQ(result.outcome, PlanOutcome::Planned);
    // Found again by key, so the checks look at what was stored and not at the object passed to
    // plan(). The start 2019-03-19 09:30 is split into DATE_INI and TIME_INI.
    const auto back = A::findByPrimaryKey("U1");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getLastOperation(), "update") << "PLAN_ACTVT is the plain update";
    EXPECT_TRUE(back->isPending());
    EXPECT_EQ(back->STATUS(), "E0002");
    EXPECT_EQ(back->DATE_INI(), Date(2019, 3, 19));
    EXPECT_EQ(back->TIME_INI(), Time(9, 30, 0));
    EXPECT_EQ(back->TIME_FIN(), Time(10, 10, 0));
}

TEST_F(PlannerStoreTest, ACreationTakesThePlanUntilItIsSentAndThenRefusesIt) {
    auto made = A::getInstance();
    made->setACTVT_ID("N1");
    made->setACTVT_TYPE(std::string("ZP10"));
    made->setSTATUS(std::string("E0001"));
    made->setCOMPANY_NAME("");
    made->setSTREET("");
    made->setPOST_CODE("");
    // Records the creation without sending it. Until submitPending() is called, a plan can still
    // be merged into it.
    made->CREATE_ACTVT();

    EXPECT_EQ(
        PlannerWriter::plan(*made, DateTime::fromText("2019-03-19 09:30:00"), DateTime::fromText("2019-03-19 10:00:00")).outcome,
        PlanOutcome::SavedIntoCreation);
    auto back = A::findByPrimaryKey("N1");
    // The last operation is still the creation: the plan changed its values and did not queue an
    // update behind it.
    EXPECT_EQ(back->getLastOperation(), "CREATE_ACTVT");
    EXPECT_EQ(back->STATUS(), "E0002");
    EXPECT_EQ(back->TIME_INI(), Time(9, 30, 0));

    back->submitPending();
    // Read again after the submit, so that plan() receives the object in its sent state.
    back = A::findByPrimaryKey("N1");
    const auto refused =
        PlannerWriter::plan(*back, DateTime::fromText("2019-03-20 12:00:00"), DateTime::fromText("2019-03-20 13:00:00"));
    EXPECT_EQ(refused.outcome, PlanOutcome::Refused);
    EXPECT_EQ(refused.message, PlannerWriter::kRefusedMessage);
    EXPECT_EQ(back->TIME_INI(), Time(9, 30, 0)) << "the object keeps its values";
    // The stored row is checked as well as the object: the refused plan for the 20th must reach
    // neither.
    EXPECT_EQ(A::findByPrimaryKey("N1")->DATE_INI(), Date(2019, 3, 19));
}

// Covers the three outcomes of unplan(): a delivered activity returns to "E0001" with its dates
// and times cleared, an unsent creation of category "ZP2" is withdrawn, and a creation already
// sent is refused and left as it was.
TEST_F(PlannerStoreTest, UnplanningGoesBackToThePendingListOrCancelsWhatWasMadeByHand) {
    auto a = active(10, "A1", "E0002", "2019-03-18", "10:00:00", "11:00:00");
    // Planned is also the success result of taking a plan away; the status read back is what shows
    // the direction.
    EXPECT_EQ(PlannerWriter::unplan(*a).outcome, PlanOutcome::Planned);
    auto back = A::findByPrimaryKey("A1");
    EXPECT_EQ(back->STATUS(), "E0001");
    EXPECT_FALSE(back->DATE_INI());
    EXPECT_FALSE(back->TIME_FIN());
    EXPECT_EQ(back->getLastOperation(), "update");

    auto made = A::getInstance();
    made->setACTVT_ID("N1");
    made->setACTVT_CAT(std::string("ZP2"));
    made->setSTATUS(std::string("E0002"));
    made->setCOMPANY_NAME("");
    made->setSTREET("");
    made->setPOST_CODE("");
    made->CREATE_ACTVT();
    EXPECT_EQ(PlannerWriter::unplan(*made).outcome, PlanOutcome::Withdrawn);
    EXPECT_FALSE(A::findByPrimaryKey("N1")) << "a creation never sent is withdrawn";

    auto sent = A::getInstance();
    sent->setACTVT_ID("N2");
    sent->setACTVT_CAT(std::string("ZP2"));
    sent->setSTATUS(std::string("E0002"));
    sent->setDATE_INI(Date(2019, 3, 19));
    sent->setCOMPANY_NAME("");
    sent->setSTREET("");
    sent->setPOST_CODE("");
    sent->CREATE_ACTVT();
    // This submit is what separates N2 from N1 above, which had the same category and status but
    // was still unsent.
    sent->submitPending();
    sent = A::findByPrimaryKey("N2");
    EXPECT_EQ(PlannerWriter::unplan(*sent).outcome, PlanOutcome::Refused);
    // A refusal must leave status and date alone, since the caller goes on holding this object.
    EXPECT_EQ(sent->STATUS(), "E0002");
    EXPECT_EQ(sent->DATE_INI(), Date(2019, 3, 19));
}

}  // namespace FILE_LOCAL
}  // namespace
