/*
 * Builds a repeatable set of activity rows for every user in the options and stores it with its
 * value lists and memberships. The loader writes the value lists first, then goes user by user: an
 * employee row, the open activities, an extra visit for distributors left without a planned one,
 * and the closed activities. Maker draws type, partner, comments and results from one random
 * stream that is reseeded for each drawn activity, while DayPlan keeps the drawn visits of a user
 * apart. Rows gather in DemoRows and reach the backend at the end, parents before children, and
 * memberships last because they refer to those activities.
 */
#include "backend/handlers/activities/ActivityDemoData.h"
#include "backend/DemoRows.h"

#include "backend/ServerTime.h"
#include "backend/handlers/pdvroot/CommentLines.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>

namespace backend {

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace chr = std::chrono;

// ---- value lists ----

struct Type {
    const char* code;
    const char* text;
    const char* duration;  // minutes; null: no row (the readers then take 0)
};

// ZP80 has a null duration, so it gets a type row but no duration row: the 36 types here give 35
// durations. Durations are kept as text, which lets ZP60 carry the fraction "45.5".
const Type kTypes[] = {
    {"ZP10", "Visita punto de venta", "60"},
    {"ZP20", "Visita potencial", "45"},
    {"ZP30", "Visita distribuidor", "90"},
    {"ZP40", "Salida de preventa", "120"},
    {"ZP50", "Visita de empuje", "30"},
    {"ZP60", "Seguimiento", "45.5"},
    {"ZP61", "Seguimiento telefónico", "15"},
    {"ZP62", "Seguimiento por correo", "10"},
    {"ZP63", "Seguimiento en ruta", "30"},
    {"ZP70", "Oficina", "240"},
    {"ZP80", "Fuera de oficina", nullptr},
    {"ZA10", "Visita gestor", "60"},
    {"ZA20", "Visita potencial gestor", "45"},
    {"ZA30", "Visita distribuidor gestor", "90"},
    {"ZA40", "Preventa gestor", "120"},
    {"ZA50", "Empuje gestor", "30"},
    {"ZA60", "Seguimiento gestor", "45"},
    {"ZA61", "Seguimiento telefónico gestor", "15"},
    {"ZA62", "Seguimiento correo gestor", "10"},
    {"ZA63", "Seguimiento ruta gestor", "30"},
    {"ZA70", "Oficina gestor", "240"},
    {"ZA80", "Fuera de oficina gestor", "240"},
    {"ZA01", "Reunión de equipo", "60"},
    {"ZA02", "Formación", "120"},
    {"ZS10", "Visita JOQ", "60"},
    {"ZS20", "Visita potencial JOQ", "45"},
    {"ZS30", "Visita distribuidor JOQ", "90"},
    {"ZS40", "Preventa JOQ", "120"},
    {"ZS50", "Empuje JOQ", "30"},
    {"ZS60", "Seguimiento JOQ", "45"},
    {"ZS61", "Seguimiento telefónico JOQ", "15"},
    {"ZS62", "Acompañamiento", "120"},
    {"ZS63", "Seguimiento ruta JOQ", "30"},
    {"ZS70", "Oficina JOQ", "240"},
    {"ZS80", "Fuera de oficina JOQ", "240"},
    {"ZG01", "Actividad genérica", "60"},
};

// One row shape for both objectives and results. The text fields are plain pointers to literals,
// so a row costs nothing to copy and needs no owner.
struct Code {
    const char* code;
    const char* text;
    // An empty group marks a lead result: its real group depends on the activity type and comes
    // from leadGroupOf when a row is written.
    const char* group;
    const char* groupText;
};

// Drawn by index modulo the size of the list, so a row can be added here without touching the code
// that draws, though it changes which objectives the same seed gives.
const Code kObjectives[] = {
    {"0010", "Presentar novedades", "ZO100010", "Objetivos comerciales"},
    {"0020", "Negociar condiciones", "ZO100010", "Objetivos comerciales"},
    {"0030", "Revisar material PLV", "ZO200010", "Objetivos de visita"},
    {"0040", "Comprobar stock", "ZO200010", "Objetivos de visita"},
};

// The lead group of a family: ZP types report under "ZR400020", the others under "ZR110010".
const Code kResults[] = {
    {"0010", "Visita realizada", "ZR200010", "Resultados de visita"},
    {"0050", "Pedido tomado", "ZR200010", "Resultados de visita"},
    {"0020", "Activación en curso", "", "ACTIVACION"},
    {"0030", "Activación conseguida", "", "ACTIVACION"},
    {"0040", "Activación rechazada", "", "ACTIVACION"},
};

// Searching backwards from position 0 can match only at the very start, so this is a prefix test:
// "ZP30" gives "ZR400020", while "ZA30" and "ZG01" give "ZR110010".
const char* leadGroupOf(const std::string& type) { return type.rfind("ZP", 0) == 0 ? "ZR400020" : "ZR110010"; }

// The first 40 bytes, never cutting a character in two (the download's JSON refuses a broken one).
std::string first40(const std::string& text) {
    // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. If the byte at the
    // cut is one of them, the cut moves back to the character's first byte: an "é" on bytes 39 and
    // 40 gives a text of 39 bytes. A text of 40 bytes or fewer skips the loop, since there is no
    // byte at n to look at.
    std::size_t n = std::min<std::size_t>(text.size(), 40);
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

// Offices and days away set no aims.
bool hasObjectives(const std::string& type) {
    // The comparison of the last two characters covers the families of the other prefixes too,
    // such as "ZA70" and "ZS80". The type must have at least two characters, because substr(2)
    // throws on a shorter one.
    return type != "ZP70" && type != "ZP80" && type.substr(2) != "70" && type.substr(2) != "80";
}

// ---- people and texts ----

const char* kFirstNames[] = {"Lucía", "Carmen", "Javier", "Antonio", "Isabel", "Francisco", "Pilar", "Elena", "Miguel", "Nuria"};
const char* kLastNames[] = {"García", "Martínez", "López", "Sánchez", "Pérez", "Gómez", "Ruiz", "Díaz", "Moreno", "Navarro"};
const char* kCompanies[] = {"Hoteles Mediterráneo", "Catering La Plaza", "Eventos del Norte", "Restauración Colectiva Sur"};
const char* kComments[] = {
    "Se revisa con el encargado la rotación de los últimos dos meses y se acuerda reforzar la presencia en terraza durante la "
    "temporada de verano, con material nuevo y una promoción para los fines de semana.",
    "El cliente pide adelantar la entrega de los barriles y comenta que la competencia le ha ofrecido mejores condiciones; se "
    "queda en volver con una propuesta antes de final de mes y en revisar el acuerdo de exclusividad.",
    "Visita con el jefe de zona. Se comprueba el estado de los grifos, se limpia el equipo y se deja el material de punto de "
    "venta de la campaña. Queda pendiente la firma del nuevo contrato de suministro.",
    "Local cerrado por reformas hasta la semana próxima; se habla por teléfono con la propietaria, que confirma la reapertura "
    "y pide que la primera visita tras la apertura sea un martes por la mañana.",
};
const char* kShort[] = {"Todo correcto.", "Pendiente de confirmar pedido.", "Volver en quince días.", "Sin incidencias."};

// The array comes by reference so that its size N is deduced; as a plain pointer the length would
// be lost. One call takes exactly one number from the generator, so adding or removing a call
// shifts the later draws of the same activity.
template <std::size_t N>
const char* pick(std::mt19937& rng, const char* const (&list)[N]) {
    return list[rng() % N];
}

// Zero padding gives "2025-03-01", the form that parseDay reads back when a pair of visits is
// made.
std::string day(chr::sys_days d) {
    const chr::year_month_day ymd(d);
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()));
    return text;
}

// Turns minutes from midnight into a clock time: 570 gives "09:30:00". The hour wraps at 24, so
// 1,450 minutes would give "00:10:00" and not an hour of 24.
std::string time(int minutes) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:00", (minutes / 60) % 24, minutes % 60);
    return text;
}

chr::sys_days parseDay(const std::string& text) {
    int y = 0;
    unsigned m = 0, d = 0;
    // A text that doesn't hold three numbers falls back to the day of the server's clock, so the
    // caller still gets a day to count from.
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return chr::floor<chr::days>(serverNow());
    return chr::sys_days(chr::year{y} / chr::month{m} / chr::day{d});
}

bool weekend(chr::sys_days d) {
    const chr::weekday w(d);
    return w == chr::Saturday || w == chr::Sunday;
}

// Working days of `day`'s week before it and itself: the index of the next working day counted from that Monday.
int workingDaysBefore(chr::sys_days day) {
    // The difference of two weekdays is counted modulo 7, so it is 0 on Monday and 6 on Sunday and
    // never negative.
    const unsigned sinceMonday = (chr::weekday(day) - chr::Monday).count();
    // On a Wednesday this is min(2 + 1, 5) = 3, which workingDay reads as Thursday. Friday,
    // Saturday and Sunday all give 5, the Monday of the following week.
    return static_cast<int>(std::min(sinceMonday + 1, 5u));
}

// Drawn visits start from 8:00 to 16:30 and last at most 90 minutes.
constexpr int kAfterTheDraws = 18 * 60;

// The working day `n` working days after `monday` (before it when negative).
chr::sys_days workingDay(chr::sys_days monday, int n) {
    // Integer division rounds towards zero, so negative counts need their own formula to round
    // down to the earlier week. For n = -1 the week is -((4 + 1) / 5) = -1, and for n = -6 it is
    // -2.
    const int week = n >= 0 ? n / 5 : -((4 - n) / 5);
    // The rest after taking out whole weeks is always 0 to 4, Monday to Friday, so a weekend can't
    // come out when `monday` is a Monday. With n = 7 it is 7 + 2 = 9 days, the next week's
    // Wednesday; with n = -1 it is -7 + 4 = -3, the Friday before.
    return monday + chr::days(7 * week + (n - 5 * week));
}

// The number and role are empty for activities without a partner on record; a generic activity has
// only the name.
struct Partner {
    std::string number, role, name;
};

// The hours already planned on each day, so that a drawn visit goes where the day is free: visits that happen to
// meet would chain into groups too wide for the agenda's columns. Only the pairs made on purpose share hours.
class DayPlan {
public:
    // The first start from `wanted` on (then from the day's first hour) whose visit of `length` minutes meets
    // none planned; `wanted` when the day has no room.
    int freeStart(chr::sys_days day, int wanted, int length) const {
        for (int step = 0; step < kSlots; ++step) {
            // The steps are half hours and wrap within the nine hours from 8:00. From a wanted
            // 16:00 the tries are 16:00, 16:30, then (480 + 60) % 540 = 0, which is 8:00 again.
            // `wanted` must not lie before 8:00, or the remainder could be negative.
            const int start = kFirst + (wanted - kFirst + 30 * step) % (30 * kSlots);
            if (meets(day, start, length) == 0) return start;
        }
        // With no free slot the visit keeps the hour it wanted and overlaps, so a crowded day
        // never loses an activity.
        return wanted;
    }
    // How many planned visits a visit at `start` of `length` minutes would meet.
    int meets(chr::sys_days day, int start, int length) const {
        // Looked up with find and not with [], as the method is const and asking about a day must
        // not add it to the plan.
        const auto it = taken_.find(day);
        int n = 0;
        if (it != taken_.end())
            for (const auto& [from, to] : it->second) n += start < to && from < start + length ? 1 : 0;
        return n;
    }
    // Must be called once the final day and start are known, because later searches trust these
    // hours. The first visit of a day creates its entry.
    void take(chr::sys_days day, int start, int length) { taken_[day].emplace_back(start, start + length); }

private:
    static constexpr int kFirst = 8 * 60;  // the first start the draws give
    static constexpr int kSlots = 18;      // half hours a visit may start at
    std::map<chr::sys_days, std::vector<std::pair<int, int>>> taken_;
};

// One activity of a user, open or closed.
struct Activity {
    std::string id, type, category, status, desc;
    Partner partner;
    // Empty while the activity is unplanned; activityRow then writes null for the dates and the
    // times, whatever `start` holds.
    std::optional<chr::sys_days> date;
    // The default of 60 minutes stays in force for the extra distributor visits, which don't draw
    // a length.
    int start = 0, length = 60;  // minutes from midnight, duration
    std::optional<chr::sys_days> windowIni, windowFin, closedOn;
    int closedAt = 0;
};

// Builds the row shared by the open and the closed list. An optional day that is empty becomes a
// JSON null and not an empty text, and a time is written only together with its day. The company
// and address columns are filled just for "ZG01", whose partner has no number to look them up by.
json activityRow(const Activity& a, const std::string& user) {
    auto optDay = [](const std::optional<chr::sys_days>& d) { return d ? json(day(*d)) : json(); };
    const bool generic = a.type == "ZG01";
    return {{"ACTVT_ID", a.id},
            {"ACTVT_TYPE", a.type},
            {"ACTVT_CAT", a.category},
            {"ACTVT_DESC", a.desc},
            {"PRIORITY", "2"},
            {"DATE_INI", optDay(a.date)},
            {"DATE_FIN", optDay(a.date)},
            {"TIME_INI", a.date ? json(time(a.start)) : json()},
            {"TIME_FIN", a.date ? json(time(a.start + a.length)) : json()},
            {"BP_NUMBER", a.partner.number},
            {"BP_ROL", a.partner.role},
            {"STATUS", a.status},
            {"DATE_MAX_INI", optDay(a.windowIni)},
            {"DATE_MAX_FIN", optDay(a.windowFin)},
            {"CLOUSURE_DATE", optDay(a.closedOn)},
            {"CLOUSURE_TIME", a.closedOn ? json(time(a.closedAt)) : json()},
            {"NEXT_VISIT_TIME_INI", json()},
            {"NEXT_VISIT_TIME_FIN", json()},
            {"NEXT_VISIT_DATE_FIN", json()},
            {"NEXT_VISIT_DATE_INI", json()},
            {"CRUSR", a.category == "ZP2" ? json(user) : json()},
            {"COMPANY_NAME", generic ? a.partner.name : ""},
            {"STREET", generic ? "Calle Mayor 12" : ""},
            {"POST_CODE", generic ? "28013" : ""}};
}

// Holds references to the options and to the row store, so both must outlive it. Its generator is
// the single source of chance in the loader: the order of the calls is part of the result, and
// moving one changes the data for the same seed.
class Maker {
public:
    Maker(const ActivityDemoOptions& o, DemoRows& rows) : o_(o), rows_(rows), rng_(o.seed) {}

    std::string leadId() {
        // An empty list must be caught before the modulo, which would divide by zero. The made-up
        // id has eight digits with leading zeros, such as "LD00000042".
        if (!o_.leads.empty()) return o_.leads[rng_() % o_.leads.size()];
        char text[16];
        std::snprintf(text, sizeof text, "LD%08u", static_cast<unsigned>(rng_() % 100000000));
        return text;
    }

    Partner partnerFor(std::size_t u, const std::string& type) {
        // Users past the end of the list get an empty list of points instead of an access out of
        // range. The choice yields a temporary vector, which the const reference keeps alive until
        // the method returns.
        const auto& points = o_.pointsOfUser.size() > u ? o_.pointsOfUser[u] : std::vector<std::pair<std::string, std::string>>{};
        const std::string fam = type.substr(2);
        // The exits differ in how many numbers they draw: none here, one for a company, a
        // distributor or a point of sale. That is harmless across activities because drawFor
        // starts each drawn one afresh.
        if (fam == "70" || fam == "80" || type == "ZA01" || type == "ZA02") return {"", "", ""};
        if (type == "ZG01") return {"", "", pick(rng_, kCompanies)};
        // With no distributors in the options, a visit of family 30 goes on to the points of sale
        // below rather than staying without a partner.
        if (fam == "30" && !o_.distributors.empty()) {
            const auto& d = o_.distributors[rng_() % o_.distributors.size()];
            return {d, "ZMVDIS", "Distribuidor " + d};
        }
        if (points.empty()) return {"", "", ""};
        const auto& p = points[rng_() % points.size()];
        return {p.first, "ZCRPDV", p.second};
    }

    std::string typeFor(bool accompaniment) {
        // Repeats act as weights: "ZP10" fills 3 of the 11 places, so it comes out about 27 times
        // in 100. An accompaniment skips the draw altogether.
        static const char* kUsual[] = {"ZP10", "ZP10", "ZP10", "ZP20", "ZP30", "ZP50", "ZP60", "ZP61", "ZP70", "ZP80", "ZG01"};
        return accompaniment ? "ZS62" : pick(rng_, kUsual);
    }

    static std::string describe(const std::string& type, const Partner& p) {
        // The code itself stands in when the type isn't in the list, so the description is never
        // empty for a type that has a code.
        std::string typeText = type;
        for (const auto& t : kTypes)
            if (type == t.code) typeText = t.text;
        if (p.name.empty()) return first40(typeText);
        // Offices and days away normally leave at the line above, as partnerFor gives them no
        // name; a generic activity shows the company alone.
        if (type == "ZP70" || type == "ZP80" || type == "ZG01") return first40(p.name);
        return first40(typeText + " en " + p.name);
    }

    // Writes the responsibles, objectives, comments and results of one activity. The prefix, "A_"
    // for open and "C_" for closed, selects the set of entities. The activity needs its final id
    // and type first, since both go into the rows.
    void children(const std::string& prefix, const Activity& a, const std::string& user, bool finished) {
        const std::string comments = prefix + "ACTVT_COMMENTS", objectives = prefix + "ACTVT_OBJECTIVES",
                          responsibles = prefix + "ACTVT_RESPONSIBLE", results = prefix + "ACTVT_RESULTS";
        rows_.add(responsibles, {{"ACTVT_ID", a.id},
                                 {"RESP_USERID", user},
                                 {"ISMAIN", "X"},
                                 {"NAME_FIRST", json()},
                                 {"NAME_LAST", json()},
                                 {"BP_ROLE_TYPE", "ZRESP"}});
        // About one activity in three gets a second responsible, not marked as main and with a
        // name of its own; the main one's names stay null.
        if (rng_() % 3 == 0)
            rows_.add(responsibles, {{"ACTVT_ID", a.id},
                                     {"RESP_USERID", "GA" + std::to_string(1000 + rng_() % 9)},
                                     {"ISMAIN", ""},
                                     {"NAME_FIRST", pick(rng_, kFirstNames)},
                                     {"NAME_LAST", pick(rng_, kLastNames)},
                                     {"BP_ROLE_TYPE", "ZACOMP"}});
        if (hasObjectives(a.type)) {
            const int n = 1 + static_cast<int>(rng_() % 2);
            for (int i = 0; i < n; ++i) {
                // Two draws may land on the same objective. The counter, 0 or 1, still tells the
                // rows apart, as it is part of an objective's key.
                const Code& c = kObjectives[(rng_() + static_cast<unsigned>(i)) % std::size(kObjectives)];
                rows_.add(objectives, {{"ACTVT_ID", a.id},
                                       {"OBJECTIVE_CODE", c.code},
                                       {"CODEGRUPPE", c.group},
                                       {"COUNTER", std::to_string(i)},
                                       {"OBJ_TYPE", json()},
                                       {"OBJ_ID", json()},
                                       {"AMOUNT", json()}});
            }
            // Half of these comments are long and half short, so both texts that need several
            // lines and brief ones can occur.
            writeComment(comments, a.id, "ZP01", rng_() % 2 ? pick(rng_, kComments) : pick(rng_, kShort));
        }
        // Results and the closing comments belong to finished activities, so open, planned and
        // cancelled ones end here.
        if (!finished) return;
        // Relies on the order of kResults: the first two rows are results of the visit and the
        // three after them are lead results. A row inserted among them needs the offsets here and
        // below changed as well.
        const Code& visit = kResults[rng_() % 2];
        rows_.add(results, {{"ACTVT_ID", a.id},
                            {"RESULT_CODE", visit.code},
                            {"CODEGRUPPE", visit.group},
                            {"COUNTER", "0"},
                            {"OBJ_TYPE", json()},
                            {"OBJ_ID", json()},
                            {"AMOUNT", json()}});
        // About one finished activity in three also carries a lead result. It can share counter
        // "0" with the visit result because its code and group differ, and it names the lead in
        // OBJ_ID.
        if (rng_() % 3 == 0) {
            const Code& lead = kResults[2 + rng_() % 3];
            rows_.add(results, {{"ACTVT_ID", a.id},
                                {"RESULT_CODE", lead.code},
                                {"CODEGRUPPE", leadGroupOf(a.type)},
                                {"COUNTER", "0"},
                                {"OBJ_TYPE", "2"},
                                {"OBJ_ID", leadId()},
                                {"AMOUNT", json()}});
        }
        writeComment(comments, a.id, "ZP02", pick(rng_, kComments));
        if (rng_() % 4 == 0) writeComment(comments, a.id, "ZP03", pick(rng_, kShort));
    }

    // Stores one text as numbered lines under the same id and kind. The index comes from
    // commentLineIndex, which the replay of a comment uses too, so stored and replayed lines are
    // numbered alike.
    void writeComment(const std::string& entity, const std::string& id, const char* kind, const std::string& text) {
        const auto lines = commentLines(text);
        for (std::size_t n = 0; n < lines.size(); ++n)
            rows_.add(entity, {{"ACTVT_ID", id}, {"TEXTID", kind}, {"IND", commentLineIndex(n)}, {"TEXT", lines[n]}});
    }

    // Returned by reference so that the loader and the Maker draw from the same stream; a copy
    // would repeat the Maker's numbers.
    std::mt19937& rng() { return rng_; }
    // Starts the draws of one activity afresh, so that a branch one activity takes on one day and not on another
    // does not move what every later activity draws.
    void drawFor(std::size_t user, int n) {
        // The seed, the user and the number together pick the stream, so activity 12 of user 3
        // starts from the same draws however many activities other users have.
        std::seed_seq seq{o_.seed, static_cast<unsigned>(user), static_cast<unsigned>(n)};
        rng_.seed(seq);
    }

private:
    const ActivityDemoOptions& o_;
    DemoRows& rows_;
    std::mt19937 rng_;
};

// Ten digits: a 4, two for the user and seven for the number. User 3 and number 12 give
// "4030000012". Closed activities count from 1,000,000, so number 12 among them is "4031000012"
// and can't meet an open one while there are fewer than a million of those. Ids are distinct for
// user indexes 0 to 99.
std::string activityId(std::size_t user, int n) {
    char text[16];
    std::snprintf(text, sizeof text, "4%02zu%07d", user % 100, n);
    return text;
}

}  // namespace FILE_LOCAL
}  // namespace

// Crosses each type that sets aims with every objective and result. Of the 36 types, 6 are offices
// or days away, so 30 remain: 120 objective rows and 150 result rows. With 35 durations, 4
// statuses and 3 priorities the return value is 348.
int loadActivityValueLists(Backend& backend) {
    const std::string p = "MIRVO";
    std::vector<nlohmann::json> types, objectives, results, durations;
    for (const auto& t : FILE_LOCAL::kTypes) {
        types.push_back({{"ACTVT_TYPE", t.code}, {"ACTVT_TY_DESC", t.text}});
        if (t.duration) durations.push_back({{"PROCESS_TYPE", t.code}, {"DURATION", t.duration}});
        const std::string type = t.code;
        // Such a type already has its type and duration rows; it just gets no objectives or
        // results to choose from.
        if (!FILE_LOCAL::hasObjectives(type)) continue;
        for (const auto& o : FILE_LOCAL::kObjectives)
            objectives.push_back({{"ACTVT_TYPE", t.code},
                                  {"OBJECTIVE_CODE", o.code},
                                  {"OBJECTIVE_DESC", o.text},
                                  {"CODEGRUPPE", o.group},
                                  {"GRUPPE_DESC", o.groupText}});
        for (const auto& r : FILE_LOCAL::kResults)
            results.push_back({{"ACTVT_TYPE", t.code},
                               {"RESULT_CODE", r.code},
                               {"RESULT_DESC", r.text},
                               {"CODEGRUPPE", *r.group ? r.group : FILE_LOCAL::leadGroupOf(type)},
                               {"GRUPPE_DESC", r.groupText}});
    }
    const std::vector<nlohmann::json> statuses = {{{"ACTVT_STS_COD", "E0001"}, {"ACTVT_STS_DESC", "Sin planificar"}},
                                                  {{"ACTVT_STS_COD", "E0002"}, {"ACTVT_STS_DESC", "Planificada"}},
                                                  {{"ACTVT_STS_COD", "E0003"}, {"ACTVT_STS_DESC", "Finalizada"}},
                                                  {{"ACTVT_STS_COD", "E0009"}, {"ACTVT_STS_DESC", "Cancelada"}}};
    const std::vector<nlohmann::json> priorities = {{{"ACTVT_PRIORITY", "1"}, {"ACTVT_PRIORITY_DESC", "Alta"}},
                                                    {{"ACTVT_PRIORITY", "2"}, {"ACTVT_PRIORITY_DESC", "Media"}},
                                                    {{"ACTVT_PRIORITY", "3"}, {"ACTVT_PRIORITY_DESC", "Baja"}}};
    backend.upsertRows(p, "ACTVT_TYPE_CUST", types);
    backend.upsertRows(p, "ACTVT_OBJECTIVE_CUST", objectives);
    backend.upsertRows(p, "ACTVT_RESULT_CUST", results);
    backend.upsertRows(p, "ACTVT_PROCDUR_CUST", durations);
    backend.upsertRows(p, "ACTVT_STATUS_CUST", statuses);
    backend.upsertRows(p, "ACTVT_PRIORITY_CUST", priorities);
    return static_cast<int>(types.size() + objectives.size() + results.size() + durations.size() + statuses.size() +
                            priorities.size());
}

ActivityDemoSummary loadActivityDemoData(Backend& backend, const ActivityDemoOptions& options) {
    ActivityDemoSummary out;
    out.rows = loadActivityValueLists(backend);
    DemoRows rows;
    FILE_LOCAL::Maker make(options, rows);
    // A reference, not a copy: the draws below and those inside the Maker must advance the same
    // generator.
    auto& rng = make.rng();
    const std::chrono::sys_days today = FILE_LOCAL::parseDay(options.today.empty() ? serverToday() : options.today);
    std::vector<std::pair<std::string, std::string>> members;  // user, ACTVT_ID of open activities
    std::vector<std::pair<std::string, std::string>> closedMembers;

    for (std::size_t u = 0; u < options.users.size(); ++u) {
        const std::string& user = options.users[u];
        // These draws don't start afresh: the first user's come from the seed itself, and a later
        // user's go on from where the previous user's last activity left the stream.
        rows.add("EMPLOYEE", {{"PARTNER", user},
                              {"FNAME", FILE_LOCAL::pick(rng, FILE_LOCAL::kFirstNames)},
                              {"LNAME", FILE_LOCAL::pick(rng, FILE_LOCAL::kLastNames)},
                              {"TEL_NUMBER", "91" + std::to_string(1000000 + rng() % 8999999)},
                              {"MOB_NUMBER", "6" + std::to_string(10000000 + rng() % 89999999)},
                              {"EMAIL", user + "@mirvoda.example"}});
        std::set<std::string> planned;  // partners with a planned visit of the user
        // Open: three working weeks either side of today's week. Each activity draws from a generator of its own
        // and its day is a working day counted from today's Monday, so what lies where in a week is the same
        // whatever the day; only which of them are past follows it.
        const std::chrono::sys_days monday = today - (std::chrono::weekday(today) - std::chrono::Monday);
        FILE_LOCAL::DayPlan dayPlan;
        for (int n = 0; n < options.openPerUser; ++n) {
            make.drawFor(u, n);
            FILE_LOCAL::Activity a;
            a.id = FILE_LOCAL::activityId(u, n);
            // Whole-number division: 120 gives activities 0 to 29 without a day, number 30 as this
            // week's visit, and the rest with drawn days.
            const bool unplanned = n < options.openPerUser / 4;  // 30 of 120
            // The first planned one: a visit at a point of sale today, or on the week's last working day at a
            // weekend, so the shown week always has one to open and close. It comes after every drawn visit's
            // hours, so where it falls moves none of them.
            const bool thisWeek = n == options.openPerUser / 4;
            a.type = thisWeek ? "ZP10" : make.typeFor(n % 25 == 7);
            a.category = n % 12 == 5 ? "ZP2" : "ZP1";
            a.partner = make.partnerFor(u, a.type);
            a.desc = FILE_LOCAL::Maker::describe(a.type, a.partner);
            // Runs from -15 to 14: the three working weeks before this one, this week (0 to 4) and
            // the two after it.
            const int slot = static_cast<int>(rng() % 30) - 15;  // working days from today's Monday
            const int start = 8 * 60 + 30 * static_cast<int>(rng() % 18);
            const int length = 30 * (1 + static_cast<int>(rng() % 3));
            // Drawn even where it goes unused. All the numbers are taken before the branches
            // below, so the children get the same draws whether the day is past or not.
            const bool finishedIfPast = rng() % 2 == 0;
            // The window opens 0 to 9 days before today and closes 10 to 29 days after it, so
            // today always falls inside it.
            const int windowBack = static_cast<int>(rng() % 10), windowAhead = 10 + static_cast<int>(rng() % 20);
            if (unplanned) {
                a.status = "E0001";
                a.windowIni = today - std::chrono::days(windowBack);
                a.windowFin = today + std::chrono::days(windowAhead);
            } else {
                auto d = FILE_LOCAL::workingDay(monday, slot);
                if (thisWeek) d = FILE_LOCAL::weekend(today) ? monday + std::chrono::days(4) : today;
                a.date = d;
                a.length = length;
                a.start = thisWeek ? FILE_LOCAL::kAfterTheDraws : dayPlan.freeStart(d, start, length);
                a.windowIni = d - std::chrono::days(15);
                a.windowFin = d + std::chrono::days(15);
                a.status = "E0002";
                // Days are compared without hours, so a visit of today isn't finished yet, even
                // one early in the morning.
                if (!thisWeek && d < today && finishedIfPast) {
                    a.status = "E0003";  // finished on the device, not yet moved to the history
                    a.closedOn = d;
                    a.closedAt = a.start + a.length;
                }
                // Comes after the finished status so that cancelled wins over it; children then
                // writes no results for the activity.
                if (!thisWeek && n % 17 == 3) a.status = "E0009";
            }
            // A few pairs share day and hours, for the overlapping views.
            if (!unplanned && !thisWeek && n % 20 == 1 && n - 1 != options.openPerUser / 4) {
                // Rows are added in the order of n, so the last one is the activity just before
                // this one.
                const auto& prev = rows.byEntity["ACTVT_ACTIVE"].back();
                if (!prev["DATE_INI"].is_null()) {
                    const auto day = FILE_LOCAL::parseDay(prev["DATE_INI"].get<std::string>());
                    const std::string from = prev["TIME_INI"].get<std::string>();
                    // Reads hours and minutes back from the text: "09:30:00" gives 9 * 60 + 30 =
                    // 570.
                    const int shared = std::stoi(from.substr(0, 2)) * 60 + std::stoi(from.substr(3, 2));
                    // Only the two of them: a third would make the group wider than its column holds.
                    if (dayPlan.meets(day, shared, a.length) == 1) {
                        a.date = day;
                        a.start = shared;
                    }
                }
            }
            // Waits until the pairing is settled, so the plan holds the hours the row really
            // shows. Unplanned activities take no hours.
            if (a.date) dayPlan.take(*a.date, a.start, a.length);
            rows.add("ACTVT_ACTIVE", FILE_LOCAL::activityRow(a, user));
            make.children("A_", a, user, a.status == "E0003");
            members.emplace_back(user, a.id);
            if (a.status == "E0002") planned.insert(a.partner.number);
            // A user without points of sale adds nothing here, so positions in this list don't
            // follow those of the users, unlike firstOpenOfUser.
            if (thisWeek && a.partner.role == "ZCRPDV") out.plannedThisWeekOfUser.push_back(a.id);
            // The size equals u only while this user has no entry yet, so the first match is kept
            // and later ones are passed over.
            if (a.status == "E0002" && a.date && *a.date >= today && out.firstOpenOfUser.size() == u)
                out.firstOpenOfUser.push_back(a.id);
            ++out.open;
        }
        // Which of the visits above are past follows the day, so a distributor may be left without a planned one:
        // each gets one in the coming working days, so its next visit is there whatever the day.
        int extra = options.openPerUser;
        for (const std::string& d : options.distributors) {
            if (planned.count(d)) continue;
            FILE_LOCAL::Activity a;
            a.id = FILE_LOCAL::activityId(u, extra++);
            a.type = "ZP30";
            a.category = "ZP1";
            a.partner = {d, "ZMVDIS", "Distribuidor " + d};
            a.desc = FILE_LOCAL::Maker::describe(a.type, a.partner);
            // One a day over the coming working days, where the day is free: piled into one slot they would
            // leave each block too narrow to read.
            const int spread = extra - options.openPerUser - 1;
            const auto day = FILE_LOCAL::workingDay(monday, FILE_LOCAL::workingDaysBefore(today) + spread);
            a.date = day;
            // Looks for an hour from 10:00 on and must take it at once, or the next search on that
            // day could return the same one.
            a.start = dayPlan.freeStart(day, 10 * 60, a.length);
            dayPlan.take(day, a.start, a.length);
            a.windowIni = day - std::chrono::days(15);
            a.windowFin = day + std::chrono::days(15);
            a.status = "E0002";
            rows.add("ACTVT_ACTIVE", FILE_LOCAL::activityRow(a, user));
            make.children("A_", a, user, false);
            members.emplace_back(user, a.id);
            ++out.open;
        }
        // When no planned activity from today on was found, the last drawn one stands in. This
        // keeps one entry per user, which the size test above depends on for the users that
        // follow.
        if (out.firstOpenOfUser.size() == u) out.firstOpenOfUser.push_back(FILE_LOCAL::activityId(u, options.openPerUser - 1));
        // Closed: the past year's working days before today's week.
        for (int n = 0; n < options.closedPerUser; ++n) {
            // The offset gives closed activities random streams of their own; with plain n, closed
            // number 5 would repeat the draws of open number 5.
            make.drawFor(u, 1000000 + n);
            FILE_LOCAL::Activity a;
            a.id = FILE_LOCAL::activityId(u, 1000000 + n);
            a.type = make.typeFor(n % 40 == 11);
            a.category = n % 15 == 4 ? "ZP2" : "ZP1";
            a.partner = make.partnerFor(u, a.type);
            a.desc = FILE_LOCAL::Maker::describe(a.type, a.partner);
            // Runs from -1, the Friday before this week, to -260, the Monday 52 weeks back, so no
            // closed activity lies in the current week.
            const auto d = FILE_LOCAL::workingDay(monday, -1 - static_cast<int>(rng() % 260));
            a.date = d;
            a.start = 8 * 60 + 30 * static_cast<int>(rng() % 18);
            a.length = 30 * (1 + static_cast<int>(rng() % 3));
            a.status = n % 19 == 6 ? "E0009" : "E0003";
            a.closedOn = d;
            // Closed up to 59 minutes after its end. The latest case is 16:30 plus 90 and 59
            // minutes, 18:59, so it stays on the same day.
            a.closedAt = a.start + a.length + static_cast<int>(rng() % 60);
            rows.add("ACTVT_CLOSED", FILE_LOCAL::activityRow(a, user));
            // Cancelled activities are in the closed list too, but without results or closing
            // comments.
            make.children("C_", a, user, a.status == "E0003");
            closedMembers.emplace_back(user, a.id);
            ++out.closed;
        }
    }
    // Parents before children, so that each child finds its activity.
    rows.storeIn(backend, "MIRVO",
                 {"EMPLOYEE", "ACTVT_ACTIVE", "ACTVT_CLOSED", "A_ACTVT_COMMENTS", "A_ACTVT_OBJECTIVES", "A_ACTVT_RESPONSIBLE",
                  "A_ACTVT_RESULTS", "C_ACTVT_COMMENTS", "C_ACTVT_OBJECTIVES", "C_ACTVT_RESPONSIBLE", "C_ACTVT_RESULTS"});
    // Each user is assigned just their own activities, collected as pairs while the rows were
    // made.
    for (const auto& [user, id] : members) backend.addMembership(user, "MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", id}}, "assigned");
    for (const auto& [user, id] : closedMembers)
        backend.addMembership(user, "MIRVO", "ACTVT_CLOSED", {{"ACTVT_ID", id}}, "assigned");
    out.rows += rows.count;
    return out;
}

}  // namespace backend
