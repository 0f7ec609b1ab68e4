#pragma once
// The application object of every window process: what its event loop dispatches is marked as the windows' work, so
// that the store's guard can tell a screen's statement from a command-line step. When it goes, the work off the main
// thread has ended first, while the event loop can still run what that work asks of the main thread.
#include <QApplication>

namespace kit {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kit
