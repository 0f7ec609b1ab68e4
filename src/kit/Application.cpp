#include "kit/Application.h"

#include "mobile/db/StatementGuard.h"

namespace kit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    const mobile::statementguard::DispatchedWork work;
    return QApplication::notify(receiver, event);
}

}  // namespace kit
