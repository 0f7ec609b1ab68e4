#pragma once
// The planner's writes to an open activity: planning (PLAN_ACTVT, or into the pending creation), each all or
// nothing. A write that is refused (the creation waits for the back end) or fails leaves the activity with
// the values it had, and the caller reports it and puts the block back.
#include "mobile/values/DateTime.h"

#include <QString>

#include <memory>
#include "app/common/AlertTitles.h"

class SUP_MIRVOACTVT_ACTIVE;

enum class PlanOutcome { Planned, SavedIntoCreation, Withdrawn, Refused, Failed };

struct PlanResult {
    PlanOutcome outcome = PlanOutcome::Planned;
    QString title;  // of the alert to show; empty when all went well
    QString message;

    bool ok() const { return outcome != PlanOutcome::Refused && outcome != PlanOutcome::Failed; }
};

class PlannerWriter {
public:
    PlannerWriter() = delete;

    static inline const QString kRefusedTitle = QStringLiteral("Mensaje");
    static inline const QString kRefusedMessage =
        QStringLiteral("La actividad está en proceso de creación.\nSe bloqueará hasta que se confirme la creación");
    static inline const QString& kFailedTitle = AlertTitles::kError;
    static inline const QString kFailedMessage = QStringLiteral("Error en la planificación de la actividad");
    static inline const QString kUnplanFailedMessage = QStringLiteral("Se ha producido un error al realizar la operación");

    // Plans the activity from `start` to `end` (status "E0002"). Runs on the calling thread's database.
    static PlanResult plan(SUP_MIRVOACTVT_ACTIVE& activity, const mobile::DateTime& start, const mobile::DateTime& end);
    // Takes the activity off the plan: back to unplanned ("E0001") through PLAN_ACTVT, or, for one made by
    // hand, cancelled ("E0009"): its creation withdrawn when it was never sent, else through PLAN_ACTVT.
    // Refused while a change of it waits for the back end.
    static PlanResult unplan(SUP_MIRVOACTVT_ACTIVE& activity);
};
