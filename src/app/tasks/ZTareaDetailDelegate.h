#pragma once
// What the task detail reports to whoever opened it: open the task's partner or activity, or the task was
// closed or cancelled.
#include "SUP_MIRVOTASK.h"
#include "kit/controller/WeakAnchor.h"

#include <QString>

#include <memory>
#include <optional>

class ZTareaDetailDelegate : public kit::WeakAnchor {
public:
    virtual void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) = 0;
    virtual void dNavigateToACTVT(const std::optional<QString>& activityId) = 0;
    virtual void eliminarTarea(const std::shared_ptr<SUP_MIRVOTASK>& tarea) = 0;
};
