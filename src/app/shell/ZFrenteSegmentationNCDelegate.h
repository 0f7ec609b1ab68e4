#pragma once
// What the non-beer fronts panel tells the point-of-sale header once it has queued a front change.
#include "kit/controller/WeakAnchor.h"

class ZFrenteSegmentationNCDelegate : public kit::WeakAnchor {
public:
    virtual void initSave() = 0;
};
