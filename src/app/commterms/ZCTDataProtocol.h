#pragma once
// What the condition-lines table tells its list: a row tapped outside edit mode.
#include "kit/controller/WeakAnchor.h"

class ZCTDataProtocol : public kit::WeakAnchor {
public:
    virtual void editDataAtPath(int row) = 0;
};
