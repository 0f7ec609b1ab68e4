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

template <class DbClass>
std::vector<std::string> openRangeFinders(const std::filesystem::path& folder) {
    auto o = testsupport::OpenDb::fresh<DbClass>(folder);
    std::vector<std::string> open;
    for (const auto* entity : DbClass::metaData().entities())
        for (const auto& op : entity->operations()) {
            if (op.statement.empty()) continue;
            auto plan = o.db->reader().prepare("EXPLAIN QUERY PLAN " + std::string(op.statement));
            while (plan.step())
                if (const auto column = openLeadingRange(plan.text(3)); !column.empty())
                    open.push_back(entity->name() + "." + op.name + " reads \"" + column + "\" to one end: " + plan.text(3));
        }
    return open;
}

TEST(FinderPlan, NoFinderSearchesAnIndexFromOneSideOnly) {
    testsupport::TempDir tmp;
    std::size_t statements = 0;
    for (const auto* entity : SUP_MIRVOMIRVODB::metaData().entities())
        for (const auto& op : entity->operations()) statements += op.statement.empty() ? 0 : 1;
    // The metadata carries the statements the check reads; without them it would pass over nothing.
    ASSERT_GT(statements, 100u);
    std::vector<std::string> open;
    for (const auto& s : openRangeFinders<SUP_MIRVOMIRVODB>(tmp / "mirvo")) open.push_back("MIRVO " + s);
    for (const auto& s : openRangeFinders<SUP_CMKTCMKTDB>(tmp / "cmkt")) open.push_back("CMKT " + s);
    for (const auto& s : openRangeFinders<SUP_JOQ00JOQ00DB>(tmp / "joq")) open.push_back("JOQ00 " + s);
    std::string all;
    for (const auto& s : open) all += s + "\n";
    EXPECT_TRUE(open.empty()) << all;
}

// Each finder that searches an index built to carry the whole row, and still goes to the table for a column: a
// dashboard reading one point of sale's rows would then pay a second tree per row again.
template <class DbClass>
std::vector<std::string> findersLeavingTheirCoveringIndex(const std::filesystem::path& folder, std::size_t& searched) {
    auto o = testsupport::OpenDb::fresh<DbClass>(folder);
    std::vector<std::string> leaving;
    for (const auto* entity : DbClass::metaData().entities()) {
        std::set<std::string> covering;
        for (const auto* list : {&entity->indexes(), &entity->storageIndexes()})
            for (const auto& idx : *list)
                if (idx.covering) covering.insert(mobile::sqlrules::indexSqlName(entity->table(), idx.name));
        if (covering.empty()) continue;
        for (const auto& op : entity->operations()) {
            if (op.statement.empty()) continue;
            auto plan = o.db->reader().prepare("EXPLAIN QUERY PLAN " + std::string(op.statement));
            while (plan.step()) {
                const std::string detail = plan.text(3);
                static const std::regex search(R"(^SEARCH x USING (COVERING )?INDEX (\S+))");
                std::smatch m;
                if (!std::regex_search(detail, m, search) || !covering.count(m[2])) continue;
                ++searched;
                if (!m[1].matched) leaving.push_back(entity->name() + "." + op.name + ": " + detail);
            }
        }
    }
    return leaving;
}

TEST(FinderPlan, AFinderOverACoveringIndexReadsTheIndexAlone) {
    testsupport::TempDir tmp;
    std::size_t searched = 0;
    std::vector<std::string> leaving;
    for (const auto& s : findersLeavingTheirCoveringIndex<SUP_MIRVOMIRVODB>(tmp / "mirvo", searched))
        leaving.push_back("MIRVO " + s);
    for (const auto& s : findersLeavingTheirCoveringIndex<SUP_CMKTCMKTDB>(tmp / "cmkt", searched)) leaving.push_back("CMKT " + s);
    for (const auto& s : findersLeavingTheirCoveringIndex<SUP_JOQ00JOQ00DB>(tmp / "joq", searched))
        leaving.push_back("JOQ00 " + s);
    // The daily sales' finders search such indexes; with none searched the check would pass over nothing.
    ASSERT_GT(searched, 0u);
    std::string all;
    for (const auto& s : leaving) all += s + "\n";
    EXPECT_TRUE(leaving.empty()) << all;
}

}  // namespace FILE_LOCAL
}  // namespace
