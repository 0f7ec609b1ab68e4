/*
 * Picks a block's colour by activity type, and the weekday slot and caption of accompaniment
 * marks. The colours come from a fixed table searched row by row. The functions keep no state;
 * unknown input gets a default colour, an empty text or no slot.
 */
#include "app/agenda/PlannerColors.h"

#include "app/agenda/PlannerGeometry.h"

#include <array>
#include <initializer_list>

namespace {

struct ColorRow {
    std::initializer_list<const char*> types;
    int red;
    int green;
    int blue;
};

// Shades dark enough for an open block's white texts.
const std::array<ColorRow, 17> kRows{{
    {{"ZP10", "ZS10", "ZA10"}, 32, 85, 39},
    {{"ZP20", "ZS20", "ZA20"}, 166, 79, 0},
    {{"ZP30", "ZA30", "ZS30"}, 74, 114, 0},
    {{"ZP40", "ZA40", "ZS40"}, 100, 31, 4},
    {{"ZP50", "ZA50", "ZS50"}, 142, 37, 141},
    {{"ZP60", "ZA60", "ZS60"}, 0, 122, 0},
    {{"ZP70", "ZA70", "ZS70"}, 40, 104, 178},
    {{"ZP80", "ZA80", "ZS80"}, 102, 102, 102},
    {{"ZP61"}, 124, 96, 64},
    {{"ZS61"}, 94, 108, 28},
    {{"ZA61"}, 166, 79, 0},
    {{"ZP62"}, 102, 102, 102},
    {{"ZS62"}, 91, 102, 129},
    {{"ZA62"}, 102, 102, 102},
    {{"ZP63"}, 31, 118, 59},
    {{"ZS63"}, 97, 107, 34},
    {{"ZG01"}, 28, 111, 139},
}};

}  // namespace

BlockColor PlannerColors::obtenerColorParaActividad(const std::string& type, int kind, bool frontFA) {
    const double alpha = kind != 0 ? 0.3 : 0.9;
    // Tested before the table, which also lists both types and would answer with its own colour.
    if (frontFA && (type == "ZP10" || type == "ZS10")) return {106, 106, 0, alpha};
    for (const auto& row : kRows)
        for (const char* t : row.types)
            if (type == t) return {row.red, row.green, row.blue, alpha};
    // An unknown type is opaque black whatever `kind` is.
    return {0, 0, 0, 1};
}

bool PlannerColors::necesitaAcompa(const PlannerActivity& a) {
    return plannercodes::isAccompaniment(a.type) &&
           (a.status == plannercodes::kStatusPlani || a.status == plannercodes::kStatusFinal);
}

std::optional<int> PlannerColors::acompaSlot(const PlannerActivity& a) {
    // An activity over several days is marked on its last: Monday to Wednesday gives Wednesday.
    // Without an end date there is no slot.
    const std::optional<mobile::Date> day = a.dateIni && a.dateIni == a.dateFin ? a.dateIni : a.dateFin;
    if (!day) return std::nullopt;
    // Weekdays 2 to 6 become slots 0 to 4; 1 and 7 fall outside and give none.
    const int slot = PlannerGeometry::weekday(*day) - 2;
    if (slot < 0 || slot > 4) return std::nullopt;
    return slot;
}

QString PlannerColors::acompaText(std::string_view appType, std::string_view appGes) {
    if (appType == "JOQ") return QStringLiteral("Acomp. Gerente");
    if (appType != "QELT") return {};
    if (appGes == "GA") return QStringLiteral("Acompañamiento MA");
    if (appGes == "GC") return QStringLiteral("Acompañamiento AM");
    return QStringLiteral("Acompañamiento");
}
