/*
 * Planning and un-planning follow one sequence: copy the five plan fields, settle a refusal, write
 * the new fields into the activity, then save. The save comes last, so a std::exception from it
 * finds the copy ready to be put back and reaches the caller as a Failed result, not as a throw.
 */
#include "app/agenda/PlannerWriter.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "app/agenda/PlannerActivity.h"
#include "mobile/log/Logger.h"

#include <exception>

namespace {

// The fields stay optional so that an activity that had no dates gets back no dates after a
// failure, not some default day.
struct PlanValues {
    std::optional<mobile::Date> dateIni, dateFin;
    std::optional<mobile::Time> timeIni, timeFin;
    std::optional<std::string> status;

    static PlanValues of(const SUP_MIRVOACTVT_ACTIVE& a) {
        return {a.DATE_INI(), a.DATE_FIN(), a.TIME_INI(), a.TIME_FIN(), a.STATUS()};
    }
    void applyTo(SUP_MIRVOACTVT_ACTIVE& a) const {
        a.setDATE_INI(dateIni);
        a.setDATE_FIN(dateFin);
        a.setTIME_INI(timeIni);
        a.setTIME_FIN(timeFin);
        a.setSTATUS(status);
    }
};

}  // namespace

PlanResult PlannerWriter::plan(SUP_MIRVOACTVT_ACTIVE& activity, const mobile::DateTime& start, const mobile::DateTime& end) {
    const PlanValues before = PlanValues::of(activity);
    const bool created = activity.getLastOperation() == plannercodes::kCreateOperation;
    // Tested before any field is written, so a refusal has nothing to restore.
    if (created && activity.replayPending() != 0) return {PlanOutcome::Refused, kRefusedTitle, kRefusedMessage};
    PlanValues{start.date(), end.date(), start.time(), end.time(), std::string("E0002")}.applyTo(activity);
    try {
        if (created) {
            activity.updateCore();
            return {PlanOutcome::SavedIntoCreation, {}, {}};
        }
        activity.PLAN_ACTVT();
        return {PlanOutcome::Planned, {}, {}};
    } catch (const std::exception& e) {
        MLOG_INFO("Error en la planificación de la actividad: %@", e.what());
        before.applyTo(activity);
        return {PlanOutcome::Failed, kFailedTitle, kFailedMessage};
    }
}

PlanResult PlannerWriter::unplan(SUP_MIRVOACTVT_ACTIVE& activity) {
    const PlanValues before = PlanValues::of(activity);
    // Compared as an optional: an activity without a category is not manual and goes back to
    // "E0001".
    const bool manual = activity.ACTVT_CAT() == std::optional<std::string>("ZP2");
    const bool created = activity.getLastOperation() == plannercodes::kCreateOperation;
    const bool waiting = activity.replayPending() != 0;
    if (waiting) return {PlanOutcome::Refused, kRefusedTitle, kRefusedMessage};
    PlanValues{std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::string(manual ? "E0009" : "E0001")}.applyTo(activity);
    try {
        // Both conditions count: a manual activity whose last operation is not the creation keeps
        // "E0009" and goes through PLAN_ACTVT below.
        if (manual && created) {
            activity.cancelPending();  // the creation was never sent: it is withdrawn
            return {PlanOutcome::Withdrawn, {}, {}};
        }
        activity.PLAN_ACTVT();
        return {PlanOutcome::Planned, {}, {}};
    } catch (const std::exception& e) {
        MLOG_INFO("Mensaje %@", e.what());
        before.applyTo(activity);
        return {PlanOutcome::Failed, kFailedTitle, kUnplanFailedMessage};
    }
}
