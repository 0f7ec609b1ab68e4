#pragma once
// What the task screens look up in the local databases, from their models' reads on a worker: a database that
// cannot be read throws, so the screen tells a failed read instead of showing a task without its data.
#include "SUP_CMKTEVAL_CAT.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOTASK.h"
#include "app/tasks/TareaReglas.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TareaConsultas {
public:
    // A questionnaire screen's survey: the first on the device, with its categories in order.
    struct EncuestaGuardada {
        std::shared_ptr<SUP_CMKTEVAL_HEAD> cuestionario;
        mobile::ObjectList<SUP_CMKTEVAL_CAT> categorias;
    };

    // The partner's name: a point of sale for "ZCRPDV", else a distributor.
    static std::optional<std::string> nombreInterlocutor(const std::optional<std::string>& numero,
                                                         const std::optional<std::string>& rol);
    static TareaReglas::Actividad actividad(const std::optional<std::string>& actvtId);
    static std::optional<std::string> categoria(const std::optional<std::string>& tipo);
    static std::vector<TareaReglas::Responsable> responsables(SUP_MIRVOTASK& tarea);
    // The point of sale's channel: its head, else the row a server search brought.
    static std::optional<std::string> canal(const std::optional<std::string>& pdvKey);
    // The survey valid today for the channel, else for any channel ("*"); `canal` becomes the one found.
    static std::shared_ptr<SUP_CMKTEVAL_HEAD> encuesta(const std::optional<std::string>& canalPdv, std::string& canal);
    // The survey's mandatory questions.
    static std::optional<mobile::ObjectList<SUP_CMKTEVAL_QU>> obligatorias(const std::string& idSurvey);
    // The first survey on the device, with its categories.
    static EncuestaGuardada primeraEncuesta();
    // Each category's questions, entry i for category i.
    static std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> preguntas(const std::shared_ptr<SUP_CMKTEVAL_HEAD>& cuestionario,
                                                                      const mobile::ObjectList<SUP_CMKTEVAL_CAT>& categorias);
    // The stored task with the copy's id, read afresh.
    static std::shared_ptr<SUP_MIRVOTASK> almacenada(const std::string& taskId);
};
