/*
 * Fills the marketing package with demo value lists, then gives each user their own actions, leads
 * and quotas. One random generator runs through the whole load, so the order of draws is part of
 * the result. For each user, actions and their detail rows come first, leads are then spread over
 * those actions, and quota rows are written last from the leads counted. The rows are gathered in
 * memory and stored together, after which memberships tie actions and leads to the user.
 */
#include "backend/handlers/marketing/MarketingDemoData.h"
#include "backend/DemoRows.h"

#include "backend/handlers/marketing/LeadQuota.h"
#include "mobile/values/Date.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace chr = std::chrono;

struct Code {
    const char* code;
    const char* text;
};

// The codes "E0002" and "E0003" are the ones LeadQuota counts, so changing them here alters the
// quotas. Action statuses below reuse the same codes with other meanings: "E0003" is an
// implemented lead but a closed action.
const Code kLeadStatuses[] = {{"E0001", "Pendiente"}, {"E0002", "Asignada"}, {"E0003", "Implementada"}, {"E0004", "Descartada"}};
const Code kLeadTypes[] = {{"ACT1", "Activación de producto"},
                           {"ACT2", "Degustación"},
                           {"ACT3", "Material de terraza"},
                           {"ACT4", "Promoción en barril"}};
const Code kActionTypes[] = {
    {"ZA01", "Lanzamiento"}, {"ZA02", "Promoción"}, {"ZA03", "Visibilidad"}, {"ZA04", "Fidelización"}, {"ZA05", "Evento"}};
const Code kActionStatuses[] = {{"E0001", "Planificada"}, {"E0002", "En curso"}, {"E0003", "Cerrada"}, {"E0004", "Cancelada"}};
const Code kDetailTypes[] = {
    {"DT01", "Material PLV"}, {"DT02", "Descuento en factura"}, {"DT03", "Producto gratuito"}, {"DT04", "Patrocinio"}};
const Code kObjectives[] = {{"OB01", "Captación"}, {"OB02", "Rotación"}, {"OB03", "Imagen de marca"}, {"OB04", "Cobertura"}};
// Invented brands with their formats.
const char* const kBrands[] = {"Quorvento", "Alhambrilla", "Sierra Clara", "Rubia del Sur", "Mirvoda Especial", "Tostada Norte"};
const char* const kFormats[] = {"Tercio 33 cl", "Barril 30 l", "Quinto 20 cl", "Lata 33 cl", "Barril 20 l", "Botella 1 l"};
const char* const kChannels[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11"};
const char* const kFronts[] = {"FA", "RF", "RC", "FC", "RP"};
const Code kProvinces[] = {{"28", "Madrid"}, {"08", "Barcelona"}, {"46", "Valencia"}, {"41", "Sevilla"},
                           {"29", "Málaga"}, {"48", "Bizkaia"},   {"50", "Zaragoza"}, {"30", "Murcia"}};
const char* const kThemes[] = {"Verano", "Terrazas", "Navidad", "Feria", "Fútbol", "Primavera", "Tapas", "Música"};
const char* const kCommentLines[] = {"Colocar el material en lugar visible desde la entrada.",
                                     "Revisar la rotación semanal con el responsable del local.",
                                     "El descuento se aplica sobre la factura del distribuidor.",
                                     "Priorizar locales con terraza y buena afluencia.",
                                     "Fotografiar la implantación al terminar la visita.",
                                     "Coordinar la entrega con el distribuidor habitual.",
                                     "Solo para locales con grifo instalado.",
                                     "Registrar la activación el mismo día de la visita."};
const char* const kFirstNames[] = {"Lucía", "Javier", "Marta", "Carlos", "Elena", "Pablo"};
const char* const kLastNames[] = {"Martín", "García", "López", "Sánchez", "Romero", "Navarro"};

// The array length is deduced from the argument, and the upper bound is N - 1 because the
// distribution includes both ends. Each call advances the shared generator.
template <class T, std::size_t N>
const T& pick(std::mt19937& rng, const T (&items)[N]) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

// Both ends can be drawn, and low must not be above high.
int between(std::mt19937& rng, int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

// The result counts whole days, so adding or subtracting days later crosses month ends and leap
// years correctly.
chr::sys_days dayOf(const std::string& text) {
    const auto d = mobile::Date::fromText(text);
    return chr::sys_days{chr::year{d.year()} / chr::month{static_cast<unsigned>(d.month())} /
                         chr::day{static_cast<unsigned>(d.day())}};
}

// Month and day are padded to two digits, so that texts of four-digit years sort in date order.
std::string text(chr::sys_days day) {
    const chr::year_month_day ymd{day};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return buf;
}

// Turns a code table into rows under the column names given. The first lead status becomes a row
// with LEAD_STS_COD "E0001" and LEAD_STS_DESC "Pendiente".
std::vector<json> codes(const Code* list, std::size_t n, const char* code, const char* textColumn) {
    std::vector<json> rows;
    for (std::size_t i = 0; i < n; ++i) rows.push_back({{code, list[i].code}, {textColumn, list[i].text}});
    return rows;
}

// What leads and quotas still need to know of an action once its full row has been handed over to
// the row collection.
struct Action {
    std::string id;
    chr::sys_days start, end;
    std::string brand;
};

}  // namespace FILE_LOCAL
}  // namespace

MarketingDemoSummary loadMarketingDemoData(Backend& backend, const MarketingDemoOptions& options) {
    const std::string p = "CMKT";
    // Adding, removing or reordering a draw anywhere below shifts every later value for the same
    // seed.
    std::mt19937 rng(options.seed);
    MarketingDemoSummary summary;

    const std::pair<const char*, std::vector<nlohmann::json>> lists[] = {
        {"LEAD_STATUS_CUST",
         FILE_LOCAL::codes(FILE_LOCAL::kLeadStatuses, std::size(FILE_LOCAL::kLeadStatuses), "LEAD_STS_COD", "LEAD_STS_DESC")},
        {"LEAD_TYPE_CUST", codes(FILE_LOCAL::kLeadTypes, std::size(FILE_LOCAL::kLeadTypes), "LEAD_TYPE", "LEAD_TY_DESC")},
        {"ACTION_TYPE_CUST", codes(FILE_LOCAL::kActionTypes, std::size(FILE_LOCAL::kActionTypes), "ACTION_TYPE", "TYPE_DESCR")},
        {"ACTION_STATUS_CUST",
         codes(FILE_LOCAL::kActionStatuses, std::size(FILE_LOCAL::kActionStatuses), "ACTION_STS_COD", "ACTION_STS_DESC")},
        {"ACTION_TYDET_CUST", codes(FILE_LOCAL::kDetailTypes, std::size(FILE_LOCAL::kDetailTypes), "TYPE_DETAIL", "TYDET_DESCR")},
        {"ACTION_OBJECTIVE_CUST", codes(FILE_LOCAL::kObjectives, std::size(FILE_LOCAL::kObjectives), "OBJECTIVE", "OBJ_DESCR")},
    };
    // The lists are shared by all users, so they are stored and counted once, before the loop over
    // users.
    for (const auto& [entity, rows] : lists) {
        backend.upsertRows(p, entity, rows);
        summary.rows += static_cast<int>(rows.size());
    }

    const std::chrono::sys_days today = FILE_LOCAL::dayOf(options.today);
    const int span = 548;  // eighteen months back
    // The counters stand outside the user loop, which keeps ids unique across users. With ten
    // actions per user, the second user's begin at ACC00000011.
    int actionNumber = 0, leadNumber = 0;
    for (std::size_t u = 0; u < options.users.size(); ++u) {
        const auto& user = options.users[u];
        DemoRows rows;
        std::vector<FILE_LOCAL::Action> actions;
        for (int a = 0; a < options.actionsPerUser; ++a) {
            FILE_LOCAL::Action act;
            char id[32];
            std::snprintf(id, sizeof id, "ACC%08d", ++actionNumber);
            act.id = id;
            act.start = today - std::chrono::days{FILE_LOCAL::between(rng, 0, span)};
            // An action lasts 30 to 180 days. One that started 100 days ago and lasts 40 ended 60
            // days ago; if it lasts 150, it runs for another 50.
            act.end = act.start + std::chrono::days{FILE_LOCAL::between(rng, 30, 180)};
            act.brand = FILE_LOCAL::pick(rng, FILE_LOCAL::kBrands);
            // The first of every three actions is flagged, so indexes 0, 3 and 6 carry "X"
            // whatever their dates.
            const bool carriedOver = a % 3 == 0;
            // The comparisons are strict, so an action that ends today still counts as running.
            const std::string status = act.end < today ? "E0003" : act.start > today ? "E0001" : "E0002";
            // The parent plan takes the year of the start day, even for an action that ends in the
            // next year. The cents of the unit cost are drawn from 10 upwards, so they have two
            // digits without padding: 57 and 40 give "57.40".
            nlohmann::json row{
                {"ACTION_ID", act.id},
                {"DESCRIPTION", std::string(FILE_LOCAL::pick(rng, FILE_LOCAL::kThemes)) + " " + act.brand},
                {"ACTION_TYPE", pick(rng, FILE_LOCAL::kActionTypes).code},
                {"PLANNED_START_DATE", FILE_LOCAL::text(act.start)},
                {"PLANNED_END_DATE", FILE_LOCAL::text(act.end)},
                {"STATUS", status},
                {"PARENT_ID", "PLAN" + std::to_string(static_cast<int>(std::chrono::year_month_day{act.start}.year()))},
                {"PARENT_DESCR",
                 "Plan comercial " + std::to_string(static_cast<int>(std::chrono::year_month_day{act.start}.year()))},
                {"OBJECTIVE", FILE_LOCAL::pick(rng, FILE_LOCAL::kObjectives).code},
                {"UNIT_COST",
                 std::to_string(FILE_LOCAL::between(rng, 5, 250)) + "." + std::to_string(FILE_LOCAL::between(rng, 10, 99))},
                {"UNIT_COST_CURRENCY", "EUR"},
                {"TYPE_DETAIL", pick(rng, FILE_LOCAL::kDetailTypes).code},
                {"ACCION_ANT", carriedOver ? "X" : ""},
                {"PRODUCT_ID", "P" + std::to_string(FILE_LOCAL::between(rng, 1000, 9999))},
                {"PRODUCT_TXT", act.brand + " " + FILE_LOCAL::pick(rng, FILE_LOCAL::kFormats)}};
            rows.add("ACTION", std::move(row));

            const int products = FILE_LOCAL::between(rng, 2, 6);
            // A random start followed by consecutive entries, wrapping at the end of the table,
            // gives different formats without a check for repeats. Start 4 with four products
            // takes indexes 4, 5, 0 and 1. This holds while the number of products does not exceed
            // the table's six formats.
            const std::size_t firstFormat =
                static_cast<std::size_t>(FILE_LOCAL::between(rng, 0, static_cast<int>(std::size(FILE_LOCAL::kFormats)) - 1));
            for (int i = 0; i < products; ++i) {
                const char* format =
                    FILE_LOCAL::kFormats[(firstFormat + static_cast<std::size_t>(i)) % std::size(FILE_LOCAL::kFormats)];
                char code[24];
                // Numbering restarts at M001 in each action, so a code identifies a product only
                // together with its ACTION_ID.
                std::snprintf(code, sizeof code, "M%03d", i + 1);
                rows.add("ACTION_PROD_DATA",
                         {{"ACTION_ID", act.id}, {"PRODUCT_ID", code}, {"PRODUCT_DESCR", act.brand + " " + format}});
            }
            // Channels, provinces and fronts use the same wrapping run. Their highest counts of 4,
            // 3 and 2 stay below their table sizes of 11, 8 and 5, so none repeats within an
            // action.
            const int channels = FILE_LOCAL::between(rng, 1, 4);
            const std::size_t firstChannel =
                static_cast<std::size_t>(FILE_LOCAL::between(rng, 0, static_cast<int>(std::size(FILE_LOCAL::kChannels)) - 1));
            for (int i = 0; i < channels; ++i)
                rows.add(
                    "ACTION_CHORECA_DATA",
                    {{"ACTION_ID", act.id},
                     {"HORECA_COD",
                      FILE_LOCAL::kChannels[(firstChannel + static_cast<std::size_t>(i)) % std::size(FILE_LOCAL::kChannels)]}});
            const int provinces = FILE_LOCAL::between(rng, 1, 3);
            const std::size_t firstProvince =
                static_cast<std::size_t>(FILE_LOCAL::between(rng, 0, static_cast<int>(std::size(FILE_LOCAL::kProvinces)) - 1));
            for (int i = 0; i < provinces; ++i) {
                const FILE_LOCAL::Code& prov =
                    FILE_LOCAL::kProvinces[(firstProvince + static_cast<std::size_t>(i)) % std::size(FILE_LOCAL::kProvinces)];
                rows.add("ACTION_PROV_DATA",
                         {{"ACTION_ID", act.id}, {"PROVINCIA_COD", prov.code}, {"PROVINCIA_DESC", prov.text}});
            }
            const int fronts = FILE_LOCAL::between(rng, 1, 2);
            const std::size_t firstFront =
                static_cast<std::size_t>(FILE_LOCAL::between(rng, 0, static_cast<int>(std::size(FILE_LOCAL::kFronts)) - 1));
            for (int i = 0; i < fronts; ++i)
                rows.add("ACTION_FRENTE_DATA",
                         {{"ACTION_ID", act.id},
                          {"FRENTE_COD",
                           FILE_LOCAL::kFronts[(firstFront + static_cast<std::size_t>(i)) % std::size(FILE_LOCAL::kFronts)]}});
            // Line numbers restart at "01" for each text kind, so a comment line is identified by
            // action, kind and number together. The texts are drawn independently and may repeat.
            for (const char* kind : {"DESC", "ZRES", "ZAMS"}) {
                const int lines = FILE_LOCAL::between(rng, 1, 3);
                for (int i = 0; i < lines; ++i) {
                    char ind[16];
                    std::snprintf(ind, sizeof ind, "%02d", i + 1);
                    rows.add("ACTION_COMMENTS_DATA", {{"ACTION_ID", act.id},
                                                      {"TEXTID", kind},
                                                      {"IND", ind},
                                                      {"TEXT", FILE_LOCAL::pick(rng, FILE_LOCAL::kCommentLines)}});
                }
            }
            // The action is moved away here, so this has to remain the last use of it in the loop
            // body.
            actions.push_back(std::move(act));
        }

        // Leads on some of the user's points of sale, each within an action of the user.
        std::map<std::string, LeadQuota> quota;
        // A step of zero would never advance the loop below, so anything under 1 is treated as 1.
        // A setting of 3 gives leads to the points of sale at indexes 0, 3, 6 and so on.
        const auto every = static_cast<std::size_t>(std::max(1, options.leadsEvery));
        // The test for an empty action list also protects the draw of an action, whose upper bound
        // would otherwise be -1, below its lower bound.
        for (std::size_t i = 0; i < user.pointsOfSale.size() && !actions.empty(); i += every) {
            const int leads = FILE_LOCAL::between(rng, 1, 5);
            for (int l = 0; l < leads; ++l) {
                const FILE_LOCAL::Action& act =
                    actions[static_cast<std::size_t>(FILE_LOCAL::between(rng, 0, static_cast<int>(actions.size()) - 1))];
                // In a finished action a lead is no longer open: draws 1 to 3 make it implemented
                // and 0 discarded, about three to one. In an action that has not ended, each of
                // the four statuses is equally likely.
                const std::string status = act.end < today ? (FILE_LOCAL::between(rng, 0, 3) ? "E0003" : "E0004")
                                                           : FILE_LOCAL::pick(rng, FILE_LOCAL::kLeadStatuses).code;
                // Counting while the leads are made is what lets the quota rows below agree with
                // them; a status changed after this point would break that.
                quota[act.id].count(status);
                char id[24];
                std::snprintf(id, sizeof id, "L%09d", ++leadNumber);
                // The offset of at most 20 days is shorter than the shortest action of 30, so a
                // lead starts before the end it shares with its action.
                const auto start = act.start + std::chrono::days{FILE_LOCAL::between(rng, 0, 20)};
                rows.add("LEAD", {{"LEAD_ID", id},
                                  {"LEAD_TYPE", FILE_LOCAL::pick(rng, FILE_LOCAL::kLeadTypes).code},
                                  {"LEAD_DESC", std::string("Activación ") + FILE_LOCAL::pick(rng, FILE_LOCAL::kFormats)},
                                  {"DATE_INI", FILE_LOCAL::text(start)},
                                  {"DATE_FIN", FILE_LOCAL::text(act.end)},
                                  {"STATUS", status},
                                  {"RESPONSIBLE", user.user},
                                  {"RESPONSIBLE_FNAME", FILE_LOCAL::pick(rng, FILE_LOCAL::kFirstNames)},
                                  {"RESPONSIBLE_LNAME", FILE_LOCAL::pick(rng, FILE_LOCAL::kLastNames)},
                                  {"BP_NUMBER", user.pointsOfSale[i]},
                                  {"CRUSR", user.user},
                                  {"OBJ_REF", act.id}});
            }
        }
        for (const auto& act : actions) {
            // An action without leads gets a zero count from the map, and so still receives a
            // quota row. The plan is always at least 2 above what is used: 3 assigned, 2
            // implemented and a draw of 10 give a plan of 15.
            const LeadQuota& q = quota[act.id];
            const int plan = q.assigned + q.implemented + FILE_LOCAL::between(rng, 2, 30);
            rows.add("ACTION_QUOTA_DATA", {{"ACTION_ID", act.id},
                                           {"BU_PARTNER", user.user},
                                           {"QUOTA_PLAN", plan},
                                           {"QUOTA_ASIG", q.assigned},
                                           {"QUOTA_IMPL", q.implemented}});
        }

        // Actions before their rows; actions and leads reach the user by membership.
        rows.storeIn(backend, p,
                     {"ACTION", "ACTION_PROD_DATA", "ACTION_CHORECA_DATA", "ACTION_PROV_DATA", "ACTION_FRENTE_DATA",
                      "ACTION_COMMENTS_DATA", "ACTION_QUOTA_DATA", "LEAD"});
        // Only actions and leads are given memberships here; the detail and quota rows carry the
        // ACTION_ID that ties them to their action.
        for (const auto& act : actions) backend.addMembership(user.user, p, "ACTION", {{"ACTION_ID", act.id}}, "assigned");
        for (const auto& lead : rows.byEntity["LEAD"])
            backend.addMembership(user.user, p, "LEAD", {{"LEAD_ID", lead.at("LEAD_ID")}}, "assigned");
        // These totals add up over the users, while the row total also includes the value lists
        // counted at the start.
        summary.actions += static_cast<int>(actions.size());
        summary.leads += static_cast<int>(rows.byEntity["LEAD"].size());
        summary.rows += rows.count;
    }
    return summary;
}

}  // namespace backend
