/*
 * Builds the table that says which pending objects count for each kind of work, and defines the
 * small rules its rows are written with. buildKinds puts the steps together, all builds the table
 * at its first call and keeps it, and kind searches it by name. In a step, one function decides
 * whether an object counts and another gives the key of the parent it concerns, both reading
 * attributes through text. Building the table asks no class for its pending objects; that happens
 * when a step's source or key list is called.
 */
#include "app/operations/PendingKinds.h"

#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOC_ACTVT_COMMENTS.h"
#include "SUP_MIRVOC_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOC_ACTVT_RESULTS.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVONOTIF_COMMENTS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "SUP_MIRVORESELLER_CONTACT_PERSON.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "app/settings/PendingClosings.h"

#include <stdexcept>

namespace {
namespace FILE_LOCAL {

using Into = PendingCountStep::Into;

// Gives nullopt when the class has no such attribute, and otherwise what optString answers. An
// empty text is still a value, and the field rules at the end of the file depend on that
// difference between absent and empty.
std::optional<std::string> text(mobile::ChangeableEntity& object, const std::string& field) {
    if (!object.getClassMetaData().attribute(field)) return std::nullopt;
    return object.getAttributeValue(field).optString();
}

// The fields not passed keep their defaults: list 0, part of the result, no guard. guarded,
// outsideResult and closedList each take a finished step by value and return it with one of these
// changed, so they can be wrapped around a call to step.
PendingCountStep step(PendingClass source, bool purge, std::function<bool(mobile::ChangeableEntity&)> counts,
                      std::function<std::optional<std::string>(mobile::ChangeableEntity&)> key, Into into) {
    PendingCountStep s;
    s.source = std::move(source);
    s.purge = purge;
    s.counts = std::move(counts);
    s.key = std::move(key);
    s.into = into;
    return s;
}

PendingCountStep guarded(PendingCountStep s, std::string guard) {
    s.objectGuard = std::move(guard);
    return s;
}

// Keys that come from a list kept outside the packages, added once each.
PendingCountStep listedKeys(std::function<std::vector<std::string>()> keys) {
    // source stays as it was default-constructed, with an empty pendingObjects, and calling an
    // empty std::function throws. Whoever walks the steps has to look at keySource before source.
    PendingCountStep s;
    s.keySource = std::move(keys);
    s.into = Into::AddOnce;
    return s;
}

// Keys gathered once the count is taken: they join the printed list only.
PendingCountStep outsideResult(PendingCountStep s) {
    // A distributor whose one pending object is a comment is therefore in the printed list, while
    // the count does not include it.
    s.inResult = false;
    return s;
}

// The customer code of a queued segmentation change: of its update, else of its creation.
std::optional<std::string> segmentationCustomer(mobile::ChangeableEntity& object) {
    // The cast is unchecked, so this key function may only be given to a step whose source is
    // SUP_JOQ00CLIE_SEGMENTACION.
    auto& row = static_cast<SUP_JOQ00CLIE_SEGMENTACION&>(object);
    // The code comes from the operation's own parameter, and the update is asked first. A row that
    // is neither updated nor created gets no key.
    if (row.isUpdated()) return row.CLIE_SEGMENTACION_UPDATEIM_CODCLIE();
    if (row.isCreated()) return row.CLIE_SEGMENTACION_CREATEIM_CODCLIE();
    return std::nullopt;
}

// A survey answer is named by its survey and the task (or visit) it was answered in; an absent one reads
// "(null)", as the console line always wrote it.
std::optional<std::string> surveyAnswerKey(mobile::ChangeableEntity& object) {
    // A key comes out whatever is missing: survey "12" without a task gives "12/(null)", and with
    // an empty task text it gives "12/".
    const auto survey = text(object, "IM_ID_SURVEY"), task = text(object, "IM_TASK_ID");
    return survey.value_or("(null)") + "/" + task.value_or("(null)");
}

std::vector<PendingKind> buildKinds() {
    using K = PendingKinds;
    // The key functions used by several rows are made once; each step gets its own copy.
    const auto pdvKey = K::attribute("PDV_KEY");
    const auto bpNumber = K::attribute("BP_NUMBER");

    PendingKind pdv{K::kPDV, "Error al obtener las operaciones pendientes PDV %@", {"PdVs pendientes: %@"}, {}};
    // The Append steps stand before the AddOnce steps. A point of sale "A" pending in PDV, in
    // PDV_HEAD and in SEGMENTATION is listed twice: both Append steps add it and AddOnce then
    // finds it there. With an Append step moved behind, a key that AddOnce had already added would
    // be added again. Rows keyed by BP_NUMBER share this list, so they are matched against PDV_KEY
    // texts by plain equality.
    pdv.steps = {
        step(PendingClass::of<SUP_MIRVOPDV>(), true, K::notCreated, pdvKey, Into::Append),
        step(PendingClass::of<SUP_MIRVOPDV_HEAD>(), true, K::notCreated, pdvKey, Into::Append),
        step(PendingClass::of<SUP_MIRVOSEGMENTATION>(), true, K::notCreated, pdvKey, Into::AddOnce),
        step(PendingClass::of<SUP_MIRVOOTHER_DATA>(), true, K::notCreated, pdvKey, Into::AddOnce),
        step(PendingClass::of<SUP_MIRVOPDV_COMMENT>(), true, K::notCreatedWithField("TEXT"), bpNumber, Into::AddOnce),
        step(PendingClass::of<SUP_MIRVOPDV_COMM_COND>(), true, K::notCreatedOrFieldNotEmpty("PRODUCT_ID"), pdvKey, Into::AddOnce),
        step(PendingClass::of<SUP_MIRVOPDV_VOLCAT_ACUM>(), true, K::notCreatedOrFieldNotEmpty("CATEGORY_ID"), pdvKey,
             Into::AddOnce),
        guarded(step(PendingClass::of<SUP_MIRVOPDV_VOL_POT_OWN>(), true, K::notCreatedOrFieldNotEmpty("CAT_PROP"), pdvKey,
                     Into::AddOnce),
                "Error recuperando operaciones pendientes - Volumen potencial propio"),
        guarded(step(PendingClass::of<SUP_MIRVOPDV_VOL_POT_COMP>(), true, K::notCreatedOrFieldNotEmpty("CAT_COMP_FORMAT"), pdvKey,
                     Into::AddOnce),
                "Error recuperando operaciones pendientes - Volumen potencial competencia"),
        guarded(step(PendingClass::of<SUP_MIRVOPDV_CONTACT_PERSON>(), true, K::notCreatedOrFieldFilled("NAME_FIRST"), bpNumber,
                     Into::AddOnce),
                "Error recuperando operaciones pendientes - Personas de Contacto"),
        // The user's own changes of the multi-valued segmentation and of the preferred distributor: they are
        // submitted with the point of sale, so they are counted with it.
        step(PendingClass::of<SUP_MIRVOSEGMENTATION_MULTILINE>(), true, K::notLoadRequest, pdvKey, Into::AddOnce),
        step(PendingClass::of<SUP_MIRVOPDV_RESELLER>(), true, K::notLoadRequest, pdvKey, Into::AddOnce),
        // Load controls count as they are, one each.
        step(PendingClass::of<SUP_MIRVOPDV_LDCTRL>(), false, nullptr, nullptr, Into::Tally),
        step(PendingClass::of<SUP_MIRVOPDV_HEAD_LDCTRL>(), false, nullptr, nullptr, Into::Tally),
    };

    // Open (list 0) and closed (list 1) activities: ACTVT_ACTIVE, ACTVT_CLOSED, the pending-close list of the
    // activity service, then the children of each (subsystems 13 to 15 add their rows).
    PendingKind actvt{K::kACTVT,
                      "Error al obtener las operaciones pendientes ACTVT %@",
                      {"Actividades activas %@", "Actividades cerradas %@"},
                      {}};
    const auto actvtId = K::attribute("ACTVT_ID");
    // List 1 is the second entry of listLines, "Actividades cerradas"; steps not wrapped in this
    // stay in list 0.
    const auto closedList = [](PendingCountStep s) {
        s.list = 1;
        return s;
    };
    // Each activity step comes before the children that feed the same list, so a child adds a key
    // only when its activity is not yet listed. The children of open activities are purged of
    // no-op changes, those of closed activities are not.
    actvt.steps = {
        step(PendingClass::of<SUP_MIRVOACTVT_ACTIVE>(), true, nullptr, actvtId, Into::Append),
        closedList(step(PendingClass::of<SUP_MIRVOACTVT_CLOSED>(), true, nullptr, actvtId, Into::Append)),
        // The activity service's pending-close list: open activities whose close still waits.
        listedKeys([] {
            // The service is asked each time the keys are wanted, not when the table is built, so
            // one installed later is still found. Without a service there are no keys. An open
            // activity already listed for its own change is not listed again for its waiting
            // close.
            const auto closings = PendingClosings::installed();
            return closings ? closings->obtenerListaActividadesPendientesCierre() : std::vector<std::string>{};
        }),
        step(PendingClass::of<SUP_MIRVOA_ACTVT_OBJECTIVES>(), true, nullptr, actvtId, Into::AddOnce),
        step(PendingClass::of<SUP_MIRVOA_ACTVT_RESULTS>(), true, nullptr, actvtId, Into::AddOnce),
        step(PendingClass::of<SUP_MIRVOA_ACTVT_COMMENTS>(), true, nullptr, actvtId, Into::AddOnce),
        closedList(step(PendingClass::of<SUP_MIRVOC_ACTVT_OBJECTIVES>(), false, nullptr, actvtId, Into::AddOnce)),
        closedList(step(PendingClass::of<SUP_MIRVOC_ACTVT_RESULTS>(), false, nullptr, actvtId, Into::AddOnce)),
        closedList(step(PendingClass::of<SUP_MIRVOC_ACTVT_COMMENTS>(), false, nullptr, actvtId, Into::AddOnce)),
    };
    // ALERT_ACTIVE and A_ALERT_COMMENTS (subsystem 22).
    PendingKind alert{K::kALERT, "Error al obtener las operaciones pendientes ALERT %@", {"Alertas pendientes: %@"}, {}};
    // An alert with two pending comments and no change of its own is listed once: the first step
    // adds nothing, the first comment adds the ALERT_ID and the second finds it there.
    alert.steps = {
        step(PendingClass::of<SUP_MIRVOALERT_ACTIVE>(), true, nullptr, K::attribute("ALERT_ID"), Into::Append),
        step(PendingClass::of<SUP_MIRVOA_ALERT_COMMENTS>(), true, nullptr, K::attribute("ALERT_ID"), Into::AddOnce),
    };
    // RESELLER, RESELLER_CONTACT_PERSON, then RESELLER_COMMENTS outside the result (subsystem 31).
    PendingKind reseller{
        K::kRESELLER,
        "Error al obtener las operaciones pendientes RESELLER %@",
        {"Distribuidores pendientes: %@"},
        {step(PendingClass::of<SUP_MIRVORESELLER>(), true, K::notCreated, K::attribute("RESLLER_NUM"), Into::Append),
         step(PendingClass::of<SUP_MIRVORESELLER_CONTACT_PERSON>(), true, nullptr, bpNumber, Into::AddOnce),
         outsideResult(step(PendingClass::of<SUP_MIRVORESELLER_COMMENTS>(), true, nullptr, bpNumber, Into::AddOnce))}};
    // TASK and TASK_COMMENTS (subsystem 25).
    PendingKind task{K::kTASK,
                     "Error al obtener las operaciones pendientes TASK %@",
                     {"Tareas pendientes: %@"},
                     {step(PendingClass::of<SUP_MIRVOTASK>(), true, nullptr, K::attribute("TASK_ID"), Into::Append),
                      step(PendingClass::of<SUP_MIRVOTASK_COMMENTS>(), true, nullptr, K::attribute("TASK_ID"), Into::AddOnce)}};
    // NOTIFICATION and NOTIF_COMMENTS (subsystem 23).
    PendingKind notif{K::kNOTIF, "Error al obtener las operaciones pendientes NOTIF %@", {"Notificaciones pendientes: %@"}, {}};
    // Same pattern as for alerts: the notification's own change is appended first, and a comment
    // brings in its notification only when that is not listed yet.
    notif.steps = {
        step(PendingClass::of<SUP_MIRVONOTIFICATION>(), true, nullptr, K::attribute("NOTIF_ID"), Into::Append),
        step(PendingClass::of<SUP_MIRVONOTIF_COMMENTS>(), true, nullptr, K::attribute("NOTIF_ID"), Into::AddOnce),
    };
    // LEAD: no-op status changes are taken back; load requests (pending creates) are not the user's work.
    PendingKind lead{K::kLEAD,
                     "Error al obtener las operaciones pendientes LEAD %@",
                     {"Activaciones pendientes: %@"},
                     {step(PendingClass::of<SUP_CMKTLEAD>(), true, K::notCreated, K::attribute("LEAD_ID"), Into::Append)}};

    // ACTION_QUOTA: a closing's re-read of an action's quota, per action. Never purged: the request carries
    // no figures of its own, so it would look like a change without effect.
    PendingKind cuota{
        K::kACTION_QUOTA,
        "Error al obtener las operaciones pendientes ACTION_QUOTA %@",
        {"Cupos pendientes: %@"},
        {step(PendingClass::of<SUP_CMKTACTION_QUOTA_DATA>(), false, nullptr, K::attribute("ACTION_ID"), Into::AddOnce)}};

    // The one step appends and has no counting rule, so the rows count and not the customers: two
    // pending rows of one customer put the same code in the list twice.
    PendingKind segmentacion{
        K::kCLIE_SEGMENTACION,
        "Error al obtener las operaciones pendientes CLI_SEGMENTACION %@",
        {"Activaciones pendientes CLIE_SEGMENTACION : %@"},
        {step(PendingClass::of<SUP_JOQ00CLIE_SEGMENTACION>(), true, nullptr, segmentationCustomer, Into::Append)}};
    // Only created or updated rows count here, so a row pending for another reason, such as a
    // deletion, is left out. The customer comes from the CODCLIE attribute, unlike the
    // segmentation above, which reads it from the operation.
    PendingKind imagen{
        K::kCLIE_IMAGEN,
        "Error al obtener las operaciones pendientes SUP_JOQ00CLIE_IMAGEN %@",
        {"Activaciones pendientes SUP_JOQ00CLIE_IMAGEN : %@"},
        {step(PendingClass::of<SUP_JOQ00CLIE_IMAGEN>(), true, K::createdOrUpdated, K::attribute("CODCLIE"), Into::Append)}};
    PendingKind tipoest{
        K::kCLIE_TIPOEST,
        "Error al obtener las operaciones pendientes SUP_JOQ00CLIE_TIPOEST %@",
        {"Activaciones pendientes SUP_JOQ00CLIE_TIPOEST : %@"},
        {step(PendingClass::of<SUP_JOQ00CLIE_TIPOEST>(), true, K::createdOrUpdated, K::attribute("CODCLIE"), Into::Append)}};
    // Points of sale of the back-end client package are not counted.
    PendingKind pdvJoq{K::kPDV_JOQ, "Error al obtener las operaciones pendientes PDV_JOQ %@", {}, {}};
    // EVAL_HEADRESPOND_SURVEYOperation, keyed "IM_ID_SURVEY/IM_TASK_ID", appended (subsystem 21).
    PendingKind survey{
        K::kSURVEY,
        "Error al obtener las operaciones pendientes SURVEY %@",
        {"Evaluaciones pendientes: %@"},
        {step(PendingClass::of<SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation>(), true, nullptr, surveyAnswerKey, Into::Append)}};

    // This list fixes the order of all(). A kind built above but not named here could not be
    // reached through all() or kind().
    return {pdv, actvt, alert, reseller, task, notif, lead, cuota, segmentacion, imagen, tipoest, pdvJoq, survey};
}

}  // namespace FILE_LOCAL
}  // namespace

const std::vector<PendingKind>& PendingKinds::all() {
    // The table is built at the first call and lives until the process ends, so references to it
    // and to its kinds stay valid. C++ guarantees that threads arriving together build it once.
    static const std::vector<PendingKind> kinds = FILE_LOCAL::buildKinds();
    return kinds;
}

const PendingKind& PendingKinds::kind(const std::string& name) {
    for (const auto& k : all())
        if (k.name == name) return k;
    // The match is on the exact text, and an unknown name throws instead of counting as 0. The
    // value of kCLIE_SEGMENTACION is "CLI_SEGMENTACION", without the E, so a lookup of
    // "CLIE_SEGMENTACION" ends here; the constants avoid that.
    throw std::out_of_range("no kind of pending work named " + name);
}

std::function<std::optional<std::string>(mobile::ChangeableEntity&)> PendingKinds::attribute(const std::string& name) {
    // The name is captured by value because the function outlives the call: the rows pass
    // literals, whose temporary strings are gone once the row is built.
    return [name](mobile::ChangeableEntity& object) { return FILE_LOCAL::text(object, name); };
}

// Meant for objects already known to be pending: it lets updates and deletions through, and by
// itself it would also accept an object with no change.
bool PendingKinds::notCreated(mobile::ChangeableEntity& object) { return !object.isCreated(); }

bool PendingKinds::createdOrUpdated(mobile::ChangeableEntity& object) { return object.isCreated() || object.isUpdated(); }

bool PendingKinds::notLoadRequest(mobile::ChangeableEntity& object) {
    // rfind with position 0 tests the start of the text only. A created object whose last
    // operation is "LOAD_X" gives false and one with "CREATE_X" gives true; an object that is not
    // created counts whatever its last operation was.
    return !(object.isCreated() && object.getLastOperation().rfind("LOAD_", 0) == 0);
}

std::function<bool(mobile::ChangeableEntity&)> PendingKinds::notCreatedOrFieldNotEmpty(const std::string& field) {
    return [field](mobile::ChangeableEntity& object) {
        // The field is looked at for created objects only; an update or a deletion counts whatever
        // the field holds.
        if (!object.isCreated()) return true;
        const auto value = FILE_LOCAL::text(object, field);
        // For a created object, an absent field gives true, "" gives false and "X" gives true.
        return !(value && value->empty());
    };
}

std::function<bool(mobile::ChangeableEntity&)> PendingKinds::notCreatedOrFieldFilled(const std::string& field) {
    return [field](mobile::ChangeableEntity& object) {
        if (!object.isCreated()) return true;
        const auto value = FILE_LOCAL::text(object, field);
        // Stricter than the rule above in one case: for a created object an absent field gives
        // false here. "" gives false and "X" gives true in both.
        return value && !value->empty();
    };
}

std::function<bool(mobile::ChangeableEntity&)> PendingKinds::notCreatedWithField(const std::string& field) {
    // A created object does not count, whatever its field holds. For the others presence is
    // enough: an updated object whose field is "" still counts, because text answers a value for
    // it.
    return
        [field](mobile::ChangeableEntity& object) { return !object.isCreated() && FILE_LOCAL::text(object, field).has_value(); };
}
