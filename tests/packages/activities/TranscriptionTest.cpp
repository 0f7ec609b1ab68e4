// The activity models against the texts the screens and the back end rely on: every finder's statement
// with the arguments it binds, class ids, tables, groups, attribute ids and columns, child lists, the
// companions' ids and the operation lists. Client and stand-in share these models, so a slip here would be
// consistent on both sides and only these checks would see it.
#include "packages/activities/ActivityFixture.h"
#include "support/Transcription.h"

#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_PRIORITY_CUST.h"
#include "SUP_MIRVOACTVT_PROCDUR_CUST.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"
#include "SUP_MIRVOACTVT_STATUS_CUST.h"
#include "SUP_MIRVOEMPLOYEE.h"
#include "SUP_MIRVOPackage.h"
#include "mobile/trace/Trace.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using transcription::normalized;

// The select list of a changeable table: its letters, the foreign key (if any), the key letter.
std::string cols(const std::string& letters, const std::string& fk, char key, const std::string& table) {
    // The result starts after the verb and ends with the table and its alias x, so a caller puts
    // select or SELECT in front and its where clause behind. For cols("ab", "", 'c', "T") the text
    // is
    // x."a",x."b",x."pending",x."_pc",x."_rp",x."_rf",x."c",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length"
    // FROM "T" x.
    std::string out;
    // A comma goes before every letter but the first, so letters must not be empty: the next piece
    // starts with a comma of its own and would leave the list opening with one.
    for (char c : letters) out += std::string(out.empty() ? "" : ",") + "x.\"" + c + "\"";
    // The pending and replay columns stand between the business letters and the key, the same
    // order as the attribute list checked for the closed load control below. The two long varchar
    // columns of that list are not selected; only their lengths are, at the end.
    out += R"(,x."pending",x."_pc",x."_rp",x."_rf")";
    // An empty fk marks a table without a parent, such as the activities themselves and their load
    // controls. For a child the foreign key has its place right before the key letter.
    if (!fk.empty()) out += ",x.\"" + fk + "\"";
    out += ",x.\"" + std::string(1, key) + R"(",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM ")" +
           table + "\" x";
    return out;
}

// The visibility clause of alias a over a table keyed by column k.
std::string vis(char a, const std::string& table, char k) {
    // The clause keeps a row that is pending, or whose key has no row in the companion table named
    // with _os. A row with pending 0 and a twin in that table is therefore left out. For alias b,
    // the companion gets the alias b_os, so clauses for several aliases can stand in one statement
    // without clashing.
    const std::string A(1, a), K(1, k);
    // The text has a bare "or" at its top level and no parentheses around it. Callers must wrap it
    // before joining it with "and", which binds tighter in SQL: without them the condition of the
    // finder would apply only to the not exists half, and every pending row would match.
    return A + ".\"pending\" = 1 or not exists (select " + A + "_os.\"" + K + "\" from \"" + table + "_os\" " + A + "_os where " +
           A + "_os.\"" + K + "\" = " + A + ".\"" + K + "\")";
}
// This is the form for statements over the single alias x. The three parentheses are part of the
// expected text. Statements with more aliases open the same three but list several clauses inside
// them, as in (((b)) and ((a)) and ((x))), so they are put together from vis instead.
std::string V(const std::string& table, char k) { return "(((" + vis('x', table, k) + ")))"; }

// These constants build on one another at start-up, and within one source file that happens in the
// order of definition. The table name has to stay above the column list and the clause that use
// it, or those would read a string that is not constructed yet.
const std::string kOpenT = "mirvo_1_0_actvt_active";
// The letters run from a to y without k, 24 in all, which agrees with the 24 attribute ids from 70
// to 93 expected for this class further down. The key is z.
const std::string kOpen = cols("abcdefghijlmnopqrstuvwxy", "", 'z', kOpenT);
const std::string kOpenV = V(kOpenT, 'z');
const std::string kClosedT = "mirvo_1_0_actvt_closed";
// The closed table has the same set of letters, yet most of them hold other fields than in the
// open table. That the two column lists look alike therefore says nothing about the finders: a
// condition copied from one table to the other would be valid SQL over the wrong column.
const std::string kClosed = cols("abcdefghijlmnopqrstuvwxy", "", 'z', kClosedT);
const std::string kClosedV = V(kClosedT, 'z');

// One finder call and what the trace must show for it. The call is stored as a function and not
// made while the tables are built, so all cases can be collected first and each one run on its own
// inside the check.
struct SqlCase {
    // Text for the failure message only. It is not compared with anything, so it can describe the
    // case freely, and it need not be unique because the class name is printed with it.
    const char* what;
    std::function<void()> run;
    std::string className;
    // The name expected in the trace, which need not be the member that run calls: findByPdvName
    // is expected under findByStatusAndPdvName.
    std::string finder;
    std::string statement;
    // Each bound value is followed by a semicolon, in the order of the question marks and not of
    // the C++ arguments. A value used by two placeholders appears twice: the plan interval from
    // 2026-03-09 to 2026-03-15 gives 2026-03-09;2026-03-15;2026-03-15; before the window. Literals
    // written into the statement, such as 'E0002', do not appear.
    std::string parameters;  // as the trace records them
};

// The window a list finder adds after its own arguments when the caller asks for no paging: start
// at row 0, take as many as a signed 32-bit integer can count. Finders by primary key and for the
// last finished activity expect only their own arguments, so a window turning up there fails the
// case.
const std::string kAll = "skip=0;take=2147483647";

// The cases mix "select" with "SELECT" and "where" with "WHERE", and some have two blanks before
// ORDER BY. Keep each text as it stands when adding or moving a case, rather than making them
// uniform.
std::vector<SqlCase> openCases() {
    using A = SUP_MIRVOACTVT_ACTIVE;
    const std::string c = "SUP_MIRVOACTVT_ACTIVE";
    // This opens a parenthesis that each case has to close. In a raw string the last parenthesis
    // before the quote belongs to the delimiter, so R"(x."b" = ?))" contributes x."b" = ? and one
    // closing parenthesis, which is the one missing here.
    const std::string W = " WHERE " + kOpenV + " and ( ";
    // In the planned-visit case the day is bound twice, for "later day" and for "same day". From
    // 2026-03-09 12:00:00 a row of that day at 11:30 is out, one at 12:00 or with no time is in,
    // and one on 2026-03-10 at 08:00 is in whatever its time. The intersection case needs equal g
    // and equal h on both rows before it compares i and j. Its bounds are inclusive: i 09:00 and j
    // 10:00 meets a row that begins at 10:00.
    return {
        {"findAll", [] { A::findAll(); }, c, "findAll", "select " + kOpen + " where " + kOpenV, kAll},
        {"findByPrimaryKey", [] { A::findByPrimaryKey("A1"); }, c, "findByPrimaryKey", "SELECT " + kOpen + W + R"(x."b" = ?))",
         "A1;"},
        // The start bounded by the last day as well (the quoted text bounds it from below only, so the day index
        // would read every later day of the plan); an activity never starts after it ends, so the rows are the same.
        {"findByPlanInterval",
         [] { A::findByPlanInterval(mobile::Date::fromText("2026-03-09"), mobile::Date::fromText("2026-03-15")); }, c,
         "findByPlanInterval", "select " + kOpen + W + R"(x."g" >= ? AND x."g" <= ? AND x."h" <= ?))",
         "2026-03-09;2026-03-15;2026-03-15;" + kAll},
        {"findByBuinessPartner", [] { A::findByBuinessPartner("P1"); }, c, "findByBuinessPartner",
         "select " + kOpen + W + R"(x."l" = ?))", "P1;" + kAll},
        // From the given moment on and ascending: the next planned visit (the quoted text orders it descending with
        // no bound, which names the last of the plan or an overdue one).
        {"findPlannedForBusinessPartnerFrom",
         [] {
             A::findPlannedForBusinessPartnerFrom("P1", mobile::Date::fromText("2026-03-09"), mobile::Time::fromText("12:00:00"));
         },
         c, "findPlannedForBusinessPartnerFrom",
         "SELECT " + kOpen + W +
             R"(x."l" = ? AND x."n" = 'E0002' AND ( x."g" > ? OR ( x."g" = ? AND ( x."i" IS NULL OR x."i" >= ? ) ) ))  ORDER BY x."g" ASC , x."i" ASC)",
         "P1;2026-03-09;2026-03-09;12:00:00;" + kAll},
        {"findByStatus", [] { A::findByStatus("E0001"); }, c, "findByStatus", "select " + kOpen + W + R"(x."n" = ?))",
         "E0001;" + kAll},
        {"findLastFinishedForBusinessPartner", [] { A::findLastFinishedForBusinessPartner("P1"); }, c,
         "findLastFinishedForBusinessPartner",
         "SELECT " + kOpen + W + R"(x."l" = ? AND x."n" = 'E0003')  ORDER BY x."q" ASC , x."r" ASC)", "P1;"},
        {"findByPdvName binds the status first", [] { A::findByPdvName("%bar%", "E0001"); }, c, "findByStatusAndPdvName",
         "select " + kOpen + R"( WHERE x."n" = ? AND x."l" IN ( SELECT y."a" FROM "mirvo_1_0_pdv_head" y where ((()" +
             vis('y', "mirvo_1_0_pdv_head", 'n') + ")) and ((" + vis('x', kOpenT, 'z') + R"())) and ( y."b" like ? )))",
         "E0001;%bar%;" + kAll},
        {"findOpenActvtByBusinessPartner", [] { A::findOpenActvtByBusinessPartner("P1"); }, c, "findOpenActvtByBusinessPartner",
         "select " + kOpen + W + R"(x."l" = ? AND ( x."n" = 'E0001' OR x."n" = 'E0002' )))", "P1;" + kAll},
        {"findIntersectingActivities", [] { A::findIntersectingActivities("A1"); }, c, "findIntersectingActivities",
         "select " + kOpen +
             R"( WHERE x."b" IN ( select b."b" from "mirvo_1_0_actvt_active" a , "mirvo_1_0_actvt_active" b where ((()" +
             vis('b', kOpenT, 'z') + ")) and ((" + vis('a', kOpenT, 'z') + ")) and ((" + vis('x', kOpenT, 'z') +
             R"())) and ( a."b" =? AND b."n" <> 'E0001' AND a."g" = b."g" AND a."h" = b."h" AND ( (a."i" <= b."i" AND a."j" >= b."i") OR (a."i" <= b."j" AND a."j" >= b."j") OR (a."i" >= b."i" AND a."j" <= b."j") OR (a."i" <= b."i" AND a."j" >= b."j") ) )))",
         "A1;" + kAll},
    };
}

// Two cases come from each row of the table below, and the finders that only some children have
// are added by hand after the loop.
std::vector<SqlCase> childCases() {
    std::vector<SqlCase> out;
    // What differs between the child classes. The finders are static members of unrelated classes,
    // so each row carries them wrapped in functions of one common type; that is what lets a single
    // loop build the cases for all of them.
    struct Child {
        // The letters cover the business columns only. The key letter is the next one after them,
        // as in "abcd" with 'e' or "abcdefg" with 'h', and the number of letters agrees with the
        // span of attribute ids in the class table: 3861 to 3864 is four.
        std::string cls, table, letters;
        char key;
        // list and parent are joined into the finder's name, so "AACTVTCOMMENTSs" and
        // "ACTVT_ACTIVE" give getAACTVTCOMMENTSs_for_ACTVT_ACTIVE. The same list names are
        // expected again among the parent's child lists.
        std::string fk, list, parent;
        std::function<void(const std::string&)> byId;
        // Takes the parent's surrogate key, the number that the foreign key column holds, and not
        // the activity id that byId takes.
        std::function<void(std::int64_t)> byParent;
    };
    // The open and the closed children come in matching pairs with the same letters and key.
    // Within a pair the class, the table, the foreign key, the list and the parent all change, so
    // a new row has to be altered in each of those places and in both lambdas.
    const std::vector<Child> children = {
        {"SUP_MIRVOA_ACTVT_COMMENTS", "mirvo_1_0_a_actvt_comments", "abcd", 'e', "ACTVTACTIVE1FK", "AACTVTCOMMENTSs",
         "ACTVT_ACTIVE", [](const std::string& id) { SUP_MIRVOA_ACTVT_COMMENTS::findByACTVT_ID(id); },
         [](std::int64_t k) { SUP_MIRVOA_ACTVT_COMMENTS::getAACTVTCOMMENTSs_for_ACTVT_ACTIVE(k); }},
        {"SUP_MIRVOA_ACTVT_OBJECTIVES", "mirvo_1_0_a_actvt_objectives", "abcdefg", 'h', "ACTVTACTIVE1FK", "AACTVTOBJECTIVESs",
         "ACTVT_ACTIVE", [](const std::string& id) { SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(id); },
         [](std::int64_t k) { SUP_MIRVOA_ACTVT_OBJECTIVES::getAACTVTOBJECTIVESs_for_ACTVT_ACTIVE(k); }},
        {"SUP_MIRVOA_ACTVT_RESPONSIBLE", "mirvo_1_0_a_actvt_responsible", "abcdef", 'g', "ACTVTACTIVE1FK", "AACTVTRESPONSIBLEs",
         "ACTVT_ACTIVE", [](const std::string& id) { SUP_MIRVOA_ACTVT_RESPONSIBLE::findByACTVT_ID(id); },
         [](std::int64_t k) { SUP_MIRVOA_ACTVT_RESPONSIBLE::getAACTVTRESPONSIBLEs_for_ACTVT_ACTIVE(k); }},
        {"SUP_MIRVOA_ACTVT_RESULTS", "mirvo_1_0_a_actvt_results", "abcdefg", 'h', "ACTVTACTIVE1FK", "AACTVTRESULTSs",
         "ACTVT_ACTIVE", [](const std::string& id) { SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID(id); },
         [](std::int64_t k) { SUP_MIRVOA_ACTVT_RESULTS::getAACTVTRESULTSs_for_ACTVT_ACTIVE(k); }},
        {"SUP_MIRVOC_ACTVT_COMMENTS", "mirvo_1_0_c_actvt_comments", "abcd", 'e', "ACTVTCLOSED1FK", "CACTVTCOMMENTSs",
         "ACTVT_CLOSED", [](const std::string& id) { SUP_MIRVOC_ACTVT_COMMENTS::findByACTVT_ID(id); },
         [](std::int64_t k) { SUP_MIRVOC_ACTVT_COMMENTS::getCACTVTCOMMENTSs_for_ACTVT_CLOSED(k); }},
        {"SUP_MIRVOC_ACTVT_OBJECTIVES", "mirvo_1_0_c_actvt_objectives", "abcdefg", 'h', "ACTVTCLOSED1FK", "CACTVTOBJECTIVESs",
         "ACTVT_CLOSED", [](const std::string& id) { SUP_MIRVOC_ACTVT_OBJECTIVES::findByACTVT_ID(id); },
         [](std::int64_t k) { SUP_MIRVOC_ACTVT_OBJECTIVES::getCACTVTOBJECTIVESs_for_ACTVT_CLOSED(k); }},
        {"SUP_MIRVOC_ACTVT_RESPONSIBLE", "mirvo_1_0_c_actvt_responsible", "abcdef", 'g', "ACTVTCLOSED1FK", "CACTVTRESPONSIBLEs",
         "ACTVT_CLOSED", [](const std::string& id) { SUP_MIRVOC_ACTVT_RESPONSIBLE::findByACTVT_ID(id); },
         [](std::int64_t k) { SUP_MIRVOC_ACTVT_RESPONSIBLE::getCACTVTRESPONSIBLEs_for_ACTVT_CLOSED(k); }},
        {"SUP_MIRVOC_ACTVT_RESULTS", "mirvo_1_0_c_actvt_results", "abcdefg", 'h', "ACTVTCLOSED1FK", "CACTVTRESULTSs",
         "ACTVT_CLOSED", [](const std::string& id) { SUP_MIRVOC_ACTVT_RESULTS::findByACTVT_ID(id); },
         [](std::int64_t k) { SUP_MIRVOC_ACTVT_RESULTS::getCACTVTRESULTSs_for_ACTVT_CLOSED(k); }},
    };
    for (const auto& ch : children) {
        const std::string c = cols(ch.letters, ch.fk, ch.key, ch.table);
        const std::string v = V(ch.table, ch.key);
        // The function is copied into the lambda. The children table is local and gone by the time
        // the case runs, so capturing ch by reference would leave the case calling through a dead
        // object.
        out.push_back({"findByACTVT_ID", [f = ch.byId] { f("A1"); }, ch.cls, "findByACTVT_ID",
                       "select " + c + " WHERE " + v + R"( and ( x."a" = ?))", "A1;" + kAll});
        // The key is bound as a number and traced as 7; in front of the window. The expected text
        // differs from the finder above in small ways, with a lower-case "where" and no blanks
        // around the equals sign.
        out.push_back({"relationship finder", [f = ch.byParent] { f(7); }, ch.cls, "get" + ch.list + "_for_" + ch.parent,
                       "select " + c + " where " + v + " and ( x.\"" + ch.fk + "\"=?)", "7;" + kAll});
    }
    // These lists repeat letters, foreign key and key from the table above. If a column is added
    // to one of these children, both places have to change together, or the two groups of cases
    // will contradict each other.
    const std::string ac = cols("abcd", "ACTVTACTIVE1FK", 'e', "mirvo_1_0_a_actvt_comments");
    const std::string cc = cols("abcd", "ACTVTCLOSED1FK", 'e', "mirvo_1_0_c_actvt_comments");
    const std::string ar = cols("abcdefg", "ACTVTACTIVE1FK", 'h', "mirvo_1_0_a_actvt_results");
    const std::string cr = cols("abcdefg", "ACTVTCLOSED1FK", 'h', "mirvo_1_0_c_actvt_results");
    const std::string rs = cols("abcdef", "ACTVTACTIVE1FK", 'g', "mirvo_1_0_a_actvt_responsible");
    // The finders by kind sort by b and those by lead do not sort at all. The lookup of one
    // responsible person expects just its two arguments, without the window. Both lead cases pass
    // a std::string explicitly, as the parameter is listed below as string? and not as string.
    out.insert(out.end(),
               {
                   {"comments by kind", [] { SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId("A1", "ZP01"); },
                    "SUP_MIRVOA_ACTVT_COMMENTS", "findByActvtIdAndTxtId",
                    "select " + ac + " WHERE " + V("mirvo_1_0_a_actvt_comments", 'e') +
                        R"( and ( x."a" = ? AND x."d" = ?)  ORDER BY x."b")",
                    "A1;ZP01;" + kAll},
                   {"closed comments by kind", [] { SUP_MIRVOC_ACTVT_COMMENTS::findByActvtIdAndTxtId("A1", "ZP01"); },
                    "SUP_MIRVOC_ACTVT_COMMENTS", "findByActvtIdAndTxtId",
                    "select " + cc + " WHERE " + V("mirvo_1_0_c_actvt_comments", 'e') +
                        R"( and ( x."a" = ? AND x."d" = ?)  ORDER BY x."b")",
                    "A1;ZP01;" + kAll},
                   {"results by lead", [] { SUP_MIRVOA_ACTVT_RESULTS::findByLeadId(std::string("L1")); },
                    "SUP_MIRVOA_ACTVT_RESULTS", "findByLeadId",
                    "select " + ar + " WHERE " + V("mirvo_1_0_a_actvt_results", 'h') + R"( and ( x."f" = ?))", "L1;" + kAll},
                   {"closed results by lead", [] { SUP_MIRVOC_ACTVT_RESULTS::findByLeadId(std::string("L1")); },
                    "SUP_MIRVOC_ACTVT_RESULTS", "findByLeadId",
                    "select " + cr + " WHERE " + V("mirvo_1_0_c_actvt_results", 'h') + R"( and ( x."f" = ?))", "L1;" + kAll},
                   {"responsible of a user", [] { SUP_MIRVOA_ACTVT_RESPONSIBLE::findByActvtidAndResponsible("A1", "U1"); },
                    "SUP_MIRVOA_ACTVT_RESPONSIBLE", "findByActvtidAndResponsible",
                    "SELECT " + rs + " WHERE " + V("mirvo_1_0_a_actvt_responsible", 'g') + R"( and ( x."a" = ? AND x."d" = ?))",
                    "A1;U1;"},
               });
    return out;
}

// The closed activities answer to similar finders, but over their own letters: the activity id is
// a instead of b and the partner is j instead of l. Both load controls are covered here too, since
// they share one shape: two business columns and the key c.
std::vector<SqlCase> closedAndLoadControlCases() {
    using C = SUP_MIRVOACTVT_CLOSED;
    const std::string c = "SUP_MIRVOACTVT_CLOSED";
    // Same open parenthesis as for the open activities, to be closed by each case, but built on
    // the closed table's clause. Using the open one here would look up keys in the wrong companion
    // table.
    const std::string W = " WHERE " + kClosedV + " and ( ";
    const std::string ld = cols("ab", "", 'c', "mirvo_1_0_actvt_active_ldctrl");
    const std::string ldV = V("mirvo_1_0_actvt_active_ldctrl", 'c');
    const std::string cl = cols("ab", "", 'c', "mirvo_1_0_actvt_close_ldctrl");
    const std::string clV = V("mirvo_1_0_actvt_close_ldctrl", 'c');
    // The last finished visit is found without a status condition and in descending order of p and
    // q, the closing date and time in this table. In the intersection case nothing excludes the
    // row itself: with its days and times filled in, A1 fulfils every comparison with itself, so
    // the statement returns it along with the others. The open version has a status condition on b
    // as well, which drops rows in E0001.
    return {
        {"closed findAll", [] { C::findAll(); }, c, "findAll", "select " + kClosed + " where " + kClosedV, kAll},
        {"closed findByPrimaryKey", [] { C::findByPrimaryKey("A1"); }, c, "findByPrimaryKey",
         "SELECT " + kClosed + W + R"(x."a" = ?))", "A1;"},
        {"closed findByPlanInterval",
         [] { C::findByPlanInterval(mobile::Date::fromText("2026-03-01"), mobile::Date::fromText("2026-03-31")); }, c,
         "findByPlanInterval", "select " + kClosed + W + R"(x."f" >= ? AND x."f" <= ? AND x."g"<= ?))",
         "2026-03-01;2026-03-31;2026-03-31;" + kAll},
        {"closed findByBusinessPartner", [] { C::findByBusinessPartner("P1"); }, c, "findByBusinessPartner",
         "select " + kClosed + W + R"(x."j" = ?))", "P1;" + kAll},
        {"closed findLastFinishedForBusinessPartner", [] { C::findLastFinishedForBusinessPartner("P1"); }, c,
         "findLastFinishedForBusinessPartner", "SELECT " + kClosed + W + R"(x."j" = ?)  ORDER BY x."p" DESC , x."q" DESC)",
         "P1;"},
        // Over its own table (the open activities' table holds other fields under the same letters).
        {"closed findIntersectingActivities", [] { C::findIntersectingActivities("A1"); }, c, "findIntersectingActivities",
         "select " + kClosed +
             R"( WHERE x."a" IN ( select b."a" from "mirvo_1_0_actvt_closed" a , "mirvo_1_0_actvt_closed" b where ((()" +
             vis('b', kClosedT, 'z') + ")) and ((" + vis('a', kClosedT, 'z') + ")) and ((" + vis('x', kClosedT, 'z') +
             R"())) and ( a."a" =? AND a."f" = b."f" AND a."g" = b."g" AND ( (a."h" <= b."h" AND a."i" >= b."h") OR (a."h" <= b."i" AND a."i" >= b."i") OR (a."h" >= b."h" AND a."i" <= b."i") OR (a."h" <= b."h" AND a."i" >= b."i") ) )))",
         "A1;" + kAll},
        {"open load control findAll", [] { SUP_MIRVOACTVT_ACTIVE_LDCTRL::findAll(); }, "SUP_MIRVOACTVT_ACTIVE_LDCTRL", "findAll",
         "select " + ld + " where " + ldV, kAll},
        {"open load control by activity", [] { SUP_MIRVOACTVT_ACTIVE_LDCTRL::findByACTVT_ID("A1"); },
         "SUP_MIRVOACTVT_ACTIVE_LDCTRL", "findByACTVT_ID", "select " + ld + " WHERE " + ldV + R"( and ( x."a" = ?))",
         "A1;" + kAll},
        {"open load control by user", [] { SUP_MIRVOACTVT_ACTIVE_LDCTRL::findByUSERID("U1"); }, "SUP_MIRVOACTVT_ACTIVE_LDCTRL",
         "findByUSERID", "select " + ld + " WHERE " + ldV + R"( and ( x."b" = ?))", "U1;" + kAll},
        {"open load control by key", [] { SUP_MIRVOACTVT_ACTIVE_LDCTRL::findByPrimaryKey("A1", "U1"); },
         "SUP_MIRVOACTVT_ACTIVE_LDCTRL", "findByPrimaryKey",
         "SELECT " + ld + " WHERE " + ldV + R"( and ( x."a" = ? AND x."b" = ?))", "A1;U1;"},
        {"closed load control findAll", [] { SUP_MIRVOACTVT_CLOSE_LDCTRL::findAll(); }, "SUP_MIRVOACTVT_CLOSE_LDCTRL", "findAll",
         "select " + cl + " where " + clV, kAll},
        {"closed load control by activity", [] { SUP_MIRVOACTVT_CLOSE_LDCTRL::findByACTVT_ID("A1"); },
         "SUP_MIRVOACTVT_CLOSE_LDCTRL", "findByACTVT_ID", "select " + cl + " WHERE " + clV + R"( and ( x."a" = ?))",
         "A1;" + kAll},
        {"closed load control by user", [] { SUP_MIRVOACTVT_CLOSE_LDCTRL::findByUSERID("U1"); }, "SUP_MIRVOACTVT_CLOSE_LDCTRL",
         "findByUSERID", "select " + cl + " WHERE " + clV + R"( and ( x."b" = ?))", "U1;" + kAll},
    };
}

// These classes do not allow pending changes, so their statements have neither the pending columns
// nor the visibility clause. That is why the column lists are written out: cols would add both the
// pending and the replay columns.
std::vector<SqlCase> listCases() {
    const std::string obj = R"(x."a",x."b",x."c",x."d",x."e",x."f" FROM "mirvo_1_0_actvt_objective_cust" x)";
    const std::string res = R"(x."a",x."b",x."c",x."d",x."e",x."f" FROM "mirvo_1_0_actvt_result_cust" x)";
    const std::string dur = R"(x."a",x."b",x."c" FROM "mirvo_1_0_actvt_procdur_cust" x)";
    const std::string emp = R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g" FROM "mirvo_1_0_employee" x)";
    // The pattern finders bind the text as given, wildcard included: ZP% arrives in the trace as
    // ZP%, so adding the percent sign is up to the caller. The lead results have 'ACTIVACION' in
    // the statement itself, which leaves the type as their only argument. The lookups by code bind
    // type, code and group to a, b and d, skipping c.
    return {
        {"objectives by type", [] { SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE("ZP10"); }, "SUP_MIRVOACTVT_OBJECTIVE_CUST",
         "findByACTVT_TYPE", "select " + obj + R"( WHERE x."a" = ? ORDER BY x."e" , x."b")", "ZP10;" + kAll},
        {"objectives by pattern", [] { SUP_MIRVOACTVT_OBJECTIVE_CUST::findByPrefACTVT_TYPE("ZP%"); },
         "SUP_MIRVOACTVT_OBJECTIVE_CUST", "findByPrefACTVT_TYPE",
         "select " + obj + R"( WHERE x."a" LIKE ? ORDER BY x."e" , x."b")", "ZP%;" + kAll},
        {"objective by code", [] { SUP_MIRVOACTVT_OBJECTIVE_CUST::findByActvtTypeAndObjCode("ZP10", "0010", "ZO100010"); },
         "SUP_MIRVOACTVT_OBJECTIVE_CUST", "findByActvtTypeAndObjCode",
         "SELECT " + obj + R"( WHERE x."a" = ? AND x."b" = ? AND x."d" = ?)", "ZP10;0010;ZO100010;"},
        {"results by type", [] { SUP_MIRVOACTVT_RESULT_CUST::findByACTVT_TYPE("ZP10"); }, "SUP_MIRVOACTVT_RESULT_CUST",
         "findByACTVT_TYPE", "select " + res + R"( WHERE x."a" = ? ORDER BY x."e" , x."b")", "ZP10;" + kAll},
        {"results by pattern", [] { SUP_MIRVOACTVT_RESULT_CUST::findByPrefACTVT_TYPE("ZP%"); }, "SUP_MIRVOACTVT_RESULT_CUST",
         "findByPrefACTVT_TYPE", "select " + res + R"( WHERE x."a" LIKE ? ORDER BY x."e" , x."b")", "ZP%;" + kAll},
        {"lead results", [] { SUP_MIRVOACTVT_RESULT_CUST::getResultsRelatedToLeadsByActvt("ZP10"); },
         "SUP_MIRVOACTVT_RESULT_CUST", "getResultsRelatedToLeadsByActvt",
         "select " + res + R"( WHERE x."a" = ? AND x."e" = 'ACTIVACION')", "ZP10;" + kAll},
        {"result by code", [] { SUP_MIRVOACTVT_RESULT_CUST::findByActvtTypeAndResCode("ZP10", "0020", "ZR400020"); },
         "SUP_MIRVOACTVT_RESULT_CUST", "findByActvtTypeAndResCode",
         "SELECT " + res + R"( WHERE x."a" = ? AND x."b" = ? AND x."d" = ?)", "ZP10;0020;ZR400020;"},
        {"durations", [] { SUP_MIRVOACTVT_PROCDUR_CUST::findAll(); }, "SUP_MIRVOACTVT_PROCDUR_CUST", "findAll", "select " + dur,
         kAll},
        {"duration of a type", [] { SUP_MIRVOACTVT_PROCDUR_CUST::findByPrimaryKey("ZP10"); }, "SUP_MIRVOACTVT_PROCDUR_CUST",
         "findByPrimaryKey", "SELECT " + dur + R"( WHERE x."a" = ?)", "ZP10;"},
        {"durations by pattern", [] { SUP_MIRVOACTVT_PROCDUR_CUST::findByPrefACTVT_TYPE("ZP%"); }, "SUP_MIRVOACTVT_PROCDUR_CUST",
         "findByPrefACTVT_TYPE", "select " + dur + R"( WHERE x."a" LIKE ?)", "ZP%;" + kAll},
        {"statuses", [] { SUP_MIRVOACTVT_STATUS_CUST::findAll(); }, "SUP_MIRVOACTVT_STATUS_CUST", "findAll",
         R"(select x."a",x."b",x."c" FROM "mirvo_1_0_actvt_status_cust" x)", kAll},
        {"status by code", [] { SUP_MIRVOACTVT_STATUS_CUST::findByPrimaryKey("E0001"); }, "SUP_MIRVOACTVT_STATUS_CUST",
         "findByPrimaryKey", R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_actvt_status_cust" x WHERE x."a" = ?)", "E0001;"},
        {"priorities", [] { SUP_MIRVOACTVT_PRIORITY_CUST::findAll(); }, "SUP_MIRVOACTVT_PRIORITY_CUST", "findAll",
         R"(select x."a",x."b",x."c" FROM "mirvo_1_0_actvt_priority_cust" x)", kAll},
        {"priority by code", [] { SUP_MIRVOACTVT_PRIORITY_CUST::findByPrimaryKey("1"); }, "SUP_MIRVOACTVT_PRIORITY_CUST",
         "findByPrimaryKey", R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_actvt_priority_cust" x WHERE x."a" = ?)", "1;"},
        {"directory", [] { SUP_MIRVOEMPLOYEE::findAll(); }, "SUP_MIRVOEMPLOYEE", "findAll", "select " + emp, kAll},
        {"directory entry", [] { SUP_MIRVOEMPLOYEE::findByPrimaryKey("REPRE01"); }, "SUP_MIRVOEMPLOYEE", "findByPrimaryKey",
         "SELECT " + emp + R"( WHERE x."a" = ?)", "REPRE01;"},
    };
}

// The body is empty: what the tests share comes from the two bases. Of the tests below only the
// first calls finders; the others read metadata and need no rows.
class ActivityTranscriptionTest : public transcription::Traced<ActivityTest> {};

TEST_F(ActivityTranscriptionTest, FinderStatementsAndArguments) {
    // The order of the groups has no meaning for the result. Each case states its full expectation
    // and none relies on an earlier one having run.
    std::vector<SqlCase> cases = openCases();
    // The braces form a list of three vectors of the same type, so another group can be added here
    // as long as its function returns std::vector<SqlCase> as well.
    for (auto more : {childCases(), closedAndLoadControlCases(), listCases()})
        cases.insert(cases.end(), more.begin(), more.end());
    for (const auto& c : cases) {
        // Names the class next to the case, because texts such as findByACTVT_ID occur once for
        // every child class and would not tell which one failed.
        SCOPED_TRACE(c.className + " " + c.what);
        transcription::expectTracedStatement(c.run, c.className, c.finder, c.statement, c.parameters);
    }
}

// The expected description of one entity class. The values are written as literals and not derived
// from one another, so that a changed id or name is noticed instead of being followed.
struct ClassCase {
    // Held by reference, so metaData() has to return an object that lives on after the table is
    // built. The reference also makes the struct impossible to assign, which is fine for a vector
    // that is filled once from its initialiser and only read.
    const mobile::EntityMetaData& meta;
    int classId;
    std::string name, table, group;
    // True for the activities, their children and the load controls, whose statements carry the
    // visibility clause; false for the employee directory and the customizing tables, whose
    // statements do not.
    bool pendingAllowed;
    std::vector<std::string> lists;                                  // child lists, in order
    // Must hold exactly two entries, since the test reads index 0 and 1 without checking the size.
    // Together they pin both ends of the id range: for the open activity 70 to 93, which leaves
    // room for 24 attributes, the number of letters in its column list.
    std::vector<std::pair<std::string, std::int32_t>> firstAndLast;  // the first and the last business attribute
};

TEST_F(ActivityTranscriptionTest, ClassIdsTablesGroupsAndLists) {
    // Class ids are not in running order here, because the rows are grouped by subject. The ids
    // missing between 0 and 7 belong to the pull queries, which are checked with the companions:
    // 2, 3, 5 and 7.
    const std::vector<ClassCase> cases = {
        {SUP_MIRVOACTVT_ACTIVE::metaData(),
         0,
         "ACTVT_ACTIVE",
         "mirvo_1_0_actvt_active",
         "SyncGrpActvtActive",
         true,
         {"AACTVTCOMMENTSs", "AACTVTOBJECTIVESs", "AACTVTRESPONSIBLEs", "AACTVTRESULTSs"},
         {{"COMPANY_NAME", 70}, {"POST_CODE", 93}}},
        {SUP_MIRVOACTVT_ACTIVE_LDCTRL::metaData(),
         1,
         "ACTVT_ACTIVE_LDCTRL",
         "mirvo_1_0_actvt_active_ldctrl",
         "SyncGrpActiveActvtLoadCtrl",
         true,
         {},
         {{"ACTVT_ID", 928}, {"USERID", 929}}},
        {SUP_MIRVOACTVT_CLOSED::metaData(),
         4,
         "ACTVT_CLOSED",
         "mirvo_1_0_actvt_closed",
         "SyncGrpActvtClosed",
         true,
         {"CACTVTCOMMENTSs", "CACTVTOBJECTIVESs", "CACTVTRESPONSIBLEs", "CACTVTRESULTSs"},
         {{"ACTVT_ID", 377}, {"POST_CODE", 400}}},
        {SUP_MIRVOACTVT_CLOSE_LDCTRL::metaData(),
         6,
         "ACTVT_CLOSE_LDCTRL",
         "mirvo_1_0_actvt_close_ldctrl",
         "SyncGrpClosedActvtLoadCtrl",
         true,
         {},
         {{"ACTVT_ID", 980}, {"USERID", 981}}},
        {SUP_MIRVOA_ACTVT_COMMENTS::metaData(),
         21,
         "A_ACTVT_COMMENTS",
         "mirvo_1_0_a_actvt_comments",
         "SyncGrpActvtActive",
         true,
         {},
         {{"ACTVT_ID", 3861}, {"TEXTID", 3864}}},
        {SUP_MIRVOA_ACTVT_OBJECTIVES::metaData(),
         22,
         "A_ACTVT_OBJECTIVES",
         "mirvo_1_0_a_actvt_objectives",
         "SyncGrpActvtActive",
         true,
         {},
         {{"ACTVT_ID", 3923}, {"AMOUNT", 3929}}},
        {SUP_MIRVOA_ACTVT_RESPONSIBLE::metaData(),
         23,
         "A_ACTVT_RESPONSIBLE",
         "mirvo_1_0_a_actvt_responsible",
         "SyncGrpActvtActive",
         true,
         {},
         {{"ACTVT_ID", 3976}, {"BP_ROLE_TYPE", 3981}}},
        {SUP_MIRVOA_ACTVT_RESULTS::metaData(),
         24,
         "A_ACTVT_RESULTS",
         "mirvo_1_0_a_actvt_results",
         "SyncGrpActvtActive",
         true,
         {},
         {{"ACTVT_ID", 4019}, {"AMOUNT", 4025}}},
        {SUP_MIRVOC_ACTVT_COMMENTS::metaData(),
         35,
         "C_ACTVT_COMMENTS",
         "mirvo_1_0_c_actvt_comments",
         "SyncGrpActvtClosed",
         true,
         {},
         {{"ACTVT_ID", 4095}, {"TEXTID", 4098}}},
        {SUP_MIRVOC_ACTVT_OBJECTIVES::metaData(),
         36,
         "C_ACTVT_OBJECTIVES",
         "mirvo_1_0_c_actvt_objectives",
         "SyncGrpActvtClosed",
         true,
         {},
         {{"ACTVT_ID", 4133}, {"AMOUNT", 4139}}},
        {SUP_MIRVOC_ACTVT_RESPONSIBLE::metaData(),
         37,
         "C_ACTVT_RESPONSIBLE",
         "mirvo_1_0_c_actvt_responsible",
         "SyncGrpActvtClosed",
         true,
         {},
         {{"ACTVT_ID", 4171}, {"BP_ROLE_TYPE", 4176}}},
        {SUP_MIRVOC_ACTVT_RESULTS::metaData(),
         38,
         "C_ACTVT_RESULTS",
         "mirvo_1_0_c_actvt_results",
         "SyncGrpActvtClosed",
         true,
         {},
         {{"ACTVT_ID", 4207}, {"AMOUNT", 4213}}},
        {SUP_MIRVOEMPLOYEE::metaData(),
         49,
         "EMPLOYEE",
         "mirvo_1_0_employee",
         "SyncGrpEmployee",
         false,
         {},
         {{"PARTNER", 1756}, {"EMAIL", 1761}}},
        {SUP_MIRVOACTVT_OBJECTIVE_CUST::metaData(),
         8,
         "ACTVT_OBJECTIVE_CUST",
         "mirvo_1_0_actvt_objective_cust",
         "SyncGrpCustData",
         false,
         {},
         {{"ACTVT_TYPE", 1027}, {"GRUPPE_DESC", 1031}}},
        {SUP_MIRVOACTVT_PRIORITY_CUST::metaData(),
         9,
         "ACTVT_PRIORITY_CUST",
         "mirvo_1_0_actvt_priority_cust",
         "SyncGrpCustData",
         false,
         {},
         {{"ACTVT_PRIORITY", 1061}, {"ACTVT_PRIORITY_DESC", 1062}}},
        {SUP_MIRVOACTVT_PROCDUR_CUST::metaData(),
         10,
         "ACTVT_PROCDUR_CUST",
         "mirvo_1_0_actvt_procdur_cust",
         "SyncGrpCustData",
         false,
         {},
         {{"PROCESS_TYPE", 1085}, {"DURATION", 1086}}},
        {SUP_MIRVOACTVT_RESULT_CUST::metaData(),
         11,
         "ACTVT_RESULT_CUST",
         "mirvo_1_0_actvt_result_cust",
         "SyncGrpCustData",
         false,
         {},
         {{"ACTVT_TYPE", 1111}, {"GRUPPE_DESC", 1115}}},
        {SUP_MIRVOACTVT_STATUS_CUST::metaData(),
         12,
         "ACTVT_STATUS_CUST",
         "mirvo_1_0_actvt_status_cust",
         "SyncGrpCustData",
         false,
         {},
         {{"ACTVT_STS_COD", 1148}, {"ACTVT_STS_DESC", 1149}}},
    };
    const auto& package = SUP_MIRVOPackage::metaData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.meta.classId(), c.classId);
        EXPECT_EQ(c.meta.name(), c.name);
        EXPECT_EQ(c.meta.table(), c.table);
        EXPECT_EQ(c.meta.group(), c.group);
        EXPECT_EQ(c.meta.pendingAllowed(), c.pendingAllowed);
        // The package knows a class by its full name, while the metadata and the group lists use
        // the name without the prefix. Comparing with an optional makes an unknown id an ordinary
        // mismatch and not an access to an empty value.
        EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>("SUP_MIRVO" + c.name));
        // Groups are searched by name from the front, as pairs of a group name and its member
        // classes. Several classes share one group: the open activity and its four children are
        // all in SyncGrpActvtActive.
        const auto group =
            std::find_if(package.groups().begin(), package.groups().end(), [&](const auto& g) { return g.first == c.group; });
        // The next line dereferences the iterator, so a missing group has to stop here. Stopping
        // leaves the whole test, which means the classes after this one are not checked in that
        // run.
        ASSERT_NE(group, package.groups().end());
        EXPECT_NE(std::find(group->second.begin(), group->second.end(), c.name), group->second.end());
        // front() on an empty list is undefined behaviour, so this has to be settled before the
        // two checks below.
        ASSERT_FALSE(c.meta.attributes().empty());
        EXPECT_EQ(c.meta.attributes().front().name(), c.firstAndLast[0].first);
        EXPECT_EQ(c.meta.attributes().front().id(), c.firstAndLast[0].second);
        // The last business attribute is looked up by name and not taken from the back of the
        // list, because pending, the key and other bookkeeping attributes follow it. After USERID
        // in the closed load control, for instance, eleven more are expected.
        const auto* last = c.meta.attribute(c.firstAndLast[1].first);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->id(), c.firstAndLast[1].second);
        // A relationship refers to its attribute by a handle, which is resolved to a name here.
        // Those that are not lists are skipped, so a single-valued link does not count as a child
        // list.
        std::vector<std::string> lists;
        for (const auto& r : c.meta.relationships())
            if (r.isList) lists.push_back(c.meta.attribute(r.attribute).name());
        // Comparing whole vectors checks number and order as well as names. A class without
        // children must yield an empty list.
        EXPECT_EQ(lists, c.lists);
    }
}

TEST_F(ActivityTranscriptionTest, OpenActivityAttributesAndColumns) {
    using transcription::Attr;
    // One complete attribute list, in order, stands for the shape of the changeable classes. The
    // key's id 982 follows directly on the two business ids, yet the key comes only after the
    // pending, replay and operation attributes. For the two text columns the number after the
    // letter is a quarter of the declared size: 10 for varchar(40), 12 for varchar(48).
    transcription::checkAttributes(SUP_MIRVOACTVT_CLOSE_LDCTRL::metaData(),
                                   {{"ACTVT_ID", 980, "string", "varchar(40)", "a", 10},
                                    {"USERID", 981, "string", "varchar(48)", "b", 12},
                                    {"pending", 20001, "boolean", "tinyint", "pending", -1},
                                    {"pendingChange", 20002, "char", "char(1)", "_pc", 1},
                                    {"replayPending", 20005, "long", "decimal(20,0)", "_rp", -1},
                                    {"replayFailure", 20006, "long", "decimal(20,0)", "_rf", -1},
                                    {"cvpOperation", 8676, "bigString?", "long varchar", "cvp_operation_header", -1},
                                    {"cvpOperationLobs", 8677, "bigString?", "long varchar", "cvp_operation_lobs", -1},
                                    {"surrogateKey", 982, "long", "decimal(20,0)", "c", -1, "null", false, true},
                                    {"replayCounter", 20004, "long", "decimal(20,0)", "_rc", -1},
                                    {"disableSubmit", 20003, "boolean", "tinyint", "_ds", -1},
                                    {"cvpOperationLength", 15014, "long", "decimal(20,0)", "cvpOperation_length", -1},
                                    {"cvpOperationLobsLength", 15015, "long", "decimal(20,0)", "cvpOperationLobs_length", -1}});
    // Business columns of both activity tables: the same fields under other letters.
    struct Col {
        // Plain C strings are enough as long as the accessors return std::string. Were they to
        // return const char* too, EXPECT_EQ would compare addresses and not text.
        const char* name;
        const char* open;
        const char* closed;
        const char* sqlType;
    };
    // A selection, not the full list of columns. It shows why letters cannot be carried over
    // between the tables: l is BP_NUMBER in the open table but BP_ROL in the closed one, so a
    // partner condition on l would run there without an error and compare the role. Only STREET,
    // POST_CODE and the key keep their letter.
    const Col columns[] = {
        {"COMPANY_NAME", "a", "w", "varchar(160)"}, {"ACTVT_ID", "b", "a", "varchar(40)"},
        {"ACTVT_TYPE", "c", "b", "varchar(16)"},    {"BP_NUMBER", "l", "j", "varchar(40)"},
        {"BP_ROL", "m", "l", "varchar(24)"},        {"STATUS", "n", "m", "varchar(20)"},
        {"CLOUSURE_DATE", "q", "p", "date"},        {"CLOUSURE_TIME", "r", "q", "time"},
        {"CRUSR", "w", "v", "varchar(48)"},         {"STREET", "x", "x", "varchar(240)"},
        {"POST_CODE", "y", "y", "varchar(40)"},     {"surrogateKey", "z", "z", "decimal(20,0)"},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.name);
        const auto* o = SUP_MIRVOACTVT_ACTIVE::metaData().attribute(c.name);
        const auto* k = SUP_MIRVOACTVT_CLOSED::metaData().attribute(c.name);
        // Both pointers are used below, so an attribute missing on either side ends the test here.
        ASSERT_TRUE(o && k);
        EXPECT_EQ(o->column(), c.open);
        EXPECT_EQ(k->column(), c.closed);
        // One expected type serves both tables, so a field that is widened in one of them only is
        // reported.
        EXPECT_EQ(o->sqlType(), c.sqlType);
        EXPECT_EQ(k->sqlType(), c.sqlType);
    }
}

// Each of the four loadable classes has two companions: a parameters class that holds the user id,
// and a pull query class with an id and a user id parameter. The children have no row here.
TEST_F(ActivityTranscriptionTest, CompanionIds) {
    struct Case {
        std::string entity;
        int parametersClassId;
        // Follows the table of the class itself, with co_ in front and sp behind:
        // mirvo_1_0_actvt_closed becomes co_mirvo_1_0_actvt_closedsp. The pull query's table has
        // _pull_pq appended instead.
        std::string parametersTable;
        std::int32_t userIdId;
        const mobile::EntityMetaData& pullQuery;
        int pullQueryClassId;
        std::string pullQueryTable;
        std::int32_t idId, paramId;
        // The size differs by kind of class: varchar(300) for the two activity classes and
        // varchar(48) for the load controls, the latter equal to their USERID column. Do not align
        // the four rows.
        std::string paramSqlType;
    };
    const Case cases[] = {
        {"ACTVT_ACTIVE", 180, "co_mirvo_1_0_actvt_activesp", 5948, SUP_MIRVOACTVT_ACTIVE_pull_pq::metaData(), 3,
         "mirvo_1_0_actvt_active_pull_pq", 5960, 5965, "varchar(300)"},
        {"ACTVT_ACTIVE_LDCTRL", 187, "co_mirvo_1_0_actvt_active_ldctrlsp", 6207, SUP_MIRVOACTVT_ACTIVE_LDCTRL_pull_pq::metaData(),
         2, "mirvo_1_0_actvt_active_ldctrl_pull_pq", 6219, 6224, "varchar(48)"},
        {"ACTVT_CLOSED", 181, "co_mirvo_1_0_actvt_closedsp", 5985, SUP_MIRVOACTVT_CLOSED_pull_pq::metaData(), 5,
         "mirvo_1_0_actvt_closed_pull_pq", 5997, 6002, "varchar(300)"},
        {"ACTVT_CLOSE_LDCTRL", 188, "co_mirvo_1_0_actvt_close_ldctrlsp", 6244, SUP_MIRVOACTVT_CLOSE_LDCTRL_pull_pq::metaData(), 7,
         "mirvo_1_0_actvt_close_ldctrl_pull_pq", 6256, 6261, "varchar(48)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parametersTable);
        // The parameters class is looked up through the package by its composed name, so this also
        // proves that it is registered there. The pull query is reached directly through its own
        // type. An unknown name gives a null pointer, which ends the test on the next line.
        const mobile::EntityMetaData* parameters = SUP_MIRVOPackage::metaData().entity(c.entity + "SynchronizationParameters");
        ASSERT_TRUE(parameters);
        const auto& pm = *parameters;
        EXPECT_EQ(pm.classId(), c.parametersClassId);
        EXPECT_EQ(pm.table(), c.parametersTable);
        ASSERT_TRUE(pm.attribute("SyncpUserid"));
        EXPECT_EQ(pm.attribute("SyncpUserid")->id(), c.userIdId);
        EXPECT_EQ(c.pullQuery.classId(), c.pullQueryClassId);
        EXPECT_EQ(c.pullQuery.table(), c.pullQueryTable);
        EXPECT_EQ(c.pullQuery.attribute("id")->id(), c.idId);
        EXPECT_EQ(c.pullQuery.attribute("SyncpUseridParam")->id(), c.paramId);
        EXPECT_EQ(c.pullQuery.attribute("SyncpUseridParam")->sqlType(), c.paramSqlType);
    }
}

// Turns each operation into one line so that a whole list can be compared at once and a difference
// is readable in the failure message. The comment operation that creates with one parameter
// becomes "ACTVT_UPSERT_COMMENT C (IM_TEXT string)"; a finder has no letter, only its parameters.
std::vector<std::string> operationNames(const mobile::EntityMetaData& m) {
    std::vector<std::string> out;
    for (const auto& o : m.operations()) {
        std::string line = o.name;
        // The flags are tested independently and in a fixed order, so an operation carrying two of
        // them would read "C U" and fail against an expected single letter.
        if (o.create) line += " C";
        if (o.update) line += " U";
        if (o.del) line += " D";
        for (const auto& p : o.parameters) line += " (" + p.name + " " + p.dataType + ")";
        out.push_back(line);
    }
    return out;
}

TEST_F(ActivityTranscriptionTest, OperationLists) {
    // The operations that the changeable classes have in common, in the order they are expected
    // after the class's own. Editing an entry here changes the expectation for all of those
    // classes at once.
    const std::vector<std::string> changeableTail = {"refresh",
                                                     "_pk",
                                                     "submitPending",
                                                     "cancelPending",
                                                     "submitPendingOperations",
                                                     "cancelPendingOperations",
                                                     "save",
                                                     "findWithQuery (query query)",
                                                     "getSize (query query)"};
    // The head is taken by value, so it can be extended and returned without touching the caller's
    // list. Calls can be nested: the open activity first appends its filter and size operations,
    // two for each of its four child lists, to the common tail and then puts the result behind its
    // own operations.
    auto with = [&](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // The planner's name filters are members over their statements, so they are not in the open
    // activity's list; the rest keeps the model's order.
    EXPECT_EQ(
        operationNames(SUP_MIRVOACTVT_ACTIVE::metaData()),
        with({"findAll", "findByPrimaryKey (ACTVT_ID string)", "findByPlanInterval (date_ini date?) (date_fin date?)",
              "findByBuinessPartner (bp_number string)",
              "findPlannedForBusinessPartnerFrom (bp_number string) (desde date) (hora time)", "findByStatus (status string)",
              "findLastFinishedForBusinessPartner (bp_number string)", "findOpenActvtByBusinessPartner (BP_NUMBER string)",
              "findIntersectingActivities (ACTVT_ID string)", "PLAN_ACTVT U", "CLOSE_ACTVT U", "ACTVT_LOAD_GEN_DATA C",
              "UPDATE_ACTVT U", "CREATE_ACTVT C", "RESET_PLAN_ACTVT U"},
             with(changeableTail, {"getAACTVTCOMMENTSsFilterBy (query query)", "getAACTVTCOMMENTSsSize (query query)",
                                   "getAACTVTOBJECTIVESsFilterBy (query query)", "getAACTVTOBJECTIVESsSize (query query)",
                                   "getAACTVTRESPONSIBLEsFilterBy (query query)", "getAACTVTRESPONSIBLEsSize (query query)",
                                   "getAACTVTRESULTSsFilterBy (query query)", "getAACTVTRESULTSsSize (query query)"})));
    // For a child the relationship finder closes its own part, right before the common tail.
    // Creating and updating a comment take the text as a parameter, while deleting takes none.
    EXPECT_EQ(operationNames(SUP_MIRVOA_ACTVT_COMMENTS::metaData()),
              with({"findByACTVT_ID (ACTVT_ID string)", "findByActvtIdAndTxtId (actvtid string) (txtid string)",
                    "ACTVT_DEL_COMMENT_FROM_CDB D", "ACTVT_UPSERT_COMMENT C (IM_TEXT string)",
                    "ACTVT_UPDATE_COMMENTS U (IM_TEXT string)", "getAACTVTCOMMENTSs_for_ACTVT_ACTIVE (surrogateKey long?)"},
                   changeableTail));
    EXPECT_EQ(operationNames(SUP_MIRVOA_ACTVT_RESULTS::metaData()),
              with({"findByACTVT_ID (ACTVT_ID string)", "findByLeadId (lead_id string?)", "ACTVT_ADD_RESULT C",
                    "ACTVT_DEL_RESULT D", "ACTVT_UPDATE_RESULT U", "getAACTVTRESULTSs_for_ACTVT_ACTIVE (surrogateKey long?)"},
                   changeableTail));
    EXPECT_EQ(operationNames(SUP_MIRVOACTVT_ACTIVE_LDCTRL::metaData()),
              with({"findAll", "findByACTVT_ID (ACTVT_ID string)", "findByUSERID (USERID string)",
                    "findByPrimaryKey (ACTVT_ID string) (USERID string)", "LOAD_ACTIVE_ACTVT_LDCTRL C (IM_ACTIVE string)"},
                   changeableTail));
    // Unlike the open load control, this one is expected without findByPrimaryKey, and the
    // statement cases above accordingly have none for it.
    EXPECT_EQ(operationNames(SUP_MIRVOACTVT_CLOSE_LDCTRL::metaData()),
              with({"findAll", "findByACTVT_ID (ACTVT_ID string)", "findByUSERID (USERID string)",
                    "LOAD_ACTVT_CLOSED C (IM_ACTIVE string)"},
                   changeableTail));
    EXPECT_EQ(operationNames(SUP_MIRVOC_ACTVT_RESPONSIBLE::metaData()),
              with({"findByACTVT_ID (ACTVT_ID string)", "LOAD_ACTVT_RESPONSIBLE C",
                    "getCACTVTRESPONSIBLEs_for_ACTVT_CLOSED (surrogateKey long?)"},
                   changeableTail));
    // A class that cannot be changed has no submit, cancel or save operations, so the common tail
    // does not fit and the list is given in full. The parentheses around the vector are needed:
    // braces do not shield commas from the preprocessor, and EXPECT_EQ would see too many
    // arguments.
    EXPECT_EQ(operationNames(SUP_MIRVOACTVT_OBJECTIVE_CUST::metaData()),
              (std::vector<std::string>{"findByPrefACTVT_TYPE (PREF_ACTVT_TYPE string)", "findByACTVT_TYPE (ACTVT_TYPE string)",
                                        "findByActvtTypeAndObjCode (ACTVT_TYPE string) (OBJ_CODE string) (CODE_GRUPPE string)",
                                        "refresh", "_pk", "findWithQuery (query query)", "getSize (query query)"}));
}

}  // namespace FILE_LOCAL
}  // namespace
