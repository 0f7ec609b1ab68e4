// The six warehouse models of the distributor and point-of-sale profit and loss and the distributor purchases:
// class ids, tables, groups, attribute ids, types, lengths and columns (the point-of-sale year to date keeps its
// own column order), operation lists, every finder's statement, and what the finders answer over a small
// fixture (order, the latest month, an exact key, a point of sale without rows).
#include "packages/sales/SalesFixture.h"
#include "support/Transcription.h"

#include "SUP_MIRVODIST_ACCUM_AGNO_CR_DW.h"
#include "SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVODIST_CR_DW.h"
#include "SUP_MIRVODIST_MARCA_DW.h"
#include "SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ.h"
#include "SUP_MIRVOPDV_CR_JOQ.h"
#include "SUP_MIRVOPackage.h"
#include "mobile/trace/Trace.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using transcription::Attr;
using transcription::decimal;
using transcription::optionalText;
using transcription::surrogateKey;
using transcription::text;

// The profit-and-loss attributes from a first id, AGREGADO and PORC_VA_EH in the order given.
std::vector<Attr> profitAndLoss(const char* code, std::int32_t first, bool agregadoFirst) {
    // These twelve attributes are the same in all four profit-and-loss models, apart from the name
    // of the first one, which is the distributor or the point of sale. Ids count up from first
    // while the letters skip "k": starting at 1685, EUROS is 1689 in column "e" and VAR_EUROS is
    // 1695 in column "l".
    std::vector<Attr> a = {text(code, first, 10, "a"),
                           text("CODCONCEP", first + 1, 10, "b"),
                           text("CODIGMES", first + 2, 6, "c"),
                           optionalText("DESCONCEP", first + 3, 40, "d"),
                           decimal("EUROS", first + 4, "e", true),
                           decimal("EUROS_HL", first + 5, "f", true),
                           decimal("PORC_VB", first + 6, "g", true),
                           decimal("EUROS_AA", first + 7, "h", true),
                           decimal("EUROS_HL_AA", first + 8, "i", true),
                           decimal("PORC_VB_AA", first + 9, "j", true),
                           decimal("VAR_EUROS", first + 10, "l", true),
                           decimal("VAR_EUROS_HL", first + 11, "m", true)};
    // Decides which of the two attributes takes the thirteenth id and column "n". Starting at
    // 1685, AGREGADO is 1697 in "n" and PORC_VA_EH is 1698 in "o". Starting at 2101 with the flag
    // off, PORC_VA_EH is 2113 in "n" and AGREGADO is 2114 in "o".
    if (agregadoFirst) {
        a.push_back(optionalText("AGREGADO", first + 12, 1, "n"));
        a.push_back(decimal("PORC_VA_EH", first + 13, "o", true));
    } else {
        // Both branches use the same ids and letters, so a select list looks identical either way.
        // Only the attribute metadata, or reading back a stored value, reveals a mix-up.
        a.push_back(decimal("PORC_VA_EH", first + 12, "n", true));
        a.push_back(optionalText("AGREGADO", first + 13, 1, "o"));
    }
    // Comes last in both variants, at first + 14 in column "p", for example 1699 when first is
    // 1685.
    a.push_back(surrogateKey(first + 14, "p"));
    return a;
}

// The purchase models for the month and for the year to date share this layout of ten attributes,
// so only the first id differs. With 1723, VOL is 1727 in column "e" and the surrogate key is 1732
// in column "j".
std::vector<Attr> purchases(std::int32_t first) {
    return {text("CODDISTRIB", first, 10, "a"),       text("CODMARCA", first + 1, 10, "b"),
            text("CODIGMES", first + 2, 6, "c"),      optionalText("DESMARCA", first + 3, 40, "d"),
            decimal("VOL", first + 4, "e", true),     decimal("PORC_PESO", first + 5, "f", true),
            decimal("VOL_AA", first + 6, "g", true),  decimal("PORC_PESO_AA", first + 7, "h", true),
            decimal("VAR_VOL", first + 8, "i", true), surrogateKey(first + 9, "j")};
}

// Each entry gives the metadata accessor, entity name, class id, synchronization group,
// attributes, indexes and operations. The index lists are empty on purpose, since these models
// declare none. Operation names are spelled as the classes have them, including
// findCODDISTRIB_CODIGMES without "By", and the two point-of-sale classes list the same three
// operations in opposite order.
const std::vector<transcription::ReadOnlyEntity>& entityCases() {
    static const std::vector<transcription::ReadOnlyEntity> all = {
        {&SUP_MIRVODIST_CR_DW::metaData,
         "DIST_CR_DW",
         45,
         "SyncGrpPdvDistrDW",
         profitAndLoss("CODDISTRIB", 1685, true),
         {},
         {"findByCODDISTRIB_CODIGMES"}},
        {&SUP_MIRVODIST_ACCUM_AGNO_CR_DW::metaData,
         "DIST_ACCUM_AGNO_CR_DW",
         41,
         "SyncGrpPdvDistrDW",
         profitAndLoss("CODDISTRIB", 1614, true),
         {},
         {"findByCODDISTRIB_CODIGMES"}},
        {&SUP_MIRVODIST_MARCA_DW::metaData,
         "DIST_MARCA_DW",
         47,
         "SyncGrpPdvDistrDW",
         purchases(1723),
         {},
         {"findByCODDISTRIB_CODIGMES"}},
        {&SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW::metaData,
         "DIST_ACCUM_AGNO_MARCA_DW",
         43,
         "SyncGrpPdvDistrDW",
         purchases(1652),
         {},
         {"findCODDISTRIB_CODIGMES"}},
        {&SUP_MIRVOPDV_CR_JOQ::metaData,
         "PDV_CR_JOQ",
         90,
         "SyncGrpPdvJOQDW",
         profitAndLoss("ID_PDV", 2310, true),
         {},
         {"countByID_PDV", "maxByID_PDV", "findByID_PDV_CODIGMES"}},
        {&SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::metaData,
         "PDV_ACCUM_AGNO_CR_JOQ",
         75,
         "SyncGrpPdvJOQDW",
         profitAndLoss("ID_PDV", 2101, false),
         {},
         {"findByID_PDV_CODIGMES", "maxByID_PDV", "countByID_PDV"}},
    };
    return all;
}

// Goes beyond the shared entity check and follows the package's lookups as well: by entity name,
// by table name and by class id. All three have to lead to the same class.
TEST(WarehouseTranscription, ClassMetadata) {
    const auto& package = SUP_MIRVOPackage::metaData();
    const auto tables = package.tableMap();
    for (const auto& c : entityCases()) {
        transcription::expectReadOnlyEntity(c, "mirvo");
        const mobile::EntityMetaData& m = c.meta();
        // Compares addresses, so the package must hand out the very object the class returns, not
        // an equal copy. That is why m is a reference.
        EXPECT_EQ(package.entity(c.entity), &m);
        EXPECT_TRUE(m.superclassDefined());
        EXPECT_EQ(m.attribute(m.keys()[0]).name(), "surrogateKey");
        // Stops the test before at(), which would throw for a table missing from the map. The
        // entities after it are then not checked in that run.
        ASSERT_TRUE(tables.count(m.table()));
        EXPECT_EQ(tables.at(m.table()), c.entity);
        EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>(std::string("SUP_MIRVO") + c.entity));
    }
}

// Layers statement tracing over the sales fixture, so one class serves both the statement test and
// the test that delivers rows.
class WarehouseTest : public transcription::Traced<SalesTest> {};

TEST_F(WarehouseTest, EveryFinderRunsTheStatementTheBackEndAndTheDashboardsRelyOn) {
    // Ends with FROM and a blank so that the quoted table name can follow directly. One text fits
    // all four profit-and-loss tables, because their different attribute order does not change the
    // column letters.
    const std::string cr = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."p" FROM )";
    const std::string br = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j" FROM )";
    // Works for both families, since column "a" is the distributor or point of sale and column "c"
    // is CODIGMES in each of them.
    const std::string where = R"( x WHERE x."a" = ? AND x."c" = ?)";
    struct Case {
        const char* className;
        const char* finder;
        std::function<void()> run;
        std::string statement;
    };
    // The sort orders are where the finders differ. Both distributor profit-and-loss finders sort
    // by CODCONCEP, monthly purchases by VOL descending under a decimal collation, and
    // year-to-date purchases by DESMARCA. The point-of-sale finders have no ORDER BY, so their
    // callers get no promised order. The MAX and count statements filter on the point of sale
    // alone and are written out in full.
    const std::vector<Case> cases = {
        {"SUP_MIRVODIST_CR_DW", "findByCODDISTRIB_CODIGMES",
         [] { SUP_MIRVODIST_CR_DW::findByCODDISTRIB_CODIGMES("D1", "201612"); },
         "select" + cr + R"("mirvo_1_0_dist_cr_dw")" + where + R"( ORDER BY x."b" ASC)"},
        {"SUP_MIRVODIST_ACCUM_AGNO_CR_DW", "findByCODDISTRIB_CODIGMES",
         [] { SUP_MIRVODIST_ACCUM_AGNO_CR_DW::findByCODDISTRIB_CODIGMES("D1", "201612"); },
         "select" + cr + R"("mirvo_1_0_dist_accum_agno_cr_dw")" + where + R"( ORDER BY x."b" ASC)"},
        {"SUP_MIRVODIST_MARCA_DW", "findByCODDISTRIB_CODIGMES",
         [] { SUP_MIRVODIST_MARCA_DW::findByCODDISTRIB_CODIGMES("D1", "201612"); },
         "select" + br + R"("mirvo_1_0_dist_marca_dw")" + where + R"( ORDER BY x."e" COLLATE mobile_decimal DESC)"},
        {"SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW", "findCODDISTRIB_CODIGMES",
         [] { SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW::findCODDISTRIB_CODIGMES("D1", "201612"); },
         "select" + br + R"("mirvo_1_0_dist_accum_agno_marca_dw")" + where + R"( ORDER BY x."d" ASC)"},
        {"SUP_MIRVOPDV_CR_JOQ", "findByID_PDV_CODIGMES", [] { SUP_MIRVOPDV_CR_JOQ::findByID_PDV_CODIGMES("P1", "201612"); },
         "select" + cr + R"("mirvo_1_0_pdv_cr_joq")" + where},
        {"SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ", "findByID_PDV_CODIGMES",
         [] { SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::findByID_PDV_CODIGMES("P1", "201612"); },
         "select" + cr + R"("mirvo_1_0_pdv_accum_agno_cr_joq")" + where},
        {"SUP_MIRVOPDV_CR_JOQ", "maxByID_PDV", [] { SUP_MIRVOPDV_CR_JOQ::maxByID_PDV("P1"); },
         R"(select MAX(x."c") FROM "mirvo_1_0_pdv_cr_joq" x WHERE x."a" = ?)"},
        {"SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ", "maxByID_PDV", [] { SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::maxByID_PDV("P1"); },
         R"(select MAX(x."c") FROM "mirvo_1_0_pdv_accum_agno_cr_joq" x WHERE x."a" = ?)"},
        {"SUP_MIRVOPDV_CR_JOQ", "countByID_PDV", [] { SUP_MIRVOPDV_CR_JOQ::countByID_PDV("P1"); },
         R"(select count(*) FROM "mirvo_1_0_pdv_cr_joq" x WHERE x."a" = ?)"},
        {"SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ", "countByID_PDV", [] { SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::countByID_PDV("P1"); },
         R"(select count(*) FROM "mirvo_1_0_pdv_accum_agno_cr_joq" x WHERE x."a" = ?)"},
    };
    for (const auto& c : cases) {
        // Includes the class, because several classes share a finder name;
        // findByCODDISTRIB_CODIGMES alone occurs three times.
        SCOPED_TRACE(std::string(c.className) + "::" + c.finder);
        transcription::expectTracedStatement(c.run, c.className, c.finder, c.statement);
    }
}

TEST_F(WarehouseTest, FindersAnswerByExactKeyInTheirOrderAndTheLatestMonthAcrossAYearEnd) {
    // EUROS stays fixed, so the rows differ only in distributor, concept and month, the values the
    // finder filters or sorts by.
    auto line = [&](const char* dist, const char* code, const char* month) {
        deliver<SUP_MIRVODIST_CR_DW>({{"CODDISTRIB", dist}, {"CODCONCEP", code}, {"CODIGMES", month}, {"EUROS", "1.5"}});
    };
    // Four rows, of which two should be found. "14" goes in before "05" to show the sorting,
    // D00012 begins with D0001 and would be caught by a prefix match, and the last row belongs to
    // another month.
    line("D0001", "14", "201612");
    line("D0001", "05", "201612");
    line("D00012", "01", "201612");
    line("D0001", "01", "201701");
    const auto rows = SUP_MIRVODIST_CR_DW::findByCODDISTRIB_CODIGMES("D0001", "201612");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->CODCONCEP(), "05");
    EXPECT_EQ(rows[1]->CODCONCEP(), "14");
    EXPECT_EQ(rows[0]->EUROS()->toString(), "1.5");

    // Purchases: the month by volume, the year to date by brand description.
    deliver<SUP_MIRVODIST_MARCA_DW>({{"CODDISTRIB", "D0001"}, {"CODMARCA", "B1"}, {"CODIGMES", "201612"}, {"VOL", "9.5"}});
    // Compared as text, "9.5" would rank above "10", because "9" is greater than "1". B2 comes
    // first only if the volumes are compared as numbers.
    deliver<SUP_MIRVODIST_MARCA_DW>({{"CODDISTRIB", "D0001"}, {"CODMARCA", "B2"}, {"CODIGMES", "201612"}, {"VOL", "10"}});
    const auto month = SUP_MIRVODIST_MARCA_DW::findByCODDISTRIB_CODIGMES("D0001", "201612");
    ASSERT_EQ(month.size(), 2u);
    EXPECT_EQ(month[0]->CODMARCA(), "B2");
    // ZETA is delivered before ALFA, so finding ALFA first shows the sort by description and not
    // insertion order.
    deliver<SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW>(
        {{"CODDISTRIB", "D0001"}, {"CODMARCA", "Z"}, {"CODIGMES", "201612"}, {"DESMARCA", "ZETA"}});
    deliver<SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW>(
        {{"CODDISTRIB", "D0001"}, {"CODMARCA", "A"}, {"CODIGMES", "201612"}, {"DESMARCA", "ALFA"}});
    const auto year = SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW::findCODDISTRIB_CODIGMES("D0001", "201612");
    ASSERT_EQ(year.size(), 2u);
    EXPECT_EQ(year[0]->DESMARCA(), std::optional<std::string>("ALFA"));

    // Point of sale: the latest month across a year end, the count, null and zero without rows, and the
    // year-to-date class reading PORC_VA_EH from its own column.
    deliver<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "05"}, {"CODIGMES", "201612"}});
    // The month is text with the year first, so the greatest text is also the latest month:
    // "201701" is above "201612" even though January is a lower month number than December.
    deliver<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "05"}, {"CODIGMES", "201701"}});
    const auto latest = SUP_MIRVOPDV_CR_JOQ::maxByID_PDV("P1");
    // An aggregate without GROUP BY returns exactly one row, so the value can be read at row 0,
    // column 0.
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest.value(0, 0).toText(), "201701");
    EXPECT_EQ(SUP_MIRVOPDV_CR_JOQ::countByID_PDV("P1").value(0, 0).toText(), "2");
    // P01 has no rows of its own and must not be taken for P1. The aggregate still returns its
    // single row: MAX over nothing is null, while count is 0, so a caller has to test for null
    // before using the month.
    EXPECT_TRUE(SUP_MIRVOPDV_CR_JOQ::maxByID_PDV("P01").value(0, 0).isNull());
    EXPECT_EQ(SUP_MIRVOPDV_CR_JOQ::countByID_PDV("P01").value(0, 0).toText(), "0");
    // Sets both attributes whose columns are swapped in this class. With the order of the other
    // models, "X" would be read as the percentage and "-2.5" as AGREGADO, so checking the two
    // values together exposes a wrong mapping.
    deliver<SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ>(
        {{"ID_PDV", "P1"}, {"CODCONCEP", "05"}, {"CODIGMES", "201701"}, {"PORC_VA_EH", "-2.5"}, {"AGREGADO", "X"}});
    const auto ytd = SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::findByID_PDV_CODIGMES("P1", "201701");
    ASSERT_EQ(ytd.size(), 1u);
    EXPECT_EQ(ytd[0]->PORC_VA_EH()->toString(), "-2.5");
    EXPECT_EQ(ytd[0]->AGREGADO(), std::optional<std::string>("X"));
}

}  // namespace FILE_LOCAL
}  // namespace
