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

struct A {
    const char* name;
    std::int32_t id;
    const char* type;
    int length;
    const char* column;
};

struct EntityCase {
    const char* entity;
    std::int32_t classId;
    const char* group;
    std::vector<A> attributes;
    std::vector<std::string> operations;
};

const char* const S = "string";
const char* const N = "string?";
const char* const D = "decimal?";

// The profit-and-loss attributes from a first id, AGREGADO and PORC_VA_EH in the order given.
std::vector<A> profitAndLoss(const char* code, std::int32_t first, bool agregadoFirst) {
    std::vector<A> a = {{code, first, S, 10, "a"},          {"CODCONCEP", first + 1, S, 10, "b"},
                        {"CODIGMES", first + 2, S, 6, "c"},  {"DESCONCEP", first + 3, N, 40, "d"},
                        {"EUROS", first + 4, D, -1, "e"},    {"EUROS_HL", first + 5, D, -1, "f"},
                        {"PORC_VB", first + 6, D, -1, "g"},  {"EUROS_AA", first + 7, D, -1, "h"},
                        {"EUROS_HL_AA", first + 8, D, -1, "i"}, {"PORC_VB_AA", first + 9, D, -1, "j"},
                        {"VAR_EUROS", first + 10, D, -1, "l"},  {"VAR_EUROS_HL", first + 11, D, -1, "m"}};
    if (agregadoFirst) {
        a.push_back({"AGREGADO", first + 12, N, 1, "n"});
        a.push_back({"PORC_VA_EH", first + 13, D, -1, "o"});
    } else {
        a.push_back({"PORC_VA_EH", first + 12, D, -1, "n"});
        a.push_back({"AGREGADO", first + 13, N, 1, "o"});
    }
    a.push_back({"surrogateKey", first + 14, "long", -1, "p"});
    return a;
}

std::vector<A> purchases(std::int32_t first) {
    return {{"CODDISTRIB", first, S, 10, "a"},       {"CODMARCA", first + 1, S, 10, "b"},
            {"CODIGMES", first + 2, S, 6, "c"},      {"DESMARCA", first + 3, N, 40, "d"},
            {"VOL", first + 4, D, -1, "e"},          {"PORC_PESO", first + 5, D, -1, "f"},
            {"VOL_AA", first + 6, D, -1, "g"},       {"PORC_PESO_AA", first + 7, D, -1, "h"},
            {"VAR_VOL", first + 8, D, -1, "i"},      {"surrogateKey", first + 9, "long", -1, "j"}};
}

const std::vector<EntityCase>& entityCases() {
    static const std::vector<EntityCase> all = {
        {"DIST_CR_DW", 45, "SyncGrpPdvDistrDW", profitAndLoss("CODDISTRIB", 1685, true), {"findByCODDISTRIB_CODIGMES"}},
        {"DIST_ACCUM_AGNO_CR_DW", 41, "SyncGrpPdvDistrDW", profitAndLoss("CODDISTRIB", 1614, true), {"findByCODDISTRIB_CODIGMES"}},
        {"DIST_MARCA_DW", 47, "SyncGrpPdvDistrDW", purchases(1723), {"findByCODDISTRIB_CODIGMES"}},
        {"DIST_ACCUM_AGNO_MARCA_DW", 43, "SyncGrpPdvDistrDW", purchases(1652), {"findCODDISTRIB_CODIGMES"}},
        {"PDV_CR_JOQ", 90, "SyncGrpPdvJOQDW", profitAndLoss("ID_PDV", 2310, true),
         {"countByID_PDV", "maxByID_PDV", "findByID_PDV_CODIGMES"}},
        {"PDV_ACCUM_AGNO_CR_JOQ", 75, "SyncGrpPdvJOQDW", profitAndLoss("ID_PDV", 2101, false),
         {"findByID_PDV_CODIGMES", "maxByID_PDV", "countByID_PDV"}},
    };
    return all;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

TEST(WarehouseTranscription, ClassMetadata) {
    const auto& package = SUP_MIRVOPackage::metaData();
    const auto tables = package.tableMap();
    for (const auto& c : entityCases()) {
        SCOPED_TRACE(c.entity);
        const mobile::EntityMetaData* m = package.entity(c.entity);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->classId(), c.classId);
        EXPECT_EQ(m->className(), std::string("SUP_MIRVO") + c.entity);
        EXPECT_EQ(m->table(), "mirvo_1_0_" + lower(c.entity));
        EXPECT_EQ(m->group(), c.group);
        EXPECT_FALSE(m->pendingAllowed());
        EXPECT_TRUE(m->clientOnly());
        EXPECT_TRUE(m->superclassDefined());
        EXPECT_TRUE(m->relationships().empty());
        EXPECT_TRUE(m->indexes().empty());
        ASSERT_EQ(m->attributes().size(), c.attributes.size());
        for (std::size_t i = 0; i < c.attributes.size(); ++i) {
            const A& e = c.attributes[i];
            SCOPED_TRACE(e.name);
            const auto& a = m->attributes().at(i);
            EXPECT_EQ(a.name(), e.name);
            EXPECT_EQ(a.id(), e.id);
            EXPECT_EQ(a.dataType().name(), e.type);
            EXPECT_EQ(a.maxLength(), e.length);
            EXPECT_EQ(a.column(), e.column);
            const std::string t = e.type;
            EXPECT_EQ(a.sqlType(), t == "long"       ? std::string("decimal(20,0)")
                                   : t == "decimal?" ? std::string("decimal(28,8)")
                                                     : "varchar(" + std::to_string(4 * e.length) + ")");
            EXPECT_EQ(a.defaultValue(), "null");
        }
        ASSERT_EQ(m->keys().size(), 1u);
        EXPECT_EQ(m->attribute(m->keys()[0]).name(), "surrogateKey");
        EXPECT_EQ(m->attribute(m->keys()[0]).generationScheme(), 1);
        std::vector<std::string> ops;
        for (const auto& o : m->operations()) ops.push_back(o.name);
        std::vector<std::string> expected = c.operations;
        for (const char* fixed : {"refresh", "_pk", "findWithQuery", "getSize"}) expected.push_back(fixed);
        EXPECT_EQ(ops, expected);
        ASSERT_TRUE(tables.count(m->table()));
        EXPECT_EQ(tables.at(m->table()), c.entity);
        EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>(std::string("SUP_MIRVO") + c.entity));
    }
}

class WarehouseTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        mobile::Trace::shared().setLevel(2);
        mobile::Trace::shared().clear();
    }
    void TearDown() override {
        mobile::Trace::shared().setLevel(0);
        mobile::Trace::shared().clear();
        SalesTest::TearDown();
    }
};

TEST_F(WarehouseTest, EveryFinderRunsTheStatementTheBackEndAndTheDashboardsRelyOn) {
    const std::string cr = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."p" FROM )";
    const std::string br = R"( x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j" FROM )";
    const std::string where = R"( x WHERE x."a" = ? AND x."c" = ?)";
    struct Case {
        const char* className;
        const char* finder;
        std::function<void()> run;
        std::string statement;
    };
    const std::vector<Case> cases = {
        {"SUP_MIRVODIST_CR_DW", "findByCODDISTRIB_CODIGMES", [] { SUP_MIRVODIST_CR_DW::findByCODDISTRIB_CODIGMES("D1", "201612"); },
         "select" + cr + R"("mirvo_1_0_dist_cr_dw")" + where + R"( ORDER BY x."b" ASC)"},
        {"SUP_MIRVODIST_ACCUM_AGNO_CR_DW", "findByCODDISTRIB_CODIGMES",
         [] { SUP_MIRVODIST_ACCUM_AGNO_CR_DW::findByCODDISTRIB_CODIGMES("D1", "201612"); },
         "select" + cr + R"("mirvo_1_0_dist_accum_agno_cr_dw")" + where + R"( ORDER BY x."b" ASC)"},
        {"SUP_MIRVODIST_MARCA_DW", "findByCODDISTRIB_CODIGMES", [] { SUP_MIRVODIST_MARCA_DW::findByCODDISTRIB_CODIGMES("D1", "201612"); },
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
        SCOPED_TRACE(std::string(c.className) + "::" + c.finder);
        transcription::expectTracedStatement(c.run, c.className, c.finder, c.statement);
    }
}

TEST_F(WarehouseTest, FindersAnswerByExactKeyInTheirOrderAndTheLatestMonthAcrossAYearEnd) {
    auto line = [&](const char* dist, const char* code, const char* month) {
        deliver<SUP_MIRVODIST_CR_DW>({{"CODDISTRIB", dist}, {"CODCONCEP", code}, {"CODIGMES", month}, {"EUROS", "1.5"}});
    };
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
    deliver<SUP_MIRVODIST_MARCA_DW>({{"CODDISTRIB", "D0001"}, {"CODMARCA", "B2"}, {"CODIGMES", "201612"}, {"VOL", "10"}});
    const auto month = SUP_MIRVODIST_MARCA_DW::findByCODDISTRIB_CODIGMES("D0001", "201612");
    ASSERT_EQ(month.size(), 2u);
    EXPECT_EQ(month[0]->CODMARCA(), "B2");
    deliver<SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW>({{"CODDISTRIB", "D0001"}, {"CODMARCA", "Z"}, {"CODIGMES", "201612"}, {"DESMARCA", "ZETA"}});
    deliver<SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW>({{"CODDISTRIB", "D0001"}, {"CODMARCA", "A"}, {"CODIGMES", "201612"}, {"DESMARCA", "ALFA"}});
    const auto year = SUP_MIRVODIST_ACCUM_AGNO_MARCA_DW::findCODDISTRIB_CODIGMES("D0001", "201612");
    ASSERT_EQ(year.size(), 2u);
    EXPECT_EQ(year[0]->DESMARCA(), std::optional<std::string>("ALFA"));

    // Point of sale: the latest month across a year end, the count, null and zero without rows, and the
    // year-to-date class reading PORC_VA_EH from its own column.
    deliver<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "05"}, {"CODIGMES", "201612"}});
    deliver<SUP_MIRVOPDV_CR_JOQ>({{"ID_PDV", "P1"}, {"CODCONCEP", "05"}, {"CODIGMES", "201701"}});
    const auto latest = SUP_MIRVOPDV_CR_JOQ::maxByID_PDV("P1");
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_EQ(latest.value(0, 0).toText(), "201701");
    EXPECT_EQ(SUP_MIRVOPDV_CR_JOQ::countByID_PDV("P1").value(0, 0).toText(), "2");
    EXPECT_TRUE(SUP_MIRVOPDV_CR_JOQ::maxByID_PDV("P01").value(0, 0).isNull());
    EXPECT_EQ(SUP_MIRVOPDV_CR_JOQ::countByID_PDV("P01").value(0, 0).toText(), "0");
    deliver<SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ>(
        {{"ID_PDV", "P1"}, {"CODCONCEP", "05"}, {"CODIGMES", "201701"}, {"PORC_VA_EH", "-2.5"}, {"AGREGADO", "X"}});
    const auto ytd = SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::findByID_PDV_CODIGMES("P1", "201701");
    ASSERT_EQ(ytd.size(), 1u);
    EXPECT_EQ(ytd[0]->PORC_VA_EH()->toString(), "-2.5");
    EXPECT_EQ(ytd[0]->AGREGADO(), std::optional<std::string>("X"));
}
