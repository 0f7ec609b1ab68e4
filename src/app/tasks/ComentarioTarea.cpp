/*
 * Reads and rewrites a task's comment, which is stored as several lines. A save runs in two steps:
 * the lines are reduced to plain summaries and `planificar` decides from these alone, without
 * touching the database, then `guardar` carries the plan out on the real lines. The plan speaks in
 * positions of the list it was given, so that list must keep its order until the plan is done. The
 * line that takes the text is written before the others are deleted, so a refused write leaves the
 * old comment whole.
 */
#include "app/tasks/ComentarioTarea.h"

#include "SUP_MIRVOTASK_COMMENTS.h"
#include "app/common/StoredText.h"
#include "app/tasks/TareaTextos.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <exception>
#include <numeric>

// Only lines under the comment's text id take part; lines with another TEXTID are neither chosen
// nor deleted. With INDs "02", "00", "01" at positions 0, 1, 2 the sorted positions are 1, 2, 0:
// `destino` is 1 and `borrar` is 2, 0.
ComentarioTarea::Plan ComentarioTarea::planificar(const std::vector<Linea>& lineas) {
    std::vector<std::size_t> texto;
    for (std::size_t i = 0; i < lineas.size(); ++i)
        if (lineas[i].textId == TareaTextos::kTextoComentario) texto.push_back(i);
    std::stable_sort(texto.begin(), texto.end(), [&](std::size_t a, std::size_t b) { return lineas[a].ind < lineas[b].ind; });
    Plan plan;
    if (texto.empty()) {
        plan.crearNueva = true;
        return plan;
    }
    // The front of the sorted list is not enough: INDs compare as text, so an empty one would sort
    // before "00".
    auto primera =
        std::find_if(texto.begin(), texto.end(), [&](std::size_t i) { return lineas[i].ind == TareaTextos::kPrimeraLinea; });
    plan.destino = primera != texto.end() ? *primera : texto.front();
    for (std::size_t i : texto)
        if (i != *plan.destino) plan.borrar.push_back(i);
    // An unsubmitted creation is rewritten as a creation again, any other line as an update.
    plan.reescribirCreacion = lineas[*plan.destino].creacionSinEnviar;
    return plan;
}

mobile::ObjectList<SUP_MIRVOTASK_COMMENTS> ComentarioTarea::lineas(SUP_MIRVOTASK& tarea) {
    // The lists are cleared before the read so that it does not answer from objects loaded
    // earlier, and after it so that the task does not hold on to them.
    tarea.clearRelationshipObjects();
    mobile::ObjectList<SUP_MIRVOTASK_COMMENTS> out;
    for (const auto& l : tarea.TASKCOMMENTSs())
        if (!StoredText::gone(*l)) out.push_back(l);
    tarea.clearRelationshipObjects();
    return out;
}

QString ComentarioTarea::texto(const mobile::ObjectList<SUP_MIRVOTASK_COMMENTS>& lineas) {
    std::vector<std::string> textos;
    for (const auto& linea : lineas)
        textos.push_back(
            StoredText::firstOf({linea->TASK_UPDATE_COMMENTSIM_TEXT(), linea->TASK_UPSERT_COMMENTSIM_TEXT(), linea->TEXT()}));
    return StoredText::joined(textos);
}

ComentarioTarea::Resultado ComentarioTarea::guardar(const std::shared_ptr<SUP_MIRVOTASK>& tarea, const std::string& texto) {
    auto leidas = lineas(*tarea);
    return guardar(tarea, leidas, texto);
}

ComentarioTarea::Resultado ComentarioTarea::guardar(const std::shared_ptr<SUP_MIRVOTASK>& tarea,
                                                    mobile::ObjectList<SUP_MIRVOTASK_COMMENTS>& lineas,
                                                    const std::string& texto) {
    std::vector<Linea> resumen;
    // One summary per line, in the same order, so a position in the plan is also a position in
    // `lineas`.
    for (const auto& l : lineas) resumen.push_back({l->TEXTID(), l->IND(), l->isCreated() && !l->isSubmitted()});
    const Plan plan = planificar(resumen);

    auto preparar = [&](SUP_MIRVOTASK_COMMENTS& l) {
        l.setTASK_ID(tarea->TASK_ID());
        l.setTEXTID(TareaTextos::kTextoComentario);
        l.setTASK1(tarea);
        l.setTEXT(texto);
    };
    Resultado resultado = Resultado::Guardado;
    if (plan.crearNueva) {
        // Nothing is caught on this path: a failed creation reaches the caller as an exception,
        // not as `Bloqueado`, and the list gets the new line only after its operation has gone
        // through.
        auto nueva = SUP_MIRVOTASK_COMMENTS::getInstance();
        preparar(*nueva);
        nueva->TASK_UPSERT_COMMENTS(texto);
        lineas.push_back(nueva);
    } else {
        auto& destino = *lineas[*plan.destino];
        try {
            preparar(destino);
            if (plan.reescribirCreacion)
                destino.TASK_UPSERT_COMMENTS(texto);
            else
                destino.TASK_UPDATE_COMMENTS(texto);
        } catch (const std::exception& e) {
            MLOG_ERROR("Comentario de la tarea %@ no guardado: %@", tarea->TASK_ID(), e.what());
            resultado = Resultado::Bloqueado;
        }
        // The other lines go only once the text has a line to live in.
        if (resultado == Resultado::Guardado) {
            // Deleted lines are gathered first and leave the list after the loop, because erasing
            // at once would shift the positions still waiting in `plan.borrar`. A line whose
            // deletion throws is logged and stays in the list, and the result remains `Guardado`.
            mobile::ObjectList<SUP_MIRVOTASK_COMMENTS> borradas;
            for (std::size_t i : plan.borrar) {
                try {
                    lineas[i]->TASK_DELETE_COMMENTS_FROM_CDB();
                    borradas.push_back(lineas[i]);
                } catch (const std::exception& e) {
                    MLOG_ERROR("Línea %@ del comentario de la tarea %@ no borrada: %@", lineas[i]->IND(), tarea->TASK_ID(),
                               e.what());
                }
            }
            for (const auto& b : borradas) lineas.erase(std::remove(lineas.begin(), lineas.end(), b), lineas.end());
        }
    }
    // What the lines' parent links left in the task's lists is not kept.
    tarea->clearRelationshipObjects();
    return resultado;
}
