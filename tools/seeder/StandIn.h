#pragma once
// What the stand-in needs to serve the application's three packages, and the demo data of a run: the
// packages' table layouts (the rules of the package metadata plus the keyed layouts of the areas that
// need them), every synchronization group of each package, the areas' operation handlers, and demo users
// with their points of sale. Used by the seeder, by tests that start a stand-in in process and by the
// benchmarks. Passwords and activation codes always come from the caller.
#include "backend/Backend.h"

#include <map>
#include <string>
#include <vector>

namespace seeder {

// Layouts and groups of MIRVO, CMKT and JOQ00. They are kept in the back end's store.
void registerPackages(backend::Backend& backend);
// The manager type of each user the directory knows ("GC", "GA" or "FA"), by upper-cased name; a user it does not
// name is a commercial manager ("GC"). The rules that depend on it read the user's own.
using ManagerTypes = std::map<std::string, std::string>;

// Handlers of the named operations the areas define. Handlers live in the process that serves.
void registerHandlers(backend::Backend& backend, ManagerTypes managers = {});

struct DemoUser {
    std::string name;            // upper-cased by the back end
    std::string password;        // the synchronization (directory) password
    std::string activationCode;  // registers the device
    bool operator==(const DemoUser&) const = default;
};

struct DemoOptions {
    std::vector<DemoUser> users;
    int pointsPerUser = 3000;
    int unassigned = 2000;  // points of sale in nobody's list (server search)
    int preloadPerUser = 25;
    int rootPointsPerUser = 200;  // points of sale of each user that also get their general data
    int distributors = 400;       // D0001, ...; the point-of-sale data names the first six
    int distributorsPerUser = 60;
    int salesPointsPerUser = 50;  // points of sale of each user that get a year of sales
    std::string salesToday;       // "yyyy-MM-dd" the sales end at; empty: today
    // Distributors of each user's data that get profit and loss and purchases, and points of sale of each user's
    // list that get a profit and loss (the seeder's demo asks for 20 and 200; a test asks for what it reads).
    int warehouseDistributorsPerUser = 0;
    int warehousePointsPerUser = 0;
    int agreementPointsPerUser = 200;  // points of sale of each user among which agreements, terms and rappels go
    // A beer front whose points of sale come first among those (the area and field managers list one front only).
    std::string agreementFrontFirst;
    // Open and closed activities of each user, at the first points of sale of the user's list; with any,
    // also the employee directory and the activity value lists.
    int openActivitiesPerUser = 0;
    int closedActivitiesPerUser = 0;
    int tasksPerUser = 40;
    int marketingActionsPerUser = 60;          // with their rows, quotas and the leads of a quarter of the user's points
    int marketingLeadsEvery = 4;               // one point of sale in this many of a user's list has leads
    std::string today;                         // "YYYY-MM-DD" the actions' dates lead up to; empty: the clock's day
    std::string custom2 = "10800";             // seconds between synchronization prompts
    std::string custom4 = "5.0";               // minimum application version
    std::string supportPhone = "900 100 200";  // the support desk's number in the support note
    unsigned seed = 20240917;
    bool operator==(const DemoOptions&) const = default;
};

struct DemoSummary {
    int pointsOfSale = 0;
    int rootRows = 0;
    int alerts = 0;
    int salesRows = 0;
    int agreementRows = 0;
    std::vector<std::string> firstAgreementPointOfUser;  // a point of sale with special agreements, per user
    int financeRows = 0;  // other data, routes, installed base, assets, visits and their value lists
    int segmentRows = 0;  // segmentation, volume and condition value lists and rows
    int warehouseRows = 0;
    std::vector<std::string> firstKeyOfUser;
    std::string firstUnassignedKey;  // a point of sale in nobody's list
    int distributors = 0;
    int distributorRows = 0;
    std::vector<std::vector<std::string>> distributorsOfUser;  // numbers in each user's data, in user order
    int activities = 0;                                        // open and closed
    std::vector<std::string> firstActivityOfUser;              // a planned open activity of each user
    std::vector<std::string> visitThisWeekOfUser;              // a visit planned at a point of sale in today's week, per user
    std::vector<std::string> pendingTaskOfUser;                // one pending task of each user
    int marketingActions = 0;
    int marketingLeads = 0;
};

// The demo data of a run of the application (what the seeder serves unless told otherwise), each user's share of
// it `scale` times over: points of sale, distributors and the data that hangs from them.
DemoOptions runDemo(std::vector<DemoUser> users, int scale = 1);

// Users, settings and data; registerPackages must have run on this back end.
DemoSummary seedDemo(backend::Backend& backend, const DemoOptions& options);

}  // namespace seeder
