#pragma once
// The answers a survey screen collects: one answer line per question under the question's key, the
// mandatory yes/no questions, and whether every one of them is answered.
#include "SUP_CMKTEVAL_QU.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class EncuestaRespuestas {
public:
    using Respuesta = SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP;
    using Mapa = std::map<std::string, std::shared_ptr<Respuesta>>;

    // The category and the question joined with a separator: category "1" question "23" and category "12"
    // question "3" are two questions. Internal: never sent.
    static std::string clave(const std::string& idCat, const std::string& idQu);
    static std::string clave(const SUP_CMKTEVAL_QU& pregunta) { return clave(pregunta.ID_CAT(), pregunta.ID_QU()); }

    static bool esSiNo(const SUP_CMKTEVAL_QU& pregunta) { return pregunta.TIPO() == "2"; }
    static bool esObligatoria(const SUP_CMKTEVAL_QU& pregunta) { return pregunta.OBLIGATORIA() == "X" && esSiNo(pregunta); }

    // A new answer to the question, RESP_SINO "-" ("No") unless told otherwise: made only for what the user chose.
    static std::shared_ptr<Respuesta> nueva(const SUP_CMKTEVAL_QU& pregunta, const std::string& sino = "-");

    static std::shared_ptr<Respuesta> copia(const Respuesta& respuesta);

    // Every mandatory question has an answer under its key.
    static bool completo(const std::vector<std::shared_ptr<SUP_CMKTEVAL_QU>>& obligatorias, const Mapa& respuestas);
    // The first mandatory question without an answer; none when every one has its answer.
    static std::shared_ptr<SUP_CMKTEVAL_QU> sinResponder(const std::vector<std::shared_ptr<SUP_CMKTEVAL_QU>>& obligatorias,
                                                         const Mapa& respuestas);

    // The options of a yes/no question as the questionnaire screens show them.
    static QStringList opciones(const SUP_CMKTEVAL_QU& pregunta);
};
