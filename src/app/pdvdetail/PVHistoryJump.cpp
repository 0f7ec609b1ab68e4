/*
 * Turns a position in the navigation history into a plan of pops, entry removals and flags,
 * without carrying any of it out. plan() settles the list and the menu entry first, each with its
 * own return, then picks a deeper jump by the kind of the target entry and of the screen on top of
 * the detail column. The first branch that matches decides.
 */
#include "app/pdvdetail/PVHistoryJump.h"

namespace {

using Step = PVHistoryJump::Step;
using Column = PVHistoryJump::Column;
using Pop = PVHistoryJump::Pop;

Step toRoot(Column c) { return Step{c, Pop::ToRoot, 0}; }
Step one(Column c) { return Step{c, Pop::One, 0}; }
Step toPosition(Column c, int position) { return Step{c, Pop::ToPosition, position}; }

}  // namespace

PVHistoryJump::Plan PVHistoryJump::plan(const Situation& s, const ScreenKindRegistry& kinds) {
    Plan p;
    // Signed, so an empty history gives n - 1 = -1, which kindAt() answers with an empty kind.
    const auto n = static_cast<std::int64_t>(s.history.size());
    const auto kindAt = [&](std::int64_t i) { return i >= 0 && i < n ? s.history[static_cast<int>(i)].kind : QString(); };
    const auto detailTopIs = [&](const QString& kind) { return s.hasDetailStack && kinds.isKindOf(s.detailTopKind, kind); };

    // The entries above the one jumped to, which the jump leaves.
    const std::int64_t above = n - 1 - s.index;

    if (s.index <= kList) {
        if (s.hasDetailStack)
            p.steps << toRoot(Column::Detail);
        else
            p.viewEnd = true;
        p.steps << toRoot(Column::Own);
        p.pushing = true;
        p.keepRoot = true;
        return p;
    }

    // Everything after the menu's entry.
    const int pastMenu = n > kMenu + 1 ? static_cast<int>(n - kMenu - 1) : 0;
    if (s.index == kMenu) {
        if (kinds.isKindOf(kindAt(kMenu), kAgenda)) {
            p.showAgenda = true;
            // With five entries pastMenu is 5 - 1 - 1 = 3, which leaves the list and the menu.
            p.removals = pastMenu;
            p.steps << toRoot(Column::Detail) << toRoot(Column::Own);
        } else if (s.mando) {
            p.setNoMando = true;
            if (detailTopIs(kGeneralInformation)) {
                p.steps << toRoot(Column::Detail) << toRoot(Column::Own);
                p.pushing = true;
            }
        } else if (kDashboards.contains(kindAt(n - 1))) {
            // The dashboard's own leaving settles the columns.
        } else if (!s.hasDetailStack) {
            p.viewEnd = true;
        } else {
            p.setNoMando = true;
            p.steps << toPosition(Column::Detail, 1) << one(Column::Own);
            p.removals = pastMenu;
        }
        return p;
    }

    // Tested before the general information: with four entries and index 2, above is 1, and the
    // next branch would ask for a removal on top of the panel's own.
    if (s.index == kPanel && above == 1) {
        // The panel popped removes its own entry as it leaves.
        p.steps << one(Column::Detail);
    } else if (kinds.isKindOf(kindAt(s.index), kGeneralInformation) || detailTopIs(kActivityHistory)) {
        p.steps << one(Column::Detail);
        p.removals = 1;
    } else if (detailTopIs(kActivityDetail)) {
        p.steps << (s.index == kPanel ? toPosition(Column::Detail, 2) : one(Column::Detail));
        // Six entries and index 2 make above 3; a jump to the newest entry makes it 0 and drops
        // nothing.
        if (above > 0) p.removals = static_cast<int>(above);
    } else {
        p.steps << one(Column::Detail) << one(Column::Own);
    }
    return p;
}
