#pragma once
// The taps that still read package rows on the main thread, each with what it reads, and those that still write on
// it, each with what it writes: the two lists the tap check holds every screen of every GUI suite to. A tap that
// does both is on both. A screen is the class the tap is handed to (a table's or an alert's
// delegate), or else the screen whose view holds what was tapped; `tapped` narrows an entry to the taps whose
// description starts with it (`ZUIButton "Buscar"`, `TableView`), none stands for every tap of the screen. What
// read or wrote may be anything the tap ran, the handlers of other areas it calls included. An empty list: no tap
// does that on the main thread; a tap that must goes in with the reason why.
#include <string_view>
#include <vector>

namespace testsupport {

struct ListedTap {
    const char* screen;
    const char* tapped;  // nullptr: every tap of the screen
    const char* reason;
};

inline const std::vector<ListedTap> kReadsWhileTapping = {};

inline const std::vector<ListedTap> kWritesWhileTapping = {};

inline const ListedTap* listedTap(const std::vector<ListedTap>& list, std::string_view screen, std::string_view tapped) {
    for (const ListedTap& r : list)
        if (screen == r.screen && (!r.tapped || tapped.starts_with(r.tapped))) return &r;
    return nullptr;
}

}  // namespace testsupport
