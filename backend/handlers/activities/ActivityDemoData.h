#pragma once
// Demo data of the activities: per representative about 120 open activities over six weeks around today
// (planned, unplanned with planning windows, finished on the device, cancelled, overlapping, made by hand,
// accompaniments "ZS62") at the points of sale and distributors of the demo lists, and 1,500 closed ones
// over the past year with their comments (longer than one line), main and extra responsibles, objectives
// and results linked to leads; the employee directory; and the activity type, objective, result, duration,
// status and priority lists. The same options give the same data.
#include "backend/Backend.h"

#include <string>
#include <utility>
#include <vector>

namespace backend {

struct ActivityDemoOptions {
    std::vector<std::string> users;  // upper-cased representatives
    // The points of sale of each user (key and name), in the order of `users`.
    std::vector<std::vector<std::pair<std::string, std::string>>> pointsOfUser;
    std::vector<std::string> distributors;  // distributor numbers of the demo lists
    std::vector<std::string> leads;         // lead ids results may name; made up when empty
    int openPerUser = 120;
    int closedPerUser = 1500;
    std::string today;  // "YYYY-MM-DD"; empty: the server's day
    unsigned seed = 20250301;
};

struct ActivityDemoSummary {
    int open = 0;
    int closed = 0;
    int rows = 0;                              // every row written
    std::vector<std::string> firstOpenOfUser;  // one planned activity of each user
    // Of each user with points of sale: a visit planned at one of them on a working day of today's week (today
    // itself on a working day), at 18:00.
    std::vector<std::string> plannedThisWeekOfUser;
};

// The layouts of the package and activityKeyedLayouts must be registered.
ActivityDemoSummary loadActivityDemoData(Backend& backend, const ActivityDemoOptions& options);

// The value lists alone (also part of loadActivityDemoData).
int loadActivityValueLists(Backend& backend);

}  // namespace backend
