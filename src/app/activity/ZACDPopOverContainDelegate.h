#pragma once
// Told the code of the objective or result chosen in the list popover.
#include "kit/controller/WeakAnchor.h"

#include <string>

class ZACDPopOverContainDelegate : public kit::WeakAnchor {
public:
    virtual void containDidSelect(const std::string& code, bool obj) = 0;
};
