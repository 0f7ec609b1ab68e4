#pragma once
// A view filled with a top-to-bottom gradient from white to light grey.
#include <QRect>
#include <QWidget>

class GradientView : public QWidget {
    Q_OBJECT
public:
    explicit GradientView(const QRect& frame = QRect(), QWidget* parent = nullptr);
    // Gives an existing view the gradient colours again.
    void setupGradientLayer();

    QColor topColor() const { return top_; }
    QColor bottomColor() const { return bottom_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor top_;
    QColor bottom_;
};
