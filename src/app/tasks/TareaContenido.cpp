/*
 * Gathers what a task's screen shows into one value, starting from the stored task and following
 * its type, partner and activity ids. The task comes first because the other lookups take their
 * ids from it.
 */
#include "app/tasks/TareaContenido.h"

#include "app/tasks/ComentarioTarea.h"
#include "app/tasks/TareaConsultas.h"
#include "app/tasks/TareaTextos.h"

TareaContenido TareaContenido::leer(std::int64_t surrogateKey, const std::string& taskId) {
    TareaContenido out;
    // A task that cannot be read fails the read: only one that is not found is gone.
    out.tarea = SUP_MIRVOTASK::find(surrogateKey);
    if (!out.tarea) out.tarea = SUP_MIRVOTASK::findByTaskId(taskId);
    // The remaining fields keep their defaults, so a null `tarea` must be checked before they are
    // used.
    if (!out.tarea) return out;
    SUP_MIRVOTASK& tarea = *out.tarea;
    out.categoria = TareaReglas::categoria(TareaConsultas::categoria(tarea.TASK_TYPE()));
    out.gestor = TareaReglas::gestor(TareaConsultas::responsables(tarea));
    out.lineasComentario = ComentarioTarea::lineas(tarea);
    // The text is built from the very lines kept above, so the comment shown and the lines a later
    // save rewrites come from one read.
    out.comentario = ComentarioTarea::texto(out.lineasComentario);
    // `nombreInterlocutor` would take a task without a partner role for a distributor's, hence the
    // check.
    if (TareaReglas::interlocutor(tarea.BP_ROL()) != TareaReglas::Interlocutor::Ninguno)
        out.nombreInterlocutor = TareaConsultas::nombreInterlocutor(tarea.BP_NUMBER(), tarea.BP_ROL());
    out.actividad = TareaConsultas::actividad(tarea.ACTVT_ID());
    // A task without a type never equals the questionnaire type, so it gets no survey.
    if (tarea.TASK_TYPE() == std::optional<std::string>(TareaTextos::kCuestionario)) {
        out.encuesta = TareaConsultas::encuesta(TareaConsultas::canal(tarea.BP_NUMBER()), out.canalEncuesta);
        if (out.encuesta) out.obligatorias = TareaConsultas::obligatorias(out.encuesta->ID_SURVEY());
    }
    return out;
}
