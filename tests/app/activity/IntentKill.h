#pragma once
// What the kill tests of intents share: the points a kind can be killed at (right after its record, then after
// each step of its own table), the child that runs one scenario's action on the parent's files and is killed at
// one of them, and the rule that every declared kind has a scenario.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/operations/Intents.h"
#include "app/startup/WorkKeys.h"
#include "foundation/UserDefaults.h"
#include "mobile/core/Paths.h"
#include "mobile/db/DatabaseScope.h"
#include "support/SelfChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace intentkill {

inline std::vector<std::string> killPoints(const IntentKind& kind) {
    std::vector<std::string> points{Intents::kRecorded};
    for (const auto& step : kind.steps) points.push_back(step.name);
    return points;
}

// A new kind cannot go untested: each scenario table names the kinds it covers.
template <class Scenarios>
void expectEveryKindHasAScenario(const Scenarios& all) {
    for (const QString& kind : Intents::kinds())
        EXPECT_TRUE(std::any_of(std::begin(all), std::end(all), [&](const auto& s) { return s.kind == kind; }))
            << "no scenario for " << kind.toStdString();
}

// Runs `killedAt(n, scenario, point)` for every scenario of the table and every point of its kind, once every
// declared kind is seen to have a scenario; stops at a fatal failure.
template <class Scenarios, class Case>
void forEachKillPoint(const Scenarios& all, Case&& killedAt) {
    expectEveryKindHasAScenario(all);
    for (std::size_t n = 0; n < std::size(all); ++n) {
        const auto& s = all[n];
        const IntentKind* kind = Intents::kind(s.kind);
        ASSERT_TRUE(kind) << s.kind.toStdString();
        for (const auto& point : killPoints(*kind)) {
            SCOPED_TRACE(std::string(s.what) + ", killed after " + point);
            killedAt(n, s, point);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// What the parent tells its child: the defaults' folder, the databases' folder, which scenario, where to die.
struct Orders {
    std::filesystem::path settings;
    std::filesystem::path databases;
    std::size_t scenario = 0;
    std::string at;
    std::string id;
};

inline std::optional<Orders> ordersInChild() {
    const char* settings = std::getenv("MIRVODA_INTENT_KILL_DIR");
    const char* databases = std::getenv("MIRVODA_INTENT_KILL_DBS");
    const char* scenario = std::getenv("MIRVODA_INTENT_KILL_SCENARIO");
    const char* at = std::getenv("MIRVODA_INTENT_KILL_AT");
    const char* id = std::getenv("MIRVODA_INTENT_KILL_ID");
    if (!settings || !databases || !scenario || !at || !id) return std::nullopt;
    return Orders{settings, databases, std::stoul(scenario), at, id};
}

// Runs the child test `filter` with the orders; answers whether it died of the kill.
inline bool killedInChild(const std::string& filter, const Orders& o) {
    const int status = testsupport::runSelfAsChild(
        filter, {"MIRVODA_INTENT_KILL_DIR=" + o.settings.string(), "MIRVODA_INTENT_KILL_DBS=" + o.databases.string(),
                 "MIRVODA_INTENT_KILL_SCENARIO=" + std::to_string(o.scenario), "MIRVODA_INTENT_KILL_AT=" + o.at,
                 "MIRVODA_INTENT_KILL_ID=" + o.id});
    EXPECT_TRUE(testsupport::diedOfSigkill(status)) << "the child ended otherwise: " << status;
    return testsupport::diedOfSigkill(status);
}

// In the child: the parent's defaults and main and marketing databases, the action, and death right after the
// ordered point.
[[noreturn]] inline void actAndDie(const Orders& o, const std::function<void(const std::string& id)>& act) {
    mobile::Paths::setDataFolder(o.settings);
    WorkKeys::install();
    foundation::UserDefaults::setStandard(foundation::UserDefaults::inFolder(QString::fromStdString(o.settings.string())));
    auto mirvo = SUP_MIRVOMIRVODB::newInstance(o.databases);
    auto cmkt = SUP_CMKTCMKTDB::newInstance(o.databases);
    mirvo->createDatabase();
    cmkt->createDatabase();
    mobile::DatabaseScope mirvoScope(mirvo), cmktScope(cmkt);
    Intents::setAfterStep([where = o.at](const Intent&, const std::string& step) {
        if (step == where) std::raise(SIGKILL);
    });
    act(o.id);
    std::_Exit(5);  // the point was never reached
}

}  // namespace intentkill
