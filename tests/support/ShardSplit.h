#pragma once
// GoogleTest shards a suite by case index: shard i runs every n-th case, whatever each costs, so one long case and
// the cases that happen to share its shard make the slowest shard. A suite whose cases differ widely declares what
// each roughly costs (`ShardWeights`); its shards then split by cost, the costliest case first onto the shard with
// the least so far. Every process of the suite computes the same split from the same cases, so each case runs in
// exactly one shard. Suites that declare nothing keep GoogleTest's split.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

namespace shardsplit_detail {

// GoogleTest's pattern: '*' any run of characters, '?' one.
inline bool matchesPattern(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*')
        return matchesPattern(pattern.substr(1), name) || (!name.empty() && matchesPattern(pattern, name.substr(1)));
    return !name.empty() && (pattern.front() == '?' || pattern.front() == name.front()) &&
           matchesPattern(pattern.substr(1), name.substr(1));
}

inline bool matchesAny(std::string_view patterns, std::string_view name) {
    while (true) {
        const auto colon = patterns.find(':');
        if (matchesPattern(patterns.substr(0, colon), name)) return true;
        if (colon == std::string_view::npos) return false;
        patterns.remove_prefix(colon + 1);
    }
}

inline std::map<std::string, double>& declared() {
    static std::map<std::string, double> weights;
    return weights;
}

}  // namespace shardsplit_detail

// Whether GoogleTest's filter ("positive[-negative]", patterns separated by ':') runs the case "Suite.Name".
inline bool filterRuns(std::string_view filter, std::string_view name) {
    const auto dash = filter.find('-');
    const std::string_view positive = filter.substr(0, dash);
    if (!positive.empty() && !shardsplit_detail::matchesAny(positive, name)) return false;
    return dash == std::string_view::npos || !shardsplit_detail::matchesAny(filter.substr(dash + 1), name);
}

// The shard of each case, by cost: the costliest first (in case order among equals) onto the shard with the least
// so far (the first among equals).
inline std::vector<int> splitByCost(const std::vector<double>& costs, int shards) {
    std::vector<std::pair<double, std::size_t>> order;
    for (std::size_t i = 0; i < costs.size(); ++i) order.emplace_back(-costs[i], i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<double> load(static_cast<std::size_t>(shards), 0.0);
    std::vector<int> shardOf(costs.size(), 0);
    for (const auto& [negated, index] : order) {
        std::size_t least = 0;
        for (std::size_t s = 1; s < load.size(); ++s)
            if (load[s] < load[least]) least = s;
        load[least] -= negated;
        shardOf[index] = static_cast<int>(least);
    }
    return shardOf;
}

// Declared at namespace scope in a suite: the rough seconds of some of its cases ("Suite.Name"); a case not named
// costs `kUndeclaredCost`.
struct ShardWeights {
    ShardWeights(std::initializer_list<std::pair<const char*, double>> weights) {
        for (const auto& [name, seconds] : weights) shardsplit_detail::declared()[name] = seconds;
    }
};
inline constexpr double kUndeclaredCost = 0.1;  // a case that declares nothing is a quick one

// Call after InitGoogleTest and the suite selection: when the suite declares weights and runs sharded, leaves the
// other shards' cases out of the filter and the sharding to it. False when a weight names no case of the suite (a
// case renamed or gone would leave its shard's split to chance).
inline bool splitShardsByWeight() {
    const auto& weights = shardsplit_detail::declared();
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (const auto& [declaredName, seconds] : weights) {
        bool found = false;
        for (int s = 0; s < unit->total_test_suite_count() && !found; ++s) {
            const auto* suite = unit->GetTestSuite(s);
            for (int t = 0; t < suite->total_test_count() && !found; ++t)
                found = declaredName == std::string(suite->name()) + "." + suite->GetTestInfo(t)->name();
        }
        if (!found) {
            std::cerr << "the shard weights name " << declaredName << ", which is no case of this suite\n";
            return false;
        }
    }
    const char* total = std::getenv("GTEST_TOTAL_SHARDS");
    const char* index = std::getenv("GTEST_SHARD_INDEX");
    if (weights.empty() || !total || !index) return true;
    const int shards = std::atoi(total), shard = std::atoi(index);
    if (shards < 2 || shard < 0 || shard >= shards) return true;

    const std::string filter = GTEST_FLAG_GET(filter);
    std::vector<std::string> names;
    std::vector<double> costs;
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const auto* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const auto* info = suite->GetTestInfo(t);
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            if (!filterRuns(filter, name)) continue;
            const auto declared = weights.find(name);
            costs.push_back(declared == weights.end() ? kUndeclaredCost : declared->second);
            names.push_back(std::move(name));
        }
    }
    const std::vector<int> shardOf = splitByCost(costs, shards);
    std::string others;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (shardOf[i] == shard) continue;
        if (!others.empty()) others += ':';
        others += names[i];
    }
    if (!others.empty()) GTEST_FLAG_SET(filter, filter + (filter.find('-') == std::string::npos ? "-" : ":") + others);
    ::unsetenv("GTEST_TOTAL_SHARDS");
    ::unsetenv("GTEST_SHARD_INDEX");
    return true;
}

}  // namespace testsupport
