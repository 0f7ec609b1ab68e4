/*
 * Fills the back end with generated distributors, their child rows and the users' assignments.
 * loadDistributorDemoData first names and numbers all distributors, then lets addDistributor
 * collect rows for each in a DemoRows buffer, which is stored with roots ahead of children. Only
 * then are distributors shared out, each with a membership and a load-control row. One random
 * generator is passed through all the steps, so the order of the calls is part of the result: an
 * extra draw anywhere changes the data generated after it.
 */
#include "backend/handlers/distributors/DistributorDemoData.h"
#include "backend/DemoRows.h"

#include "backend/handlers/pdvroot/CommentLines.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// The distributors the point-of-sale demo names as D0001 to D0006.
const char* const kKnown[] = {"Distribuciones Hermanos Ruiz", "Bebidas del Sur",          "Comercial Levante",
                              "Suministros Hosteleros Norte", "Distribuidora Castellana", "Bebidas Atlántico"};

// The code is stored only in the RESELLER_TYPE_CUST list; a RESELLER row carries the text in its
// TYPE column.
struct Type {
    const char* code;
    const char* text;
};
const Type kTypes[] = {{"MAY", "Mayorista"},     {"DIS", "Distribuidor"},     {"SUB", "Subdistribuidor"},
                       {"CON", "Concesionario"}, {"SCO", "Subconcesionario"}, {"CYC", "Cash & Carry"}};

// The postal prefix has three digits and begins with the region code. Two random digits complete
// it: "289" for Getafe may become "28947", in region "28". Keep the two fields in step when adding
// a town.
struct Town {
    const char* name;
    const char* postalPrefix;
    const char* region;
    const char* regionName;
};
const Town kTowns[] = {{"Madrid", "280", "28", "Madrid"},         {"Getafe", "289", "28", "Madrid"},
                       {"Barcelona", "080", "08", "Barcelona"},   {"Sabadell", "082", "08", "Barcelona"},
                       {"Valencia", "460", "46", "Valencia"},     {"Sevilla", "410", "41", "Sevilla"},
                       {"Málaga", "290", "29", "Málaga"},         {"Granada", "180", "18", "Granada"},
                       {"Córdoba", "140", "14", "Córdoba"},       {"Cádiz", "110", "11", "Cádiz"},
                       {"Murcia", "300", "30", "Murcia"},         {"Alicante", "030", "03", "Alicante"},
                       {"Zaragoza", "500", "50", "Zaragoza"},     {"Bilbao", "480", "48", "Bizkaia"},
                       {"Pamplona", "310", "31", "Navarra"},      {"Logroño", "260", "26", "La Rioja"},
                       {"Santander", "390", "39", "Cantabria"},   {"Oviedo", "330", "33", "Asturias"},
                       {"A Coruña", "150", "15", "A Coruña"},     {"Vigo", "362", "36", "Pontevedra"},
                       {"Valladolid", "470", "47", "Valladolid"}, {"Salamanca", "370", "37", "Salamanca"},
                       {"Burgos", "090", "09", "Burgos"},         {"Toledo", "450", "45", "Toledo"},
                       {"Albacete", "020", "02", "Albacete"},     {"Badajoz", "060", "06", "Badajoz"},
                       {"Palma", "070", "07", "Illes Balears"},   {"Las Palmas de Gran Canaria", "350", "35", "Las Palmas"}};

const char* kTrades[] = {"Distribuciones", "Bebidas", "Comercial", "Suministros", "Distribuidora", "Almacenes", "Hostelería"};
const char* kSurnames[] = {"García",    "Martínez", "López",  "Sánchez", "Pérez",   "Gómez",  "Martín", "Jiménez", "Ruiz",
                           "Hernández", "Díaz",     "Moreno", "Muñoz",   "Álvarez", "Romero", "Alonso", "Navarro", "Torres"};
const char* kTails[] = {"Hermanos", "e Hijos", "del Norte", "del Sur", "de Levante", "Centro", "Peninsular", "Atlántico"};
const char* kFirstNames[] = {"Lucía", "Carmen", "María", "Javier", "Antonio", "Manuel", "Isabel", "Francisco",
                             "Pilar", "José",   "Ana",   "David",  "Rocío",   "Pablo",  "Elena",  "Miguel"};
const char* kPositions[] = {"Gerente", "Jefe de ventas", "Compras", "Administración", "Logística", "Socio"};
const char* kStreets[] = {"Polígono Industrial Sur", "Calle de la Industria", "Avenida del Transporte", "Calle Mayor",
                          "Carretera Nacional",      "Calle del Comercio",    "Avenida de Europa",      "Calle de los Almacenes"};
const char* kStreetTypes[] = {"CL", "AV", "PG", "CR"};
const char* kComments[] = {
    "Reparto dos veces por semana en la zona centro; los pedidos urgentes se confirman por teléfono antes de "
    "las doce.",
    "Trabaja sobre todo con hostelería de playa: la campaña fuerte va de mayo a septiembre y en invierno "
    "baja mucho.",
    "Tiene cámara frigorífica propia y flota de seis camiones. Pide el material de punto de venta con un mes "
    "de antelación.",
    "Pago a sesenta días. El responsable de compras prefiere las visitas los martes por la mañana.",
    "Cubre también la provincia vecina a través de dos subdistribuidores; revisar con ellos los precios de "
    "barril."};

// The length is deduced from the array, so a list can grow or shrink without a count to update. An
// empty list cannot be passed, and each call takes one draw.
template <std::size_t N>
const char* pick(std::mt19937& rng, const char* const (&list)[N]) {
    return list[rng() % N];
}

// Built as text so that leading zeros survive and the length is exactly n.
std::string digits(std::mt19937& rng, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>('0' + rng() % 10));
    return out;
}

// Names fit the forty characters of the field, counted in characters.
std::string fitted(std::string name, std::size_t characters) {
    std::size_t i = 0, seen = 0;
    for (; i < name.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The loop
        // stops on the first byte of the character after the limit, so a cut never splits an
        // accented letter: "Muñoz" fitted to 4 gives "Muño", which is five bytes.
        if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
        if (seen++ == characters) break;
    }
    name.resize(i);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// Makes the domain part of an e-mail address from a name: ASCII letters are lowered, digits kept,
// and spaces and both bytes of an accented letter dropped. "Bebidas Atlántico" gives
// "bebidasatlntico", and "Distribuciones Hermanos Ruiz" stops at twenty characters as
// "distribucionesherman". A name with nothing usable falls back to a fixed word.
std::string slug(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c >= 'A' && c <= 'Z')
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out.push_back(static_cast<char>(c));
        if (out.size() == 20) break;
    }
    return out.empty() ? "distribuidor" : out;
}

std::string coordinate(std::mt19937& rng, double base) {
    char text[32];
    // The draw runs from 0 to 20000, so the offset lies between -0.5 and 0.5 degrees: a base of
    // 40.0 gives 39.5 to 40.5. The point does not follow the town chosen for the address.
    std::snprintf(text, sizeof text, "%.8f", base + (static_cast<double>(rng() % 20001) - 10000.0) / 20000.0);
    return text;
}

struct Distributor {
    std::string number, name;
};

// Adds one RESELLER row and a random number of rows for each child table. Town, postal code and
// phone are drawn once at the top and reused, so the root and its addresses agree. The list of all
// distributors must be complete before the first call, because relations are drawn from it.
void addDistributor(DemoRows& rows, const Distributor& d, const std::vector<Distributor>& all, std::mt19937& rng) {
    const Town& town = kTowns[rng() % std::size(kTowns)];
    const Type& type = kTypes[rng() % std::size(kTypes)];
    const std::string postal = std::string(town.postalPrefix) + digits(rng, 2);
    const std::string phone = "9" + digits(rng, 8);
    rows.add("RESELLER", {{"RESLLER_NUM", d.number},
                          {"NAME", d.name},
                          {"TAXNUM", std::string(1, "ABF"[rng() % 3]) + digits(rng, 8)},
                          {"CITY", town.name},
                          {"POSTAL_CODE", postal},
                          {"TYPE", type.text},
                          {"TEL_NUMBER", phone},
                          {"MOB_NUMBER", rng() % 3 ? json("6" + digits(rng, 8)) : json()},
                          {"EMAIL", rng() % 5 ? json("pedidos@" + slug(d.name) + ".es") : json()}});

    // One distributor in three, on average, gets a second address. Only the first carries the "X"
    // of the standard address.
    const int addresses = 1 + static_cast<int>(rng() % 3 == 0);
    for (int a = 0; a < addresses; ++a)
        rows.add("RESELLER_ADDRESS", {{"BP_NUMBER", d.number},
                                      {"ADDRNUMBER", digits(rng, 10)},
                                      {"STANDARDADDRESS", a == 0 ? json("X") : json()},
                                      {"TEL_NUMBER", phone},
                                      {"CITY", town.name},
                                      {"REGION", town.region},
                                      {"POSTAL_CODE", postal},
                                      {"STREET", pick(rng, kStreets)},
                                      {"STREET_TYPE", pick(rng, kStreetTypes)},
                                      {"NUMBER", std::to_string(1 + rng() % 120)},
                                      {"COUNTRY", "ES"},
                                      {"LATITUDE", coordinate(rng, 40.0)},
                                      {"LONGITUDE", coordinate(rng, -3.7)},
                                      {"REGION_NAME", town.regionName}});
    // None, one or two stores, all in the distributor's own town and named by their position,
    // "Nave 1" and "Nave 2".
    const int stores = static_cast<int>(rng() % 3);
    for (int s = 0; s < stores; ++s)
        rows.add("RESELLER_STORE_ADDRESS", {{"RESLLER_NUM", d.number},
                                            {"ADDRNUMBER", digits(rng, 10)},
                                            {"CITY", town.name},
                                            {"REGION", town.region},
                                            {"POSTAL_CODE", postal},
                                            {"STREET", "Nave " + std::to_string(1 + s) + ", " + pick(rng, kStreets)},
                                            {"STREET_TYPE", "PG"},
                                            {"COUNTRY", "ES"},
                                            {"REGION_NAME", town.regionName}});

    const int contacts = 1 + static_cast<int>(rng() % 4);
    std::set<std::string> numbers;
    for (int c = 0; c < contacts; ++c) {
        std::string cp = "00" + digits(rng, 8);
        // A repeated contact number is dropped rather than redrawn, so a distributor may end up
        // with fewer contacts than were drawn. The first contact cannot be a repeat, so at least
        // one remains, and it is the one with an e-mail.
        if (!numbers.insert(cp).second) continue;
        rows.add("RESELLER_CONTACT_PERSON", {{"BP_NUMBER", d.number},
                                             {"CP_NUMBER", cp},
                                             {"NAME_FIRST", pick(rng, kFirstNames)},
                                             {"NAME_LAST", pick(rng, kSurnames)},
                                             {"CP_POSITION", pick(rng, kPositions)},
                                             {"TEL_NUMBER", phone},
                                             {"MOB_NUMBER", "6" + digits(rng, 8)},
                                             {"EMAIL", c == 0 ? json("contacto@" + slug(d.name) + ".es") : json()}});
    }

    // One to three parts: many comments run over one line.
    std::string comment;
    const int parts = 1 + static_cast<int>(rng() % 3);
    for (int i = 0; i < parts; ++i) comment += (i ? " " : "") + std::string(pick(rng, kComments));
    // Uses the same cutting and index functions as comments written by devices, so demo lines have
    // the same shape. Text past the line limit is left out here, where writeComment would refuse
    // it.
    const auto lines = commentLines(comment);
    for (std::size_t n = 0; n < lines.size() && n < kCommentMaxLines; ++n)
        rows.add("RESELLER_COMMENTS", {{"BP_NUMBER", d.number}, {"IND", commentLineIndex(n)}, {"TEXT", lines[n]}});

    // The loop index ends each user id, so two managers of one distributor cannot share an id even
    // when the four random digits match: "GC04170" and "GC04171".
    const int managers = 1 + static_cast<int>(rng() % 2);
    for (int m = 0; m < managers; ++m)
        rows.add("RESELLER_MANAGER_DATA", {{"RESELLER_NUM", d.number},
                                           {"GC_USERID", "GC" + digits(rng, 4) + std::to_string(m)},
                                           {"GC_FNAME", pick(rng, kFirstNames)},
                                           {"GC_LNAME", pick(rng, kSurnames)},
                                           {"IS_FROM_ZI1", rng() % 4 == 0 ? json("X") : json()}});

    // Relations of both kinds to other demo distributors.
    for (const char* kind : {"ZDISSD", "ZDISSC"}) {
        const int related = static_cast<int>(rng() % 3);
        // Tracks numbers within one kind only, so the same distributor may be related once under
        // each kind.
        std::set<std::string> seen;
        for (int r = 0; r < related; ++r) {
            const Distributor& other = all[rng() % all.size()];
            // Self-references and repeats are skipped without another draw, so the number drawn is
            // an upper limit. With a single distributor there are no relations at all.
            if (other.number == d.number || !seen.insert(other.number).second) continue;
            rows.add("RESELLER_LOGISTIC_DATA",
                     {{"RESLLER_NUM", d.number}, {"RESLLER_REL", other.number}, {"NAME", other.name}, {"TYPE", kind}});
        }
    }

    // The index closes the presales number for the same reason as with the managers, keeping it
    // distinct within the distributor.
    const int presales = static_cast<int>(rng() % 3);
    for (int p = 0; p < presales; ++p)
        rows.add("RESELLER_PRESALES_DATA",
                 {{"RESLLER_NUM", d.number},
                  {"PRESALES_NUM", "PV" + digits(rng, 6) + std::to_string(p)},
                  {"NAME_FIRST", pick(rng, kFirstNames)},
                  {"NAME_LAST", pick(rng, kSurnames)},
                  {"TEL_NUMBER", "9" + digits(rng, 8)},
                  {"EMAIL", rng() % 2 ? json("preventa" + digits(rng, 3) + "@" + slug(d.name) + ".es") : json()},
                  {"MOB_NUMBER", "6" + digits(rng, 8)}});
}

}  // namespace FILE_LOCAL
}  // namespace

// Pads to at least four digits: 7 gives "D0007", while 12345 gives "D12345" rather than being cut.
std::string distributorNumber(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "D%04d", n);
    return text;
}

// Stores the type list, the distributors and the assignments, and returns what was made. The
// summary's lists of numbers follow the order of options.users, one list per user, even when a
// list is empty.
DistributorDemoSummary loadDistributorDemoData(Backend& backend, const DistributorDemoOptions& options) {
    std::mt19937 rng(options.seed);
    const std::string p = "MIRVO";
    std::vector<nlohmann::json> types;
    for (const auto& t : FILE_LOCAL::kTypes) types.push_back({{"RESELLER_TYPE", t.code}, {"TYPE_DESC", t.text}});
    backend.upsertRows(p, "RESELLER_TYPE_CUST", types);

    DistributorDemoSummary summary;
    // A negative count is treated as zero.
    const int total = std::max(options.distributors, 0);
    std::vector<FILE_LOCAL::Distributor> all;
    std::set<std::string> names;
    for (int n = 1; n <= total; ++n) {
        const std::size_t known = static_cast<std::size_t>(n - 1);
        std::string name = known < std::size(FILE_LOCAL::kKnown)
                               ? FILE_LOCAL::kKnown[known]
                               : FILE_LOCAL::fitted(std::string(FILE_LOCAL::pick(rng, FILE_LOCAL::kTrades)) + " " +
                                                        FILE_LOCAL::pick(rng, FILE_LOCAL::kSurnames) + " " +
                                                        FILE_LOCAL::pick(rng, FILE_LOCAL::kTails),
                                                    40);
        // Names stay apart, as the lists sort and search by them.
        if (!names.insert(name).second) name = FILE_LOCAL::fitted(name, 34) + " " + std::to_string(n);
        // Records the name actually used. After a clash this is the renamed one: 34 characters, a
        // space and a number of up to five digits stay within forty. Without a clash it changes
        // nothing.
        names.insert(name);
        all.push_back({distributorNumber(n), name});
    }
    // With no distributors, only the type rows are stored and the summary goes back as it was
    // constructed.
    if (all.empty()) return summary;
    DemoRows rows;
    // Runs once every name and number exists, so an early distributor can be related to a later
    // one.
    for (const auto& d : all) FILE_LOCAL::addDistributor(rows, d, all, rng);
    // Roots before their children.
    rows.storeIn(backend, p,
                 {"RESELLER", "RESELLER_ADDRESS", "RESELLER_STORE_ADDRESS", "RESELLER_CONTACT_PERSON", "RESELLER_COMMENTS",
                  "RESELLER_MANAGER_DATA", "RESELLER_LOGISTIC_DATA", "RESELLER_PRESALES_DATA"});

    // Each user: the six of the point-of-sale demo, then a run of the others after the previous user's.
    const int known = std::min(total, static_cast<int>(std::size(FILE_LOCAL::kKnown)));
    const int others = total - known;
    std::set<int> given;
    std::vector<nlohmann::json> controls;
    // Carries on from user to user instead of restarting. With 20 distributors and 10 per user,
    // everyone gets D0001 to D0006; the first user adds D0007 to D0010, the second D0011 to D0014,
    // the third D0015 to D0018, and the fourth D0019, D0020 and then D0007 and D0008 again.
    int next = 0;
    for (const auto& user : options.users) {
        std::vector<std::string> numbers;
        for (int i = 0; i < known && i < options.perUser; ++i) numbers.push_back(all[static_cast<std::size_t>(i)].number);
        // Limiting i to the number of others keeps a user from getting the same distributor twice
        // when perUser exceeds the total. It also skips the loop, and so the remainder by zero,
        // when there are no others.
        for (int i = 0; i < others && static_cast<int>(numbers.size()) < options.perUser; ++i, ++next) {
            const int index = known + next % others;
            given.insert(index);
            numbers.push_back(all[static_cast<std::size_t>(index)].number);
        }
        for (const auto& number : numbers) {
            // Membership puts the distributor in the user's data, and the control row collected
            // beside it records the same pair.
            backend.addMembership(user, p, "RESELLER", {{"RESLLER_NUM", number}}, "assigned");
            controls.push_back({{"RESLLER_NUM", number}, {"USERID", user}});
        }
        summary.numbersOfUser.push_back(std::move(numbers));
    }
    if (!controls.empty()) backend.upsertRows(p, "RESELLER_LDCTRL", controls);
    // Looks for the first distributor past the known ones that no user was given. With 20
    // distributors and one user at 10 each, that is D0011; if all were handed out, the field keeps
    // its initial value.
    for (int i = known; i < total; ++i)
        if (!given.count(i)) {
            summary.firstOfNobody = all[static_cast<std::size_t>(i)].number;
            break;
        }
    summary.distributors = total;
    // Adds the control and type rows, which bypass the DemoRows buffer. Memberships are not
    // counted.
    summary.rows = rows.count + static_cast<int>(controls.size()) + static_cast<int>(types.size());
    return summary;
}

}  // namespace backend
