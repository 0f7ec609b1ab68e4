#include "app/pdvpanels/PVContactRules.h"

PVContactRules::Step PVContactRules::stepFor(bool pending, long long replayPending, char pendingChange) {
    if (!pending) return Step::Update;
    if (replayPending != 0) return Step::Nothing;
    if (pendingChange == 'C') return Step::Recreate;
    if (pendingChange == 'U') return Step::ReUpdate;
    // A pending deletion: nothing to edit.
    return Step::Nothing;
}
