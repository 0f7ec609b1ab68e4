/*
 * Runs a save on a worker lane, turns an exception into a logged failure, and goes back to the
 * main thread for the alert and the callback.
 */
#include "app/common/LaneWrite.h"

#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/PackageDataWorker.h"
#include "foundation/Dispatch.h"
#include "kit/alert/AlertView.h"
#include "mobile/log/Logger.h"

#include <QPointer>

#include <exception>

namespace LaneWrite {

void queue(const std::string& lane, QObject* owner, const std::string& whose, std::function<void()> write, const QString& failure,
           std::function<void(bool)> landed) {
    // The write may outlast its owner; this weak pointer decides later whether `landed` runs,
    // while the alert does not depend on it.
    QPointer<QObject> self(owner);
    PackageDataWorker::inOrder(lane, whose, [self, whose, write = std::move(write), failure, landed = std::move(landed)] {
        bool written = true;
        // Nothing thrown by the write may skip the call posted below, or the user and `landed`
        // would not hear of the failure.
        try {
            write();
        } catch (const std::exception& e) {
            written = false;
            MLOG_ERROR("Error al guardar los datos %@: %@", whose, e.what());
        } catch (...) {
            written = false;
            MLOG_ERROR("Error al guardar los datos %@: error desconocido", whose);
        }
        foundation::mainAsync([self, written, failure, landed] {
            if (!written && !failure.isEmpty())
                kit::AlertView(AlertTitles::kError, failure, nullptr, ButtonTexts::kAceptar).show();
            // Checked here and not before posting, since the owner may go while the call waits.
            if (self && landed) landed(written);
        });
    });
}

}  // namespace LaneWrite
