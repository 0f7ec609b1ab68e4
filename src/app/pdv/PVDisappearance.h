#pragma once
// What the point-of-sale list does to the detail column when it leaves the screen. The menu column's "Atrás"
// takes the point-of-sale menu out of the detail column with it, unless the list only gave way to a menu it
// pushed itself, lives in a portrait popover, was opened from the menu column's root, or a dashboard covers the
// detail column. Reopened from an activity's detail, the list returns the detail column to its root.
#include <optional>

class PVDisappearance {
public:
    struct State {
        bool fromRoot = false;
        bool inPopController = false;
        bool detailPushed = false;
        bool fromBackDetail = false;
    };
    enum class Action { Nothing, PopDetailToRoot, PopBothToRoot, PopDetailTop };

    // `cuadroMando`: what the detail column's top answers to "a dashboard covers me", nothing when it does not
    // answer. Landscape clears the root and popover flags; a pushed menu's mark is consumed.
    static Action decide(State& state, bool landscape, std::optional<bool> cuadroMando);
};
