// Transcription checks of the survey and task objects: every finder's statement as the design quotes it,
// with the values it binds; each class's operation list, class id, table, group and key columns; the
// groups that carry them. Client and stand-in share the models, so a slip would agree with itself.
#include "TasksSurveysFixture.h"
#include "support/Transcription.h"

#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTPackage.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"
#include "SUP_MIRVOPackage.h"
#include "SUP_MIRVOTASK_CAT_CUST.h"
#include "SUP_MIRVOTASK_LDCTRL.h"
#include "SUP_MIRVOTASK_PRLDCTRL.h"

#include <functional>

using transcription::normalized;

namespace {
namespace FILE_LOCAL {

// The paging part of a traced parameter text when no limit is given; 2147483647 is the largest
// 32-bit signed integer. Finders that return a list end with it, while those that return one
// object end after their last value, as in "S1;".
const std::string kAll = "skip=0;take=2147483647";

// Builds the condition that the finders of changeable classes put on each row: it shows if it is
// pending, or if no row with the same key stands in the table's "_os" companion. For the comments
// the key is "e", giving x_os."e" = x."e" over "mirvo_1_0_task_comments_os". The brackets are part
// of the expected text, three opened before x."pending" and one before the inner select.
std::string visible(const char* table, const char* key) {
    return std::string(R"((((x."pending" = 1 or not exists (select x_os.")") + key + R"(" from ")" + table +
           R"(_os" x_os where x_os.")" + key + R"(" = x.")" + key + "\"))))";
}

// These constants begin with a blank. List finders put "select " before it and so show two blanks,
// single-object finders put "SELECT" and show one; the case of the word differs between the two
// kinds as well.
const std::string kHead = R"( x."a",x."b",x."c",x."d",x."e" FROM "cmkt_1_0_eval_head" x)";
// In the three child tables of the survey head, the parent key EVALHEADFK keeps its long name and
// stands just before the last short column, here between "d" and "e".
const std::string kCat = R"( x."a",x."b",x."c",x."d",x."EVALHEADFK",x."e" FROM "cmkt_1_0_eval_cat" x)";
const std::string kQu = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."EVALHEADFK",x."i" FROM "cmkt_1_0_eval_qu" x)";
const std::string kQv = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."EVALHEADFK",x."g" FROM "cmkt_1_0_eval_qv" x)";
// The letters jump from "j" to "l"; there is no "k" in this list, so don't fill the gap when
// editing it.
const std::string kRule = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l" FROM "cmkt_1_0_eval_rule" x)";
const std::string kZp = R"( x."a",x."b",x."c" FROM "cmkt_1_0_eval_zp" x)";
// A changeable class selects its state columns among its own: pending, _pc, _rp and _rf before the
// parent key, _rc and _ds after the key column, then the two length columns. The key is "e" here,
// which is the letter to pass to visible().
const std::string kComments =
    R"( x."a",x."b",x."c",x."d",x."pending",x."_pc",x."_rp",x."_rf",x."TASK1FK",x."e",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_task_comments" x)";
// Two more attributes than the comments move the key column on to "g", so the visibility condition
// for this table has to use that letter.
const std::string kResponsible =
    R"( x."a",x."b",x."c",x."d",x."e",x."f",x."pending",x."_pc",x."_rp",x."_rf",x."TASK1FK",x."g",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_task_responsible" x)";
const std::string kCatCust = R"( x."a",x."b",x."c",x."d" FROM "mirvo_1_0_task_cat_cust" x)";
// The load control has no parent key, so its key "c" follows _rf directly.
const std::string kLdCtrl =
    R"( x."a",x."b",x."pending",x."_pc",x."_rp",x."_rf",x."c",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_task_ldctrl" x)";

// The finders that fetch children by their parent's key write a lower-case "from", unlike the
// other list finders on the same columns. This turns FROM "cmkt_1_0_eval_cat" x into from
// "cmkt_1_0_eval_cat" x and leaves the column list alone.
std::string from(const std::string& select) { return transcription::replaced(select, " FROM ", " from "); }

// One finder call with the trace entry it must leave behind. The class name and finder name
// identify the entry; the statement and the parameters are what it is compared with.
struct SqlCase {
    const char* className;
    const char* finder;
    // The finder's result is dropped, as only the traced statement matters. That is why no rows
    // have to be delivered first.
    std::function<void()> run;
    std::string statement;
    // Each bound value is followed by a semicolon, in the order of the question marks, and a list
    // finder's paging comes last: "S1;C1;Q1;" and then kAll.
    std::string parameters;
};

using transcription::operationLines;

using TasksSurveysTranscription = TasksSurveysTest;

// Runs each finder once against empty tables and compares the text it sent. The one-letter aliases
// only keep the table of cases short.
TEST_F(TasksSurveysTranscription, FinderStatementsAndTheirValues) {
    using H = SUP_CMKTEVAL_HEAD;
    using C = SUP_CMKTEVAL_CAT;
    using Q = SUP_CMKTEVAL_QU;
    using V = SUP_CMKTEVAL_QV;
    using R = SUP_CMKTEVAL_RULE;
    using Z = SUP_CMKTEVAL_ZP;
    using O = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation;
    using T = SUP_MIRVOTASK_COMMENTS;
    using P = SUP_MIRVOTASK_RESPONSIBLE;
    using K = SUP_MIRVOTASK_CAT_CUST;
    using L = SUP_MIRVOTASK_LDCTRL;
    // Expected texts are put together from the column constants and the finder's own condition, so
    // a changed column is edited in one place. Some finders differ in ways that are easy to smooth
    // over by mistake: findByInterval binds its date twice, for the lower and the upper bound, and
    // its second argument "01" appears in neither the statement nor the values; the finders with
    // an order write "ORDER by" in one place and "ORDER BY" in another.
    const std::vector<SqlCase> cases = {
        {"SUP_CMKTEVAL_HEAD", "findAll", [] { H::findAll(); }, "select " + kHead, kAll},
        {"SUP_CMKTEVAL_HEAD", "findByPrimaryKey", [] { H::findByPrimaryKey("S1"); }, "SELECT" + kHead + R"( WHERE x."a" = ?)",
         "S1;"},
        {"SUP_CMKTEVAL_HEAD", "findByInterval", [] { H::findByInterval(mobile::Date(2027, 3, 1), "01"); },
         "SELECT" + kHead + R"( WHERE x."c" <= ? AND x."d" >= ?)", "2027-03-01;2027-03-01;"},
        {"SUP_CMKTEVAL_CAT", "findAll", [] { C::findAll(); }, "select " + kCat, kAll},
        {"SUP_CMKTEVAL_CAT", "findByID_SURVEY", [] { C::findByID_SURVEY("S1"); }, "select " + kCat + R"( WHERE x."a" = ?)",
         "S1;" + kAll},
        {"SUP_CMKTEVAL_CAT", "findByID_CAT", [] { C::findByID_CAT("C1"); }, "select " + kCat + R"( WHERE x."b" = ?)",
         "C1;" + kAll},
        {"SUP_CMKTEVAL_CAT", "findByID_SURVEYorder", [] { C::findByID_SURVEYorder("S1"); },
         "select " + kCat + R"( WHERE x."a" = ? ORDER by x."d")", "S1;" + kAll},
        {"SUP_CMKTEVAL_CAT", "getEVALCATs_for_EVAL_HEAD", [] { C::getEVALCATs_for_EVAL_HEAD(7); },
         "select " + from(kCat) + R"( where x."EVALHEADFK"=?)", "7;" + kAll},
        {"SUP_CMKTEVAL_CAT", "findByPrimaryKey", [] { C::findByPrimaryKey("S1", "C1"); },
         "SELECT" + kCat + R"( WHERE x."a" = ? AND x."b" = ?)", "S1;C1;"},
        {"SUP_CMKTEVAL_QU", "findAll", [] { Q::findAll(); }, "select " + kQu, kAll},
        {"SUP_CMKTEVAL_QU", "findByID_SURVEY", [] { Q::findByID_SURVEY("S1"); }, "select " + kQu + R"( WHERE x."a" = ?)",
         "S1;" + kAll},
        {"SUP_CMKTEVAL_QU", "findByID_CAT", [] { Q::findByID_CAT("C1"); }, "select " + kQu + R"( WHERE x."b" = ?)", "C1;" + kAll},
        {"SUP_CMKTEVAL_QU", "findByID_QU", [] { Q::findByID_QU("Q1"); }, "select " + kQu + R"( WHERE x."c" = ?)", "Q1;" + kAll},
        {"SUP_CMKTEVAL_QU", "findByPrimaryKey", [] { Q::findByPrimaryKey("S1", "C1", "Q1"); },
         "SELECT" + kQu + R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ?)", "S1;C1;Q1;"},
        {"SUP_CMKTEVAL_QU", "findByID_SURVEYandID_CAT", [] { Q::findByID_SURVEYandID_CAT("S1", "C1"); },
         "select " + kQu + R"( WHERE (x."a" = ? AND x."b" = ?) ORDER by x."e")", "S1;C1;" + kAll},
        {"SUP_CMKTEVAL_QU", "getEVALQUs_for_EVAL_HEAD", [] { Q::getEVALQUs_for_EVAL_HEAD(7); },
         "select " + from(kQu) + R"( where x."EVALHEADFK"=?)", "7;" + kAll},
        {"SUP_CMKTEVAL_QV", "findAll", [] { V::findAll(); }, "select " + kQv, kAll},
        {"SUP_CMKTEVAL_QV", "findByID_SURVEY", [] { V::findByID_SURVEY("S1"); }, "select " + kQv + R"( WHERE x."a" = ?)",
         "S1;" + kAll},
        {"SUP_CMKTEVAL_QV", "findByID_CAT", [] { V::findByID_CAT("C1"); }, "select " + kQv + R"( WHERE x."b" = ?)", "C1;" + kAll},
        {"SUP_CMKTEVAL_QV", "findByID_QU", [] { V::findByID_QU("Q1"); }, "select " + kQv + R"( WHERE x."c" = ?)", "Q1;" + kAll},
        {"SUP_CMKTEVAL_QV", "findByID_QUVALOR", [] { V::findByID_QUVALOR("V1"); }, "select " + kQv + R"( WHERE x."d" = ?)",
         "V1;" + kAll},
        {"SUP_CMKTEVAL_QV", "findByPrimaryKey", [] { V::findByPrimaryKey("S1", "C1", "Q1", "V1"); },
         "SELECT" + kQv + R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ? AND x."d" = ?)", "S1;C1;Q1;V1;"},
        {"SUP_CMKTEVAL_QV", "findByID_SURVEYandID_CATandID_QU", [] { V::findByID_SURVEYandID_CATandID_QU("S1", "C1", "Q1"); },
         "select " + kQv + R"( WHERE (x."a" = ? AND x."b" = ? AND x."c" = ?) ORDER BY x."f")", "S1;C1;Q1;" + kAll},
        {"SUP_CMKTEVAL_QV", "getEVALQVs_for_EVAL_HEAD", [] { V::getEVALQVs_for_EVAL_HEAD(7); },
         "select " + from(kQv) + R"( where x."EVALHEADFK"=?)", "7;" + kAll},
        {"SUP_CMKTEVAL_RULE", "findAll", [] { R::findAll(); }, "select " + kRule, kAll},
        {"SUP_CMKTEVAL_RULE", "findByPrimaryKey", [] { R::findByPrimaryKey("R1"); }, "SELECT" + kRule + R"( WHERE x."a" = ?)",
         "R1;"},
        {"SUP_CMKTEVAL_ZP", "findAll", [] { Z::findAll(); }, "select " + kZp, kAll},
        {"SUP_CMKTEVAL_ZP", "findByZONA", [] { Z::findByZONA("Z1"); }, "select " + kZp + R"( WHERE x."a" = ?)", "Z1;" + kAll},
        {"SUP_CMKTEVAL_ZP", "findByBLAND", [] { Z::findByBLAND("28"); }, "select " + kZp + R"( WHERE x."b" = ?)", "28;" + kAll},
        {"SUP_CMKTEVAL_ZP", "findByPrimaryKey", [] { Z::findByPrimaryKey("Z1", "28"); },
         "SELECT" + kZp + R"( WHERE x."a" = ? AND x."b" = ?)", "Z1;28;"},
        {"SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation", "findAll", [] { O::findAll(); },
         R"(select  o."a",o."b",o."c",o."d",o."e",o."pending",o."_pc",o."_rp",o."_rf",o."f",o."_rc",o."_ds",o."cvpOperation_length",o."cvpOperationLobs_length" from "cmkt_1_0_eval_headrespond_surveyoperation" o where (((o."pending" = 1 or not exists (select o_os."f" from "cmkt_1_0_eval_headrespond_surveyoperation_os" o_os where o_os."f" = o."f")))))",
         kAll},
        {"SUP_MIRVOTASK_COMMENTS", "findAll", [] { T::findAll(); },
         "select " + kComments + " where " + visible("mirvo_1_0_task_comments", "e"), kAll},
        {"SUP_MIRVOTASK_COMMENTS", "findByTaskId", [] { T::findByTaskId("T1"); },
         "select " + kComments + " WHERE " + visible("mirvo_1_0_task_comments", "e") + R"( and ( x."c" = ?)  ORDER BY x."b")",
         "T1;" + kAll},
        {"SUP_MIRVOTASK_COMMENTS", "getTASKCOMMENTSs_for_TASK", [] { T::getTASKCOMMENTSs_for_TASK(7); },
         "select " + from(kComments) + " where " + visible("mirvo_1_0_task_comments", "e") + R"( and ( x."TASK1FK"=?))",
         "7;" + kAll},
        {"SUP_MIRVOTASK_RESPONSIBLE", "findAll", [] { P::findAll(); },
         "select " + kResponsible + " where " + visible("mirvo_1_0_task_responsible", "g"), kAll},
        {"SUP_MIRVOTASK_RESPONSIBLE", "getTASKRESPONSIBLEs_for_TASK", [] { P::getTASKRESPONSIBLEs_for_TASK(7); },
         "select " + from(kResponsible) + " where " + visible("mirvo_1_0_task_responsible", "g") + R"( and ( x."TASK1FK"=?))",
         "7;" + kAll},
        {"SUP_MIRVOTASK_CAT_CUST", "findAll", [] { K::findAll(); }, "select " + kCatCust, kAll},
        {"SUP_MIRVOTASK_CAT_CUST", "findByTaskType", [] { K::findByTaskType("ZT03"); },
         "select " + kCatCust + R"( WHERE x."a" = ?)", "ZT03;" + kAll},
        {"SUP_MIRVOTASK_CAT_CUST", "findByTypeAndCat", [] { K::findByTypeAndCat("ZT03", "001"); },
         "SELECT" + kCatCust + R"( WHERE x."a" = ? AND x."b" = ?)", "ZT03;001;"},
        {"SUP_MIRVOTASK_PRLDCTRL", "findAll", [] { SUP_MIRVOTASK_PRLDCTRL::findAll(); },
         R"(select  x."a",x."b",x."c" FROM "mirvo_1_0_task_prldctrl" x)", kAll},
        {"SUP_MIRVOTASK_LDCTRL", "findAll", [] { L::findAll(); },
         "select " + kLdCtrl + " where " + visible("mirvo_1_0_task_ldctrl", "c"), kAll},
    };
    // Tracing has to be on before the first finder runs, and clearing the trace drops whatever was
    // recorded earlier.
    traceFinders();
    for (const auto& c : cases) {
        // Many classes share finder names such as findAll, so a failure message needs the class as
        // well to point to one case.
        SCOPED_TRACE(std::string(c.className) + " " + c.finder);
        transcription::expectTracedStatement(c.run, c.className, c.finder, c.statement, c.parameters);
    }
}

// Compares what the metadata says about each class with lists written out by hand. The operations
// are compared together with their numbers, so an operation that is missing, added or moved makes
// the class fail.
TEST_F(TasksSurveysTranscription, ClassesOperationsAndGroups) {
    // The operations that close the list of a class that is only read. {E} stands for the entity's
    // name and is filled in for each class in the loop below.
    const std::vector<std::string> sharedFixed = {"refresh void", "_pk long?", "findWithQuery {E}* static (query query)",
                                                  "getSize int static (query query)"};
    // A changeable class has nine of these where a read-only one has four: the submit, cancel and
    // save operations come between _pk and findWithQuery. The order counts, because the position
    // becomes the operation's number.
    const std::vector<std::string> changeableFixed = {"refresh void",
                                                      "_pk long?",
                                                      "submitPending void",
                                                      "cancelPending void",
                                                      "submitPendingOperations void static",
                                                      "cancelPendingOperations void static",
                                                      "save void",
                                                      "findWithQuery {E}* static (query query)",
                                                      "getSize int static (query query)"};
    struct Case {
        // Only a reference is kept, so this relies on metaData() handing out an object that
        // outlives the cases.
        const mobile::EntityMetaData& meta;
        int classId;
        const char* table;
        const char* group;
        std::vector<std::string> own;  // before the fixed ones, and the child filters after them
        // Points to one of the two lists above and is dereferenced without a test, so every case
        // has to name one, even when its own list is empty.
        const std::vector<std::string>* fixed;
        // Only the survey head uses this, for the filter and size operations of its three child
        // lists.
        std::vector<std::string> after;
    };
    // The CMKT classes list findAll as their first operation. The MIRVO classes here do not list
    // it, although the finder exists and the statement test calls it, so its absence from their
    // lists is expected. The letter after void in a model operation is its kind of change, the
    // same as the pending change it leaves: C for the upsert and the loads, U for the update and D
    // for the delete.
    const std::vector<Case> cases = {
        {SUP_CMKTEVAL_HEAD::metaData(),
         17,
         "cmkt_1_0_eval_head",
         "SyncEvalData",
         {"findAll EVAL_HEAD* static", "findByPrimaryKey EVAL_HEAD static (ID_SURVEY string)",
          "findByInterval EVAL_HEAD static (paramFecha date) (paramCanal string)"},
         &sharedFixed,
         {"getEVALCATsFilterBy EVAL_CAT* (query query)", "getEVALCATsSize int (query query)",
          "getEVALQUsFilterBy EVAL_QU* (query query)", "getEVALQUsSize int (query query)",
          "getEVALQVsFilterBy EVAL_QV* (query query)", "getEVALQVsSize int (query query)"}},
        {SUP_CMKTEVAL_CAT::metaData(),
         16,
         "cmkt_1_0_eval_cat",
         "SyncEvalData",
         {"findAll EVAL_CAT* static", "findByID_SURVEY EVAL_CAT* static (ID_SURVEY string)",
          "findByID_CAT EVAL_CAT* static (ID_CAT string)", "findByPrimaryKey EVAL_CAT static (ID_SURVEY string) (ID_CAT string)",
          "findByID_SURVEYorder EVAL_CAT* static (ID_SURVEY string)",
          "getEVALCATs_for_EVAL_HEAD EVAL_CAT* static (surrogateKey long?)"},
         &sharedFixed,
         {}},
        {SUP_CMKTEVAL_QU::metaData(),
         19,
         "cmkt_1_0_eval_qu",
         "SyncEvalData",
         {"findAll EVAL_QU* static", "findByID_SURVEY EVAL_QU* static (ID_SURVEY string)",
          "findByID_CAT EVAL_QU* static (ID_CAT string)", "findByID_QU EVAL_QU* static (ID_QU string)",
          "findByPrimaryKey EVAL_QU static (ID_SURVEY string) (ID_CAT string) (ID_QU string)",
          "findByID_SURVEYandID_CAT EVAL_QU* static (ID_SURVEY string) (ID_CAT string)",
          "getEVALQUs_for_EVAL_HEAD EVAL_QU* static (surrogateKey long?)"},
         &sharedFixed,
         {}},
        {SUP_CMKTEVAL_QV::metaData(),
         20,
         "cmkt_1_0_eval_qv",
         "SyncEvalData",
         {"findAll EVAL_QV* static", "findByID_SURVEY EVAL_QV* static (ID_SURVEY string)",
          "findByID_CAT EVAL_QV* static (ID_CAT string)", "findByID_QU EVAL_QV* static (ID_QU string)",
          "findByID_QUVALOR EVAL_QV* static (ID_QUVALOR string)",
          "findByPrimaryKey EVAL_QV static (ID_SURVEY string) (ID_CAT string) (ID_QU string) (ID_QUVALOR string)",
          "findByID_SURVEYandID_CATandID_QU EVAL_QV* static (ID_SURVEY string) (ID_CAT string) (ID_QU string)",
          "getEVALQVs_for_EVAL_HEAD EVAL_QV* static (surrogateKey long?)"},
         &sharedFixed,
         {}},
        {SUP_CMKTEVAL_RULE::metaData(),
         21,
         "cmkt_1_0_eval_rule",
         "SyncEvalData",
         {"findAll EVAL_RULE* static", "findByPrimaryKey EVAL_RULE static (ID string)"},
         &sharedFixed,
         {}},
        {SUP_CMKTEVAL_ZP::metaData(),
         22,
         "cmkt_1_0_eval_zp",
         "SyncEvalData",
         {"findAll EVAL_ZP* static", "findByZONA EVAL_ZP* static (ZONA string)", "findByBLAND EVAL_ZP* static (BLAND string)",
          "findByPrimaryKey EVAL_ZP static (ZONA string) (BLAND string)"},
         &sharedFixed,
         {}},
        {SUP_MIRVOTASK_COMMENTS::metaData(),
         171,
         "mirvo_1_0_task_comments",
         "SyncGrpTaskData",
         {"findByTaskId TASK_COMMENTS* static (TASK_ID string)", "LOAD_TASK_COMMENTS void C",
          "TASK_DELETE_COMMENTS_FROM_CDB void D", "TASK_UPSERT_COMMENTS void C (IM_TEXT string)",
          "TASK_UPDATE_COMMENTS void U (IM_TEXT string)", "getTASKCOMMENTSs_for_TASK TASK_COMMENTS* static (surrogateKey long?)"},
         &changeableFixed,
         {}},
        {SUP_MIRVOTASK_RESPONSIBLE::metaData(),
         175,
         "mirvo_1_0_task_responsible",
         "SyncGrpTaskData",
         {"LOAD_TASK_RESPONSIBLE void C", "getTASKRESPONSIBLEs_for_TASK TASK_RESPONSIBLE* static (surrogateKey long?)"},
         &changeableFixed,
         {}},
        {SUP_MIRVOTASK_CAT_CUST::metaData(),
         170,
         "mirvo_1_0_task_cat_cust",
         "SyncGrpCustData",
         {"findByTaskType TASK_CAT_CUST* static (TASK_TYPE string)",
          "findByTypeAndCat TASK_CAT_CUST static (TASK_TYPE string) (TASK_CAT string)"},
         &sharedFixed,
         {}},
        {SUP_MIRVOTASK_PRLDCTRL::metaData(), 174, "mirvo_1_0_task_prldctrl", "SyncGrpPrldctrl", {}, &sharedFixed, {}},
        {SUP_MIRVOTASK_LDCTRL::metaData(),
         172,
         "mirvo_1_0_task_ldctrl",
         "SyncGrpTaskLoadCtrl",
         {"LOAD_TASK_LDCTRL void C"},
         &changeableFixed,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meta.name());
        EXPECT_EQ(c.meta.classId(), c.classId);
        EXPECT_EQ(c.meta.table(), c.table);
        EXPECT_EQ(c.meta.group(), c.group);
        // Numbering runs through all three parts. For EVAL_HEAD the own operations take 1 to 3,
        // the fixed ones 4 to 7 and the child filters 8 to 13, so the eighth line reads "8
        // getEVALCATsFilterBy EVAL_CAT* (query query)".
        std::vector<std::string> expected;
        for (const auto& o : c.own) expected.push_back(o);
        // For EVAL_HEAD the entry becomes "findWithQuery EVAL_HEAD* static (query query)"; entries
        // without {E} pass through unchanged.
        for (const auto& f : *c.fixed) expected.push_back(transcription::replaced(f, "{E}", c.meta.name()));
        for (const auto& a : c.after) expected.push_back(a);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // "NAME TYPE ..." -> "N NAME TYPE ...", with the kind letters after the type as the metadata lists them
            expected[i] = std::to_string(i + 1) + " " + expected[i];
        }
        auto actual = operationLines(c.meta);
        EXPECT_EQ(actual, expected);
    }
    // TASK gained its two lists, the answer operation lists its own fixed operations.
    auto task = operationLines(SUP_MIRVOTASK::metaData());
    // The size is unsigned, so with fewer than four entries the subtraction below would wrap round
    // and index far outside the list. The assertion ends the test before that.
    ASSERT_GE(task.size(), 4u);
    // Counted from the end, so the check does not depend on how many operations TASK lists before
    // its child lists. Numbers start at 1 and indexes at 0: with 30 entries, index 26 must carry
    // number 27. Of the last four entries, only the first and the last are compared.
    EXPECT_EQ(task[task.size() - 4], std::to_string(task.size() - 3) + " getTASKCOMMENTSsFilterBy TASK_COMMENTS* (query query)");
    EXPECT_EQ(task.back(), std::to_string(task.size()) + " getTASKRESPONSIBLEsSize int (query query)");
    // The answer operation fits neither fixed list: it has its own create and the submit, cancel
    // and save operations, but no findWithQuery or getSize. That is why it is checked here and not
    // as a case of the loop.
    EXPECT_EQ(operationLines(SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::metaData()),
              (std::vector<std::string>{"1 findAll EVAL_HEADRESPOND_SURVEYOperation* static", "2 create void C", "3 refresh void",
                                        "4 _pk long?", "5 submitPending void", "6 cancelPending void",
                                        "7 submitPendingOperations void static", "8 cancelPendingOperations void static",
                                        "9 save void"}));
    const auto& answer = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::metaData();
    // 18 is the number left free between EVAL_HEAD with 17 and EVAL_QU with 19 in the cases above.
    EXPECT_EQ(answer.classId(), 18);
    EXPECT_EQ(answer.table(), "cmkt_1_0_eval_headrespond_surveyoperation");
    // Each row gives the name, the attribute's number, its type, the column type and the length.
    // The length appears twice, as in varchar(250) and 250, so both have to change together.
    transcription::checkAttributes(SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP::metaData(),
                                   {{"ID_SURVEY", 45, "string", "varchar(10)", "", 10},
                                    {"ID_CAT", 46, "string", "varchar(3)", "", 3},
                                    {"ID_QU", 47, "string", "varchar(3)", "", 3},
                                    {"RESP_SINO", 48, "string", "varchar(1)", "", 1},
                                    {"RESP_TEXTO", 49, "string", "varchar(250)", "", 250},
                                    {"FLG_NOAP", 50, "string", "varchar(1)", "", 1}});

    // The publications, in order.
    auto group = [](const mobile::PackageMetaData& p, const std::string& name) {
        // The groups are walked as a sequence and the members of the first match are returned as a
        // copy, in the order in which the package lists them.
        for (const auto& [g, members] : p.groups())
            if (g == name) return members;
        // An unknown group name gives an empty list, so a misspelt name fails the comparison below
        // instead of passing unnoticed.
        return std::vector<std::string>{};
    };
    // The comparison includes the order, which is not that of the class ids: EVAL_QU with 19 comes
    // before EVAL_HEAD with 17. The answer operation is published in this group although the
    // package does not count it as an entity, as checked at the end.
    EXPECT_EQ(group(SUP_CMKTPackage::metaData(), "SyncEvalData"),
              (std::vector<std::string>{"EVAL_QU", "EVAL_HEAD", "EVAL_CAT", "EVAL_QV", "EVAL_RULE", "EVAL_ZP",
                                        "EVAL_HEADRESPOND_SURVEYOperation", "ChangeLogImpl", "LogRecordImpl", "OperationReplay",
                                        "SISSubscription", "PackageProperties", "KeyGenerator"}));
    // The children stand before TASK itself. TASK's pull query table is listed too, between
    // PackageProperties and KeyGenerator, whereas the survey group has no such entry.
    EXPECT_EQ(
        group(SUP_MIRVOPackage::metaData(), "SyncGrpTaskData"),
        (std::vector<std::string>{"TASK_COMMENTS", "TASK_RESPONSIBLE", "TASK", "ChangeLogImpl", "LogRecordImpl",
                                  "OperationReplay", "SISSubscription", "PackageProperties", "TASK_pull_pq", "KeyGenerator"}));
    const auto& mirvoPackage = SUP_MIRVOPackage::metaData();
    // The lookup by id gives the class name with its SUP_ prefix, while the group lists above use
    // the name without it. The ids are not contiguous: 173 is left out of this list, so it can't
    // be replaced by a simple count from 169 to 175.
    for (const auto& [id, cls] : std::vector<std::pair<int, std::string>>{{169, "SUP_MIRVOTASK"},
                                                                          {170, "SUP_MIRVOTASK_CAT_CUST"},
                                                                          {171, "SUP_MIRVOTASK_COMMENTS"},
                                                                          {172, "SUP_MIRVOTASK_LDCTRL"},
                                                                          {174, "SUP_MIRVOTASK_PRLDCTRL"},
                                                                          {175, "SUP_MIRVOTASK_RESPONSIBLE"}})
        EXPECT_EQ(mirvoPackage.entityName(id), std::optional<std::string>(cls));
    EXPECT_EQ(SUP_CMKTPackage::metaData().entityName(17), std::optional<std::string>("SUP_CMKTEVAL_HEAD"));
    // An id that belongs to no entity gives an empty result. Number 18 is a real class id, that of
    // the answer operation, so this shows that having metadata does not by itself make a class an
    // entity of the package.
    EXPECT_FALSE(SUP_CMKTPackage::metaData().entityName(18)) << "the answer operation is no entity of the package";
    EXPECT_FALSE(mirvoPackage.entityName(186)) << "nor are the synchronization parameters";
}

}  // namespace FILE_LOCAL
}  // namespace
