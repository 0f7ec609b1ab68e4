/*
 * Generates made-up root data for points of sale: addPoint draws a point's rows for all root
 * entities from a random generator into a DemoRows collection. The bulk load runs one generator
 * through the whole list and stores the result, while the on-demand path seeds a generator from
 * the point's key and only returns the rows. A later step adds origins for active customers and
 * takes the other data away from one point per user, so it has to run after the bulk load and
 * after the JOQ00 rows it reads are stored. The points themselves can be taken from the stored
 * PDV_HEAD rows.
 */
#include "backend/handlers/pdvroot/PdvRootDemoData.h"
#include "backend/DemoRows.h"

#include <cctype>
#include <map>
#include <set>

#include "backend/handlers/pdvroot/CommentLines.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// The coordinates are the centre around which addPoint scatters addresses. The region is text
// because its leading zero counts, as in "08".
struct Place {
    const char* city;
    const char* region;  // province code
    const char* regionName;
    double latitude, longitude;
};

const Place kPlaces[] = {{"Madrid", "28", "Madrid", 40.4168, -3.7038},
                         {"Alcalá de Henares", "28", "Madrid", 40.4820, -3.3635},
                         {"Getafe", "28", "Madrid", 40.3057, -3.7329},
                         {"Móstoles", "28", "Madrid", 40.3223, -3.8650},
                         {"Barcelona", "08", "Barcelona", 41.3874, 2.1686},
                         {"Badalona", "08", "Barcelona", 41.4500, 2.2474},
                         {"Sabadell", "08", "Barcelona", 41.5433, 2.1094},
                         {"Valencia", "46", "Valencia", 39.4699, -0.3763},
                         {"Gandia", "46", "Valencia", 38.9680, -0.1840},
                         {"Sevilla", "41", "Sevilla", 37.3891, -5.9845},
                         {"Dos Hermanas", "41", "Sevilla", 37.2829, -5.9209},
                         {"Málaga", "29", "Málaga", 36.7213, -4.4214},
                         {"Marbella", "29", "Málaga", 36.5101, -4.8825},
                         {"Granada", "18", "Granada", 37.1773, -3.5986},
                         {"Córdoba", "14", "Córdoba", 37.8882, -4.7794},
                         {"Cádiz", "11", "Cádiz", 36.5271, -6.2886},
                         {"Jerez de la Frontera", "11", "Cádiz", 36.6850, -6.1261},
                         {"Huelva", "21", "Huelva", 37.2614, -6.9447},
                         {"Almería", "04", "Almería", 36.8340, -2.4637},
                         {"Murcia", "30", "Murcia", 37.9922, -1.1307},
                         {"Cartagena", "30", "Murcia", 37.6257, -0.9966},
                         {"Alicante", "03", "Alicante", 38.3452, -0.4810},
                         {"Elche", "03", "Alicante", 38.2669, -0.6983},
                         {"Zaragoza", "50", "Zaragoza", 41.6488, -0.8891},
                         {"Bilbao", "48", "Bizkaia", 43.2630, -2.9350},
                         {"Vitoria-Gasteiz", "01", "Araba", 42.8467, -2.6716},
                         {"San Sebastián", "20", "Gipuzkoa", 43.3183, -1.9812},
                         {"Pamplona", "31", "Navarra", 42.8125, -1.6458},
                         {"Logroño", "26", "La Rioja", 42.4627, -2.4450},
                         {"Santander", "39", "Cantabria", 43.4623, -3.8099},
                         {"Oviedo", "33", "Asturias", 43.3619, -5.8494},
                         {"Gijón", "33", "Asturias", 43.5322, -5.6611},
                         {"A Coruña", "15", "A Coruña", 43.3623, -8.4115},
                         {"Vigo", "36", "Pontevedra", 42.2406, -8.7207},
                         {"Santiago de Compostela", "15", "A Coruña", 42.8782, -8.5448},
                         {"León", "24", "León", 42.5987, -5.5671},
                         {"Valladolid", "47", "Valladolid", 41.6523, -4.7245},
                         {"Salamanca", "37", "Salamanca", 40.9701, -5.6635},
                         {"Burgos", "09", "Burgos", 42.3439, -3.6969},
                         {"Toledo", "45", "Toledo", 39.8628, -4.0273},
                         {"Albacete", "02", "Albacete", 38.9943, -1.8585},
                         {"Badajoz", "06", "Badajoz", 38.8794, -6.9707},
                         {"Cáceres", "10", "Cáceres", 39.4753, -6.3724},
                         {"Palma", "07", "Illes Balears", 39.5696, 2.6502},
                         {"Las Palmas de Gran Canaria", "35", "Las Palmas", 28.1235, -15.4363},
                         {"Santa Cruz de Tenerife", "38", "S.C. Tenerife", 28.4636, -16.2518}};

const char* kFirstNames[] = {"Lucía", "Carmen", "María", "Javier", "Antonio", "Manuel", "Isabel", "Francisco",
                             "Pilar", "José",   "Ana",   "David",  "Rocío",   "Pablo",  "Elena",  "Miguel",
                             "Marta", "Andrés", "Nuria", "Sergio", "Beatriz", "Álvaro", "Inés",   "Raúl"};
const char* kLastNames[] = {"García",    "Martínez",  "López",  "Sánchez",   "Pérez",   "Gómez",   "Martín", "Jiménez",
                            "Ruiz",      "Hernández", "Díaz",   "Moreno",    "Muñoz",   "Álvarez", "Romero", "Alonso",
                            "Gutiérrez", "Navarro",   "Torres", "Domínguez", "Vázquez", "Ramos",   "Gil",    "Serrano"};
const char* kPositions[] = {"Propietario", "Encargado", "Gerente", "Jefe de sala", "Socio", "Compras"};
const char* kStreetTypes[] = {"CL", "AV", "PZ", "PS", "CR"};
const char* kRestDays[] = {"Lunes", "Martes", "Domingo", "Domingo tarde", "Lunes y martes", "Ninguno"};
const char* kOpening[] = {"7:00 - 23:00", "8:00 - 24:00", "12:00 - 16:00 y 20:00 - 24:00", "18:00 - 03:00", "9:00 - 20:00"};
const char* kComments[] = {
    "Terraza grande en verano con unas cuarenta mesas; el dueño pide material de terraza cada primavera.",
    "Cliente muy fiel a la marca. Prefiere las visitas a primera hora de la mañana, antes de abrir la cocina.",
    "Tiene dos grifos y botellero. Interesado en ampliar la gama de especialidades y en el barril de 30 litros.",
    "Cierra una semana en agosto por vacaciones. El pago se hace por domiciliación a treinta días.",
    "Local pequeño pero con mucha rotación los fines de semana; conviene revisar el stock los jueves.",
    "Han cambiado de distribuidor este año. Pendiente de confirmar las condiciones del nuevo acuerdo."};
// The position in this list gives the reseller's code in addPoint (the first is "D0001"), so
// reordering the names changes the codes.
const char* kResellers[] = {"Distribuciones Hermanos Ruiz", "Bebidas del Sur",          "Comercial Levante",
                            "Suministros Hosteleros Norte", "Distribuidora Castellana", "Bebidas Atlántico"};

// The result is text of exactly n characters, so leading zeros are kept. It takes n draws from the
// generator, and changing n therefore shifts the values drawn afterwards.
std::string digits(std::mt19937& rng, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>('0' + rng() % 10));
    return out;
}

// Eight decimals, padded with zeros: 40.4168 becomes "40.41680000".
std::string coordinate(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%.8f", degrees);
    return text;
}

// Zero-padded with the year first, so the texts sort in date order: 2026, 2, 3 gives "2026-02-03".
// The numbers are not checked against the calendar; callers keep days at 28 or below.
std::string date(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// Taking the array by reference lets the compiler supply N, so the remainder stays inside the list
// whatever its length. The list must be a real array, not a pointer.
template <std::size_t N>
const char* pick(std::mt19937& rng, const char* const (&list)[N]) {
    return list[rng() % N];
}

// The name must match the table exactly, accents included. An unknown city gets a random place,
// which costs one draw: its rows keep the city's own name but take the region and coordinates of
// the place drawn. A known city costs no draw.
const Place& placeOf(const std::string& city, std::mt19937& rng) {
    for (const auto& p : kPlaces)
        if (city == p.city) return p;
    return kPlaces[rng() % std::size(kPlaces)];
}

// Appends one point's rows to the collection without storing anything. Values follow from the
// sequence of draws, some of them made only under a condition, so adding, removing or moving a
// draw changes what comes after it, for this point and for later ones that share the generator.
void addPoint(DemoRows& rows, const PdvRootDemoPoint& p, std::mt19937& rng) {
    const Place& place = placeOf(p.city, rng);
    auto person = [&] { return std::make_pair(std::string(pick(rng, kFirstNames)), std::string(pick(rng, kLastNames))); };
    const auto gc = person(), ga = person();
    // A point without a user gets a null USERID, not an empty text.
    rows.add("PDV", {{"PDV_KEY", p.key},
                     {"USERID", p.user.empty() ? json() : json(p.user)},
                     {"GC_USERID", "GC" + digits(rng, 4)},
                     {"GC_FNAME", gc.first},
                     {"GC_LNAME", gc.second},
                     {"GA_USERID", "GA" + digits(rng, 4)},
                     {"GA_FNAME", ga.first},
                     {"GA_LNAME", ga.second}});

    // Drawn once and shared by the point's addresses and contacts, so they show the same number:
    // "9" and eight digits.
    const std::string phone = "9" + digits(rng, 8);
    // The comparison adds 1 for one draw in four, so about a quarter of the points have a second
    // address.
    const int addresses = 1 + static_cast<int>(rng() % 4 == 0);
    for (int a = 0; a < addresses; ++a) {
        // The draw from 0 to 20000 becomes an offset of -0.025 to +0.025 degrees, under three
        // kilometres of latitude: around Madrid's 40.4168 that gives 40.3918 to 40.4418. The draw
        // is cast to double before the subtraction because an unsigned value would wrap below
        // zero.
        const double lat = place.latitude + (static_cast<double>(rng() % 20001) - 10000.0) / 400000.0;
        const double lon = place.longitude + (static_cast<double>(rng() % 20001) - 10000.0) / 400000.0;
        // Only the first address carries the standard mark; a second one has null there.
        rows.add("PDV_ADDRESS", {{"BP_NUMBER", p.key},
                                 {"ADDRNUMBER", digits(rng, 10)},
                                 {"STANDARDADDRESS", a == 0 ? json("X") : json()},
                                 {"TEL_NUMBER", phone},
                                 {"CITY", p.city},
                                 {"REGION", place.region},
                                 {"POSTAL_CODE", p.postalCode},
                                 {"STREET", p.street},
                                 {"STREET_TYPE", pick(rng, kStreetTypes)},
                                 {"NUMBER", std::to_string(1 + rng() % 180)},
                                 {"COUNTRY", "ES"},
                                 {"LATITUDE", coordinate(lat)},
                                 {"LONGITUDE", coordinate(lon)},
                                 {"REGION_NAME", place.regionName}});
    }

    // From none to three contacts, so a point without any is a normal case.
    const int contacts = static_cast<int>(rng() % 4);
    for (int c = 0; c < contacts; ++c) {
        const auto who = person();
        // Only the first contact gets an e-mail address; the others have null and skip the three
        // draws its digits take.
        rows.add("PDV_CONTACT_PERSON", {{"CP_NUMBER", "00" + digits(rng, 8)},
                                        {"BP_NUMBER", p.key},
                                        {"NAME_FIRST", who.first},
                                        {"NAME_LAST", who.second},
                                        {"CP_POSITION", pick(rng, kPositions)},
                                        {"TEL_NUMBER", phone},
                                        {"MOB_NUMBER", "6" + digits(rng, 8)},
                                        {"EMAIL", c == 0 ? json("contacto" + digits(rng, 3) + "@ejemplo.es") : json()}});
    }

    // Comments of one to three lines (some points of sale have none).
    if (rng() % 3 != 0) {
        // Joins one to three picked sentences with a blank. The picks are independent, so the same
        // sentence can come twice.
        std::string comment;
        const int parts = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < parts; ++i) comment += (i ? " " : "") + std::string(pick(rng, kComments));
        // Cut and indexed with the functions replaceCommentRows uses, so demo comments have the
        // shape of written ones. The limit in the loop keeps the index from wrapping round to
        // "00".
        const auto lines = commentLines(comment);
        for (std::size_t n = 0; n < lines.size() && n < kCommentMaxLines; ++n)
            rows.add("PDV_COMMENT", {{"BP_NUMBER", p.key}, {"IND", commentLineIndex(n)}, {"TEXT", lines[n]}});
    }

    // Decided once, because the season's mark, both dates and the type have to agree. A point open
    // all year has an empty mark and nulls, and skips the draw for the type.
    const bool seasonal = rng() % 7 == 0;
    rows.add("OTHER_DATA", {{"PDV_KEY", p.key},
                            {"TEL_NUMBER", rng() % 2 ? json("9" + digits(rng, 8)) : json()},
                            {"MOB_NUMBER", rng() % 2 ? json("6" + digits(rng, 8)) : json()},
                            {"SMT_ADR", rng() % 2 ? json("info" + digits(rng, 3) + "@ejemplo.es") : json()},
                            {"URL_WEB", rng() % 4 == 0 ? json("www.local" + digits(rng, 4) + ".es") : json()},
                            {"REST_DAY", pick(rng, kRestDays)},
                            {"APERTURE_TIME", seasonal ? "X" : ""},
                            {"APERTURE_COMMENT", pick(rng, kOpening)},
                            {"APERTURE_DATE_INI", seasonal ? json(date(2026, 11, 1)) : json()},
                            {"APERTURE_DATE_FIN", seasonal ? json(date(2027, 2, 28)) : json()},
                            {"TIPO_TEMPORALIDAD", seasonal ? json(rng() % 2 ? "I" : "V") : json()}});

    // The first origin is the in-house one; about one point in three gets a second with the other
    // identifier, so a point's two origins differ in CLID.
    const int origins = 1 + static_cast<int>(rng() % 3 == 0);
    for (int o = 0; o < origins; ++o) {
        const bool inHouse = o == 0;
        // Days stop at 28, which keeps the date valid in February too.
        const int month = 1 + static_cast<int>(rng() % 12), day = 1 + static_cast<int>(rng() % 28);
        char movement[64];
        std::snprintf(movement, sizeof movement, "%s>Último movimiento:%02d/%02d/2026", inHouse ? "Dorvik" : "Otros", day, month);
        rows.add("ORIGINS",
                 {{"PDV_KEY", p.key}, {"CLID", inHouse ? "ZDOR" : "ZDIS"}, {"DESC", movement}, {"BP_ID", digits(rng, 6)}});
    }

    // One flag drives the leaving date, the reason and the status, so they cannot contradict each
    // other. Creation years run from 2000 to 2025 and leaving dates fall in 2026, which puts
    // leaving after creation.
    const bool left = rng() % 20 == 0;
    rows.add("STATUS", {{"PDV_KEY", p.key},
                        {"CREATION_DATE", date(2000 + static_cast<int>(rng() % 26), 1 + static_cast<int>(rng() % 12),
                                               1 + static_cast<int>(rng() % 28))},
                        {"LEAVING_DATE", left ? json(date(2026, 1 + static_cast<int>(rng() % 11), 15)) : json()},
                        {"REASON", left ? json("Cierre del local") : json()},
                        {"ACTIVATIONSTS", left ? "Inactivo" : "Activo"}});

    const auto requestor = person();
    // The final letter of the tax number is drawn at random, not computed from the digits, so
    // these numbers are not fit for testing a check of that letter.
    rows.add("REQUESTOR", {{"PDV_KEY", p.key},
                           {"REQUESTOR_COD", digits(rng, 8)},
                           {"REQUESTOR_NAME", requestor.first + " " + requestor.second},
                           {"REQUESTOR_TAXTYPE", "NIF"},
                           {"REQUESTOR_TAXNUM", digits(rng, 8) + static_cast<char>('A' + rng() % 26)}});

    const int resellers = 1 + static_cast<int>(rng() % 3 == 0);
    // A random start, then consecutive entries with wrap-around, gives two different resellers
    // without a second draw: starting at index 5 of the six, the next is index 0 with code
    // "D0001".
    const std::size_t first = rng() % std::size(kResellers);
    for (int r = 0; r < resellers; ++r) {
        const std::size_t i = (first + static_cast<std::size_t>(r)) % std::size(kResellers);
        char code[24];
        std::snprintf(code, sizeof code, "D%04zu", i + 1);
        // The first reseller is the preferred one, so each point has exactly one.
        rows.add("PDV_RESELLER", {{"PDV_KEY", p.key},
                                  {"RESELLER_NAME", kResellers[i]},
                                  {"RESELLER_COD", code},
                                  {"DISTRIB_PREFER", r == 0 ? "X" : ""}});
    }
}

}  // namespace FILE_LOCAL
}  // namespace

namespace {
namespace FILE_LOCAL {

// Roots before their children.
const char* const kEntities[] = {"PDV",     "PDV_ADDRESS", "PDV_CONTACT_PERSON", "PDV_COMMENT", "OTHER_DATA",
                                 "ORIGINS", "STATUS",      "REQUESTOR",          "PDV_RESELLER"};

// A seed from the key alone (FNV-1a), the same on every platform and run.
unsigned seedOfKey(const std::string& key) {
    // The 32-bit type matters: the multiplication is meant to wrap at 2^32, and a wider type would
    // give other seeds and so other rows for the same key.
    std::uint32_t h = 2166136261u;
    for (const unsigned char c : key) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace FILE_LOCAL
}  // namespace

// One generator serves the whole list, so a point's rows depend on the points before it as well as
// on the seed: inserting a point changes the rows of those behind it. Rows are stored entity by
// entity in the order of kEntities, which puts PDV ahead of the rows that refer to it.
PdvRootDemoSummary loadPdvRootDemoData(Backend& backend, const std::vector<PdvRootDemoPoint>& points, unsigned seed) {
    std::mt19937 rng(seed);
    DemoRows rows;
    for (const auto& p : points) FILE_LOCAL::addPoint(rows, p, rng);
    for (const char* entity : FILE_LOCAL::kEntities) rows.storeIn(backend, "MIRVO", {entity});
    return {static_cast<int>(points.size()), rows.count};
}

// The generator starts afresh from the key, so repeated calls with the same point give the same
// rows, whatever was asked for before. They differ in general from what the bulk load draws for
// that point, so the two should not be mixed for one point. Nothing is stored here.
std::vector<std::pair<std::string, std::vector<nlohmann::json>>> pdvRootRowsOnDemand(const PdvRootDemoPoint& point) {
    std::mt19937 rng(FILE_LOCAL::seedOfKey(point.key));
    DemoRows rows;
    FILE_LOCAL::addPoint(rows, point, rng);
    std::vector<std::pair<std::string, std::vector<nlohmann::json>>> out;
    // Walks kEntities to hand the rows back with the root first. An entity that addPoint fills but
    // the list lacks would be dropped, and one without rows, such as contacts when none were
    // drawn, is left out of the result.
    for (const char* entity : FILE_LOCAL::kEntities) {
        auto it = rows.byEntity.find(entity);
        if (it != rows.byEntity.end()) out.emplace_back(entity, it->second);
    }
    return out;
}

namespace {
namespace FILE_LOCAL {

// The client code as a scanner reads a whole number: blanks, a sign, digits up to the first other character.
std::string clientNumber(const std::string& code) {
    // Examples: "000123" gives "123", " -45A6" gives "-45", and a text without leading digits, the
    // empty one included, gives "0".
    std::size_t i = 0;
    while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
    bool negative = false;
    if (i < code.size() && (code[i] == '+' || code[i] == '-')) negative = code[i++] == '-';
    long long value = 0;
    // The limit is tested before multiplying, so the value stays below 10^18 and cannot overflow.
    // Further digits are read but dropped: a code of twenty digits keeps its first eighteen.
    for (; i < code.size() && std::isdigit(static_cast<unsigned char>(code[i])); ++i)
        if (value < 100'000'000'000'000'000LL) value = value * 10 + (code[i] - '0');
    return std::to_string(negative ? -value : value);
}

}  // namespace FILE_LOCAL
}  // namespace

// Returns the origins added plus the points whose other data was asked to be removed. Running the
// bulk load again afterwards would store the OTHER_DATA rows anew, so this step comes last.
int loadPdvRootDemoExtras(Backend& backend, const std::vector<PdvRootDemoPoint>& points) {
    // A missing, null or non-text column reads as empty text, so incomplete rows do not throw.
    auto text = [](const nlohmann::json& row, const char* column) {
        auto it = row.find(column);
        return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    // Preferably a point whose other data its user could edit otherwise: one without a known typology, or one of
    // typology "01" where the user is no specialist.
    std::map<std::string, std::string> typology;
    // Entries have the form "user|point", the same text rank builds for its lookup; both places
    // must keep the same separator.
    std::set<std::string> specialistOf;
    for (const auto& head : backend.rows("JOQ00", "PDV_JOQ")) typology[text(head, "PDV")] = text(head, "TIPOLOGIA");
    for (const auto& rel : backend.rows("JOQ00", "PDV_JOQ_REL"))
        if (text(rel, "RELTYP") == "ZPDVE1" || text(rel, "RELTYP") == "ZPDVE2")
            specialistOf.insert(text(rel, "USERID") + "|" + text(rel, "PDV"));
    // Gives 2 for a point with no typology or one outside "01" to "03", 1 for "01" without the
    // user as specialist, and 0 for the rest, such as "02". The choice below only asks whether the
    // rank is above 0, so 1 and 2 count alike.
    auto rank = [&](const PdvRootDemoPoint& p) {
        const std::string t = typology.count(p.key) ? typology[p.key] : std::string();
        if (t != "01" && t != "02" && t != "03") return 2;
        return t == "01" && !specialistOf.count(p.user + "|" + p.key) ? 1 : 0;
    };
    // From each user's last point backwards: the first one its user could edit, else the last one. A user's first
    // two points keep every record (they are the ones a first look at the demo opens).
    std::map<std::string, int> seen;
    // The candidates limit which points may lose their other data, while the keys cover the whole
    // list and decide which customers get an origin.
    std::set<std::string> candidates, keys;
    for (const auto& p : points) {
        keys.insert(p.key);
        // The counter is compared before it is raised, so a user's third point is the first
        // candidate, and a user with two points or fewer loses nothing. Points without a user are
        // neither counted nor chosen.
        if (!p.user.empty() && seen[p.user]++ >= 2) candidates.insert(p.key);
    }
    std::map<std::string, std::pair<int, std::string>> chosenOfUser;
    for (auto p = points.rbegin(); p != points.rend(); ++p) {
        if (!candidates.count(p->key)) continue;
        auto it = chosenOfUser.find(p->user);
        // The last candidate is taken first and replaced only while the held rank is 0. With
        // candidates C, D, E ranked 2, 1, 0, E is taken, D replaces it, and C no longer can. If
        // all rank 0, E stays.
        if (it == chosenOfUser.end() || (it->second.first == 0 && rank(*p) > 0)) chosenOfUser[p->user] = {rank(*p), p->key};
    }
    std::vector<nlohmann::json> origins;
    int n = 0;
    for (const auto& customer : backend.rows("JOQ00", "CLIE_ACTIVOS")) {
        const std::string pdv = text(customer, "PDV");
        // Customers of points outside the list are skipped before the counter moves, so they do
        // not affect the dates of the others.
        if (!keys.count(pdv)) continue;
        char movement[64];
        // The date comes from the counter, not from a generator, so it repeats from run to run for
        // the same customers in the same order: the first gets 01/01, the 13th 13/01 and the 29th
        // 01/05. A long distributor text is cut to fit the buffer.
        std::snprintf(movement, sizeof movement, "Cliente %s>Últ. mov.:%02d/%02d/2026", text(customer, "DISTRIBUIDOR").c_str(),
                      1 + n % 28, 1 + n % 12);
        ++n;
        // The identifier joins distributor and client number with a colon; distributor "77" with
        // client code "000123" gives "77:123". Dropping the zeros here means a lookup has to
        // reduce the client code in the same way.
        origins.push_back(
            {{"PDV_KEY", pdv},
             {"CLID", "ZACT"},
             {"DESC", movement},
             {"BP_ID", text(customer, "DISTRIBUIDOR") + ":" + FILE_LOCAL::clientNumber(text(customer, "CODCLIE"))}});
    }
    if (!origins.empty()) backend.upsertRows("MIRVO", "ORIGINS", origins);
    std::vector<nlohmann::json> removed;
    // The map holds one choice per user, so each user loses the other data of at most one point.
    for (const auto& [user, chosen] : chosenOfUser) removed.push_back({{"PDV_KEY", chosen.second}});
    if (!removed.empty()) backend.deleteRows("MIRVO", "OTHER_DATA", removed);
    return static_cast<int>(origins.size() + removed.size());
}

// The owner comes from the callback, not from the head row; an empty answer becomes a null USERID
// in addPoint. The callback must be set, since calling an empty std::function throws. Points keep
// the order of the stored heads, which decides the two points per user that loadPdvRootDemoExtras
// spares.
std::vector<PdvRootDemoPoint> pdvRootDemoPointsFromHeads(const Backend& backend,
                                                         const std::function<std::string(const std::string& key)>& ownerOf) {
    auto text = [](const nlohmann::json& row, const char* column) {
        auto it = row.find(column);
        return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    std::vector<PdvRootDemoPoint> out;
    for (const auto& head : backend.rows("MIRVO", "PDV_HEAD")) {
        const std::string key = text(head, "PDV_KEY");
        // The values are matched to the point's fields by position, so this order has to follow
        // the struct's declaration.
        out.push_back(
            {key, ownerOf(key), text(head, "NAME"), text(head, "STREET"), text(head, "CITY"), text(head, "POSTAL_CODE")});
    }
    return out;
}

}  // namespace backend
