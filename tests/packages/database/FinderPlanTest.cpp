// A finder that searches an index from one side only (a day "from" with no "until") reads to the end of the
// table: a screen that shows a week would cost the whole plan. Every finder the packages declare is asked how
// SQLite will run it, so a new finder is held to this when it is declared.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "mobile/meta/SqlRules.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

// The first column an index search constrains, when it bounds it on one side only: "g" in
// "SEARCH x USING INDEX i (g>?)", nothing in "(g>? AND g<?)" or "(l=? AND g>?)" (the partner's rows only).
std::string openLeadingRange(const std::string& detail) {
    static const std::regex search(R"(USING (?:COVERING )?INDEX \S+ \(([^)]*)\))");
    std::smatch m;
    if (!std::regex_search(detail, m, search)) return "";
    static const std::regex range(R"((\w+)([<>])\?)");
    std::set<std::string> below, above;
    const std::string terms = m[1];
    for (auto it = std::sregex_iterator(terms.begin(), terms.end(), range); it != std::sregex_iterator(); ++it)
        ((*it)[2] == ">" ? above : below).insert((*it)[1]);
    const std::string first = terms.substr(0, terms.find(' '));
    std::smatch lead;
    if (!std::regex_match(first, lead, std::regex(R"((\w+)[<>]\?)"))) return "";
    return above.count(lead[1]) && below.count(lead[1]) ? "" : std::string(lead[1]);
}

TEST(FinderPlan, TheRangeReaderTellsOpenFromBoundedSearches) {
    const struct {
        const char* detail;
        const char* open;
    } cases[] = {
        {"SEARCH x USING INDEX mirvo_1_0_actvt_active_byPlanDay (g>?)", "g"},
        {"SEARCH x USING COVERING INDEX i (g<?)", "g"},
        {"SEARCH x USING INDEX i (g>? AND g<?)", ""},
        {"SEARCH x USING INDEX i (l=? AND n=? AND g>?)", ""},
        {"SEARCH x USING INDEX i (b=?)", ""},
        {"SCAN x", ""},
        {"SEARCH x_os USING INTEGER PRIMARY KEY (rowid=?)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(openLeadingRange(c.detail), c.open) << c.detail;
}

// One line of the plan of a finder the packages declare.
struct PlanLine {
    std::string finder;  // "MIRVO PDV_HEAD.findByPrimaryKey"
    const mobile::EntityMetaData* entity;
    std::string detail;
};

template <class DbClass>
void addPlans(const std::filesystem::path& folder, const char* package, std::vector<PlanLine>& into) {
    auto o = testsupport::OpenDb::fresh<DbClass>(folder);
    for (const auto* entity : DbClass::metaData().entities())
        for (const auto& op : entity->operations()) {
            if (op.statement.empty()) continue;
            auto plan = o.db->reader().prepare("EXPLAIN QUERY PLAN " + std::string(op.statement));
            while (plan.step())
                into.push_back({std::string(package) + " " + entity->name() + "." + op.name, entity, plan.text(3)});
        }
}

// Every finder's plan, asked of a fresh database of each package once for the checks below.
const std::vector<PlanLine>& everyFinderPlan() {
    static const std::vector<PlanLine> plans = [] {
        testsupport::TempDir tmp;
        std::vector<PlanLine> out;
        addPlans<SUP_MIRVOMIRVODB>(tmp / "mirvo", "MIRVO", out);
        addPlans<SUP_CMKTCMKTDB>(tmp / "cmkt", "CMKT", out);
        addPlans<SUP_JOQ00JOQ00DB>(tmp / "joq", "JOQ00", out);
        return out;
    }();
    return plans;
}

std::string lines(const std::vector<std::string>& found) {
    std::string all;
    for (const auto& s : found) all += s + "\n";
    return all;
}

TEST(FinderPlan, NoFinderSearchesAnIndexFromOneSideOnly) {
    std::size_t statements = 0;
    for (const auto* entity : SUP_MIRVOMIRVODB::metaData().entities())
        for (const auto& op : entity->operations()) statements += op.statement.empty() ? 0 : 1;
    // The metadata carries the statements the check reads; without them it would pass over nothing.
    ASSERT_GT(statements, 100u);
    std::vector<std::string> open;
    for (const auto& line : everyFinderPlan())
        if (const auto column = openLeadingRange(line.detail); !column.empty())
            open.push_back(line.finder + " reads \"" + column + "\" to one end: " + line.detail);
    EXPECT_TRUE(open.empty()) << lines(open);
}

// A finder that searches an index built to carry the whole row and still goes to the table for a column: a
// dashboard reading one point of sale's rows would pay a second tree per row again.
TEST(FinderPlan, AFinderOverACoveringIndexReadsTheIndexAlone) {
    static const std::regex search(R"(^SEARCH x USING (COVERING )?INDEX (\S+))");
    std::size_t searched = 0;
    std::vector<std::string> leaving;
    for (const auto& line : everyFinderPlan()) {
        std::smatch m;
        if (!std::regex_search(line.detail, m, search)) continue;
        bool covering = false;
        for (const auto* list : {&line.entity->indexes(), &line.entity->storageIndexes()})
            for (const auto& idx : *list)
                covering = covering || (idx.covering && mobile::sqlrules::indexSqlName(line.entity->table(), idx.name) == m[2]);
        if (!covering) continue;
        ++searched;
        if (!m[1].matched) leaving.push_back(line.finder + ": " + line.detail);
    }
    // The daily sales' finders search such indexes; with none searched the check would pass over nothing.
    ASSERT_GT(searched, 0u);
    EXPECT_TRUE(leaving.empty()) << lines(leaving);
}

}  // namespace FILE_LOCAL
}  // namespace
