/*
 * Builds survey answers and finds the mandatory questions that still lack one. Answers live in a
 * map under a key made of category and question, and the functions here keep no state of their
 * own.
 */
#include "app/tasks/EncuestaRespuestas.h"

#include "app/tasks/TareaTextos.h"

#include <QStringList>

// Without the separator "1" with "23" and "12" with "3" would both give "123"; with it they give
// "1|23" and "12|3".
std::string EncuestaRespuestas::clave(const std::string& idCat, const std::string& idQu) { return idCat + "|" + idQu; }

std::shared_ptr<EncuestaRespuestas::Respuesta> EncuestaRespuestas::nueva(const SUP_CMKTEVAL_QU& pregunta,
                                                                         const std::string& sino) {
    auto r = Respuesta::getInstance();
    r->setID_SURVEY(pregunta.ID_SURVEY());
    r->setID_CAT(pregunta.ID_CAT());
    r->setID_QU(pregunta.ID_QU());
    r->setRESP_SINO(sino);
    r->setRESP_TEXTO("");
    r->setFLG_NOAP("");
    return r;
}

// Copies field by field into a new instance, so edits to the copy leave the original alone. A
// field added to the answers must be added here too.
std::shared_ptr<EncuestaRespuestas::Respuesta> EncuestaRespuestas::copia(const Respuesta& respuesta) {
    auto r = Respuesta::getInstance();
    r->setID_SURVEY(respuesta.ID_SURVEY());
    r->setID_CAT(respuesta.ID_CAT());
    r->setID_QU(respuesta.ID_QU());
    r->setRESP_SINO(respuesta.RESP_SINO());
    r->setRESP_TEXTO(respuesta.RESP_TEXTO());
    r->setFLG_NOAP(respuesta.FLG_NOAP());
    return r;
}

bool EncuestaRespuestas::completo(const std::vector<std::shared_ptr<SUP_CMKTEVAL_QU>>& obligatorias, const Mapa& respuestas) {
    return !sinResponder(obligatorias, respuestas);
}

std::shared_ptr<SUP_CMKTEVAL_QU> EncuestaRespuestas::sinResponder(
    const std::vector<std::shared_ptr<SUP_CMKTEVAL_QU>>& obligatorias, const Mapa& respuestas) {
    for (const auto& q : obligatorias) {
        if (!q) continue;
        auto it = respuestas.find(clave(*q));
        // A key that holds a null answer counts as unanswered, just like a missing key. The first
        // gap in the order of `obligatorias` is returned.
        if (it == respuestas.end() || !it->second) return q;
    }
    return nullptr;
}

QStringList EncuestaRespuestas::opciones(const SUP_CMKTEVAL_QU& pregunta) {
    QStringList o{TareaTextos::kSiTexto, TareaTextos::kNoTexto};
    // The third option appears only when the question's NO_APLICA is exactly "X".
    if (pregunta.NO_APLICA() == "X") o << TareaTextos::kNoAplica;
    return o;
}
