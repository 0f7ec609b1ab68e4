/*
 * Answers the task screens' questions from the local tables, turning stored rows into names,
 * channels, surveys and question lists. Each lookup stands alone and keeps nothing between calls.
 * A missing row gives an empty result, while a failed read is not caught here and reaches the
 * caller. The survey lookups build on each other: a point of sale gives a channel, the channel a
 * survey, and the survey its categories and questions.
 */
#include "app/tasks/TareaConsultas.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVOTASK_CAT_CUST.h"
#include "SUP_MIRVOTASK_RESPONSIBLE.h"
#include "app/tasks/EncuestaRespuestas.h"
#include "app/tasks/TareaTextos.h"
#include "mobile/values/DateTime.h"

std::optional<std::string> TareaConsultas::nombreInterlocutor(const std::optional<std::string>& numero,
                                                              const std::optional<std::string>& rol) {
    if (!numero || numero->empty()) return std::nullopt;
    // Any role other than a point of sale is looked up as a distributor, so a caller that wants no
    // name for a task without a partner must check the role first. A number missing from its own
    // table is not tried in the other one.
    if (TareaReglas::interlocutor(rol) == TareaReglas::Interlocutor::PuntoDeVenta) {
        auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(*numero);
        return head ? head->NAME() : std::nullopt;
    }
    auto reseller = SUP_MIRVORESELLER::findByPrimaryKey(*numero);
    return reseller ? reseller->NAME() : std::nullopt;
}

TareaReglas::Actividad TareaConsultas::actividad(const std::optional<std::string>& actvtId) {
    TareaReglas::Actividad a;
    if (!actvtId || actvtId->empty()) return a;
    if (auto abierta = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(*actvtId)) {
        a.abierta = true;
        a.tipoAbierta = abierta->ACTVT_TYPE();
    }
    // Both tables are read whatever the first one gave, so an activity present in both sets both
    // flags, each with its own type.
    if (auto cerrada = SUP_MIRVOACTVT_CLOSED::findByPrimaryKey(*actvtId)) {
        a.cerrada = true;
        a.tipoCerrada = cerrada->ACTVT_TYPE();
    }
    return a;
}

std::optional<std::string> TareaConsultas::categoria(const std::optional<std::string>& tipo) {
    if (!tipo) return std::nullopt;
    auto found = SUP_MIRVOTASK_CAT_CUST::findByTaskType(*tipo);
    // When several rows share the type, the first one returned supplies the description.
    if (found.empty()) return std::nullopt;
    return found.front()->TASK_CAT_DESC();
}

std::vector<TareaReglas::Responsable> TareaConsultas::responsables(SUP_MIRVOTASK& tarea) {
    std::vector<TareaReglas::Responsable> out;
    for (const auto& r : tarea.TASKRESPONSIBLEs()) out.push_back({r->ISMAIN(), r->NAME_FIRST(), r->NAME_LAST()});
    return out;
}

std::optional<std::string> TareaConsultas::canal(const std::optional<std::string>& pdvKey) {
    if (!pdvKey) return std::nullopt;
    // A head that exists decides, even when its channel is empty; the searched rows count only
    // when there is no head.
    if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(*pdvKey)) return head->HORECA_COD();
    auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(*pdvKey);
    if (!ext.empty()) return ext.front()->HORECA_COD();
    return std::nullopt;
}

// An unknown channel is searched as "" before the wildcard. For a channel "A" with no survey valid
// today but one under "*", the first search finds nothing, the second returns that survey and
// `canal` becomes "*". When neither search succeeds the result is null and `canal` keeps the value
// it came with.
std::shared_ptr<SUP_CMKTEVAL_HEAD> TareaConsultas::encuesta(const std::optional<std::string>& canalPdv, std::string& canal) {
    const mobile::Date hoy = mobile::DateTime::now().date();
    // The channel first, then the wildcard channel.
    if (auto found = SUP_CMKTEVAL_HEAD::findByInterval(hoy, canalPdv.value_or(""))) {
        canal = canalPdv.value_or("");
        return found;
    }
    if (auto found = SUP_CMKTEVAL_HEAD::findByInterval(hoy, "*")) {
        canal = "*";
        return found;
    }
    return nullptr;
}

std::optional<mobile::ObjectList<SUP_CMKTEVAL_QU>> TareaConsultas::obligatorias(const std::string& idSurvey) {
    mobile::ObjectList<SUP_CMKTEVAL_QU> out;
    for (const auto& pregunta : SUP_CMKTEVAL_QU::findByID_SURVEY(idSurvey))
        if (EncuestaRespuestas::esObligatoria(*pregunta)) out.push_back(pregunta);
    return out;
}

TareaConsultas::EncuestaGuardada TareaConsultas::primeraEncuesta() {
    EncuestaGuardada out;
    auto todas = SUP_CMKTEVAL_HEAD::findAll();
    out.cuestionario = todas.empty() ? nullptr : todas.front();
    if (out.cuestionario) out.categorias = SUP_CMKTEVAL_CAT::findByID_SURVEYorder(out.cuestionario->ID_SURVEY());
    return out;
}

std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> TareaConsultas::preguntas(
    const std::shared_ptr<SUP_CMKTEVAL_HEAD>& cuestionario, const mobile::ObjectList<SUP_CMKTEVAL_CAT>& categorias) {
    std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> out;
    if (!cuestionario) {
        // Without a survey each category still gets an empty list, so indexing the questions by
        // category stays valid.
        out.resize(categorias.size());
        return out;
    }
    for (const auto& c : categorias)
        out.push_back(SUP_CMKTEVAL_QU::findByID_SURVEYandID_CAT(cuestionario->ID_SURVEY(), c->ID_CAT()));
    return out;
}

std::shared_ptr<SUP_MIRVOTASK> TareaConsultas::almacenada(const std::string& taskId) {
    return SUP_MIRVOTASK::findByTaskId(taskId);
}
