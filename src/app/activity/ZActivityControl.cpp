/*
 * Answers what may be done with an activity, closes it and plans its follow-up visit. The rule
 * methods gather facts from the entity and leave the decision to ActivityRules; the writing
 * methods fill a database object first and then call the operation that queues it. A follow-up is
 * built from the creation helpers further down, inside one transaction, and its identifier must be
 * set before its comment line is made. The helpers let exceptions through, and only
 * crearActividadProximaVisita turns them into an alert and a null result.
 */
#include "app/activity/ZActivityControl.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_PROCDUR_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/settings/ZSettingController.h"
#include "kit/alert/AlertView.h"
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"

#include <stdexcept>

namespace {
namespace FILE_LOCAL {

// Compared with what getLastOperation() answers, so the spelling must stay that of the entity's
// operations. CREATE_ACTVT and CLOSE_ACTVT are also called as methods below.
const std::string kCreate = "CREATE_ACTVT";
const std::string kClose = "CLOSE_ACTVT";
const std::string kUpdate = "UPDATE_ACTVT";
const std::string kPlan = "PLAN_ACTVT";

// Read anew on each call, so a change of the synchronization user takes effect at once. It is the
// upper-case form that is both compared with the responsibles and written to new rows.
std::string user() { return ZSettingController::upperCaseSyncUser().toStdString(); }

// A null object and an object with no operation yet both answer nullopt, so the four IS_ checks
// need no null test of their own.
std::optional<std::string> lastOperation(mobile::ChangeableEntity* object) {
    if (!object) return std::nullopt;
    std::string op = object->getLastOperation();
    if (op.empty()) return std::nullopt;
    return op;
}

}  // namespace FILE_LOCAL
}  // namespace

using A = SUP_MIRVOACTVT_ACTIVE;

// --- rules ---

ActivityFacts ZActivityControl::factsOf(SUP_MIRVOACTVT_ACTIVE& activity) {
    // A snapshot of plain values, so the rules never touch the entity. pendingClose stays false
    // for a finished activity even when its id is still on the pending-close list, because the
    // status test comes first and skips the lookup.
    ActivityFacts facts;
    facts.open = true;
    for (const auto& r : activity.AACTVTRESPONSIBLEs()) facts.responsibles.push_back({r->ISMAIN(), r->RESP_USERID()});
    facts.replayPending = activity.replayPending();
    facts.status = activity.STATUS();
    facts.type = activity.ACTVT_TYPE();
    // Asked only when the status does not already block: the list lives in the user defaults.
    facts.pendingClose = facts.status != ActivityRules::kFinished && estaPendienteCerrar(activity.ACTVT_ID());
    return facts;
}

bool ZActivityControl::esGestorPrincipal(const std::shared_ptr<A>& activity) {
    if (!activity) return false;
    return ActivityRules::esGestorPrincipal(factsOf(*activity), FILE_LOCAL::user());
}

// A closed activity has no main manager for the form's purposes: the answer is fixed and the
// argument is not read, so null is accepted too.
bool ZActivityControl::esGestorPrincipal(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>&) { return false; }

bool ZActivityControl::puedeModificarActividad(const std::shared_ptr<A>& activity) {
    if (!activity) return false;
    return ActivityRules::puedeModificarActividad(factsOf(*activity), FILE_LOCAL::user());
}

bool ZActivityControl::puedeModificarActividad(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>&) { return false; }

bool ZActivityControl::tieneDetalleBP(const std::shared_ptr<A>& activity) {
    // The type is all this rule needs, so the open and the closed overload share it, and a null
    // activity is passed on as an activity with no type.
    return ActivityRules::tieneDetalleBP(activity ? activity->ACTVT_TYPE() : std::nullopt);
}

bool ZActivityControl::tieneDetalleBP(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& activity) {
    return ActivityRules::tieneDetalleBP(activity ? activity->ACTVT_TYPE() : std::nullopt);
}

bool ZActivityControl::esVisitaAM(const std::shared_ptr<A>& activity) {
    return ActivityRules::esVisitaAM(activity ? activity->ACTVT_TYPE() : std::nullopt);
}

bool ZActivityControl::esVisitaAM(const std::shared_ptr<SUP_MIRVOACTVT_CLOSED>& activity) {
    return ActivityRules::esVisitaAM(activity ? activity->ACTVT_TYPE() : std::nullopt);
}

std::optional<std::string> ZActivityControl::obtenerTipoActPorFrente(const std::optional<std::string>& front) {
    return ActivityRules::obtenerTipoActPorFrente(front);
}

bool ZActivityControl::IS_CREATED(mobile::ChangeableEntity* o) {
    return ActivityRules::isOperation(FILE_LOCAL::lastOperation(o), FILE_LOCAL::kCreate);
}
bool ZActivityControl::IS_CLOSED(mobile::ChangeableEntity* o) {
    return ActivityRules::isOperation(FILE_LOCAL::lastOperation(o), FILE_LOCAL::kClose);
}
bool ZActivityControl::IS_UPDATED(mobile::ChangeableEntity* o) {
    return ActivityRules::isOperation(FILE_LOCAL::lastOperation(o), FILE_LOCAL::kUpdate);
}
bool ZActivityControl::IS_PLANED(mobile::ChangeableEntity* o) {
    return ActivityRules::isOperation(FILE_LOCAL::lastOperation(o), FILE_LOCAL::kPlan);
}

int ZActivityControl::duracionTipo(const std::optional<std::string>& tipo) {
    // No type and no duration row both give 0. The callers treat that differently: cerrarActividad
    // adds 0 minutes, crearActividadProximaVisita puts the default duration in its place.
    if (!tipo) return 0;
    const auto row = SUP_MIRVOACTVT_PROCDUR_CUST::findByPrimaryKey(*tipo);
    return row ? ActivityRules::wholeMinutes(row->DURATION()) : 0;
}

// --- closing ---

void ZActivityControl::cerrarActividad(const std::shared_ptr<A>& activity) {
    if (!activity) return;
    permitirEnvioComentarios(activity);
    const std::string id = activity->ACTVT_ID();
    // Present only when a next visit was stored for this id; otherwise the four NEXT_VISIT fields
    // keep what they had. With a start at 10:00 and a type of 30 minutes the end is 10:30.
    if (const auto start = obtenerFechaProximaVisitaActividad(id)) {
        const auto end = ActivityRules::plusMinutes(*start, duracionTipo(activity->ACTVT_TYPE()));
        activity->setNEXT_VISIT_DATE_INI(start->date());
        activity->setNEXT_VISIT_TIME_INI(start->time());
        activity->setNEXT_VISIT_DATE_FIN(end.date());
        activity->setNEXT_VISIT_TIME_FIN(end.time());
    }
    // The moment is read once for both fields. Two reads around midnight could join the date of
    // one day with the time of the next.
    const auto now = mobile::DateTime::now();
    activity->setSTATUS(ActivityRules::kFinished);
    activity->setCLOUSURE_DATE(now.date());
    activity->setCLOUSURE_TIME(now.time());
    // The status, closure and next-visit fields are all set by now, before CLOSE_ACTVT queues the
    // close. If anything here throws, the stored start has not been removed yet, so a later
    // attempt still finds it.
    auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
    activity->CLOSE_ACTVT();
    activity->submitPending();
    unit.finish();
    // The stored start has served: a later close of the same id must not find it.
    eliminarFechaProximaVisita(id);
}

std::string ZActivityControl::generacionIdVirtual() {
    // An id counts as taken when either the open or the closed table holds it. Both lookups are
    // needed, since an activity may already have moved to the closed ones.
    return ActivityRules::uniqueVirtualId(mobile::DateTime::now(), [](const std::string& id) {
        return A::findByPrimaryKey(id) != nullptr || SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(id) != nullptr;
    });
}

void ZActivityControl::crearResponsableParaActividad(const std::shared_ptr<A>& activity) {
    auto responsible = SUP_MIRVOA_ACTVT_RESPONSIBLE::getInstance();
    // The link to the activity, the main mark and the user are filled in before the operation
    // queues the row.
    responsible->setACTVTACTIVE1(activity);
    responsible->setISMAIN(ActivityRules::kMainManager);
    responsible->setRESP_USERID(FILE_LOCAL::user());
    responsible->ACTVT_ADD_RESPONSIBLE();
}

void ZActivityControl::crearComentario(const std::shared_ptr<A>& activity, const std::string& tipo,
                                       const std::string& comentario) {
    activity->clearRelationshipObjects();
    std::shared_ptr<SUP_MIRVOA_ACTVT_COMMENTS> kept;
    for (const auto& line : activity->AACTVTCOMMENTSs()) {
        if (line->TEXTID() != tipo) continue;
        if (line->IND() == ActivityRules::kKeptLine) {
            kept = line;
        } else {
            auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
            line->ACTVT_DEL_COMMENT_FROM_CDB();
            line->submitPending();
            unit.finish();
        }
    }
    // A type whose lines had no head line gets one: otherwise the text would go nowhere.
    if (!kept) {
        auto line = SUP_MIRVOA_ACTVT_COMMENTS::getInstance();
        line->setIND(ActivityRules::kKeptLine);
        line->setTEXTID(tipo);
        line->setACTVT_ID(activity->ACTVT_ID());
        line->setACTVTACTIVE1(activity);
        line->ACTVT_UPSERT_COMMENT(comentario);
        return;
    }
    if (kept->pending() && kept->getLastOperation() == "ACTVT_UPSERT_COMMENT") {
        // Still a creation the back end has not confirmed: it takes no update. Not yet handed over, it is
        // replaced by a new line; handed over, the write waits for the replay (the caller keeps the text).
        if (kept->replayPending() != 0)
            throw std::runtime_error("El comentario " + tipo + " espera la confirmación de su creación");
        // The unsent creation is withdrawn before its replacement is made; otherwise two creations
        // of the same line would be queued.
        kept->cancelPending();
        auto line = SUP_MIRVOA_ACTVT_COMMENTS::getInstance();
        line->setIND(ActivityRules::kKeptLine);
        line->setTEXTID(tipo);
        line->setACTVT_ID(activity->ACTVT_ID());
        line->setACTVTACTIVE1(activity);
        line->ACTVT_UPSERT_COMMENT(comentario);
        return;
    }
    // Reached by a head line with nothing pending, and by one whose pending operation is something
    // other than its creation.
    kept->ACTVT_UPDATE_COMMENTS(comentario);
}

void ZActivityControl::crearObjetivosParaActividad(const std::shared_ptr<A>& activity,
                                                   const std::vector<std::shared_ptr<SUP_MIRVOACTVT_OBJECTIVE_CUST>>& objetivos) {
    // Holds the code and group pairs met so far in this call. For (A,G), (B,G), (A,G) the counters
    // are 0, 0 and 1. Each pair is added after it is counted, which is what makes the first one 0.
    // Objectives the activity already holds are not counted.
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& o : objetivos) {
        if (!o) continue;
        const std::pair<std::string, std::string> code{o->OBJECTIVE_CODE(), o->CODEGRUPPE()};
        // The counter tells apart several objectives of one code and group (the first is "0").
        const auto counter = std::count(seen.begin(), seen.end(), code);
        seen.push_back(code);
        auto objective = SUP_MIRVOA_ACTVT_OBJECTIVES::getInstance();
        objective->setACTVTACTIVE1(activity);
        objective->setOBJECTIVE_CODE(code.first);
        objective->setCODEGRUPPE(code.second);
        objective->setCOUNTER(std::to_string(counter));
        objective->ACTVT_ADD_OBJECTIVE();
    }
}

std::shared_ptr<A> ZActivityControl::crearActividadProximaVisita(const std::shared_ptr<A>& source, const mobile::DateTime& fecha,
                                                                 const std::string& comentario,
                                                                 const std::optional<std::string>& frente) {
    if (!source) return nullptr;
    auto n = A::getInstance();
    try {
        // The responsible, the comment and the activity belong to one transaction. commit() is the
        // last step, so an exception from any helper leaves the block without it.
        mobile::Transaction transaction(SUP_MIRVOMIRVODB::instance(), mobile::Transaction::Inner::Join);
        n->setBP_ROL(source->BP_ROL());
        n->setBP_NUMBER(source->BP_NUMBER());
        int duration = duracionTipo(source->ACTVT_TYPE());
        if (duration == 0) duration = ActivityRules::kDefaultDuration;
        const auto start = fecha;
        const auto end = ActivityRules::plusMinutes(start, duration);
        n->setDATE_INI(start.date());
        n->setDATE_FIN(end.date());
        n->setTIME_INI(start.time());
        n->setTIME_FIN(end.time());
        // A given front decides the type alone: the result of the mapping is used as it is, with
        // no return to the source's type. Without a front the follow-up repeats the source's type.
        n->setACTVT_TYPE(frente ? ActivityRules::obtenerTipoActPorFrente(frente) : source->ACTVT_TYPE());
        n->setACTVT_CAT(source->ACTVT_CAT());
        n->setACTVT_DESC(source->ACTVT_DESC());
        const auto window = ActivityRules::planningWindow(start, duration);
        n->setDATE_MAX_INI(window.ini);
        n->setDATE_MAX_FIN(window.fin);
        // Set before the helpers run, because crearComentario copies the id into the comment line.
        n->setACTVT_ID(generacionIdVirtual());
        n->setSTATUS(ActivityRules::kPlanned);
        // Tests the new activity's type, set above, and not the source's: a front may have changed
        // it, and the address is carried over only for the type that uses it.
        if (n->ACTVT_TYPE() == ActivityRules::kAddressType) {
            n->setSTREET(source->STREET());
            n->setPOST_CODE(source->POST_CODE());
            n->setCOMPANY_NAME(source->COMPANY_NAME());
        } else {
            n->setSTREET("");
            n->setPOST_CODE("");
            n->setCOMPANY_NAME("");
        }
        crearResponsableParaActividad(n);
        crearComentario(n, ActivityRules::kObjectiveComment, comentario);
        n->setCRUSR(FILE_LOCAL::user());
        n->CREATE_ACTVT();
        transaction.commit();
    } catch (const std::exception& e) {
        MLOG_INFO("Error al llamar la operacion de creación");
        MLOG_ERROR("ERROR: %@", std::string(e.what()));
        kit::AlertView(AlertTitles::kError, QStringLiteral("Error al llamar la operacion de creación"), nullptr,
                       ButtonTexts::kAceptar)
            .show();
        // The failure has already been logged and shown, so the caller only needs to test for
        // null.
        return nullptr;
    }
    return n;
}
