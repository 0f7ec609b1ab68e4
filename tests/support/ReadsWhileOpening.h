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
    // Finance and agreements: the dashboards' shared lists and the agreements' guarantees.
    {"PVGeneralInformation", "a jump back from a finance dashboard reads the reasons and the guarantees"},
    {"IBViewController", "reads the reasons, the fronts and the agreements' guarantees when made"},
    {"PDVAAEEController", "reads the agreements' guarantees and the reasons when made"},
    {"PDVAAEEDetails", "reads the agreement's terms on the tap and its guarantees when made"},
    {"PDVInfoVentasViewController", "reads the reasons, the fronts and the guarantees when made"},
    {"PDVInfoVentasDiarioViewController", "reads the reasons, the fronts and the guarantees when made"},
    {"PDVCuentaResultadoJOQViewController", "reads the reasons, the fronts and the guarantees when made"},
    {"RappelDetailViewController", "the tap reads the rappel agreement by key"},
    {"pagosBloqueosViewController", "reads the point of sale's head when its view loads"},
    {"ZIBLinks", "reads the fronts of a category and the point of sale's head when made"},
    // Activities and surveys.
    {"PVActivities", "a jump from a finance dashboard reads the reasons and the guarantees"},
};

inline const ReadsWhileOpening* readsWhileOpening(std::string_view screen) {
    for (const ReadsWhileOpening& r : kReadsWhileOpening)
        if (screen == r.screen) return &r;
    return nullptr;
}

}  // namespace testsupport
