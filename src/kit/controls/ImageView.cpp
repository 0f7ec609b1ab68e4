/*
 * Paints one of two images into a rectangle that contentRect() works out from the content mode,
 * the image size and the widget's bounds. The setters store a value and ask for a repaint; the
 * geometry is computed afresh at each paint, so nothing has to be kept in step on a resize. The
 * widget's own size follows the image only in the constructor and in sizeToFit().
 */
#include "kit/controls/ImageView.h"

#include "kit/drawing/LayerStyle.h"

#include <QPainter>
#include <algorithm>

namespace kit {

ImageView::ImageView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!image.isNull()) resize(image.size());
}

void ImageView::setImage(const QImage& image) {
    image_ = image;
    update();
}

void ImageView::setHighlightedImage(const QImage& image) {
    highlightedImage_ = image;
    update();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

void ImageView::setContentMode(ContentMode mode) {
    mode_ = mode;
    update();
}

void ImageView::setBackgroundColor(const QColor& color) { LayerStyle::of(this)->setBackgroundColor(color); }

void ImageView::sizeToFit() {
    if (!image_.isNull()) resize(image_.size());
}

QRectF ImageView::contentRect(ContentMode mode, const QSizeF& imageSize, const QRectF& bounds) {
    // Also keeps the divisions by width and height below from dividing by zero.
    if (imageSize.isEmpty()) return {};
    const qreal w = imageSize.width(), h = imageSize.height();
    switch (mode) {
        case ContentMode::ScaleToFill:
            return bounds;
        case ContentMode::ScaleAspectFit:
        case ContentMode::ScaleAspectFill: {
            // A 200 x 100 image in 100 x 100 bounds has factors 0.5 and 1. Fit takes the smaller
            // and gives 100 x 50 at (0, 25); fill takes the larger and gives 200 x 100 at (-50,
            // 0).
            const qreal sx = bounds.width() / w, sy = bounds.height() / h;
            const qreal s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
            const QSizeF size(w * s, h * s);
            return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
        }
        default:
            break;
    }
    // Both axes start centred and the edge modes then replace one or both: Top changes only y,
    // TopLeft changes x and y. An image larger than the bounds gets a negative offset and sticks
    // out evenly.
    qreal x = bounds.left() + (bounds.width() - w) / 2;
    qreal y = bounds.top() + (bounds.height() - h) / 2;
    if (mode == ContentMode::Left || mode == ContentMode::TopLeft || mode == ContentMode::BottomLeft) x = bounds.left();
    if (mode == ContentMode::Right || mode == ContentMode::TopRight || mode == ContentMode::BottomRight) x = bounds.right() - w;
    if (mode == ContentMode::Top || mode == ContentMode::TopLeft || mode == ContentMode::TopRight) y = bounds.top();
    if (mode == ContentMode::Bottom || mode == ContentMode::BottomLeft || mode == ContentMode::BottomRight)
        y = bounds.bottom() - h;
    return QRectF(x, y, w, h);
}

void ImageView::paintEvent(QPaintEvent*) {
    // Without a highlighted image, the normal one stays in the highlighted state.
    const QImage& image = highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
    if (image.isNull()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Aspect fill and the unscaled modes can give a rectangle larger than the widget.
    p.setClipRect(rect());
    p.drawImage(contentRect(mode_, image.size(), QRectF(rect())), image);
}

}  // namespace kit
