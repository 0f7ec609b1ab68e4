#pragma once
// The configurations the project builds, walks and runs: each edition and manager type a user can get, the QELT
// edition outside production and the support build. The edition suites are linked once per row (the build reads
// this table), and rules that differ by configuration are checked against each row.
#include <string_view>

struct BuildConfiguration {
    std::string_view edition;   // kAppType
    std::string_view manager;   // kAppGes
    std::string_view syncType;  // kSyncType
    std::string_view soporte;   // kSoporte
};

inline constexpr BuildConfiguration kBuildConfigurations[] = {
    {"JOQ", "GC", "PROD", "NO"},  {"JOQ", "GA", "PROD", "NO"},  {"JOQ", "FA", "PROD", "NO"}, {"QELT", "GC", "PROD", "NO"},
    {"QELT", "GA", "PROD", "NO"}, {"QELT", "FA", "PROD", "NO"}, {"QELT", "GC", "QAS", "NO"}, {"JOQ", "GC", "PROD", "YES"},
};
