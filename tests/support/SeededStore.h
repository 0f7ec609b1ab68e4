#pragma once
// A stand-in's store with the demo data of the given options in `dir`. Seeding is most of a stand-in's start: a
// process seeds each set of options once, closes that store, and every later store starts from a copy of its
// folder, as a restarted server would. A folder that already holds a store is seeded over, in place.
#include "StandIn.h"
#include "backend/Backend.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

inline seeder::DemoSummary seededStore(const std::filesystem::path& dir, const seeder::DemoOptions& options) {
    const auto seed = [&options](const std::filesystem::path& folder) {
        backend::Backend server(testBackendConfig(folder));
        seeder::registerPackages(server);
        seeder::registerHandlers(server);
        return seeder::seedDemo(server, options);
    };
    if (std::filesystem::exists(dir / "backend.sqlite")) return seed(dir);
    struct Seeded {
        seeder::DemoOptions options;
        std::filesystem::path folder;
        seeder::DemoSummary demo;
    };
    static TempDir templates;
    static std::mutex mutex;
    static std::vector<Seeded> seeded;
    std::lock_guard lock(mutex);
    auto it = std::find_if(seeded.begin(), seeded.end(), [&](const Seeded& s) { return s.options == options; });
    if (it == seeded.end()) {
        const auto folder = templates / ("seeded-" + std::to_string(seeded.size()));
        seeder::DemoSummary demo = seed(folder);
        it = seeded.insert(seeded.end(), Seeded{options, folder, std::move(demo)});
    }
    std::filesystem::create_directories(dir);
    std::filesystem::copy(it->folder, dir, std::filesystem::copy_options::recursive);
    return it->demo;
}

}  // namespace testsupport
