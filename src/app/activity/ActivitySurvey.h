#pragma once
// The evaluation survey of a visit: which survey the downloaded rules choose for a point of sale (type, zone
// or province, sales front, channel, days of validity, rank), whether a visit asks for it, and the answers'
// operation. The rules are pure; `hayEncuesta` reads the point of sale and the rules of the device.
#include "mobile/values/Date.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP;
struct IntentKind;

// A rule row as the choice reads it.
struct SurveyRule {
    std::string tipo, zona, bland, frente, canal;
    std::optional<mobile::Date> desde, hasta;
    std::string survey;
    std::string orden;
};

// What the choice knows of the point of sale.
struct SurveyPlace {
    std::optional<std::string> provincia;  // first two characters of the postal code
    std::vector<std::string> zonas;        // the zones of that province
    std::optional<std::string> frente, canal;
};

class ActivitySurvey {
public:
    ActivitySurvey() = delete;

    static inline const QString kSurveyDone = QStringLiteral("surveydoneprefskey");
    static inline const QString kIntent = QStringLiteral("survey");
    static inline const QString kPendienteCreacion =
        QStringLiteral("La actividad está pendiente de creación en el servidor, no se puede evaluar todavía");
    static inline const QString kErrorRespuestas =
        QStringLiteral("No se han podido guardar las respuestas de la encuesta, vuelva a realizarla");

    // The province of a postal code; none when it is missing or shorter than two characters.
    static std::optional<std::string> provincia(const std::optional<std::string>& postalCode);
    // A rule applies on a day (through its last day) to a place.
    static bool aplica(const SurveyRule& rule, const SurveyPlace& place, const mobile::Date& today);
    // Ranks compare as numbers ("9" before "10"); a rank that is no number goes after the numbers, as text.
    static bool antes(const std::string& a, const std::string& b);
    // The survey of the best applying rule; none without rules or when that rule's survey is zero.
    static std::optional<std::string> elegir(std::vector<SurveyRule> rules, const SurveyPlace& place, const mobile::Date& today);
    // The visit types that are evaluated.
    static bool esTipoEvaluable(const std::optional<std::string>& type);
    // A visit asks for its survey: evaluable type, typology 1 with the user as team leader, a survey, and the
    // survey of this activity not yet done.
    static bool pideEncuesta(const std::optional<std::string>& type, int tipologia, bool jefeDeEquipo,
                             const std::optional<std::string>& survey, bool hecha);

    // --- device ---
    static std::optional<std::string> hayEncuesta(const std::string& pdvKey);
    static QString claveHecha(const std::string& actvtId) { return kSurveyDone + QString::fromStdString(actvtId); }
    // Done: marked (the answers and the mark are one intent, so answers queued without the mark do not last).
    static bool hecha(const std::string& actvtId);
    static void olvidarHecha(const std::string& actvtId);
    // Queues the answers of the survey of a visit and marks the survey done, as one intent. Raises the runtime's
    // error when the answers cannot be queued: nothing is marked then.
    static void enviarRespuestas(const std::string& surveyId, const std::string& actvtId, const std::string& actvtType,
                                 const std::vector<std::shared_ptr<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>>& answers,
                                 const mobile::Date& day);
    // The answers and the mark as one intent; carried at the start, the answers are not sent again.
    static const IntentKind& intent();
};
