#pragma once
// Transitions of a whole view, animated on snapshots: the fade a screen adds before changing a view (as a
// layer transition does), and a transition around a block of changes (flips and cross-dissolves).
#include "kit/controller/Animation.h"
#include "kit/controller/TransitionOverlay.h"

#include <functional>

class QWidget;

namespace kit {

class ViewTransition {
public:
    using Kind = TransitionOverlay::Kind;

    // The view's present look fades into the look it has once the current event has been handled: call it,
    // then change the view (push, swap subviews...).
    static void fade(QWidget* view, double seconds = Animation::kFade);

    // Runs `changes` at once and animates from the look before them to the look after them.
    static void transition(QWidget* view, Kind kind, double seconds, const std::function<void()>& changes,
                           std::function<void()> completion = {});

    // The look of `view` now, as the screen shows it.
    static QPixmap snapshot(QWidget* view);
    // Puts on the screen what its window still has to draw (the pressed or selected look a touch just gave a
    // control) before an animated transition takes its snapshots: on a real window they hold the main thread for
    // a noticeable part of a second, and a touch that shows nothing for that long reads as a touch not taken.
    static void drawPending(QWidget* view);
};

}  // namespace kit
