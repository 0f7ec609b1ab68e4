#pragma once
// What the task sheet writes, off the main thread, on one lane in the order asked: a close follows the comment saved
// before it. Each write finds the task again by its id: the sheet hands values, never its objects. What a write
// answers runs on the main thread while `owner` lives; the write itself carries on whatever becomes of the sheet.
#include "SurveyAnswers.h"
#include "app/tasks/ComentarioTarea.h"
#include "kit/table/RowKey.h"
#include "mobile/values/Date.h"
#include "mobile/values/Time.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class TareaEscrituras {
public:
    TareaEscrituras() = delete;

    // The comment rewritten over the task's stored lines and submitted with its task; answers whether it was
    // saved. A refusal (a line awaiting its replay, a write refused) is told once, whatever became of the sheet, and
    // the text stays the task's draft (`kBorradores`, by its id, for the stored task `fila`) until a save of it lands.
    static inline const std::string kBorradores = "tarea";
    static void comentario(QObject* owner, const std::string& taskId, const std::string& texto, const kit::StoredRow& fila,
                           std::function<void(bool guardado)> hecho);

    // The task closed with `estado` at `fecha` and `hora`, in one durable step with its submission: answers the
    // error of a close that did not happen.
    static void cerrar(QObject* owner, const std::string& taskId, const std::string& estado, mobile::Date fecha,
                       mobile::Time hora, std::function<void(std::optional<QString> error)> hecho);

    // What a questionnaire's close did not do: the answers not recorded (the task untouched), or the close refused
    // (the answers withdrawn); `detalle` is the store's error.
    struct CierreCuestionario {
        enum class Fallo { Ninguno, Respuestas, Cierre };
        Fallo fallo = Fallo::Ninguno;
        QString detalle;
    };
    // The questionnaire's answers recorded for the survey (none without one), then the task closed "Realizada" at
    // `fecha` and `hora` in one durable step with its submission, then the answers submitted: the answers go up
    // only for a task that closed.
    static void cerrarCuestionario(QObject* owner, const std::string& taskId, const std::optional<std::string>& surveyId,
                                   SurveyAnswers::Lines respuestas, mobile::Date fecha, mobile::Time hora,
                                   std::function<void(CierreCuestionario)> hecho);

    // The lane a task sheet's read waits for: it shows what the writes given before it stored.
    static const std::string& carril();
};
