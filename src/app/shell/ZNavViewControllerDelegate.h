#pragma once
// The screen that answers a choice in the navigation-history list: the current screen, or the application
// delegate. `navigateToIndex` goes back to a stored history entry; `closeView` only closes the list.
#include "kit/controller/WeakAnchor.h"

#include <cstdint>

class ZNavViewControllerDelegate : public kit::WeakAnchor {
public:
    virtual void navigateToIndex(std::int64_t index) = 0;
    virtual void closeView() = 0;
};
