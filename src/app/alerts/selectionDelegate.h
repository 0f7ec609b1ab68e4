#pragma once
// What a card strip tells its owner: a card was tapped (row = card index, section = strip priority number).
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"

class selectionDelegate : public kit::WeakAnchor {
public:
    virtual void showDetailForPath(const kit::IndexPath& path) = 0;
};
