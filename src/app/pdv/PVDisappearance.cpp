/*
 * Takes the first check that matches, so their order matters, and updates the caller's state on
 * the way.
 */
#include "app/pdv/PVDisappearance.h"

PVDisappearance::Action PVDisappearance::decide(State& state, bool landscape, std::optional<bool> cuadroMando) {
    if (landscape) {
        state.fromRoot = false;
        state.inPopController = false;
    }
    if (cuadroMando.value_or(false)) return Action::Nothing;
    if (state.inPopController) return Action::Nothing;
    if (state.detailPushed) {
        state.detailPushed = false;
        return Action::Nothing;
    }
    if (state.fromRoot) return Action::Nothing;
    // Only the presence of an answer counts here: false pops both, none pops the detail alone.
    if (state.fromBackDetail) return cuadroMando ? Action::PopBothToRoot : Action::PopDetailToRoot;
    return Action::PopDetailTop;
}
