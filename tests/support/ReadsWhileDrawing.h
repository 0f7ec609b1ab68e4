#pragma once
// The screens that still read package rows on the main thread while they draw, each with its reason: the one list
// the drawing check of the walk and the frames suites holds every screen to. A drawer is the class that answers a
// table's rows (its data source, or a strip's delegate). Delete a line once its screen draws a model.
#include <string_view>

namespace testsupport {

struct ReadsWhileDrawing {
    const char* drawer;
    const char* reason;
};

inline constexpr ReadsWhileDrawing kReadsWhileDrawing[] = {
    {"PVController",
     "builds its header card and grouped menu anew each time their rows are drawn, and refreshes the selected point "
     "of sale's context (head, client, front) as it does: the menu wants those facts read with its rows"},
    {"PVHeaderController",
     "its card's rows look up the channel, typology and front names of the point of sale's head as they are drawn"},
};

inline const ReadsWhileDrawing* readsWhileDrawing(std::string_view drawer) {
    for (const ReadsWhileDrawing& r : kReadsWhileDrawing)
        if (drawer == r.drawer) return &r;
    return nullptr;
}

}  // namespace testsupport
