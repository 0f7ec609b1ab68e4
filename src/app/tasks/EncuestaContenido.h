#pragma once
// A survey as its screens show it, read in one go off the main thread: the header, its categories in order and
// each category's questions, entry i for category i.
#include "SUP_CMKTEVAL_CAT.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_QU.h"
#include "app/tasks/EncuestaRespuestas.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct EncuestaContenido {
    std::shared_ptr<SUP_CMKTEVAL_HEAD> cuestionario;
    mobile::ObjectList<SUP_CMKTEVAL_CAT> categorias;
    std::vector<mobile::ObjectList<SUP_CMKTEVAL_QU>> preguntas;
    // The survey's mandatory questions (of `deId`): none when they could not be read.
    std::optional<mobile::ObjectList<SUP_CMKTEVAL_QU>> obligatorias;

    // The survey `id`, its yes/no questions only when `soloSiNo`; nothing when it is not on the device.
    static EncuestaContenido deId(const std::string& id, bool soloSiNo);
    // The first survey on the device, as the questionnaire screens take it.
    static EncuestaContenido primera();

    // Whether the question under `clave` (EncuestaRespuestas::clave) is still asked.
    bool pregunta(const std::string& clave) const;
    // Drops from `respuestas` the answers to questions no longer asked: a synchronization took them away.
    void conservarRespuestas(EncuestaRespuestas::Mapa& respuestas) const;
};
