// The activity-type value list's model against the texts the screens and the back end rely on: class
// id, table, group, attribute ids and column letters, the index, the operation list and each finder's
// statement with the arguments it binds. Client and stand-in share the model, so a slip here would be
// consistent on both sides and only these checks would see it.
#include "packages/actvttype/ActvtTypeFixture.h"
#include "support/Transcription.h"

#include "SUP_MIRVOPackage.h"
#include "mobile/trace/Trace.h"

#include <algorithm>
#include <functional>

namespace {
namespace FILE_LOCAL {

using transcription::normalized;

// The columns and table every expected statement below shares, so a case adds just the leading
// keyword and its WHERE clause. The raw string keeps the quotes around the column letters
// unescaped.
const std::string kCols = R"(x."a",x."b",x."c" FROM "mirvo_1_0_actvt_type_cust" x)";
// What a list finder records when called without paging: skip nothing and take 2147483647, the
// largest 32-bit signed int, which amounts to no limit.
constexpr const char* kAll = "skip=0;take=2147483647";

struct SqlCase {
    const char* finder;
    std::function<std::size_t()> run;  // runs the finder, answers the rows it found
    std::string statement;
    std::string parameters;  // as the trace records them: bound values, then skip and take of a list finder
};

// Keeps the fixture's fresh database and its delivery helper within reach of the trace checks.
class ActvtTypeTranscriptionTest : public transcription::Traced<ActvtTypeTest> {};

TEST_F(ActvtTypeTranscriptionTest, FinderStatementsAndTheirArguments) {
    using T = SUP_MIRVOACTVT_TYPE_CUST;
    // One row per family, so no case finds zero rows and the count check has something to compare:
    // findAll finds 3, the ZA-or-exact-codes finder 2 (ZA10 and ZP60), and "Z%" with skip 1 and
    // take 5 the 2 rows left after the first.
    deliverTypes({{"ZA10", "Visita GA"}, {"ZP60", "Seguimiento"}, {"ZS10", "Visita JOQ"}});
    // A bound value is recorded with a semicolon after it, as in "ZS%;skip=0;take=2147483647". The
    // named finders carry their patterns inside the statement, so they bind nothing and record
    // paging alone, while the lookup by code records its value without skip or take.
    const std::vector<SqlCase> cases = {
        {"findAll", [] { return T::findAll().size(); }, "select " + kCols, kAll},
        {"findByPrimaryKey", [] { return T::findByPrimaryKey("ZP60") ? 1u : 0u; }, "SELECT " + kCols + R"( WHERE x."a" = ?)",
         "ZP60;"},
        {"findByPrefACTVT_TYPE", [] { return T::findByPrefACTVT_TYPE("ZS%").size(); },
         "select " + kCols + R"( WHERE x."a" LIKE ?)", std::string("ZS%;") + kAll},
        {"findByPrefACTVT_TYPE", [] { return T::findByPrefACTVT_TYPE("Z%", 1, 5).size(); },
         "select " + kCols + R"( WHERE x."a" LIKE ?)", "Z%;skip=1;take=5"},
        {"findActvtTypeForGC_QELT", [] { return T::findActvtTypeForGC_QELT().size(); },
         "select " + kCols + R"( WHERE x."a" LIKE 'ZP%')", kAll},
        {"findActvtTypeForGC_JOQ", [] { return T::findActvtTypeForGC_JOQ().size(); },
         "select " + kCols + R"( WHERE x."a" LIKE 'ZS%')", kAll},
        {"findActvtTypeForGA_QELT", [] { return T::findActvtTypeForGA_QELT().size(); },
         "select " + kCols + R"( WHERE x."a" LIKE 'ZA%' OR x."a" = 'ZP60' OR x."a" = 'ZP70' OR x."a" = 'ZP80')", kAll},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.finder) + " " + c.parameters);
        // Cleared before the run, so that the single request read below is this case's and not one
        // left by the delivery or the previous case.
        mobile::Trace::shared().clear();
        const std::size_t found = c.run();
        const auto requests = mobile::Trace::shared().requests();
        // Guards the indexing below and also shows that a finder costs one request. A failure here
        // leaves the test, so later cases do not run.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].className, "SUP_MIRVOACTVT_TYPE_CUST");
        EXPECT_EQ(requests[0].functionName, c.finder);
        EXPECT_EQ(normalized(requests[0].sql), normalized(c.statement)) << requests[0].sql;
        EXPECT_EQ(requests[0].parameters, c.parameters);
        EXPECT_EQ(requests[0].count, static_cast<int>(found));  // the trace closes with the rows found
    }
}

TEST_F(ActvtTypeTranscriptionTest, ClassMetadata) {
    const auto& m = SUP_MIRVOACTVT_TYPE_CUST::metaData();
    EXPECT_EQ(m.classId(), 13);
    EXPECT_EQ(m.name(), "ACTVT_TYPE_CUST");
    EXPECT_EQ(m.className(), "SUP_MIRVOACTVT_TYPE_CUST");
    EXPECT_EQ(m.table(), "mirvo_1_0_actvt_type_cust");
    EXPECT_EQ(m.group(), "SyncGrpCustData");
    EXPECT_FALSE(m.pendingAllowed());
    EXPECT_TRUE(m.clientOnly());
    EXPECT_TRUE(m.superclassDefined());
    EXPECT_TRUE(m.relationships().empty());
    // A row reads name, id, type, database type, column letter and length. The varchar width is
    // four times the length: 4 gives varchar(16) and 40 gives varchar(160); the key has no length
    // and carries -1.
    transcription::checkAttributes(m, {{"ACTVT_TYPE", 1172, "string", "varchar(16)", "a", 4},
                                       {"ACTVT_TY_DESC", 1173, "string", "varchar(160)", "b", 40},
                                       {"surrogateKey", 1174, "long", "decimal(20,0)", "c", -1, "null", false, true}});
    for (const auto& a : m.attributes()) EXPECT_FALSE(a.nullable()) << a.name();
    // The key is the surrogate, not the activity code. The code has just an index, checked below,
    // which is why two rows may share one code. Keys and index entries are attribute positions, so
    // m.attribute() turns them into names.
    ASSERT_EQ(m.keys().size(), 1u);
    EXPECT_EQ(m.attribute(m.keys()[0]).name(), "surrogateKey");
    EXPECT_EQ(m.attribute(m.keys()[0]).generationScheme(), 1);
    ASSERT_EQ(m.indexes().size(), 1u);
    EXPECT_EQ(m.indexes()[0].name, "findByPrimaryKeyIndex");
    ASSERT_EQ(m.indexes()[0].attributes.size(), 1u);
    EXPECT_EQ(m.attribute(m.indexes()[0].attributes[0]).name(), "ACTVT_TYPE");

    // The package knows the class by its id and its table, and its publication carries it.
    const auto& package = SUP_MIRVOPackage::metaData();
    // The id leads to the full class name, whereas the table map below leads to the short entity
    // name without its prefix.
    EXPECT_EQ(package.entityName(13), std::optional<std::string>("SUP_MIRVOACTVT_TYPE_CUST"));
    const auto tables = package.tableMap();
    ASSERT_TRUE(tables.count("mirvo_1_0_actvt_type_cust"));
    EXPECT_EQ(tables.at("mirvo_1_0_actvt_type_cust"), "ACTVT_TYPE_CUST");
    // Searched by name, so the group's position does not matter. Both iterators must come from the
    // same container, so groups() has to return a reference rather than a copy.
    const auto group = std::find_if(package.groups().begin(), package.groups().end(),
                                    [](const auto& g) { return g.first == "SyncGrpCustData"; });
    // Stops the test before a missing group would be dereferenced on the next line.
    ASSERT_NE(group, package.groups().end());
    EXPECT_NE(std::find(group->second.begin(), group->second.end(), "ACTVT_TYPE_CUST"), group->second.end());
}

// Flattens an operation into one line, so that a mismatch prints readably: id 2 becomes "2
// findByPrimaryKey ACTVT_TYPE_CUST static (ACTVT_TYPE string)".
TEST_F(ActvtTypeTranscriptionTest, OperationList) {
    std::vector<std::string> lines;
    for (const auto& o : SUP_MIRVOACTVT_TYPE_CUST::metaData().operations()) {
        std::string line = std::to_string(o.id) + " " + o.name + " " + o.returnType + (o.isStatic ? " static" : "");
        // No expected line contains this mark, so an operation that starts to create, update or
        // delete fails the comparison.
        if (o.create || o.update || o.del) line += " CUD";
        for (const auto& p : o.parameters) line += " (" + p.name + " " + p.dataType + ")";
        lines.push_back(line);
    }
    const std::vector<std::string> expected = {
        "1 findAll ACTVT_TYPE_CUST* static",
        "2 findByPrimaryKey ACTVT_TYPE_CUST static (ACTVT_TYPE string)",
        "3 findByPrefACTVT_TYPE ACTVT_TYPE_CUST* static (PREF_ACTVT_TYPE string)",
        "4 findActvtTypeForGC_QELT ACTVT_TYPE_CUST* static",
        "5 findActvtTypeForGC_JOQ ACTVT_TYPE_CUST* static",
        "6 findActvtTypeForGA_QELT ACTVT_TYPE_CUST* static",
        "7 refresh void",
        "8 _pk long?",
        "9 findWithQuery ACTVT_TYPE_CUST* static (query query)",
        "10 getSize int static (query query)",
    };
    // Comparing whole vectors makes order, additions and omissions count. The paged form of a
    // finder has no line of its own.
    EXPECT_EQ(lines, expected);
}

}  // namespace FILE_LOCAL
}  // namespace
