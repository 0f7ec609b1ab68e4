#pragma once
// The look of a view's layer, applied to any QWidget: background (colour or pattern), corner radius (per
// corner), border, shadow, opacity and clipping of the content to the rounded shape.
//
//     kit::LayerStyle::of(button)->setCornerRadius(4);
//     kit::LayerStyle::of(table)->setBorder(1, Qt::black);
//
// The background is painted under the widget's own painting; border, shadow, opacity and clipping are
// applied to the rendered widget with its children (through a graphics effect, installed only while one of
// them is in use). Do not combine with a QGraphicsEffect of your own on the same widget.
#include "kit/drawing/Painter.h"

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QWidget>

namespace kit {

class LayerEffect;

class LayerStyle : public QObject {
    Q_OBJECT
public:
    // The widget's style, created on first use and owned by the widget.
    static LayerStyle* of(QWidget* widget);
    // The style if the widget has one, else null.
    static LayerStyle* find(const QWidget* widget);

    QWidget* widget() const { return widget_; }

    QBrush background() const { return background_; }
    void setBackground(const QBrush& brush);
    void setBackgroundColor(const QColor& color) { setBackground(QBrush(color)); }
    QColor backgroundColor() const { return background_.style() == Qt::SolidPattern ? background_.color() : QColor(); }

    qreal cornerRadius() const { return radii_.topLeft; }
    void setCornerRadius(qreal radius) { setCornerRadii(CornerRadii::all(radius)); }
    CornerRadii cornerRadii() const { return radii_; }
    void setCornerRadii(const CornerRadii& radii);

    qreal borderWidth() const { return borderWidth_; }
    QColor borderColor() const { return borderColor_; }
    void setBorderWidth(qreal width);
    void setBorderColor(const QColor& color);
    void setBorder(qreal width, const QColor& color);

    // Like a layer: no shadow until the opacity is raised above 0; offset (0, -3) and radius 3 by default.
    QColor shadowColor() const { return shadowColor_; }
    qreal shadowOpacity() const { return shadowOpacity_; }
    QPointF shadowOffset() const { return shadowOffset_; }
    qreal shadowRadius() const { return shadowRadius_; }
    void setShadowColor(const QColor& color);
    void setShadowOpacity(qreal opacity);
    void setShadowOffset(const QPointF& offset);
    void setShadowRadius(qreal radius);
    Shadow shadow() const;

    // The view's alpha: applies to the widget and its children as one group. Descendants that Qt treats as
    // opaque (autoFillBackground with an opaque brush) hide what is under them even while faded.
    qreal opacity() const { return opacity_; }
    void setOpacity(qreal opacity);

    // Clips the widget's content (children included) to the rounded shape. The widget also gets a mask of
    // that shape, so that what lies under its cut corners is painted.
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LayerStyle(QWidget* widget);
    void changed();
    void updateMask();
    bool needsEffect() const;

    QPointer<QWidget> widget_;
    QPointer<LayerEffect> effect_;
    QBrush background_{Qt::NoBrush};
    CornerRadii radii_;
    qreal borderWidth_ = 0;
    QColor borderColor_{Qt::black};
    QColor shadowColor_{Qt::black};
    qreal shadowOpacity_ = 0;
    QPointF shadowOffset_{0, -3};
    qreal shadowRadius_ = 3;
    qreal opacity_ = 1;
    bool masksToBounds_ = false;
    bool hasMask_ = false;
};

}  // namespace kit
