/*
 * Fills a vector with the fixed question tree that the simulator walks from position 0. Each entry
 * gives, for yes and for no, either the position of the next question or an outcome. Links are
 * plain positions, so inserting or moving an entry means renumbering it and each link that points
 * to it. The links form no loop: each path ends in an outcome after at most seven questions, and
 * the progress never falls along the way.
 */
#include "app/segmentation/PVQuestionStore.h"

#include <stdexcept>

namespace {

// The four price comparisons, with their line feeds and tabs as the questionnaire shows them.
const QString kTextoA = QStringLiteral(
    "En comparación con otros establecimientos de la zona se cumplen al menos 2 de estas condiciones: \n•\tEl precio es alto "
    "\n•\tMayor variedad de oferta de productos y servicios dentro de su segmento \n y con mayor elaboración \n•\tEl público "
    "está dispuesto a desplazarse \n para ir al establecimiento \n•\tLlevaría a alguien para algo importante,\n para quedar "
    "bien");
// Asked at positions 6, 9 and 11. The wording is the same there and only the outcomes differ:
// restaurant, bar or beer house.
const QString kTextoB = QStringLiteral(
    "En comparación con otros establecimientos de la zona se cumplen al menos 2 de estas condiciones: \n •\tEl precio es bajo \n "
    "•\tLocal popular, sin dar mucha importancia a la imagen, decoración y/o higiene \n •\tPrima la proximidad o la necesidad "
    "puntual (uso funcional) \n •\tHabitualmente atendido por el dueño y apoyado por la familia");
// The same conditions as kTextoA with other line breaks, for the bar question at position 7.
const QString kTextoC = QStringLiteral(
    " En comparación con otros establecimientos de la zona se cumplen al menos 2 de estas condiciones: \n •\tEl precio es alto "
    "\n •\tMayor variedad de oferta de productos y servicios dentro de su segmento y con mayor elaboración \n •\tEl público está "
    "dispuesto a desplazarse para ir al establecimiento \n •\tLlevaría a alguien para algo importante, para quedar bien");
// The same conditions again, broken for the beer house question at position 8.
const QString kTextoD = QStringLiteral(
    "En comparación con otros establecimientos de la zona se cumplen al menos 2 de estas condiciones: \n •\tEl precio es alto \n "
    "•\tMayor variedad de oferta de productos\n y servicios dentro de su segmento\n y con mayor elaboración \n •\tEl público "
    "está dispuesto a desplazarse\n para ir al establecimiento \n •\tLlevaría a alguien para algo importante,\n para quedar "
    "bien");

}  // namespace

// Valid positions are 0 to 11; a wrong link throws here instead of reading past the end. The
// reference holds until the questions are rebuilt or the store is destroyed.
const PVQuestionSimulation& PVQuestionStore::questionAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(questions_.size())) throw std::out_of_range("PVQuestionStore");
    return questions_[static_cast<std::size_t>(index)];
}

void PVQuestionStore::createQuestions() {
    // Without this a second call would append another twelve entries, whose numbers would no
    // longer match their positions.
    questions_.clear();
    // Every question offers "SI" and "NO"; none has a third answer.
    questions_.emplace_back(QStringLiteral("¿Es normalmente comer o cenar el objetivo principal de las visitas al "
                                           "establecimiento? (“bebo porque estoy comiendo”)"),
                            0, false, false, 1, 2, 0.0f, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt,
                            std::nullopt, std::nullopt, std::nullopt);
    questions_.emplace_back(QStringLiteral("¿Abre el establecimiento principalmente para el servicio de comidas y cenas?"), 1,
                            false, false, 3, 4, 0.2f, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, std::nullopt,
                            std::nullopt, std::nullopt);
    // "Yes" ends with type "40" and an empty image level, which clears the level. "No" joins the
    // path at question 4, where the "no" of question 1 also leads.
    questions_.emplace_back(QStringLiteral("¿Está el negocio del local basado principalmente en la bebida en la ocasión de noche "
                                           "y suele haber música en establecimientos de este tipo?"),
                            2, true, false, 0, 4, 0.3f, QStringLiteral("Noche"), std::nullopt, std::nullopt, true, kTIPO_NOCHE,
                            QString(), std::nullopt, std::nullopt);
    // The 0 for "yes" is only a filler, since that answer is final. The outcome is type "62" with
    // image level "2"; "no" goes on to question 6.
    questions_.emplace_back(kTextoA, 3, true, false, 0, 6, 0.7f, QStringLiteral("Restaurante Rich"), std::nullopt, std::nullopt,
                            true, kTIPO_RESTAURANTE, kIMAGEN_RICH, std::nullopt, std::nullopt);
    questions_.emplace_back(
        QStringLiteral(
            "¿Está basado el negocio del establecimiento en los desayunos, meriendas, bollería, café y productos similares?"),
        4, true, false, 0, 5, 0.4f, QStringLiteral("Cafetería"), std::nullopt, std::nullopt, true, kTIPO_CAFETERIA, QString(),
        std::nullopt, std::nullopt);
    // Neither answer is final, so there is no outcome here: "yes" opens the beer house branch at
    // 10 and "no" the bar branch at 7.
    questions_.emplace_back(
        QStringLiteral("El producto estrella  al que el local debe la mayor parte de su actividad es la cerveza y si hay comida "
                       "son platos y tapas sencillas o poco elaboradas (“vengo a tomar cañas”)"),
        5, false, false, 10, 7, 0.6f, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, std::nullopt, std::nullopt,
        std::nullopt);
    // Both answers are final and neither 0 is followed. The type is "62" either way; only the
    // image level differs, "4" for yes and "3" for no.
    questions_.emplace_back(kTextoB, 6, true, true, 0, 0, 0.9f, QStringLiteral("Restaurante Popular"),
                            QStringLiteral("Restaurante Convencional"), std::nullopt, true, kTIPO_RESTAURANTE, kIMAGEN_POPULAR,
                            kTIPO_RESTAURANTE, kIMAGEN_CONVENCIONAL);
    questions_.emplace_back(kTextoC, 7, true, false, 0, 9, 0.8f, QStringLiteral("Bar Rich"), std::nullopt, std::nullopt, true,
                            kTIPO_BAR, kIMAGEN_RICH, std::nullopt, std::nullopt);
    // Reached only through the "no" of question 10, so the order in the list is not the order of
    // asking.
    questions_.emplace_back(kTextoD, 8, true, false, 0, 11, 0.9f, QStringLiteral("Cervecería Rich "), std::nullopt, std::nullopt,
                            true, kTIPO_CERVECERIA, kIMAGEN_RICH, std::nullopt, std::nullopt);
    questions_.emplace_back(kTextoB, 9, true, true, 0, 0, 0.9f, QStringLiteral("Bar Popular"), QStringLiteral("Bar Convencional"),
                            std::nullopt, true, kTIPO_BAR, kIMAGEN_POPULAR, kTIPO_BAR, kIMAGEN_CONVENCIONAL);
    // The image level is absent, not empty as in questions 2 and 4: this outcome leaves the level
    // as it is.
    questions_.emplace_back(QStringLiteral("La decoración del establecimiento es de carácter internacional y tiene un amplio "
                                           "surtido de cervezas de importación"),
                            10, true, false, 0, 8, 0.7f, QStringLiteral("Cervecería Internacional "), std::nullopt, std::nullopt,
                            true, kTIPO_INTERNACIONAL, std::nullopt, std::nullopt, std::nullopt);
    // End of the longest path: 0, 1, 4, 5, 10, 8, 11, or the same with 2 in place of 1.
    questions_.emplace_back(kTextoB, 11, true, true, 0, 0, 0.9f, QStringLiteral("Cervecería Popular"),
                            QStringLiteral("Cervecería Convencional"), std::nullopt, true, kTIPO_CERVECERIA, kIMAGEN_POPULAR,
                            kTIPO_CERVECERIA, kIMAGEN_CONVENCIONAL);
}
