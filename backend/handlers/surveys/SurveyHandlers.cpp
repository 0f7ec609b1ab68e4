/*
 * Accepts the answers to a survey and stores them as one row. registerSurveyHandlers binds
 * storeAnswer to the create operation; storeAnswer checks in turn that the answer is new, that the
 * survey exists, that the lines belong to it and that the visit or task is the user's own. A
 * failed check throws before the upsert, so a refused answer leaves no row behind.
 */
#include "backend/handlers/surveys/SurveyHandlers.h"
#include "backend/ReplayRows.h"

#include "backend/handlers/surveys/SurveyLayouts.h"

#include <algorithm>
#include <iterator>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

std::string text(const json& row, const char* column) { return columnText(row, column); }

// What a survey is answered in: a questionnaire task or a visit, open or closed.
struct Visit {
    const char* entity;
    const char* key;
};
// The one incoming id is tried against these in turn, under the key column that each entity uses,
// and a single match is enough.
const Visit kVisits[] = {{"TASK", "TASK_ID"}, {"ACTVT_ACTIVE", "ACTVT_ID"}, {"ACTVT_CLOSED", "ACTVT_ID"}};

void storeAnswer(ReplayContext& ctx) {
    if (ctx.existingRow()) throw ReplayFailure(409, "La respuesta ya existe en el sistema.");
    const std::string survey = text(ctx.row(), "IM_ID_SURVEY");
    if (survey.empty() || !ctx.findRow("EVAL_HEAD", json{{"ID_SURVEY", survey}}))
        throw ReplayFailure(404, "La encuesta " + survey + " no existe en el sistema.");
    const auto lines = ctx.entity().find("IM_ZNO_TT_SURVEY_RESP");
    if (lines == ctx.entity().end() || !lines->is_array())
        throw ReplayFailure(400, "Faltan las respuestas de la encuesta " + survey + ".");
    // One malformed line, or one of another survey, refuses the whole answer.
    for (const auto& line : *lines) {
        if (!line.is_object() || text(line, "ID_SURVEY") != survey)
            throw ReplayFailure(400, "Una respuesta no pertenece a la encuesta " + survey + ".");
    }
    // The answers belong to a visit or a task of the user's own data.
    const std::string visit = text(ctx.row(), "IM_TASK_ID");
    const bool own = std::any_of(std::begin(kVisits), std::end(kVisits), [&](const Visit& v) {
        return ctx.isOwnOf("MIRVO", v.entity, json{{v.key, visit}});
    });
    if (!own) throw ReplayFailure(403, "La tarea o visita \"" + visit + "\" no está en los datos de " + ctx.user() + ".");
    json row = ctx.row();
    // The lines go into a single column as JSON text, on a copy, so the incoming row stays as
    // received.
    row[kSurveyAnswerLines] = lines->dump();
    ctx.upsertRow(ctx.layout().entity, row);
    ctx.log("Encuesta " + survey + " respondida en " + text(ctx.row(), "IM_TASK_ID") + " (" + std::to_string(lines->size()) +
            " respuestas).");
}

}  // namespace FILE_LOCAL
}  // namespace

void registerSurveyHandlers(Backend& backend) {
    backend.registerOperation("CMKT", "EVAL_HEADRESPOND_SURVEYOperation", "create", FILE_LOCAL::storeAnswer);
}

}  // namespace backend
