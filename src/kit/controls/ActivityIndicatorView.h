/*
 * Declares a widget that sizes itself from its style, lets mouse events through and is run by its
 * owner through startAnimating and stopAnimating.
 */
#pragma once
// The spinning activity indicator. Hidden while stopped unless told otherwise.
#include <QColor>
#include <QWidget>

class QTimer;

namespace kit {

class ActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    enum class Style { WhiteLarge, White, Gray };

    explicit ActivityIndicatorView(Style style = Style::White, QWidget* parent = nullptr);

    Style activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(Style style);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
    // Invalid until set; painting then takes grey for Style::Gray and white for the others.
    QColor color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    // Index of the brightest spoke, 0 to 11.
    int step_ = 0;
    // A QObject child of this widget, which deletes it.
    QTimer* timer_;
};

}  // namespace kit
