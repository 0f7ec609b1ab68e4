#pragma once
// The tablet screen: 1024x768 points at one pixel per point, landscape, with the 20-point status strip
// drawn at the top. Everything else is laid out in the content area below it.
#include <QWidget>

namespace kit {

class Window : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kStatusStripHeight = 20;

    explicit Window(QWidget* parent = nullptr);

    // The area under the status strip (1024x748 in landscape).
    QWidget* contentArea() const { return content_; }

    bool isLandscape() const { return landscape_; }
    void setLandscape(bool landscape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutContent();

    QWidget* content_;
    bool landscape_ = true;
};

}  // namespace kit
