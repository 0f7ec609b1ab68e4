#pragma once
// A glossy drawn button in a base colour given as hue, saturation and brightness; darker while pressed.
#include "kit/controls/Button.h"

#include <atomic>

class CoolButton : public kit::Button {
    Q_OBJECT
public:
    // Red: hue 0, full saturation and brightness.
    explicit CoolButton(QWidget* parent = nullptr);
    // Green: 0.4, 1, 0.7.
    static CoolButton* initWithGreen(QWidget* parent = nullptr);

    double hue() const { return hue_; }
    void setHue(double hue) { hue_ = hue; }
    double saturation() const { return saturation_; }
    void setSaturation(double saturation) { saturation_ = saturation; }
    double brightness() const { return brightness_; }
    void setBrightness(double brightness) { brightness_ = brightness; }

    // The brightness the button draws with: 0.1 less while highlighted.
    double effectiveBrightness() const { return isHighlighted() ? brightness_ - 0.1 : brightness_.load(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    CoolButton(double hue, double saturation, double brightness, QWidget* parent);
    void hesitateUpdate();

    std::atomic<double> hue_;
    std::atomic<double> saturation_;
    std::atomic<double> brightness_;
};
