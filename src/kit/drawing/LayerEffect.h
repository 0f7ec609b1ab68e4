#pragma once
// The graphics effect behind LayerStyle: renders the widget with its children, clips it to the rounded
// shape, draws the border over it, casts the shadow and applies the group opacity.
#include <QGraphicsEffect>
#include <QPointer>

namespace kit {

class LayerStyle;

class LayerEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    explicit LayerEffect(LayerStyle* style);

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    // The widget's picture (clipped and bordered) with its shadow and opacity, at the picture's offset.
    void drawComposed(QPainter& painter, const QImage& image, QPoint offset, qreal dpr) const;

    QPointer<LayerStyle> style_;
};

}  // namespace kit
