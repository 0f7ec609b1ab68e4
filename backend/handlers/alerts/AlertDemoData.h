#pragma once
// Demo data of the alerts and notices. Everyone's value lists: alert categories per type ("ZT22" with "Z81"
// and "Z82", the alerts with expiry), statuses, results per type with their code groups, authorisation rows
// (mostly "02", a few "01"), notice categories ("ZA3" asks for a decision) and statuses. Per user: open
// alerts over the four priorities on the user's points of sale and on distributors (a few closed, expiry
// alerts with their special agreement in NUM_OPER_EXT, repeated ones with NRETRIES, a few without an expiry
// date; the first of each user the newest of the first priority, an open expiry alert every manager may treat,
// on the user's first point of sale, its commitment date still to set), each with its managers (one main "X", some activation
// managers "ZGEACT"), comments of one or more lines and some results; notices unread, read, accepted, rejected, hidden ("E0010")
// and one "ZA3" awaiting a decision, with their creators and comments; the load-control and pre-load rows. The same users, points
// and seed give the same data.
#include "backend/Backend.h"

#include <string>
#include <vector>

namespace backend {

struct AlertDemoUser {
    std::string user;                       // upper-cased
    std::vector<std::string> pointsOfSale;  // PDV_KEYs of the user's points of sale; may be empty
};

struct AlertDemoOptions {
    std::vector<AlertDemoUser> users;
    int alertsPerUser = 40;
    int noticesPerUser = 15;
    unsigned seed = 20240917;
};

struct AlertDemoSummary {
    int alerts = 0;
    int notices = 0;
    int rows = 0;  // every row written, value lists included
    std::vector<std::string> firstAlertOfUser, firstNoticeOfUser;
};

// The layouts of alertKeyedLayouts and of the package must be registered.
AlertDemoSummary loadAlertDemoData(Backend& backend, const AlertDemoOptions& options);

}  // namespace backend
