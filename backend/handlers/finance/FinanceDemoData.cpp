/*
 * Makes random but repeatable rows for points of sale. loadFinanceDemoData writes the value lists
 * and the rows of many points to the back end, while financeDemoPointRows returns the rows of one
 * point and writes nothing. Both seed a generator from the seed and the point's key and pass it to
 * addPoint, which collects its rows in Rows. The two seedings must stay alike, so that a point
 * gets the same values either way for the same seed, year and month.
 */
#include "backend/handlers/finance/FinanceDemoData.h"

#include "backend/handlers/pdvlist/PdvListLayouts.h"

#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <random>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// The codes must stay one character long: addPoint joins four of them into one string in which
// each position is a slot.
const char* const kPaymentForms[][2] = {{"A", "Transferencia bancaria"},
                                        {"B", "Recibo domiciliado"},
                                        {"C", "Contado"},
                                        {"D", "Pagaré a 30 días"},
                                        {"E", "Confirming"}};
const char* const kStatuses[] = {"Pago a 30 días", "Pago a 60 días", "Contado a la entrega", "Pago a 90 días fecha factura"};
// The empty text is repeated to weight the draw: three of five draws give a point no block.
const char* const kBlocks[] = {"", "", "", "Bloqueo de entregas", "Bloqueo de facturación"};
const char* const kVisitDays[] = {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Lunes y Jueves", "Martes y Viernes"};
const char* const kRoutes[] = {"Ruta Centro 01", "Ruta Norte 03",    "Ruta Sur 02",
                               "Ruta Costa 05",  "Ruta Polígono 04", "Ruta Casco Antiguo 06"};
const char* const kCoolers[] = {"Enfriador bajo barra 2 vías", "Enfriador de placa", "Enfriador sobremostrador 3 vías", ""};
const char* const kColumns[] = {"Columna cromada 2 grifos", "Columna cobre 3 grifos", "Torre iluminada 1 grifo",
                                "Grifo de pared"};
const char* const kBrands[] = {"Aurora", "Montaña Roja", "Cierzo", "Brisa del Sur", "Alba", "Roble Viejo"};
const char* const kAssets[] = {"Toldo",     "Sombrillas",      "Mesas de terraza", "Sillas de terraza",
                               "Botellero", "Rótulo luminoso", "Pizarra"};
const char* const kResults[] = {"Correcto", "Reparado", "Sustitución de pieza", "Pendiente de repuesto", "Limpieza de líneas"};
const char* const kEquipment[] = {"Enfriador", "Columna", "Grifo", "Barril", "Línea de cerveza"};
// Code, description and the VALIDACION_BI value. The codes are what kReasonFronts refers to, so a
// code renamed here must be renamed there too.
const char* const kReasons[][3] = {{"AMP", "Ampliación de grifos", "1"},
                                   {"CAM", "Cambio de columna", "1"},
                                   {"RET", "Retirada de equipo", "1"},
                                   {"NUE", "Nueva instalación", "2"},
                                   {"PRU", "Instalación prueba", "2"}};
// One pair for each front a category allows, so a category appears as often as it has fronts: CAM
// has FA and RF, RET has four.
const char* const kReasonFronts[][2] = {{"AMP", "FA"}, {"AMP", "FC"}, {"AMP", "RF"}, {"CAM", "FA"}, {"CAM", "RF"},
                                        {"RET", "FA"}, {"RET", "FC"}, {"RET", "RF"}, {"RET", "RP"}, {"NUE", "FA"},
                                        {"NUE", "RF"}, {"NUE", "RC"}, {"PRU", "FC"}, {"PRU", "RP"}};

// The array's length is deduced, so a list can grow without other edits, though a new length
// changes which entry a given draw picks.
template <std::size_t N>
const char* pick(std::mt19937& rng, const char* const (&values)[N]) {
    return values[rng() % N];
}

std::string isoDate(int y, int m, int d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

// Collects rows by entity and gives them surrogate keys in one of two ways: from a running counter
// when pointOnItsOwn is empty, otherwise from the entity, the point and the row's place in its
// list.
struct Rows {
    std::map<std::string, std::vector<json>> byEntity;
    // One counter for all entities, so no two rows of a run share a key, even across entities.
    std::int64_t nextKey;
    // Rows made for one point of sale on their own take keys from the point and their place, not from a run.
    std::string pointOnItsOwn;
    void add(const std::string& entity, json row) {
        // The place is the list's size before the row is added: a point's first route has place 0,
        // its second place 1. The keys therefore come out the same each time, as long as the rows
        // are added in the same order.
        row["surrogateKey"] = pointOnItsOwn.empty()
                                  ? nextKey++
                                  : backEndSurrogateKey(entity, pointOnItsOwn, std::to_string(byEntity[entity].size()));
        byEntity[entity].push_back(std::move(row));
    }
    // Value lists are keyed by their codes.
    void addValue(const std::string& entity, json row) { byEntity[entity].push_back(std::move(row)); }
};

// One point of sale's other data, routes, installed base, assets and two years of technical visits.
void addPoint(Rows& rows, std::mt19937& rng, const std::string& key, int year, int month) {
    // Payment forms: one-character codes, "0" where a slot carries none.
    std::string forms;
    // Fills four slots, each "0" one time in three, giving for instance "A0C0". A filled slot
    // takes a second draw for its code, so the number of draws varies, and the same code can fill
    // several slots.
    for (int i = 0; i < 4; ++i)
        forms += rng() % 3 == 0 ? std::string("0") : std::string(kPaymentForms[rng() % std::size(kPaymentForms)][0]);
    // Braced lists are evaluated from left to right, so the draws follow the written order of the
    // columns; moving a column changes the data. SALE_PRE is null one time in four and SALE_TELE
    // one time in three.
    rows.add("OTHER_DATA_JOQ", {{"ID_PDV", key},
                                {"PAYMENT_FORM", forms},
                                {"PAYMENT_STATUS", pick(rng, kStatuses)},
                                {"SALE_PRE", rng() % 4 ? json(pick(rng, kVisitDays)) : json()},
                                {"SALE_TELE", rng() % 3 ? json(pick(rng, kVisitDays)) : json()},
                                {"BLOCKS", pick(rng, kBlocks)}});
    // None to three routes. Their names are drawn independently, so one name can come up twice for
    // a point.
    const int routes = static_cast<int>(rng() % 4);
    for (int r = 0; r < routes; ++r)
        rows.add("ROUTES_JOQ", {{"ID_PDV", key}, {"ROUTE_NAME", kRoutes[(rng() + r) % std::size(kRoutes)]}});
    const int installations = 1 + static_cast<int>(rng() % 4);  // every point has some, for the screens that list them
    // COD_BI always has six digits: a remainder of 42 gives "IB100042", and the highest is
    // "IB999999".
    for (int i = 0; i < installations; ++i)
        rows.add("PDV_IB_DW", {{"ID_PDV", key},
                               {"COD_BI", "IB" + std::to_string(100000 + rng() % 900000)},
                               {"ENFRIADOR", pick(rng, kCoolers)},
                               {"COL_ACC", pick(rng, kColumns)},
                               {"MARCA", pick(rng, kBrands)},
                               {"NUM_COLUMNAS", std::to_string(1 + rng() % 4)}});
    // None to three assets; CANTIDAD is null one time in five and otherwise 1 to 12.
    const int assets = static_cast<int>(rng() % 4);
    for (int a = 0; a < assets; ++a)
        rows.add("PDV_ACTIVOS_DW", {{"ID_PDV", key},
                                    {"ACTIVO", pick(rng, kAssets)},
                                    {"CANTIDAD", rng() % 5 ? json(std::to_string(1 + rng() % 12)) : json()}});
    // Two years of visits: a preventive one every few months, breakdowns now and then.
    if (installations > 0) {
        // Covers the year before and the current one up to the current month. Each year starts in
        // month 1 to 3 and moves on by 3 or 4 months. With month 5, a start in 2 and a step of 3
        // give visits in 2 and 5; a start in 3 and a step of 4 give only 3. In January a start in
        // 2 or 3 leaves the current year without visits.
        for (int y = year - 1; y <= year; ++y)
            for (int m = 1 + static_cast<int>(rng() % 3); m <= (y == year ? month : 12); m += 3 + static_cast<int>(rng() % 2)) {
                // One visit in four is a breakdown. It is drawn before the row, ahead of the day
                // and the other columns.
                const bool breakdown = rng() % 4 == 0;
                rows.add("PDV_VISITAS_DW", {{"ID_PDV", key},
                                            {"FECHA", isoDate(y, m, 1 + static_cast<int>(rng() % 28))},
                                            {"TIPO", breakdown ? "AVLI" : "PREV"},
                                            {"RESULTADO", pick(rng, kResults)},
                                            {"EQUIPO", pick(rng, kEquipment)},
                                            {"MARCA", pick(rng, kBrands)}});
            }
    }
}

}  // namespace FILE_LOCAL
}  // namespace

// Builds all rows in memory first and then writes them entity by entity. Without any point keys
// only the three value lists are written.
FinanceDemoSummary loadFinanceDemoData(Backend& backend, const std::vector<std::string>& pdvKeys, const std::string& today,
                                       unsigned seed) {
    // Surrogate keys count up from 2^59, which keeps them below 2^60, where the search answers of
    // FinanceHandlers begin. pointOnItsOwn is left empty, which selects the counter.
    FILE_LOCAL::Rows rows{{}, std::int64_t{1} << 59};
    for (const auto& f : FILE_LOCAL::kPaymentForms)
        rows.addValue("PAYMENT_FORM_JOQ_CUST", {{"PAYMENT_FORM_ID", f[0]}, {"PAYMENT_FORM_DES", f[1]}});
    for (const auto& r : FILE_LOCAL::kReasons)
        rows.addValue("MOTIVOS_CUST", {{"CATEGORY", r[0]}, {"DESCRIPTION", r[1]}, {"VALIDACION_BI", r[2]}});
    for (const auto& f : FILE_LOCAL::kReasonFronts) rows.addValue("FRENTES_CUST", {{"CATEGORY", f[0]}, {"FRENTE", f[1]}});

    // Reads the year and month by position from a "yyyy-MM-dd" text: "2026-09-17" gives 2026 and
    // 9. A text too short for a part falls back to 2026 or to month 12; one long enough but
    // without digits there makes std::stoi throw.
    const int year = today.size() >= 4 ? std::stoi(today.substr(0, 4)) : 2026;
    const int month = today.size() >= 7 ? std::stoi(today.substr(5, 2)) : 12;
    // Each point draws from a generator of its own: how many visits the months before today give one point must
    // not change what the next one gets.
    for (const auto& key : pdvKeys) {
        // The point's key goes into the seed, so a point's values do not depend on which other
        // points are loaded or in what order.
        std::seed_seq from{seed ^ 0x46494e41u, static_cast<unsigned>(std::hash<std::string>{}(key))};
        std::mt19937 own(from);
        FILE_LOCAL::addPoint(rows, own, key, year, month);
    }
    FinanceDemoSummary out;
    // The row count includes the value lists as well as the points' rows.
    for (const auto& [entity, list] : rows.byEntity) {
        backend.upsertRows("MIRVO", entity, list);
        out.rows += static_cast<int>(list.size());
    }
    return out;
}

std::map<std::string, std::vector<nlohmann::json>> financeDemoPointRows(const std::string& pdvKey, const std::string& today,
                                                                        unsigned seed) {
    std::seed_seq from{seed ^ 0x46494e41u, static_cast<unsigned>(std::hash<std::string>{}(pdvKey))};
    std::mt19937 rng(from);
    // With the point's key set, add derives the surrogate keys from it and the 0 goes unused; this
    // needs a key that is not empty. The value lists are not part of the result.
    FILE_LOCAL::Rows rows{{}, 0, pdvKey};
    const int year = today.size() >= 4 ? std::stoi(today.substr(0, 4)) : 2026;
    const int month = today.size() >= 7 ? std::stoi(today.substr(5, 2)) : 12;
    FILE_LOCAL::addPoint(rows, rng, pdvKey, year, month);
    return rows.byEntity;
}

}  // namespace backend
