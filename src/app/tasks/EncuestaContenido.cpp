/*
 * Loads a survey with its categories and questions into one value and checks collected answers
 * against it. The question lists run parallel to the categories, and a filter may empty a list but
 * must not remove it. Answers are matched through the key of `EncuestaRespuestas`, so both sides
 * have to build it the same way.
 */
#include "app/tasks/EncuestaContenido.h"

#include "app/tasks/TareaConsultas.h"

EncuestaContenido EncuestaContenido::deId(const std::string& id, bool soloSiNo) {
    EncuestaContenido out;
    // A failed read is the screen's failure, never a survey the synchronization removed.
    out.cuestionario = SUP_CMKTEVAL_HEAD::findByPrimaryKey(id);
    if (out.cuestionario) out.categorias = SUP_CMKTEVAL_CAT::findByID_SURVEYorder(id);
    out.preguntas = TareaConsultas::preguntas(out.cuestionario, out.categorias);
    out.obligatorias = TareaConsultas::obligatorias(id);
    // The mandatory questions need no such filter, since `esObligatoria` already accepts yes/no
    // questions only.
    if (soloSiNo)
        for (auto& lista : out.preguntas) std::erase_if(lista, [](const auto& q) { return !EncuestaRespuestas::esSiNo(*q); });
    return out;
}

// `obligatorias` stays unset here.
EncuestaContenido EncuestaContenido::primera() {
    EncuestaContenido out;
    auto guardada = TareaConsultas::primeraEncuesta();
    out.cuestionario = std::move(guardada.cuestionario);
    out.categorias = std::move(guardada.categorias);
    out.preguntas = TareaConsultas::preguntas(out.cuestionario, out.categorias);
    return out;
}

bool EncuestaContenido::pregunta(const std::string& clave) const {
    for (const auto& lista : preguntas)
        for (const auto& q : lista)
            if (EncuestaRespuestas::clave(*q) == clave) return true;
    return false;
}

// Questions filtered out by `soloSiNo` count as no longer asked, and a survey that was not found
// has no questions at all, so its content would empty the whole map.
void EncuestaContenido::conservarRespuestas(EncuestaRespuestas::Mapa& respuestas) const {
    std::erase_if(respuestas, [this](const auto& entry) { return !pregunta(entry.first); });
}
