#pragma once
// The row of buttons at the foot of a full-screen dashboard that jump to its sibling dashboards.
#include "kit/Window.h"

namespace DashboardJumps {

// The tallest button of the row (51 points) ends just above the bottom of a screen presented under the status
// strip; at 700 it ran past it.
inline constexpr int kTallest = 51;
inline constexpr int kTop = kit::Window::kHeight - kit::Window::kStatusStripHeight - kTallest - 2;

}  // namespace DashboardJumps
