// The models of the point-of-sale head list, server search, value lists, pre-load list and load
// controls against the texts the back end and the screens rely on: finder statements, class ids,
// attribute ids and column letters, operation lists. Client and stand-in share these models, so a
// typo here would be consistent on both sides and only these checks would see it.
#include "packages/pdvhead/PdvHeadFixture.h"
#include "support/Transcription.h"

#include "SUP_MIRVOPackage.h"
#include "mobile/trace/Trace.h"

#include <algorithm>
#include <cctype>
#include <functional>

namespace {
namespace FILE_LOCAL {

using transcription::normalized;

// Select lists and visibility clauses as the statements quote them.
const std::string kHeadCols =
    R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."pending",x."_pc",x."_rp",x."_rf",x."n",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv_head" x)";
// A head is visible when it is pending, or when no row of the _os table has its surrogate key,
// which is column n in both tables. A pending head therefore shows even if the _os table holds its
// key, while a head with pending 0 disappears as soon as such a row exists.
const std::string kHeadV =
    R"((((x."pending" = 1 or not exists (select x_os."n" from "mirvo_1_0_pdv_head_os" x_os where x_os."n" = x."n")))))";
// One data column more than the head's list, so the letters shift: here n is the data attribute
// CLASIFIC_TXT and the surrogate key is o, whereas in the head n is the key. Both lists go from j
// straight to l. A clause copied from the head without changing its letter would compare the wrong
// column.
const std::string kExtCols =
    R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."pending",x."_pc",x."_rp",x."_rf",x."o",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv_head_ext" x)";
// Same rule as the head's clause, with the key letter o in all three places.
const std::string kExtV =
    R"((((x."pending" = 1 or not exists (select x_os."o" from "mirvo_1_0_pdv_head_ext_os" x_os where x_os."o" = x."o")))))";
// Heads with f = 'FA' pass outright. Others pass only if a visible actvt_active row names their
// key in l with an n other than 'E0003': a head with f 'RF' and a '1' needs a row with l = '1'
// and, say, n = 'E0001'. A head whose f is null fails both comparisons and is left out. The inner
// select repeats the visibility test of the outer head x beside that of y.
const std::string kGaCondition =
    R"(x."f" = 'FA' OR ( x."f" <> 'FA' AND x."a" IN ( SELECT y."l" FROM "mirvo_1_0_actvt_active" y WHERE (((y."pending" = 1 or not exists (select y_os."z" from "mirvo_1_0_actvt_active_os" y_os where y_os."z" = y."z"))) and ((x."pending" = 1 or not exists (select x_os."n" from "mirvo_1_0_pdv_head_os" x_os where x_os."n" = x."n")))) and ( y."l" <> '' AND y."n" <> 'E0003' ))))";

// The load-control tables share one layout: two data columns a and b, the system columns, and the
// surrogate key in c. The table name goes in twice, once for the table and once with _os appended,
// so mirvo_1_0_pdv_ldctrl is checked against mirvo_1_0_pdv_ldctrl_os.
std::string ldctrlFindAll(const std::string& table) {
    return R"(select x."a",x."b",x."pending",x."_pc",x."_rp",x."_rf",x."c",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM ")" +
           table + R"(" x where (((x."pending" = 1 or not exists (select x_os."c" from ")" + table +
           R"(_os" x_os where x_os."c" = x."c")))))";
}

// One finder call and the statement it must send. The entity is written without the SUP_MIRVO
// prefix, which the test adds when it compares class names. What run finds is dropped, since only
// the traced statement counts.
struct SqlCase {
    const char* entity;
    const char* finder;
    std::function<void()> run;
    std::string expected;
};

// Combines the package's database fixture with the tracing one, because the finders really
// execute: they need an open MIRVO database on the test's thread, though no test here puts rows in
// it.
class PdvHeadTranscriptionTest : public transcription::Traced<PdvHeadTest> {};

// Calls each finder once and compares what the trace recorded with the expected text. Argument
// values don't matter to the comparison, as the statements carry ? markers in their place; they
// only have to be acceptable to the finder's signature.
TEST_F(PdvHeadTranscriptionTest, FinderStatementsAreTheQuotedTexts) {
    // The lambdas put off the finder calls until the loop, so building this table sends nothing.
    // In findByFilterCriteria the markers follow the argument order, which puts column f before e:
    // the fourth argument 'FA' goes with f and the fifth '01' with e. The client-only tables, such
    // as PDV_PRLDCTRL, have neither a pending column nor an _os table, so their statements carry
    // no visibility clause.
    const std::vector<SqlCase> cases = {
        {"PDV_HEAD", "findAll", [] { SUP_MIRVOPDV_HEAD::findAll(); }, "select " + kHeadCols + " where " + kHeadV},
        {"PDV_HEAD", "findByPrimaryKey", [] { SUP_MIRVOPDV_HEAD::findByPrimaryKey("1"); },
         "SELECT " + kHeadCols + " WHERE " + kHeadV + R"( and ( x."a" = ?))"},
        {"PDV_HEAD", "findByFilterCriteria", [] { SUP_MIRVOPDV_HEAD::findByFilterCriteria("%", "%", "1", "FA", "01"); },
         "select " + kHeadCols + " WHERE " + kHeadV +
             R"( and ( x."b" like ? AND x."c" like ? AND x."d" = ? AND x."f" = ? AND x."e" = ?))"},
        {"PDV_HEAD", "findAllOrderedByName", [] { SUP_MIRVOPDV_HEAD::findAllOrderedByName(); },
         "select " + kHeadCols + " where " + kHeadV + R"( ORDER BY x."b")"},
        {"PDV_HEAD", "findByFrenteCod", [] { SUP_MIRVOPDV_HEAD::findByFrenteCod("FA"); },
         "select " + kHeadCols + " WHERE " + kHeadV + R"( and ( x."f" = ?))"},
        // The quoted condition, under the head's own visibility clause.
        {"PDV_HEAD", "findGAFrenteSubset", [] { SUP_MIRVOPDV_HEAD::findGAFrenteSubset(); },
         "select " + kHeadCols + " WHERE " + kHeadV + " and ( " + kGaCondition + ")"},
        {"PDV_HEAD_EXT", "findAll", [] { SUP_MIRVOPDV_HEAD_EXT::findAll(); }, "select " + kExtCols + " where " + kExtV},
        {"PDV_HEAD_EXT", "findByPDV_KEY", [] { SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY("1"); },
         "select " + kExtCols + " WHERE " + kExtV + R"( and ( x."a" = ?))"},
        {"PDV_HEAD_EXT", "findAllOrderedByName", [] { SUP_MIRVOPDV_HEAD_EXT::findAllOrderedByName(); },
         "select " + kExtCols + " where " + kExtV + R"( ORDER BY x."c")"},
        {"PDV_HEAD_LDCTRL", "findAll", [] { SUP_MIRVOPDV_HEAD_LDCTRL::findAll(); }, ldctrlFindAll("mirvo_1_0_pdv_head_ldctrl")},
        {"PDV_LDCTRL", "findAll", [] { SUP_MIRVOPDV_LDCTRL::findAll(); }, ldctrlFindAll("mirvo_1_0_pdv_ldctrl")},
        {"PDV_PRLDCTRL", "findAll", [] { SUP_MIRVOPDV_PRLDCTRL::findAll(); },
         R"(select x."a",x."b",x."c" FROM "mirvo_1_0_pdv_prldctrl" x)"},
        {"PDV_PRLDCTRL", "findByPDV_NUMBER", [] { SUP_MIRVOPDV_PRLDCTRL::findByPDV_NUMBER("1"); },
         R"(select x."a",x."b",x."c" FROM "mirvo_1_0_pdv_prldctrl" x WHERE x."a" = ?)"},
        {"PDV_PRLDCTRL", "findByUSERID", [] { SUP_MIRVOPDV_PRLDCTRL::findByUSERID("U"); },
         R"(select x."a",x."b",x."c" FROM "mirvo_1_0_pdv_prldctrl" x WHERE x."b" = ?)"},
        {"PDV_PRLDCTRL", "findByPrimaryKey", [] { SUP_MIRVOPDV_PRLDCTRL::findByPrimaryKey("1", "U"); },
         R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_pdv_prldctrl" x WHERE x."a" = ? AND x."b" = ?)"},
        {"FRENTE_VENTAS_CUST", "findAll", [] { SUP_MIRVOFRENTE_VENTAS_CUST::findAll(); },
         R"(select x."a",x."b",x."c" FROM "mirvo_1_0_frente_ventas_cust" x)"},
        {"FRENTE_VENTAS_CUST", "findByPrimaryKey", [] { SUP_MIRVOFRENTE_VENTAS_CUST::findByPrimaryKey("FA"); },
         R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_frente_ventas_cust" x WHERE x."a" = ?)"},
        {"HORECA_CHANNEL_CUST", "findAll", [] { SUP_MIRVOHORECA_CHANNEL_CUST::findAll(); },
         R"(select x."a",x."b",x."c" FROM "mirvo_1_0_horeca_channel_cust" x)"},
        {"HORECA_CHANNEL_CUST", "findByPrimaryKey", [] { SUP_MIRVOHORECA_CHANNEL_CUST::findByPrimaryKey("01"); },
         R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_horeca_channel_cust" x WHERE x."a" = ?)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.entity) + "." + c.finder);
        // Without this the trace would still hold the earlier cases' requests, and the count below
        // would be 2 by the second case.
        mobile::Trace::shared().clear();
        c.run();
        auto requests = mobile::Trace::shared().requests();
        // Exactly one request: a finder that sent a second statement fails here. The assertion
        // also guards the requests[0] reads below, and as a fatal one it ends the whole test, so
        // later cases are not tried.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].functionName, c.finder);
        EXPECT_EQ(requests[0].className, std::string("SUP_MIRVO") + c.entity);
        // Both sides go through the same normalization, so the expected text need not match in the
        // details it evens out. The message prints the statement as it was sent.
        EXPECT_EQ(normalized(requests[0].sql), normalized(c.expected)) << requests[0].sql;
    }
}

// One expected attribute. A trailing ? in type marks it nullable, and the test derives the
// nullable flag from that. A length of -1 belongs to types without a character length. For the
// varchar attributes listed here the SQL width is four times the length: length 10 goes with
// varchar(40), length 2 with varchar(8).
struct AttrRow {
    const char* name;
    std::int32_t id;
    const char* type;
    const char* sqlType;
    int length;
    const char* column;
};

// The system attributes of a changeable entity, in their places after the data attributes.
std::vector<AttrRow> changeableTail(std::int32_t op, std::int32_t lobs, std::int32_t sk, const char* skColumn, std::int32_t opLen,
                                    std::int32_t lobsLen) {
    // The ids from 20001 to 20006 are the same for each changeable class, while the two operation
    // texts, their lengths and the surrogate key have ids of the class's own and come in as
    // arguments. The order is by position, not by id: replayCounter 20004 stands before
    // disableSubmit 20003. The finders select the two length columns but not the two long texts,
    // so the head's 23 attributes give 21 selected columns.
    return {{"pending", 20001, "boolean", "tinyint", -1, "pending"},
            {"pendingChange", 20002, "char", "char(1)", 1, "_pc"},
            {"replayPending", 20005, "long", "decimal(20,0)", -1, "_rp"},
            {"replayFailure", 20006, "long", "decimal(20,0)", -1, "_rf"},
            {"cvpOperation", op, "bigString?", "long varchar", -1, "cvp_operation_header"},
            {"cvpOperationLobs", lobs, "bigString?", "long varchar", -1, "cvp_operation_lobs"},
            {"surrogateKey", sk, "long", "decimal(20,0)", -1, skColumn},
            {"replayCounter", 20004, "long", "decimal(20,0)", -1, "_rc"},
            {"disableSubmit", 20003, "boolean", "tinyint", -1, "_ds"},
            {"cvpOperationLength", opLen, "long", "decimal(20,0)", -1, "cvpOperation_length"},
            {"cvpOperationLobsLength", lobsLen, "long", "decimal(20,0)", -1, "cvpOperationLobs_length"}};
}

// Takes the first list by value so that it can be extended and returned. The order has to be kept,
// because the test compares attributes position by position.
std::vector<AttrRow> concat(std::vector<AttrRow> a, const std::vector<AttrRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each argument starts a run of consecutive ids. With 2672, 9943 and 15387, PDV_NUMBER is 2672,
// USERID 2673 and the surrogate key 2674; the operation texts are 9943 and 9944, their lengths
// 15387 and 15388. The surrogate key follows USERID by id, yet its place is inside the tail, after
// the operation texts.
std::vector<AttrRow> ldctrlAttributes(std::int32_t first, std::int32_t op, std::int32_t opLen) {
    return concat(
        {{"PDV_NUMBER", first, "string", "varchar(40)", 10, "a"}, {"USERID", first + 1, "string", "varchar(48)", 12, "b"}},
        changeableTail(op, op + 1, first + 2, "c", opLen, opLen + 1));
}

// What one class's metadata must say. It holds a reference to the metadata rather than a copy, so
// the metadata object has to live as long as the case does.
struct ClassCase {
    const mobile::EntityMetaData& meta;
    std::int32_t classId;
    const char* name;
    const char* table;
    const char* group;
    // Opposites in the cases below: a class that allows pending changes is not client-only, and a
    // client-only class has no pending attributes.
    bool pendingAllowed, clientOnly;
    // Index name and the attributes it covers, both in order. An empty list is a check too: the
    // class must then have no index, as with PDV_HEAD_EXT, even though it has a finder ordered by
    // name.
    std::vector<std::pair<std::string, std::vector<std::string>>> indexes;
    // In metadata order, since the position in this list is the index used to look the attribute
    // up.
    std::vector<AttrRow> attributes;
};

// Two shapes of class appear. Changeable ones list their data attributes and append the system
// tail: the head has 12 plus 11, its data ids running from 2383 to 2394 and the surrogate key
// taking 2395. Client-only ones have two data attributes and a surrogate key as the third, in
// column c. When a data attribute is added, the surrogate key's id and column letter have to be
// checked along with it.
std::vector<ClassCase> classCases() {
    return {
        {SUP_MIRVOPDV_HEAD::metaData(),
         94,
         "PDV_HEAD",
         "mirvo_1_0_pdv_head",
         "SyncGrpPdvData",
         true,
         false,
         // The key's index, then the list's own (name order, sales front).
         {{"findByPrimaryKeyIndex", {"PDV_KEY"}},
          {"findAllOrderedByNameIndex", {"NAME"}},
          {"findByFrenteCodIndex", {"FRENTE_COD"}}},
         concat({{"PDV_KEY", 2383, "string", "varchar(40)", 10, "a"},
                 {"NAME", 2384, "string?", "varchar(160)", 40, "b"},
                 {"CITY", 2385, "string?", "varchar(160)", 40, "c"},
                 {"POSTAL_CODE", 2386, "string?", "varchar(40)", 10, "d"},
                 {"HORECA_COD", 2387, "string?", "varchar(8)", 2, "e"},
                 {"FRENTE_COD", 2388, "string?", "varchar(8)", 2, "f"},
                 {"STREET", 2389, "string", "varchar(240)", 60, "g"},
                 {"FLAG_WF", 2390, "string", "varchar(12)", 3, "h"},
                 {"HORECA_TXT", 2391, "string", "varchar(80)", 20, "i"},
                 {"FRENTE_TXT", 2392, "string", "varchar(80)", 20, "j"},
                 {"CLASIFIC_COD", 2393, "string?", "varchar(8)", 2, "l"},
                 {"CLASIFIC_TXT", 2394, "string?", "varchar(80)", 20, "m"}},
                changeableTail(9867, 9868, 2395, "n", 15355, 15356))},
        {SUP_MIRVOPDV_HEAD_EXT::metaData(),
         95,
         "PDV_HEAD_EXT",
         "mirvo_1_0_pdv_head_ext",
         "SyncGrpPdvHdExtSearch",
         true,
         false,
         {},
         concat({{"PDV_KEY", 2499, "string", "varchar(40)", 10, "a"},
                 {"USERID", 2500, "string", "varchar(48)", 12, "b"},
                 {"NAME", 2501, "string?", "varchar(160)", 40, "c"},
                 {"CITY", 2502, "string?", "varchar(160)", 40, "d"},
                 {"POSTAL_CODE", 2503, "string?", "varchar(40)", 10, "e"},
                 {"HORECA_TXT", 2504, "string?", "varchar(80)", 20, "f"},
                 {"HORECA_COD", 2505, "string?", "varchar(8)", 2, "g"},
                 {"FRENTE_TXT", 2506, "string?", "varchar(80)", 20, "h"},
                 {"FRENTE_COD", 2507, "string?", "varchar(8)", 2, "i"},
                 {"STREET", 2508, "string?", "varchar(240)", 60, "j"},
                 {"FLAG_WF", 2509, "string?", "varchar(12)", 3, "l"},
                 {"CLASIFIC_COD", 2510, "string?", "varchar(8)", 2, "m"},
                 {"CLASIFIC_TXT", 2511, "string?", "varchar(80)", 20, "n"}},
                changeableTail(9905, 9906, 2512, "o", 15371, 15372))},
        {SUP_MIRVOPDV_HEAD_LDCTRL::metaData(),
         97,
         "PDV_HEAD_LDCTRL",
         "mirvo_1_0_pdv_head_ldctrl",
         "SyncGrpPdvLoadCtrl",
         true,
         false,
         {},
         ldctrlAttributes(2672, 9943, 15387)},
        {SUP_MIRVOPDV_LDCTRL::metaData(),
         102,
         "PDV_LDCTRL",
         "mirvo_1_0_pdv_ldctrl",
         "SyncGrpPdvLoadCtrl",
         true,
         false,
         {},
         ldctrlAttributes(2747, 10006, 15410)},
        {SUP_MIRVOPDV_PRLDCTRL::metaData(),
         104,
         "PDV_PRLDCTRL",
         "mirvo_1_0_pdv_prldctrl",
         "SyncGrpPrldctrl",
         false,
         true,
         {{"findByPrimaryKeyIndex", {"PDV_NUMBER", "USERID"}}},
         {{"PDV_NUMBER", 2793, "string", "varchar(40)", 10, "a"},
          {"USERID", 2794, "string", "varchar(48)", 12, "b"},
          {"surrogateKey", 2795, "long", "decimal(20,0)", -1, "c"}}},
        {SUP_MIRVOFRENTE_VENTAS_CUST::metaData(),
         51,
         "FRENTE_VENTAS_CUST",
         "mirvo_1_0_frente_ventas_cust",
         "SyncGrpCustData",
         false,
         true,
         {{"findByPrimaryKeyIndex", {"FRENTE_COD"}}},
         {{"FRENTE_COD", 1808, "string", "varchar(8)", 2, "a"},
          {"FRENTE_DESC", 1809, "string", "varchar(80)", 20, "b"},
          {"surrogateKey", 1810, "long", "decimal(20,0)", -1, "c"}}},
        {SUP_MIRVOHORECA_CHANNEL_CUST::metaData(),
         52,
         "HORECA_CHANNEL_CUST",
         "mirvo_1_0_horeca_channel_cust",
         "SyncGrpCustData",
         false,
         true,
         {{"findByPrimaryKeyIndex", {"HORECA_COD"}}},
         {{"HORECA_COD", 1832, "string", "varchar(8)", 2, "a"},
          {"HORECA_DESC", 1833, "string", "varchar(80)", 20, "b"},
          {"surrogateKey", 1834, "long", "decimal(20,0)", -1, "c"}}},
    };
}

// Checks each class from two sides: what its own metadata says, and whether the package registers
// it under the same id, table and group. A class that is right in itself but wrongly registered
// fails on the package checks.
TEST_F(PdvHeadTranscriptionTest, ClassIdsAttributesAndColumns) {
    const auto& package = SUP_MIRVOPackage::metaData();
    const auto tables = package.tableMap();
    // The returned vector is a temporary that the range loop keeps alive until it ends, so the
    // reference c stays valid through the body.
    for (const auto& c : classCases()) {
        SCOPED_TRACE(c.name);
        const auto& m = c.meta;
        EXPECT_EQ(m.classId(), c.classId);
        EXPECT_EQ(m.name(), c.name);
        EXPECT_EQ(m.className(), std::string("SUP_MIRVO") + c.name);
        EXPECT_EQ(m.table(), c.table);
        EXPECT_EQ(m.group(), c.group);
        EXPECT_EQ(m.pendingAllowed(), c.pendingAllowed);
        EXPECT_EQ(m.clientOnly(), c.clientOnly);
        EXPECT_TRUE(m.relationships().empty());

        // The package knows the class by its id and its table.
        EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>(std::string("SUP_MIRVO") + c.name));
        // Fatal, because at() in the next check would throw for an unknown table. The map's value
        // is the entity name without the SUP_MIRVO prefix, unlike the name that entityName
        // returns.
        ASSERT_TRUE(tables.count(c.table));
        EXPECT_EQ(tables.at(c.table), c.name);
        // The home group's publication names the class.
        auto group =
            std::find_if(package.groups().begin(), package.groups().end(), [&](const auto& g) { return g.first == c.group; });
        // Fatal as well: the next check reads through the iterator, which must not be the end one.
        ASSERT_NE(group, package.groups().end());
        EXPECT_NE(std::find(group->second.begin(), group->second.end(), c.name), group->second.end());

        // With equal sizes the loop can index both lists, and an additional attribute in the
        // metadata is noticed instead of being skipped over.
        ASSERT_EQ(m.attributes().size(), c.attributes.size());
        for (std::size_t i = 0; i < c.attributes.size(); ++i) {
            const auto& want = c.attributes[i];
            const auto& a = m.attribute(static_cast<int>(i));
            SCOPED_TRACE(want.name);
            EXPECT_EQ(a.name(), want.name);
            EXPECT_EQ(a.id(), want.id);
            EXPECT_EQ(a.dataType().name(), want.type);
            EXPECT_EQ(a.sqlType(), want.sqlType);
            EXPECT_EQ(a.maxLength(), want.length);
            EXPECT_EQ(a.column(), want.column);
            // Derived from the type text: "string?" and "bigString?" must be nullable, "string"
            // and "long" must not.
            EXPECT_EQ(a.nullable(), std::string(want.type).back() == '?');
            // The surrogate key alone is the key attribute. PDV_KEY, which findByPrimaryKey
            // searches by, is ordinary data here, and the same attribute alone carries generation
            // scheme 1.
            EXPECT_EQ(a.isKey(), std::string(want.name) == "surrogateKey");
            EXPECT_EQ(a.generationScheme(), std::string(want.name) == "surrogateKey" ? 1 : 0);
            // The default is the four-letter text null for each attribute, pendingChange included.
            // The 'N' that pendingChange starts with is declared in the SQL default checked next.
            EXPECT_EQ(a.defaultValue(), "null");
            EXPECT_EQ(a.sqlDefault(), std::string(want.name) == "pendingChange" ? "default 'N'" : "");
        }
        // keys() holds positions in the attribute list, not ids, so the single entry is turned
        // back into a name before it is compared.
        ASSERT_EQ(m.keys().size(), 1u);
        EXPECT_EQ(m.attribute(m.keys()[0]).name(), "surrogateKey");

        ASSERT_EQ(m.indexes().size(), c.indexes.size());
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            EXPECT_EQ(m.indexes()[i].name, c.indexes[i].first);
            std::vector<std::string> names;
            // An index also stores attribute positions. Turning them into names keeps the order,
            // which matters for the two-column index of PDV_PRLDCTRL: PDV_NUMBER first, then
            // USERID.
            for (int at : m.indexes()[i].attributes) names.push_back(m.attribute(at).name());
            EXPECT_EQ(names, c.indexes[i].second);
        }
    }
}

// "id name returnType [static] [C|U|D] (param type, ...)" per operation.
std::vector<std::string> operationLines(const mobile::EntityMetaData& m) {
    // Flattens each operation into one line so that a whole list can be compared at once and a
    // failure reads as text. An update with two parameters becomes "9 PDV_HEAD_CHANGE_FRENTE_WF
    // void U (IM_FRENTE_COD string, IM_COMMENT string?)".
    std::vector<std::string> out;
    for (const auto& o : m.operations()) {
        std::string line = std::to_string(o.id) + " " + o.name + " " + o.returnType;
        if (o.isStatic) line += " static";
        // The three flags are tested independently, so an operation marked both create and update
        // would show "C U" and fail to match any expected line.
        if (o.create) line += " C";
        if (o.update) line += " U";
        if (o.del) line += " D";
        // An operation without parameters gets no parentheses at all, as in "1 findAll PDV_HEAD*
        // static".
        if (!o.parameters.empty()) {
            line += " (";
            for (std::size_t i = 0; i < o.parameters.size(); ++i)
                line += (i ? ", " : "") + o.parameters[i].name + " " + o.parameters[i].dataType;
            line += ")";
        }
        out.push_back(line);
    }
    return out;
}

// The operations that close a changeable class's list, numbered on from the class's own. The head
// has nine of its own, so first is 10, refresh gets 10 and getSize 18. A new operation on a class
// means raising this argument by one. Client-only classes lack the pending operations and save, so
// their shorter lists are written out in full.
std::vector<std::string> changeableFixed(const std::string& name, int first) {
    std::vector<std::string> names = {"refresh void",
                                      "_pk long?",
                                      "submitPending void",
                                      "cancelPending void",
                                      "submitPendingOperations void static",
                                      "cancelPendingOperations void static",
                                      "save void",
                                      "findWithQuery " + name + "* static (query query)",
                                      "getSize int static (query query)"};
    std::vector<std::string> out;
    for (const auto& n : names) out.push_back(std::to_string(first++) + " " + n);
    return out;
}

// The same appending as concat, for lines of text: own operations first, then the fixed ones.
std::vector<std::string> join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Compares complete lists, so an operation that is absent, added, renumbered, moved or given other
// parameters fails the test.
TEST_F(PdvHeadTranscriptionTest, OperationLists) {
    // Each entry pairs the address of a class's metadata with its lines. The two load-control
    // lists start with their load operation and name no findAll, although the finder test calls
    // one on both classes; equality would fail if it were listed. PDV_HEAD_EXT_SEARCH_V2 has id 8,
    // after the other operations of its class, so the fixed ones start at 9 there.
    const std::vector<std::pair<const mobile::EntityMetaData*, std::vector<std::string>>> cases = {
        {&SUP_MIRVOPDV_HEAD::metaData(),
         join(
             {"1 findAll PDV_HEAD* static", "2 findByPrimaryKey PDV_HEAD static (PDV_KEY string)",
              "3 findByFilterCriteria PDV_HEAD* static (name string?, city string?, postal_code string?, frente string?, horeca "
              "string?)",
              "4 findAllOrderedByName PDV_HEAD* static", "5 findGAFrenteSubset PDV_HEAD* static",
              "6 findByFrenteCod PDV_HEAD* static (FRENTE_COD string?)", "7 LOAD_PDV_HEAD void C",
              "8 PDV_HEAD_CHANGE_FRENTE void U", "9 PDV_HEAD_CHANGE_FRENTE_WF void U (IM_FRENTE_COD string, IM_COMMENT string?)"},
             changeableFixed("PDV_HEAD", 10))},
        {&SUP_MIRVOPDV_HEAD_EXT::metaData(),
         join({"1 findAll PDV_HEAD_EXT* static", "2 findByPDV_KEY PDV_HEAD_EXT* static (PDV_KEY string)",
               "3 findAllOrderedByName PDV_HEAD_EXT* static",
               "4 PDV_HEAD_EXT_SEARCH void C (IM_POSTAL_CODE string?, IM_NAME string?, IM_CITY string?, IM_STREET string?, "
               "IM_FRENTE_COD string?, IM_HORECA_COD string?)",
               "5 PDV_HEAD_EXT_SEARCH_RESET void C",
               "6 PDV_HEAD_EXT_CHANGE_FRENTE_WF void U (IM_FRENTE_COD string, IM_COMMENT string?)",
               "7 PDV_HEAD_EXT_CHANGE_FRENTE void U",
               "8 PDV_HEAD_EXT_SEARCH_V2 void C (IM_POSTAL_CODE string?, IM_NAME string?, IM_CITY string?, IM_STREET string?, "
               "IM_CLASIFIC_COD string?, IM_FRENTE_COD string?, IM_HORECA_COD string?)"},
              changeableFixed("PDV_HEAD_EXT", 9))},
        {&SUP_MIRVOPDV_HEAD_LDCTRL::metaData(),
         join({"1 LOAD_PDV_HEAD_LDCTRL void C", "2 PDV_HEAD_LDCTRL_RESET void C", "3 PDV_HEAD_LDCTRL_DEL_CDB void D"},
              changeableFixed("PDV_HEAD_LDCTRL", 4))},
        // "LDCRTL" is the back end's spelling of the drop operation.
        {&SUP_MIRVOPDV_LDCTRL::metaData(),
         join({"1 LOAD_PDV_LDCTRL void C", "2 PDV_LDCTRL_RESET void C", "3 PDV_LDCRTL_DEL_CDB void D"},
              changeableFixed("PDV_LDCTRL", 4))},
        {&SUP_MIRVOPDV_PRLDCTRL::metaData(),
         {"1 findAll PDV_PRLDCTRL* static", "2 findByPDV_NUMBER PDV_PRLDCTRL* static (PDV_NUMBER string)",
          "3 findByUSERID PDV_PRLDCTRL* static (USERID string)",
          "4 findByPrimaryKey PDV_PRLDCTRL static (PDV_NUMBER string, USERID string)", "5 refresh void", "6 _pk long?",
          "7 findWithQuery PDV_PRLDCTRL* static (query query)", "8 getSize int static (query query)"}},
        {&SUP_MIRVOFRENTE_VENTAS_CUST::metaData(),
         {"1 findAll FRENTE_VENTAS_CUST* static", "2 findByPrimaryKey FRENTE_VENTAS_CUST static (FRENTE_COD string)",
          "3 refresh void", "4 _pk long?", "5 findWithQuery FRENTE_VENTAS_CUST* static (query query)",
          "6 getSize int static (query query)"}},
        {&SUP_MIRVOHORECA_CHANNEL_CUST::metaData(),
         {"1 findAll HORECA_CHANNEL_CUST* static", "2 findByPrimaryKey HORECA_CHANNEL_CUST static (HORECA_COD string)",
          "3 refresh void", "4 _pk long?", "5 findWithQuery HORECA_CHANNEL_CUST* static (query query)",
          "6 getSize int static (query query)"}},
    };
    // The scoped trace names the class, since the compared lines alone don't always tell which
    // list differs.
    for (const auto& [meta, expected] : cases) {
        SCOPED_TRACE(meta->name());
        EXPECT_EQ(operationLines(*meta), expected);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
