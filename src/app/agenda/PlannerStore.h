#pragma once
// Reads the planner's data from the activity objects of the calling thread's package database: one query
// per list (the week's open and closed activities, the unplanned ones, the value lists) and the partners and
// responsibles of those activities by key, so that a week's work grows with its activities, not with the
// territory, and no block asks the database anything.
#include "app/agenda/PendingFilter.h"
#include "app/agenda/PlannerWeek.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class SUP_MIRVOACTVT_ACTIVE;
class SUP_MIRVOACTVT_CLOSED;

// What the pending popover shows of a point of sale's head.
struct PendingPointOfSale {
    QString key;
    QString name;
    QString horeca;
    QString street;
    QString city;
    QString postalCode;
};

// An unplanned activity of the pending list with what its row shows.
struct PendingItem {
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> object;
    PlannerActivity activity;
    QString bpName;
    std::optional<QString> typeName;                // the type's text, when the value list has it
    std::optional<QString> resellerName;            // point-of-sale activities with a distributor link
    std::optional<PendingPointOfSale> pointOfSale;  // a point of sale whose head is on the device
    // What the filter criteria read, from the partners the item was read with: a filter in force narrows a list
    // read later without asking the database again.
    PendingCandidate facts;
};

// A week list with the look-ups its screen reads: the partners and responsibles of the week's activities and
// of the pending list (the planner shows both).
struct LoadedWeek {
    PlannerWeek week;
    PlannerLookups lookups;
};

class PlannerStore {
public:
    PlannerStore() = delete;

    static PlannerActivity fromOpen(SUP_MIRVOACTVT_ACTIVE& a);
    // Whether the user may change the activity, from the responsibles read with the look-ups.
    static bool modifiable(const SUP_MIRVOACTVT_ACTIVE& a, const PlannerActivity& p, const PlannerLookups& lookups);
    static PlannerActivity fromClosed(SUP_MIRVOACTVT_CLOSED& a);
    // The open activities whose last change was sent and waits for the back end's replay (one read).
    static std::set<std::string> activitiesAwaitingReplay();
    // The partners (points of sale and distributors) and the responsibles of the given activities, read by
    // key, and the value lists.
    static PlannerLookups readLookups(const std::set<std::string>& partners, const std::set<std::string>& activityIds);
    // The week list of [first, last].
    static LoadedWeek loadWeek(const mobile::Date& first, const mobile::Date& last);
    // The unplanned activities ("E0001"), in the finder's order; `lookups` must hold their partners.
    static std::vector<PendingItem> loadPending(const PlannerLookups& lookups);
    // The same with the look-ups of their own.
    static std::vector<PendingItem> loadPending();
    static PendingItem pendingItem(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& object, const PlannerLookups& lookups);
    // What the filter criteria read of a pending item.
    static PendingCandidate candidate(const PendingItem& item, const PlannerLookups& lookups);
};
