/*
 * Fills the back end with invented tasks for a list of users. loadTaskDemoData draws from one
 * random generator, gathers the rows of the tables in a DemoRows and stores them together at the
 * end; only then does it add the memberships that assign the tasks. All draws share a single
 * sequence, so one draw added, dropped or moved changes the data drawn after it. The fixed lists
 * supply texts, names, priorities and distributor ids, while the users bring their own points of
 * sale and activities.
 */
#include "backend/handlers/tasks/TaskDemoData.h"
#include "backend/DemoRows.h"

#include "backend/handlers/pdvroot/CommentLines.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// A category code is unique only within its type: "001" stands under all five types, so type and
// category together name a row.
struct Category {
    const char* type;
    const char* category;
    const char* text;
};

// Stored as TASK_CAT_CUST and also drawn from for the tasks, so a task's type and category are a
// pair that the category table holds. ZT01 has three of the eleven rows and turns up more often
// than the other types, which have two.
const Category kCategories[] = {{"ZT01", "001", "Revisión de surtido"},
                                {"ZT01", "002", "Negociación de condiciones"},
                                {"ZT01", "003", "Cobro pendiente"},
                                {"ZT02", "001", "Colocación de material PLV"},
                                {"ZT02", "002", "Retirada de material"},
                                {"ZT03", "001", "Encuesta de satisfacción"},
                                {"ZT03", "002", "Auditoría del punto de venta"},
                                {"ZT04", "001", "Incidencia de suministro"},
                                {"ZT04", "002", "Reclamación del cliente"},
                                {"ZT05", "001", "Revisión de stock del distribuidor"},
                                {"ZT05", "002", "Acuerdo de distribución"}};

// Drawn without regard to the task's category; tasks of type ZT03 take the category's own text
// instead.
const char* kDescriptions[] = {"Revisar surtido de grifo",       "Confirmar pedido de barriles",   "Colocar expositor nuevo",
                               "Retirar material caducado",      "Encuesta de satisfacción",       "Cobrar factura pendiente",
                               "Revisar condiciones de terraza", "Resolver incidencia de reparto", "Visita de seguimiento",
                               "Revisar stock de botella",       "Presentar nueva referencia",     "Auditoría de visibilidad"};

// Neighbouring literals with no comma between them join into one text, so these eight literals are
// five comments. A comma put in the middle of one would split it in two.
const char* kComments[] = {
    "Llamar antes de ir.",
    "El encargado pide que la visita sea por la mañana, antes de las doce, porque por la tarde hay mucha gente y no puede "
    "atender con calma; traer el catálogo de la nueva temporada.",
    "Pendiente de confirmar con el distribuidor la fecha de entrega de los barriles de treinta litros y el cambio de grifo "
    "en la barra principal. Si no llega esta semana, avisar al gestor de cuentas.",
    "Revisar que el material colocado el mes pasado sigue en su sitio.",
    "El cliente se queja del tiempo de reparto de los viernes. Hablar con logística y dejar constancia en la próxima visita "
    "del resultado de la conversación y de la solución acordada con el transportista."};

const char* kFirstNames[] = {"Lucía", "Javier", "Carmen", "Antonio", "Isabel", "Pablo", "Marta", "Sergio"};
const char* kLastNames[] = {"García", "Martínez", "López", "Sánchez", "Romero", "Navarro", "Torres", "Gil"};
const char* const kPriorities[] = {"1", "3", "5", "9"};
// These ids become the BP_NUMBER of the tasks with role ZCRDIS.
const char* const kDistributors[] = {"D0001", "D0002", "D0003", "D0004", "D0005", "D0006"};

// Takes the array by reference so that N is deduced: a list can grow with no count to keep in
// step, and N is at least 1, so the modulo has a divisor.
template <std::size_t N>
const char* pick(std::mt19937& rng, const char* const (&list)[N]) {
    return list[rng() % N];
}

}  // namespace FILE_LOCAL
}  // namespace

// The order of the users matters: the position u goes into the task ids and into the ids of the
// other people taking part, and pendingTaskOfUser gets one entry per user at the same position.
TaskDemoSummary loadTaskDemoData(Backend& backend, const std::vector<TaskDemoUser>& users, const std::string& today,
                                 int tasksPerUser, unsigned seed) {
    std::mt19937 rng(seed);
    DemoRows rows;
    TaskDemoSummary out;
    for (const auto& c : FILE_LOCAL::kCategories)
        rows.add("TASK_CAT_CUST", {{"TASK_TYPE", c.type}, {"TASK_CAT", c.category}, {"TASK_CAT_DESC", c.text}});

    // Kept aside because the memberships are added after the rows are stored.
    std::vector<std::pair<std::string, std::string>> assigned;  // user, task
    for (std::size_t u = 0; u < users.size(); ++u) {
        const auto& who = users[u];
        std::string firstPending;
        for (int n = 0; n < tasksPerUser; ++n) {
            char id[16];
            // Gives a user a block of 10000 ids: u = 1 and n = 2 make 5000010003. More than 10000
            // tasks per user would run into the next user's block.
            std::snprintf(id, sizeof id, "%010llu", 5000000000ULL + u * 10000ULL + static_cast<unsigned long long>(n) + 1);
            const FILE_LOCAL::Category& cat = FILE_LOCAL::kCategories[rng() % std::size(FILE_LOCAL::kCategories)];
            // Mostly the user's points of sale; every fifth on a distributor; some on an activity of the user.
            nlohmann::json bp, role, activity;
            const TaskDemoActivity* tied = nullptr;
            // Comes ahead of the distributor rule, so n = 9, which fits both, goes to an activity
            // if the user has any. The test for an empty list also keeps the modulo from dividing
            // by zero.
            if (!who.activities.empty() && n % 4 == 1) tied = &who.activities[rng() % who.activities.size()];
            if (tied) {
                bp = tied->pointOfSale;
                role = "ZCRPDV";
                // Without an activity this stays null, and so does the task's ACTVT_ID.
                activity = tied->id;
            } else if (n % 5 == 4 || who.pointsOfSale.empty()) {
                bp = FILE_LOCAL::kDistributors[rng() % std::size(FILE_LOCAL::kDistributors)];
                role = "ZCRDIS";
            } else {
                // The branch before has taken the users without points of sale, so the list has at
                // least one entry here.
                bp = who.pointsOfSale[rng() % who.pointsOfSale.size()];
                role = "ZCRPDV";
            }
            // Mostly pending ("E0001"); a few already done or cancelled.
            const int r = static_cast<int>(rng() % 10);
            // r from 0 to 7 is pending, 8 gives "E0003" and 9 gives "E0010": about eight tasks in
            // ten stay open.
            const char* status = r < 8 ? "E0001" : r == 8 ? "E0003" : "E0010";
            const int started = -static_cast<int>(rng() % 30);
            // Closing date and time are null while the status is "E0001"; otherwise the date is
            // the day after the start, so started = -12 closes 11 days before today. The expiry
            // lies between 5 days before today and 59 after. A braced list is evaluated from left
            // to right, so the order of the fields is also the order of the draws.
            nlohmann::json task{
                {"TASK_ID", id},
                {"TASK_TYPE", cat.type},
                {"TASK_CAT", cat.category},
                {"TASK_DESC", cat.type == std::string("ZT03") ? nlohmann::json(cat.text)
                                                              : nlohmann::json(FILE_LOCAL::pick(rng, FILE_LOCAL::kDescriptions))},
                {"PRIORITY", FILE_LOCAL::pick(rng, FILE_LOCAL::kPriorities)},
                {"ACTVT_ID", activity},
                {"INIT_DATE", addDays(today, started)},
                {"EXPIRY_DATE", addDays(today, -5 + static_cast<int>(rng() % 65))},
                {"BP_NUMBER", bp},
                {"BP_ROL", role},
                {"STATUS", status},
                {"CLOUSURE_DATE",
                 std::string(status) == "E0001" ? nlohmann::json() : nlohmann::json(addDays(today, started + 1))},
                {"CLOUSURE_TIME", std::string(status) == "E0001" ? nlohmann::json() : nlohmann::json("10:30:00")}};
            rows.add("TASK", task);
            assigned.emplace_back(who.user, id);
            if (firstPending.empty() && std::string(status) == "E0001") firstPending = id;

            // Comment of one or more lines (some tasks have none).
            if (rng() % 4 != 0) {
                std::string comment;
                // One or two texts, drawn separately, so the same one can come twice.
                const int parts = 1 + static_cast<int>(rng() % 2);
                for (int i = 0; i < parts; ++i)
                    comment += (i ? " " : "") + std::string(FILE_LOCAL::pick(rng, FILE_LOCAL::kComments));
                const auto lines = commentLines(comment);
                // Lines past kCommentMaxLines are dropped.
                for (std::size_t l = 0; l < lines.size() && l < kCommentMaxLines; ++l)
                    rows.add("TASK_COMMENTS",
                             {{"TASK_ID", id}, {"TEXTID", "A001"}, {"IND", commentLineIndex(l)}, {"TEXT", lines[l]}});
            }
            // The user is the main responsible; one or two more people take part.
            rows.add("TASK_RESPONSIBLE", {{"TASK_ID", id},
                                          {"NAME_FIRST", FILE_LOCAL::pick(rng, FILE_LOCAL::kFirstNames)},
                                          {"NAME_LAST", FILE_LOCAL::pick(rng, FILE_LOCAL::kLastNames)},
                                          {"RESP_USERID", who.user},
                                          {"ISMAIN", "X"},
                                          {"BP_ROLE_TYPE", "ZRESP"}});
            // 0, 1 or 2 people, so about a third of the tasks have the main responsible alone.
            const int others = static_cast<int>(rng() % 3);
            for (int o = 0; o < others; ++o) {
                char other[16];
                // Ten ids are set apart per user and at most two are used, so users do not share
                // people: u = 2 and o = 1 make "GC0022".
                std::snprintf(other, sizeof other, "GC%04d", o + 1 + static_cast<int>(u) * 10);
                rows.add("TASK_RESPONSIBLE", {{"TASK_ID", id},
                                              {"NAME_FIRST", FILE_LOCAL::pick(rng, FILE_LOCAL::kFirstNames)},
                                              {"NAME_LAST", FILE_LOCAL::pick(rng, FILE_LOCAL::kLastNames)},
                                              {"RESP_USERID", other},
                                              {"ISMAIN", ""},
                                              {"BP_ROLE_TYPE", "ZGEST"}});
            }
            // With 40 tasks this takes n = 0, 8, 16, 24 and 32, and the next line n = 0, 10, 20
            // and 30; the first task is on both lists.
            if (n % 8 == 0) rows.add("TASK_PRLDCTRL", {{"TASK_ID", id}, {"USERID", who.user}});
            if (n % 10 == 0) rows.add("TASK_LDCTRL", {{"TASK_ID", id}, {"USERID", who.user}});
            ++out.tasks;
        }
        // Pushed even when empty (no pending task drawn), so that the entries stay aligned with
        // the users.
        out.pendingTaskOfUser.push_back(firstPending);
    }
    // Tasks before the rows that hang from them.
    rows.storeIn(backend, "MIRVO",
                 {"TASK_CAT_CUST", "TASK", "TASK_COMMENTS", "TASK_RESPONSIBLE", "TASK_PRLDCTRL", "TASK_LDCTRL"});
    for (const auto& [user, id] : assigned)
        backend.addMembership(user, "MIRVO", "TASK", nlohmann::json{{"TASK_ID", id}}, "assigned");
    out.rows = rows.count;
    return out;
}

}  // namespace backend
