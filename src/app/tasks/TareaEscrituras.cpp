#include "app/tasks/TareaEscrituras.h"

#include "app/common/PackageDataWorker.h"
#include "app/tasks/TareaConsultas.h"
#include "foundation/Dispatch.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/log/Logger.h"

#include <QPointer>

#include <exception>
#include <stdexcept>
#include <utility>

namespace {
namespace FILE_LOCAL {

const std::string kCarril = "tareas";

// `respuesta` on the main thread while `owner` lives; the guard is made where the write was asked for.
void contestar(const QPointer<QObject>& owner, std::function<void()> respuesta) {
    foundation::mainAsync([owner, respuesta = std::move(respuesta)] {
        if (owner) respuesta();
    });
}

std::shared_ptr<SUP_MIRVOTASK> almacenada(const std::string& taskId) {
    auto tarea = TareaConsultas::almacenada(taskId);
    if (!tarea) throw std::runtime_error("la tarea no está en el dispositivo");
    return tarea;
}

}  // namespace FILE_LOCAL
}  // namespace

void TareaEscrituras::comentario(QObject* owner, const std::string& taskId, const std::string& texto,
                                 std::function<void(ComentarioTarea::Resultado)> hecho) {
    PackageDataWorker::inOrder(FILE_LOCAL::kCarril, "del comentario de la tarea",
                               [owner = QPointer<QObject>(owner), taskId, texto, hecho] {
                                   ComentarioTarea::Resultado r = ComentarioTarea::Resultado::Bloqueado;
                                   try {
                                       auto tarea = FILE_LOCAL::almacenada(taskId);
                                       mobile::DurableUnit unit(tarea->database());
                                       r = ComentarioTarea::guardar(tarea, texto);
                                       // The lines travel with their task: submitted now, the comment goes with the next
                                       // synchronization even when the task is never closed.
                                       if (r == ComentarioTarea::Resultado::Guardado) tarea->submitPending();
                                       unit.finish();
                                   } catch (const std::exception& e) {
                                       MLOG_ERROR("No se pudo guardar el comentario de la tarea %@: %@", taskId, e.what());
                                   }
                                   FILE_LOCAL::contestar(owner, [hecho, r] { hecho(r); });
                               });
}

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
                                       try {
                                           tarea->submitPending();
                                           unit.finish();
                                       } catch (const std::exception& e) {
                                           MLOG_ERROR("Error al enviar la tarea %@", e.what());
                                       }
                                   } catch (const std::exception& e) {
                                       error = QString::fromUtf8(e.what());
                                   }
                                   FILE_LOCAL::contestar(owner, [hecho, error] { hecho(error); });
                               });
}

void TareaEscrituras::esperar() { PackageDataWorker::waitForLane(FILE_LOCAL::kCarril); }
