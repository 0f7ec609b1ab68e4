#pragma once
// A stand-in's store with the demo data of the given options in `dir`. Seeding is most of a stand-in's start: a
// ctest run seeds each set of options once (the first process that asks), closes that store, and every later store
// starts from a copy of its folder, as a restarted server would. A folder that already holds a store is seeded
// over, in place.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/ServerTime.h"
#include "support/FolderTemplate.h"
#include "support/TestBackend.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace testsupport {

namespace seededstore_detail {

// Every field by name: a field added to one of these structures fails to compile here until it is listed, so the
// shared key and the kept summary never leave one out.
inline auto fieldsOf(const seeder::DemoUser& u) {
    const auto& [name, password, activationCode] = u;
    return std::tie(name, password, activationCode);
}
inline auto fieldsOf(const seeder::DemoOptions& o) {
    const auto& [users, pointsPerUser, unassigned, preloadPerUser, rootPointsPerUser, distributors, distributorsPerUser,
                 salesPointsPerUser, salesToday, warehouseDistributorsPerUser, warehousePointsPerUser, agreementPointsPerUser,
                 agreementFrontFirst, openActivitiesPerUser, closedActivitiesPerUser, tasksPerUser, marketingActionsPerUser,
                 marketingLeadsEvery, today, custom2, custom4, supportPhone, seed] = o;
    return std::tie(users, pointsPerUser, unassigned, preloadPerUser, rootPointsPerUser, distributors, distributorsPerUser,
                    salesPointsPerUser, salesToday, warehouseDistributorsPerUser, warehousePointsPerUser, agreementPointsPerUser,
                    agreementFrontFirst, openActivitiesPerUser, closedActivitiesPerUser, tasksPerUser, marketingActionsPerUser,
                    marketingLeadsEvery, today, custom2, custom4, supportPhone, seed);
}
inline auto fieldsOf(seeder::DemoSummary& s) {
    auto& [pointsOfSale, rootRows, alerts, salesRows, agreementRows, firstAgreementPointOfUser, financeRows, segmentRows,
           warehouseRows, firstKeyOfUser, firstUnassignedKey, distributors, distributorRows, distributorsOfUser, activities,
           firstActivityOfUser, visitThisWeekOfUser, pendingTaskOfUser, marketingActions, marketingLeads] = s;
    return std::tie(pointsOfSale, rootRows, alerts, salesRows, agreementRows, firstAgreementPointOfUser, financeRows, segmentRows,
                    warehouseRows, firstKeyOfUser, firstUnassignedKey, distributors, distributorRows, distributorsOfUser,
                    activities, firstActivityOfUser, visitThisWeekOfUser, pendingTaskOfUser, marketingActions, marketingLeads);
}

nlohmann::json valueOf(const std::vector<seeder::DemoUser>& users);
template <class T>
nlohmann::json valueOf(const T& field) {
    return nlohmann::json(field);
}
template <class... T>
nlohmann::json toJson(const std::tuple<T&...>& fields) {
    return std::apply([](const auto&... f) { return nlohmann::json::array({valueOf(f)...}); }, fields);
}
inline nlohmann::json valueOf(const std::vector<seeder::DemoUser>& users) {
    nlohmann::json out = nlohmann::json::array();
    for (const seeder::DemoUser& u : users) out.push_back(toJson(fieldsOf(u)));
    return out;
}

// The options as text, with the day the seeding takes for the dates the options leave to it.
inline std::string keyText(const seeder::DemoOptions& options) {
    return nlohmann::json{{"day", backend::serverToday()}, {"options", toJson(fieldsOf(options))}}.dump();
}

inline std::string summaryText(const seeder::DemoSummary& summary) {
    seeder::DemoSummary copy = summary;
    return toJson(fieldsOf(copy)).dump();
}

inline seeder::DemoSummary summaryFrom(const std::string& text) {
    seeder::DemoSummary summary;
    auto fields = fieldsOf(summary);
    const nlohmann::json all = nlohmann::json::parse(text);
    std::size_t i = 0;
    std::apply([&](auto&... f) { ((all.at(i++).get_to(f)), ...); }, fields);
    return summary;
}

}  // namespace seededstore_detail

// The run's kept stores, by options (and the day); `folder` empty: this process's own only.
inline SharedFolders<seeder::DemoOptions, seeder::DemoSummary> sharedSeededStores(
    std::filesystem::path folder = ctestRunFolder()) {
    return {seededstore_detail::keyText, seededstore_detail::summaryText, seededstore_detail::summaryFrom, std::move(folder)};
}

inline seeder::DemoSummary seededStore(const std::filesystem::path& dir, const seeder::DemoOptions& options) {
    const auto seed = [&options](const std::filesystem::path& folder) {
        backend::Backend server(testBackendConfig(folder));
        seeder::registerPackages(server);
        seeder::registerHandlers(server);
        return seeder::seedDemo(server, options);
    };
    if (std::filesystem::exists(dir / "backend.sqlite")) return seed(dir);
    static FolderTemplates<seeder::DemoOptions, seeder::DemoSummary> seeded(sharedSeededStores());
    return seeded.copyInto(dir, options, seed);
}

}  // namespace testsupport
