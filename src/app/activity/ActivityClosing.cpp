#include "app/activity/ActivityClosing.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "app/activity/ActivityCommentWriter.h"
#include "app/activity/ActivityQuota.h"
#include "app/activity/ZActivityControl.h"
#include "app/activityrules/ActivityRules.h"
#include "app/operations/Intents.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/ZSyncController.h"
#include "foundation/UserDefaults.h"
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <map>

namespace {
namespace FILE_LOCAL {

const std::string kNull = "NULL";

bool oneOf(const std::optional<std::string>& code, std::initializer_list<const char*> codes) {
    return code && std::any_of(codes.begin(), codes.end(), [&](const char* c) { return *code == c; });
}

bool commentGiven(const std::optional<std::string>& comment) { return comment && !comment->empty(); }

}  // namespace FILE_LOCAL
}  // namespace

bool ActivityClosing::needResults(const std::optional<std::string>& type) {
    return !FILE_LOCAL::oneOf(type, {"ZP70", "ZS70", "ZA70", "ZP60", "ZA60", "ZS60", "ZA80", "ZP80", "ZS80"});
}

bool ActivityClosing::resultsGiven(const std::vector<std::string>& codes) {
    if (codes.empty()) return false;
    return codes.size() > 1 || codes.front() != FILE_LOCAL::kNull;
}

bool ActivityClosing::canFinalize(const std::optional<std::string>& type, const std::vector<std::string>& resultCodes,
                                  bool nextDateGiven, const std::optional<std::string>& nextComment) {
    if (needResults(type) && !resultsGiven(resultCodes)) return false;
    // The next visit goes with its comment: both or neither.
    return nextDateGiven == FILE_LOCAL::commentGiven(nextComment);
}

QString ActivityClosing::errorFinalize(const std::optional<QString>& given, const std::optional<std::string>& type,
                                       const std::vector<std::string>& resultCodes, bool nextDateGiven,
                                       const std::optional<std::string>& nextComment) {
    if (given) return *given;
    if (needResults(type) && !resultsGiven(resultCodes)) return kResultados;
    if (nextDateGiven != FILE_LOCAL::commentGiven(nextComment)) return kProximaVisita;
    return kSinDescripcion;
}

std::optional<std::string> ActivityClosing::leadStatusFor(const std::string& resultCode) {
    if (resultCode == "0040") return std::string("E0001");
    if (resultCode == "0030") return std::string("E0003");
    if (resultCode == "0020") return std::string("E0002");
    return std::nullopt;
}

bool ActivityClosing::concernsMarketing(const ClosingResult& r) {
    return r.objId && !r.objId->empty() && (r.group == "ZR400020" || r.group == "ZR110010");
}

std::vector<ClosingResult> ActivityClosing::resultsOf(const std::string& actvtId) {
    std::vector<ClosingResult> out;
    for (const auto& r : SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(actvtId))
        out.push_back({r->RESULT_CODE(), r->CODEGRUPPE(), r->OBJ_TYPE(), r->OBJ_ID()});
    return out;
}

ClosingTest ActivityClosing::test(const std::string& actvtId, bool createdInHand, const std::optional<std::string>& type,
                                  bool nextDateGiven, const std::optional<std::string>& nextComment, bool countQuota) {
    ClosingTest out;
    // The object in hand may be older than the synchronization that took the creation to the back end.
    const auto stored = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(actvtId);
    out.pendingCreated = stored ? stored->isCreated() : createdInHand;
    if (out.pendingCreated) return out;
    std::vector<std::string> codes;
    for (const auto& r : resultsOf(actvtId)) codes.push_back(r.code);
    out.ok = canFinalize(type, codes, nextDateGiven, nextComment);
    std::optional<QString> quota;
    // Without its row the closing itself says it cannot close the activity.
    if (countQuota && stored && !ActivityQuota::tieneCuota(stored)) {
        quota = kCuotaError;
        out.ok = false;
    }
    if (!out.ok) out.error = errorFinalize(quota, type, codes, nextDateGiven, nextComment);
    return out;
}

bool ActivityClosing::cambioCMKT(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity) {
    activity->clearRelationshipObjects();
    bool changed = false;
    std::vector<std::string> actions;
    const auto addAction = [&](const std::optional<std::string>& id) {
        if (id && std::find(actions.begin(), actions.end(), *id) == actions.end()) actions.push_back(*id);
    };
    for (const auto& r : activity->AACTVTRESULTSs()) {
        const ClosingResult result{r->RESULT_CODE(), r->CODEGRUPPE(), r->OBJ_TYPE(), r->OBJ_ID()};
        if (!concernsMarketing(result)) continue;
        changed = true;
        if (result.objType == "2") {
            auto lead = SUP_CMKTLEAD::findByPrimaryKey(*result.objId);
            if (!lead) continue;
            addAction(lead->OBJ_REF());
            const auto status = leadStatusFor(result.code);
            // Moved already by this closing (a step done again): its change is queued once.
            if (!status || (lead->STATUS() == *status && lead->isPending())) continue;
            lead->setSTATUS(*status);
            auto unit = SUP_CMKTCMKTDB::beginDurableUnit();
            lead->CHANGE_LEAD_STATUS();
            lead->submitPending();
            unit.finish();
        } else if (result.objType == "1") {
            addAction(result.objId);
        }
    }
    // The synchronization's own list of activities being closed, in one locked step of the store.
    const QString id = QString::fromStdString(activity->ACTVT_ID());
    foundation::UserDefaults::standard().update(ZSyncController::kClosePending, [&](const QVariant& current) -> QVariant {
        QVariantList list = current.toList();
        if (!list.contains(id)) list.append(id);
        return list;
    });
    // Here rather than on a worker: a re-read queued later could be lost to a crash after the closing.
    try {
        modificarAcciones(actions);
    } catch (const std::exception& e) {
        MLOG_INFO("Se ha producido un error al sincronizar %@", std::string(e.what()));
    }
    return changed;
}

void ActivityClosing::modificarAcciones(const std::vector<std::string>& actionIds) {
    const std::string user = ZSettingController::upperCaseSyncUser().toStdString();
    for (const auto& id : actionIds) {
        auto action = SUP_CMKTACTION::findByPrimaryKey(id);
        if (!action || action->isPending()) continue;
        const auto quotas = action->ACTIONQUOTADATAs();
        if (quotas.empty()) continue;
        const auto& q = quotas.front();
        if (q->isPending() && q->getLastOperation() == "READ_QUOTA") continue;  // queued once
        q->setBU_PARTNER(user);
        q->setACTION_ID(id);
        q->READ_QUOTA();
    }
}

namespace {
namespace FILE_LOCAL {

const QString kId = QStringLiteral("id");
const QString kClosedAt = QStringLiteral("closedAt");
const QString kNextVisit = QStringLiteral("nextVisit");
const QString kNextComment = QStringLiteral("nextComment");
const QString kComments = QStringLiteral("comments");
const QString kQuota = QStringLiteral("quota");
const QString kDeferred = QStringLiteral("deferred");

QString text(const std::string& s) { return QString::fromStdString(s); }
std::string text(const QVariant& v) { return v.toString().toStdString(); }

QVariantMap quotaEntry(const QuotaSave& f) {
    QVariantMap m{{"action", text(f.actionId)}, {"partner", text(f.partner)}, {"asig", f.asig}, {"impl", f.impl}};
    if (f.plan) m.insert("plan", *f.plan);
    return m;
}

QuotaSave quotaOf(const QVariantMap& m) {
    QuotaSave f{text(m.value("action")), text(m.value("partner")), std::nullopt, m.value("asig").toInt(),
                m.value("impl").toInt()};
    if (m.contains("plan")) f.plan = m.value("plan").toInt();
    return f;
}

// What the closing's steps work from, as the journal keeps it.
struct ClosingInputs {
    std::string id;
    mobile::DateTime closedAt;  // whole seconds, as the stored time keeps them: the stamp tells the close was written
    std::optional<mobile::DateTime> nextVisit;
    std::optional<std::string> nextComment;
    std::map<std::string, std::string> comments;  // text id -> edited text
    std::vector<QuotaSave> quota;
    std::optional<bool> deferred;  // settled by the decision step

    static ClosingInputs fromMap(const QVariantMap& m) {
        ClosingInputs in;
        in.id = text(m.value(kId));
        in.closedAt = mobile::DateTime::fromText(text(m.value(kClosedAt)));
        if (m.contains(kNextVisit)) in.nextVisit = mobile::DateTime::parse(text(m.value(kNextVisit)));
        if (m.contains(kNextComment)) in.nextComment = text(m.value(kNextComment));
        const QVariantMap comments = m.value(kComments).toMap();
        for (auto it = comments.begin(); it != comments.end(); ++it) in.comments[it.key().toStdString()] = text(it.value());
        for (const auto& e : m.value(kQuota).toList()) in.quota.push_back(quotaOf(e.toMap()));
        if (m.contains(kDeferred)) in.deferred = m.value(kDeferred).toBool();
        return in;
    }
    QVariantMap toMap() const {
        QVariantMap m{{kId, text(id)}, {kClosedAt, text(closedAt.toString())}};
        if (nextVisit) m.insert(kNextVisit, text(nextVisit->toString()));
        if (nextComment) m.insert(kNextComment, text(*nextComment));
        QVariantMap texts;
        for (const auto& [textId, comment] : comments) texts.insert(text(textId), text(comment));
        if (!texts.isEmpty()) m.insert(kComments, texts);
        QVariantList saved;
        for (const auto& f : quota) saved.append(quotaEntry(f));
        if (!saved.isEmpty()) m.insert(kQuota, saved);
        if (deferred) m.insert(kDeferred, *deferred);
        return m;
    }
};

std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> activityOf(const ClosingInputs& in) {
    auto a = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(in.id);
    if (!a) throw std::runtime_error("la actividad no está en el dispositivo");
    return a;
}

// A child not yet replayed (or a comment held back) makes the close wait for it; a held comment of an activity
// with no change of its own is released on the way.
bool pendingChildren(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& a) {
    a->clearRelationshipObjects();
    for (const auto& r : a->AACTVTRESULTSs())
        if (r->isPending()) return true;
    for (const auto& o : a->AACTVTOBJECTIVESs())
        if (o->isPending()) return true;
    for (const auto& c : SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(a->ACTVT_ID())) {
        if (!c->isPending() && !c->disableSubmit()) continue;
        if (!a->isPending() && c->disableSubmit()) {
            c->setDisableSubmit(false);
            c->updateCore();
        }
        return true;
    }
    return false;
}

void applyNextVisit(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& a, const mobile::DateTime& next) {
    const auto end = ActivityRules::plusMinutes(next, ZActivityControl::duracionTipo(a->ACTVT_TYPE()));
    a->setNEXT_VISIT_DATE_INI(next.date());
    a->setNEXT_VISIT_TIME_INI(next.time());
    a->setNEXT_VISIT_DATE_FIN(end.date());
    a->setNEXT_VISIT_TIME_FIN(mobile::Time(end.time().hour(), end.time().minute(), 0));
}

// The close (or the re-plan that waits for the children) was committed by this intent: it carries its stamp.
bool closeWritten(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& a, const ClosingInputs& in) {
    return a->STATUS() == ActivityRules::kFinished ||
           (a->CLOUSURE_DATE() == in.closedAt.date() && a->CLOUSURE_TIME() == in.closedAt.time());
}

bool writeComments(ClosingInputs& in) {
    // Handed over with the close already: written again they would be refused. Before that, a text written
    // again replaces the line not yet handed over.
    if (in.comments.empty() || closeWritten(activityOf(in), in)) return true;
    // On the activity's comment queue, after any write the detail queued before.
    for (const auto& [textId, comment] : in.comments) ActivityCommentWriter::escribirAhora(in.id, textId, comment);
    return true;
}

bool saveQuota(ClosingInputs& in) {
    ActivityQuota::guardar(in.quota);
    return true;
}

// Settles whether the close waits; recorded before the next step, so a carry decides as the first run did.
bool decide(ClosingInputs& in) {
    if (in.deferred) return true;
    auto a = activityOf(in);
    if (closeWritten(a, in)) return true;
    const bool pending = pendingChildren(a);
    const bool changed = ActivityClosing::cambioCMKT(a);
    in.deferred = pending || changed;
    return true;
}

bool closeOrReplan(ClosingInputs& in) {
    auto a = activityOf(in);
    if (closeWritten(a, in)) return true;
    const auto followUp = [&] {
        if (in.nextVisit)
            ZActivityControl::crearActividadProximaVisita(a, *in.nextVisit, in.nextComment.value_or(""), std::nullopt);
    };
    a->setCLOUSURE_DATE(in.closedAt.date());
    a->setCLOUSURE_TIME(in.closedAt.time());
    if (in.nextVisit) applyNextVisit(a, *in.nextVisit);
    if (!in.deferred.value_or(false)) {
        // The close and its follow-up visit are one step: a kill between them would lose the follow-up.
        mobile::Transaction transaction(SUP_MIRVOMIRVODB::instance());
        ZActivityControl::cerrarActividad(a);
        followUp();
        transaction.commit();
        return true;
    }
    if (in.nextVisit) ZActivityControl::guardarFechaProximaVisita(a->ACTVT_ID(), *in.nextVisit);
    // The re-plan, its submission and the follow-up visit are one step.
    mobile::Transaction transaction(SUP_MIRVOMIRVODB::instance());
    a->PLAN_ACTVT();
    a->submitPending();
    followUp();
    transaction.commit();
    return true;
}

bool listPending(ClosingInputs& in) {
    if (in.deferred.value_or(false)) ZActivityControl::insertarPendienteCierre(activityOf(in));
    return true;
}

// Only at the end is the survey's mark dropped: its answers are already queued, so a closing that failed must
// not ask for (and send) the survey a second time.
bool forgetSurvey(ClosingInputs& in) {
    auto& defaults = foundation::UserDefaults::standard();
    defaults.removeObjectForKey(ActivityClosing::kSurveyDone + text(in.id));
    defaults.synchronize();
    return true;
}

// A closing that failed is not one the synchronization waits for.
void forgetClosed(const std::string& actvtId) {
    const QString id = QString::fromStdString(actvtId);
    auto& defaults = foundation::UserDefaults::standard();
    defaults.update(ActivityClosing::kClosedActivities, [&](const QVariant& current) -> QVariant {
        if (!current.isValid()) return current;
        QVariantList list = current.toList();
        list.removeAll(id);
        return list;
    });
    defaults.synchronize();
}

}  // namespace FILE_LOCAL
}  // namespace

const IntentKind& ActivityClosing::intent() {
    static const IntentKind kind = typedIntentKind<FILE_LOCAL::ClosingInputs>(kIntent, {{"comments", FILE_LOCAL::writeComments},
                                                                                        {"quota", FILE_LOCAL::saveQuota},
                                                                                        {"decided", FILE_LOCAL::decide},
                                                                                        {"closed", FILE_LOCAL::closeOrReplan},
                                                                                        {"listed", FILE_LOCAL::listPending},
                                                                                        {"survey", FILE_LOCAL::forgetSurvey}});
    return kind;
}

ActivityClosing::Outcome ActivityClosing::finalizeActivity(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& a,
                                                           const ClosingInput& input) {
    FILE_LOCAL::ClosingInputs inputs;
    inputs.id = a->ACTVT_ID();
    inputs.closedAt = mobile::DateTime::fromText(mobile::DateTime::now().toString());
    inputs.nextVisit = input.nextVisit;
    inputs.nextComment = input.nextComment;
    if (input.objectiveComment) inputs.comments["ZP01"] = *input.objectiveComment;
    if (input.resultComment) inputs.comments["ZP02"] = *input.resultComment;
    if (input.nextCommentEdited) inputs.comments["ZP03"] = *input.nextCommentEdited;
    if (input.countQuota) {
        // Checked again as the closing starts: the figures saved are the ones this check leads to.
        const auto figures = ActivityQuota::comprobar(a);
        if (!figures) throw QuotaExceeded();
        inputs.quota = *figures;
    }
    const Intent done = Intents::run(intent(), inputs.toMap());
    try {
        a->refresh();  // the caller's copy shows what the closing wrote
    } catch (const std::exception&) {
    }
    return FILE_LOCAL::ClosingInputs::fromMap(done.inputs).deferred.value_or(false) ? Outcome::Deferred : Outcome::ClosedAtOnce;
}

std::optional<QString> ActivityClosing::finalizeActivityGuarded(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& activity,
                                                                const ClosingInput& input, Outcome* outcome) {
    std::optional<QString> failure;
    if (ZActivityControl::IS_CREATED(activity.get())) {
        failure = kPendienteCreacion;
    } else {
        try {
            const Outcome done = finalizeActivity(activity, input);
            if (outcome) *outcome = done;
        } catch (const QuotaExceeded&) {
            failure = kCuotaError;
        } catch (const std::exception& e) {
            MLOG_INFO("Exception: No se ha podido finalizar la actividad");
            MLOG_INFO("MENSAJE: %@", std::string(e.what()));
            // Told to the representative as well: the visit is still open.
            failure = kNoFinalizada;
        }
    }
    if (failure) FILE_LOCAL::forgetClosed(activity->ACTVT_ID());
    return failure;
}

std::optional<QString> ActivityClosing::finalizeActivityGuarded(const std::string& actvtId, const ClosingInput& input,
                                                                Outcome* outcome) {
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> stored;
    std::string why = "la actividad no está en el dispositivo";
    try {
        stored = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(actvtId);
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (stored) return finalizeActivityGuarded(stored, input, outcome);
    MLOG_INFO("Exception: No se ha podido finalizar la actividad");
    MLOG_INFO("MENSAJE: %@", why);
    FILE_LOCAL::forgetClosed(actvtId);
    return kNoFinalizada;
}
