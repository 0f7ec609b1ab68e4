/*
 * Forwards test requests to the one AlertCenter, so taps and queued answers act on the same alerts
 * the program shows.
 */
#include "kit/alert/AlertTestHook.h"

#include "kit/alert/AlertCenter.h"

#include <QCoreApplication>

namespace kit {

void AlertTestHook::answerNext(int index) { AlertCenter::instance().answerNext(index); }

void AlertTestHook::answerAll(int index) { AlertCenter::instance().answerAll(index); }

void AlertTestHook::reset() { AlertCenter::instance().clearAnswers(); }

QList<AlertView> AlertTestHook::visibleAlerts() { return AlertCenter::instance().visibleAlerts(); }

// With nothing on screen this returns a fresh, empty alert, which equals no other handle because
// comparison is by shared state.
AlertView AlertTestHook::topAlert() {
    const QList<AlertView> alerts = visibleAlerts();
    return alerts.isEmpty() ? AlertView() : alerts.last();
}

void AlertTestHook::tap(const AlertView& alert, int index) { AlertCenter::instance().tap(alert, index); }

// Repeats the pass so that work queued while one pass runs gets further turns.
void AlertTestHook::processEvents() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace kit
