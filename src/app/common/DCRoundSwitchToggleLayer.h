#pragma once
// The sliding part of the rounded switch: the tinted on side, the grey off side, the knob's shadow ring and
// the two texts. About twice as wide as the switch; it moves left and right under a still outline.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

class DCRoundSwitchToggleLayer {
public:
    DCRoundSwitchToggleLayer(QString onString, QString offString, QColor onTintColor);

    QString onString;
    QString offString;
    QColor onTintColor;
    // Paint the on side.
    bool drawOnTint = false;
    // Clip the drawing to the switch's visible shape.
    bool clip = true;
    // Draw the two texts: a switch without a value shows neither.
    bool drawTexts = true;

    // In the switch's coordinates.
    QRectF frame;

    // The text font: the corporate font at 0.6 of the height, rounded up.
    QFont labelFont() const;
    void draw(QPainter& p) const;
};
