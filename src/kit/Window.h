#pragma once
// The tablet screen: 1024x768 points at one pixel per point, landscape, with the 20-point status strip
// drawn at the top. Everything else is laid out in the content area below it, starting with the root view
// controller's view, which follows the content area's size.
#include "kit/controller/InterfaceOrientation.h"

#include <QPointer>
#include <QWidget>

namespace kit {

class ViewController;

class Window : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kStatusStripHeight = 20;

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // The area under the status strip (1024x748 in landscape).
    QWidget* contentArea() const { return content_; }

    // The window's root screen: adopted, its view fills the content area; a replaced root is released.
    ViewController* rootViewController() const;
    void setRootViewController(ViewController* controller);

    // The orientation of the status bar, process-wide as on the device (landscape unless a test sets it).
    // Every window takes the matching size.
    static InterfaceOrientation statusBarOrientation();
    static void setStatusBarOrientation(InterfaceOrientation orientation);
    // How the tablet is held (landscape unless the launch or a test says otherwise); setting it turns the interface
    // with it. The window is the tablet's screen: a layout check holds every window to this orientation's size.
    static InterfaceOrientation deviceOrientation();
    static void setDeviceOrientation(InterfaceOrientation orientation);
    static QSize screenSize(InterfaceOrientation orientation);
    bool isLandscape() const { return kit::isLandscape(statusBarOrientation()); }
    // The tablet screen's size in the current orientation, whatever the desktop's screen is.
    static QSize screenSize();
    void setLandscape(bool landscape);

    // The window alerts and loose popovers go to: the most recently shown live window, else the newest.
    static Window* keyWindow();

    // The time the status strip shows ("HH:mm", device time); it follows the clock while the window is shown.
    QString statusTime() const { return statusTime_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void layoutContent();
    // Refreshes the strip's time and schedules the next refresh at the next minute.
    void tickClock();

    QWidget* content_;
    QString statusTime_;
    int clockRun_ = 0;  // a hidden window's pending tick finds its run ended
    QPointer<ViewController> root_;
};

}  // namespace kit
