/*
 * Builds the demo rows in memory and writes them table by table: value lists, points of sale, the
 * memberships that form each user's list, then the pre-load rows. One seeded generator runs
 * through all the pointOfSale calls, so the order of draws and calls decides the data. A running
 * number gives the keys: the users' points come first, in user order, and the unassigned ones
 * follow.
 */
#include "backend/handlers/pdvlist/PdvListDemoData.h"

#include <cstdio>
#include <random>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// Fronts and channels go from these pairs into both the value lists and the point-of-sale rows,
// which keeps a code's text the same in both.
struct Code {
    const char* code;
    const char* text;
};

// Own fronts first, then the potential ones; weights roughly as a territory has them.
const Code kFronts[] = {{"FA", "Fidelizado Alto"},
                        {"RF", "Reparto Fidelizado"},
                        {"RC", "Reparto Compartido"},
                        {"FC", "Competencia"},
                        {"RP", "Reparto Potencial"}};
// One weight for each entry of kFronts, in the same order. They add up to 100, so they read as
// percentages: FA 30, RP 10. A front added there needs a weight here and a higher count in the
// call of weighted.
const int kFrontWeights[] = {30, 25, 15, 20, 10};

const Code kChannels[] = {{"01", "Bar  Popular"},
                          {"02", "Bar Convencional"},
                          {"03", "Bar Image y Rich"},
                          {"04", "Cervec. Convencional"},
                          {"05", "Cervec. Image y Rich"},
                          {"06", "Cafetería"},
                          {"07", "Restaurante Popular"},
                          {"08", "Restaur. Convencial"},
                          {"09", "Restaurante Imagen"},
                          {"10", "Noche"},
                          {"11", "Hotel"}};

const Code kClasses[] = {{"B1", "Desarrollo botella"},
                         {"B2", "Botella consolidada"},
                         {"G1", "Grifo premium"},
                         {"G2", "Grifo estándar"},
                         {"Q1", "Quorvento"}};

// Towns with the first three digits of their postal codes.
struct Town {
    const char* name;
    // Text rather than a number, because the leading zero of a prefix such as "080" has to survive
    // in the postal code.
    const char* postalPrefix;
};
const Town kTowns[] = {{"Madrid", "280"},
                       {"Alcalá de Henares", "288"},
                       {"Getafe", "289"},
                       {"Móstoles", "289"},
                       {"Barcelona", "080"},
                       {"Badalona", "089"},
                       {"Sabadell", "082"},
                       {"Valencia", "460"},
                       {"Gandia", "467"},
                       {"Sevilla", "410"},
                       {"Dos Hermanas", "417"},
                       {"Málaga", "290"},
                       {"Marbella", "296"},
                       {"Granada", "180"},
                       {"Córdoba", "140"},
                       {"Cádiz", "110"},
                       {"Jerez de la Frontera", "114"},
                       {"Huelva", "210"},
                       {"Almería", "040"},
                       {"Murcia", "300"},
                       {"Cartagena", "302"},
                       {"Alicante", "030"},
                       {"Elche", "032"},
                       {"Zaragoza", "500"},
                       {"Bilbao", "480"},
                       {"Vitoria-Gasteiz", "010"},
                       {"San Sebastián", "200"},
                       {"Pamplona", "310"},
                       {"Logroño", "260"},
                       {"Santander", "390"},
                       {"Oviedo", "330"},
                       {"Gijón", "332"},
                       {"A Coruña", "150"},
                       {"Vigo", "362"},
                       {"Santiago de Compostela", "157"},
                       {"León", "240"},
                       {"Valladolid", "470"},
                       {"Salamanca", "370"},
                       {"Burgos", "090"},
                       {"Toledo", "450"},
                       {"Albacete", "020"},
                       {"Badajoz", "060"},
                       {"Cáceres", "100"},
                       {"Palma", "070"},
                       {"Las Palmas de Gran Canaria", "350"},
                       {"Santa Cruz de Tenerife", "380"}};

const char* kKinds[] = {"Bar",    "Cafetería", "Restaurante", "Cervecería",  "Mesón", "Taberna", "Asador",
                        "Bodega", "Pub",       "Casa",        "Marisquería", "Tasca", "Café",    "Terraza"};
const char* kNames[] = {"El Rincón",     "La Plaza",   "Los Amigos",   "Manolo",      "Pepe",         "La Esquina",
                        "El Puerto",     "Lucía",      "Los Arcos",    "El Olivo",    "La Parra",     "San Miguel",
                        "El Faro",       "Casa Paco",  "La Alameda",   "Don Ramón",   "El Patio",     "La Fuente",
                        "Carmen",        "El Mirador", "Los Naranjos", "La Estación", "Sol y Sombra", "El Cruce",
                        "La Bodeguilla", "Triana",     "El Cordobés",  "La Marina",   "Los Tilos",    "El Castillo",
                        "Antonio",       "Maite",      "La Perla",     "El Tranvía",  "La Peña",      "El Sur"};
const char* kStreets[] = {"Calle Mayor",
                          "Calle Real",
                          "Gran Vía",
                          "Plaza de España",
                          "Avenida de la Constitución",
                          "Calle Ancha",
                          "Paseo de la Castellana",
                          "Calle San Juan",
                          "Avenida de Andalucía",
                          "Calle del Carmen",
                          "Plaza Mayor",
                          "Calle Alcalá",
                          "Rambla Nova",
                          "Calle Larios",
                          "Avenida del Puerto",
                          "Calle de la Paz",
                          "Calle Sierpes",
                          "Paseo Marítimo",
                          "Calle Nueva",
                          "Avenida de Europa"};

// N is deduced from the array, so a list can grow without a change here. The distribution includes
// both bounds, hence N - 1.
template <class T, std::size_t N>
const T& pick(std::mt19937& rng, const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

// Draws r below the sum of the weights and subtracts each weight it passes until r falls inside
// one. With 30, 25, 15, 20, 10 and r = 60: 60 - 30 = 30, 30 - 25 = 5, and 5 < 15 gives index 2.
// The sum must be at least 1, or the distribution has no valid range.
int weighted(std::mt19937& rng, const int* weights, int n) {
    int total = 0;
    for (int i = 0; i < n; ++i) total += weights[i];
    int r = std::uniform_int_distribution<int>(0, total - 1)(rng);
    for (int i = 0; i < n; ++i) {
        if (r < weights[i]) return i;
        r -= weights[i];
    }
    // With non-negative weights the loop has returned by now, since r starts below their sum.
    return n - 1;
}

// Ten digits with leading zeros: 0 gives "0001000000" and 42 gives "0001000042". The key depends
// on the number alone, so the loader can name a point of sale without looking at its row.
std::string pdvKey(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%010d", 1000000 + n);
    return buf;
}

// Each draw advances the shared generator, so adding, removing or moving one here changes the rows
// made afterwards too.
json pointOfSale(std::mt19937& rng, int n) {
    const Town& town = pick(rng, kTowns);
    const Code& front = kFronts[weighted(rng, kFrontWeights, 5)];
    const Code& channel = pick(rng, kChannels);
    char postal[8];
    // The prefix and a number from 01 to 52 make five digits: "280" and 7 give "28007".
    std::snprintf(postal, sizeof postal, "%s%02d", town.postalPrefix, std::uniform_int_distribution<int>(1, 52)(rng));
    json row = json::object();
    row["PDV_KEY"] = pdvKey(n);
    // 14 kinds and 36 names make 504 combinations, so names repeat among thousands of points; only
    // PDV_KEY tells them apart.
    row["NAME"] = std::string(pick(rng, kKinds)) + " " + pick(rng, kNames);
    row["CITY"] = town.name;
    row["POSTAL_CODE"] = postal;
    row["HORECA_COD"] = channel.code;
    row["HORECA_TXT"] = channel.text;
    row["FRENTE_COD"] = front.code;
    row["FRENTE_TXT"] = front.text;
    row["STREET"] = std::string(pick(rng, kStreets)) + ", " + std::to_string(std::uniform_int_distribution<int>(1, 180)(rng));
    // Empty means no front change is waiting for approval; with "X" here the point-of-sale
    // handlers would refuse to change the front.
    row["FLAG_WF"] = "";
    // Eight of the ten possible draws, 0 to 7, give a classification. Code and text are set
    // together or are both null.
    if (std::uniform_int_distribution<int>(0, 9)(rng) < 8) {
        const Code& c = pick(rng, kClasses);
        row["CLASIFIC_COD"] = c.code;
        row["CLASIFIC_TXT"] = c.text;
    } else {
        row["CLASIFIC_COD"] = nullptr;
        row["CLASIFIC_TXT"] = nullptr;
    }
    return row;
}

}  // namespace FILE_LOCAL
}  // namespace

PdvListDemoSummary loadPdvListDemoData(Backend& backend, const PdvListDemoOptions& options) {
    const std::string p = "MIRVO";
    std::mt19937 rng(options.seed);

    std::vector<nlohmann::json> fronts, channels;
    // The value list calls the text FRENTE_DESC, the point-of-sale row FRENTE_TXT; a front change
    // copies the one into the other.
    for (const auto& f : FILE_LOCAL::kFronts) fronts.push_back({{"FRENTE_COD", f.code}, {"FRENTE_DESC", f.text}});
    for (const auto& c : FILE_LOCAL::kChannels) channels.push_back({{"HORECA_COD", c.code}, {"HORECA_DESC", c.text}});
    backend.upsertRows(p, "FRENTE_VENTAS_CUST", fronts);
    backend.upsertRows(p, "HORECA_CHANNEL_CUST", channels);

    PdvListDemoSummary summary;
    int n = 0;
    std::vector<nlohmann::json> heads;
    std::vector<std::pair<std::string, std::string>> members;  // user, key
    for (const auto& user : options.users) {
        summary.firstKeyOfUser.push_back(FILE_LOCAL::pdvKey(n));
        // n is not reset between users, so no key is used twice. With 3000 points each, the second
        // user's list starts at "0001003000".
        for (int i = 0; i < options.pointsPerUser; ++i, ++n) {
            heads.push_back(FILE_LOCAL::pointOfSale(rng, n));
            members.emplace_back(user, FILE_LOCAL::pdvKey(n));
        }
    }
    // With the default options n is 6000 here, so the unassigned keys run from "0001006000" to
    // "0001007999".
    const int firstUnassigned = n;
    summary.firstUnassignedKey = options.unassigned > 0 ? FILE_LOCAL::pdvKey(n) : std::string();
    for (int i = 0; i < options.unassigned; ++i, ++n) heads.push_back(FILE_LOCAL::pointOfSale(rng, n));
    backend.upsertRows(p, "PDV_HEAD", heads);
    // Added after the rows are written, so a membership names a point of sale that already exists.
    for (const auto& [user, key] : members) backend.addMembership(user, p, "PDV_HEAD", {{"PDV_KEY", key}}, "assigned");
    summary.pointsOfSale = n;

    // The pre-load list names points of sale outside the user's list.
    std::vector<nlohmann::json> preload;
    // The product modulo the unassigned count scatters the picks and keeps them in the unassigned
    // range: with 2000 of them, i = 0, 1, 2 gives offsets 0, 1919, 1838. i starts over for each
    // user, so all users get the same points. The test for unassigned > 0 also keeps the modulo
    // from dividing by zero.
    for (const auto& user : options.users)
        for (int i = 0; i < options.preloadPerUser && options.unassigned > 0; ++i)
            preload.push_back(
                {{"PDV_NUMBER", FILE_LOCAL::pdvKey(firstUnassigned + (i * 7919) % options.unassigned)}, {"USERID", user}});
    if (!preload.empty()) backend.upsertRows(p, "PDV_PRLDCTRL", preload);
    return summary;
}

}  // namespace backend
