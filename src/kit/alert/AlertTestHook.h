#pragma once
// For tests: answer the next alert (or every alert) with a button index, tap a visible alert, and read the
// alerts on screen. Answers are given on the next turn of the event loop after the alert shows.
#include "kit/alert/AlertView.h"

#include <QList>

namespace kit {

class AlertTestHook {
public:
    static void answerNext(int index);
    static void answerAll(int index);
    // Forgets queued and standing answers.
    static void reset();

    static QList<AlertView> visibleAlerts();
    // The alert on top, or a null handle... check visibleAlerts() first.
    static AlertView topAlert();
    // A tap on a button of a visible alert.
    static void tap(const AlertView& alert, int index);
    // Lets queued work run: alerts shown from other threads, pending answers.
    static void processEvents();
};

}  // namespace kit
