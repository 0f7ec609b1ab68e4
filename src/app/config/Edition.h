#pragma once
// Build constants of this edition and environment. Other configurations change these values only.
#include <string_view>

// Edition: "JOQ" or "QELT"; manager type: "GC", "GA" or "FA". Both are build options (MIRVODA_EDITION,
// MIRVODA_MANAGER) compiled into one small source, so choosing another edition rebuilds only that source.
extern const std::string_view kAppType;
extern const std::string_view kAppGes;
// Synchronization type: with "PROD" the synchronization user is the directory user, otherwise "syncTemp_user".
inline constexpr std::string_view kSyncType = "PROD";
// Update type: "MODEL" makes a new application version reset the local data; "UI" never does.
inline constexpr std::string_view kUpType = "UI";
// Support build: "NO" or "YES".
inline constexpr std::string_view kSoporte = "NO";
