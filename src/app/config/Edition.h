#pragma once
// Build constants of this edition and environment. Other configurations change these values only.
#include <string_view>

// Edition: "JOQ" here, "QELT" in the other edition.
inline constexpr std::string_view kAppType = "JOQ";
// Manager type: "GC" here; other builds use "GA" or "FA".
inline constexpr std::string_view kAppGes = "GC";
// Synchronization type: with "PROD" the synchronization user is the directory user, otherwise "syncTemp_user".
inline constexpr std::string_view kSyncType = "PROD";
// Update type: "MODEL" makes a new application version reset the local data; "UI" never does.
inline constexpr std::string_view kUpType = "UI";
// Support build: "NO" or "YES".
inline constexpr std::string_view kSoporte = "NO";
