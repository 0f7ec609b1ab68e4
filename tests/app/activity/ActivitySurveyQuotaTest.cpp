// The visit's survey choice and the quota check of a closing as tables; the check against the marketing
// package: it writes nothing, so a repeated check counts once and a download between two checks is counted on
// as it stands; the figures it leads to are saved once however often they are saved.
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTACTION_QUOTA_DATA_LOCAL.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/AppTestSupport.h"
#include "app/activity/ActivityQuota.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ReopenedDevice.h"
#include "support/PackageDb.h"

namespace {
namespace FILE_LOCAL {

using S = ActivitySurvey;
using mobile::Date;

// Tipo comes first in the rule but last among the parameters, so most cases can leave it at "*".
// The default dates span the whole of 2026 and so contain the day the table asks about; only the
// date cases pass their own.
SurveyRule rule(std::string zona, std::string bland, std::string frente, std::string canal, std::string survey, std::string orden,
                std::string tipo = "*", std::optional<Date> desde = Date(2026, 1, 1),
                std::optional<Date> hasta = Date(2026, 12, 31)) {
    return {tipo, zona, bland, frente, canal, desde, hasta, survey, orden};
}

TEST(ActivitySurveyRules, ChoiceOfTheSurvey) {
    // A fixed day, so that the date cases stay one day either side of it: 9 March has ended, 10
    // March is the last valid day, 11 March has not begun.
    const Date today(2026, 3, 10);
    // Province "28" in zone "Z1"; front "FA", channel "H1".
    const SurveyPlace place{std::string("28"), {"Z1"}, std::string("FA"), std::string("H1")};
    // An empty survey means that none is chosen, whether no rule matches or the matching rule
    // names survey zero.
    struct Case {
        const char* what;
        std::vector<SurveyRule> rules;
        std::optional<std::string> survey;
    };
    // A zone match is enough on its own: the Z1 rule wins although its "99" is not province 28. A
    // rule naming zone Z9 fails even though its province fits. Ranks "10" and "9" would sort the
    // other way as text. The FC rule has the better rank 0, so S1 wins only if the front is
    // compared. When the first-ranked rule names survey zero the choice ends there, without
    // falling back to S2.
    const std::vector<Case> cases = {
        {"no rules", {}, std::nullopt},
        {"the zone's rule ranks first", {rule("", "*", "*", "*", "S2", "2"), rule("Z1", "99", "*", "*", "S1", "1")}, "S1"},
        {"a province rule with another zone", {rule("Z9", "28", "*", "*", "S1", "1")}, std::nullopt},
        {"a province rule with no zone", {rule("", "28", "*", "*", "S1", "1")}, "S1"},
        {"ranks as numbers", {rule("", "*", "*", "*", "S10", "10"), rule("", "*", "*", "*", "S9", "9")}, "S9"},
        {"valid through its last day", {rule("", "*", "*", "*", "S1", "1", "*", Date(2026, 3, 1), today)}, "S1"},
        {"ended yesterday", {rule("", "*", "*", "*", "S1", "1", "*", Date(2026, 3, 1), Date(2026, 3, 9))}, std::nullopt},
        {"starts tomorrow", {rule("", "*", "*", "*", "S1", "1", "*", Date(2026, 3, 11), Date(2026, 3, 31))}, std::nullopt},
        {"no dates", {rule("", "*", "*", "*", "S1", "1", "*", std::nullopt, std::nullopt)}, std::nullopt},
        {"type JE", {rule("", "*", "*", "*", "S1", "1", "JE")}, "S1"},
        {"another type", {rule("", "*", "*", "*", "S1", "1", "XX")}, std::nullopt},
        {"front and channel", {rule("", "*", "FA", "H1", "S1", "1"), rule("", "*", "FC", "*", "S2", "0")}, "S1"},
        {"the first names survey zero",
         {rule("", "*", "*", "*", "0000000000", "1"), rule("", "*", "*", "*", "S2", "2")},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(S::elegir(c.rules, place, today), c.survey);
    }
    // A point of sale without front or channel matches only "*" there.
    const SurveyPlace bare{std::string("28"), {}, std::nullopt, std::nullopt};
    // A missing front is not a wildcard: the rule asking for FA is refused, and the same rule with
    // "*" on the next line is accepted.
    EXPECT_EQ(S::elegir({rule("", "*", "FA", "*", "S1", "1")}, bare, today), std::nullopt);
    EXPECT_EQ(S::elegir({rule("", "*", "*", "*", "S1", "1")}, bare, today), "S1");
    // Without a province no rule is placed.
    EXPECT_EQ(S::provincia(std::string("28001")), "28");
    // The province is the first two characters of the code, as "28" from "28001"; a single
    // character gives none rather than a province "2".
    EXPECT_EQ(S::provincia(std::string("2")), std::nullopt);
    EXPECT_EQ(S::provincia(std::nullopt), std::nullopt);

    struct Ask {
        std::string type;
        int tipologia;
        bool leader;
        std::optional<std::string> survey;
        bool done;
        bool asks;
    };
    // Each row that expects no question differs from the first row in just one field, so a failure
    // points to the condition that was lost: tipologia, leader, survey, done or type.
    const std::vector<Ask> asks = {{"ZS10", 1, true, "S1", false, true},          {"ZS20", 1, true, "S1", false, true},
                                   {"ZS10", 2, true, "S1", false, false},         {"ZS10", 1, false, "S1", false, false},
                                   {"ZS10", 1, true, std::nullopt, false, false}, {"ZS10", 1, true, "S1", true, false},
                                   {"ZP10", 1, true, "S1", false, false}};
    for (const auto& a : asks)
        EXPECT_EQ(S::pideEncuesta(a.type, a.tipologia, a.leader, a.survey, a.done), a.asks) << a.type << a.tipologia << a.leader;
}

TEST(ActivityQuotaRules, CountingRule) {
    // Units left are the plan less the assigned and the implemented: 5 - 4 - 0 = 1 here, and 5 - 3
    // - 2 = 0 for the next one.
    const QuotaFigures q54{"AC1", 5, 4, 0};   // one unit left
    const QuotaFigures q532{"AC1", 5, 3, 2};  // none left
    // The group defaults to the one whose results count against the quota. The "another group"
    // case replaces it and passes with no movement, even without a quota.
    const auto line = [](std::string code, bool found, std::optional<std::string> status, std::optional<QuotaFigures> q,
                         std::string group = "ZR400020") {
        return QuotaLine{group, code, found, status, q};
    };
    // Each movement is a pair of changes, to the assigned units and to the implemented ones: {-1,
    // 1} turns an assigned unit into an implemented one.
    struct Case {
        const char* what;
        std::vector<QuotaLine> lines;
        bool ok;
        std::vector<std::pair<std::int64_t, std::int64_t>> movements;
    };
    // Code 0020 takes a unit, 0030 implements and 0040 gives back. A planned activation, E0002,
    // already holds its unit, so giving it back needs a quota row but no free unit. Implementing
    // never refuses the closing: with no unit left or no quota it passes and moves nothing. A
    // pending activation, E0001, implemented directly moves nothing either.
    const std::vector<Case> cases = {
        {"an activation assigned fits", {line("0020", true, "E0001", q54)}, true, {{1, 0}}},
        {"two do not", {line("0020", true, "E0001", q54), line("0020", true, "E0001", q54)}, false, {{1, 0}}},
        {"a planned one implemented, no unit left", {line("0030", true, "E0002", q532)}, true, {}},
        {"a planned one implemented with a unit", {line("0030", true, "E0002", q54)}, true, {{-1, 1}}},
        {"a planned one given back", {line("0040", true, "E0002", q532)}, true, {{-1, 0}}},
        {"a planned one given back without quota", {line("0040", true, "E0002", std::nullopt)}, false, {}},
        {"an action implemented", {line("0030", false, std::nullopt, q54)}, true, {{0, 1}}},
        {"an action without quota assigned", {line("0020", false, std::nullopt, std::nullopt)}, false, {}},
        {"an action without quota implemented", {line("0030", false, std::nullopt, std::nullopt)}, true, {}},
        {"a pending activation implemented", {line("0030", true, "E0001", q54)}, true, {}},
        {"another group", {line("0020", true, "E0001", std::nullopt, "ZR100010")}, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lines of one action share its units although each carries its own copy of the
        // figures. In "two do not" the first line takes the assigned units from 4 to 5, so the
        // second finds none left out of 5 and the whole check fails.
        const QuotaCheck check = ActivityQuota::contar(c.lines);
        EXPECT_EQ(check.ok, c.ok);
        std::vector<std::pair<std::int64_t, std::int64_t>> got;
        for (const auto& m : check.movements) got.emplace_back(m.asignado, m.implementado);
        // Movements are compared only when the check passes; for a refused one the verdict alone
        // matters.
        if (c.ok) {
            EXPECT_EQ(got, c.movements);
        }
    }
}

// A visit and an action AC1 with 5 units planned and 3 assigned, so two more activations fit.
// Results hang from the visit by its key 10 and the quota from the action by its key 20; changing
// either key means changing the rows that refer to it.
class ActivityQuotaTest : public apptest::ReopenedDeviceTest {
protected:
    void SetUp() override {
        apptest::ReopenedDeviceTest::SetUp();
        activity = testsupport::deliverRow<SUP_MIRVOACTVT_ACTIVE>(mirvo.db, 10, [](SUP_MIRVOACTVT_ACTIVE& a) {
            a.setACTVT_ID("4000000001");
            a.setACTVT_TYPE(std::string("ZS10"));
            a.setSTATUS(std::string("E0002"));
            a.setBP_NUMBER(std::string("P1"));
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
        testsupport::deliverRow<SUP_CMKTACTION>(cmkt.db, 20, [](SUP_CMKTACTION& a) { a.setACTION_ID("AC1"); });
        testsupport::deliverRow<SUP_CMKTACTION_QUOTA_DATA>(cmkt.db, 21, [](SUP_CMKTACTION_QUOTA_DATA& q) {
            q.setACTION_ID("AC1");
            q.setBU_PARTNER("REP01");
            q.setQUOTA_PLAN(5);
            q.setQUOTA_ASIG(3);
            q.setQUOTA_IMPL(0);
            q.setACTIONFK(20);
        });
        // Both leads name AC1 and are still pending, so an assigning result on either takes one
        // unit of the same quota.
        for (int i = 0; i < 2; ++i)
            testsupport::deliverRow<SUP_CMKTLEAD>(cmkt.db, 30 + i, [i](SUP_CMKTLEAD& l) {
                l.setLEAD_ID("L" + std::to_string(i + 1));
                l.setOBJ_REF(std::string("AC1"));
                l.setSTATUS(std::string("E0001"));
                l.setBP_NUMBER(std::string("P1"));
            });
    }
    // Adds to the visit a result that assigns the lead. The key also serves as the counter, so
    // every result of a test needs its own key.
    void result(std::int64_t key, const std::string& lead) {
        testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESULTS>(mirvo.db, key, [&](SUP_MIRVOA_ACTVT_RESULTS& r) {
            r.setACTVT_ID("4000000001");
            r.setRESULT_CODE("0020");
            r.setCODEGRUPPE("ZR400020");
            r.setCOUNTER(std::to_string(key));
            r.setOBJ_TYPE(std::string("2"));
            r.setOBJ_ID(lead);
            r.setACTVTACTIVE1FK(10);
        });
    }
    // Delivers the quota row again under the same key 21, standing for a download that replaces
    // its figures. With the plan fixed at 5, an asig of 4 leaves one unit and 5 leaves none.
    void deliverQuota(std::int32_t asig) {
        testsupport::deliverRow<SUP_CMKTACTION_QUOTA_DATA>(cmkt.db, 21, [asig](SUP_CMKTACTION_QUOTA_DATA& q) {
            q.setACTION_ID("AC1");
            q.setBU_PARTNER("REP01");
            q.setQUOTA_PLAN(5);
            q.setQUOTA_ASIG(asig);
            q.setQUOTA_IMPL(0);
            q.setACTIONFK(20);
        });
    }
    // Looks the action up afresh on each call, so it sees what was last stored. The action and its
    // quota row must exist; -1 stands for a row without an assigned figure.
    std::int32_t assigned() {
        return SUP_CMKTACTION::findByPrimaryKey("AC1")->ACTIONQUOTADATAs().front()->QUOTA_ASIG().value_or(-1);
    }
    // Empty when the device keeps no figures of its own for the action, which is how a test tells
    // that nothing was written.
    std::optional<std::int32_t> localAssigned() {
        const auto l = SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID("AC1");
        return l.empty() ? std::nullopt : l.front()->QUOTA_ASIG();
    }

    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> activity;
};

TEST_F(ActivityQuotaTest, ACheckWritesNothingAndItsFiguresAreSavedOnce) {
    result(40, "L1");
    // A check that passes, then a closing refused for another reason, then the check again: nothing counted.
    for (int i = 0; i < 2; ++i) {
        // Both passes must give 3 + 1 = 4. Had the first one stored its result, the second would
        // arrive at 5.
        const auto figures = ActivityQuota::comprobar(activity);
        ASSERT_TRUE(figures);
        ASSERT_EQ(figures->size(), 1u);
        EXPECT_EQ(figures->front().asig, 4);
        EXPECT_EQ(assigned(), 3);
        EXPECT_FALSE(localAssigned());
    }
    // Saved as absolute figures: saving again (a step carried once more after a crash) counts once.
    const auto figures = ActivityQuota::comprobar(activity);
    // Saving reaches both the package's row and the device's own copy. Adding the movement instead
    // of storing the figure would make the second pass read 5.
    for (int i = 0; i < 2; ++i) {
        ActivityQuota::guardar(*figures);
        EXPECT_EQ(assigned(), 4);
        EXPECT_EQ(localAssigned(), 4);
    }
    // A second activation fits the last unit; a third would not.
    deliverQuota(3);
    result(41, "L2");
    // Both results count from the downloaded 3, so 3 + 2 = 5 just fits the plan. Counting from the
    // 4 saved earlier would give 6 and refuse.
    EXPECT_TRUE(ActivityQuota::tieneCuota(activity));
    testsupport::deliverRow<SUP_CMKTLEAD>(cmkt.db, 32, [](SUP_CMKTLEAD& l) {
        l.setLEAD_ID("L3");
        l.setOBJ_REF(std::string("AC1"));
        l.setSTATUS(std::string("E0001"));
    });
    result(42, "L3");
    // With the third result 3 + 3 = 6 exceeds the plan of 5, and the check returns no figures at
    // all rather than those of the results that fit.
    EXPECT_FALSE(ActivityQuota::comprobar(activity));
}

// The last unit is taken on the back end between a passing check and its retry: the download's figures are
// the ones the retry counts on, and it fails.
TEST_F(ActivityQuotaTest, ARetryAfterADownloadCountsOnTheDownloadedFigures) {
    deliverQuota(4);
    result(40, "L1");
    ASSERT_TRUE(ActivityQuota::tieneCuota(activity));
    deliverQuota(5);
    // The same single result now needs 5 + 1 = 6 units of 5, where the first check needed 4 + 1 =
    // 5.
    EXPECT_FALSE(ActivityQuota::tieneCuota(activity));
    deliverQuota(3);
    // A refusal leaves no trace: once the download frees units, 3 + 1 = 4 passes again.
    EXPECT_TRUE(ActivityQuota::tieneCuota(activity));
}

}  // namespace FILE_LOCAL
}  // namespace
