#pragma once
// A task as its screen shows it, read in one go off the main thread: the stored task (none once a synchronization
// took it away), its category, main responsible, comment, partner's name and the activity it hangs from.
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "app/tasks/TareaReglas.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct TareaContenido {
    std::shared_ptr<SUP_MIRVOTASK> tarea;
    QString categoria;
    QString gestor;
    QString comentario;
    // The comment's lines as stored (those deleted on the device left out): what a new comment rewrites.
    mobile::ObjectList<SUP_MIRVOTASK_COMMENTS> lineasComentario;
    std::optional<std::string> nombreInterlocutor;
    TareaReglas::Actividad actividad;
    // For a questionnaire task: the survey valid on the day of the read for its point of sale's channel, else for any
    // channel (none when no survey is valid), the channel it was found for, and its mandatory questions (none when
    // they could not be read).
    std::shared_ptr<SUP_CMKTEVAL_HEAD> encuesta;
    std::string canalEncuesta;
    std::optional<mobile::ObjectList<SUP_CMKTEVAL_QU>> obligatorias;

    // The task of that surrogate key, else the one of that TASK_ID (the back end may have keyed it anew).
    static TareaContenido leer(std::int64_t surrogateKey, const std::string& taskId);
};
