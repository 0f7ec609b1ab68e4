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
#include "app/activity/ZActivityControl.h"
#include "app/activityrules/ActivityRules.h"
#include "app/common/PackageDataWorker.h"
#include "app/settings/ZSettingController.h"
#include "app/sync/ZSyncController.h"
#include "foundation/UserDefaults.h"
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"

#include <algorithm>

namespace activity_closing_detail {

const std::string kNull = "NULL";

bool oneOf(const std::optional<std::string>& code, std::initializer_list<const char*> codes) {
    return code && std::any_of(codes.begin(), codes.end(), [&](const char* c) { return *code == c; });
}

bool commentGiven(const std::optional<std::string>& comment) { return comment && !comment->empty(); }

std::function<void(const std::string&)>& betweenWrites() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

void step(const std::string& name) {
    if (betweenWrites()) betweenWrites()(name);
}

}  // namespace activity_closing_detail

bool ActivityClosing::needResults(const std::optional<std::string>& type) {
    return !activity_closing_detail::oneOf(type, {"ZP70", "ZS70", "ZA70", "ZP60", "ZA60", "ZS60", "ZA80", "ZP80", "ZS80"});
}

bool ActivityClosing::resultsGiven(const std::vector<std::string>& codes) {
    if (codes.empty()) return false;
    return codes.size() > 1 || codes.front() != activity_closing_detail::kNull;
}

bool ActivityClosing::canFinalize(const std::optional<std::string>& type, const std::vector<std::string>& resultCodes,
                                  bool nextDateGiven, const std::optional<std::string>& nextComment) {
    if (needResults(type) && !resultsGiven(resultCodes)) return false;
    // The next visit goes with its comment: both or neither.
    return nextDateGiven == activity_closing_detail::commentGiven(nextComment);
}

QString ActivityClosing::errorFinalize(const std::optional<QString>& given, const std::optional<std::string>& type,
                                       const std::vector<std::string>& resultCodes, bool nextDateGiven,
                                       const std::optional<std::string>& nextComment) {
    if (given) return *given;
    if (needResults(type) && !resultsGiven(resultCodes)) return kResultados;
    if (nextDateGiven != activity_closing_detail::commentGiven(nextComment)) return kProximaVisita;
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
            if (const auto status = leadStatusFor(result.code)) {
                lead->setSTATUS(*status);
                auto unit = SUP_CMKTCMKTDB::beginDurableUnit();
                lead->CHANGE_LEAD_STATUS();
                lead->submitPending();
                unit.finish();
            }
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
    // Off the closing's thread, on the marketing package of this one.
    PackageDataWorker::start("de las cuotas de las acciones", [actions] {
        try {
            modificarAcciones(actions);
        } catch (const std::exception& e) {
            MLOG_INFO("Se ha producido un error al sincronizar %@", std::string(e.what()));
        }
    });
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
        q->setBU_PARTNER(user);
        q->setACTION_ID(id);
        q->READ_QUOTA();
    }
}

void ActivityClosing::setBetweenWrites(std::function<void(const std::string&)> hook) {
    activity_closing_detail::betweenWrites() = std::move(hook);
}

void ActivityClosing::crearProximaVisita(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& a, const ClosingInput& input) {
    if (input.nextVisit)
        ZActivityControl::crearActividadProximaVisita(a, *input.nextVisit, input.nextComment.value_or(""), std::nullopt);
}

ActivityClosing::Outcome ActivityClosing::finalizeActivity(const std::shared_ptr<SUP_MIRVOACTVT_ACTIVE>& a,
                                                           const ClosingInput& input) {
    const std::string id = a->ACTVT_ID();
    // On the activity's comment queue, after any write the detail queued before.
    if (input.objectiveComment) ActivityCommentWriter::escribirAhora(id, "ZP01", *input.objectiveComment);
    if (input.resultComment) ActivityCommentWriter::escribirAhora(id, "ZP02", *input.resultComment);
    if (input.nextCommentEdited) ActivityCommentWriter::escribirAhora(id, "ZP03", *input.nextCommentEdited);

    const auto now = mobile::DateTime::now();
    a->setCLOUSURE_DATE(now.date());
    a->setCLOUSURE_TIME(now.time());

    a->clearRelationshipObjects();
    bool pending = false;
    for (const auto& r : a->AACTVTRESULTSs())
        if (r->isPending()) {
            pending = true;
            break;
        }
    for (const auto& o : a->AACTVTOBJECTIVESs())
        if (o->isPending()) {
            pending = true;
            break;
        }
    for (const auto& c : SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(id)) {
        if (!c->isPending() && !c->disableSubmit()) continue;
        pending = true;
        if (!a->isPending() && c->disableSubmit()) {
            c->setDisableSubmit(false);
            c->updateCore();
        }
        break;
    }

    if (input.nextVisit) {
        const auto end = ActivityRules::plusMinutes(*input.nextVisit, ZActivityControl::duracionTipo(a->ACTVT_TYPE()));
        a->setNEXT_VISIT_DATE_INI(input.nextVisit->date());
        a->setNEXT_VISIT_TIME_INI(input.nextVisit->time());
        a->setNEXT_VISIT_DATE_FIN(end.date());
        a->setNEXT_VISIT_TIME_FIN(mobile::Time(end.time().hour(), end.time().minute(), 0));
    }

    const bool changed = cambioCMKT(a);
    Outcome outcome = Outcome::ClosedAtOnce;
    if (!pending && !changed) {
        // The close and its follow-up visit are one step: a kill between them would lose the follow-up.
        mobile::Transaction transaction(SUP_MIRVOMIRVODB::instance());
        ZActivityControl::cerrarActividad(a);
        activity_closing_detail::step("closed");
        crearProximaVisita(a, input);
        transaction.commit();
    } else {
        if (input.nextVisit) ZActivityControl::guardarFechaProximaVisita(id, *input.nextVisit);
        {
            // The re-plan, its submission and the follow-up visit are one step; the pending-close list is written
            // only once they are committed, so the check after a synchronization never closes a visit whose
            // closing data were not queued.
            mobile::Transaction transaction(SUP_MIRVOMIRVODB::instance());
            a->PLAN_ACTVT();
            a->submitPending();
            activity_closing_detail::step("replanned");
            crearProximaVisita(a, input);
            transaction.commit();
        }
        activity_closing_detail::step("committed");
        ZActivityControl::insertarPendienteCierre(a);
        outcome = Outcome::Deferred;
    }
    // Only now is the survey's mark dropped: its answers are already queued, so a closing that failed or was cut
    // short must not ask for (and send) the survey a second time.
    auto& defaults = foundation::UserDefaults::standard();
    defaults.removeObjectForKey(kSurveyDone + QString::fromStdString(id));
    defaults.synchronize();
    return outcome;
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
        } catch (const std::exception& e) {
            MLOG_INFO("Exception: No se ha podido finalizar la actividad");
            MLOG_INFO("MENSAJE: %@", std::string(e.what()));
            // Told to the representative as well: the visit is still open.
            failure = kNoFinalizada;
        }
    }
    if (failure) {
        const QString id = QString::fromStdString(activity->ACTVT_ID());
        auto& defaults = foundation::UserDefaults::standard();
        defaults.update(ActivityClosing::kClosedActivities, [&](const QVariant& current) -> QVariant {
            if (!current.isValid()) return current;
            QVariantList list = current.toList();
            list.removeAll(id);
            return list;
        });
        defaults.synchronize();
    }
    return failure;
}
