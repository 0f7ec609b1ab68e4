/*
 * Checks with Google Test how planner activities become blocks on a week grid and how a drop point
 * becomes dates again. The expected numbers share one scale: an hour is 84 units tall, so five
 * minutes are 7, and day columns start 140 units apart. Small helpers build activities from text,
 * and tables of cases feed them to parameterized tests. Layout results travel as records that the
 * lookups read by activity id. The week used runs from Monday 2019-03-18.
 */
#include "app/agenda/DropRules.h"
#include "app/agenda/OverlapLayout.h"
#include "app/agenda/PlannerGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using mobile::Date;
using mobile::Time;

// Both dates come from the one day argument, so an end time before the start does not roll into
// the next day; acrossMidnight() has to move dateFin itself.
PlannerActivity act(const std::string& id, const char* day, const char* from, const char* to, const char* type = "ZP10") {
    PlannerActivity a;
    a.id = id;
    a.type = type;
    a.status = "E0002";
    a.dateIni = Date::fromText(day);
    a.dateFin = Date::fromText(day);
    a.timeIni = Time::fromText(from);
    a.timeFin = Time::fromText(to);
    return a;
}

// Minutes by type code. With ZP20 as the sole entry, ZP10 and ZA20 reach the built-in fallback
// heights.
const PlannerGeometry::DefaultDurations kDurations{{"ZP20", 30}};

struct HeightCase {
    const char* name;
    PlannerActivity activity;
    double height;
};

class BlockHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(BlockHeightTest, ComesFromTheTimesTheTypeOrTheDefault) {
    EXPECT_DOUBLE_EQ(PlannerGeometry::blockHeight(GetParam().activity, kDurations), GetParam().height) << GetParam().name;
}

// The times stay set, so the cases show that times alone give no duration: 10:00 to 11:00 would be
// 84 units, yet a ZP10 gets 56.
PlannerActivity withoutDates(const char* type) {
    PlannerActivity a = act("x", "2019-03-18", "10:00", "11:00", type);
    a.dateIni.reset();
    a.dateFin.reset();
    return a;
}

PlannerActivity acrossMidnight() {
    PlannerActivity a = act("x", "2019-03-18", "23:00", "01:00");
    a.dateFin = Date(2019, 3, 19);
    return a;
}

// Height is minutes times 1.4 when the activity spans some time, and it is not rounded to grid
// steps. Otherwise the type's entry in kDurations decides (30 minutes give 42), then a fallback:
// 84 for ZA20, and for ZP10 the 56 of a 40-minute block.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockHeightTest,
    ::testing::Values(HeightCase{"one hour", act("a", "2019-03-18", "10:00", "11:00"), 84},
                      HeightCase{"forty minutes", act("a", "2019-03-18", "10:00", "10:40"), 56},
                      HeightCase{"seven minutes, unrounded", act("a", "2019-03-18", "10:00", "10:07"), 9.8},
                      HeightCase{"over midnight", acrossMidnight(), 168},
                      // A zero-length activity takes its type's duration, else the default block.
                      HeightCase{"zero length with a type duration", act("a", "2019-03-18", "10:00", "10:00", "ZP20"), 42},
                      HeightCase{"zero length without one", act("a", "2019-03-18", "10:00", "10:00", "ZP10"), 56},
                      HeightCase{"ZA20 without dates or duration", withoutDates("ZA20"), 84},
                      HeightCase{"other type without dates", withoutDates("ZP10"), 56},
                      HeightCase{"type duration without dates", withoutDates("ZP20"), 42}));

TEST(PlannerGeometryTest, DatesAndTimesJoinAndTheDurationCountsFromThem) {
    // A missing date leaves nothing to compose, while a missing time counts as midnight.
    EXPECT_FALSE(PlannerGeometry::compose(std::nullopt, Time(10, 0, 0)));
    EXPECT_EQ(PlannerGeometry::compose(Date(2019, 3, 18), std::nullopt)->toString(), "2019-03-18 00:00:00");
    EXPECT_EQ(PlannerGeometry::durationSeconds(act("a", "2019-03-18", "10:00", "12:00")), 7200);
    // Equal times on different days are a whole day, not nothing.
    PlannerActivity day = act("a", "2019-03-18", "10:00", "10:00");
    day.dateFin = Date(2019, 3, 19);
    EXPECT_EQ(PlannerGeometry::durationSeconds(day), 86400);
    EXPECT_EQ(PlannerGeometry::addSeconds(mobile::DateTime::fromText("2019-03-18 23:30:00"), 3600).toString(),
              "2019-03-19 00:30:00");
}

struct PointCase {
    double y;
    const char* time;
    double snapped;
};

class GridPointTest : public ::testing::TestWithParam<PointCase> {};

TEST_P(GridPointTest, StandsForAFiveMinuteStep) {
    EXPECT_EQ(PlannerGeometry::timeAt(GetParam().y).toString(), GetParam().time);
    // An x of 300 holds two whole columns of 140, so it snaps to 280. The outer parentheses keep
    // the preprocessor from splitting the macro argument at the comma inside the braces.
    EXPECT_EQ(PlannerGeometry::snap({300, GetParam().y}), (PlannerGeometry::GridPoint{280, GetParam().snapped}));
}

// Positions round down to a step of 7 units: 90 is short of 91, so it still means 01:00 and snaps
// to 84. Both ends clamp: -5 becomes midnight, and 2500, past the 2016 units of a day, becomes the
// last step, 23:55 at 287 * 7 = 2009.
INSTANTIATE_TEST_SUITE_P(Cases, GridPointTest,
                         ::testing::Values(PointCase{0, "00:00:00", 0}, PointCase{6.9, "00:00:00", 0},
                                           PointCase{90, "01:00:00", 84}, PointCase{91, "01:05:00", 91},
                                           PointCase{97, "01:05:00", 91}, PointCase{8 * 84 + 35, "08:25:00", 707},
                                           PointCase{2015, "23:55:00", 2009}, PointCase{2500, "23:55:00", 2009},
                                           PointCase{-5, "00:00:00", 0}));

// Weekdays count from Sunday as 1, so a column starts at (weekday - 2) * 140. dayIndexAt() counts
// from Monday as 0 instead, so the two kinds of number must not be mixed.
TEST(PlannerGeometryTest, ColumnsRunFromMondayAndTopsFromTheTime) {
    EXPECT_EQ(PlannerGeometry::weekday(Date(2019, 3, 18)), 2);  // Monday
    EXPECT_EQ(PlannerGeometry::weekday(Date(2019, 3, 23)), 7);  // Saturday
    EXPECT_EQ(PlannerGeometry::weekday(Date(2019, 3, 24)), 1);  // Sunday
    EXPECT_EQ(PlannerGeometry::columnX(2), 0);
    EXPECT_EQ(PlannerGeometry::columnX(6), 560);
    EXPECT_EQ(PlannerGeometry::columnX(1), -140);  // a Sunday lies left of the grid
    EXPECT_EQ(PlannerGeometry::dayIndexAt(139), 0);
    EXPECT_EQ(PlannerGeometry::dayIndexAt(560), 4);
    EXPECT_DOUBLE_EQ(PlannerGeometry::topFor(Time(10, 30, 0)), 882);
    // Unlike timeAt(), topFor() keeps minutes between steps: 10:07 stays 849.8 and does not fall
    // back to the 847 of 10:05.
    EXPECT_DOUBLE_EQ(PlannerGeometry::topFor(Time(10, 7, 0)), 840 + 9.8);
}

// --- overlap layout ---

struct OverlapCase {
    const char* name;
    PlannerActivity a;
    PlannerActivity o;
    bool overlaps;
};

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, NeedsTheSameDayAndMeetingTimes) {
    EXPECT_EQ(OverlapLayout::overlaps(GetParam().a, GetParam().o), GetParam().overlaps) << GetParam().name;
}

PlannerActivity noEnd(PlannerActivity a) {
    a.dateFin.reset();
    return a;
}

// Blocks with a length that merely touch at 11:00 do not overlap, but a zero-length activity at
// 11:00 does overlap a block ending then, in either argument order. An activity is not its own
// neighbour, and a missing end date rules out an overlap even where the times meet.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(
        OverlapCase{"inside", act("a", "2019-03-18", "10:00", "12:00"), act("b", "2019-03-18", "10:30", "11:00"), true},
        OverlapCase{"around", act("b", "2019-03-18", "10:30", "11:00"), act("a", "2019-03-18", "10:00", "12:00"), true},
        OverlapCase{"back to back", act("a", "2019-03-18", "10:00", "11:00"), act("b", "2019-03-18", "11:00", "12:00"), false},
        OverlapCase{"back to back, reversed", act("b", "2019-03-18", "11:00", "12:00"), act("a", "2019-03-18", "10:00", "11:00"),
                    false},
        OverlapCase{"zero length at the end", act("a", "2019-03-18", "10:00", "11:00"), act("z", "2019-03-18", "11:00", "11:00"),
                    true},
        OverlapCase{"zero length at the end, reversed", act("z", "2019-03-18", "11:00", "11:00"),
                    act("a", "2019-03-18", "10:00", "11:00"), true},
        OverlapCase{"other day", act("a", "2019-03-18", "10:00", "12:00"), act("b", "2019-03-19", "10:00", "12:00"), false},
        OverlapCase{"itself", act("a", "2019-03-18", "10:00", "12:00"), act("a", "2019-03-18", "10:00", "12:00"), false},
        OverlapCase{"no end date", noEnd(act("a", "2019-03-18", "10:00", "12:00")), act("b", "2019-03-18", "10:30", "11:00"),
                    false}));

// The four lists after week are parallel: entry i of each belongs to ids[i]. They need equal
// lengths, because the test loops to ids.size() and indexes the others unchecked. The order of ids
// need not follow week.
struct LayoutCase {
    const char* name;
    std::vector<PlannerActivity> week;
    std::vector<std::string> ids;
    std::vector<int> positions;
    std::vector<int> counts;
    std::vector<double> offsets;
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, SharesTheColumnAmongOverlappingBlocks) {
    auto week = GetParam().week;
    const auto records = OverlapLayout::layoutWeek(week);
    for (std::size_t i = 0; i < GetParam().ids.size(); ++i) {
        const std::string& id = GetParam().ids[i];
        SCOPED_TRACE(std::string(GetParam().name) + " " + id);
        EXPECT_EQ(OverlapLayout::xPos(records, id), GetParam().positions[i]);
        EXPECT_EQ(OverlapLayout::minimumSize(records, id), GetParam().counts[i]);
        EXPECT_DOUBLE_EQ(OverlapLayout::width(records, id), 136.0 / GetParam().counts[i]);
        // Weekday 2 puts the column at x = 0, leaving just the offset inside it. The day comes
        // from this argument, so the Tuesday activity in the last case also expects 0.
        EXPECT_DOUBLE_EQ(OverlapLayout::blockX(records, id, 2), GetParam().offsets[i]);
    }
}

// The longest activity takes position 0. Starting from A, the chain reaches C through B, so three
// blocks share the width: 136 / 3 = 45.33, with offsets cut to 45 and 90. When the longest is B in
// the middle, A and C meet it but not each other, so both take position 1 and the count stays 2,
// giving 136 / 2 = 68.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(LayoutCase{"nested",
                                 {act("s", "2019-03-18", "10:30", "11:00"), act("l", "2019-03-18", "10:00", "12:00")},
                                 {"l", "s"},
                                 {0, 1},
                                 {2, 2},
                                 {0, 68}},
                      // A meets B, B meets C, A and C apart, A the longest.
                      LayoutCase{"chain from the longest end",
                                 {act("C", "2019-03-18", "11:30", "12:30"), act("B", "2019-03-18", "10:30", "12:00"),
                                  act("A", "2019-03-18", "08:00", "11:00")},
                                 {"A", "B", "C"},
                                 {0, 1, 2},
                                 {3, 3, 3},
                                 {0, 45, 90}},
                      LayoutCase{"chain from the middle",
                                 {act("A", "2019-03-18", "09:00", "10:00"), act("B", "2019-03-18", "09:30", "12:00"),
                                  act("C", "2019-03-18", "11:30", "12:30")},
                                 {"B", "A", "C"},
                                 {0, 1, 1},
                                 {2, 2, 2},
                                 {0, 68, 68}},
                      LayoutCase{"different days",
                                 {act("a", "2019-03-18", "10:00", "12:00"), act("b", "2019-03-19", "10:00", "12:00")},
                                 {"a", "b"},
                                 {0, 0},
                                 {1, 1},
                                 {0, 0}}));

// The count of 0 must not be used as a divisor: without a record the width is the full 136, and
// the block sits at its column's start, 140 for Tuesday (3).
TEST(OverlapLayoutTest, AnIdWithoutARecordTakesTheWholeColumn) {
    EXPECT_DOUBLE_EQ(OverlapLayout::width({}, "x"), 136);
    EXPECT_EQ(OverlapLayout::xPos({}, "x"), 0);
    EXPECT_EQ(OverlapLayout::minimumSize({}, "x"), 0);
    EXPECT_DOUBLE_EQ(OverlapLayout::blockX({}, "x", 3), 140);
}

TEST(OverlapLayoutTest, AMovedBlockJoinsTheGroupItNowMeets) {
    std::vector<PlannerActivity> week{act("a", "2019-03-18", "10:00", "12:00"), act("b", "2019-03-19", "10:00", "11:00")};
    auto records = OverlapLayout::layoutWeek(week);
    // Ends the test if a did not start alone, since the later count of 2 would then prove nothing.
    ASSERT_EQ(OverlapLayout::minimumSize(records, "a"), 1);
    // b moves to Monday 11:00.
    for (auto& w : week)
        if (w.id == "b") w = act("b", "2019-03-18", "11:00", "12:00");
    // The week must already hold the new times here; week[1] is still b because the loop replaced
    // it in place. The call returns the group and also updates records, which the lookups below
    // read.
    const auto group = OverlapLayout::relayoutAfterMove(week, week[1], records);
    EXPECT_EQ(group.size(), 2u);
    EXPECT_EQ(OverlapLayout::minimumSize(records, "a"), 2);
    EXPECT_EQ(OverlapLayout::xPos(records, "a"), 0);
    EXPECT_EQ(OverlapLayout::xPos(records, "b"), 1);
    // Compares addresses, as the result refers to an element of week: the two-hour a, not the
    // one-hour b that was passed.
    EXPECT_EQ(&OverlapLayout::actividadMasLarga(week, week[1]), &week[0]);
}

}  // namespace FILE_LOCAL
}  // namespace

// --- drops ---

namespace {
namespace FILE_LOCAL {

struct DropCase {
    const char* name;
    PlannerGeometry::GridPoint point;
    PlannerActivity activity;
    const char* start;
    const char* end;
    double height;
};

class DropTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropTest, PlansFromTheBlocksTopEdge) {
    // The date is the Monday of the week shown; the column under the point adds the days.
    const auto plan = DropRules::planAt(GetParam().point, Date(2019, 3, 18), GetParam().activity, kDurations);
    EXPECT_EQ(plan.start.toString(), GetParam().start) << GetParam().name;
    EXPECT_EQ(plan.end.toString(), GetParam().end) << GetParam().name;
    EXPECT_DOUBLE_EQ(plan.height, GetParam().height) << GetParam().name;
}

PlannerActivity unplanned(const char* type) {
    PlannerActivity a;
    a.id = "u";
    a.type = type;
    a.status = "E0001";
    return a;
}

// The start lies 42 units, half an hour, above the point: y 843 falls in the 10:00 step, so the
// plan starts at 09:30, and x 150 is column 1, Tuesday. A y of 14 would start before midnight and
// is held at 00:00, and x 720 would be column 5 and is held at Friday. The end adds the activity's
// own length, else the type's, else 40 minutes.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropTest,
    ::testing::Values(
        DropCase{"keeps its hour-long duration",
                 {150, 10 * 84 + 3},
                 act("a", "2019-03-20", "08:00", "09:00"),
                 "2019-03-19 09:30:00",
                 "2019-03-19 10:30:00",
                 84},
        DropCase{"type duration", {300, 12 * 84}, unplanned("ZP20"), "2019-03-20 11:30:00", "2019-03-20 12:00:00", 42},
        DropCase{"forty minutes by default", {0, 12 * 84}, unplanned("ZP10"), "2019-03-18 11:30:00", "2019-03-18 12:10:00", 56},
        DropCase{"first half hour starts at midnight of that day",
                 {290, 14},
                 unplanned("ZP10"),
                 "2019-03-20 00:00:00",
                 "2019-03-20 00:40:00",
                 56},
        DropCase{"right of the grid counts for Friday",
                 {720, 12 * 84},
                 unplanned("ZP10"),
                 "2019-03-22 11:30:00",
                 "2019-03-22 12:10:00",
                 56}));

TEST(DropRulesTest, AllowedDatesAndTheHourBubble) {
    EXPECT_FALSE(DropRules::outsideAllowedDates(Date(2019, 3, 18), Date(2019, 3, 18), Date(2019, 3, 22)));
    EXPECT_TRUE(DropRules::outsideAllowedDates(Date(2019, 3, 17), Date(2019, 3, 18), Date(2019, 3, 22)));
    EXPECT_TRUE(DropRules::outsideAllowedDates(Date(2019, 3, 23), Date(2019, 3, 18), Date(2019, 3, 22)));
    // With neither limit set, the date refused just above is accepted.
    EXPECT_FALSE(DropRules::outsideAllowedDates(Date(2019, 3, 23), std::nullopt, std::nullopt));
    EXPECT_EQ(DropRules::hourAt({59, 500}), "");
    // The hour is that of the block's top, 42 units above the point: 721 - 42 = 679 units, or 485
    // minutes. At x = 59 above, the text is empty.
    EXPECT_EQ(DropRules::hourAt({200, 8 * 84 + 42 + 7}), "08:05");
    EXPECT_EQ(DropRules::hourAt({200, 14 * 84 + 42 + 42}), "14:30");
}

}  // namespace FILE_LOCAL
}  // namespace
