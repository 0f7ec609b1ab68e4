#include "backend/handlers/surveys/SurveyDemoData.h"
#include "backend/DemoRows.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace backend {

namespace survey_demo_detail {

using nlohmann::json;

struct Survey {
    const char* id;
    const char* title;
    int from, to;  // days from today
};

const Survey kSurveys[] = {{"ENC0000001", "Visita de calidad en el punto de venta", -30, 60},
                           {"ENC0000002", "Satisfacción del cliente hostelero", -7, 90},
                           {"ENC0000003", "Campaña de verano (cerrada)", -120, -30},
                           {"ENC0000004", "Lanzamiento de la nueva referencia", 15, 120}};

const char* kSections[] = {"Visibilidad de la marca",      "Producto y servicio", "Material PLV",
                           "Relación con el distribuidor", "Terraza y temporada", "Precio y promociones"};

const char* kYesNo[] = {"¿Está el grifo de la marca en lugar visible?",
                        "¿Se sirve la cerveza a la temperatura correcta?",
                        "¿Hay carta de cervezas en las mesas?",
                        "¿Está colocado el expositor de botella?",
                        "¿Dispone de vasos de la marca en buen estado?",
                        "¿Ha recibido el pedido en plazo?",
                        "¿Conoce la promoción del mes?",
                        "¿Tiene terraza abierta esta temporada?",
                        "¿Está limpia la instalación del grifo?",
                        "¿Recomienda el camarero la marca?",
                        "¿Se ve la marca desde la calle?",
                        "¿Está el material PLV en buen estado?"};

const char* kOpen[] = {"Comentarios del encargado", "Competencia presente en el local", "Sugerencias de mejora",
                       "Observaciones del representante"};

// Provinces (the first two digits of a postal code) of the point-of-sale demo's towns, by zone; the
// Balearic Islands belong to two zones.
struct Zone {
    const char* zone;
    std::vector<const char*> provinces;
};
const Zone kZones[] = {{"NORTE", {"48", "01", "20", "31", "26", "39", "33", "15", "36", "24", "09"}},
                       {"CENTRO", {"28", "45", "02", "47", "37", "10", "06"}},
                       {"SUR", {"41", "29", "18", "14", "11", "21", "04"}},
                       {"LEVANTE", {"46", "03", "30", "08", "50", "07"}},
                       {"ISLAS", {"07", "35", "38"}}};

struct Rule {
    const char* id;
    const char* type;
    const char* front;
    const char* zone;
    const char* province;
    const char* channel;
    int from, to;  // days from today
    const char* survey;
    const char* order;
};

// Rules by type, zone or province, front and channel; the first matching by ORDEN (as text) wins.
const Rule kRules[] = {
    {"R000000001", "JE", "FA", "", "28", "*", -30, 0, "ENC0000001", "0010"},  // Madrid, own fronts, until today
    {"R000000002", "JE", "*", "NORTE", "*", "*", -30, 60, "ENC0000002", "0020"},
    {"R000000003", "*", "*", "SUR", "*", "01", -7, 90, "ENC0000002", "0030"},  // popular bars of the south
    {"R000000004", "JE", "RF", "", "*", "*", -7, 90, "ENC0000001", "0040"},
    {"R000000005", "JE", "*", "ISLAS", "*", "*", -7, 90, "0", "0050"},        // no survey on the islands
    {"R000000006", "*", "*", "", "*", "*", -120, -30, "ENC0000003", "0060"},  // expired
    {"R000000007", "*", "*", "", "*", "*", 15, 120, "ENC0000004", "0070"},    // still to come
    {"R000000008", "*", "*", "", "*", "*", -30, 60, "ENC0000001", "9000"},    // everyone else
    {"R000000009", "ZZ", "*", "", "*", "*", -30, 60, "ENC0000002", "0001"},   // another kind of visit
};

std::string code(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

}  // namespace survey_demo_detail

SurveyDemoSummary loadSurveyDemoData(Backend& backend, const std::string& today, unsigned seed) {
    namespace detail = survey_demo_detail;
    std::mt19937 rng(seed);
    DemoRows rows;
    SurveyDemoSummary out;
    for (const auto& s : detail::kSurveys) {
        rows.add(
            "EVAL_HEAD",
            {{"ID_SURVEY", s.id}, {"TITULO", s.title}, {"F_DESDE", addDays(today, s.from)}, {"F_HASTA", addDays(today, s.to)}});
        if (s.from <= 0 && s.to >= 0)
            out.validToday.push_back(s.id);
        else if (s.to < 0)
            out.expired = s.id;
        else
            out.future = s.id;
        const int categories = 3 + static_cast<int>(rng() % 3);
        const std::size_t firstSection = rng() % std::size(detail::kSections);
        for (int c = 1; c <= categories; ++c) {
            const std::string cat = detail::code(c);
            rows.add("EVAL_CAT",
                     {{"ID_SURVEY", s.id},
                      {"ID_CAT", cat},
                      {"DES_CATEGORIA",
                       detail::kSections[(firstSection + static_cast<std::size_t>(c)) % std::size(detail::kSections)]},
                      {"ORDEN", std::to_string(c)}});
            const int questions = 4 + static_cast<int>(rng() % 5);
            for (int q = 1; q <= questions; ++q) {
                const std::string qu = detail::code(q);
                // One free-text question closes each section; the rest are yes/no.
                const bool open = q == questions;
                const bool noAplica = !open && rng() % 3 == 0;
                rows.add("EVAL_QU", {{"ID_SURVEY", s.id},
                                     {"ID_CAT", cat},
                                     {"ID_QU", qu},
                                     {"PREGUNTA", open ? detail::kOpen[rng() % std::size(detail::kOpen)]
                                                       : detail::kYesNo[rng() % std::size(detail::kYesNo)]},
                                     {"ORDEN", std::to_string(q)},
                                     {"TIPO", open ? "1" : "2"},
                                     {"OBLIGATORIA", !open && rng() % 2 == 0 ? "X" : ""},
                                     {"NO_APLICA", noAplica ? "X" : ""}});
                if (open) continue;
                const char* values[] = {"Si", "No", "No Aplica"};
                for (int v = 0; v < (noAplica ? 3 : 2); ++v)
                    rows.add("EVAL_QV", {{"ID_SURVEY", s.id},
                                         {"ID_CAT", cat},
                                         {"ID_QU", qu},
                                         {"ID_QUVALOR", detail::code(v + 1)},
                                         {"QUVALOR", values[v]},
                                         {"ORDEN", std::to_string(v + 1)}});
            }
        }
    }
    for (const auto& r : detail::kRules)
        rows.add("EVAL_RULE", {{"ID", r.id},
                               {"TIPO", r.type},
                               {"FRENTE", r.front},
                               {"ZONA", r.zone},
                               {"BLAND", r.province},
                               {"CANAL_HORECA", r.channel},
                               {"F_DESDE", addDays(today, r.from)},
                               {"F_HASTA", addDays(today, r.to)},
                               {"ID_SURVEY", r.survey},
                               {"ORDEN", r.order}});
    for (const auto& z : detail::kZones)
        for (const char* p : z.provinces) rows.add("EVAL_ZP", {{"ZONA", z.zone}, {"BLAND", p}});
    // Headers before the rows that hang from them.
    rows.storeIn(backend, "CMKT", {"EVAL_HEAD", "EVAL_CAT", "EVAL_QU", "EVAL_QV", "EVAL_RULE", "EVAL_ZP"});
    out.rows = rows.count;
    return out;
}

}  // namespace backend
