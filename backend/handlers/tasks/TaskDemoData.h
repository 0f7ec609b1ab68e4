#pragma once
// Demo data of the tasks: about forty per representative, on the representative's points of sale and on the
// distributors of the point-of-sale demo, some tied to the representative's activities; Spanish types and
// categories (questionnaires among them), priorities "1", "3", "5" and "9", mostly pending; comments of
// several lines, responsibles with one main one, pre-load and load-control rows. Dates count from `today`;
// the same input and seed give the same data.
#include "backend/Backend.h"

#include <string>
#include <vector>

namespace backend {

struct TaskDemoActivity {
    std::string id, type, pointOfSale;  // ACTVT_ID, ACTVT_TYPE, BP_NUMBER
};

struct TaskDemoUser {
    std::string user;                       // upper-cased
    std::vector<std::string> pointsOfSale;  // PDV_KEY of the user's list
    std::vector<TaskDemoActivity> activities;
};

struct TaskDemoSummary {
    int tasks = 0;
    int rows = 0;                                // every row written, tasks included
    std::vector<std::string> pendingTaskOfUser;  // one pending task of each user, in user order
};

// The layouts of taskKeyedLayouts must be registered. `today` is "YYYY-MM-DD".
TaskDemoSummary loadTaskDemoData(Backend& backend, const std::vector<TaskDemoUser>& users, const std::string& today,
                                 int tasksPerUser = 40, unsigned seed = 20240917);

}  // namespace backend
