#pragma once
// The screens whose opening still reads package rows on the main thread, each with what it reads: the one list the
// opening check of the walk holds every screen to. The screen is the one the tap opened; what read may be the tap's
// own handler. Empty: every screen the walk opens does so on a model read off the main thread; a screen that cannot
// goes here with the reason why.
#include <string_view>
#include <vector>

namespace testsupport {

struct ReadsWhileOpening {
    const char* screen;
    const char* reason;
};

inline const std::vector<ReadsWhileOpening> kReadsWhileOpening = {};

inline const ReadsWhileOpening* readsWhileOpening(std::string_view screen) {
    for (const ReadsWhileOpening& r : kReadsWhileOpening)
        if (screen == r.screen) return &r;
    return nullptr;
}

}  // namespace testsupport
