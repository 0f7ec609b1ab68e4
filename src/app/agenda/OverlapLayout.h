#pragma once
// How the blocks of activities that overlap in time share their day's column: a depth-first walk from the
// longest activity of each group gives every block a sub-column (its depth) and the group its column count.
#include "app/agenda/PlannerActivity.h"

#include <string>
#include <vector>

struct LayoutRecord {
    std::string actId;
    int actWidth = 1;  // activities on the longest path through this record
    int actXPos = 0;   // sub-column, 0 at the left
    int actPM = 0;     // the group's column count
    bool operator==(const LayoutRecord&) const = default;
};

class OverlapLayout {
public:
    OverlapLayout() = delete;

    // Whether `o` overlaps `a`: same day and meeting times (touching ends do not, a zero-length one at an
    // end does). Activities without a start or an end overlap nothing.
    static bool overlaps(const PlannerActivity& a, const PlannerActivity& o);
    // The week's activities overlapping `a`, in week order, leaving out those of `without`.
    static std::vector<const PlannerActivity*> intersecting(const std::vector<PlannerActivity>& week, const PlannerActivity& a,
                                                            const std::vector<const PlannerActivity*>& without = {});
    // The records of the group under `n` reached along `path`.
    static std::vector<LayoutRecord> widthForNode(const std::vector<PlannerActivity>& week, const PlannerActivity& n,
                                                  std::vector<const PlannerActivity*>& path);
    // Writes the group's largest width into each of its records.
    static void calcularPorcionMaxima(std::vector<LayoutRecord>& group);
    // Seconds of the time fields alone (the order of the first layout).
    static long long timeSpan(const PlannerActivity& a);
    // Sorts the week by decreasing duration of the time fields (stable) and lays out every group.
    static std::vector<LayoutRecord> layoutWeek(std::vector<PlannerActivity>& week);
    // The longest activity overlapping `a`, or `a` itself.
    static const PlannerActivity& actividadMasLarga(const std::vector<PlannerActivity>& week, const PlannerActivity& a);
    // Lays out again the group of a moved activity and merges its records into `records`; answers the group.
    static std::vector<LayoutRecord> relayoutAfterMove(const std::vector<PlannerActivity>& week, const PlannerActivity& moved,
                                                       std::vector<LayoutRecord>& records);

    // Look-ups; an id without a record gives the whole area, position 0 and count 0.
    static double width(const std::vector<LayoutRecord>& records, const std::string& id);
    static int xPos(const std::vector<LayoutRecord>& records, const std::string& id);
    static int minimumSize(const std::vector<LayoutRecord>& records, const std::string& id);
    // Horizontal position of a block in a weekday's column (without the 2-point margin of a first build).
    static double blockX(const std::vector<LayoutRecord>& records, const std::string& id, int weekday);
};
