#pragma once
// The planner grid: 24 hour rows of 84 points (7 points per 5 minutes), five day columns of 140 points from
// Monday. Dates and times are wall-clock values, so a date and a time join as they are.
#include "app/agenda/PlannerActivity.h"
#include "mobile/values/DateTime.h"

#include <map>
#include <optional>
#include <string>

namespace PlannerGeometry {

inline constexpr double kHourHeight = 84;
inline constexpr double kStep = 7;  // five minutes
inline constexpr double kColumnWidth = 140;
inline constexpr double kBlockArea = 136;
inline constexpr double kDefaultHeight = 56;
inline constexpr double kZA20Height = 84;
inline constexpr double kGridHeight = 24 * kHourHeight;
inline constexpr double kBlockMargin = 2;

// Minutes of each activity type's default duration (the first row of a type counts).
using DefaultDurations = std::map<std::string, double>;

struct GridPoint {
    double x = 0;
    double y = 0;
    bool operator==(const GridPoint&) const = default;
};

// A date field joined with a time field; no date gives nothing, no time counts as 00:00.
std::optional<mobile::DateTime> compose(const std::optional<mobile::Date>& date, const std::optional<mobile::Time>& time);
std::optional<mobile::DateTime> startOf(const PlannerActivity& a);
std::optional<mobile::DateTime> endOf(const PlannerActivity& a);
// Seconds from one wall-clock value to another.
long long secondsBetween(const mobile::DateTime& from, const mobile::DateTime& to);
mobile::DateTime addSeconds(const mobile::DateTime& t, long long seconds);

// The activity's duration from its times: an end earlier in the day than the start wraps over midnight.
// An activity whose start equals its end lasts nothing (it falls back to its type's duration).
double durationSeconds(const PlannerActivity& a);
// The block height from the duration, else the type's default duration, else one hour for "ZA20"; 0 if none.
double durationHeight(const PlannerActivity& a, const DefaultDurations& durations);
// The height to draw: durationHeight, or the 56-point block when that gives nothing.
double blockHeight(const PlannerActivity& a, const DefaultDurations& durations);

// Vertical position of a time of day.
double topFor(const mobile::Time& t);
// The time of day a grid position stands for, on the 5-minute step (positions outside the grid are clamped).
mobile::Time timeAt(double y);
// The top-left corner of the 5-minute cell of the column under a point.
GridPoint snap(const GridPoint& p);
// The day index (0 Monday) of a horizontal position.
int dayIndexAt(double x);
// Gregorian weekday, 1 Sunday to 7 Saturday.
int weekday(const mobile::Date& d);
// Start of a weekday's column (Monday 0, Friday 560; Sunday lies left of the grid).
double columnX(int weekday);
// The date of a day index in the week of `monday`.
mobile::Date dayOf(const mobile::Date& monday, int dayIndex);

}  // namespace PlannerGeometry
