// The marketing models against the texts the design quotes: class ids, tables, groups, attribute ids with
// their types and column letters, operation lists, relations, and each finder's statement with the values it
// binds. Client and stand-in share the models, so a slip here would be consistent on both sides.
#include "packages/marketing/MarketingFixture.h"
#include "support/Transcription.h"

#include "SUP_CMKTPackage.h"
#include "mobile/trace/Trace.h"

#include <algorithm>
#include <functional>

namespace {
namespace FILE_LOCAL {

using transcription::normalized;
using transcription::replaced;

// How the trace shows the paging of a list finder called without limits: nothing skipped, and the
// largest signed 32-bit number as the row count. Finders that return a single row do not have this
// part.
constexpr const char* kAll = "skip=0;take=2147483647";

// The condition that the finders of synchronized classes put on x: a row passes when it is pending
// itself, or when the table's _os companion holds no row with the same key. For key "n" of
// "cmkt_1_0_lead" the inner select reads "cmkt_1_0_lead_os" and compares x_os."n" with x."n". Of
// the four closing brackets one ends that select, the other three match the opening ones.
std::string visible(const std::string& table, const std::string& key) {
    return "(((x.\"pending\" = 1 or not exists (select x_os.\"" + key + "\" from \"" + table + "_os\" x_os where x_os.\"" + key +
           "\" = x.\"" + key + "\"))))";
}

// System columns that stand between a class's data columns and its key. The text ends in a comma
// because a column follows it, while kTail closes the select list and has none.
const std::string kSys = R"(x."pending",x."_pc",x."_rp",x."_rf",)";
const std::string kTail = R"(x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";

// Column letters go from j straight to l, so the 15 data columns end at p and the key is q. The
// blanks at both ends let a case put "select" before it and "where" after it. This constant is
// built from kSys and kTail and must stay below them, as constants in one source file are
// initialized from top to bottom.
const std::string kAction = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."p",)" +
                            kSys + R"(x."q",)" + kTail + R"( FROM "cmkt_1_0_action" x )";
const std::string kActionV = visible("cmkt_1_0_action", "q");

// Builds the select list of a child of the action: data columns, system columns, ACTIONFK, key,
// tail. dataColumns has to end in a comma, since kSys is joined on directly. With x."a",x."b", and
// key "c" the list runs x."a",x."b",x."pending" and so on up to
// x."_rf",x."ACTIONFK",x."c",x."_rc".
std::string childSelect(const std::string& dataColumns, const std::string& key, const std::string& table) {
    return " " + dataColumns + kSys + R"(x."ACTIONFK",x.")" + key + "\"," + kTail + " FROM \"" + table + "\" x ";
}

// One finder call and what the trace must show for it. The two names are handed to the trace check
// and also label a failure; run makes the call and drops its result.
struct SqlCase {
    const char* className;
    const char* finder;
    std::function<void()> run;
    std::string statement;
    // The bound values in order, each followed by a semicolon, then the paging of a list finder. A
    // finder by foreign key 7 gives "7;skip=0;take=2147483647", a finder by primary key "A1;".
    std::string parameters;
};

// What one class's metadata must say. The metadata is reached through a function pointer, so the
// table can be written down before any of it is asked for.
struct ClassCase {
    const mobile::EntityMetaData& (*meta)();
    std::int32_t classId;
    const char* name;
    const char* table;
    // Empty for a class that belongs to no synchronization group.
    const char* group;
    // "name id type sqlType column length" of the model's own attributes, in list order.
    std::vector<std::string> attributes;
};

// Writes the first n attributes as one line each, so that a mismatch shows up as readable text.
// The first attribute of the action becomes "ACTION_ID 59 string varchar(96) a 24". A class with
// fewer than n attributes gives a shorter list and fails the comparison.
std::vector<std::string> attributeLines(const mobile::EntityMetaData& m, std::size_t n) {
    std::vector<std::string> out;
    for (const auto& a : m.attributes()) {
        if (out.size() == n) break;
        // A dash stands for an attribute without a column, such as a child list, so that the line
        // still has six fields.
        out.push_back(a.name() + " " + std::to_string(a.id()) + " " + a.dataType().name() + " " + a.sqlType() + " " +
                      (a.column().empty() ? "-" : a.column()) + " " + std::to_string(a.maxLength()));
    }
    return out;
}

using transcription::operationLines;

// The generic tail of a changeable child's operation list, from "refresh" on.
std::vector<std::string> childTail(int first, const std::string& entity) {
    std::vector<std::string> names = {"refresh void",
                                      "_pk long?",
                                      "submitPending void",
                                      "cancelPending void",
                                      "submitPendingOperations void static",
                                      "cancelPendingOperations void static",
                                      "save void",
                                      "findWithQuery " + entity + "* static (query query)",
                                      "getSize int static (query query)"};
    std::vector<std::string> out;
    // The postfix increment uses the number first and raises it afterwards, so the first line
    // carries the number passed in.
    for (const auto& n : names) out.push_back(std::to_string(first++) + " " + n);
    return out;
}

// Takes a by value, because it is extended and returned; the caller's list stays as it was.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Wraps the marketing fixture in the Traced helper, so these tests have the same database and the
// deliver helpers along with the trace that expectTracedStatement reads.
class MarketingTranscriptionTest : public transcription::Traced<MarketingTest> {};

// Runs each finder and compares the statement and the bound values it leaves in the trace. No row
// is delivered, so the finders have nothing to return: the text they send is the whole subject.
TEST_F(MarketingTranscriptionTest, FinderStatementsAndTheirArguments) {
    // The key takes the next letter after the data columns, which is why it differs from child to
    // child: five data columns put it at f, four at e, three at d and two at c. The same letter
    // has to be given again to visible() in the cases below.
    const std::string quota = childSelect(R"(x."a",x."b",x."c",x."d",x."e",)", "f", "cmkt_1_0_action_quota_data");
    const std::string comments = childSelect(R"(x."a",x."b",x."c",x."d",)", "e", "cmkt_1_0_action_comments_data");
    const std::string prod = childSelect(R"(x."a",x."b",x."c",)", "d", "cmkt_1_0_action_prod_data");
    const std::string prov = childSelect(R"(x."a",x."b",x."c",)", "d", "cmkt_1_0_action_prov_data");
    const std::string frente = childSelect(R"(x."a",x."b",)", "c", "cmkt_1_0_action_frente_data");
    const std::string choreca = childSelect(R"(x."a",x."b",)", "c", "cmkt_1_0_action_choreca_data");
    // The device-side table has no system columns and no pending condition, and its two key
    // columns a and b come last in the select list. The other tables begin with column a.
    const std::string local = R"( x."c",x."d",x."e",x."a",x."b" FROM "co_cmkt_1_0_action_quota_data_local" x)";
    // Unlike the other pieces this one already contains WHERE and the visibility condition, so the
    // lead cases append just their own part. It skips the letter k as the action does, and its key
    // is n.
    const std::string lead = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",)" + kSys + R"(x."n",)" +
                             kTail + R"( FROM "cmkt_1_0_lead" x WHERE )" + visible("cmkt_1_0_lead", "n");
    // List finders start with a lower-case "select" while the single-row finders below write
    // "SELECT". In the same way findAll and the _for_ACTION finders use "where" if they filter at
    // all, and the others use "WHERE".
    auto list = [](const std::string& text) { return "select" + text; };
    // The customizing tables share one shape of three columns, with neither system columns nor a
    // visibility condition. The text ends right after the alias x, so what is appended must bring
    // its own blank.
    auto cust = [](const char* table) { return std::string(R"( x."a",x."b",x."c" FROM ")") + table + "\" x"; };
    // The entries also fix which column each argument is compared with: findByBpAndByStatus binds
    // P1 to column j and E0002 to column f, in the order of its parameters. findByProductDescr
    // passes its pattern on unchanged, so the percent signs are up to the caller, and "%33%"
    // appears as such among the values.
    const std::vector<SqlCase> cases = {
        {"SUP_CMKTACTION", "findAll", [] { SUP_CMKTACTION::findAll(); }, list(kAction + "where " + kActionV), kAll},
        {"SUP_CMKTACTION", "findByPrimaryKey", [] { SUP_CMKTACTION::findByPrimaryKey("A1"); },
         "SELECT" + kAction + "WHERE " + kActionV + R"( and ( x."a" = ?))", "A1;"},
        {"SUP_CMKTACTION", "findByActionType", [] { SUP_CMKTACTION::findByActionType(std::string("ZA01")); },
         list(kAction + "WHERE " + kActionV + R"( and ( x."c" = ?))"), std::string("ZA01;") + kAll},
        {"SUP_CMKTACTION", "findByStatus", [] { SUP_CMKTACTION::findByStatus(std::string("E0002")); },
         list(kAction + "WHERE " + kActionV + R"( and ( x."f" = ?))"), std::string("E0002;") + kAll},
        {"SUP_CMKTACTION", "findAllOrderdByDates", [] { SUP_CMKTACTION::findAllOrderdByDates(); },
         list(kAction + "WHERE " + kActionV + R"( and ( x."a" <> '')  ORDER BY x."d" DESC , x."e" DESC)"), kAll},
        {"SUP_CMKTACTION_QUOTA_DATA", "getACTIONQUOTADATAs_for_ACTION",
         [] { SUP_CMKTACTION_QUOTA_DATA::getACTIONQUOTADATAs_for_ACTION(7); },
         list(quota + "where " + visible("cmkt_1_0_action_quota_data", "f") + R"( and ( x."ACTIONFK"=?))"),
         std::string("7;") + kAll},
        {"SUP_CMKTACTION_COMMENTS_DATA", "findByTextId", [] { SUP_CMKTACTION_COMMENTS_DATA::findByTextId("A1", "DESC"); },
         list(comments + "WHERE " + visible("cmkt_1_0_action_comments_data", "e") +
              R"( and ( x."a" = ? AND x."b" = ?)  ORDER BY x."c")"),
         std::string("A1;DESC;") + kAll},
        {"SUP_CMKTACTION_COMMENTS_DATA", "getACTIONCOMMENTSDATAs_for_ACTION",
         [] { SUP_CMKTACTION_COMMENTS_DATA::getACTIONCOMMENTSDATAs_for_ACTION(7); },
         list(comments + "where " + visible("cmkt_1_0_action_comments_data", "e") + R"( and ( x."ACTIONFK"=?))"),
         std::string("7;") + kAll},
        {"SUP_CMKTACTION_PROD_DATA", "findByProductDescr", [] { SUP_CMKTACTION_PROD_DATA::findByProductDescr("%33%"); },
         list(prod + "WHERE " + visible("cmkt_1_0_action_prod_data", "d") + R"( and ( x."c" like ?))"),
         std::string("%33%;") + kAll},
        {"SUP_CMKTACTION_PROD_DATA", "findAll", [] { SUP_CMKTACTION_PROD_DATA::findAll(); },
         list(prod + "where " + visible("cmkt_1_0_action_prod_data", "d")), kAll},
        {"SUP_CMKTACTION_PROV_DATA", "getACTIONPROVDATAs_for_ACTION",
         [] { SUP_CMKTACTION_PROV_DATA::getACTIONPROVDATAs_for_ACTION(7); },
         list(prov + "where " + visible("cmkt_1_0_action_prov_data", "d") + R"( and ( x."ACTIONFK"=?))"),
         std::string("7;") + kAll},
        {"SUP_CMKTACTION_FRENTE_DATA", "getACTIONFRENTEDATAs_for_ACTION",
         [] { SUP_CMKTACTION_FRENTE_DATA::getACTIONFRENTEDATAs_for_ACTION(7); },
         list(frente + "where " + visible("cmkt_1_0_action_frente_data", "c") + R"( and ( x."ACTIONFK"=?))"),
         std::string("7;") + kAll},
        {"SUP_CMKTACTION_CHORECA_DATA", "findAll", [] { SUP_CMKTACTION_CHORECA_DATA::findAll(); },
         list(choreca + "where " + visible("cmkt_1_0_action_choreca_data", "c")), kAll},
        {"SUP_CMKTACTION_CHORECA_DATA", "getACTIONCHORECADATAs_for_ACTION",
         [] { SUP_CMKTACTION_CHORECA_DATA::getACTIONCHORECADATAs_for_ACTION(7); },
         list(choreca + "where " + visible("cmkt_1_0_action_choreca_data", "c") + R"( and ( x."ACTIONFK"=?))"),
         std::string("7;") + kAll},
        {"SUP_CMKTACTION_QUOTA_DATA_LOCAL", "findAll", [] { SUP_CMKTACTION_QUOTA_DATA_LOCAL::findAll(); }, list(local), kAll},
        {"SUP_CMKTACTION_QUOTA_DATA_LOCAL", "findByACTION_ID", [] { SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByACTION_ID("A1"); },
         list(local + R"( WHERE x."a" = ?)"), std::string("A1;") + kAll},
        {"SUP_CMKTACTION_QUOTA_DATA_LOCAL", "findByBU_PARTNER",
         [] { SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByBU_PARTNER("REP01"); }, list(local + R"( WHERE x."b" = ?)"),
         std::string("REP01;") + kAll},
        {"SUP_CMKTACTION_QUOTA_DATA_LOCAL", "findByPrimaryKey",
         [] { SUP_CMKTACTION_QUOTA_DATA_LOCAL::findByPrimaryKey("A1", "REP01"); },
         "SELECT" + local + R"( WHERE x."a" = ? AND x."b" = ?)", "A1;REP01;"},
        {"SUP_CMKTACTION_TYPE_CUST", "findAll", [] { SUP_CMKTACTION_TYPE_CUST::findAll(); },
         list(cust("cmkt_1_0_action_type_cust")), kAll},
        {"SUP_CMKTACTION_STATUS_CUST", "findByPrimaryKey", [] { SUP_CMKTACTION_STATUS_CUST::findByPrimaryKey("E0002"); },
         "SELECT" + cust("cmkt_1_0_action_status_cust") + R"( WHERE x."a" = ?)", "E0002;"},
        {"SUP_CMKTACTION_TYDET_CUST", "findByTypeDetail", [] { SUP_CMKTACTION_TYDET_CUST::findByTypeDetail("D1"); },
         "SELECT" + cust("cmkt_1_0_action_tydet_cust") + R"( WHERE x."a" = ?)", "D1;"},
        {"SUP_CMKTACTION_OBJECTIVE_CUST", "findAll", [] { SUP_CMKTACTION_OBJECTIVE_CUST::findAll(); },
         list(cust("cmkt_1_0_action_objective_cust")), kAll},
        {"SUP_CMKTLEAD", "findByStatus", [] { SUP_CMKTLEAD::findByStatus(std::string("E0001")); },
         list(lead + R"( and ( x."f" = ?))"), std::string("E0001;") + kAll},
        {"SUP_CMKTLEAD", "findByActionId", [] { SUP_CMKTLEAD::findByActionId(std::string("A1")); },
         list(lead + R"( and ( x."m" = ?))"), std::string("A1;") + kAll},
        {"SUP_CMKTLEAD", "findByBpAndByStatus",
         [] { SUP_CMKTLEAD::findByBpAndByStatus(std::string("P1"), std::string("E0002")); },
         list(lead + R"( and ( x."j" = ? AND x."f" = ?))"), std::string("P1;E0002;") + kAll},
        {"SUP_CMKTLEAD", "findByPrimaryKey", [] { SUP_CMKTLEAD::findByPrimaryKey("L1"); },
         "SELECT" + lead + R"( and ( x."a" = ?))", "L1;"},
    };
    for (const auto& c : cases) {
        // Names the finder in a failure message, for otherwise the many cases would report from
        // the same line.
        SCOPED_TRACE(std::string(c.className) + "." + c.finder);
        transcription::expectTracedStatement(c.run, c.className, c.finder, c.statement, c.parameters);
    }
}

// Compares each class's metadata with a written table, field by field. Ids, letters and lengths
// are spelled out here and not computed, because a value derived from the model would agree with a
// slip in the model.
TEST_F(MarketingTranscriptionTest, ClassesAndTheirOwnAttributes) {
    // In the synchronized classes a text column is four times as wide as the attribute's maximum
    // length, so ACTION_ID with length 24 is varchar(96) and STATUS with 5 is varchar(20). The
    // device-side quota has no such factor: there ACTION_ID is varchar(24). A length of -1 goes
    // with types that have none, a question mark with a nullable type and an asterisk with a list.
    // The number missing from a run of ids, such as 74 in the action, is the surrogate key, which
    // is checked further down.
    const std::vector<ClassCase> cases = {
        {SUP_CMKTACTION::metaData,
         0,
         "ACTION",
         "cmkt_1_0_action",
         "SyncGrpAction",
         {"ACTION_ID 59 string varchar(96) a 24",
          "DESCRIPTION 60 string? varchar(160) b 40",
          "ACTION_TYPE 61 string? varchar(16) c 4",
          "PLANNED_START_DATE 62 date? date d -1",
          "PLANNED_END_DATE 63 date? date e -1",
          "STATUS 64 string? varchar(20) f 5",
          "PARENT_ID 65 string? varchar(96) g 24",
          "PARENT_DESCR 66 string? varchar(160) h 40",
          "OBJECTIVE 67 string? varchar(16) i 4",
          "UNIT_COST 68 decimal? decimal(28,8) j -1",
          "UNIT_COST_CURRENCY 69 string? varchar(20) l 5",
          "TYPE_DETAIL 70 string varchar(16) m 4",
          "ACCION_ANT 71 string varchar(4) n 1",
          "PRODUCT_ID 72 string varchar(160) o 40",
          "PRODUCT_TXT 73 string varchar(160) p 40",
          "ACTIONCHORECADATAs 75 ACTION_CHORECA_DATA* LONG VARCHAR - -1",
          "ACTIONCOMMENTSDATAs 76 ACTION_COMMENTS_DATA* LONG VARCHAR - -1",
          "ACTIONFRENTEDATAs 77 ACTION_FRENTE_DATA* LONG VARCHAR - -1",
          "ACTIONPRODDATAs 78 ACTION_PROD_DATA* LONG VARCHAR - -1",
          "ACTIONPROVDATAs 79 ACTION_PROV_DATA* LONG VARCHAR - -1",
          "ACTIONQUOTADATAs 80 ACTION_QUOTA_DATA* LONG VARCHAR - -1"}},
        {SUP_CMKTACTION_QUOTA_DATA::metaData,
         9,
         "ACTION_QUOTA_DATA",
         "cmkt_1_0_action_quota_data",
         "SyncGrpAction",
         {"ACTION_ID 848 string varchar(96) a 24", "BU_PARTNER 849 string varchar(40) b 10", "QUOTA_PLAN 850 int? integer c -1",
          "QUOTA_ASIG 851 int? integer d -1", "QUOTA_IMPL 852 int? integer e -1", "ACTION 854 ACTION LONG VARCHAR - -1"}},
        {SUP_CMKTACTION_QUOTA_DATA_LOCAL::metaData,
         34,
         "ACTION_QUOTA_DATA_LOCAL",
         "co_cmkt_1_0_action_quota_data_local",
         "",
         {"QUOTA_PLAN 290 int? integer c -1", "QUOTA_ASIG 291 int? integer d -1", "QUOTA_IMPL 292 int? integer e -1",
          "ACTION_ID 288 string varchar(24) a 24", "BU_PARTNER 289 string varchar(10) b 10"}},
        {SUP_CMKTACTION_COMMENTS_DATA::metaData,
         2,
         "ACTION_COMMENTS_DATA",
         "cmkt_1_0_action_comments_data",
         "SyncGrpAction",
         {"ACTION_ID 769 string varchar(96) a 24", "TEXTID 770 string varchar(16) b 4", "IND 771 string varchar(8) c 2",
          "TEXT 772 string? varchar(528) d 132", "ACTION 774 ACTION LONG VARCHAR - -1"}},
        {SUP_CMKTACTION_PROD_DATA::metaData,
         7,
         "ACTION_PROD_DATA",
         "cmkt_1_0_action_prod_data",
         "SyncGrpAction",
         {"ACTION_ID 809 string varchar(96) a 24", "PRODUCT_ID 810 string varchar(160) b 40",
          "PRODUCT_DESCR 811 string varchar(160) c 40", "ACTION 813 ACTION LONG VARCHAR - -1"}},
        {SUP_CMKTACTION_PROV_DATA::metaData,
         8,
         "ACTION_PROV_DATA",
         "cmkt_1_0_action_prov_data",
         "SyncGrpAction",
         {"ACTION_ID 830 string varchar(96) a 24", "PROVINCIA_COD 831 string varchar(12) b 3",
          "PROVINCIA_DESC 832 string varchar(80) c 20", "ACTION 834 ACTION LONG VARCHAR - -1"}},
        {SUP_CMKTACTION_FRENTE_DATA::metaData,
         3,
         "ACTION_FRENTE_DATA",
         "cmkt_1_0_action_frente_data",
         "SyncGrpAction",
         {"ACTION_ID 792 string varchar(96) a 24", "FRENTE_COD 793 string varchar(8) b 2",
          "ACTION 795 ACTION LONG VARCHAR - -1"}},
        {SUP_CMKTACTION_CHORECA_DATA::metaData,
         1,
         "ACTION_CHORECA_DATA",
         "cmkt_1_0_action_choreca_data",
         "SyncGrpAction",
         {"ACTION_ID 752 string varchar(96) a 24", "HORECA_COD 753 string varchar(8) b 2",
          "ACTION 755 ACTION LONG VARCHAR - -1"}},
        {SUP_CMKTACTION_TYPE_CUST::metaData,
         13,
         "ACTION_TYPE_CUST",
         "cmkt_1_0_action_type_cust",
         "SyncGrpCustData",
         {"ACTION_TYPE 361 string varchar(16) a 4", "TYPE_DESCR 362 string varchar(160) b 40",
          "surrogateKey 363 long decimal(20,0) c -1"}},
        {SUP_CMKTACTION_STATUS_CUST::metaData,
         11,
         "ACTION_STATUS_CUST",
         "cmkt_1_0_action_status_cust",
         "SyncGrpCustData",
         {"ACTION_STS_COD 314 string varchar(20) a 5", "ACTION_STS_DESC 315 string varchar(120) b 30",
          "surrogateKey 316 long decimal(20,0) c -1"}},
        {SUP_CMKTACTION_TYDET_CUST::metaData,
         12,
         "ACTION_TYDET_CUST",
         "cmkt_1_0_action_tydet_cust",
         "SyncGrpCustData",
         {"TYPE_DETAIL 338 string varchar(16) a 4", "TYDET_DESCR 339 string varchar(160) b 40",
          "surrogateKey 340 long decimal(20,0) c -1"}},
        {SUP_CMKTACTION_OBJECTIVE_CUST::metaData,
         6,
         "ACTION_OBJECTIVE_CUST",
         "cmkt_1_0_action_objective_cust",
         "SyncGrpCustData",
         {"OBJECTIVE 264 string varchar(16) a 4", "OBJ_DESCR 265 string varchar(160) b 40",
          "surrogateKey 266 long decimal(20,0) c -1"}},
    };
    const auto& package = SUP_CMKTPackage::metaData();
    for (const auto& c : cases) {
        const auto& m = c.meta();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m.classId(), c.classId);
        EXPECT_EQ(m.name(), c.name);
        // The C++ class name is the model name with the package prefix, so ACTION becomes
        // SUP_CMKTACTION. Finders are traced under this longer name.
        EXPECT_EQ(m.className(), std::string("SUP_CMKT") + c.name);
        EXPECT_EQ(m.table(), c.table);
        EXPECT_EQ(m.group(), c.group);
        // Reads just as many attributes as are expected, because the model's list goes on after a
        // class's own ones, for the action with its key and operation columns. The order counts:
        // the device-side quota starts with id 290 and has its keys 288 and 289 last.
        EXPECT_EQ(attributeLines(m, c.attributes.size()), c.attributes);
        // The device-side quota has no group, so the package is not asked for its name by class
        // id.
        if (!std::string(c.group).empty()) {
            EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>(m.className()));
        }
    }

    // The surrogate keys and system columns the finders name.
    const std::pair<const mobile::EntityMetaData& (*)(), std::pair<std::int32_t, const char*>> keys[] = {
        {SUP_CMKTACTION::metaData, {74, "q"}},
        {SUP_CMKTACTION_QUOTA_DATA::metaData, {853, "f"}},
        {SUP_CMKTACTION_COMMENTS_DATA::metaData, {773, "e"}},
        {SUP_CMKTACTION_PROD_DATA::metaData, {812, "d"}},
        {SUP_CMKTACTION_PROV_DATA::metaData, {833, "d"}},
        {SUP_CMKTACTION_FRENTE_DATA::metaData, {794, "c"}},
        {SUP_CMKTACTION_CHORECA_DATA::metaData, {754, "c"}}};
    for (const auto& [meta, key] : keys) {
        const auto& m = meta();
        SCOPED_TRACE(m.name());
        // Has to stop the test on failure, since the next lines read keys()[0].
        ASSERT_EQ(m.keys().size(), 1u);
        EXPECT_EQ(m.attribute(m.keys()[0]).id(), key.first);
        EXPECT_EQ(m.attribute(m.keys()[0]).column(), key.second);
        // Pending changes go together with the "pending" column in the statements above; the
        // device-side quota below has neither.
        EXPECT_TRUE(m.pendingAllowed());
    }
    const auto& action = SUP_CMKTACTION::metaData();
    // The operation header's two attributes have ids far away from the action's own 59 to 80, so
    // they are looked up by name and not by their place in the list.
    EXPECT_EQ(action.attribute("cvpOperation")->id(), 1379);
    EXPECT_EQ(action.attribute("cvpOperationLobsLength")->id(), 2677);
    ASSERT_EQ(action.indexes().size(), 1u);
    EXPECT_EQ(action.indexes()[0].name, "findByPrimaryKeyIndex");
    EXPECT_TRUE(SUP_CMKTACTION_TYDET_CUST::metaData().indexes().empty());
    const auto& local = SUP_CMKTACTION_QUOTA_DATA_LOCAL::metaData();
    // The device-side quota is the opposite case in each respect: no pending rows, present on the
    // client alone, and a key of two parts. The order of the parts is the order in which
    // findByPrimaryKey takes and binds them.
    EXPECT_FALSE(local.pendingAllowed());
    EXPECT_TRUE(local.clientOnly());
    ASSERT_EQ(local.keys().size(), 2u);
    EXPECT_EQ(local.attribute(local.keys()[0]).name(), "ACTION_ID");
    EXPECT_EQ(local.attribute(local.keys()[1]).name(), "BU_PARTNER");
}

// Looks at each relation from both ends: first the action's six lists, then each child's reference
// to its parent. The two sides have to name each other, or a list and its parent reference would
// not belong together.
TEST_F(MarketingTranscriptionTest, RelationsOfTheActionAndItsChildren) {
    const auto& action = SUP_CMKTACTION::metaData();
    std::vector<std::string> lists;
    // One line per relation: list attribute, target class, the attribute that points back, and the
    // operations passed on to the children. r.attribute is a position in the attribute list and is
    // turned into a name here.
    for (const auto& r : action.relationships())
        lists.push_back(action.attribute(r.attribute).name() + " " + r.target + " " + r.inverseAttribute + " " + r.cascade);
    EXPECT_EQ(lists, (std::vector<std::string>{"ACTIONCHORECADATAs ACTION_CHORECA_DATA ACTION save,create,update,delete",
                                               "ACTIONCOMMENTSDATAs ACTION_COMMENTS_DATA ACTION save,create,update,delete",
                                               "ACTIONFRENTEDATAs ACTION_FRENTE_DATA ACTION save,create,update,delete",
                                               "ACTIONPRODDATAs ACTION_PROD_DATA ACTION save,create,update,delete",
                                               "ACTIONPROVDATAs ACTION_PROV_DATA ACTION save,create,update,delete",
                                               "ACTIONQUOTADATAs ACTION_QUOTA_DATA ACTION save,create,update,delete"}));
    // The id of the foreign key, the id of the flag that says the parent was looked up, and the
    // action's list that holds the child. The numbers follow a pattern that helps when adding a
    // row: the flag's id is the key's plus 4, as in 2174 and 2178, and the keys of the six
    // children lie 46 apart, from 1944 to 2174.
    const std::tuple<const mobile::EntityMetaData& (*)(), std::int32_t, std::int32_t, const char*> children[] = {
        {SUP_CMKTACTION_QUOTA_DATA::metaData, 2174, 2178, "ACTIONQUOTADATAs"},
        {SUP_CMKTACTION_COMMENTS_DATA::metaData, 1990, 1994, "ACTIONCOMMENTSDATAs"},
        {SUP_CMKTACTION_PROD_DATA::metaData, 2082, 2086, "ACTIONPRODDATAs"},
        {SUP_CMKTACTION_PROV_DATA::metaData, 2128, 2132, "ACTIONPROVDATAs"},
        {SUP_CMKTACTION_FRENTE_DATA::metaData, 2036, 2040, "ACTIONFRENTEDATAs"},
        {SUP_CMKTACTION_CHORECA_DATA::metaData, 1944, 1948, "ACTIONCHORECADATAs"},
    };
    for (const auto& [meta, fk, valid, inverse] : children) {
        const auto& m = meta();
        SCOPED_TRACE(m.name());
        const auto* parent = m.cascadeParent();
        // cascadeParent returns a pointer that the lines below follow, so a missing parent must
        // end the test here.
        ASSERT_TRUE(parent);
        EXPECT_EQ(parent->target, "ACTION");
        // Cascading goes one way: the action passes its operations to the children, and a child
        // passes none to its action.
        EXPECT_EQ(parent->cascade, "none");
        EXPECT_EQ(parent->inverseAttribute, inverse);
        EXPECT_EQ(m.attribute(parent->foreignKey).id(), fk);
        // The foreign key keeps its name as its column, where the data columns have single
        // letters. It is nullable, because a child may be delivered without a parent or be
        // detached from it.
        EXPECT_EQ(m.attribute(parent->foreignKey).column(), "ACTIONFK");
        EXPECT_EQ(m.attribute(parent->foreignKey).dataType().name(), "long?");
        EXPECT_EQ(m.attribute(parent->valid).id(), valid);
        // Besides the key, the parent's ACTION_ID is copied into the child. It is a copy in a
        // column of its own, so clearing the parent leaves it in place.
        EXPECT_EQ(parent->copyFrom, "ACTION_ID");
        EXPECT_EQ(parent->copyTo, "ACTION_ID");
        ASSERT_EQ(m.indexes().size(), 1u);
        // The one index is on the column that the _for_ACTION finders filter by.
        EXPECT_EQ(m.indexes()[0].name, "ACTIONFK");
    }
}

// Checks each operation's number, name, result and parameters. The number is part of the text, so
// an operation inserted in the middle fails for those after it too.
TEST_F(MarketingTranscriptionTest, OperationLists) {
    struct Case {
        const mobile::EntityMetaData& (*meta)();
        std::vector<std::string> expected;
    };
    // The letter after void gives the kind of change: C for an operation that leaves a created
    // row, as the load request does, and U for one that leaves an updated row, as READ_QUOTA does.
    std::vector<std::string> actionOps = {
        "1 findAll ACTION* static",
        "2 findByPrimaryKey ACTION static (ACTION_ID string)",
        "3 findByActionType ACTION* static (ACTION_TYPE string?)",
        "4 findByStatus ACTION* static (STATUS string?)",
        "5 findAllOrderdByDates ACTION* static",
        "6 LOAD_ACTION_BY_PDV void C (IM_BP_NUMBER string)",
    };
    actionOps = joined(actionOps, childTail(7, "ACTION"));
    // Six operations of its own and nine from childTail make 15, so the child lists begin at 16. A
    // new finder on the action would move this start as well.
    int id = 16;
    for (const char* list : {"ACTIONCHORECADATAs", "ACTIONCOMMENTSDATAs", "ACTIONFRENTEDATAs", "ACTIONPRODDATAs",
                             "ACTIONPROVDATAs", "ACTIONQUOTADATAs"}) {
        // Gets the class name from the list name in two steps: the final s is cut off, then the
        // part before DATA gets its underscores. ACTIONQUOTADATAs becomes ACTIONQUOTADATA and then
        // ACTION_QUOTA_DATA. The six patterns differ, so just one of the replacements applies to a
        // given list.
        std::string entity = std::string(list).substr(0, std::string(list).size() - 1);
        entity = replaced(replaced(replaced(entity, "ACTIONCHORECA", "ACTION_CHORECA_"), "ACTIONCOMMENTS", "ACTION_COMMENTS_"),
                          "ACTIONFRENTE", "ACTION_FRENTE_");
        entity = replaced(replaced(replaced(entity, "ACTIONPROD", "ACTION_PROD_"), "ACTIONPROV", "ACTION_PROV_"), "ACTIONQUOTA",
                          "ACTION_QUOTA_");
        // Two operations per list, so the numbers run from 16 and 17 for ACTIONCHORECADATAs to 26
        // and 27 for ACTIONQUOTADATAs.
        actionOps.push_back(std::to_string(id++) + " get" + list + "FilterBy " + entity + "* (query query)");
        actionOps.push_back(std::to_string(id++) + " get" + list + "Size int (query query)");
    }
    // The start passed to childTail must be one more than the number of operations written out
    // before it: the quota has three and continues at 4. The device-side quota and the customizing
    // class are written in full, because their lists lack the pending operations and so do not fit
    // the tail. In findByTextId the parameter is called TEXT_ID although the attribute is TEXTID.
    const std::vector<Case> cases = {
        {SUP_CMKTACTION::metaData, actionOps},
        {SUP_CMKTACTION_QUOTA_DATA::metaData,
         joined({"1 UPDATE_QUOTA void U", "2 READ_QUOTA void U",
                 "3 getACTIONQUOTADATAs_for_ACTION ACTION_QUOTA_DATA* static (surrogateKey long?)"},
                childTail(4, "ACTION_QUOTA_DATA"))},
        {SUP_CMKTACTION_COMMENTS_DATA::metaData,
         joined({"1 findByTextId ACTION_COMMENTS_DATA* static (ACTION_ID string) (TEXT_ID string)",
                 "2 getACTIONCOMMENTSDATAs_for_ACTION ACTION_COMMENTS_DATA* static (surrogateKey long?)"},
                childTail(3, "ACTION_COMMENTS_DATA"))},
        {SUP_CMKTACTION_PROD_DATA::metaData,
         joined({"1 findAll ACTION_PROD_DATA* static", "2 findByProductDescr ACTION_PROD_DATA* static (PRODUCT_DESCR string)",
                 "3 getACTIONPRODDATAs_for_ACTION ACTION_PROD_DATA* static (surrogateKey long?)"},
                childTail(4, "ACTION_PROD_DATA"))},
        {SUP_CMKTACTION_PROV_DATA::metaData,
         joined({"1 findAll ACTION_PROV_DATA* static",
                 "2 getACTIONPROVDATAs_for_ACTION ACTION_PROV_DATA* static (surrogateKey long?)"},
                childTail(3, "ACTION_PROV_DATA"))},
        {SUP_CMKTACTION_FRENTE_DATA::metaData,
         joined({"1 findAll ACTION_FRENTE_DATA* static",
                 "2 getACTIONFRENTEDATAs_for_ACTION ACTION_FRENTE_DATA* static (surrogateKey long?)"},
                childTail(3, "ACTION_FRENTE_DATA"))},
        {SUP_CMKTACTION_CHORECA_DATA::metaData,
         joined({"1 findAll ACTION_CHORECA_DATA* static",
                 "2 getACTIONCHORECADATAs_for_ACTION ACTION_CHORECA_DATA* static (surrogateKey long?)"},
                childTail(3, "ACTION_CHORECA_DATA"))},
        {SUP_CMKTACTION_QUOTA_DATA_LOCAL::metaData,
         {"1 findAll ACTION_QUOTA_DATA_LOCAL* static", "2 findByACTION_ID ACTION_QUOTA_DATA_LOCAL* static (ACTION_ID string)",
          "3 findByBU_PARTNER ACTION_QUOTA_DATA_LOCAL* static (BU_PARTNER string)",
          "4 findByPrimaryKey ACTION_QUOTA_DATA_LOCAL static (ACTION_ID string) (BU_PARTNER string)", "5 create void C",
          "6 refresh void", "7 save void", "8 findWithQuery ACTION_QUOTA_DATA_LOCAL* static (query query)",
          "9 getSize int static (query query)"}},
        {SUP_CMKTACTION_TYDET_CUST::metaData,
         {"1 findAll ACTION_TYDET_CUST* static", "2 findByTypeDetail ACTION_TYDET_CUST static (TYPE_DETAIL string)",
          "3 refresh void", "4 _pk long?", "5 findWithQuery ACTION_TYDET_CUST* static (query query)",
          "6 getSize int static (query query)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meta().name());
        EXPECT_EQ(operationLines(c.meta()), c.expected);
    }
}

// Checks what the package says about SyncGrpAction as a whole, and that the device-side quota
// stays out of synchronization while still being known as a table.
TEST_F(MarketingTranscriptionTest, TheActionGroupsPublication) {
    const auto& package = SUP_CMKTPackage::metaData();
    const auto group =
        std::find_if(package.groups().begin(), package.groups().end(), [](const auto& g) { return g.first == "SyncGrpAction"; });
    // The group is dereferenced next, so a missing one has to end the test.
    ASSERT_NE(group, package.groups().end());
    // Compared as a sequence, so the order of the members matters as well. Next to the action and
    // its children the group carries entries that none of the classes tested here stand for, such
    // as KeyGenerator.
    EXPECT_EQ(group->second,
              (std::vector<std::string>{"ACTION_PROV_DATA", "ACTION_FRENTE_DATA", "ACTION_PROD_DATA", "ACTION_CHORECA_DATA",
                                        "ACTION_COMMENTS_DATA", "ACTION", "ACTION_QUOTA_DATA", "ChangeLogImpl", "LogRecordImpl",
                                        "OperationReplay", "SISSubscription", "PackageProperties", "ACTION_pull_pq",
                                        "ACTION_QUOTA_DATA_pull_pq", "KeyGenerator"}));
    // Looks through each group and not just SyncGrpAction; the group's name is printed if the
    // device-side quota turns up in it.
    for (const auto& [g, members] : package.groups())
        EXPECT_EQ(std::count(members.begin(), members.end(), "ACTION_QUOTA_DATA_LOCAL"), 0) << g;
    const auto tables = package.tableMap();
    // Asserted first, because at() throws for an unknown table. The table is in the map although
    // no group lists its class.
    ASSERT_TRUE(tables.count("co_cmkt_1_0_action_quota_data_local"));
    EXPECT_EQ(tables.at("co_cmkt_1_0_action_quota_data_local"), "ACTION_QUOTA_DATA_LOCAL");
}

}  // namespace FILE_LOCAL
}  // namespace
