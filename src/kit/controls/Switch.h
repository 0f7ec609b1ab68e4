#pragma once
// The on/off switch: a tap flips it, a drag moves the knob and the release settles on the nearer side; the
// user's changes send value-changed, programmatic ones do not.
#include "kit/controls/Control.h"

#include <QPointer>

class QVariantAnimation;

namespace kit {

class Switch : public Control {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    QColor onTintColor() const { return onTint_; }
    void setOnTintColor(const QColor& color);
    QString onText() const { return onText_; }
    void setOnText(const QString& text);
    QString offText() const { return offText_; }
    void setOffText(const QString& text);

    // 0 = off, 1 = on; in between while the knob moves.
    qreal knobPosition() const { return knob_; }
    QSize sizeHint() const override { return QSize(77, 27); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool beginTracking(const QPoint& pos) override;
    bool continueTracking(const QPoint& pos) override;
    void endTracking(const QPoint& pos, bool inside) override;
    void cancelTracking() override;

private:
    void moveKnob(qreal to, bool animated);
    qreal travel() const;

    bool on_ = false;
    qreal knob_ = 0;
    QColor onTint_;
    QString onText_ = QStringLiteral("SÍ");
    QString offText_ = QStringLiteral("NO");
    QPoint pressPos_;
    qreal pressKnob_ = 0;
    bool dragged_ = false;
    QPointer<QVariantAnimation> animation_;
};

}  // namespace kit
