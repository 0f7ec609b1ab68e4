#pragma once
// What the task list asks of the home pane: open the business partner or the activity of a task, and refresh
// after a task was closed, cancelled or received.
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <optional>

class ZTareaListDelegate : public kit::WeakAnchor {
public:
    virtual void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) = 0;
    virtual void dNavigateToACTVT(const std::optional<QString>& activityId) = 0;
    virtual void updateForFinalTask() = 0;
    virtual void recibidoTask() = 0;
    // From any thread: runs updateForFinalTask on the main thread and waits for it.
    virtual void updateOnMainThread() = 0;
};
