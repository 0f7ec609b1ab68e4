/*
 * Writes task changes in the background: comments, plain closes and questionnaire closes. They are
 * all queued under one lane name, and each job reads the task afresh by its id instead of using
 * the screen's copy. A job makes its change, submits it inside a `DurableUnit` on the task's
 * database, and reports back to the owner. A failed close is reported as an error, whereas a close
 * that was made but could not be submitted is only logged and still counts as done.
 */
#include "app/tasks/TareaEscrituras.h"

#include "app/common/LaneWrite.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/TypedDrafts.h"
#include "app/tasks/TareaConsultas.h"
#include "app/tasks/TareaTextos.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include <QPointer>

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {
namespace FILE_LOCAL {

// Comments and closes must share this name: a close queued in another lane could overlap a comment
// on the same task.
const std::string kCarril = "tareas";

// Turns a task that is no longer stored into an exception, so each job reports it through its
// usual failure path.
std::shared_ptr<SUP_MIRVOTASK> almacenada(const std::string& taskId) {
    auto tarea = TareaConsultas::almacenada(taskId);
    if (!tarea) throw std::runtime_error("la tarea no está en el dispositivo");
    return tarea;
}

using Cierre = TareaEscrituras::CierreCuestionario;

Cierre fallo(Cierre::Fallo fallo, const std::exception& e) { return {fallo, QString::fromUtf8(e.what())}; }

// Runs inside the lane. The order is record the answers, close the task, submit the task, submit
// the answers. `Fallo::Respuestas` means that nothing of the task was changed; `Fallo::Cierre`
// means that the task was not found or its close was refused.
Cierre cerrarCuestionario(const std::string& taskId, const std::optional<std::string>& surveyId,
                          const SurveyAnswers::Lines& lineas, mobile::Date fecha, mobile::Time hora) {
    std::shared_ptr<SUP_MIRVOTASK> tarea;
    try {
        tarea = almacenada(taskId);
    } catch (const std::exception& e) {
        return fallo(Cierre::Fallo::Cierre, e);
    }
    // The answers are recorded first: a survey that cannot be kept leaves the task untouched.
    std::shared_ptr<SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation> respuesta;
    if (surveyId) {
        try {
            respuesta = SurveyAnswers::record(*surveyId, taskId, tarea->TASK_TYPE().value_or(""), lineas, fecha);
        } catch (const std::exception& e) {
            return fallo(Cierre::Fallo::Respuestas, e);
        }
    }
    // The close and its submission synced once; the answers belong to another package and keep their own commits.
    std::optional<mobile::DurableUnit> unit(std::in_place, tarea->database());
    try {
        tarea->setSTATUS(std::string(TareaTextos::kRealizada));
        tarea->setCLOUSURE_DATE(fecha);
        tarea->setCLOUSURE_TIME(hora);
        tarea->TASK_CLOSE();
    } catch (const std::exception& e) {
        unit.reset();
        // Without the close the answers would go up for a task still pending: they are withdrawn, and the sheet
        // keeps them for another try.
        if (respuesta) {
            try {
                respuesta->cancelPending();
            } catch (const std::exception& c) {
                MLOG_ERROR("No se pudieron retirar las respuestas: %@", c.what());
            }
        }
        return fallo(Cierre::Fallo::Cierre, e);
    }
    // From here on the close exists on the device. A failure to submit must not be returned as a
    // failed close, or the user would be asked to close the task again.
    try {
        tarea->submitPending();
        unit->finish();
    } catch (const std::exception& e) {
        MLOG_ERROR("Error al enviar la tarea %@", e.what());
    }
    unit.reset();
    // The answers go up only after the close has succeeded. There are none when no survey was
    // given, and a failed submission is logged without changing the result.
    if (respuesta) {
        try {
            respuesta->submitPending();
        } catch (const std::exception& e) {
            MLOG_INFO("%@", e.what());
        }
    }
    return {};
}

}  // namespace FILE_LOCAL
}  // namespace

void TareaEscrituras::comentario(QObject* owner, const std::string& taskId, const std::string& texto, const kit::StoredRow& fila,
                                 std::function<void(bool guardado)> hecho) {
    const QString clave = QString::fromStdString(taskId), escrito = QString::fromStdString(texto);
    // The typed text is kept as a draft before the job is queued, so it outlives a write that
    // fails or never gets to run.
    TypedDrafts::keep(kBorradores, clave, escrito, fila);
    LaneWrite::queue(
        FILE_LOCAL::kCarril, owner, "del comentario de la tarea",
        [taskId, texto, clave, escrito] {
            auto tarea = FILE_LOCAL::almacenada(taskId);
            mobile::DurableUnit unit(tarea->database());
            // A refused line becomes an exception, which leaves the job before the submission and
            // before the draft is marked as saved.
            if (ComentarioTarea::guardar(tarea, texto) != ComentarioTarea::Resultado::Guardado)
                throw std::runtime_error("una línea del comentario espera su envío");
            // The lines travel with their task: submitted now, the comment goes with the next synchronization even
            // when the task is never closed.
            tarea->submitPending();
            // Unlike in the closes, a failed submission is not caught here: it fails the whole
            // write and the draft stays.
            unit.finish();
            // Must remain the last step, since the draft may be settled only when the text is
            // stored and submitted.
            TypedDrafts::saved(kBorradores, clave, escrito);
        },
        TareaTextos::kComentarioBloqueado, std::move(hecho));
}

// `hecho` receives no value when the task was closed and the error's text otherwise. The date and
// time are those the caller passed, however long the job waits in the lane.
void TareaEscrituras::cerrar(QObject* owner, const std::string& taskId, const std::string& estado, mobile::Date fecha,
                             mobile::Time hora, std::function<void(std::optional<QString> error)> hecho) {
    PackageDataWorker::inOrder(FILE_LOCAL::kCarril, "del cierre de la tarea",
                               [owner = QPointer<QObject>(owner), taskId, estado, fecha, hora, hecho] {
                                   std::optional<QString> error;
                                   try {
                                       auto tarea = FILE_LOCAL::almacenada(taskId);
                                       mobile::DurableUnit unit(tarea->database());
                                       tarea->setSTATUS(estado);
                                       tarea->setCLOUSURE_DATE(fecha);
                                       tarea->setCLOUSURE_TIME(hora);
                                       tarea->TASK_CLOSE();
                                       // The inner try separates the two failures: an exception
                                       // from the close sets `error`, one from the submission is
                                       // logged and `error` stays empty.
                                       try {
                                           tarea->submitPending();
                                           unit.finish();
                                       } catch (const std::exception& e) {
                                           MLOG_ERROR("Error al enviar la tarea %@", e.what());
                                       }
                                   } catch (const std::exception& e) {
                                       error = QString::fromUtf8(e.what());
                                   }
                                   PackageDataWorker::answer(owner, [hecho, error] { hecho(error); });
                               });
}

void TareaEscrituras::cerrarCuestionario(QObject* owner, const std::string& taskId, const std::optional<std::string>& surveyId,
                                         SurveyAnswers::Lines respuestas, mobile::Date fecha, mobile::Time hora,
                                         std::function<void(CierreCuestionario)> hecho) {
    // The answers are moved into the job, so it does not depend on the sheet that collected them.
    // Without a `surveyId` they are not recorded and the task is simply closed.
    PackageDataWorker::inOrder(
        FILE_LOCAL::kCarril, "del cierre del cuestionario",
        [owner = QPointer<QObject>(owner), taskId, surveyId, respuestas = std::move(respuestas), fecha, hora, hecho] {
            const CierreCuestionario r = FILE_LOCAL::cerrarCuestionario(taskId, surveyId, respuestas, fecha, hora);
            PackageDataWorker::answer(owner, [hecho, r] { hecho(r); });
        });
}

// Lets other code queue its work on tasks in the same lane as these writes.
const std::string& TareaEscrituras::carril() { return FILE_LOCAL::kCarril; }
