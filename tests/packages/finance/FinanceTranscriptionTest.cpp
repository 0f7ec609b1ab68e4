// The back-end financial and installed-base models against the texts the screens and the back end rely on:
// class ids, tables, groups, attributes, indexes, operation lists and every finder's statement. Client and
// stand-in share the models, so a slip here would be consistent on both sides and only these checks see it.
#include "support/Transcription.h"

#include "SUP_MIRVOCREDIT_LIMIT_JOQ.h"
#include "SUP_MIRVODEBT_JOQ.h"
#include "SUP_MIRVOFRENTES_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOMOTIVOS_CUST.h"
#include "SUP_MIRVOOTHER_DATA_JOQ.h"
#include "SUP_MIRVOPAYMENT_FORM_JOQ_CUST.h"
#include "SUP_MIRVOPDV_ACTIVOS_DW.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"
#include "SUP_MIRVOROUTES_JOQ.h"
#include "SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER.h"
#include "support/TracedStatementTest.h"

namespace {
namespace FILE_LOCAL {

using namespace transcription;

const std::vector<ReadOnlyEntity>& entityCases() {
    static const std::vector<ReadOnlyEntity> all = {
        {&SUP_MIRVOOTHER_DATA_JOQ::metaData,
         "OTHER_DATA_JOQ",
         68,
         "SyncGrpPdvJOQDW",
         {text("ID_PDV", 1992, 10, "a"), optionalText("PAYMENT_FORM", 1993, 40, "b"),
          optionalText("PAYMENT_STATUS", 1994, 40, "c"), optionalText("SALE_PRE", 1995, 40, "d"),
          optionalText("SALE_TELE", 1996, 40, "e"), optionalText("BLOCKS", 1997, 40, "f"), surrogateKey(1998, "g")},
         {{"findByPrimaryKeyIndex", {"ID_PDV"}}},
         {"findByPrimaryKey"}},
        {&SUP_MIRVOROUTES_JOQ::metaData,
         "ROUTES_JOQ",
         162,
         "SyncGrpPdvJOQDW",
         {text("ID_PDV", 3651, 10, "a"), text("ROUTE_NAME", 3652, 40, "b"), surrogateKey(3653, "c")},
         {},
         {"findByID_PDV"}},
        {&SUP_MIRVOPAYMENT_FORM_JOQ_CUST::metaData,
         "PAYMENT_FORM_JOQ_CUST",
         71,
         "SyncGrpCustData",
         {text("PAYMENT_FORM_ID", 2022, 1, "a"), text("PAYMENT_FORM_DES", 2023, 80, "b"), surrogateKey(2024, "c")},
         {},
         {"findAll"}},
        {&SUP_MIRVOPDV_IB_DW::metaData,
         "PDV_IB_DW",
         100,
         "SyncGrpPdvDistrDW",
         {optionalText("ID_PDV", 2717, 10, "a"), optionalText("COD_BI", 2718, 40, "b"), optionalText("ENFRIADOR", 2719, 120, "c"),
          optionalText("COL_ACC", 2720, 120, "d"), optionalText("MARCA", 2721, 120, "e"),
          decimal("NUM_COLUMNAS", 2722, "f", true), surrogateKey(2723, "g")},
         {{"findByID_PDVIndex", {"ID_PDV"}}},
         {"findByID_PDV"}},
        {&SUP_MIRVOPDV_ACTIVOS_DW::metaData,
         "PDV_ACTIVOS_DW",
         77,
         "SyncGrpPdvDistrDW",
         {text("ID_PDV", 2145, 10, "a"), text("ACTIVO", 2146, 120, "b"), decimal("CANTIDAD", 2147, "c", true),
          surrogateKey(2148, "d")},
         {{"findByID_PDVIndex", {"ID_PDV"}}},
         {"findByID_PDV"}},
        {&SUP_MIRVOPDV_VISITAS_DW::metaData,
         "PDV_VISITAS_DW",
         110,
         "SyncGrpPdvDistrDW",
         {optionalText("ID_PDV", 2883, 10, "a"), optionalDate("FECHA", 2884, "b"), optionalText("TIPO", 2885, 30, "c"),
          optionalText("RESULTADO", 2886, 30, "d"), optionalText("EQUIPO", 2887, 120, "e"), optionalText("MARCA", 2888, 120, "f"),
          surrogateKey(2889, "g")},
         {{"findByID_PDV_TIPOIndex", {"ID_PDV", "TIPO"}}},
         {"findByID_PDV_TIPO"}},
        {&SUP_MIRVOMOTIVOS_CUST::metaData,
         "MOTIVOS_CUST",
         56,
         "SyncGrpCustData",
         {text("CATEGORY", 592, 3, "a"), text("DESCRIPTION", 593, 20, "b"), text("VALIDACION_BI", 594, 1, "c"),
          surrogateKey(595, "d")},
         {{"findByPrimaryKeyIndex", {"CATEGORY"}}},
         {"findAll", "findByPrimaryKey"}},
        {&SUP_MIRVOFRENTES_CUST::metaData,
         "FRENTES_CUST",
         50,
         "SyncGrpCustData",
         {text("CATEGORY", 1783, 3, "a"), text("FRENTE", 1784, 2, "b"), surrogateKey(1785, "c")},
         {{"findByPrimaryKeyIndex", {"CATEGORY", "FRENTE"}}},
         {"findAll", "findByCATEGORY", "findByFRENTE", "findByPrimaryKey"}},
    };
    return all;
}

TEST(FinanceTranscription, ReadOnlyDownloads) {
    const auto& package = SUP_MIRVOMIRVODB::metaData();
    for (const auto& c : entityCases()) {
        expectReadOnlyEntity(c, "mirvo");
        EXPECT_EQ(package.entityName(c.classId), std::optional<std::string>(std::string("SUP_MIRVO") + c.entity));
    }
}

// The two on-line search entities: a pending create for the reset and the search with its customer list.
TEST(FinanceTranscription, SearchEntities) {
    struct Case {
        const mobile::EntityMetaData& m;
        std::int32_t classId;
        std::vector<std::pair<std::string, std::int32_t>> ids;
        std::string search, reset;
    };
    const std::vector<Case> cases = {
        {SUP_MIRVOCREDIT_LIMIT_JOQ::metaData(),
         32,
         {{"KLIMK", 1470},
          {"OBLIG", 1471},
          {"DBWAE", 1472},
          {"AGOTA", 1473},
          {"cvpOperation", 9090},
          {"cvpOperationLobs", 9091},
          {"surrogateKey", 1474},
          {"cvpOperationLength", 15128},
          {"cvpOperationLobsLength", 15129}},
         "CREDIT_LIMIT_JOQ_SEARCH",
         "CREDIT_LIMIT_JOQ_SEARCH_RESET"},
        {SUP_MIRVODEBT_JOQ::metaData(),
         40,
         {{"DOC_NO", 1573},
          {"PSTNG_DATE", 1574},
          {"LOC_CURRCY", 1575},
          {"DOC_TYPE", 1576},
          {"LC_AMOUNT", 1577},
          {"BLINE_DATE", 1578},
          {"REF_DOC_NO_LONG", 1579},
          {"cvpOperation", 9184},
          {"cvpOperationLobs", 9185},
          {"surrogateKey", 1580},
          {"cvpOperationLength", 15158},
          {"cvpOperationLobsLength", 15159}},
         "DEBT_JOQ_SEARCH",
         "DEBT_JOQ_SEARCH_RESET"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m.name());
        EXPECT_EQ(c.m.classId(), c.classId);
        EXPECT_EQ(c.m.group(), "SyncGrpFIStatusJOQ");
        EXPECT_TRUE(c.m.pendingAllowed());
        EXPECT_FALSE(c.m.clientOnly());
        EXPECT_TRUE(c.m.indexes().empty());
        for (const auto& [name, id] : c.ids) {
            const auto* a = c.m.attribute(name);
            ASSERT_NE(a, nullptr) << name;
            EXPECT_EQ(a->id(), id) << name;
        }
        std::vector<std::string> ops;
        for (const auto& o : c.m.operations()) ops.push_back(o.name);
        EXPECT_EQ(ops, (std::vector<std::string>{"findAll", c.reset, c.search, "refresh", "_pk", "submitPending", "cancelPending",
                                                 "submitPendingOperations", "cancelPendingOperations", "save", "findWithQuery",
                                                 "getSize"}));
        const auto* search = c.m.operation(c.search);
        ASSERT_NE(search, nullptr);
        EXPECT_TRUE(search->create);
        ASSERT_EQ(search->parameters.size(), 1u);
        EXPECT_EQ(search->parameters[0].name, "I_PARTNER");
        const auto* reset = c.m.operation(c.reset);
        ASSERT_NE(reset, nullptr);
        EXPECT_TRUE(reset->create);
        EXPECT_TRUE(reset->parameters.empty());
    }
    const auto& s = SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER::metaData();
    EXPECT_EQ(s.name(), "Z_CRM_SFINAN_CLIENTE_I_PARTNER");
    transcription::checkAttributes(s, {{"KUNNR", 61, "string", "varchar(10)", "", 10}});
}

class FinanceStatementTest : public testsupport::TracedStatementTest<SUP_MIRVOMIRVODB> {};

TEST_F(FinanceStatementTest, FinderStatementsAreTheQuotedTexts) {
    using transcription::expectTracedStatement;
    const std::string visible =
        R"sql( where (((x."pending" = 1 or not exists (select x_os."%k" from "%t_os" x_os where x_os."%k" = x."%k")))))sql";
    auto visibility = [&](const std::string& k, const std::string& t) {
        return transcription::replaced(transcription::replaced(visible, "%k", k), "%t", t);
    };
    expectTracedStatement(
        [] { SUP_MIRVOCREDIT_LIMIT_JOQ::findAll(); }, "SUP_MIRVOCREDIT_LIMIT_JOQ", "findAll",
        R"(select x."a",x."b",x."c",x."d",x."pending",x."_pc",x."_rp",x."_rf",x."e",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_credit_limit_joq" x)" +
            visibility("e", "mirvo_1_0_credit_limit_joq"));
    expectTracedStatement(
        [] { SUP_MIRVODEBT_JOQ::findAll(); }, "SUP_MIRVODEBT_JOQ", "findAll",
        R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."pending",x."_pc",x."_rp",x."_rf",x."h",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_debt_joq" x)" +
            visibility("h", "mirvo_1_0_debt_joq"));
    expectTracedStatement(
        [] { SUP_MIRVOOTHER_DATA_JOQ::findByPrimaryKey("P1"); }, "SUP_MIRVOOTHER_DATA_JOQ", "findByPrimaryKey",
        R"(SELECT x."a",x."b",x."c",x."d",x."e",x."f",x."g" FROM "mirvo_1_0_other_data_joq" x WHERE x."a" = ?)");
    expectTracedStatement([] { SUP_MIRVOROUTES_JOQ::findByID_PDV("P1"); }, "SUP_MIRVOROUTES_JOQ", "findByID_PDV",
                          R"(select x."a",x."b",x."c" FROM "mirvo_1_0_routes_joq" x WHERE x."a" = ?)");
    expectTracedStatement([] { SUP_MIRVOPAYMENT_FORM_JOQ_CUST::findAll(); }, "SUP_MIRVOPAYMENT_FORM_JOQ_CUST", "findAll",
                          R"(select x."a",x."b",x."c" FROM "mirvo_1_0_payment_form_joq_cust" x)");
    expectTracedStatement(
        [] { SUP_MIRVOPDV_IB_DW::findByID_PDV("P1"); }, "SUP_MIRVOPDV_IB_DW", "findByID_PDV",
        R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g" FROM "mirvo_1_0_pdv_ib_dw" x WHERE x."a" = ? ORDER BY x."b" ASC , x."c" ASC , x."d" ASC , x."e" ASC)");
    expectTracedStatement(
        [] { SUP_MIRVOPDV_ACTIVOS_DW::findByID_PDV("P1"); }, "SUP_MIRVOPDV_ACTIVOS_DW", "findByID_PDV",
        R"(select x."a",x."b",x."c",x."d" FROM "mirvo_1_0_pdv_activos_dw" x WHERE x."a" = ? ORDER BY x."b" ASC)");
    expectTracedStatement(
        [] { SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO("P1", "PREV"); }, "SUP_MIRVOPDV_VISITAS_DW", "findByID_PDV_TIPO",
        R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g" FROM "mirvo_1_0_pdv_visitas_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."b" DESC , x."e" ASC , x."f" ASC)");
    expectTracedStatement([] { SUP_MIRVOMOTIVOS_CUST::findByPrimaryKey("C1"); }, "SUP_MIRVOMOTIVOS_CUST", "findByPrimaryKey",
                          R"(SELECT x."a",x."b",x."c",x."d" FROM "mirvo_1_0_motivos_cust" x WHERE x."a" = ?)");
    expectTracedStatement([] { SUP_MIRVOFRENTES_CUST::findByCATEGORY("C1"); }, "SUP_MIRVOFRENTES_CUST", "findByCATEGORY",
                          R"(select x."a",x."b",x."c" FROM "mirvo_1_0_frentes_cust" x WHERE x."a" = ?)");
    expectTracedStatement([] { SUP_MIRVOFRENTES_CUST::findByFRENTE("FA"); }, "SUP_MIRVOFRENTES_CUST", "findByFRENTE",
                          R"(select x."a",x."b",x."c" FROM "mirvo_1_0_frentes_cust" x WHERE x."b" = ?)");
    expectTracedStatement([] { SUP_MIRVOFRENTES_CUST::findByPrimaryKey("C1", "FA"); }, "SUP_MIRVOFRENTES_CUST",
                          "findByPrimaryKey",
                          R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_frentes_cust" x WHERE x."a" = ? AND x."b" = ?)");
}

}  // namespace FILE_LOCAL
}  // namespace
