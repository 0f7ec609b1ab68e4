// What the generator derives and the runtime reads: attribute order, columns, SQL types, keys,
// operations, refusals, and the package maps.
#include "runtime/RuntimeFixture.h"

#include "SUP_TSTLogRecordImpl.h"
#include "SUP_TSTQUOTA_LOCAL.h"
#include "SUP_TSTSURVEY.h"
#include "SUP_TSTSURVEYRESPOND_SURVEYOperation.h"
#include "mobile/meta/SqlRules.h"

namespace {
namespace FILE_LOCAL {
// Keeps the metadata's own order, so comparing the whole vector fails on a missing, an extra or a
// moved attribute alike.
std::vector<std::string> names(const mobile::ClassMetaData& m) {
    std::vector<std::string> out;
    for (const auto& a : m.attributes()) out.push_back(a.name());
    return out;
}
// The attribute must exist, since the lookup's result is dereferenced unchecked. An attribute
// without a column gives an empty string, as ORDER1 does below.
std::string columnOf(const mobile::ClassMetaData& m, const char* attribute) { return m.attribute(attribute)->column(); }

TEST(SqlRulesTest, ColumnLettersAndTypes) {
    using namespace mobile::sqlrules;
    EXPECT_EQ(columnLetter(0), "a");
    EXPECT_EQ(columnLetter(9), "j");
    EXPECT_EQ(columnLetter(10), "l");  // the eleventh attribute: "k" is never used
    EXPECT_EQ(columnLetter(24), "z");
    // Without "k" there are 25 letters, used like digits with "a" as 0: index 25 is 1 * 25 + 0,
    // giving "ba", and 26 is 1 * 25 + 1, giving "bb".
    EXPECT_EQ(columnLetter(25), "ba");  // the twenty-sixth
    EXPECT_EQ(columnLetter(26), "bb");
    struct Case {
        const char* type;
        // -1 means that no length is given; a string then becomes a long text type instead of a
        // varchar.
        int length;
        // When false, a string's length is multiplied by four, so 10 becomes varchar(40); when
        // true it is taken as it is, so 300 stays varchar(300).
        bool platform;
        const char* sql;
    } cases[] = {
        {"string", 10, false, "varchar(40)"},
        {"string?", 1, false, "varchar(4)"},
        {"string", 300, true, "varchar(300)"},
        {"string", -1, false, "LONG VARCHAR"},
        {"bigString?", -1, false, "long varchar"},
        {"long", -1, false, "decimal(20,0)"},
        {"int?", -1, false, "integer"},
        {"boolean", -1, false, "tinyint"},
        {"char", -1, false, "char(1)"},
        {"decimal?", -1, false, "decimal(28,8)"},
        {"date", -1, false, "date"},
        {"time?", -1, false, "time"},
        {"dateTime?", -1, false, "datetime"},
    };
    // Letter case counts: a string without a length gives "LONG VARCHAR", a bigString "long
    // varchar".
    for (const auto& c : cases) EXPECT_EQ(sqlTypeFor(c.type, c.length, c.platform), c.sql) << c.type;
    // The scale decides, not the word decimal: with decimal places the value is kept as text,
    // which holds its digits exactly where a SQLite REAL could round them, while decimal(20,0),
    // the type of a long, is an INTEGER.
    EXPECT_EQ(storageType("decimal(28,8)"), "TEXT");
    EXPECT_EQ(storageType("decimal(20,0)"), "INTEGER");
    EXPECT_EQ(storageType("date"), "TEXT");
    EXPECT_EQ(storageType("datetime"), "TEXT");
    EXPECT_EQ(storageType("tinyint"), "INTEGER");
}

TEST(GeneratedMetadataTest, AttributeOrderColumnsAndFlags) {
    const auto& item = SUP_TSTORDER_ITEM::metaData();
    EXPECT_EQ(names(item), (std::vector<std::string>{"ORDER_KEY", "SKU", "QTY", "ORDER1", "pending", "pendingChange",
                                                     "replayPending", "replayFailure", "cvpOperation", "cvpOperationLobs",
                                                     "ORDER1FK", "ORDER1Valid", "surrogateKey", "replayCounter", "disableSubmit",
                                                     "cvpOperationLength", "cvpOperationLobsLength"}));
    // The surrogate key takes the letter after the data columns; the parent reference uses up the next
    // letter but has no column.
    EXPECT_EQ(columnOf(item, "QTY"), "c");
    EXPECT_EQ(columnOf(item, "surrogateKey"), "d");
    EXPECT_EQ(columnOf(item, "ORDER1"), "");
    // The foreign key column goes by the attribute's full name and takes no letter. ORDER1Valid,
    // next to it in the list, is an attribute that is not stored at all.
    EXPECT_EQ(columnOf(item, "ORDER1FK"), "ORDER1FK");
    EXPECT_FALSE(item.attribute("ORDER1Valid")->stored());
    EXPECT_EQ(columnOf(item, "pendingChange"), "_pc");
    EXPECT_EQ(item.attribute("pendingChange")->sqlDefault(), "default 'N'");
    EXPECT_EQ(item.attribute("replayCounter")->shortName(), "_rc");
    EXPECT_EQ(item.attribute("ORDER_KEY")->sqlType(), "varchar(40)");
    EXPECT_TRUE(item.attribute("ORDER1")->cascadeParent());
    EXPECT_EQ(item.cascadeParent()->target, "ORDER");
    // Nullability is told twice, by the flag and by a trailing "?" in the type name, and the two
    // must agree for every attribute.
    for (const auto& a : item.attributes()) EXPECT_EQ(a.nullable(), a.dataType().name().back() == '?') << a.name();

    // A relationship attribute uses up a name: ORDER's lists come after the key.
    const auto& order = SUP_TSTORDER::metaData();
    // ORDER has five data columns, "a" to "e", so its key is "f"; were the lists ITEMs and NOTEs
    // counted first, the key would move to a later letter.
    EXPECT_EQ(columnOf(order, "surrogateKey"), "f");
    EXPECT_EQ(order.relationship("ITEMs")->cascade, "save,create,update,delete");
    // A relationship that cascades nothing says "none"; it does not leave the text empty.
    EXPECT_EQ(SUP_TSTSURVEY::metaData().relationship("QUESTIONs")->cascade, "none");

    // Selected columns leave the operation texts out.
    EXPECT_EQ(order.sql().selectText,
              " x.\"a\",x.\"b\",x.\"c\",x.\"d\",x.\"e\",x.\"pending\",x.\"_pc\",x.\"_rp\",x.\"_rf\",x.\"f\",x.\"_rc\",x.\"_ds\","
              "x.\"cvpOperation_length\",x.\"cvpOperationLobs_length\" FROM \"tst_1_0_order\" x");
    // A row is visible if it is pending or if the _os table has no row for its key. Once a key has
    // a row there, only its pending version can be seen, and if no version is pending the object
    // is hidden.
    EXPECT_EQ(
        order.sql().visibility,
        "(((x.\"pending\" = 1 or not exists (select x_os.\"f\" from \"tst_1_0_order_os\" x_os where x_os.\"f\" = x.\"f\"))))");
}

TEST(GeneratedMetadataTest, PackageClassesKeepTheirColumns) {
    const auto& logs = SUP_TSTLogRecordImpl::metaData();
    EXPECT_EQ(names(logs), (std::vector<std::string>{"level", "code", "eisCode", "message", "component", "entityKey", "operation",
                                                     "requestId", "timestamp", "pending", "pendingChange", "replayPending",
                                                     "replayFailure", "messageId", "replayCounter", "disableSubmit"}));
    // These letters do not follow from the attribute order: operation is the seventh attribute,
    // which columnLetter would make "g", yet its column is "l". Deriving them anew would make the
    // metadata point at the wrong columns.
    EXPECT_EQ(columnOf(logs, "messageId"), "d");
    EXPECT_EQ(columnOf(logs, "operation"), "l");
    EXPECT_EQ(logs.attribute("message")->sqlType(), "varchar(2000)");
    // Matches the list above, which has none of the cvpOperation attributes.
    EXPECT_FALSE(logs.hasOperationHeader());
    const auto& replay = SUP_TSTOperationReplay::metaData();
    // Last in the attribute order and yet column "b", so here too the order says nothing about the
    // letter.
    EXPECT_EQ(replay.attributes().back().name(), "requestId");
    EXPECT_EQ(columnOf(replay, "requestId"), "b");
    EXPECT_EQ(columnOf(replay, "completed"), "j");
    EXPECT_EQ(replay.group(), "system");
}

TEST(GeneratedMetadataTest, OperationsDefaultsAndKeys) {
    std::vector<std::string> ops;
    for (const auto& o : SUP_TSTORDER::metaData().operations()) ops.push_back(o.name);
    // The order is checked as well as the names: the finders and ORDER's own operations come
    // first, then those for refreshing, submitting, cancelling and querying, and at the end a
    // filter and a size operation for each list, ITEMs and NOTEs.
    EXPECT_EQ(ops, (std::vector<std::string>{"findByPrimaryKey",
                                             "findByCustomer",
                                             "CREATE_ORDER",
                                             "UPDATE_ORDER",
                                             "DELETE_ORDER",
                                             "REOPEN_ORDER",
                                             "SET_STATUS",
                                             "SET_PRIORITY",
                                             "refresh",
                                             "_pk",
                                             "submitPending",
                                             "cancelPending",
                                             "submitPendingOperations",
                                             "cancelPendingOperations",
                                             "save",
                                             "findWithQuery",
                                             "getSize",
                                             "getITEMsFilterBy",
                                             "getITEMsSize",
                                             "getNOTEsFilterBy",
                                             "getNOTEsSize"}));
    const auto* setStatus = SUP_TSTORDER::metaData().operation("SET_STATUS");
    // Stops the test here if the operation is unknown, since the next lines dereference the
    // pointer.
    ASSERT_TRUE(setStatus);
    EXPECT_TRUE(setStatus->update);
    EXPECT_EQ(setStatus->parameters.size(), 2u);
    // Each operation keeps its own parameters, in order, also after operations without any.
    const std::vector<std::pair<std::string, std::string>> parameters[] = {
        {{"findByPrimaryKey", "1 ORDER_KEY string"}},
        {{"findByCustomer", "1 CUSTOMER string?"}},
        {{"CREATE_ORDER", ""}},
        {{"SET_STATUS", "1 STATUS string"}, {"SET_STATUS", "2 REASON string?"}},
        {{"SET_PRIORITY", "1 LEVEL int"}, {"SET_PRIORITY", "2 WEIGHT int?"}},
    };
    // Each expectation needs at least one pair, because front() supplies the operation's name.
    // CREATE_ORDER, which has no parameters, is therefore listed with an empty text.
    for (const auto& expected : parameters) {
        const auto* op = SUP_TSTORDER::metaData().operation(expected.front().first);
        ASSERT_TRUE(op) << expected.front().first;
        std::vector<std::pair<std::string, std::string>> actual;
        for (const auto& p : op->parameters)
            actual.emplace_back(op->name, std::to_string(p.id) + " " + p.name + " " + p.dataType);
        // Gives an empty parameter list the same single pair as its expectation, so that a
        // parameter wrongly carried over from another operation shows up as a difference.
        if (actual.empty()) actual.emplace_back(op->name, "");
        EXPECT_EQ(actual, expected);
    }
    // The query for an order's items is declared by the item class; ORDER's own list above does
    // not have it.
    EXPECT_EQ(SUP_TSTORDER_ITEM::metaData().operation("getITEMs_for_ORDER")->returnType, "ORDER_ITEM*");

    const auto& quota = SUP_TSTQUOTA_LOCAL::metaData();
    // Both attributes together make the key, and the key class named below stands for the pair.
    EXPECT_EQ(quota.keys().size(), 2u);
    EXPECT_EQ(quota.keyClass(), "QUOTA_LOCALKey");
    EXPECT_EQ(quota.table(), "co_tst_1_0_quota_local");
    EXPECT_EQ(quota.group(), "");
    EXPECT_EQ(quota.attribute("QUOTA_ID")->sqlType(), "varchar(10)");  // device-only strings keep their length
    const auto& op = SUP_TSTSURVEYRESPOND_SURVEYOperation::metaData();
    // A structure list parameter becomes one attribute of the operation's class, with List as its
    // base type.
    EXPECT_EQ(op.attribute("IM_LINES")->dataType().base(), mobile::TypeBase::List);
    EXPECT_EQ(SUP_TSTSURVEY::metaData().otherOperationEntities(), std::vector<std::string>{"SURVEYRESPOND_SURVEYOperation"});
}

TEST(GeneratedMetadataTest, PackageMaps) {
    const auto& p = SUP_TSTPackage::metaData();
    EXPECT_EQ(p.entityName(10), "SUP_TSTORDER");
    EXPECT_EQ(p.entityName(20), "SUP_TSTCOLOR_CUST");
    EXPECT_FALSE(p.entityName(30));  // device-only
    EXPECT_FALSE(p.entityName(40));  // package class
    // A number that no class has gives an empty result, not an error.
    EXPECT_FALSE(p.entityName(-1));
    // Unlike entityName, the table map covers device-only tables too, with the "co_" prefix as
    // part of the name. at() throws for a table that is not there, which fails the test.
    auto map = p.tableMap();
    EXPECT_EQ(map.at("tst_1_0_order"), "ORDER");
    EXPECT_EQ(map.at("co_tst_1_0_localkeygenerator"), "LocalKeyGenerator");
    EXPECT_EQ(map.at("co_tst_1_0_quota_local"), "QUOTA_LOCAL");
    EXPECT_EQ(p.databaseFileName(), "TST1_0.udb");
}

}  // namespace FILE_LOCAL
}  // namespace
