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
    {"ZActivityForm", "TableView",
     "a tap on a result or objective row links the new line to the form's activity, and linking loads the "
     "activity's results (A_ACTVT_RESULTS) the first time; the activity object is the screen's, so the worker "
     "cannot load the list for it"},
    {"PVRootView", nullptr,
     "a tap on a row, or a long press, reads the point of sale's JOQ relation (PDV_JOQ_REL) on the main thread"},
};

inline const ReadsWhileTapping* readsWhileTapping(const std::vector<ReadsWhileTapping>& list, std::string_view screen,
                                                  std::string_view tapped) {
    for (const ReadsWhileTapping& r : list)
        if (screen == r.screen && (!r.tapped || tapped.starts_with(r.tapped))) return &r;
    return nullptr;
}

inline const ReadsWhileTapping* readsWhileTapping(std::string_view screen, std::string_view tapped) {
    return readsWhileTapping(kReadsWhileTapping, screen, tapped);
}

}  // namespace testsupport
