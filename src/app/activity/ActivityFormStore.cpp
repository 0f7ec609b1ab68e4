/*
 * Reads and changes the stored rows behind the form and hands them back as value structs. Both
 * writing calls end in the same read that first fills the form, so the caller replaces what it
 * holds instead of patching it. The forObj flag decides which half of FormLines is filled, and the
 * other half stays empty. The proposal is gathered apart from that, by a read over all actions,
 * the partner's activations and all result rows.
 */
#include "app/activity/ActivityFormStore.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/activity/ActivityDetailModel.h"
#include "app/common/OptionalText.h"
#include "app/quotas/ZControlCupo.h"
#include "mobile/log/Logger.h"

#include <algorithm>

FormLines ActivityFormStore::lines(const std::string& actvtId, bool forObj) {
    FormLines out;
    const auto actvt = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(actvtId);
    // An id that finds no activity gives empty lines, just like an activity without any.
    if (!actvt) return out;
    if (forObj) {
        // The codes come from every non-null row of the child list with no look at its deletion
        // state, whereas the rows shown as chosen come from editableRows. The two can therefore
        // differ in length.
        out.objectiveList = actvt->AACTVTOBJECTIVESs();
        for (const auto& o : out.objectiveList)
            if (o) out.codes.push_back({o->OBJECTIVE_CODE(), o->CODEGRUPPE(), o->COUNTER()});
        out.objectives = SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(actvtId);
        out.listedObjectives = ActivityDetailModel::editableRows(actvtId).objectives;
    } else {
        out.resultList = actvt->AACTVTRESULTSs();
        for (const auto& r : out.resultList)
            if (r) out.codes.push_back({r->RESULT_CODE(), r->CODEGRUPPE(), r->COUNTER()});
        out.texts = resultTexts(actvt->ACTVT_TYPE().value_or(""), actvtId);
        out.listed = ActivityDetailModel::editableRows(actvtId).results;
    }
    return out;
}

ResultTexts ActivityFormStore::resultTexts(const std::string& type, const std::string& actvtId) {
    ResultTexts out;
    for (const auto& r : SUP_MIRVOACTVT_RESULT_CUST::findByACTVT_TYPE(type))
        if (r)
            out.descriptions.emplace(ResultTexts::Code{r->RESULT_CODE(), r->CODEGRUPPE()},
                                     QString::fromStdString(r->RESULT_DESC()));
    for (const auto& r : SUP_MIRVOACTVT_RESULT_CUST::getResultsRelatedToLeadsByActvt(type))
        if (r) out.leadRelated.insert({r->RESULT_CODE(), r->CODEGRUPPE()});
    for (const auto& line : SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(actvtId)) {
        // A null row and a row without an object id both end as nullopt here, so past the continue
        // the row can be dereferenced.
        const auto id = line ? line->OBJ_ID() : std::nullopt;
        if (!id) continue;
        // The object type decides which table the id is looked up in, "1" for actions and "2" for
        // activations. An id with no row there gets no entry in the map.
        if (line->OBJ_TYPE() == "1")
            if (const auto action = SUP_CMKTACTION::findByPrimaryKey(*id)) out.actions[*id] = textOf(action->DESCRIPTION());
        if (line->OBJ_TYPE() == "2")
            if (const auto lead = SUP_CMKTLEAD::findByPrimaryKey(*id)) out.leads[*id] = textOf(lead->LEAD_DESC());
    }
    return out;
}

FormLines ActivityFormStore::takeBackObjective(const std::string& actvtId, std::int64_t key) {
    if (const auto stored = SUP_MIRVOA_ACTVT_OBJECTIVES::find(key)) {
        try {
            stored->cancelPending();
        } catch (const std::exception& e) {
            MLOG_INFO("Exception: Error al eliminar un objetivo EX: %@", std::string(e.what()));
        }
    }
    // Reached after a failed cancel and for an unknown key as well, so the caller gets the lines
    // as they are now stored.
    return lines(actvtId, true);
}

FormLines ActivityFormStore::deleteResults(const std::string& actvtId, const std::vector<ResultDeletion>& marked) {
    for (const ResultDeletion& m : marked) {
        try {
            const auto r = SUP_MIRVOA_ACTVT_RESULTS::find(m.key);
            if (!r) continue;
            // The flag comes from the caller's mark and is not compared with the row found, so it
            // has to be right when the mark is made.
            if (m.created)
                r->delete_();
            else
                r->ACTVT_DEL_RESULT();
        } catch (const std::exception& e) {
            MLOG_INFO("Exception: Error al eliminar un resultado, EX: %@", std::string(e.what()));
        }
    }
    return lines(actvtId, false);
}

FormProposalRows ActivityFormStore::proposalRows(const std::string& bp) {
    FormProposalRows out;
    auto& actions = out.actions;
    for (const auto& a : SUP_CMKTACTION::findAll()) {
        if (!a) continue;
        FormAction action{a->ACTION_ID(), std::nullopt, {}};
        out.actionTexts[a->ACTION_ID()] = textOf(a->DESCRIPTION());
        // Read once and used twice, for the action's own list and for working out its quota.
        const auto leads = SUP_CMKTLEAD::findByActionId(a->ACTION_ID());
        for (const auto& l : leads)
            if (l) {
                out.leadTexts[l->LEAD_ID()] = textOf(l->LEAD_DESC());
                action.leads.push_back(
                    {l->LEAD_ID(), l->OBJ_REF().value_or(""), l->BP_NUMBER().value_or(""), l->STATUS().value_or("")});
            }
        try {
            // Without a quota, or when the lookup throws, the action stays in the list with quota
            // unset. A quota that exists but lacks a figure counts that figure as 0.
            const ZCuota q = ZControlCupo::obtenerCupoParaAccion(a->ACTION_ID(), leads);
            if (q)
                action.quota = QuotaFigures{q.ACTION_ID(), q.QUOTA_PLAN().value_or(0), q.QUOTA_ASIG().value_or(0),
                                            q.QUOTA_IMPL().value_or(0)};
        } catch (const std::exception& e) {
            MLOG_ERROR("ERROR: Problema al obtener cupos %@", std::string(e.what()));
        }
        actions.push_back(std::move(action));
    }
    // The partner's planned and finished activations of an action not on the device are offered too (as the
    // activations of an action without quota).
    for (const char* status : {"E0002", "E0003"})
        for (const auto& l : SUP_CMKTLEAD::findByBpAndByStatus(bp, std::string(status))) {
            if (!l) continue;
            const std::string ref = l->OBJ_REF().value_or("");
            // Looks through the activations of all actions gathered so far, including those this
            // loop has added, so an activation enters the list once. It needs the pass above to be
            // complete.
            const bool known = std::any_of(actions.begin(), actions.end(), [&](const FormAction& a) {
                return std::any_of(a.leads.begin(), a.leads.end(), [&](const FormLead& k) { return k.leadId == l->LEAD_ID(); });
            });
            if (known) continue;
            out.leadTexts[l->LEAD_ID()] = textOf(l->LEAD_DESC());
            // Only an entry without quota may take the activation. If A1 is listed with quota
            // figures and an unlisted activation refers to A1, a second A1 entry without quota is
            // appended, and the next such activation joins that one.
            auto it =
                std::find_if(actions.begin(), actions.end(), [&](const FormAction& a) { return a.actionId == ref && !a.quota; });
            // Growing the vector invalidates earlier iterators, so the one insert returns is used
            // from here on.
            if (it == actions.end()) it = actions.insert(actions.end(), FormAction{ref, std::nullopt, {}});
            it->leads.push_back({l->LEAD_ID(), ref, l->BP_NUMBER().value_or(""), l->STATUS().value_or("")});
        }
    // Deleted rows are passed on with their flag, not dropped, and the rows are not limited to one
    // activity.
    for (const auto& r : SUP_MIRVOA_ACTVT_RESULTS::findAll())
        if (r) out.allResults.push_back({r->OBJ_TYPE(), r->OBJ_ID(), r->isDeleted()});
    return out;
}
