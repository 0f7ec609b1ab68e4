#pragma once
// The application object of every window process: what its event loop dispatches is marked as the windows' work, so
// that the store's guard can tell a screen's statement from a command-line step.
#include <QApplication>

namespace kit {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kit
