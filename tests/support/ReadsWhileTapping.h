#pragma once
// The taps that still read package rows on the main thread, each with what it reads: the one list the tap check
// holds every screen of every GUI suite to. A screen is the class the tap is handed to (a table's or an alert's
// delegate), or else the screen whose view holds what was tapped; `tapped` narrows an entry to the taps whose
// description starts with it (`ZUIButton "Buscar"`, `TableView`), none stands for every tap of the screen. What
// read may be anything the tap ran, the handlers of other areas it calls included.
#include <string_view>
#include <vector>

namespace testsupport {

struct ReadsWhileTapping {
    const char* screen;
    const char* tapped;  // nullptr: every tap of the screen
    const char* reason;
};

inline const std::vector<ReadsWhileTapping> kReadsWhileTapping = {
    {"ZActivityRoot", "ZUIButton \"Detalle del PdV\"", "looks the point of sale up (PDV_HEAD) on the main thread"},
    {"ZActivityForm", nullptr,
     "a tap on a result or objective row reads the activity's results and objectives (A_ACTVT_RESULTS, "
     "A_ACTVT_OBJECTIVES), and \"Aceptar\" on its alert the result texts (ACTVT_RESULT_CUST), on the main thread"},
    {"ZCreacionActividad", nullptr,
     "\"Crear Actividad\" reads the activities (ACTVT_ACTIVE), and a tap on an objective row the objective texts "
     "(ACTVT_OBJECTIVE_CUST), on the main thread"},
    {"ZAccionesActividad", nullptr,
     "\"Ver Actividad\" reads the activity (ACTVT_ACTIVE) and \"Ver Información\" the point of sale (PDV) on the "
     "main thread"},
    {"PVRootView", nullptr,
     "a tap on a row, or a long press, reads the point of sale's JOQ relation (PDV_JOQ_REL) on the main thread"},
    {"PVAgrupController", "TableView", "a tap on a row reads the points of sale (PDV) on the main thread"},
    {"PVController", "ZUIButton \"Descargar información PdV\"",
     "reads the point of sale's extension (PDV_HEAD_EXT) on the main thread"},
    {"PVSegmSimulation", "Button \"Cerrar\"", "reads the client establishment types (CLIE_TIPOEST) on the main thread"},
    {"PDVAAEEHeaderController", "ZUIButton \"Rentabilidad\"",
     "reads the point of sale's profitability rows (PDV_PROFIT_AAEE_DW) on the main thread"},
};

inline const ReadsWhileTapping* readsWhileTapping(std::string_view screen, std::string_view tapped) {
    for (const ReadsWhileTapping& r : kReadsWhileTapping)
        if (screen == r.screen && (!r.tapped || tapped.starts_with(r.tapped))) return &r;
    return nullptr;
}

}  // namespace testsupport
