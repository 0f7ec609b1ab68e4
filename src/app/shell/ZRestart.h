#pragma once
// The restart of the application, run on a background thread after the home pane has covered the screen:
// a short wait, the unsubscription of the three packages while connected, the stop of the connection, the
// deletion of the package databases, the clean-up of the stored settings, and the end of the process. Every
// step is guarded on its own: a failure is logged and the next step runs; the process always ends, with
// status 1 when a step failed.
#include "app/shell/AppServices.h"

#include <QString>
#include <QStringList>

#include <chrono>

namespace mobile {
class Clock;
}

class ZRestart {
public:
    static constexpr std::chrono::seconds kWait{3};
    static constexpr std::chrono::seconds kStopTimeout{10};

    struct Outcome {
        QStringList deleted;
        bool failed = false;
        int status = 0;
    };

    // Runs every step on the calling thread and ends the process through `services`.
    static Outcome reinicio(AppServices& services, const QString& dataFolder, mobile::Clock& clock);
    // Deletes the files the selection names; answers the deleted paths, and whether any removal failed.
    static QStringList deleteFilesFromDocuments(const QString& folder, bool* failed = nullptr);
};
