#pragma once
// Tells the user of refused changes at the end of a synchronization, whichever road ran it (the user's run, the
// daily prompt, the start-up, a screen's background run): one alert per run naming each refused change, why, and
// what was undone with it. The shell keeps one for its life; the synchronization screen shares showUnshown.
#include "foundation/ObserverToken.h"

#include <QObject>

class RefusalNotice : public QObject {
public:
    RefusalNotice();
    ~RefusalNotice() override;

    // Shows what no run has announced yet, if anything; answers whether it showed an alert.
    static bool showUnshown();
    // Whether the shell heard refusals since the last end-of-run message (at first: those no run has told yet),
    // taking them for this end, on the main thread: a run with refusals ends with its own message, never with the
    // success banner.
    static bool takeRefusalsOfTheRun();

private:
    foundation::ObserverToken refused_;
    foundation::ObserverToken ended_;
    bool refusedInRun_ = false;
};
