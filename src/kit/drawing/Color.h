#pragma once
// Colours as the screens give them: components 0..1 or 0..255 with an alpha, greys by white level, pattern
// images. Every call builds a new value; nothing is cached.
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QString>

namespace kit {

class Color {
public:
    // colorWithRed:green:blue:alpha: with components 0..1 (values outside are clamped).
    static QColor rgb(double red, double green, double blue, double alpha = 1.0);
    // The same with colour components 0..255 (fractions allowed) and alpha 0..1.
    static QColor rgb255(double red, double green, double blue, double alpha = 1.0);
    // colorWithWhite:alpha:, a grey of the given white level 0..1.
    static QColor white(double level, double alpha = 1.0);
    // colorWithHue:saturation:brightness:alpha:, all 0..1.
    static QColor hsb(double hue, double saturation, double brightness, double alpha = 1.0);
    static QColor clear() { return QColor(0, 0, 0, 0); }
    static QColor withAlpha(const QColor& color, double alpha);

    // colorWithPatternImage: a brush that tiles the image from the view's origin. A null image gives a
    // transparent brush.
    static QBrush patternImage(const QImage& image);
    static QBrush patternImageNamed(const QString& name);

    // The platform's named colours.
    static QColor black() { return white(0.0); }
    static QColor darkGray() { return white(1.0 / 3.0); }
    static QColor lightGray() { return white(2.0 / 3.0); }
    static QColor gray() { return white(0.5); }
    static QColor whiteColor() { return white(1.0); }
    static QColor red() { return rgb(1, 0, 0); }
    static QColor green() { return rgb(0, 1, 0); }
    static QColor blue() { return rgb(0, 0, 1); }
    static QColor orange() { return rgb(1, 0.5, 0); }
    static QColor yellow() { return rgb(1, 1, 0); }
    // Grouped-table background and the bars' default blue.
    static QColor groupTableViewBackground() { return rgb255(215, 218, 223); }
    static QColor systemBlue() { return rgb255(0, 122, 255); }
    static QColor barTint() { return rgb255(109, 132, 162); }
};

}  // namespace kit
