#pragma once
// The drawn alert: the screen dimmed and, centred, a rounded box with the title, the message and the
// buttons (side by side when there are two, stacked otherwise; the cancel button in bold).
#include "kit/alert/AlertView.h"

#include <QList>
#include <QRect>
#include <QWidget>

namespace kit {

class AlertWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBoxWidth = 270;
    static constexpr int kButtonHeight = 44;

    explicit AlertWidget(QWidget* host);

    void setAlert(const AlertView& alert);
    AlertView alert() const { return alert_; }
    // The box and the buttons' rectangles, in this widget's coordinates.
    QRect boxRect() const { return box_; }
    QRect buttonRect(int index) const { return buttons_.value(index); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void relayout();
    int buttonAt(const QPoint& pos) const;

    AlertView alert_;
    QRect box_;
    QRect titleRect_;
    QRect messageRect_;
    QList<QRect> buttons_;
    int pressed_ = -1;
};

}  // namespace kit
