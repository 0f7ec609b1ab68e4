// The activity finders over small fixtures: each one's edge cases (intervals, partners, status, name
// filters, overlapping times, visibility of rows with a downloaded copy), the closed activities' own
// rules, the comment lines' order, relationship finders with a null key and the value lists' orders.
#include "packages/activities/ActivityFixture.h"

#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using Ids = std::vector<std::string>;
using A = SUP_MIRVOACTVT_ACTIVE;
using C = SUP_MIRVOACTVT_CLOSED;

// Turns a missing row into nullopt, so the case tables can compare "nothing found" as a plain
// value: findByPrimaryKey("A99") gives nullopt and no null pointer is followed.
std::optional<std::string> idOf(const std::shared_ptr<A>& a) {
    return a ? std::optional<std::string>(a->ACTVT_ID()) : std::nullopt;
}
// The same for closed activities, which are a separate class with their own finders.
std::optional<std::string> idOf(const std::shared_ptr<C>& a) {
    return a ? std::optional<std::string>(a->ACTVT_ID()) : std::nullopt;
}

mobile::Date d(const char* text) { return mobile::Date::fromText(text); }
mobile::Time t(const char* text) { return mobile::Time::fromText(text); }
// The next planned visit: the first of the plan from that moment on.
std::shared_ptr<A> nextPlanned(const char* bp, const mobile::Date& day, const mobile::Time& time) {
    // The finder's own order is what gets tested here: front() is the next visit only while the
    // plan comes back sorted by start day and time. The empty check must stay, as front() on an
    // empty list is undefined.
    const auto planned = A::findPlannedForBusinessPartnerFrom(bp, day, time);
    return planned.empty() ? nullptr : planned.front();
}

// Rows shared by the tests of this file. The expected lists name these ids exactly, so a new row
// for P1 or P2, with status E0001 or planned between 2026-03-09 and 2026-03-15, changes the
// results of several cases.
class ActivityFinderTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        // Just P1 and P2 get a head row with a name. D9 has none, which is why the name filter "%"
        // finds A4 and A7 but not A8, although all three are E0001.
        deliverHead(1, "P1", "Bar Manolo");
        deliverHead(2, "P2", "Casa Lucio");
        // A week of activities of two points of sale and a distributor.
        deliverActive(101, {"A1", "E0002", "P1", "2026-03-10", "2026-03-10", "10:00:00", "11:00:00"});
        // A2 starts inside A1's 10:00-11:00, while A3 below starts exactly when A1 ends. Together
        // they cover a real overlap and a mere touch.
        deliverActive(102, {"A2", "E0002", "P1", "2026-03-10", "2026-03-10", "10:30:00", "12:00:00"});
        deliverActive(103, {"A3", "E0002", "P1", "2026-03-10", "2026-03-10", "11:00:00", "11:30:00"});
        // A4 shares A1's day and partner and lies within its times, so its status E0001 is the one
        // thing that keeps it out of A1's intersecting list.
        deliverActive(104, {"A4", "E0001", "P1", "2026-03-10", "2026-03-10", "10:15:00", "10:45:00"});
        deliverActive(105, {"A5", "E0002", "P1", "2026-03-12", "2026-03-12", "09:00:00", "09:30:00"});
        // A6 starts on the last day of the week but ends a day later. An interval check on the
        // start day alone would wrongly take it in.
        deliverActive(106, {"A6", "E0002", "P2", "2026-03-15", "2026-03-16", "09:00:00", "10:00:00"});
        // Without plan dates, A7 can fall in no interval, yet the finders by partner, status and
        // name must still return it.
        deliverActive(107, {"A7", "E0001", "P2", std::nullopt, std::nullopt});
        deliverActive(108, {"A8", "E0001", "D9", std::nullopt, std::nullopt});  // a distributor
        // The last two values are the closing date and time. A9 is planned a day before A10 but
        // closed a day after it, so plan order and closing order disagree for this pair.
        deliverActive(109, {"A9", "E0003", "P1", "2026-03-02", "2026-03-02", "09:00:00", "10:00:00", "2026-03-02", "18:00:00"});
        deliverActive(110, {"A10", "E0003", "P1", "2026-03-03", "2026-03-03", "09:00:00", "10:00:00", "2026-03-01", "08:00:00"});
        // A11 has neither the unplanned nor the planned status. The interval finder still returns
        // it, but the search for the next planned visit must step over it: from 2026-03-11 00:00
        // the answer is A5 on the 12th, not A11 at 09:00.
        deliverActive(111, {"A11", "E0009", "P1", "2026-03-11", "2026-03-11", "09:00:00", "10:00:00"});
        // The week's first and last days, and the day after it.
        deliverActive(112, {"A12", "E0002", "P3", "2026-03-09", "2026-03-09", "09:00:00", "10:00:00"});
        // A13 on the 15th is still inside the week and A14 on the 16th is outside, which pins the
        // upper bound as inclusive. Partner P3 keeps these rows out of the lists for P1 and P2.
        deliverActive(113, {"A13", "E0002", "P3", "2026-03-15", "2026-03-15", "09:00:00", "10:00:00"});
        deliverActive(114, {"A14", "E0002", "P3", "2026-03-16", "2026-03-16", "09:00:00", "10:00:00"});
    }
};

TEST_F(ActivityFinderTest, ListFindersSelectTheirActivities) {
    struct Case {
        const char* what;
        std::function<mobile::ObjectList<A>()> run;
        Ids expected;  // sorted
    };
    // Ids are sorted as text, so A11, A12 and A13 come before A2. A new expected list must follow
    // that order or it fails even with the right rows.
    const std::vector<Case> cases = {
        {"the week: wholly inside with its first and last days, the ones ending after the last day left out",
         [] { return A::findByPlanInterval(d("2026-03-09"), d("2026-03-15")); },
         {"A1", "A11", "A12", "A13", "A2", "A3", "A4", "A5"}},
        {"a one-day interval", [] { return A::findByPlanInterval(d("2026-03-15"), d("2026-03-15")); }, {"A13"}},
        {"a missing bound finds nothing", [] { return A::findByPlanInterval(std::nullopt, d("2026-03-15")); }, {}},
        {"a partner, any status", [] { return A::findByBuinessPartner("P2"); }, {"A6", "A7"}},
        {"unplanned", [] { return A::findByStatus("E0001"); }, {"A4", "A7", "A8"}},
        {"unplanned and planned of a partner",
         [] { return A::findOpenActvtByBusinessPartner("P1"); },
         {"A1", "A2", "A3", "A4", "A5"}},
        {"unplanned at a point of sale whose name holds the word", [] { return A::findByPdvName("%lucio%", "E0001"); }, {"A7"}},
        {"the name filter never finds a distributor's activity", [] { return A::findByPdvName("%", "E0001"); }, {"A4", "A7"}},
        {"a name no point of sale has", [] { return A::findByPdvName("%zzz%", "E0001"); }, {}},
        // Same days, times that meet (touching ends count); the unplanned A4 is not among them.
        {"intersecting 10:00-11:00", [] { return A::findIntersectingActivities("A1"); }, {"A1", "A2", "A3"}},
        {"intersecting an unplanned activity leaves itself out",
         [] { return A::findIntersectingActivities("A4"); },
         {"A1", "A2"}},
        {"paged", [] { return A::findByStatus("E0001", 1, 1); }, {"A7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sorting hides the order in which a finder returns its rows. The paged case still depends
        // on it: out of A4, A7 and A8, skipping one and taking one must give A7.
        EXPECT_EQ(sortedIds(c.run()), c.expected);
    }
}

TEST_F(ActivityFinderTest, SingleRowFinders) {
    struct Case {
        const char* what;
        std::function<std::optional<std::string>()> run;
        std::optional<std::string> expected;
    };
    // The planned cases walk along P1's plan. At 10:01 A1 (10:00) has started and A4 (10:15) is
    // unplanned, so A2 (10:30) is next; at 10:45 A2 has started too and A3 (11:00) follows. One
    // second after A5's start at 09:00:00 on the 12th nothing is left.
    const std::vector<Case> cases = {
        {"by id", [] { return idOf(A::findByPrimaryKey("A5")); }, "A5"},
        {"unknown id", [] { return idOf(A::findByPrimaryKey("A99")); }, std::nullopt},
        // The next planned visit is the first to start at or after now: not the last one of the plan, and not an
        // overdue one that started earlier, today or on an earlier day.
        {"next planned visit", [] { return idOf(nextPlanned("P1", d("2026-03-09"), t("08:00:00"))); }, "A1"},
        {"on its day, before it", [] { return idOf(nextPlanned("P1", d("2026-03-10"), t("09:00:00"))); }, "A1"},
        {"at its start", [] { return idOf(nextPlanned("P1", d("2026-03-10"), t("10:00:00"))); }, "A1"},
        {"a minute after it started", [] { return idOf(nextPlanned("P1", d("2026-03-10"), t("10:01:00"))); }, "A2"},
        {"between today's visits", [] { return idOf(nextPlanned("P1", d("2026-03-10"), t("10:45:00"))); }, "A3"},
        {"today's visits all started: a later day's", [] { return idOf(nextPlanned("P1", d("2026-03-10"), t("11:01:00"))); },
         "A5"},
        {"the visits of earlier days are overdue", [] { return idOf(nextPlanned("P1", d("2026-03-11"), t("00:00:00"))); }, "A5"},
        {"the last one started", [] { return idOf(nextPlanned("P1", d("2026-03-12"), t("09:00:01"))); }, std::nullopt},
        {"a plan wholly overdue", [] { return idOf(nextPlanned("P1", d("2026-03-13"), t("00:00:00"))); }, std::nullopt},
        {"no planned visit", [] { return idOf(nextPlanned("D9", d("2026-03-09"), t("00:00:00"))); }, std::nullopt},
        {"last finished: the one closed first", [] { return idOf(A::findLastFinishedForBusinessPartner("P1")); }, "A10"},
        {"none finished", [] { return idOf(A::findLastFinishedForBusinessPartner("P2")); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both sides are optionals, so a finder that wrongly finds nothing shows up as a failed
        // comparison and the remaining cases still run.
        EXPECT_EQ(c.run(), c.expected);
    }
}

TEST_F(ActivityFinderTest, ARowWithADownloadedCopyShowsOnlyWhilePending) {
    // A6 has a downloaded-state copy: its delivered row is hidden until it carries a change again.
    exec(R"(INSERT INTO "mirvo_1_0_actvt_active_os" SELECT * FROM "mirvo_1_0_actvt_active" WHERE "z" = 106)");
    EXPECT_FALSE(A::findByPrimaryKey("A6"));
    // The list finder must apply the same visibility rule as the lookup by id. A7 has no copy and
    // so stays in the list.
    EXPECT_EQ(sortedIds(A::findByBuinessPartner("P2")), (Ids{"A7"}));
    // The copy is left in place and just the flag changes, so the pending flag alone is what
    // brings the row back.
    exec(R"(UPDATE "mirvo_1_0_actvt_active" SET "pending" = 1 WHERE "z" = 106)");
    EXPECT_TRUE(A::findByPrimaryKey("A6"));
}

TEST_F(ActivityFinderTest, ClosedActivities) {
    deliverClosed(201, {"K1", "E0003", "P1", "2026-03-03", "2026-03-03", "09:00:00", "10:00:00", "2026-03-03", "12:00:00"});
    deliverClosed(202, {"K2", "E0003", "P1", "2026-03-10", "2026-03-10", "09:30:00", "10:30:00", "2026-03-10", "11:00:00"});
    // K3 starts at 10:30, the moment K2 ends, and has another status. It must still count as
    // intersecting K2, and its closing at 17:00 makes it P1's latest.
    deliverClosed(203, {"K3", "E0009", "P1", "2026-03-10", "2026-03-10", "10:30:00", "11:00:00", "2026-03-10", "17:00:00"});
    // K4 ends within the week but starts on the 8th, so the interval leaves it out. Its times
    // 09:00-10:00 overlap K2's 09:30-10:30, so the different start day is what excludes it from
    // K2's intersecting list.
    deliverClosed(204, {"K4", "E0003", "P1", "2026-03-08", "2026-03-10", "09:00:00", "10:00:00", "2026-03-10", "09:00:00"});
    deliverClosed(205, {"K5", "E0003", "P2", std::nullopt, std::nullopt});
    deliverClosed(206, {"K6", "E0003", "P4", "2026-03-15", "2026-03-15", "09:00:00", "10:00:00", "2026-03-15", "11:00:00"});
    deliverClosed(207, {"K7", "E0003", "P4", "2026-03-16", "2026-03-16", "09:00:00", "10:00:00", "2026-03-16", "11:00:00"});

    EXPECT_EQ(sortedIds(C::findByPlanInterval(d("2026-03-09"), d("2026-03-15"))), (Ids{"K2", "K3", "K6"}));
    EXPECT_EQ(sortedIds(C::findByBusinessPartner("P2")), (Ids{"K5"}));
    // The latest closing, whatever the status; the later time on the same day.
    EXPECT_EQ(idOf(C::findLastFinishedForBusinessPartner("P1")), "K3");
    EXPECT_EQ(idOf(C::findLastFinishedForBusinessPartner("P9")), std::nullopt);
    // An id that only an open activity has is no closed activity.
    EXPECT_EQ(idOf(C::findByPrimaryKey("A1")), std::nullopt);
    // Over the closed activities' own rows: same days, meeting times, any status.
    EXPECT_EQ(sortedIds(C::findIntersectingActivities("K2")), (Ids{"K2", "K3"}));
}

TEST_F(ActivityFinderTest, CommentLinesAndRelationshipFinders) {
    // Loaded before any comment or result is delivered. The result list read at the end still has
    // its row, which shows that fetching an activity does not load its children.
    auto a1 = A::findByPrimaryKey("A1");
    deliverComment(301, 101, "A1", "ZP01", "10", std::string("tercera"));
    deliverComment(302, 101, "A1", "ZP01", "00", std::string("primera"));
    deliverComment(303, 101, "A1", "ZP02", "00", std::string("resultado"));
    // The line with IND "01" has no text and is delivered last. It must still be listed, between
    // "00" and "10".
    deliverComment(304, 101, "A1", "ZP01", "01", std::nullopt);
    std::vector<std::string> inds;
    // The values are collected unsorted, because the order of the finder is the thing under test.
    for (const auto& c : SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId("A1", "ZP01")) inds.push_back(c->IND());
    EXPECT_EQ(inds, (std::vector<std::string>{"00", "01", "10"}));
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId("A1", "ZP03").empty());
    // Lookups by activity take in both text ids: three ZP01 lines and one ZP02 line make four.
    EXPECT_EQ(SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID("A1").size(), 4u);
    EXPECT_EQ(SUP_MIRVOA_ACTVT_COMMENTS::getAACTVTCOMMENTSs_for_ACTVT_ACTIVE(101).size(), 4u);
    // A null key is never equal to a stored one.
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_COMMENTS::getAACTVTCOMMENTSs_for_ACTVT_ACTIVE(std::nullopt).empty());
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_RESULTS::getAACTVTRESULTSs_for_ACTVT_ACTIVE(std::nullopt).empty());
    EXPECT_TRUE(SUP_MIRVOC_ACTVT_COMMENTS::getCACTVTCOMMENTSs_for_ACTVT_CLOSED(std::nullopt).empty());

    // Results by lead compare OBJ_ID alone.
    deliverResult(401, 101, "A1", "0020", std::string("L1"));
    // This result has no lead, so the null search below has a stored null it could wrongly match.
    deliverResult(402, 102, "A2", "0030", std::nullopt);
    EXPECT_EQ(ids(SUP_MIRVOA_ACTVT_RESULTS::findByLeadId(std::string("L1"))), (Ids{"A1"}));
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_RESULTS::findByLeadId(std::nullopt).empty());
    ASSERT_TRUE(a1);
    EXPECT_EQ(a1->AACTVTRESULTSs().size(), 1u);
}

TEST_F(ActivityFinderTest, ValueListOrders) {
    using O = SUP_MIRVOACTVT_OBJECTIVE_CUST;
    using R = SUP_MIRVOACTVT_RESULT_CUST;
    // One counter runs through both lambdas below, so objectives and results never share a key.
    std::int64_t key = 600;
    auto objective = [&](const char* type, const char* code, const char* group, const char* groupText) {
        testsupport::deliverRow<O>(open.db, key++, [&](O& o) {
            o.setACTVT_TYPE(type);
            o.setOBJECTIVE_CODE(code);
            o.setOBJECTIVE_DESC(std::string("Objetivo ") + code);
            o.setCODEGRUPPE(group);
            o.setGRUPPE_DESC(groupText);
        });
    };
    // Delivered out of order on purpose: code 0020 before 0010, and group Venta before Activación.
    // Neither insertion order nor key order can give the expected list.
    objective("ZP10", "0020", "ZO200010", "Venta");
    objective("ZP10", "0010", "ZO200010", "Venta");
    objective("ZP10", "0030", "ZO100010", "Activación");
    objective("ZP30", "0010", "ZO100010", "Activación");
    std::vector<std::string> codes;
    // Group text and code are joined to check both sort levels at once. Activación/0030 comes
    // before Venta/0010, so the group text sorts first and the code only within it.
    for (const auto& o : O::findByACTVT_TYPE("ZP10")) codes.push_back(o->GRUPPE_DESC() + "/" + o->OBJECTIVE_CODE());
    EXPECT_EQ(codes, (std::vector<std::string>{"Activación/0030", "Venta/0010", "Venta/0020"}));
    EXPECT_TRUE(O::findByACTVT_TYPE("ZP99").empty());
    auto one = O::findByActvtTypeAndObjCode("ZP10", "0010", "ZO200010");
    ASSERT_TRUE(one);
    EXPECT_EQ(one->OBJECTIVE_DESC(), "Objetivo 0010");
    EXPECT_FALSE(O::findByActvtTypeAndObjCode("ZP10", "0010", "ZO100010"));  // the group is part of the key

    auto result = [&](const char* code, const char* groupText) {
        testsupport::deliverRow<R>(open.db, key++, [&](R& r) {
            r.setACTVT_TYPE("ZP10");
            r.setRESULT_CODE(code);
            r.setRESULT_DESC("Resultado");
            r.setCODEGRUPPE("ZR400020");
            r.setGRUPPE_DESC(groupText);
        });
    };
    // The three group texts differ by an ending and by letter case. Just the exact ACTIVACION
    // counts as related to leads, so a prefix match or a comparison that ignores case would return
    // too many rows.
    result("0020", "ACTIVACION");
    result("0030", "ACTIVACIONES");
    result("0040", "activacion");
    std::vector<std::string> leads;
    for (const auto& r : R::getResultsRelatedToLeadsByActvt("ZP10")) leads.push_back(r->RESULT_CODE());
    EXPECT_EQ(leads, (std::vector<std::string>{"0020"}));
}

}  // namespace FILE_LOCAL
}  // namespace
