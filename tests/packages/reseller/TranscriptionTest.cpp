// Transcription checks of the distributor classes: class ids, tables, groups, attributes in order with
// ids, types, lengths and columns, operations in order with their kinds and parameters, indexes, the
// relations of the root and its seven children, and the finder statements. Client and stand-in share the
// models, so a typo would agree with itself.
#include "ResellerFixture.h"
#include "support/ChangeableTranscription.h"

#include "mobile/trace/Trace.h"

#include <functional>
#include <sstream>

using ResellerTranscriptionTest = ResellerTest;

namespace {
namespace FILE_LOCAL {

using transcription::statementOf;

// The attributes every child of the distributor ends with, from its own ids.
std::string childTail(int parent, int cvp, int fk, int valid, int key, const char* keyColumn, int lengths) {
    // The ids go through in the order parent, cvp, fk, valid, key. They are plain ints, so two
    // swapped arguments still compile and show up only as a failed comparison. In the calls below
    // the key id follows the child's last own attribute and the parent id follows the key: the
    // address class ends its own attributes at 5382, so its key is 5383 and its parent 5384.
    return transcription::childTail("RESELLER", parent, cvp, fk, valid, key, keyColumn, lengths);
}

// One expected class, root or child. parentList also picks the relation checks: null holds the
// class to the root's seven lists, anything else to a child's single relation to its parent.
struct EntityCase {
    // A reference, not a copy: the object that metaData() gives has to outlive the vector of
    // cases.
    const mobile::EntityMetaData& meta;
    int classId;
    const char* table;
    // One line for each attribute: name, id, type, length, column type and column, each line
    // closed by a newline. A question mark ends an optional type, a star a list type. Lists have
    // "-" as their column, and types other than string and char have -1 as length. The lines keep
    // the metadata's order, not id order: in the root, surrogateKey with id 769 comes after
    // RESELLERSTOREADDRESSs with 776.
    std::string attributes;
    // "NAME|KIND|PARAM:TYPE,..." in order, before the fixed operations. KIND: L list finder, O one
    // finder, C create, U update, D delete.
    std::vector<std::string> operations;
    std::vector<std::string> indexes;  // "NAME:ATTRIBUTE,..."
    const char* parentList;            // the distributor's list this child belongs to; null for the root
    // Read only when parentList is set, so the root can leave it null. The name differs between
    // children: BP_NUMBER for address, contact person and comments, RESLLER_NUM for store address,
    // logistic and presales data, RESELLER_NUM for manager data.
    const char* copied;                // the child's attribute that takes the distributor's number
};

// Gives the root first and then its seven children. A child's attribute text is its own lines plus
// childTail, so its last own line must end in a newline or the tail would run into it. The root
// spells its closing lines out, because it has no parent to refer to.
std::vector<EntityCase> entityCases() {
    // Two patterns help when editing the texts. A varchar is four times as wide as the string
    // length, so EMAIL with 241 becomes varchar(964). Column letters run in attribute order but
    // skip k: in the address class NUMBER is j and STAIR is l. The surrogate key takes the letter
    // after the last own attribute, there s after r, and the finder test below relies on the same
    // letters.
    return {
        {SUP_MIRVORESELLER::metaData(),
         150,
         "mirvo_1_0_reseller",
         "RESLLER_NUM|760|string|10|varchar(40)|a\n"
         "NAME|761|string?|40|varchar(160)|b\n"
         "TAXNUM|762|string?|20|varchar(80)|c\n"
         "CITY|763|string?|40|varchar(160)|d\n"
         "POSTAL_CODE|764|string?|10|varchar(40)|e\n"
         "TYPE|765|string?|20|varchar(80)|f\n"
         "TEL_NUMBER|766|string?|30|varchar(120)|g\n"
         "MOB_NUMBER|767|string?|30|varchar(120)|h\n"
         "EMAIL|768|string?|241|varchar(964)|i\n"
         "RESELLERADDRESSs|770|RESELLER_ADDRESS*|-1|LONG VARCHAR|-\n"
         "RESELLERCOMMENTSs|771|RESELLER_COMMENTS*|-1|LONG VARCHAR|-\n"
         "RESELLERCONTACTPERSONs|772|RESELLER_CONTACT_PERSON*|-1|LONG VARCHAR|-\n"
         "RESELLERLOGISTICDATAs|773|RESELLER_LOGISTIC_DATA*|-1|LONG VARCHAR|-\n"
         "RESELLERMANAGERDATAs|774|RESELLER_MANAGER_DATA*|-1|LONG VARCHAR|-\n"
         "RESELLERPRESALESDATAs|775|RESELLER_PRESALES_DATA*|-1|LONG VARCHAR|-\n"
         "RESELLERSTOREADDRESSs|776|RESELLER_STORE_ADDRESS*|-1|LONG VARCHAR|-\n"
         "pending|20001|boolean|-1|tinyint|pending\n"
         "pendingChange|20002|char|1|char(1)|_pc\n"
         "replayPending|20005|long|-1|decimal(20,0)|_rp\n"
         "replayFailure|20006|long|-1|decimal(20,0)|_rf\n"
         "cvpOperation|8526|bigString?|-1|long varchar|cvp_operation_header\n"
         "cvpOperationLobs|8527|bigString?|-1|long varchar|cvp_operation_lobs\n"
         "surrogateKey|769|long|-1|decimal(20,0)|j\n"
         "replayCounter|20004|long|-1|decimal(20,0)|_rc\n"
         "disableSubmit|20003|boolean|-1|tinyint|_ds\n"
         "cvpOperationLength|14958|long|-1|decimal(20,0)|cvpOperation_length\n"
         "cvpOperationLobsLength|14959|long|-1|decimal(20,0)|cvpOperationLobs_length\n",
         {"findAll|L|", "findByPrimaryKey|O|RESLLER_NUM:string", "UPDATE_RESELLER|U|", "CREATE_RESELLER|C|",
          "RESELLER_UPDATE_EMAIL|U|"},
         {"findByPrimaryKeyIndex:RESLLER_NUM"},
         nullptr,
         nullptr},
        {SUP_MIRVORESELLER_ADDRESS::metaData(),
         151,
         "mirvo_1_0_reseller_address",
         "BP_NUMBER|5366|string|10|varchar(40)|a\n"
         "ADDRNUMBER|5367|string|10|varchar(40)|b\n"
         "STANDARDADDRESS|5368|string?|1|varchar(4)|c\n"
         "TEL_NUMBER|5369|string?|30|varchar(120)|d\n"
         "CITY|5370|string?|40|varchar(160)|e\n"
         "REGION|5371|string?|3|varchar(12)|f\n"
         "POSTAL_CODE|5372|string?|10|varchar(40)|g\n"
         "STREET|5373|string?|60|varchar(240)|h\n"
         "STREET_TYPE|5374|string?|2|varchar(8)|i\n"
         "NUMBER|5375|string?|10|varchar(40)|j\n"
         "STAIR|5376|string?|10|varchar(40)|l\n"
         "FLOOR|5377|string?|10|varchar(40)|m\n"
         "PORTAL|5378|string?|10|varchar(40)|n\n"
         "COUNTRY|5379|string?|3|varchar(12)|o\n"
         "LATITUDE|5380|decimal?|-1|decimal(28,8)|p\n"
         "LONGITUDE|5381|decimal?|-1|decimal(28,8)|q\n"
         "REGION_NAME|5382|string?|20|varchar(80)|r\n" +
             childTail(5384, 12051, 12076, 12080, 5383, "s", 16079),
         {"findByBP_NUMBER|L|BP_NUMBER:string", "getRESELLERADDRESSs_for_RESELLER|L|surrogateKey:long?"},
         {"RESELLER1FK:RESELLER1FK"},
         "RESELLERADDRESSs",
         "BP_NUMBER"},
        {SUP_MIRVORESELLER_STORE_ADDRESS::metaData(),
         159,
         "mirvo_1_0_reseller_store_address",
         "RESLLER_NUM|5596|string|10|varchar(40)|a\n"
         "ADDRNUMBER|5597|string|10|varchar(40)|b\n"
         "CITY|5598|string?|40|varchar(160)|c\n"
         "REGION|5599|string?|3|varchar(12)|d\n"
         "POSTAL_CODE|5600|string?|10|varchar(40)|e\n"
         "STREET|5601|string?|60|varchar(240)|f\n"
         "STREET_TYPE|5602|string?|2|varchar(8)|g\n"
         "NUMBER|5603|string?|10|varchar(40)|h\n"
         "STAIR|5604|string?|10|varchar(40)|i\n"
         "FLOOR|5605|string?|10|varchar(40)|j\n"
         "PORTAL|5606|string?|10|varchar(40)|l\n"
         "COUNTRY|5607|string?|3|varchar(12)|m\n"
         "LATITUDE|5608|decimal?|-1|decimal(28,8)|n\n"
         "LONGITUDE|5609|decimal?|-1|decimal(28,8)|o\n"
         "REGION_NAME|5610|string?|20|varchar(80)|p\n" +
             childTail(5612, 12327, 12352, 12356, 5611, "q", 16175),
         {"findByRESLLER_NUM|L|RESLLER_NUM:string", "getRESELLERSTOREADDRESSs_for_RESELLER|L|surrogateKey:long?"},
         {"RESELLER1FK:RESELLER1FK"},
         "RESELLERSTOREADDRESSs",
         "RESLLER_NUM"},
        {SUP_MIRVORESELLER_CONTACT_PERSON::metaData(),
         153,
         "mirvo_1_0_reseller_contact_person",
         "BP_NUMBER|5458|string|10|varchar(40)|a\n"
         "CP_NUMBER|5459|string|10|varchar(40)|b\n"
         "NAME_FIRST|5460|string?|40|varchar(160)|c\n"
         "NAME_LAST|5461|string?|40|varchar(160)|d\n"
         "CP_POSITION|5462|string?|20|varchar(80)|e\n"
         "TEL_NUMBER|5463|string?|30|varchar(120)|f\n"
         "EMAIL|5464|string?|241|varchar(964)|g\n"
         "MOB_NUMBER|5465|string?|30|varchar(120)|h\n" +
             childTail(5467, 12143, 12168, 12172, 5466, "i", 16111),
         {"findByBP_NUMBER|L|BP_NUMBER:string", "RESELLER_CREATE_CPERSON|C|", "RESELLER_UPDATE_CPERSON|U|",
          "RESELLER_DELETE_CPERSON|D|", "getRESELLERCONTACTPERSONs_for_RESELLER|L|surrogateKey:long?"},
         {"RESELLER1FK:RESELLER1FK"},
         "RESELLERCONTACTPERSONs",
         "BP_NUMBER"},
        {SUP_MIRVORESELLER_COMMENTS::metaData(),
         152,
         "mirvo_1_0_reseller_comments",
         "BP_NUMBER|5400|string|10|varchar(40)|a\n"
         "IND|5401|string|2|varchar(8)|b\n"
         "TEXT|5402|string?|132|varchar(528)|c\n" +
             childTail(5404, 12097, 12122, 12126, 5403, "d", 16095),
         {"findByPrimaryKey|O|BP_NUMBER:string,IND:string", "findBy_BP_NUMBER|L|BP_NUMBER:string",
          "DELETE_RESELLER_COMMENT_FROM_CDB|C|", "UPSERT_RESELLER_COMMENT|C|IM_TEXT:string",
          "UPDATE_RESELLER_COMMENT|U|IM_TEXT:string", "getRESELLERCOMMENTSs_for_RESELLER|L|surrogateKey:long?"},
         {"findByPrimaryKeyIndex:BP_NUMBER,IND", "RESELLER1FK:RESELLER1FK"},
         "RESELLERCOMMENTSs",
         "BP_NUMBER"},
        {SUP_MIRVORESELLER_MANAGER_DATA::metaData(),
         157,
         "mirvo_1_0_reseller_manager_data",
         "RESELLER_NUM|5550|string|10|varchar(40)|a\n"
         "GC_USERID|5551|string|12|varchar(48)|b\n"
         "GC_FNAME|5552|string?|40|varchar(160)|c\n"
         "GC_LNAME|5553|string?|40|varchar(160)|d\n"
         "IS_FROM_ZI1|5554|string?|1|varchar(4)|e\n" +
             childTail(5556, 12235, 12260, 12264, 5555, "f", 16143),
         {"findAll|L|", "findByRESELLER_NUM|L|RESELLER_NUM:string", "getRESELLERMANAGERDATAs_for_RESELLER|L|surrogateKey:long?"},
         {"RESELLER1FK:RESELLER1FK"},
         "RESELLERMANAGERDATAs",
         "RESELLER_NUM"},
        {SUP_MIRVORESELLER_LOGISTIC_DATA::metaData(),
         156,
         "mirvo_1_0_reseller_logistic_data",
         "RESLLER_NUM|5525|string|10|varchar(40)|a\n"
         "RESLLER_REL|5526|string|10|varchar(40)|b\n"
         "NAME|5527|string?|40|varchar(160)|c\n"
         "TYPE|5528|string?|6|varchar(24)|d\n" +
             childTail(5530, 12189, 12214, 12218, 5529, "e", 16127),
         {"findByRESLLER_NUM|L|RESLLER_NUM:string", "findByResellerNumAndType|L|RESELLER_NUM:string,TYPE:string",
          "getRESELLERLOGISTICDATAs_for_RESELLER|L|surrogateKey:long?"},
         {"RESELLER1FK:RESELLER1FK"},
         "RESELLERLOGISTICDATAs",
         "RESLLER_NUM"},
        {SUP_MIRVORESELLER_PRESALES_DATA::metaData(),
         158,
         "mirvo_1_0_reseller_presales_data",
         "RESLLER_NUM|5572|string|10|varchar(40)|a\n"
         "PRESALES_NUM|5573|string|10|varchar(40)|b\n"
         "NAME_FIRST|5574|string?|40|varchar(160)|c\n"
         "NAME_LAST|5575|string?|40|varchar(160)|d\n"
         "TEL_NUMBER|5576|string?|30|varchar(120)|e\n"
         "EMAIL|5577|string?|241|varchar(964)|f\n"
         "MOB_NUMBER|5578|string?|30|varchar(120)|g\n" +
             childTail(5580, 12281, 12306, 12310, 5579, "h", 16159),
         {"findByRESLLER_NUM|L|RESLLER_NUM:string", "getRESELLERPRESALESDATAs_for_RESELLER|L|surrogateKey:long?"},
         {"RESELLER1FK:RESELLER1FK"},
         "RESELLERPRESALESDATAs",
         "RESLLER_NUM"},
    };
}

// Runs each case through the shared class check and then checks its relations here, since those
// differ between the root and its children. A failed ASSERT leaves the whole test, so classes
// later in the list go unchecked in that run; a failed EXPECT lets the loop go on.
TEST_F(ResellerTranscriptionTest, ChangeableClassesMatchTheirDesign) {
    for (const auto& c : entityCases()) {
        const auto& m = c.meta;
        SCOPED_TRACE(m.className());
        transcription::expectChangeableClass(m, c.classId, c.table, "SyncGrpResellerData", c.attributes, c.operations, c.indexes);

        if (c.parentList) {
            // A child has just the relation to its parent. The count is an ASSERT because the next
            // line reads element 0.
            ASSERT_EQ(m.relationships().size(), 1u);
            const auto& r = m.relationships()[0];
            EXPECT_FALSE(r.isList);
            EXPECT_EQ(m.attribute(r.attribute).name(), "RESELLER1");
            EXPECT_EQ(r.target, "RESELLER");
            EXPECT_EQ(r.cascade, "none");
            // Each end must name the other: the child names its list on the root, RESELLERADDRESSs
            // for the address class, and the root's branch below expects RESELLER1 as the inverse.
            EXPECT_EQ(r.inverseAttribute, c.parentList);
            EXPECT_EQ(r.foreignKeyName, "RESELLER1FK");
            // The root's number is copied into an attribute of the child, for the address class
            // from RESLLER_NUM to BP_NUMBER. The source is the same for all children; the target
            // comes from the case.
            EXPECT_EQ(r.copyFrom, "RESLLER_NUM");
            EXPECT_EQ(r.copyTo, c.copied);
            EXPECT_TRUE(r.cascadeParent);
        } else {
            ASSERT_EQ(m.relationships().size(), 7u);
            for (const auto& r : m.relationships()) {
                EXPECT_TRUE(r.isList);
                EXPECT_EQ(r.cascade, "save,create,update,delete");
                EXPECT_EQ(r.inverseAttribute, "RESELLER1");
            }
            // The case lists five operations for the root, so 23 of the 28 are the fixed ones that
            // follow them.
            EXPECT_EQ(m.operations().size(), 28u);
        }
    }
}

// Two classes without pending state, so their attribute lists are complete with three entries each
// and have none of the closing attributes that the changeable classes carry. They are compared
// directly, without EntityCase.
TEST_F(ResellerTranscriptionTest, ReadOnlyDownloadsMatchTheirDesign) {
    using transcription::Attr;
    const auto& type = SUP_MIRVORESELLER_TYPE_CUST::metaData();
    EXPECT_EQ(type.classId(), 160);
    EXPECT_EQ(type.table(), "mirvo_1_0_reseller_type_cust");
    EXPECT_EQ(type.group(), "SyncGrpCustData");
    EXPECT_FALSE(type.hasPendingState());
    EXPECT_TRUE(type.clientOnly());
    // Here the column type and column come before the length, unlike in the text lines of
    // EntityCase: RESELLER_TYPE has varchar(12), column a and then length 3.
    transcription::checkAttributes(type, {{"RESELLER_TYPE", 3631, "string", "varchar(12)", "a", 3},
                                          {"TYPE_DESC", 3632, "string", "varchar(80)", "b", 20},
                                          {"surrogateKey", 3633, "long", "decimal(20,0)", "c", -1, "null", false, true}});
    // Collecting the names into a vector lets one comparison check the names, their order and
    // their count.
    std::vector<std::string> typeOps;
    for (const auto& op : type.operations()) typeOps.push_back(op.name);
    EXPECT_EQ(typeOps, (std::vector<std::string>{"findAll", "refresh", "_pk", "findWithQuery", "getSize"}));
    EXPECT_TRUE(type.indexes().empty());

    const auto& ctrl = SUP_MIRVORESELLER_LDCTRL::metaData();
    EXPECT_EQ(ctrl.classId(), 154);
    EXPECT_EQ(ctrl.table(), "mirvo_1_0_reseller_ldctrl");
    EXPECT_EQ(ctrl.group(), "SyncGrpResellerLoadCtrl");
    EXPECT_FALSE(ctrl.hasPendingState());
    transcription::checkAttributes(ctrl, {{"RESLLER_NUM", 3595, "string", "varchar(40)", "a", 10},
                                          {"USERID", 3596, "string", "varchar(48)", "b", 12},
                                          {"surrogateKey", 3597, "long", "decimal(20,0)", "c", -1, "null", false, true}});
    std::vector<std::string> ctrlOps;
    for (const auto& op : ctrl.operations()) ctrlOps.push_back(op.name);
    EXPECT_EQ(ctrlOps, (std::vector<std::string>{"findAll", "findByRESLLER_NUM", "findByUSERID", "findByPrimaryKey", "refresh",
                                                 "_pk", "findWithQuery", "getSize"}));
    ASSERT_EQ(ctrl.indexes().size(), 1u);
    EXPECT_EQ(ctrl.indexes()[0].name, "findByPrimaryKeyIndex");
}

// Checks membership and, for the first two groups, position as well: the order of the tables in a
// group is part of what is expected.
TEST_F(ResellerTranscriptionTest, GroupsCarryTheDistributorTables) {
    const auto& groups = SUP_MIRVOMIRVODB::metaData().groups();
    // Looks a group up by name and returns a copy of its members, so the iterators used below
    // belong to the caller's own vector. An unknown name gives an empty vector, which is why the
    // callers check the size before they read elements.
    auto members = [&](const std::string& name) {
        for (const auto& [g, m] : groups)
            if (g == name) return m;
        // The type is spelled out because both return statements of the lambda must deduce the
        // same type.
        return std::vector<std::string>{};
    };
    // The order is that of the group, not of the class ids: the contact person (153) comes first
    // and the root (150) fifth.
    const std::vector<std::string> data = {"RESELLER_CONTACT_PERSON", "RESELLER_ADDRESS", "RESELLER_LOGISTIC_DATA",
                                           "RESELLER_MANAGER_DATA",   "RESELLER",         "RESELLER_STORE_ADDRESS",
                                           "RESELLER_PRESALES_DATA",  "RESELLER_COMMENTS"};
    auto d = members("SyncGrpResellerData");
    // Guards the next line, which takes the first eight members: with fewer, the end iterator
    // would lie past the end of d.
    ASSERT_GE(d.size(), data.size());
    // Only the leading eight are compared, so the group may hold more members after them,
    // RESELLER_pull_pq among these.
    EXPECT_EQ(std::vector<std::string>(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(data.size())), data);
    EXPECT_NE(std::find(d.begin(), d.end(), "RESELLER_pull_pq"), d.end());
    auto l = members("SyncGrpResellerLoadCtrl");
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l.front(), "RESELLER_LDCTRL");
    EXPECT_NE(std::find(l.begin(), l.end(), "RESELLER_LDCTRL_pull_pq"), l.end());
    auto c = members("SyncGrpCustData");
    // This one needs no size check: in an empty vector find returns end(), and the expectation
    // simply fails.
    EXPECT_NE(std::find(c.begin(), c.end(), "RESELLER_TYPE_CUST"), c.end());
}

// Runs each finder through statementOf and compares the statement with an expected text. The texts
// are assembled from the column letters, except those of the root's findAll and of the two
// read-only classes, which are written out in full.
TEST_F(ResellerTranscriptionTest, FinderStatementsAreTheDesignsTexts) {
    using transcription::normalized;
    auto& trace = mobile::Trace::shared();
    // The trace object is shared, so the level reaches beyond this test: it is raised before the
    // first finder runs and set back at the end.
    trace.setLevel(2);
    // Builds a select list: own columns, pending state, the foreign key for a child, the key, then
    // the closing columns. With a, b, c as data, key d and child true, it gives a, b, c, pending,
    // _pc, _rp, _rf, RESELLER1FK, d, _rc, _ds and the two length columns, each with the prefix x.
    // and in quotes.
    auto cols = [](std::initializer_list<const char*> data, const char* key, bool child) {
        std::string s;
        // s is empty only at the first column, which gets a space to part it from the verb; the
        // later ones get a comma. The data list must not be empty, or the text would begin with a
        // comma.
        for (const char* c : data) s += std::string(s.empty() ? " " : ",") + "x.\"" + c + "\"";
        s += R"(,x."pending",x."_pc",x."_rp",x."_rf")";
        if (child) s += R"(,x."RESELLER1FK")";
        // The columns of cvpOperation and cvpOperationLobs themselves are not part of the list;
        // only their lengths are selected.
        s += ",x.\"" + std::string(key) + "\"" + R"(,x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length")";
        return s;
    };
    const std::string rootCols = cols({"a", "b", "c", "d", "e", "f", "g", "h", "i"}, "j", false);
    const std::string addressCols =
        cols({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "l", "m", "n", "o", "p", "q", "r"}, "s", true);
    const std::string storeCols = cols({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "l", "m", "n", "o", "p"}, "q", true);
    const std::string contactCols = cols({"a", "b", "c", "d", "e", "f", "g", "h"}, "i", true);
    const std::string commentCols = cols({"a", "b", "c"}, "d", true);
    const std::string managerCols = cols({"a", "b", "c", "d", "e"}, "f", true);
    const std::string logisticCols = cols({"a", "b", "c", "d"}, "e", true);
    const std::string presalesCols = cols({"a", "b", "c", "d", "e", "f", "g"}, "h", true);
    const auto all = transcription::selectAll;
    // The verb is an argument because the expected texts differ in case: the findByPrimaryKey
    // statements have SELECT, the other finders select.
    const auto where = transcription::selectWhere;
    auto children = [](const std::string& c, const std::string& table, const std::string& key) {
        return transcription::selectChildren(c, table, key, "RESELLER1FK");
    };
    // The value does not show in the expected texts, which have a question mark in its place.
    const std::string k = "K";
    const std::optional<std::int64_t> fk = 1;
    // The call is kept as a function so that the finder runs inside statementOf and not while the
    // table is built. The finder name only labels a failure.
    struct Case {
        const char* finder;
        std::function<void()> call;
        std::string sql;
    };
    // The first text shows the row condition in full: a row counts if it is pending or if the _os
    // table has no row with the same key. The read-only classes have no such condition.
    // findByResellerNumAndType filters on columns a and d, the letters of RESLLER_NUM and TYPE.
    // findBy_BP_NUMBER is the one finder here that adds an order, by column b, which is IND.
    const Case cases[] = {
        {"RESELLER.findAll", [] { SUP_MIRVORESELLER::findAll(); },
         R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."pending",x."_pc",x."_rp",x."_rf",x."j",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_reseller" x where (((x."pending" = 1 or not exists (select x_os."j" from "mirvo_1_0_reseller_os" x_os where x_os."j" = x."j")))))"},
        {"RESELLER.findByPrimaryKey", [&] { SUP_MIRVORESELLER::findByPrimaryKey(k); },
         where("SELECT", rootCols, "mirvo_1_0_reseller", "j", "x.\"a\" = ?")},
        {"RESELLER_ADDRESS.findAll", [] { SUP_MIRVORESELLER_ADDRESS::findAll(); },
         all(addressCols, "mirvo_1_0_reseller_address", "s")},
        {"RESELLER_ADDRESS.findByBP_NUMBER", [&] { SUP_MIRVORESELLER_ADDRESS::findByBP_NUMBER(k); },
         where("select", addressCols, "mirvo_1_0_reseller_address", "s", "x.\"a\" = ?")},
        {"RESELLER_ADDRESS.getRESELLERADDRESSs_for_RESELLER",
         [&] { SUP_MIRVORESELLER_ADDRESS::getRESELLERADDRESSs_for_RESELLER(fk); },
         children(addressCols, "mirvo_1_0_reseller_address", "s")},
        {"RESELLER_STORE_ADDRESS.findByRESLLER_NUM", [&] { SUP_MIRVORESELLER_STORE_ADDRESS::findByRESLLER_NUM(k); },
         where("select", storeCols, "mirvo_1_0_reseller_store_address", "q", "x.\"a\" = ?")},
        {"RESELLER_STORE_ADDRESS.getRESELLERSTOREADDRESSs_for_RESELLER",
         [&] { SUP_MIRVORESELLER_STORE_ADDRESS::getRESELLERSTOREADDRESSs_for_RESELLER(fk); },
         children(storeCols, "mirvo_1_0_reseller_store_address", "q")},
        {"RESELLER_CONTACT_PERSON.findAll", [] { SUP_MIRVORESELLER_CONTACT_PERSON::findAll(); },
         all(contactCols, "mirvo_1_0_reseller_contact_person", "i")},
        {"RESELLER_CONTACT_PERSON.findByBP_NUMBER", [&] { SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER(k); },
         where("select", contactCols, "mirvo_1_0_reseller_contact_person", "i", "x.\"a\" = ?")},
        {"RESELLER_CONTACT_PERSON.getRESELLERCONTACTPERSONs_for_RESELLER",
         [&] { SUP_MIRVORESELLER_CONTACT_PERSON::getRESELLERCONTACTPERSONs_for_RESELLER(fk); },
         children(contactCols, "mirvo_1_0_reseller_contact_person", "i")},
        {"RESELLER_COMMENTS.findByPrimaryKey", [&] { SUP_MIRVORESELLER_COMMENTS::findByPrimaryKey(k, k); },
         where("SELECT", commentCols, "mirvo_1_0_reseller_comments", "d", "x.\"a\" = ? AND x.\"b\" = ?")},
        {"RESELLER_COMMENTS.findBy_BP_NUMBER", [&] { SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER(k); },
         where("select", commentCols, "mirvo_1_0_reseller_comments", "d", "x.\"a\" = ?") + " ORDER BY x.\"b\""},
        {"RESELLER_COMMENTS.getRESELLERCOMMENTSs_for_RESELLER",
         [&] { SUP_MIRVORESELLER_COMMENTS::getRESELLERCOMMENTSs_for_RESELLER(fk); },
         children(commentCols, "mirvo_1_0_reseller_comments", "d")},
        {"RESELLER_MANAGER_DATA.findAll", [] { SUP_MIRVORESELLER_MANAGER_DATA::findAll(); },
         all(managerCols, "mirvo_1_0_reseller_manager_data", "f")},
        {"RESELLER_MANAGER_DATA.findByRESELLER_NUM", [&] { SUP_MIRVORESELLER_MANAGER_DATA::findByRESELLER_NUM(k); },
         where("select", managerCols, "mirvo_1_0_reseller_manager_data", "f", "x.\"a\" = ?")},
        {"RESELLER_MANAGER_DATA.getRESELLERMANAGERDATAs_for_RESELLER",
         [&] { SUP_MIRVORESELLER_MANAGER_DATA::getRESELLERMANAGERDATAs_for_RESELLER(fk); },
         children(managerCols, "mirvo_1_0_reseller_manager_data", "f")},
        {"RESELLER_LOGISTIC_DATA.findByRESLLER_NUM", [&] { SUP_MIRVORESELLER_LOGISTIC_DATA::findByRESLLER_NUM(k); },
         where("select", logisticCols, "mirvo_1_0_reseller_logistic_data", "e", "x.\"a\" = ?")},
        {"RESELLER_LOGISTIC_DATA.findByResellerNumAndType",
         [&] { SUP_MIRVORESELLER_LOGISTIC_DATA::findByResellerNumAndType(k, k); },
         where("select", logisticCols, "mirvo_1_0_reseller_logistic_data", "e", "x.\"a\" = ? AND x.\"d\" = ?")},
        {"RESELLER_LOGISTIC_DATA.getRESELLERLOGISTICDATAs_for_RESELLER",
         [&] { SUP_MIRVORESELLER_LOGISTIC_DATA::getRESELLERLOGISTICDATAs_for_RESELLER(fk); },
         children(logisticCols, "mirvo_1_0_reseller_logistic_data", "e")},
        {"RESELLER_PRESALES_DATA.findByRESLLER_NUM", [&] { SUP_MIRVORESELLER_PRESALES_DATA::findByRESLLER_NUM(k); },
         where("select", presalesCols, "mirvo_1_0_reseller_presales_data", "h", "x.\"a\" = ?")},
        {"RESELLER_PRESALES_DATA.getRESELLERPRESALESDATAs_for_RESELLER",
         [&] { SUP_MIRVORESELLER_PRESALES_DATA::getRESELLERPRESALESDATAs_for_RESELLER(fk); },
         children(presalesCols, "mirvo_1_0_reseller_presales_data", "h")},
        {"RESELLER_TYPE_CUST.findAll", [] { SUP_MIRVORESELLER_TYPE_CUST::findAll(); },
         R"(select x."a",x."b",x."c" FROM "mirvo_1_0_reseller_type_cust" x)"},
        {"RESELLER_LDCTRL.findAll", [] { SUP_MIRVORESELLER_LDCTRL::findAll(); },
         R"(select  x."a",x."b",x."c" FROM "mirvo_1_0_reseller_ldctrl" x)"},
        {"RESELLER_LDCTRL.findByRESLLER_NUM", [&] { SUP_MIRVORESELLER_LDCTRL::findByRESLLER_NUM(k); },
         R"(select  x."a",x."b",x."c" FROM "mirvo_1_0_reseller_ldctrl" x WHERE x."a" = ?)"},
        {"RESELLER_LDCTRL.findByUSERID", [&] { SUP_MIRVORESELLER_LDCTRL::findByUSERID(k); },
         R"(select  x."a",x."b",x."c" FROM "mirvo_1_0_reseller_ldctrl" x WHERE x."b" = ?)"},
        {"RESELLER_LDCTRL.findByPrimaryKey", [&] { SUP_MIRVORESELLER_LDCTRL::findByPrimaryKey(k, k); },
         R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_reseller_ldctrl" x WHERE x."a" = ? AND x."b" = ?)"},
    };
    for (const auto& c : cases) EXPECT_EQ(normalized(statementOf(c.call)), normalized(c.sql)) << c.finder;
    // Reached after mismatches too, since EXPECT does not leave the test. An ASSERT in the loop
    // above could skip this line and leave the shared trace at level 2.
    trace.setLevel(0);
}

}  // namespace FILE_LOCAL
}  // namespace
