#pragma once
// The desktop's moments as the application delegate's life cycle: the application's state (active,
// inactive, hidden), the window minimized and restored, and the window's close. Coming back to the front
// after the window was minimized or the application hidden is the return to the foreground; a window that
// only lost the focus resigns and becomes active again, as on the device.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class ApplicationLifeCycle : public QObject {
public:
    // What the application delegate does at each moment; an empty one does nothing.
    struct Moments {
        std::function<void()> willResignActive;
        std::function<void()> didEnterBackground;
        std::function<void()> willEnterForeground;
        std::function<void()> didBecomeActive;
        std::function<void()> willTerminate;
    };

    // Watches the application's state and `window`'s minimizing and closing while both live.
    ApplicationLifeCycle(QWidget& window, Moments moments);
    ~ApplicationLifeCycle() override;

    // The application reached `state` (the application object's signal lands here).
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Phase { Launching, Active, Inactive, Background, Terminated };
    void enterBackground();
    static void run(const std::function<void()>& moment);

    QPointer<QWidget> window_;
    Moments moments_;
    Phase phase_ = Phase::Launching;
};
