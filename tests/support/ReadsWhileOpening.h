#pragma once
// The screens whose opening still reads package rows on the main thread, each with what it reads: the one list the
// opening check of the walk holds every screen to. The screen is the one the tap opened; what read may be the tap's
// own handler. A screen leaves the list once it opens on a model read off the main thread.
#include <string_view>
#include <vector>

namespace testsupport {

struct ReadsWhileOpening {
    const char* screen;
    const char* reason;
};

inline const std::vector<ReadsWhileOpening> kReadsWhileOpening = {
    // The point of sale.
    {"PVRootView", "the list reads its pages of rows and their facts as they come into view"},
    {"ZLocalViewController", "reads the point of sale's head and address when made"},
    {"ZFrenteSegmentationNC", "reads the customer's segmentation and its pending rows when made"},
    {"ZPopOverPendientes", "the agenda reads the pending point of sale's head on the tap"},
};

inline const ReadsWhileOpening* readsWhileOpening(std::string_view screen) {
    for (const ReadsWhileOpening& r : kReadsWhileOpening)
        if (screen == r.screen) return &r;
    return nullptr;
}

}  // namespace testsupport
