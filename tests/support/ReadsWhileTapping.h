#pragma once
// The taps that still read package rows on the main thread, each with what it reads: the one list the tap check
// holds every screen of every GUI suite to. A screen is the class the tap is handed to (a table's or an alert's
// delegate), or else the screen whose view holds what was tapped; `tapped` narrows an entry to the taps whose
// description starts with it (`ZUIButton "Buscar"`, `TableView`), none stands for every tap of the screen. What
// read may be anything the tap ran, the handlers of other areas it calls included. Empty: no tap reads on the
// main thread; a tap that must goes here with the reason why.
#include <string_view>
#include <vector>

namespace testsupport {

struct ReadsWhileTapping {
    const char* screen;
    const char* tapped;  // nullptr: every tap of the screen
    const char* reason;
};

inline const std::vector<ReadsWhileTapping> kReadsWhileTapping = {};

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
