/*
 * Builds QColor and QBrush values from components given as fractions, clamping each to 0..1 so
 * that out-of-range input gives the nearest valid colour.
 */
#include "kit/drawing/Color.h"

#include "kit/drawing/Images.h"

#include <algorithm>

namespace kit {

namespace {
double colorClamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

QColor Color::rgb(double red, double green, double blue, double alpha) {
    return QColor::fromRgbF(static_cast<float>(colorClamp01(red)), static_cast<float>(colorClamp01(green)),
                            static_cast<float>(colorClamp01(blue)), static_cast<float>(colorClamp01(alpha)));
}

QColor Color::rgb255(double red, double green, double blue, double alpha) {
    return rgb(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

QColor Color::white(double level, double alpha) { return rgb(level, level, level, alpha); }

// Hue is a fraction of the circle, so 120 degrees is 1/3. It is clamped, not wrapped: 1.25 becomes
// 1.0, not 0.25.
QColor Color::hsb(double hue, double saturation, double brightness, double alpha) {
    return QColor::fromHsvF(static_cast<float>(colorClamp01(hue)), static_cast<float>(colorClamp01(saturation)),
                            static_cast<float>(colorClamp01(brightness)), static_cast<float>(colorClamp01(alpha)));
}

QColor Color::withAlpha(const QColor& color, double alpha) {
    QColor c = color;
    c.setAlphaF(static_cast<float>(colorClamp01(alpha)));
    return c;
}

QBrush Color::patternImage(const QImage& image) {
    if (image.isNull()) return QBrush(clear());
    return QBrush(image);
}

QBrush Color::patternImageNamed(const QString& name) { return patternImage(Images::named(name)); }

}  // namespace kit
