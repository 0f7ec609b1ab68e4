#pragma once
// A stand-in's store with the demo data of the given options in `dir`. Seeding is most of a stand-in's start: a
// process seeds each set of options once, closes that store, and every later store starts from a copy of its
// folder, as a restarted server would. A folder that already holds a store is seeded over, in place.
#include "StandIn.h"
#include "backend/Backend.h"
#include "support/FolderTemplate.h"
#include "support/TestBackend.h"

#include <filesystem>

namespace testsupport {

inline seeder::DemoSummary seededStore(const std::filesystem::path& dir, const seeder::DemoOptions& options) {
    const auto seed = [&options](const std::filesystem::path& folder) {
        backend::Backend server(testBackendConfig(folder));
        seeder::registerPackages(server);
        seeder::registerHandlers(server);
        return seeder::seedDemo(server, options);
    };
    if (std::filesystem::exists(dir / "backend.sqlite")) return seed(dir);
    static FolderTemplates<seeder::DemoOptions, seeder::DemoSummary> seeded;
    return seeded.copyInto(dir, options, seed);
}

}  // namespace testsupport
