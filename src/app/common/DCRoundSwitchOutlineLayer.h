#pragma once
// The still outline of the rounded switch: an inner gloss and a soft-shadowed grey rim.
#include <QRectF>

class QPainter;

class DCRoundSwitchOutlineLayer {
public:
    // In the toggle layer's coordinates; kept so that the outline does not move with it.
    QRectF frame;

    void draw(QPainter& p) const;
};
