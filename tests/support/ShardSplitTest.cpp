// The split of a sharded suite by its cases' declared costs.
#include "support/ShardSplit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {
namespace FILE_LOCAL {

TEST(ShardSplit, TheFilterRunsWhatGoogleTestRuns) {
    const struct {
        const char* filter;
        const char* name;
        bool runs;
    } cases[] = {
        {"*", "Walk.Menu", true},
        {"", "Walk.Menu", true},
        {"Walk.*", "Walk.Menu", true},
        {"Walk.*", "Other.Menu", false},
        {"Walk.Men?", "Walk.Menu", true},
        {"Walk.Men?", "Walk.Menus", false},
        {"Other.*:Walk.Menu", "Walk.Menu", true},
        {"-Walk.Menu", "Walk.Menu", false},
        {"-Walk.Menu", "Walk.Home", true},
        {"Walk.*-Walk.Home:Walk.Rows", "Walk.Rows", false},
        {"Walk.*-Walk.Home:Walk.Rows", "Walk.Menu", true},
        {"*Upright*", "HeldUprightWalk.Menu", true},
    };
    for (const auto& c : cases) EXPECT_EQ(testsupport::filterRuns(c.filter, c.name), c.runs) << c.filter << " / " << c.name;
}

TEST(ShardSplit, EachCaseRunsInOneShardAndALongOneAlone) {
    const struct {
        std::vector<double> costs;
        int shards;
        std::vector<int> expected;
    } cases[] = {
        // The long case first in order or not, its shard holds nothing else while the others fit beside it.
        {{20, 5, 3, 3, 2, 1.5, 0.1}, 2, {0, 1, 1, 1, 1, 1, 1}},
        {{5, 20, 3, 3, 2, 1.5, 0.1}, 2, {1, 0, 1, 1, 1, 1, 1}},
        // Equal costs alternate, as GoogleTest's own split does.
        {{1, 1, 1, 1}, 2, {0, 1, 0, 1}},
        {{3, 3, 2, 2, 2}, 3, {0, 1, 2, 2, 0}},
        // More shards than cases leaves some empty.
        {{4}, 2, {0}},
        {{}, 2, {}},
    };
    for (const auto& c : cases) {
        const std::vector<int> got = testsupport::splitByCost(c.costs, c.shards);
        EXPECT_EQ(got, c.expected);
        ASSERT_EQ(got.size(), c.costs.size());
        for (int shard : got) EXPECT_TRUE(shard >= 0 && shard < c.shards);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
