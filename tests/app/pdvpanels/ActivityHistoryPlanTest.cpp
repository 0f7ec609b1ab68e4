// The activity history reads a partner's activities through the partner's index: its cost follows the partner's
// rows, not the territory's. Each statement the history runs is asked how SQLite will run it.
#include "app/pdvpanels/PVActivityHistory.h"
#include "mobile/query/QuerySql.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOMIRVODB.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace pdvpanels_history_plan {

std::string planOf(mobile::Database& db, const mobile::EntityMetaData& entity, const mobile::Query& query) {
    const auto statement = mobile::QuerySql::objects(db.package(), entity, query);
    auto plan = db.reader().prepare("EXPLAIN QUERY PLAN " + statement.sql);
    std::string text;
    while (plan.step()) text += plan.text(3) + "; ";
    return text;
}

TEST(ActivityHistoryPlan, EachTableIsSearchedByThePartner) {
    testsupport::TempDir tmp;
    auto o = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp / "mirvo");
    const mobile::Date first(2026, 3, 1), last(2026, 6, 30);
    struct Case {
        const mobile::EntityMetaData& entity;
        std::function<mobile::Query(const std::string&, const mobile::Date&, const mobile::Date&)> query;
    };
    for (const Case& c : {Case{SUP_MIRVOACTVT_CLOSED::metaData(), &PVActivityHistory::closedQuery},
                          Case{SUP_MIRVOACTVT_ACTIVE::metaData(), &PVActivityHistory::finishedOpenQuery}}) {
        SCOPED_TRACE(c.entity.name());
        const std::string plan = planOf(*o.db, c.entity, c.query("0001000001", first, last));
        const std::string partner = c.entity.attribute("BP_NUMBER")->column();
        // The search's first key column is the partner's: "USING INDEX name (j=? ...".
        EXPECT_NE(plan.find("(" + partner + "=?"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    }
}

}  // namespace pdvpanels_history_plan
