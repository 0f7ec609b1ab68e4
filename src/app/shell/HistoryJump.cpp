/*
 * Turns a tapped position in the navigation history into a plan without touching a column or the
 * stored history. The plan is built on a copy: each branch shortens that copy, counts the removals
 * and queues column pops in the order they are to run. Positions 0 to 4 have their own rules,
 * higher ones go back step by step, and a negative index matches no branch, so its plan has no
 * steps and an unchanged history.
 */
#include "app/shell/HistoryJump.h"

namespace {
namespace FILE_LOCAL {

struct Planner {
    HistoryJump::Plan plan;
    const ScreenKindRegistry& kinds;

    int count() const { return static_cast<int>(plan.history.entries().size()); }
    // Asks the registry about the kind instead of comparing names; an empty history matches no
    // kind.
    bool lastIs(const QString& kind) const {
        const auto& entries = plan.history.entries();
        return !entries.isEmpty() && kinds.isKindOf(entries.constLast().kind, kind);
    }
    bool lastHasFlag(const QString& flag) const {
        const auto& entries = plan.history.entries();
        return !entries.isEmpty() && entries.constLast().flags.contains(flag);
    }
    // Drops the newest entry (never the first); answers whether one went.
    bool removeLast() {
        // Only a removal that took place is counted, so the same number of removals can be
        // repeated on the stored history.
        if (!plan.history.removeLast(kinds)) return false;
        ++plan.removals;
        return true;
    }
    void pop(HistoryJump::Column column, HistoryJump::Pop how, bool animated) { plan.steps.append({column, how, animated}); }
};

}  // namespace FILE_LOCAL
}  // namespace

HistoryJump::Plan HistoryJump::plan(const NavigationHistory& history, std::int64_t index, bool dashboardMode,
                                    const ScreenKindRegistry& kinds) {
    FILE_LOCAL::Planner p{{history}, kinds};
    // Taken before anything is removed and not updated, so the tests and loop limits below refer
    // to the original length.
    const int n = p.count();
    const QString& activityDetail = ScreenKindRegistry::kActivityDetail;
    const QString& pvController = ScreenKindRegistry::kPVController;

    if (index == 0) {
        p.plan.history.keepRoot();
        p.plan.keepRoot = true;
        p.plan.clearFromActivities = true;
        p.plan.clearSelectedActivities = true;
        p.pop(Column::Menu, Pop::ToRoot, true);
        p.pop(Column::Detail, Pop::ToRoot, true);
    } else if (index == 1) {
        // With exactly two entries the plan stays empty. With five, three removals leave the first
        // two.
        if (n != 2) {
            p.pop(Column::Menu, Pop::ToRoot, true);
            p.pop(Column::Detail, Pop::ToRoot, true);
            p.plan.clearFromActivities = true;
            p.plan.clearSelectedActivities = true;
            p.plan.setNotModal = true;
            for (int i = 0; i < n - 2; ++i) p.removeLast();
            p.plan.openAgenda = true;
        }
    } else if (index == 2) {
        if (n > 3) {
            // A detail on top is dropped first, so that the loop below stops at an earlier one and
            // not at the one just left.
            if (p.lastIs(activityDetail)) p.removeLast();
            if (!p.lastIs(pvController))
                for (int i = 0; i < n && !p.lastIs(activityDetail); ++i) p.removeLast();
        }
        p.plan.clearFromActivities = true;
        p.pop(Column::Menu, Pop::ToRoot, false);
        p.pop(Column::Detail, Pop::ToRoot, false);
    } else if (index == 3) {
        if (p.lastIs(kPVActivityHistory)) {
            p.pop(Column::Detail, Pop::One, true);
        } else {
            if (!dashboardMode) p.pop(Column::Menu, Pop::One, true);
            if (n > 4) {
                for (int i = 0; i < n; ++i) {
                    if (p.lastIs(pvController)) break;
                    // A panel without the pushed flag, like a generic screen below, stays on top;
                    // the remaining passes then change nothing and the loop ends at its limit.
                    if (p.lastIs(kPVActivities)) {
                        if (p.lastHasFlag(kNavPushed)) p.removeLast();
                    } else if (!p.lastIs(kZPDVGeneric)) {
                        p.removeLast();
                    }
                }
            }
        }
    } else if (index == 4) {
        // Ends at the first entry too, which is never removed: without an activities panel stored the jump
        // would otherwise never stop.
        while (!p.lastIs(kPVActivities)) {
            p.pop(Column::Detail, Pop::One, false);
            if (!p.removeLast()) break;
        }
    } else if (index >= 5) {
        // Index 6 gives two detail pops and at most two removals.
        for (std::int64_t i = 0; i < index - 4; ++i) {
            p.pop(Column::Detail, Pop::One, false);
            p.removeLast();
        }
    }
    return p.plan;
}
