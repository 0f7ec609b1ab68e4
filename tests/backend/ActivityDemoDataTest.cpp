// The activities' demo data on the days a suite may run: what the tests rely on is there by construction (a visit at
// a point of sale in today's week, a next visit of every distributor), no visits chain into groups wider than the
// agenda's columns hold, and a week's visits lie where they lie whichever of its days the data is made on.
#include "StandIn.h"
#include "backend/Backend.h"
#include "backend/handlers/activities/ActivityDemoData.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

struct Visit {
    QDate day;
    int start = 0, end = 0;  // minutes from midnight
    std::string status, partner, role;
};

int minutes(const json& t) {
    const std::string s = t.get<std::string>();
    return std::stoi(s.substr(0, 2)) * 60 + std::stoi(s.substr(3, 2));
}

struct Made {
    backend::ActivityDemoSummary summary;
    std::map<std::string, Visit> visits;  // by ACTVT_ID
    std::vector<std::string> distributors;
};

Made make(const std::string& today) {
    testsupport::TempDir dir;
    backend::Backend server(testsupport::testBackendConfig(dir.path()));
    seeder::registerPackages(server);
    seeder::registerHandlers(server);
    backend::ActivityDemoOptions o;
    o.users = {"REP01"};
    for (int n = 0; n < 8; ++n)
        o.pointsOfUser.resize(1), o.pointsOfUser[0].emplace_back("00010000" + std::to_string(10 + n), "Bar");
    o.distributors = {"D0001", "D0002", "D0003", "D0004", "D0005", "D0006", "D0007", "D0008", "D0009"};
    o.openPerUser = 80;
    o.closedPerUser = 20;
    o.today = today;
    Made m;
    m.distributors = o.distributors;
    m.summary = backend::loadActivityDemoData(server, o);
    for (const json& r : server.rows("MIRVO", "ACTVT_ACTIVE")) {
        if (r["DATE_INI"].is_null() || r["TIME_INI"].is_null()) continue;
        m.visits[r["ACTVT_ID"].get<std::string>()] = {
            QDate::fromString(QString::fromStdString(r["DATE_INI"].get<std::string>()), Qt::ISODate),
            minutes(r["TIME_INI"]),
            minutes(r["TIME_FIN"]),
            r["STATUS"].get<std::string>(),
            r["BP_NUMBER"].get<std::string>(),
            r["BP_ROL"].get<std::string>()};
    }
    return m;
}

const char* const kDays[] = {"2026-12-28", "2026-12-31", "2027-01-01", "2027-01-09", "2027-01-10",
                             "2027-03-28", "2027-06-15", "2027-10-31", "2027-12-31", "2028-02-29"};

TEST(ActivityDemoData, WhatTheTestsRelyOnIsThereOnEveryDay) {
    for (const char* day : kDays) {
        SCOPED_TRACE(day);
        const QDate today = QDate::fromString(QString::fromLatin1(day), Qt::ISODate);
        const Made m = make(day);

        // A visit at a point of sale on a working day of today's week, today itself on a working day.
        ASSERT_EQ(m.summary.plannedThisWeekOfUser.size(), 1u);
        const Visit& thisWeek = m.visits.at(m.summary.plannedThisWeekOfUser[0]);
        EXPECT_EQ(thisWeek.status, "E0002");
        EXPECT_EQ(thisWeek.role, "ZCRPDV");
        EXPECT_LE(thisWeek.day.dayOfWeek(), 5);
        EXPECT_EQ(thisWeek.day.addDays(1 - thisWeek.day.dayOfWeek()), today.addDays(1 - today.dayOfWeek()));
        if (today.dayOfWeek() <= 5) {
            EXPECT_EQ(thisWeek.day, today);
        }

        // Every distributor has a planned visit after today.
        for (const std::string& d : m.distributors) {
            bool next = false;
            for (const auto& [id, v] : m.visits) next = next || (v.partner == d && v.status == "E0002" && v.day > today);
            EXPECT_TRUE(next) << d << " has no next visit";
        }

        // A visit meets at most one other: the agenda's groups stay two blocks wide.
        std::map<std::string, int> meets;
        for (const auto& [id, v] : m.visits)
            for (const auto& [other, o] : m.visits)
                if (id != other && v.day == o.day && v.start < o.end && o.start < v.end) ++meets[id];
        for (const auto& [id, n] : meets) EXPECT_LE(n, 1) << id << " meets " << n << " visits";
    }
}

// The week's arrangement is the week's, not the day's: made on its Monday or its Sunday, each drawn visit has the
// same day and hours (the visit of today and the distributors' next visits follow the day by purpose).
TEST(ActivityDemoData, AWeeksVisitsLieWhereTheyLieWhicheverOfItsDaysTheyAreMadeOn) {
    const Made monday = make("2027-01-04"), sunday = make("2027-01-10");
    int compared = 0;
    for (const auto& [id, v] : monday.visits) {
        const auto it = sunday.visits.find(id);
        if (it == sunday.visits.end() || v.role == "ZMVDIS" || id == monday.summary.plannedThisWeekOfUser[0]) continue;
        EXPECT_EQ(it->second.day, v.day) << id;
        EXPECT_EQ(it->second.start, v.start) << id;
        ++compared;
    }
    EXPECT_GT(compared, 40);
    EXPECT_EQ(make("2027-01-04").visits.size(), monday.visits.size()) << "the same day gives the same rows";
}

}  // namespace FILE_LOCAL
}  // namespace
