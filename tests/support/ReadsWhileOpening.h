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
    {"PVActivities", "the new-activity choice reads the partner and the activity types on the tap"},
    {"ZActivityForm", "the tap reads the activity, its objectives, results, responsibles and the partner"},
    {"ZActivityDetail", "reads the activity and its pending state when made"},
    {"ZEncuesta", "the activity reads whether a survey applies on the tap"},
    {"ZWeekCalendar", "reads the activity types for the agenda's new visit when made"},
    // Alerts, tasks, notices and the synchronization screen.
    {"ZAlertDetail", "reads the alert, its results, comments and the closing right when made"},
    {"ZAlertRespon", "the alert reads its responsibles on the tap"},
    {"ZPickerViewController", "the alert reads itself again on the tap"},
    {"ZTareaDetail", "reads the task, its category, responsibles, comments and partner when made"},
    {"ZAvisoDetail", "reads the notice's comment when made"},
    {"ZSincronizacion", "counts each table's rows when made"},

};

inline const ReadsWhileOpening* readsWhileOpening(std::string_view screen) {
    for (const ReadsWhileOpening& r : kReadsWhileOpening)
        if (screen == r.screen) return &r;
    return nullptr;
}

}  // namespace testsupport
