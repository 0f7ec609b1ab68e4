/*
 * Stores the shared value lists, then walks every user's points of sale and draws their rows from
 * one seeded generator. Rows gather in one vector per table and each table is upserted once, after
 * the walk. The customer tables carry no user, so the loop also notes which user each customer
 * code came from, and those notes become memberships once the rows are stored. All draws come from
 * the same generator in program order, so adding, removing or moving one changes the data drawn
 * after it.
 */
#include "backend/handlers/joqclients/JoqClientsDemoData.h"

#include <random>
#include <utility>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

struct Pair {
    const char* code;
    const char* text;
};

// This table is walked whole, but the fronts, classes, establishments, images and companies are
// picked with a literal count, such as roll(5) for kFronts and roll(7) for kEstablishments. A
// change in the length of one of those tables needs the matching count changed too, or entries are
// never drawn or the index runs past the end.
const Pair kFrontTypes[] = {{"V", "Vino"}, {"C", "Café"}, {"I", "Indirecto"}};
const Pair kFronts[] = {{"FA", "Fidelizado Alto"},
                        {"FC", "Competencia"},
                        {"RF", "Reparto Fidelizado"},
                        {"RP", "Reparto Potencial"},
                        {"RC", "Reparto Compartido"}};
const Pair kClasses[] = {{"O", "Oro"}, {"P", "Plata"}, {"B", "Bronce"}};
// The codes the application names, each with the meaning it gives it.
const Pair kEstablishments[] = {{"00", "Sin asignar"}, {"42", "Bar"},         {"37", "Cafetería"},    {"04", "Cervecería"},
                                {"40", "Noche"},       {"62", "Restaurante"}, {"11", "Internacional"}};
const Pair kImages[] = {{"0", "Sin asignar"}, {"1", "Imagen"}, {"2", "Rich"}, {"3", "Convencional"}, {"4", "Popular"}};
const Pair kCompanies[] = {
    {"D000000001", "Distribuciones del Sur"}, {"D000000002", "Bebidas Norte"}, {"D000000003", "Levante Hostelería"}};

// One vector serves all the lists in turn, so it must be cleared before the next list is filled;
// otherwise rows of one table would be sent to another.
void loadMasters(Backend& b) {
    const std::string p = "JOQ00";
    std::vector<json> rows;
    for (const auto& t : kFrontTypes) rows.push_back({{"TIPO_FRENTE", t.code}, {"DESCRIPCION", t.text}});
    b.upsertRows(p, "TIPO_FRENTE_NC", rows);
    rows.clear();
    // Each front is offered under each front type, 3 x 5 = 15 rows, so whatever pair the
    // segmentation draws has its entry here.
    for (const auto& t : kFrontTypes)
        for (const auto& f : kFronts) rows.push_back({{"TIPO_FRENTE", t.code}, {"FRENTE", f.code}, {"DESCRI", f.text}});
    b.upsertRows(p, "VAL_FRENTE_NC", rows);
    rows.clear();
    for (const auto& c : kClasses) rows.push_back({{"CLASIFICACION", c.code}, {"DESCRIPCION", c.text}});
    b.upsertRows(p, "VAL_CLASIF_NC", rows);
    rows.clear();
    for (const auto& e : kEstablishments) rows.push_back({{"COD_TIPOEST", e.code}, {"DESCRIPCION", e.text}});
    b.upsertRows(p, "VAL_TIPOESTABLECIM", rows);
    rows.clear();
    for (const auto& i : kImages) rows.push_back({{"COD_IMAGEN", i.code}, {"DESCRIPCION", i.text}});
    b.upsertRows(p, "VAL_NIVELIMAGEN", rows);
    rows.clear();
    // Numbers the companies by position, S001 to S003, so reordering kCompanies changes their
    // SOCIEDAD.
    int n = 0;
    for (const auto& c : kCompanies)
        rows.push_back({{"DISTRIBUIDOR", c.code}, {"SOCIEDAD", "S00" + std::to_string(++n)}, {"NOMBRE", c.text}});
    b.upsertRows(p, "SOCIEDADES", rows);
}

// Key "0012345678" with suffix 'A' gives "C12345678A"; a key of eight characters or fewer is used
// whole. Keys that share their last eight characters give the same code, so the keys need to
// differ there.
std::string customerCode(const std::string& pdvKey, char suffix) {
    const std::string digits = pdvKey.size() > 8 ? pdvKey.substr(pdvKey.size() - 8) : pdvKey;
    return "C" + digits + suffix;
}

}  // namespace FILE_LOCAL
}  // namespace

JoqClientsDemoSummary loadJoqClientsDemoData(Backend& b, const std::vector<JoqClientsDemoUser>& users, unsigned seed) {
    const std::string p = "JOQ00";
    FILE_LOCAL::loadMasters(b);
    std::mt19937 rng(seed ^ 0x4a4f51u);
    // Gives 0 to n - 1, each equally likely; n must be at least 1.
    auto roll = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };

    JoqClientsDemoSummary summary;
    std::vector<nlohmann::json> heads, relations, ldctrls, customers, segments, tipoest, images;
    std::vector<std::pair<std::string, nlohmann::json>> assigned;  // user, key of a segmentation row
    std::vector<std::pair<std::string, std::string>> customerOf;   // user, customer code
    for (std::size_t u = 0; u < users.size(); ++u) {
        const std::string& user = users[u].user;
        for (const std::string& key : users[u].pointsOfSale) {
            const int typology = roll(4);  // one in four has none (the column takes no null)
            // Rolls 0 to 2 become "01" to "03", and 3 becomes the empty string.
            heads.push_back({{"PDV", key},
                             {"USERID", user},
                             {"TIPOLOGIA", typology == 3 ? std::string() : "0" + std::to_string(typology + 1)}});
            ldctrls.push_back({{"PDV", key}, {"USERID", user}});
            // Team leader of about a third, specialist of the rest.
            const bool leader = roll(3) == 0;
            // The second roll happens only for a specialist, which leaves ZPDVE1 and ZPDVE2 about
            // a third of the points each.
            relations.push_back(
                {{"PDV", key}, {"USERID", user}, {"RELTYP", leader ? "ZPDVJE" : (roll(2) ? "ZPDVE1" : "ZPDVE2")}});
            // Only the first user's relations are reported; the customer and segmentation counts
            // cover all users.
            if (u == 0) (leader ? summary.leaderOf : summary.specialistOf).push_back(key);

            // Of ten rolls, 0 gives no customer, 1 gives two, and 2 to 9 give one.
            const int r = roll(10);
            const int count = r == 0 ? 0 : (r == 1 ? 2 : 1);
            for (int c = 0; c < count; ++c) {
                // The second customer of a point gets 'B', which keeps the two codes apart.
                const std::string code = FILE_LOCAL::customerCode(key, static_cast<char>('A' + c));
                const FILE_LOCAL::Pair& company = FILE_LOCAL::kCompanies[roll(3)];
                customers.push_back({{"PDV", key},
                                     {"CODCLIE", code},
                                     {"DISTRIBUIDOR", company.code},
                                     {"VKORG", "ES01"},
                                     {"VTWEG", "10"},
                                     {"SPART", "00"}});
                ++summary.activeCustomers;
                customerOf.emplace_back(user, code);
                for (const auto& type : FILE_LOCAL::kFrontTypes) {
                    // Skips about one kind in three, so a customer has between no and three
                    // segmentation rows.
                    if (roll(3) == 0) continue;  // not every kind is segmented
                    segments.push_back({{"CODCLIE", code},
                                        {"TIPO_FRENTE", type.code},
                                        {"VKORG", "ES01"},
                                        {"VTWEG", "10"},
                                        {"SPART", "00"},
                                        {"FRENTE", FILE_LOCAL::kFronts[roll(5)].code},
                                        {"CLASIFICACION", FILE_LOCAL::kClasses[roll(3)].code}});
                    ++summary.segmentationRows;
                    // Noted with the row it belongs to, so a skipped kind gets no membership.
                    assigned.emplace_back(user, nlohmann::json{{"CODCLIE", code}, {"TIPO_FRENTE", type.code}});
                }
                tipoest.push_back({{"CODCLIE", code},
                                   {"VKORG", "ES01"},
                                   {"VTWEG", "10"},
                                   {"SPART", "00"},
                                   {"COD_TIPOEST", FILE_LOCAL::kEstablishments[roll(7)].code}});
                images.push_back({{"CODCLIE", code},
                                  {"VKORG", "ES01"},
                                  {"VTWEG", "10"},
                                  {"SPART", "00"},
                                  {"COD_IMAGEN", FILE_LOCAL::kImages[roll(5)].code}});
            }
        }
    }
    b.upsertRows(p, "PDV_JOQ", heads);
    b.upsertRows(p, "PDV_JOQ_LDCTRL", ldctrls);
    b.upsertRows(p, "PDV_JOQ_REL", relations);
    b.upsertRows(p, "CLIE_ACTIVOS", customers);
    b.upsertRows(p, "CLIE_SEGMENTACION", segments);
    b.upsertRows(p, "CLIE_TIPOEST", tipoest);
    b.upsertRows(p, "CLIE_IMAGEN", images);
    // The customers' rows have no user column: the back end hands them to the users it assigns them to.
    for (const auto& [user, key] : assigned) b.addMembership(user, p, "CLIE_SEGMENTACION", key, "assigned");
    // Establishment type and image have exactly one row per customer, so the code alone identifies
    // the row here, while segmentation also needs TIPO_FRENTE.
    for (const auto& [user, code] : customerOf) {
        b.addMembership(user, p, "CLIE_TIPOEST", {{"CODCLIE", code}}, "assigned");
        b.addMembership(user, p, "CLIE_IMAGEN", {{"CODCLIE", code}}, "assigned");
    }
    return summary;
}

}  // namespace backend
