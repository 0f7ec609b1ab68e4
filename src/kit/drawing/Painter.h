#pragma once
// Drawing helpers for a widget's paintEvent: rounded corners per corner, linear gradients with locations,
// gloss, one-pixel lines, arcs, pattern fills and blurred shadows.
#include <QBrush>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <functional>

namespace kit {

// Radii of the four corners; a zero radius keeps that corner square.
struct CornerRadii {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    static CornerRadii all(qreal r) { return {r, r, r, r}; }
    bool isZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
    bool operator==(const CornerRadii&) const = default;
};

// Corners of a rectangle, combinable (a rounded rectangle by corners).
enum class Corner : unsigned { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8, All = 15 };
constexpr Corner operator|(Corner a, Corner b) {
    return static_cast<Corner>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool hasCorner(Corner set, Corner c) { return (static_cast<unsigned>(set) & static_cast<unsigned>(c)) != 0; }
CornerRadii cornerRadii(Corner corners, qreal radius);

// A drop shadow: colour (with its alpha), offset in points (y grows downwards) and blur radius.
struct Shadow {
    QColor color = QColor(0, 0, 0, 85);
    QPointF offset{0, 3};
    qreal blur = 3;

    bool isVisible() const { return color.alpha() > 0; }
};

class Painter {
public:
    static QPainterPath roundedRect(const QRectF& rect, const CornerRadii& radii);
    static QPainterPath roundedRect(const QRectF& rect, qreal radius) { return roundedRect(rect, CornerRadii::all(radius)); }
    static void fillRoundedRect(QPainter& p, const QRectF& rect, const CornerRadii& radii, const QBrush& brush);
    // A border of `width` drawn inside `rect`, following the rounded outline.
    static void strokeRoundedRect(QPainter& p, const QRectF& rect, const CornerRadii& radii, const QColor& color, qreal width);

    // A gradient through `colors` at `locations` (0..1, one per colour; empty spreads them evenly) from `start`
    // to `end`, filling `rect` without extending beyond the end points.
    static QLinearGradient linearGradient(const QList<QColor>& colors, const QList<qreal>& locations, const QPointF& start,
                                          const QPointF& end);
    static void drawLinearGradient(QPainter& p, const QRectF& rect, const QList<QColor>& colors, const QList<qreal>& locations,
                                   const QPointF& start, const QPointF& end);
    // Vertical: `top` at the top edge, `bottom` at the bottom edge.
    static void drawLinearGradient(QPainter& p, const QRectF& rect, const QColor& top, const QColor& bottom);
    // The vertical gradient with a white gloss over its upper half.
    static void drawGlossAndGradient(QPainter& p, const QRectF& rect, const QColor& top, const QColor& bottom);

    // The rectangle moved by half a point and one point smaller, so that a one-point stroke is crisp.
    static QRectF rectFor1PxStroke(const QRectF& rect);
    static void draw1PxStroke(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color);

    // The rectangle whose bottom edge is an arc rising by `arcHeight` in its middle (open at the end).
    static QPainterPath arcPathFromBottomOfRect(const QRectF& rect, qreal arcHeight);

    // Tiles `image` over `rect`, anchored at `origin` (the view's origin for a pattern colour).
    static void fillPattern(QPainter& p, const QRectF& rect, const QImage& image, const QPointF& origin = {});

    // Draws what `draw` paints into `area`, under `shadow`: the shadow of the drawn pixels first, then them.
    static void drawWithShadow(QPainter& p, const QRectF& area, const Shadow& shadow, const std::function<void(QPainter&)>& draw);
    // Text with a shadow (`shadow.blur` 0 gives a sharp copy).
    static void drawTextWithShadow(QPainter& p, const QRectF& rect, int flags, const QString& text, const QColor& color,
                                   const Shadow& shadow);

    // The image with every channel blurred over `radius` points (premultiplied alpha).
    static QImage blurred(const QImage& image, qreal radius);
    // The shadow image of `image`: its alpha in `color`, blurred.
    static QImage shadowOf(const QImage& image, const QColor& color, qreal blur);
};

}  // namespace kit
