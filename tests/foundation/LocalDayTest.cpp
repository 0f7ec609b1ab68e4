// Calendar days are the device's local days: "today" from the process clock and the day of a stored instant,
// at both edges of a local day in winter and in summer time (the tests run in Europe/Madrid).
#include "foundation/Dates.h"
#include "foundation/UserDefaults.h"

#include "foundation/FoundationTestSupport.h"
#include "mobile/core/VirtualClock.h"

#include <gtest/gtest.h>

namespace {

using namespace testsupport;

struct Edge {
    const char* name;
    QDateTime instant;  // UTC
    QDate day;          // the local day
};

// 23:59:59 and 00:00:00 local, on either side of midnight; UTC is one hour behind in winter and two in summer.
const Edge kEdges[] = {
    {"winter, last second", utc(2026, 1, 15, 22, 59, 59), QDate(2026, 1, 15)},
    {"winter, midnight", utc(2026, 1, 15, 23, 0, 0), QDate(2026, 1, 16)},
    {"winter, UTC still yesterday", utc(2026, 1, 15, 23, 30, 0), QDate(2026, 1, 16)},
    {"summer, last second", utc(2026, 7, 15, 21, 59, 59), QDate(2026, 7, 15)},
    {"summer, midnight", utc(2026, 7, 15, 22, 0, 0), QDate(2026, 7, 16)},
    {"summer, UTC still yesterday", utc(2026, 7, 15, 23, 59, 59), QDate(2026, 7, 16)},
    {"year end", utc(2026, 12, 31, 23, 0, 0), QDate(2027, 1, 1)},
    {"spring forward", utc(2026, 3, 28, 23, 0, 0), QDate(2026, 3, 29)},
    {"fall back", utc(2026, 10, 24, 21, 59, 59), QDate(2026, 10, 24)},
};

TEST(LocalDay, TodayAndTheDayOfAnInstantAreLocal) {
    // The device's zone, not a fixed one: every time the application shows is on the same clock.
    ASSERT_EQ(foundation::defaultTimeZoneId().toUtf8(), QTimeZone::systemTimeZoneId());
    ASSERT_EQ(foundation::defaultTimeZoneId(), kMadrid) << "the tests pin the device's zone";
    auto previous = mobile::Clock::currentShared();
    for (const Edge& e : kEdges) {
        SCOPED_TRACE(e.name);
        mobile::Clock::setCurrent(std::make_shared<mobile::VirtualClock>(foundation::toSystemTime(e.instant)));
        EXPECT_EQ(foundation::today(), e.day);
        EXPECT_EQ(foundation::currentDate().date(), e.day);
        EXPECT_EQ(foundation::localDay(e.instant), e.day);
    }
    mobile::Clock::setCurrent(previous);
}

TEST(LocalDay, ADayIsStoredAsADayAndAnOldInstantReadsAsItsLocalDay) {
    TempDir dir;
    const QString file = folderOf(dir) + QStringLiteral("/prefs.json");
    // Saved weeks that once came back a week early: Mondays, one of them the last day of a year.
    const QDate days[] = {QDate(2019, 3, 25), QDate(2026, 3, 30), QDate(2018, 12, 31), QDate(2026, 10, 26)};
    {
        foundation::UserDefaults defaults(file);
        for (const QDate& d : days) defaults.setObject(d, d.toString(Qt::ISODate));
        // As older files hold them: the local midnight as an instant.
        defaults.setObject(QDateTime(QDate(2019, 3, 25), QTime(0, 0), QTimeZone("Europe/Madrid")), QStringLiteral("old"));
    }
    const QByteArray bytes = fileBytes(file);
    foundation::UserDefaults reopened(file);
    for (const QDate& d : days) {
        EXPECT_TRUE(bytes.contains("\"" + d.toString(Qt::ISODate).toLatin1() + "\"")) << "stored as the day's text";
        EXPECT_EQ(reopened.dayForKey(d.toString(Qt::ISODate)), d);
    }
    EXPECT_EQ(reopened.dayForKey(QStringLiteral("old")), QDate(2019, 3, 25));
    reopened.setObject(QStringLiteral("NODATE"), QStringLiteral("none"));
    EXPECT_EQ(reopened.dayForKey(QStringLiteral("none")), std::nullopt);
}

}  // namespace
