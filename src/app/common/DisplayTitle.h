#pragma once
// The pin of the point-of-sale map: a coordinate with a title and a subtitle.
#include "kit/map/MapAnnotation.h"

class DisplayTitle : public kit::MapAnnotation {
public:
    DisplayTitle() = default;
};
