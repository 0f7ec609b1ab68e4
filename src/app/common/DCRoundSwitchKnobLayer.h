#pragma once
// The round knob of the switch; a shade darker while it is held.
#include <QRectF>

class QPainter;

class DCRoundSwitchKnobLayer {
public:
    // In the switch's coordinates.
    QRectF frame;

    bool gripped() const { return gripped_; }
    // Returns whether the look changed (the owner redraws).
    bool setGripped(bool gripped);

    void draw(QPainter& p) const;

private:
    bool gripped_ = false;
};
