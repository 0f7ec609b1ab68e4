#include "kit/drawing/LayerEffect.h"

#include "kit/drawing/LayerStyle.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace kit {

namespace {

// Qt draws a widget's effect through a painter it opens on the window's surface. Inside another effect drawing
// straight onto that surface the surface is taken, that painter never opens, and what the inner effect draws (the
// border of a table inside a bordered cell) would be lost: it draws through the outer effect's painter instead.
struct OpenPainter {
    QPainter* painter;
    const QWidget* widget;
    QRegion surface;  // the part of the surface the painter may touch, in device pixels
    const OpenPainter* outer;
};
thread_local const OpenPainter* openPainter = nullptr;
// Set while an effect whose own painter Qt could not open draws: Qt warns again as it makes its picture.
thread_local bool drawingWithoutOwnPainter = false;

struct OpenPainterScope {
    const OpenPainter* saved = openPainter;
    ~OpenPainterScope() { openPainter = saved; }
};

// Qt warns each time it cannot open an inner effect's painter: inside an open painter that is the case drawn
// through it, so those warnings are dropped there and every other message goes on as before.
QtMessageHandler nextHandler = nullptr;

void dropRefusedInnerPainter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if ((openPainter || drawingWithoutOwnPainter) && type == QtWarningMsg &&
        (message == QLatin1String("QPainter::begin: A paint device can only be painted by one painter at a time.") ||
         message == QLatin1String("QPainter::translate: Painter not active") ||
         message == QLatin1String("QWidgetEffectSourcePrivate::pixmap: Painter not active")))
        return;
    if (nextHandler)
        nextHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// What Qt let the painter touch when the effect began: the children's painting resets it before the border is drawn.
QRegion surfaceOf(QPainter* painter) {
    return painter->isActive() && painter->paintEngine() ? painter->paintEngine()->systemClip() : QRegion();
}

void clipToSurface(QPainter& p, const QRegion& surface) {
    if (!surface.isEmpty()) p.setClipRegion(p.deviceTransform().inverted().map(surface), Qt::IntersectClip);
}

// Runs `paint` with a painter placed at the widget's origin: the effect's own, else the open one it lies in, held
// to what that one may touch and to what the widget's ancestors show of it.
template <class Paint>
void withPainter(QPainter* own, const QRegion& ownSurface, const QWidget* widget, Paint paint) {
    if (own->isActive()) {
        own->save();
        clipToSurface(*own, ownSurface);
        paint(*own);
        own->restore();
        return;
    }
    for (const OpenPainter* o = openPainter; o && widget; o = o->outer) {
        if (!o->widget->isAncestorOf(widget)) continue;
        QRect shown = widget->rect();
        for (const QWidget* a = widget->parentWidget(); a; a = a == o->widget ? nullptr : a->parentWidget())
            shown &= QRect(widget->mapFrom(a, QPoint()), a->size());
        o->painter->save();
        clipToSurface(*o->painter, o->surface);
        o->painter->translate(widget->mapTo(o->widget, QPoint()));
        o->painter->setClipRect(shown, Qt::IntersectClip);
        paint(*o->painter);
        o->painter->restore();
        return;
    }
}

// Whether the style asks for a picture of its own: a clip of rounded corners, a shadow or an opacity.
bool drawsIntoPicture(const LayerStyle& style) {
    return (style.masksToBounds() && !style.cornerRadii().isZero()) || style.shadow().isVisible() || style.opacity() < 1.0;
}

// An ancestor whose effect draws it into a picture of its own (a shadow, a clip, an opacity) renders this widget
// there: drawn straight, the widget's own painting finds that picture taken and is lost, leaving only the border.
bool insidePictureOfAnotherEffect(const QWidget* widget) {
    for (const QWidget* a = widget ? widget->parentWidget() : nullptr; a; a = a->parentWidget())
        if (const auto* style = LayerStyle::find(a); style && a->graphicsEffect() && drawsIntoPicture(*style)) return true;
    return false;
}

// A view inside that its own effect draws into a picture: Qt cannot open that effect's painter on a surface this
// widget's painter holds, and what it draws through ours is clipped to the region Qt set for it and then lost.
bool holdsPictureOfAnotherEffect(const QWidget* widget) {
    if (!widget) return false;
    const QList<QWidget*> inside = widget->findChildren<QWidget*>();
    return std::any_of(inside.begin(), inside.end(), [](const QWidget* w) {
        const LayerStyle* style = w->graphicsEffect() ? LayerStyle::find(w) : nullptr;
        return style && w->isVisible() && drawsIntoPicture(*style);
    });
}

}  // namespace

LayerEffect::LayerEffect(LayerStyle* style) : style_(style) {
    static const bool installed = [] {
        nextHandler = qInstallMessageHandler(dropRefusedInnerPainter);
        return true;
    }();
    (void)installed;
}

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
    const QWidget* widget = style_->widget();
    const CornerRadii radii = style_->cornerRadii();
    const bool clipsCorners = style_->masksToBounds() && !radii.isZero();
    const qreal opacity = painter->isActive() ? painter->opacity() : 1.0;
    if (!clipsCorners && !style_->shadow().isVisible() && style_->opacity() >= 1.0 && opacity >= 1.0 &&
        !insidePictureOfAnotherEffect(widget) && !holdsPictureOfAnotherEffect(widget)) {
        // Only a border over the widget: drawn straight where the widget is painted. Rendering the widget into a
        // picture of its own makes Qt prepare the whole window first, at every paint of every bordered widget.
        const QRegion surface = surfaceOf(painter);
        {
            OpenPainterScope scope;
            OpenPainter open{painter, widget, surface, openPainter};
            if (painter->isActive() && widget) openPainter = &open;
            drawSource(painter);
        }
        if (widget)
            withPainter(painter, surface, widget, [&](QPainter& p) {
                Painter::strokeRoundedRect(p, QRectF(widget->rect()), radii, style_->borderColor(), style_->borderWidth());
            });
        return;
    }
    QPoint offset;
    QPixmap pixmap;
    {
        // Rendered into a picture of its own: the effects inside open their own painters.
        OpenPainterScope scope;
        openPainter = nullptr;
        const bool wasWithout = std::exchange(drawingWithoutOwnPainter, !painter->isActive());
        pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        drawingWithoutOwnPainter = wasWithout;
    }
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
    withPainter(painter, QRegion(), widget, [&](QPainter& target) { drawComposed(target, image, offset, dpr); });
}

void LayerEffect::drawComposed(QPainter& painter, const QImage& image, QPoint offset, qreal dpr) const {
    painter.save();
    painter.setOpacity(painter.opacity() * style_->opacity());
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
        painter.drawImage(QPointF(offset) + s.offset - QPointF(margin / dpr, margin / dpr), shadow);
    }
    painter.drawImage(QPointF(offset), image);
    painter.restore();
}

}  // namespace kit
