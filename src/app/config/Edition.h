#pragma once
// Build constants of this edition and environment. Other configurations change these values only.
#include <string_view>

// Every value is a build option compiled into one small source, so choosing another rebuilds only that source.
// Edition: "JOQ" or "QELT" (MIRVODA_EDITION); manager type: "GC", "GA" or "FA" (MIRVODA_MANAGER).
extern const std::string_view kAppType;
extern const std::string_view kAppGes;
// Synchronization type (MIRVODA_SYNC_TYPE): with "PROD" the synchronization user is the directory user,
// otherwise "syncTemp_user"; outside production the QELT edition offers the commercial terms.
extern const std::string_view kSyncType;
// Update type (MIRVODA_UP_TYPE): "MODEL" makes a new application version reset the local data; "UI" never does.
extern const std::string_view kUpType;
// Support build (MIRVODA_SOPORTE): "NO" or "YES".
extern const std::string_view kSoporte;
