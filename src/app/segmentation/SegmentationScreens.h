#pragma once
// Fills the point-of-sale menu's segmentation slots with this area's screens.
class SegmentationScreens {
public:
    static void install();
};
