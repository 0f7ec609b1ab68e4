#include "kit/drawing/LayerEffect.h"

#include "kit/drawing/LayerStyle.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

namespace kit {

LayerEffect::LayerEffect(LayerStyle* style) : style_(style) {}

QRectF LayerEffect::boundingRectFor(const QRectF& rect) const {
    if (!style_) return rect;
    const Shadow s = style_->shadow();
    if (!s.isVisible()) return rect;
    const qreal m = s.blur * 2 + 2;
    return rect.united(rect.translated(s.offset).adjusted(-m, -m, m, m));
}

void LayerEffect::draw(QPainter* painter) {
    if (!style_) {
        drawSource(painter);
        return;
    }
    const CornerRadii radii = style_->cornerRadii();
    const bool clipsCorners = style_->masksToBounds() && !radii.isZero();
    if (!clipsCorners && !style_->shadow().isVisible() && style_->opacity() >= 1.0 && painter->opacity() >= 1.0) {
        // Only a border over the widget: drawn straight where the widget is painted. Rendering the widget into a
        // picture of its own makes Qt prepare the whole window first, at every paint of every bordered widget.
        drawSource(painter);
        if (const QWidget* widget = style_->widget())
            Painter::strokeRoundedRect(*painter, QRectF(widget->rect()), radii, style_->borderColor(), style_->borderWidth());
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (pixmap.isNull()) return;
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal dpr = pixmap.devicePixelRatio();
    const QRectF bounds(0, 0, image.width() / dpr, image.height() / dpr);
    {
        QPainter ip(&image);
        ip.scale(dpr, dpr);
        if (clipsCorners) {
            // Composition only touches the pixels a shape covers: erase everything outside the outline.
            QPainterPath outside;
            outside.addRect(bounds.adjusted(-1, -1, 1, 1));
            outside = outside.subtracted(Painter::roundedRect(bounds, radii));
            ip.setRenderHint(QPainter::Antialiasing);
            ip.setCompositionMode(QPainter::CompositionMode_DestinationOut);
            ip.fillPath(outside, Qt::black);
            ip.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        Painter::strokeRoundedRect(ip, bounds, radii, style_->borderColor(), style_->borderWidth());
    }
    image.setDevicePixelRatio(dpr);
    painter->save();
    painter->setOpacity(painter->opacity() * style_->opacity());
    const Shadow s = style_->shadow();
    if (s.isVisible()) {
        const int margin = static_cast<int>(std::ceil(s.blur * 2)) + 2;
        QImage padded(image.width() + 2 * margin, image.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
        padded.fill(Qt::transparent);
        {
            QPainter pp(&padded);
            pp.drawImage(margin, margin, image.copy());
        }
        QImage shadow = Painter::shadowOf(padded, s.color, s.blur * dpr);
        shadow.setDevicePixelRatio(dpr);
        painter->drawImage(QPointF(offset) + s.offset - QPointF(margin / dpr, margin / dpr), shadow);
    }
    painter->drawImage(QPointF(offset), image);
    painter->restore();
}

}  // namespace kit
