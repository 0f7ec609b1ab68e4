#include "kit/Application.h"

#include "foundation/Dispatch.h"
#include "mobile/db/StatementGuard.h"

namespace kit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

// After main returns the statics go: a job still running then would read freed metadata and its write be cut off.
Application::~Application() { foundation::endBackgroundWork(); }

bool Application::notify(QObject* receiver, QEvent* event) {
    const mobile::statementguard::DispatchedWork work;
    return QApplication::notify(receiver, event);
}

}  // namespace kit
