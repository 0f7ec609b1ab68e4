/*
 * Drawing helpers for shapes, gradients, patterns, blurs and shadows, used by the layer style and
 * its effect. Shapes are built as paths by roundedRect(), which the fill and stroke calls share.
 * Soft shadows go through a chain: drawWithShadow() records the drawing in a transparent picture,
 * shadowOf() turns that into a flat silhouette in the shadow colour, and blurred() softens it. The
 * shadow is then drawn first and the recorded picture over it.
 */
#include "kit/drawing/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kit {

CornerRadii cornerRadii(Corner corners, qreal radius) {
    CornerRadii r;
    if (hasCorner(corners, Corner::TopLeft)) r.topLeft = radius;
    if (hasCorner(corners, Corner::TopRight)) r.topRight = radius;
    if (hasCorner(corners, Corner::BottomRight)) r.bottomRight = radius;
    if (hasCorner(corners, Corner::BottomLeft)) r.bottomLeft = radius;
    return r;
}

QPainterPath Painter::roundedRect(const QRectF& rect, const CornerRadii& radii) {
    QPainterPath path;
    if (rect.isEmpty()) return path;
    // No radius may pass half the shorter side, or neighbouring arcs would overlap: a 100 x 20
    // rectangle with radius 30 gets 10 and becomes a pill.
    const qreal maxR = std::min(rect.width(), rect.height()) / 2.0;
    const qreal tl = std::clamp(radii.topLeft, 0.0, maxR);
    const qreal tr = std::clamp(radii.topRight, 0.0, maxR);
    const qreal br = std::clamp(radii.bottomRight, 0.0, maxR);
    const qreal bl = std::clamp(radii.bottomLeft, 0.0, maxR);
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    path.moveTo(l + tl, t);
    path.lineTo(r - tr, t);
    // Qt counts angles anticlockwise from three o'clock, so each corner sweeps by -90 to keep the
    // outline running clockwise on screen. Each arc begins where the line before it ended.
    if (tr > 0) path.arcTo(QRectF(r - 2 * tr, t, 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r, b - br);
    if (br > 0) path.arcTo(QRectF(r - 2 * br, b - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(l + bl, b);
    if (bl > 0) path.arcTo(QRectF(l, b - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(l, t + tl);
    if (tl > 0) path.arcTo(QRectF(l, t, 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

void Painter::fillRoundedRect(QPainter& p, const QRectF& rect, const CornerRadii& radii, const QBrush& brush) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, !radii.isZero());
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    if (radii.isZero())
        p.drawRect(rect);
    else
        p.drawPath(roundedRect(rect, radii));
    p.restore();
}

void Painter::strokeRoundedRect(QPainter& p, const QRectF& rect, const CornerRadii& radii, const QColor& color, qreal width) {
    if (width <= 0 || color.alpha() == 0) return;
    // The border lies inside the bounds: fill the ring between the outline and the outline inset by width.
    const QPainterPath outer = roundedRect(rect, radii);
    // Taking the width off each radius keeps the ring evenly thick round the corners: radius 4
    // with a border of 1 has an inner radius of 3. A radius smaller than the border gives a square
    // inner corner.
    CornerRadii inner{std::max<qreal>(0, radii.topLeft - width), std::max<qreal>(0, radii.topRight - width),
                      std::max<qreal>(0, radii.bottomRight - width), std::max<qreal>(0, radii.bottomLeft - width)};
    QPainterPath ring = outer;
    const QRectF in = rect.adjusted(width, width, -width, -width);
    // When the border fills the whole shape, such as width 20 on a height of 40, there is no hole
    // to cut and the full outline is filled.
    if (!in.isEmpty()) ring.addPath(roundedRect(in, inner));
    // Both outlines run the same way round, so a winding fill would colour the middle as well.
    ring.setFillRule(Qt::OddEvenFill);
    p.save();
    // Square corners with a whole-number width need no smoothing; rounded corners or a fractional
    // width do.
    p.setRenderHint(QPainter::Antialiasing, !radii.isZero() || std::fmod(width, 1.0) != 0.0);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(ring);
    p.restore();
}

QLinearGradient Painter::linearGradient(const QList<QColor>& colors, const QList<qreal>& locations, const QPointF& start,
                                        const QPointF& end) {
    QLinearGradient g(start, end);
    g.setSpread(QGradient::PadSpread);
    const auto n = colors.size();
    for (qsizetype i = 0; i < n; ++i) {
        qreal at = 0;
        // Locations count only when there is one for each colour; otherwise the stops are spread
        // evenly, so three colours fall at 0, 0.5 and 1. A single colour sits at 0 and the pad
        // spread extends it everywhere.
        if (locations.size() == n)
            at = locations[i];
        else if (n > 1)
            at = static_cast<qreal>(i) / static_cast<qreal>(n - 1);
        g.setColorAt(std::clamp(at, 0.0, 1.0), colors[i]);
    }
    return g;
}

void Painter::drawLinearGradient(QPainter& p, const QRectF& rect, const QList<QColor>& colors, const QList<qreal>& locations,
                                 const QPointF& start, const QPointF& end) {
    // Without this test an empty colour list would paint Qt's default gradient, black to white.
    if (colors.isEmpty() || rect.isEmpty()) return;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(linearGradient(colors, locations, start, end));
    p.drawRect(rect);
    p.restore();
}

void Painter::drawLinearGradient(QPainter& p, const QRectF& rect, const QColor& top, const QColor& bottom) {
    drawLinearGradient(p, rect, {top, bottom}, {0.0, 1.0}, QPointF(rect.center().x(), rect.top()),
                       QPointF(rect.center().x(), rect.bottom()));
}

void Painter::drawGlossAndGradient(QPainter& p, const QRectF& rect, const QColor& top, const QColor& bottom) {
    drawLinearGradient(p, rect, top, bottom);
    // The gloss lies over the upper half only and must come after the base gradient: white fading
    // from about 35% opacity (89 of 255) to about 10% (26).
    const QRectF upper(rect.x(), rect.y(), rect.width(), rect.height() / 2.0);
    drawLinearGradient(p, upper, QColor(255, 255, 255, 89), QColor(255, 255, 255, 26));
}

QRectF Painter::rectFor1PxStroke(const QRectF& rect) {
    // A pen of width 1 is centred on its path, so the path moves in by half a pixel: (0, 0, 10,
    // 10) becomes (0.5, 0.5, 9, 9), whose stroke covers whole pixels inside the original bounds.
    return QRectF(rect.x() + 0.5, rect.y() + 0.5, rect.width() - 1, rect.height() - 1);
}

void Painter::draw1PxStroke(QPainter& p, const QPointF& from, const QPointF& to, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(color, 1);
    // A square cap covers the end point, which a flat cap would leave out.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    // Qt's aliased one-pixel lines already cover whole pixels at integer coordinates.
    p.drawLine(from, to);
    p.restore();
}

QPainterPath Painter::arcPathFromBottomOfRect(const QRectF& rect, qreal arcHeight) {
    QPainterPath path;
    // Without an arc height or a width the formula below would divide by zero or have no chord, so
    // the plain rectangle is returned.
    if (arcHeight <= 0 || rect.width() <= 0) {
        path.moveTo(rect.bottomLeft());
        path.lineTo(rect.bottomRight());
        path.lineTo(rect.topRight());
        path.lineTo(rect.topLeft());
        path.lineTo(rect.bottomLeft());
        return path;
    }
    const QRectF arcRect(rect.x(), rect.bottom() - arcHeight, rect.width(), arcHeight);
    // Radius of the circle through both bottom corners and the top of the arc, from its height h
    // and chord w: h / 2 + w² / 8h. For w = 100 and h = 10 that is 5 + 125 = 130.
    const qreal radius = arcRect.height() / 2.0 + (arcRect.width() * arcRect.width()) / (8.0 * arcRect.height());
    const QPointF centre(arcRect.x() + arcRect.width() / 2.0, arcRect.y() + radius);
    // Angle between the horizontal and the line from the centre to a bottom corner. With width 100
    // and radius 130 it is acos(50 / 130), about 67.4 degrees, so the arc starts at 112.6 and
    // sweeps about -45.2.
    const qreal angle = std::acos(std::clamp(arcRect.width() / (2.0 * radius), -1.0, 1.0)) * 180.0 / std::numbers::pi;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // From the bottom left corner over the top of the arc to the bottom right corner (y grows downwards).
    path.arcMoveTo(circle, 180.0 - angle);
    path.arcTo(circle, 180.0 - angle, -(180.0 - 2.0 * angle));
    path.lineTo(rect.topRight());
    path.lineTo(rect.topLeft());
    path.lineTo(rect.bottomLeft());
    return path;
}

void Painter::fillPattern(QPainter& p, const QRectF& rect, const QImage& image, const QPointF& origin) {
    if (image.isNull() || rect.isEmpty()) return;
    p.save();
    QBrush brush(image);
    QTransform t;
    t.translate(origin.x(), origin.y());
    // A texture brush is anchored at the painter's origin, not at the rectangle; the transform
    // moves a tile corner to the given origin, so rect only decides which part of the tiling
    // shows.
    brush.setTransform(t);
    p.setPen(Qt::NoPen);
    p.setBrush(brush);
    p.drawRect(rect);
    p.restore();
}

QImage Painter::blurred(const QImage& source, qreal radius) {
    // Averaging premultiplied values keeps the colour of transparent pixels from bleeding into the
    // edges.
    QImage img = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The box reaches half the radius to each side: radius 3 gives r = 2 and a box of 5 pixels.
    // Radii below 1 round to 0 and return the picture unblurred.
    const int r = static_cast<int>(std::lround(radius / 2.0));
    if (r <= 0 || img.isNull()) return img;
    const int w = img.width(), h = img.height();
    auto pass = [&](bool horizontal) {
        const int lines = horizontal ? h : w;
        const int len = horizontal ? w : h;
        // Results are written back into the same picture, so each row or column is copied first;
        // otherwise the sum would read pixels already blurred.
        std::vector<QRgb> line(static_cast<size_t>(len));
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < len; ++i)
                line[i] = horizontal ? reinterpret_cast<const QRgb*>(img.constScanLine(l))[i]
                                     : reinterpret_cast<const QRgb*>(img.constScanLine(i))[l];
            // A running box sum over [i - r, i + r], treating pixels outside as transparent.
            int sa = 0, sr = 0, sg = 0, sb = 0;
            // Starts with the window of pixel 0, whose left half lies outside the picture. From
            // there each step adds the pixel entering and subtracts the one leaving, so the cost
            // per pixel does not grow with r.
            for (int i = 0; i <= std::min(r, len - 1); ++i) {
                sa += qAlpha(line[i]);
                sr += qRed(line[i]);
                sg += qGreen(line[i]);
                sb += qBlue(line[i]);
            }
            // The divisor stays at the full box size near the edges too, which makes the picture
            // fade out there. Callers leave a transparent margin so that a shadow is not cut off.
            const int n = 2 * r + 1;
            for (int i = 0; i < len; ++i) {
                const QRgb out = qRgba(sr / n, sg / n, sb / n, sa / n);
                if (horizontal)
                    reinterpret_cast<QRgb*>(img.scanLine(l))[i] = out;
                else
                    reinterpret_cast<QRgb*>(img.scanLine(i))[l] = out;
                const int add = i + r + 1, sub = i - r;
                if (add < len) {
                    sa += qAlpha(line[add]);
                    sr += qRed(line[add]);
                    sg += qGreen(line[add]);
                    sb += qBlue(line[add]);
                }
                if (sub >= 0) {
                    sa -= qAlpha(line[sub]);
                    sr -= qRed(line[sub]);
                    sg -= qGreen(line[sub]);
                    sb -= qBlue(line[sub]);
                }
            }
        }
    };
    // Three box passes approximate a Gaussian.
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
    return img;
}

QImage Painter::shadowOf(const QImage& image, const QColor& color, qreal blur) {
    QImage shadow(image.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    QPainter sp(&shadow);
    sp.drawImage(0, 0, image);
    // SourceIn replaces the colours but keeps the coverage: each pixel becomes the shadow colour
    // scaled by the alpha of the image.
    sp.setCompositionMode(QPainter::CompositionMode_SourceIn);
    sp.fillRect(shadow.rect(), color);
    // Ended by hand so that no painter is still open on the picture when it is blurred or
    // returned.
    sp.end();
    return blur > 0 ? blurred(shadow, blur) : shadow;
}

void Painter::drawWithShadow(QPainter& p, const QRectF& area, const Shadow& shadow, const std::function<void(QPainter&)>& draw) {
    if (!draw) return;
    if (!shadow.isVisible()) {
        draw(p);
        return;
    }
    // Three passes spread the shadow by 3r pixels, which this margin covers: blur 3 gives r = 2, a
    // spread of 6 and a margin of 8. The offset needs no room, as the finished shadow is moved as
    // a whole.
    const int margin = static_cast<int>(std::ceil(shadow.blur * 2)) + 2;
    const QRect box = area.toAlignedRect().adjusted(-margin, -margin, margin, margin);
    QImage layer(box.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        // Only hints, font, pen and brush are carried over. The transform, clip and opacity of p
        // take effect when the two pictures are drawn onto it, and would apply twice if copied
        // here.
        lp.setRenderHints(p.renderHints());
        lp.setFont(p.font());
        lp.setPen(p.pen());
        lp.setBrush(p.brush());
        // Lets draw use the caller's coordinates although the layer starts at the corner of the
        // box. Whatever it paints beyond the box is lost.
        lp.translate(-box.topLeft());
        draw(lp);
    }
    const QImage shadowImage = shadowOf(layer, shadow.color, shadow.blur);
    p.drawImage(QPointF(box.topLeft()) + shadow.offset, shadowImage);
    p.drawImage(box.topLeft(), layer);
}

void Painter::drawTextWithShadow(QPainter& p, const QRectF& rect, int flags, const QString& text, const QColor& color,
                                 const Shadow& shadow) {
    // A sharp shadow is just the same text drawn earlier at the offset, so it needs no
    // intermediate picture or blur. The shadow goes first so that the text covers it.
    if (shadow.isVisible() && shadow.blur <= 0) {
        p.save();
        p.setPen(shadow.color);
        p.drawText(rect.translated(shadow.offset), flags, text);
        p.restore();
        p.save();
        p.setPen(color);
        p.drawText(rect, flags, text);
        p.restore();
        return;
    }
    drawWithShadow(p, rect, shadow, [&](QPainter& lp) {
        lp.setPen(color);
        lp.drawText(rect, flags, text);
    });
}

}  // namespace kit
