/*
 * Builds a repeatable set of alerts and notices in memory and then writes it to the back end in
 * one go. A single seeded generator is handed down through all the drawing helpers, so the order
 * and number of draws decide all the data that follows: a draw added, dropped or moved changes the
 * rows after it. The value lists take no draws; each user's alerts come next, then that user's
 * notices. Rows gather in DemoRows and are stored parents first, and the users are tied to their
 * alerts and notices in a second pass that works out the same identifiers again.
 */
#include "backend/handlers/alerts/AlertDemoData.h"
#include "backend/DemoRows.h"

#include "backend/handlers/pdvlist/PdvListLayouts.h"
#include "backend/handlers/pdvroot/CommentLines.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace chr = std::chrono;

// Serves alerts and notices alike. Notices leave the two flags empty, because only the alert
// categories are written to CRMDORD_AUTH_CUST.
struct Category {
    const char* type;
    const char* category;
    const char* text;
    const char* gcAuth;
    const char* gaAuth;
};

// "ZT22" with "Z81" or "Z82": alerts with expiry (a special agreement that runs out).
const Category kCategories[] = {
    {"ZT10", "Z01", "Caída de volumen", "02", "02"},
    {"ZT10", "Z02", "Impago pendiente", "02", "02"},
    {"ZT10", "Z03", "Cambio de distribuidor", "02", "01"},
    {"ZT20", "Z10", "Reclamación del cliente", "02", "02"},
    {"ZT20", "Z11", "Material pendiente de retirar", "01", "02"},
    {"ZT22", "Z81", "Vencimiento acuerdo especial (30 días)", "02", "02"},
    {"ZT22", "Z82", "Vencimiento acuerdo especial", "02", "01"},
};

// The type ties a result to the alerts that may carry it: addAlert compares it with the type of
// the alert's category.
struct Result {
    const char* type;
    const char* code;
    const char* group;
    const char* text;
    const char* groupText;
};

// The order within a type matters: addAlert always takes the first result of the type and draws
// for the later ones.
const Result kResults[] = {
    {"ZT10", "R001", "ZALR0001", "Visita realizada", "Gestión comercial"},
    {"ZT10", "R002", "ZALR0001", "Acuerdo alcanzado", "Gestión comercial"},
    {"ZT10", "R003", "ZALR0002", "Cliente no interesado", "Sin acuerdo"},
    {"ZT20", "R010", "ZALR0003", "Reclamación atendida", "Servicio al cliente"},
    {"ZT20", "R011", "ZALR0003", "Material retirado", "Servicio al cliente"},
    {"ZT22", "P001", "ZPLAN001", "Renovar el acuerdo especial", "Plan de acción"},
    {"ZT22", "P002", "ZPLAN001", "Renegociar las condiciones", "Plan de acción"},
    {"ZT22", "P003", "ZPLAN002", "Dejar vencer el acuerdo", "Sin renovación"},
};

// The codes are repeated as literals in addAlert, so a change here has to be made there too.
const std::pair<const char*, const char*> kAlertStatuses[] = {
    {"E0001", "Abierta"}, {"E0002", "En tratamiento"}, {"E0003", "Cerrada"}};
// addNotice writes these codes as literals as well; a code missing here would leave a notice whose
// status has no text.
const std::pair<const char*, const char*> kNoticeStatuses[] = {{"E0001", "No leído"}, {"E0003", "Leído"}, {"E0010", "Oculto"}};
const Category kNoticeCategories[] = {
    {"ZN01", "ZA1", "Información general", "", ""},
    {"ZN01", "ZA2", "Campaña comercial", "", ""},
    {"ZN01", "ZA3", "Solicitud de aprobación", "", ""},
};

// Index 0 must stay the first priority, since addAlert gives it to each user's first alert.
const char* kPriorities[] = {"1", "3", "5", "9"};
// Alerts start on the days 0 .. kLastDrawnDay from the first day of the demo.
constexpr int kLastDrawnDay = 99;
const char* kFirstNames[] = {"Lucía", "Carmen", "Javier", "Antonio", "Isabel", "Pablo",
                             "Elena", "Miguel", "Marta",  "Sergio",  "Nuria",  "Álvaro"};
const char* kLastNames[] = {"García", "Martínez", "López",   "Sánchez", "Gómez",   "Ruiz",
                            "Díaz",   "Moreno",   "Álvarez", "Romero",  "Navarro", "Torres"};
const char* kDistributors[] = {"D0001", "D0002", "D0003", "D0004", "D0005", "D0006"};
const char* kAlertTitles[] = {"Revisar la evolución de ventas",    "Contactar con el responsable",
                              "Comprobar el material instalado",   "Confirmar las condiciones pactadas",
                              "Atender la incidencia del cliente", "Preparar la renovación"};
const char* kAlertComments[] = {
    "El cliente indica que la bajada de consumo se debe a las obras de la calle; se reabrirá la terraza en primavera.",
    "Se ha hablado con el encargado y se ha quedado en revisar el pedido mínimo la semana que viene.",
    "Pendiente de que el distribuidor confirme la fecha de retirada del material antiguo del local.",
    "El dueño quiere negociar un descuento por volumen antes de firmar la renovación del acuerdo especial.",
    "Visita realizada sin incidencias. Conviene volver a pasar a final de mes para cerrar el acuerdo."};
const char* kNoticeTitles[] = {"Nueva campaña de invierno", "Cambio en la ruta de reparto",
                               "Formación de producto",     "Actualización de tarifas",
                               "Reunión de equipo",         "Solicitud de material extra"};
const char* kNoticeComments[] = {"Consulte los detalles en la intranet comercial; la campaña empieza el lunes.",
                                 "Por favor, confirme la recepción de este aviso antes del viernes.",
                                 "Si tiene dudas, póngase en contacto con su gestor principal."};

// The list length comes from the array type, so lists can grow without touching the callers. A new
// length does change what the same seed picks.
template <std::size_t N, class T>
const T& pick(std::mt19937& rng, const T (&list)[N]) {
    return list[rng() % N];
}

// Takes one draw per digit and keeps leading zeros, so the text is always n characters long.
std::string digits(std::mt19937& rng, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out.push_back(static_cast<char>('0' + rng() % 10));
    return out;
}

// Two digits of prefix, two of user and six of counter: prefix 40, user 0, n 0 gives "4001000001".
// The prefix keeps alerts (40) and notices (50) apart. The user part wraps at 100, so identifiers
// are distinct for up to 100 users.
std::string identifier(int prefix, std::size_t user, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d%02zu%06d", prefix, (user + 1) % 100, n + 1);
    return text;
}

// Days from 2026-09-01.
std::string day(int offset) {
    // The sum is made on a day count and then turned back into a calendar date, so months and
    // years roll over by themselves: offset 30 gives 2026-10-01 and offset 100 gives 2026-12-10.
    const chr::year_month_day d{chr::sys_days{chr::year{2026} / 9 / 1} + chr::days{offset}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                  static_cast<unsigned>(d.day()));
    return text;
}

// Falls within working hours: 8 plus 0 to 10 gives 08:00:00 to 18:59:00.
std::string timeOfDay(std::mt19937& rng) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:00", static_cast<unsigned>(8 + rng() % 11), static_cast<unsigned>(rng() % 60));
    return text;
}

// Cuts the text with the shared commentLines and writes one row per line. TEXTID is the same for
// all of them, so IND alone tells the lines of one comment apart. Lines beyond kCommentMaxLines
// are dropped. rootColumn is ALERT_ID or NOTIF_ID, depending on the entity.
void addComment(DemoRows& rows, const char* entity, const char* rootColumn, const std::string& key, const std::string& comment) {
    const auto lines = commentLines(comment);
    for (std::size_t n = 0; n < lines.size() && n < kCommentMaxLines; ++n)
        rows.add(entity, {{rootColumn, key}, {"TEXTID", "A001"}, {"IND", commentLineIndex(n)}, {"TEXT", lines[n]}});
}

// The braces of the return fix the order of the draws: first name, then last name.
std::pair<std::string, std::string> person(std::mt19937& rng) { return {pick(rng, kFirstNames), pick(rng, kLastNames)}; }

// Each alert category yields its text row and its authorisation row together, so no demo alert is
// left without the row that checkAuthorised looks up.
void addValueLists(DemoRows& rows) {
    for (const auto& c : kCategories) {
        rows.add("ALERT_CAT_CUST", {{"ALERT_TYPE", c.type}, {"ALERT_CAT", c.category}, {"ALERT_CAT_DESC", c.text}});
        rows.add("CRMDORD_AUTH_CUST",
                 {{"CRMD_PROC_TYPE", c.type}, {"CATEGORY", c.category}, {"GC_AUTH", c.gcAuth}, {"GA_AUTH", c.gaAuth}});
    }
    for (const auto& r : kResults)
        rows.add("ALERT_RESULT_CUST", {{"ALERT_TYPE", r.type},
                                       {"RESULT_CODE", r.code},
                                       {"CODEGRUPPE", r.group},
                                       {"RESULT_DESC", r.text},
                                       {"GRUPPE_DESC", r.groupText}});
    for (const auto& [code, text] : kAlertStatuses)
        rows.add("ALERT_STATUS_CUST", {{"ALERT_STS_COD", code}, {"ALERT_STS_DESC", text}});
    for (const auto& c : kNoticeCategories)
        rows.add("NOTIF_CAT_CUST", {{"NOTIF_TYPE", c.type}, {"NOTIF_CAT", c.category}, {"NOTIF_CAT_DESC", c.text}});
    for (const auto& [code, text] : kNoticeStatuses)
        rows.add("NOTIF_STATUS_CUST", {{"NOTIF_STS_COD", code}, {"NOTIF_STS_DESC", text}});
}

// The position n fixes the special cases, and the generator fills in the rest. With 40 alerts, n =
// 0, 5, 10 and so on have expiry, n = 7, 20 and 33 are closed, and n = 10, 21 and 32 have no
// expiry date.
void addAlert(DemoRows& rows, const AlertDemoUser& u, const std::string& id, int n, std::mt19937& rng) {
    // Every fifth an alert with expiry; a few closed, repeated, or without an expiry date.
    // The first is the one a user meets first, the newest of the first priority: an open expiry alert that every
    // manager may treat, on the user's first point of sale, its commitment date still to set. It draws as the
    // others do, so the alerts after it stay as they were.
    const bool first = n == 0;
    const bool expiry = n % 5 == 0;
    // Relies on the order of kCategories: indexes 0 to 4 are the ordinary categories, 5 and 6 the
    // two with expiry. A category inserted before them shifts both ranges. One draw is taken on
    // either path.
    const Category& drawn = expiry ? kCategories[5 + rng() % 2] : kCategories[rng() % 5];
    // Index 5 carries "02" in both flags, which is what lets either manager type treat the first
    // alert.
    const Category& cat = first ? kCategories[5] : drawn;
    const bool closed = n % 13 == 7;
    // The draw stands before "first" on purpose: the other way round, the first alert would skip
    // it and shift everything after. About three in four alerts land on a point of sale; a user
    // without any gets distributors only.
    const bool onPoint = !u.pointsOfSale.empty() && (rng() % 4 != 0 || first);
    const std::size_t pointDrawn = onPoint ? rng() % u.pointsOfSale.size() : 0;
    // The first alert has drawn a point like the others but uses the first of the list instead.
    const std::string partner = onPoint ? u.pointsOfSale[first ? 0 : pointDrawn] : std::string(pick(rng, kDistributors));
    const int drawnDay = static_cast<int>(rng() % (kLastDrawnDay + 1));
    // Day 100 is one past the last day that can be drawn, so no other alert of the user starts as
    // late as the first.
    const int init = first ? kLastDrawnDay + 1 : drawnDay;
    // One alert in six gets 1 to 3 retries, the others 0. The second draw happens only for that
    // one.
    const int retries = rng() % 6 == 0 ? 1 + static_cast<int>(rng() % 3) : 0;
    const std::string title = pick(rng, kAlertTitles);
    // Walks through the priorities with n and moves on by one at random: n = 6 gives index 2 or 3,
    // so "5" or "9".
    const char* priority = kPriorities[(n + rng() % 2) % 4];
    // The entries of a braced list are evaluated from left to right, so the draws follow the order
    // of the columns, and moving a column that draws changes the data. An expiry date falls 15 to
    // 89 days after the start. Where it is null, its draw is skipped, as is the status draw of a
    // closed alert.
    json alert{{"ALERT_ID", id},
               {"ALERT_TYPE", cat.type},
               {"ALERT_CAT", cat.category},
               {"ALERT_DESC", title},
               {"PRIORITY", first ? kPriorities[0] : priority},
               {"INIT_DATE", day(init)},
               {"EXPIRY_DATE", n % 11 == 10 ? json() : json(day(init + 15 + static_cast<int>(rng() % 75)))},
               {"BP_NUMBER", partner},
               {"BP_ROL", onPoint ? "ZCRPDV" : "ZCRDIS"},
               {"STATUS", closed                     ? "E0003"
                          : rng() % 4 == 0 && !first ? "E0002"
                                                     : "E0001"},
               {"NRETRIES", std::to_string(retries)},
               {"LASTNOTIF_DATE", day(init + static_cast<int>(rng() % 10))},
               {"NUM_OPER_EXT", expiry ? "AE" + digits(rng, 8) : std::string()}};
    // Open alerts do not carry these two columns at all. The closing day is fixed at five days
    // after the start; only the time is drawn.
    if (closed) {
        alert["CLOUSURE_DATE"] = day(init + 5);
        alert["CLOUSURE_TIME"] = timeOfDay(rng);
    }
    // Half of the expiry alerts have a commitment date. "!first" comes last so that the first
    // alert still takes its draw.
    if (expiry && rng() % 2 == 0 && !first) alert["COMPRO_DATE"] = day(init + 20);
    rows.add("ALERT_ACTIVE", alert);
    rows.add("ALERT_ACTIVE_LDCTRL", {{"ALERT_ID", id}, {"USERID", u.user}});

    // Each alert has exactly one manager with ISMAIN "X"; the two optional ones below leave it
    // empty.
    const auto main = person(rng);
    rows.add("A_ALERT_RESPONSIBLE", {{"ALERT_ID", id},
                                     {"NAME_FIRST", main.first},
                                     {"NAME_LAST", main.second},
                                     {"RESP_USERID", "GC" + digits(rng, 4)},
                                     {"ISMAIN", "X"},
                                     {"BP_ROLE_TYPE", "ZGECOM"}});
    if (rng() % 3 == 0) {
        const auto other = person(rng);
        rows.add("A_ALERT_RESPONSIBLE", {{"ALERT_ID", id},
                                         {"NAME_FIRST", other.first},
                                         {"NAME_LAST", other.second},
                                         {"RESP_USERID", "GC" + digits(rng, 4)},
                                         {"ISMAIN", ""},
                                         {"BP_ROLE_TYPE", "ZGECOM"}});
    }
    // An activation manager differs from the others by the role ZGEACT and a user id that starts
    // with "GA".
    if (rng() % 3 == 0) {
        const auto activation = person(rng);
        rows.add("A_ALERT_RESPONSIBLE", {{"ALERT_ID", id},
                                         {"NAME_FIRST", activation.first},
                                         {"NAME_LAST", activation.second},
                                         {"RESP_USERID", "GA" + digits(rng, 4)},
                                         {"ISMAIN", ""},
                                         {"BP_ROLE_TYPE", "ZGEACT"}});
    }

    // Two alerts in three have a comment, made of one to three sentences joined by a space. The
    // picks are independent, so a sentence can come twice.
    if (rng() % 3 != 0) {
        std::string comment;
        const int parts = 1 + static_cast<int>(rng() % 3);
        for (int i = 0; i < parts; ++i) comment += (i ? " " : "") + std::string(pick(rng, kAlertComments));
        addComment(rows, "A_ALERT_COMMENTS", "ALERT_ID", id, comment);
    }

    // A closed alert always gets a result, in line with the rule in replayAlert that refuses a
    // close without one. One open alert in four has results too.
    if (closed || rng() % 4 == 0) {
        int counter = 0;
        for (const auto& r : kResults) {
            // While counter is 0 the draw is skipped, so the first result of the type is always
            // taken. For "ZT22" that is P001; P002 follows half of the time, and P003 has a chance
            // only when P002 was passed over.
            if (std::string(r.type) != cat.type || (counter > 0 && rng() % 2 == 0)) continue;
            char text[16];
            // Four digits from "0001" up, the same form that nextCounter reads and continues.
            std::snprintf(text, sizeof text, "%04d", ++counter);
            rows.add("A_ALERT_RESULTS", {{"ALERT_ID", id}, {"RESULT_CODE", r.code}, {"CODEGRUPPE", r.group}, {"COUNTER", text}});
            if (counter == 2) break;
        }
    }
}

// The cases repeat every 15 notices, so the default of 15 per user gives each of them exactly
// once.
void addNotice(DemoRows& rows, const AlertDemoUser& u, const std::string& id, int n, std::mt19937& rng) {
    // Six unread, five read, one hidden, then "ZA3": one awaiting a decision, one accepted, one rejected.
    const int slot = n % 15;
    // Slots 12 to 14 take no draw here, nor for their title below.
    const char* category = slot >= 12 ? "ZA3" : rng() % 2 ? "ZA1" : "ZA2";
    // Slot 12 is the open request and so stays unread; slots 13 and 14 are already decided and
    // count as read.
    const char* status = slot < 6 || slot == 12 ? "E0001" : slot == 11 ? "E0010" : "E0003";
    // A null decision on a "ZA3" notice means it is still awaiting one; on the other categories it
    // is simply unused.
    const json decision = slot == 13 ? json("A") : slot == 14 ? json("R") : json();
    rows.add("NOTIFICATION", {{"NOTIF_ID", id},
                              {"NOTIF_TYPE", "ZN01"},
                              {"NOTIF_CAT", category},
                              {"NOTIF_DESC", slot >= 12 ? "Solicitud de material extra" : pick(rng, kNoticeTitles)},
                              {"PRIORITY", kPriorities[rng() % 4]},
                              {"CREA_DATE", day(40 + static_cast<int>(rng() % 90))},
                              {"CREA_TIME", timeOfDay(rng)},
                              {"STATUS", status},
                              {"DECISION", decision}});
    // Unlike the load control of the alerts, this table is keyed by a surrogate key, so a row made
    // here needs one. It is derived from table, user and notice rather than drawn.
    rows.add("NOTIF_LDCTRL",
             {{"NOTIF_ID", id}, {"USERID", u.user}, {"surrogateKey", backEndSurrogateKey("NOTIF_LDCTRL", u.user, id)}});
    // Only slots 0 to 2 get a pre-load row, and all three are unread.
    if (slot < 3) rows.add("NOTIF_PRLDCTRL", {{"NOTIF_ID", id}, {"USERID", u.user}});

    // The creator is the first responsible whose ISMAIN is empty.
    const auto creator = person(rng);
    rows.add("NOTIF_RESPONSIBLE", {{"NOTIF_ID", id},
                                   {"NAME_FIRST", creator.first},
                                   {"NAME_LAST", creator.second},
                                   {"RESP_USERID", "GC" + digits(rng, 4)},
                                   {"ISMAIN", ""},
                                   {"BP_ROLE_TYPE", "ZGECOM"}});
    // The user's own row is marked as main, so the row above remains the only one with an empty
    // ISMAIN and is found as the creator. The names are null here.
    rows.add("NOTIF_RESPONSIBLE", {{"NOTIF_ID", id},
                                   {"NAME_FIRST", nullptr},
                                   {"NAME_LAST", nullptr},
                                   {"RESP_USERID", u.user},
                                   {"ISMAIN", "X"},
                                   {"BP_ROLE_TYPE", "ZGECOM"}});
    std::string comment = pick(rng, kNoticeComments);
    // Half of the notices grow to three sentences, which gives comments of differing length to cut
    // into lines.
    if (rng() % 2) comment += std::string(" ") + pick(rng, kNoticeComments) + " " + pick(rng, kAlertComments);
    addComment(rows, "NOTIF_COMMENTS", "NOTIF_ID", id, comment);
}

}  // namespace FILE_LOCAL
}  // namespace

// The generator lives only for this call, so a second call with the same options draws the same
// data again. Nothing reaches the back end before storeIn.
AlertDemoSummary loadAlertDemoData(Backend& backend, const AlertDemoOptions& options) {
    std::mt19937 rng(options.seed);
    DemoRows rows;
    AlertDemoSummary out;
    FILE_LOCAL::addValueLists(rows);
    for (std::size_t u = 0; u < options.users.size(); ++u) {
        const auto& user = options.users[u];
        for (int n = 0; n < options.alertsPerUser; ++n) {
            // The identifier comes from the user's position in the list, not from the name, so
            // reordering the users gives them other identifiers.
            const std::string id = FILE_LOCAL::identifier(40, u, n);
            // Each list ends with one entry per user in the order of options.users, or stays empty
            // when the count per user is 0.
            if (n == 0) out.firstAlertOfUser.push_back(id);
            FILE_LOCAL::addAlert(rows, user, id, n, rng);
            ++out.alerts;
        }
        for (int n = 0; n < options.noticesPerUser; ++n) {
            const std::string id = FILE_LOCAL::identifier(50, u, n);
            if (n == 0) out.firstNoticeOfUser.push_back(id);
            FILE_LOCAL::addNotice(rows, user, id, n, rng);
            ++out.notices;
        }
    }
    // Roots before their children.
    rows.storeIn(
        backend, "MIRVO",
        {"ALERT_CAT_CUST", "CRMDORD_AUTH_CUST", "ALERT_RESULT_CUST", "ALERT_STATUS_CUST", "NOTIF_CAT_CUST", "NOTIF_STATUS_CUST",
         "ALERT_ACTIVE", "A_ALERT_RESPONSIBLE", "A_ALERT_COMMENTS", "A_ALERT_RESULTS", "ALERT_ACTIVE_LDCTRL", "NOTIFICATION",
         "NOTIF_RESPONSIBLE", "NOTIF_COMMENTS", "NOTIF_LDCTRL", "NOTIF_PRLDCTRL"});
    // Both roots are handed out on request only, so without these memberships no user would
    // receive the rows or their children. The prefixes and counters must match those of the first
    // pass.
    for (std::size_t u = 0; u < options.users.size(); ++u) {
        for (int n = 0; n < options.alertsPerUser; ++n)
            backend.addMembership(options.users[u].user, "MIRVO", "ALERT_ACTIVE",
                                  {{"ALERT_ID", FILE_LOCAL::identifier(40, u, n)}}, "alerts");
        for (int n = 0; n < options.noticesPerUser; ++n)
            backend.addMembership(options.users[u].user, "MIRVO", "NOTIFICATION",
                                  {{"NOTIF_ID", FILE_LOCAL::identifier(50, u, n)}}, "notices");
    }
    out.rows = rows.count;
    return out;
}

}  // namespace backend
