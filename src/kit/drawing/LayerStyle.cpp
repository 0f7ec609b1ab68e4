/*
 * Keeps a widget's look in a child object that is also the widget's event filter. The setters
 * store a value, limited to its range where needed, and call changed(), which refreshes the mask,
 * installs or removes the LayerEffect and asks for a repaint. The background is painted by the
 * event filter; the effect reads the other values back from here while it draws. Once the widget
 * is gone, setters only store.
 */
#include "kit/drawing/LayerStyle.h"

#include "kit/drawing/LayerEffect.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QWidget>
#include <algorithm>

namespace kit {

namespace {
const char* const kLayerStyleName = "kit_layer_style";
}  // namespace

LayerStyle* LayerStyle::find(const QWidget* widget) {
    if (!widget) return nullptr;
    // Direct children only: a deeper search could return the style of a styled view inside this
    // one.
    return widget->findChild<LayerStyle*>(QLatin1String(kLayerStyleName), Qt::FindDirectChildrenOnly);
}

LayerStyle* LayerStyle::of(QWidget* widget) {
    if (!widget) return nullptr;
    if (auto* existing = find(widget)) return existing;
    return new LayerStyle(widget);
}

LayerStyle::LayerStyle(QWidget* widget) : QObject(widget), widget_(widget) {
    setObjectName(QLatin1String(kLayerStyleName));
    widget->installEventFilter(this);
}

void LayerStyle::setBackground(const QBrush& brush) {
    background_ = brush;
    changed();
}

void LayerStyle::setCornerRadii(const CornerRadii& radii) {
    radii_ = radii;
    changed();
}

void LayerStyle::setBorderWidth(qreal width) {
    borderWidth_ = std::max<qreal>(0, width);
    changed();
}

void LayerStyle::setBorderColor(const QColor& color) {
    borderColor_ = color;
    changed();
}

void LayerStyle::setBorder(qreal width, const QColor& color) {
    borderWidth_ = std::max<qreal>(0, width);
    borderColor_ = color;
    changed();
}

void LayerStyle::setShadowColor(const QColor& color) {
    shadowColor_ = color;
    changed();
}

void LayerStyle::setShadowOpacity(qreal opacity) {
    shadowOpacity_ = std::clamp<qreal>(opacity, 0, 1);
    changed();
}

void LayerStyle::setShadowOffset(const QPointF& offset) {
    shadowOffset_ = offset;
    changed();
}

void LayerStyle::setShadowRadius(qreal radius) {
    shadowRadius_ = std::max<qreal>(0, radius);
    changed();
}

Shadow LayerStyle::shadow() const {
    Shadow s;
    QColor c = shadowColor_;
    // The two alphas multiply: a colour of alpha 0.5 at shadow opacity 0.5 gives 0.25.
    c.setAlphaF(static_cast<float>(c.alphaF() * shadowOpacity_));
    s.color = c;
    s.offset = shadowOffset_;
    s.blur = shadowRadius_;
    return s;
}

void LayerStyle::setOpacity(qreal opacity) {
    opacity_ = std::clamp<qreal>(opacity, 0, 1);
    changed();
}

void LayerStyle::setMasksToBounds(bool masks) {
    masksToBounds_ = masks;
    changed();
}

bool LayerStyle::needsEffect() const {
    // The background and unclipped corner radii are absent here because the event filter paints
    // them without an effect.
    return opacity_ < 1.0 || (borderWidth_ > 0 && borderColor_.alpha() > 0) || shadow().isVisible() ||
           (masksToBounds_ && !radii_.isZero());
}

void LayerStyle::updateMask() {
    if (!widget_) return;
    if (masksToBounds_ && !radii_.isZero()) {
        // Every pixel the rounded outline touches, so that the antialiased edge stays inside the mask.
        const QPainterPath shape = Painter::roundedRect(QRectF(widget_->rect()), radii_);
        QPainterPathStroker stroker;
        // A stroke of width 2 reaches one pixel to each side of the outline, so the union grows
        // the shape by one; the intersection below cuts off what passes the widget's edge.
        stroker.setWidth(2);
        const QPainterPath grown = shape.united(stroker.createStroke(shape));
        widget_->setMask(QRegion(grown.toFillPolygon().toPolygon()) & QRegion(widget_->rect()));
        hasMask_ = true;
    } else if (hasMask_) {
        // Clears only a mask that was set above, so one put on the widget by other code survives.
        widget_->clearMask();
        hasMask_ = false;
    }
}

void LayerStyle::changed() {
    if (!widget_) return;
    updateMask();
    if (needsEffect()) {
        if (!effect_) {
            auto* effect = new LayerEffect(this);
            widget_->setGraphicsEffect(effect);  // the widget owns it
            effect_ = effect;
        } else {
            // The effect holds no copy of the style, so a redraw is enough to show new values.
            effect_->update();
        }
    } else if (effect_) {
        widget_->setGraphicsEffect(nullptr);  // deletes it
        effect_ = nullptr;
    }
    widget_->update();
}

bool LayerStyle::eventFilter(QObject* watched, QEvent* event) {
    // The mask is a fixed region in widget coordinates and has to be rebuilt for the new size.
    if (watched == widget_ && event->type() == QEvent::Resize && hasMask_) updateMask();
    if (watched == widget_ && event->type() == QEvent::Paint && background_.style() != Qt::NoBrush) {
        // This painter closes at the end of the block, before the event goes on to the widget,
        // which then paints its own content over the background.
        QPainter p(widget_);
        if (background_.textureImage().isNull() || background_.style() != Qt::TexturePattern) {
            Painter::fillRoundedRect(p, QRectF(widget_->rect()), radii_, background_);
        } else {
            // A pattern colour tiles from the view's origin, clipped to the rounded shape.
            p.setRenderHint(QPainter::Antialiasing, !radii_.isZero());
            p.setClipPath(Painter::roundedRect(QRectF(widget_->rect()), radii_));
            Painter::fillPattern(p, QRectF(widget_->rect()), background_.textureImage());
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kit
