#pragma once
// Several suites share one executable, so that the headers they include compile once. ctest runs each suite in a
// process of its own, as before, with --suite-sources=<file>,<file>...: only the cases those files define run
// (with --gtest_filter and sharding still applied on top).
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

inline bool definedIn(std::string_view file, const std::vector<std::string>& sources) {
    for (const auto& source : sources) {
        if (file == source) return true;
        if (file.size() > source.size() && file.ends_with(source) && file[file.size() - source.size() - 1] == '/') return true;
    }
    return false;
}

// Call after InitGoogleTest (which registers the parameterized cases). Takes --suite-sources out of argv and
// leaves every case outside those files out of the run; false when that leaves no case, a run that checks nothing.
inline bool selectSuiteSources(int& argc, char** argv) {
    constexpr std::string_view option = "--suite-sources=";
    std::vector<std::string> sources;
    bool given = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (!argument.starts_with(option)) {
            argv[kept++] = argv[i];
            continue;
        }
        given = true;
        std::string_view list = argument.substr(option.size());
        while (!list.empty()) {
            auto comma = list.find(',');
            if (comma != 0) sources.emplace_back(list.substr(0, comma));
            list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    if (!given) return true;

    std::string excluded;
    int selected = 0;
    const auto* unit = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const auto* suite = unit->GetTestSuite(s);
        for (int t = 0; t < suite->total_test_count(); ++t) {
            const auto* info = suite->GetTestInfo(t);
            if (definedIn(info->file(), sources)) {
                ++selected;
                continue;
            }
            if (!excluded.empty()) excluded += ':';
            excluded.append(info->test_suite_name()).append(".").append(info->name());
        }
    }
    if (selected == 0) {
        std::cerr << "--suite-sources selects no test case\n";
        return false;
    }
    if (!excluded.empty()) {
        std::string filter = GTEST_FLAG_GET(filter);
        filter += filter.find('-') == std::string::npos ? '-' : ':';
        GTEST_FLAG_SET(filter, filter + excluded);
    }
    return true;
}

}  // namespace testsupport
