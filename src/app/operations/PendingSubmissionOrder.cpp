/*
 * Finds the root objects that pending changes belong to and submits them in a fixed order. Each
 * package has a plan with two halves joined by root name: sources turn a pending object into its
 * root's key, and roots turn a key back into objects. collect runs over the sources first, and
 * submit then takes the keys it gathered and goes through the roots in plan order. For each object
 * found, state decides whether it is sent, is already waiting for its replay or has nothing to
 * send. The plans are built once and hold names and functions, not pending objects.
 */
#include "app/operations/PendingSubmissionOrder.h"

#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOC_ACTVT_COMMENTS.h"
#include "SUP_MIRVOC_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOC_ACTVT_RESULTS.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVONOTIF_COMMENTS.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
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
#include "SUP_MIRVOREQUESTOR.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "SUP_MIRVORESELLER_CONTACT_PERSON.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"
#include "SUP_MIRVOSTATUS.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "app/operations/PendingKinds.h"
#include "app/settings/ZSettingController.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <charconv>
#include <exception>

namespace {
namespace FILE_LOCAL {

using KeyFn = std::function<std::optional<std::string>(mobile::ChangeableEntity&)>;

template <class T>
PendingSourceRow row(const KeyFn& key, const std::string& root) {
    // The same class may stand in several rows with different roots; each row then reads its
    // pending objects again.
    return PendingSourceRow{PendingClass::of<T>(), key, root};
}

// A root found by its single primary-key text.
template <class T>
PendingRootKind rootByPrimaryKey(const std::string& name, const std::string& logLine, const std::string& keyAttribute) {
    return PendingRootKind{name, logLine,
                           [](const std::string& key) {
                               mobile::ObjectList<mobile::ChangeableEntity> out;
                               // An object that is gone by now, or a key that names another kind
                               // of object, gives an empty list, and submit passes over it.
                               if (auto found = T::findByPrimaryKey(key)) out.push_back(found);
                               return out;
                           },
                           PendingKinds::attribute(keyAttribute)};
}

// A root found by a finder that answers one object for its key.
template <class Find>
PendingRootKind rootByFinder(const std::string& name, const std::string& logLine, const std::string& keyAttribute, Find find) {
    return PendingRootKind{name, logLine,
                           [find](const std::string& key) {
                               mobile::ObjectList<mobile::ChangeableEntity> out;
                               if (auto found = find(key)) out.push_back(found);
                               return out;
                           },
                           PendingKinds::attribute(keyAttribute)};
}

// Objects that are their own root, named by their surrogate key.
std::optional<std::string> surrogateKey(mobile::ChangeableEntity& object) { return object.keyText(); }

template <class T>
PendingRootKind rootBySurrogateKey(const std::string& name, const std::string& logLine) {
    return PendingRootKind{name, logLine,
                           [](const std::string& key) {
                               mobile::ObjectList<mobile::ChangeableEntity> out;
                               std::int64_t id = 0;
                               const auto* end = key.data() + key.size();
                               // The whole text has to be read as the number: "12" gives id 12,
                               // while for "12x" reading stops at the x and no object is answered.
                               if (std::from_chars(key.data(), end, id).ptr != end) return out;
                               if (auto found = T::find(id)) out.push_back(found);
                               return out;
                           },
                           surrogateKey};
}

// A comment held back while its activity has no pending change of its own is released (written as it is,
// recording nothing new); one whose activity is still pending stays held and brings no activity along.
std::optional<std::string> commentActivity(mobile::ChangeableEntity& object) {
    // The cast is unchecked, so this key function fits only rows of SUP_MIRVOA_ACTVT_COMMENTS. It
    // is also the one key function here that writes, which means that collect can change the
    // store.
    auto& comment = static_cast<SUP_MIRVOA_ACTVT_COMMENTS&>(object);
    if (comment.disableSubmit()) {
        auto parent = comment.ACTVTACTIVE1();
        // A comment whose activity cannot be found is released too, since there is no pending
        // change left to wait for.
        if (!parent || !parent->pending()) {
            comment.setDisableSubmit(false);
            comment.updateCore();
        }
    }
    // Asked a second time because the block above may have lifted the hold. A comment released
    // just now goes on to give its ACTVT_ID, while one still held gives no key and collect skips
    // it.
    if (comment.disableSubmit()) return std::nullopt;
    return comment.ACTVT_ID();
}

// The load-control entry an activity needs before it is submitted, unless it is its own creation on this
// device (the back end loads a created activity once its creation is confirmed); none is made for a closed one.
void activityLoadControl(mobile::ChangeableEntity& object) {
    if (object.getLastOperation() == "CREATE_ACTVT") return;
    auto& activity = static_cast<SUP_MIRVOACTVT_ACTIVE&>(object);
    auto entry =
        SUP_MIRVOACTVT_ACTIVE_LDCTRL::makeOnceFor(activity.ACTVT_ID(), ZSettingController::upperCaseSyncUser().toStdString());
    // No entry means there is nothing to send ahead, and the activity itself is submitted as
    // usual.
    if (!entry) return;
    // Writing the entry and queueing it belong to one unit, finished after both have returned. If
    // either throws, finish is not reached; submit logs the error and goes on with the activity.
    mobile::DurableUnit unit(entry->database());
    entry->updateCore();
    entry->submitPending();
    unit.finish();
}

PendingSubmissionPlan buildMv01() {
    using O = PendingSubmissionOrder;
    const KeyFn pdvKey = PendingKinds::attribute("PDV_KEY");
    // Rows keyed by BP_NUMBER hand this text to roots that are looked up by another attribute,
    // PDV_KEY or RESLLER_NUM. SUP_MIRVOPDV_CONTACT_PERSON has a row for each of the two roots, so
    // its key is tried as a point of sale and as a distributor, and where it matches neither it
    // finds nothing.
    const KeyFn bpNumber = PendingKinds::attribute("BP_NUMBER");
    const KeyFn actvtId = PendingKinds::attribute("ACTVT_ID");
    // The order of the sources decides the order of the keys within one root; the order in which
    // the root kinds are sent comes from plan.roots alone. A source's root name has to match the
    // name of a root below, or its keys are collected and not sent.
    PendingSubmissionPlan plan;
    plan.package = "MV01";
    // Leads (subsystem 17) come first, then the children of points of sale, activities (13, 14), distributors
    // (31), alerts (22), tasks (25) and notices (23), as their subsystems add them; a contact person's
    // BP_NUMBER also names a distributor then.
    plan.sources = {
        row<SUP_MIRVOPDV_HEAD_LDCTRL>(surrogateKey, O::kPDV_HEAD_LDCTRL),
        row<SUP_MIRVOPDV_LDCTRL>(surrogateKey, O::kPDV_LDCTRL),
        row<SUP_MIRVOPDV>(pdvKey, O::kPDV),
        row<SUP_MIRVOSEGMENTATION>(pdvKey, O::kPDV),
        row<SUP_MIRVOOTHER_DATA>(pdvKey, O::kPDV),
        row<SUP_MIRVOPDV_CONTACT_PERSON>(bpNumber, O::kPDV),
        row<SUP_MIRVOPDV_COMM_COND>(pdvKey, O::kPDV),
        row<SUP_MIRVOPDV_VOL_POT_COMP>(pdvKey, O::kPDV),
        row<SUP_MIRVOPDV_VOL_POT_OWN>(pdvKey, O::kPDV),
        row<SUP_MIRVOPDV_VOLCAT_ACUM>(pdvKey, O::kPDV),
        row<SUP_MIRVOPDV_COMMENT>(bpNumber, O::kPDV),
        row<SUP_MIRVOPDV_ADDRESS>(bpNumber, O::kPDV),
        row<SUP_MIRVOORIGINS>(pdvKey, O::kPDV),
        row<SUP_MIRVOREQUESTOR>(pdvKey, O::kPDV),
        row<SUP_MIRVOSTATUS>(pdvKey, O::kPDV),
        row<SUP_MIRVOPDV_RESELLER>(pdvKey, O::kPDV),
        row<SUP_MIRVOSEGMENTATION_MULTILINE>(pdvKey, O::kPDV),
        row<SUP_MIRVOPDV_HEAD>(pdvKey, O::kPDV_HEAD),
        row<SUP_CMKTLEAD>(PendingKinds::attribute("LEAD_ID"), O::kLEAD),
        // A closing's quota re-read: queued on the closing's thread, sent with the next submission.
        row<SUP_CMKTACTION_QUOTA_DATA>(surrogateKey, O::kACTION_QUOTA),
        row<SUP_MIRVOACTVT_CLOSED>(actvtId, O::kACTVT_CLOSED),
        row<SUP_MIRVOC_ACTVT_OBJECTIVES>(actvtId, O::kACTVT_CLOSED),
        row<SUP_MIRVOC_ACTVT_RESULTS>(actvtId, O::kACTVT_CLOSED),
        row<SUP_MIRVOC_ACTVT_COMMENTS>(actvtId, O::kACTVT_CLOSED),
        row<SUP_MIRVOACTVT_ACTIVE>(actvtId, O::kACTVT),
        row<SUP_MIRVOA_ACTVT_RESULTS>(actvtId, O::kACTVT),
        row<SUP_MIRVOA_ACTVT_OBJECTIVES>(actvtId, O::kACTVT),
        row<SUP_MIRVOA_ACTVT_COMMENTS>(commentActivity, O::kACTVT),
        row<SUP_MIRVORESELLER>(PendingKinds::attribute("RESLLER_NUM"), O::kRESELLER),
        row<SUP_MIRVORESELLER_COMMENTS>(bpNumber, O::kRESELLER),
        row<SUP_MIRVORESELLER_CONTACT_PERSON>(bpNumber, O::kRESELLER),
        row<SUP_MIRVOPDV_CONTACT_PERSON>(bpNumber, O::kRESELLER),
        row<SUP_MIRVOALERT_ACTIVE>(PendingKinds::attribute("ALERT_ID"), O::kALERT),
        // A result or comment recorded offline travels with its alert, also when the alert has no change.
        row<SUP_MIRVOA_ALERT_RESULTS>(PendingKinds::attribute("ALERT_ID"), O::kALERT),
        row<SUP_MIRVOA_ALERT_COMMENTS>(PendingKinds::attribute("ALERT_ID"), O::kALERT),
        row<SUP_MIRVOTASK>(PendingKinds::attribute("TASK_ID"), O::kTASK),
        // A comment saved after its task went reaches the back end with its task.
        row<SUP_MIRVOTASK_COMMENTS>(PendingKinds::attribute("TASK_ID"), O::kTASK),
        row<SUP_MIRVONOTIFICATION>(PendingKinds::attribute("NOTIF_ID"), O::kNOTIF),
        row<SUP_MIRVONOTIF_COMMENTS>(PendingKinds::attribute("NOTIF_ID"), O::kNOTIF),
    };
    // Load controls go first: what they ask for is known to the back end before the data requests replay.
    plan.roots = {
        rootBySurrogateKey<SUP_MIRVOPDV_HEAD_LDCTRL>(O::kPDV_HEAD_LDCTRL, "Enviando PDV_HEAD_LDCTRL :%@"),
        rootBySurrogateKey<SUP_MIRVOPDV_LDCTRL>(O::kPDV_LDCTRL, "Enviando PDV_LDCTRL :%@"),
        rootByPrimaryKey<SUP_MIRVOPDV>(O::kPDV, "Enviando PDV :%@", "PDV_KEY"),
        rootByPrimaryKey<SUP_MIRVOPDV_HEAD>(O::kPDV_HEAD, "Enviando PDV_HEAD :%@", "PDV_KEY"),
        rootByPrimaryKey<SUP_CMKTLEAD>(O::kLEAD, "Enviando LEAD :%@", "LEAD_ID"),
        rootBySurrogateKey<SUP_CMKTACTION_QUOTA_DATA>(O::kACTION_QUOTA, "Enviando ACTION_QUOTA :%@"),
        [] {
            // A lambda called on the spot, so that this one root can be given a prepare function
            // inside the list.
            auto kind = rootByPrimaryKey<SUP_MIRVOACTVT_ACTIVE>(O::kACTVT, "Enviando ACTVT :%@", "ACTVT_ID");
            // submit runs this before it looks at the activity's state, so the load-control entry
            // is queued ahead of the activity. It runs for each activity found, also for one that
            // then turns out to be awaiting its replay.
            kind.prepare = activityLoadControl;
            return kind;
        }(),
        rootByPrimaryKey<SUP_MIRVOACTVT_CLOSED>(O::kACTVT_CLOSED, "Enviando ACTVT_CLOSED :%@", "ACTVT_ID"),
        rootByPrimaryKey<SUP_MIRVORESELLER>(O::kRESELLER, "Enviando RESELLER :%@", "RESLLER_NUM"),
        rootByFinder(O::kALERT, "Enviando ALERT :%@", "ALERT_ID",
                     [](const std::string& key) { return SUP_MIRVOALERT_ACTIVE::findByAlertId(key); }),
        rootByFinder(O::kTASK, "Enviando TASK :%@", "TASK_ID",
                     [](const std::string& key) { return SUP_MIRVOTASK::findByTaskId(key); }),
        rootByFinder(O::kNOTIF, "Enviando NOTIFICACION :%@", "NOTIF_ID",
                     [](const std::string& key) { return SUP_MIRVONOTIFICATION::findByNotifId(key); }),
    };
    return plan;
}

PendingSubmissionPlan buildJoq() {
    using O = PendingSubmissionOrder;
    const KeyFn customer = [](mobile::ChangeableEntity& object) -> std::optional<std::string> {
        auto code = PendingKinds::attribute("CODCLIE")(object);
        // attribute answers an empty text as a value, so it is turned away here; otherwise ""
        // would be collected as a customer code.
        if (!code || code->empty()) return std::nullopt;
        return code;
    };
    PendingSubmissionPlan plan;
    plan.package = "JOQ";
    plan.sources = {
        row<SUP_JOQ00CLIE_SEGMENTACION>(customer, O::kCLIE_SEGMENTACION),
        row<SUP_JOQ00CLIE_IMAGEN>(customer, O::kCLIE_IMAGEN),
        row<SUP_JOQ00CLIE_TIPOEST>(customer, O::kCLIE_TIPOEST),
    };
    // Images go first, then TIPOEST, then the segmentation, although the sources name the
    // segmentation first: submission follows this list.
    plan.roots = {
        rootByPrimaryKey<SUP_JOQ00CLIE_IMAGEN>(O::kCLIE_IMAGEN, "Enviando SUP_JOQ00CLIE_IMAGEN :%@", "CODCLIE"),
        rootByPrimaryKey<SUP_JOQ00CLIE_TIPOEST>(O::kCLIE_TIPOEST, "Enviando SUP_JOQ00CLIE_TIPOEST :%@", "CODCLIE"),
        // Several segmentation rows per customer: every one of them is a root.
        PendingRootKind{O::kCLIE_SEGMENTACION, "Enviando CLIE_SEGMENTACION :%@",
                        [](const std::string& key) {
                            // One customer code can give several objects. Each gets its own look
                            // at its state, so of three rows with one unsubmitted only that one is
                            // sent.
                            return mobile::listCast<mobile::ChangeableEntity>(SUP_JOQ00CLIE_SEGMENTACION::findByCODCLIE(key));
                        },
                        PendingKinds::attribute("CODCLIE")},
    };
    return plan;
}

bool unsubmitted(const mobile::ChangeableEntity& object) {
    // Equal replay numbers mean the current change has already been submitted. A pending object
    // with replayPending 7 and replayCounter 7 is waiting, one with 5 and 7 still has something to
    // send. A held object (disableSubmit) does not count as unsubmitted whatever its numbers are.
    return object.pending() && !object.disableSubmit() && object.replayPending() != object.replayCounter();
}

}  // namespace FILE_LOCAL
}  // namespace

const PendingSubmissionPlan& PendingSubmissionOrder::mv01() {
    // Built at the first call and kept until the process ends, so the reference can be held. The
    // same goes for joq.
    static const PendingSubmissionPlan plan = FILE_LOCAL::buildMv01();
    return plan;
}

const PendingSubmissionPlan& PendingSubmissionOrder::joq() {
    static const PendingSubmissionPlan plan = FILE_LOCAL::buildJoq();
    return plan;
}

PendingSubmissionOrder::Collected PendingSubmissionOrder::collect(const PendingSubmissionPlan& plan) {
    Collected out;
    // Naming the entry creates it, so each root kind of the plan is in the result, with an empty
    // list when nothing waits for it.
    for (const auto& root : plan.roots) out[root.name];
    for (const auto& source : plan.sources) {
        for (const auto& object : source.source.pendingObjects()) {
            if (!object) continue;
            auto key = source.rootKey(*object);
            // An object without a key belongs to no root that can be named, so it is left where it
            // is.
            if (!key) continue;
            auto& keys = out[source.root];
            // Several changes under one root give one key, in the order first met: a point of sale
            // "A", its segmentation "A" and a second point of sale "B" give A, B. Keys are
            // compared within their root kind, so "A" may also stand under PDV_HEAD.
            if (std::find(keys.begin(), keys.end(), *key) == keys.end()) keys.push_back(*key);
        }
    }
    return out;
}

PendingSubmissionPlan PendingSubmissionOrder::only(const PendingSubmissionPlan& plan, const std::vector<std::string>& roots) {
    // The names only select: sources and roots keep the plan's order, whatever the order of the
    // names, and a name the plan does not have is ignored.
    const auto wanted = [&](const std::string& name) { return std::find(roots.begin(), roots.end(), name) != roots.end(); };
    PendingSubmissionPlan out;
    out.package = plan.package;
    for (const auto& source : plan.sources)
        if (wanted(source.root)) out.sources.push_back(source);
    for (const auto& root : plan.roots)
        if (wanted(root.name)) out.roots.push_back(root);
    return out;
}

bool PendingSubmissionOrder::hasPendingObjects(const PendingSubmissionPlan& plan) {
    // No row's rootKey is called here, so unlike collect this releases no held comment.
    bool any = false;
    // Every class is asked, as a reading of the whole state.
    for (const auto& source : plan.sources) any = !source.source.pendingObjects().empty() || any;
    return any;
}

PendingSubmissionOrder::RootState PendingSubmissionOrder::state(mobile::ChangeableEntity& root) {
    using FILE_LOCAL::unsubmitted;
    // Remembers whether anything under the root is pending. It matters only when nothing turns out
    // to be unsubmitted, to tell AwaitingReplay from Clean.
    bool pending = root.pending();
    if (unsubmitted(root)) return RootState::Unsubmitted;
    const auto& meta = root.metaData();
    for (const auto& rel : meta.relationships()) {
        // Only lists that cascade from the root are looked into, one level deep; single references
        // and the children's own lists are not.
        if (!rel.isList || !rel.cascades()) continue;
        const auto value = root.getAttributeObject(meta.attribute(rel.attribute).id(), true);
        const auto* children = std::get_if<mobile::EntityList>(&value);
        if (!children) continue;
        for (const auto& child : *children) {
            auto changeable = std::dynamic_pointer_cast<mobile::ChangeableEntity>(child);
            if (!changeable || !changeable->pending()) continue;
            // One unsubmitted child is enough to have the whole root sent, so the search ends
            // here.
            if (unsubmitted(*changeable)) return RootState::Unsubmitted;
            pending = true;
        }
    }
    // A root without changes whose one pending child has equal replay numbers is AwaitingReplay;
    // with different numbers the loop has already answered Unsubmitted. A held object also ends up
    // here as AwaitingReplay, since it is pending without being unsubmitted.
    return pending ? RootState::AwaitingReplay : RootState::Clean;
}

PendingSubmissionOrder::Outcome PendingSubmissionOrder::submit(const PendingSubmissionPlan& plan, const Collected& keys) {
    Outcome outcome;
    // The plan gives the order, not the key map. Keys under a name that this plan has no root for
    // are ignored, so keys collected with a wider plan can be used with one narrowed by only.
    for (const auto& root : plan.roots) {
        auto it = keys.find(root.name);
        if (it == keys.end()) continue;
        for (const auto& key : it->second) {
            for (const auto& object : root.find(key)) {
                if (!object) continue;
                if (root.prepare) {
                    // A failed preparation is logged and the object is still submitted. This
                    // covers prepare alone: an error from submitPending below leaves the loop and
                    // reaches the caller.
                    try {
                        root.prepare(*object);
                    } catch (const std::exception& e) {
                        MLOG_ERROR("%@", std::string(e.what()));
                    }
                }
                // Loaded afresh: a list cached by an earlier look must not hide a newer change.
                object->clearRelationshipObjects();
                switch (state(*object)) {
                    case RootState::Unsubmitted:
                        // The log names the object by its own key attribute, and by the collected
                        // key when the object has none.
                        MLOG_INFO(root.logLine, root.logKey(*object).value_or(key));
                        object->submitPending();
                        // Counts objects, not keys: a customer code that leads to three
                        // unsubmitted segmentation rows adds 3.
                        ++outcome.submitted;
                        break;
                    case RootState::AwaitingReplay:
                        // Counted but not submitted again, as the change is already on its way or
                        // held back.
                        ++outcome.awaiting;
                        break;
                    case RootState::Clean:
                        break;
                }
            }
        }
    }
    return outcome;
}
