/*
 * Generates survey headers with their categories, questions and answer values, then adds the fixed
 * rules and zones. loadSurveyDemoData gathers the rows in a DemoRows and hands them to the backend
 * in one storeIn call at the end. A single random generator runs through the nested loops, so
 * adding, dropping or moving a draw changes what is generated after it. The reference day only
 * shifts dates and plays no part in the draws.
 */
#include "backend/handlers/surveys/SurveyDemoData.h"
#include "backend/DemoRows.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// The validity includes both its first and its last day.
struct Survey {
    const char* id;
    const char* title;
    int from, to;  // days from today
};

// The summary holds a single expired and a single future id, so a second entry of either kind
// would replace the first there.
const Survey kSurveys[] = {{"ENC0000001", "Visita de calidad en el punto de venta", -30, 60},
                           {"ENC0000002", "Satisfacción del cliente hostelero", -7, 90},
                           {"ENC0000003", "Campaña de verano (cerrada)", -120, -30},
                           {"ENC0000004", "Lanzamiento de la nueva referencia", 15, 120}};

// Each section asks its own questions: a survey never asks one twice. A section has at most seven yes/no questions
// and one free-text question, drawn without repeating.
struct Section {
    const char* title;
    // Needs seven entries: a category can take that many, and a shorter list would be read past
    // its end.
    std::vector<const char*> yesNo;
    const char* open;
};
// A survey takes up to five consecutive sections, so with fewer than five here one would come up
// twice.
const Section kSections[] = {
    {"Visibilidad de la marca",
     {"¿Está el grifo de la marca en lugar visible?", "¿Se ve la marca desde la calle?", "¿Hay carta de cervezas en las mesas?",
      "¿Está el rótulo de la marca iluminado?", "¿Aparece la marca en la pizarra del local?",
      "¿Está la nevera de la marca a la vista del cliente?", "¿Lleva la marca el uniforme del personal?"},
     "Comentarios sobre la visibilidad"},
    {"Producto y servicio",
     {"¿Se sirve la cerveza a la temperatura correcta?", "¿Está limpia la instalación del grifo?",
      "¿Dispone de vasos de la marca en buen estado?", "¿Recomienda el camarero la marca?",
      "¿Se sirve la caña con la espuma adecuada?", "¿Hay existencias de todas las referencias?",
      "¿Se limpian los vasos con el producto indicado?"},
     "Comentarios del encargado"},
    {"Material PLV",
     {"¿Está colocado el expositor de botella?", "¿Está el material PLV en buen estado?",
      "¿Hay posavasos de la marca en la barra?", "¿Está el cartel de la promoción colocado?",
      "¿Dispone de servilleteros de la marca?", "¿Hay toldo o sombrillas de la marca?",
      "¿Se retiró el material de la campaña anterior?"},
     "Material que falta en el local"},
    {"Relación con el distribuidor",
     {"¿Ha recibido el pedido en plazo?", "¿Visita el distribuidor el local cada semana?",
      "¿Está conforme con el servicio del distribuidor?", "¿Recibe las facturas sin errores?",
      "¿Le atiende el distribuidor cuando lo llama?", "¿Le devuelve el distribuidor los envases vacíos?",
      "¿Conoce el local las condiciones de su distribuidor?"},
     "Observaciones sobre el distribuidor"},
    {"Terraza y temporada",
     {"¿Tiene terraza abierta esta temporada?", "¿Tiene la terraza mesas de la marca?",
      "¿Abre el local en los meses de invierno?", "¿Amplía el local su horario en verano?", "¿Tiene la terraza calefactores?",
      "¿Sirve la marca en la terraza?", "¿Hay licencia de terraza en vigor?"},
     "Competencia presente en el local"},
    {"Precio y promociones",
     {"¿Conoce la promoción del mes?", "¿Está el precio de la caña a la vista?", "¿Aplica el local la promoción vigente?",
      "¿Tiene el local una oferta de tapa con la caña?", "¿Es el precio igual al de la competencia?",
      "¿Hay precio de grupo para eventos?", "¿Se anuncia la promoción en la carta?"},
     "Sugerencias de mejora"},
};

// Provinces (the first two digits of a postal code) of the point-of-sale demo's towns, by zone; the
// Balearic Islands belong to two zones.
struct Zone {
    const char* zone;
    std::vector<const char*> provinces;
};
// Codes are text so that a leading zero, as in "01", is kept.
const Zone kZones[] = {{"NORTE", {"48", "01", "20", "31", "26", "39", "33", "15", "36", "24", "09"}},
                       {"CENTRO", {"28", "45", "02", "47", "37", "10", "06"}},
                       {"SUR", {"41", "29", "18", "14", "11", "21", "04"}},
                       {"LEVANTE", {"46", "03", "30", "08", "50", "07"}},
                       {"ISLAS", {"07", "35", "38"}}};

// ORDEN is padded to four digits because it compares as text; unpadded, "100" would sort before
// "20". A JE visit on front FA in province 28 fits both R000000001 and R000000008, and "0010"
// comes before "9000", so the first applies.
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

// Pads to three digits, so 7 becomes "007" and text order matches numeric order up to 999.
std::string code(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

}  // namespace FILE_LOCAL
}  // namespace

// Numbering restarts under each parent, so a category, question or value is identified only
// together with the ids above it, which its row repeats.
SurveyDemoSummary loadSurveyDemoData(Backend& backend, const std::string& today, unsigned seed) {
    std::mt19937 rng(seed);
    DemoRows rows;
    SurveyDemoSummary out;
    for (const auto& s : FILE_LOCAL::kSurveys) {
        rows.add(
            "EVAL_HEAD",
            {{"ID_SURVEY", s.id}, {"TITULO", s.title}, {"F_DESDE", addDays(today, s.from)}, {"F_HASTA", addDays(today, s.to)}});
        // A survey that starts or ends today counts as valid; the remaining ones are told apart by
        // their end day alone.
        if (s.from <= 0 && s.to >= 0)
            out.validToday.push_back(s.id);
        else if (s.to < 0)
            out.expired = s.id;
        else
            out.future = s.id;
        const int categories = 3 + static_cast<int>(rng() % 3);
        // A random start followed by consecutive sections, wrapping round, keeps them distinct: a
        // start of 4 with three categories takes indexes 5, 0 and 1.
        const std::size_t firstSection = rng() % std::size(FILE_LOCAL::kSections);
        for (int c = 1; c <= categories; ++c) {
            const std::string cat = FILE_LOCAL::code(c);
            const auto& section =
                FILE_LOCAL::kSections[(firstSection + static_cast<std::size_t>(c)) % std::size(FILE_LOCAL::kSections)];
            rows.add("EVAL_CAT",
                     {{"ID_SURVEY", s.id}, {"ID_CAT", cat}, {"DES_CATEGORIA", section.title}, {"ORDEN", std::to_string(c)}});
            // A copy, since the shared table is const; shuffling it and reading from the front
            // draws questions without repeats.
            std::vector<const char*> yesNo = section.yesNo;
            std::shuffle(yesNo.begin(), yesNo.end(), rng);
            // Four to eight, counting the free-text one: a remainder of 2 gives six questions,
            // five yes/no from indexes 0 to 4 and then the open one. Raising the maximum needs
            // longer yes/no lists in the sections.
            const int questions = 4 + static_cast<int>(rng() % 5);
            for (int q = 1; q <= questions; ++q) {
                const std::string qu = FILE_LOCAL::code(q);
                // One free-text question closes each section; the rest are yes/no.
                const bool open = q == questions;
                // The open question draws no number here; about one in three of the others admits
                // the third value.
                const bool noAplica = !open && rng() % 3 == 0;
                // OBLIGATORIA is drawn after noAplica and again only for yes/no questions, so a
                // free-text question is never mandatory.
                rows.add("EVAL_QU", {{"ID_SURVEY", s.id},
                                     {"ID_CAT", cat},
                                     {"ID_QU", qu},
                                     {"PREGUNTA", open ? section.open : yesNo[static_cast<std::size_t>(q - 1)]},
                                     {"ORDEN", std::to_string(q)},
                                     {"TIPO", open ? "1" : "2"},
                                     {"OBLIGATORIA", !open && rng() % 2 == 0 ? "X" : ""},
                                     {"NO_APLICA", noAplica ? "X" : ""}});
                if (open) continue;
                const char* values[] = {"Si", "No", "No Aplica"};
                // The same flag sets the count here, so NO_APLICA and the stored values agree:
                // codes 001 and 002, plus 003 when it is set.
                for (int v = 0; v < (noAplica ? 3 : 2); ++v)
                    rows.add("EVAL_QV", {{"ID_SURVEY", s.id},
                                         {"ID_CAT", cat},
                                         {"ID_QU", qu},
                                         {"ID_QUVALOR", FILE_LOCAL::code(v + 1)},
                                         {"QUVALOR", values[v]},
                                         {"ORDEN", std::to_string(v + 1)}});
            }
        }
    }
    // These rows take nothing from the generator. A rule's validity is separate from that of the
    // survey it names.
    for (const auto& r : FILE_LOCAL::kRules)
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
    // One row for each pair of zone and province, 34 in all; province 07 gets two, under LEVANTE
    // and ISLAS.
    for (const auto& z : FILE_LOCAL::kZones)
        for (const char* p : z.provinces) rows.add("EVAL_ZP", {{"ZONA", z.zone}, {"BLAND", p}});
    // Headers before the rows that hang from them.
    rows.storeIn(backend, "CMKT", {"EVAL_HEAD", "EVAL_CAT", "EVAL_QU", "EVAL_QV", "EVAL_RULE", "EVAL_ZP"});
    out.rows = rows.count;
    return out;
}

}  // namespace backend
