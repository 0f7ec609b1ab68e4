#pragma once
// The screens that still read package rows on the main thread while they draw, each with its reason: the one list
// the drawing check of the walk and the frames suites holds every screen to. A drawer is the class that answers a
// table's rows (its data source, or a strip's delegate). Empty: every screen draws a model it read off the main
// thread; a screen that cannot goes here with the reason why.
#include <string_view>
#include <vector>

namespace testsupport {

struct ReadsWhileDrawing {
    const char* drawer;
    const char* reason;
};

inline const std::vector<ReadsWhileDrawing> kReadsWhileDrawing = {};

inline const ReadsWhileDrawing* readsWhileDrawing(std::string_view drawer) {
    for (const ReadsWhileDrawing& r : kReadsWhileDrawing)
        if (drawer == r.drawer) return &r;
    return nullptr;
}

}  // namespace testsupport
