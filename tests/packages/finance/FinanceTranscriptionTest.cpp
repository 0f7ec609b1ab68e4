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
#include "support/PackageDb.h"
#include "support/TempDir.h"

namespace {

using transcription::Attr;

struct EntityCase {
    const mobile::EntityMetaData& (*meta)();
    const char* entity;
    std::int32_t classId;
    const char* group;
    std::vector<Attr> attributes;  // data attributes in list order, the surrogate key last
    std::vector<std::pair<std::string, std::vector<std::string>>> indexes;
    std::vector<std::string> operations;
};

Attr str(const char* n, std::int32_t id, int len, const char* col) {
    return {n, id, "string", nullptr, col, len};
}
Attr opt(const char* n, std::int32_t id, int len, const char* col) {
    return {n, id, "string?", nullptr, col, len};
}
Attr dec(const char* n, std::int32_t id, const char* col, bool nullable) {
    return {n, id, nullable ? "decimal?" : "decimal", "decimal(28,8)", col, -1};
}
Attr date(const char* n, std::int32_t id, const char* col) { return {n, id, "date?", "date", col, -1}; }
Attr key(std::int32_t id, const char* col) { return {"surrogateKey", id, "long", "decimal(20,0)", col, -1, "null", false, true}; }

const std::vector<std::string> kReadOnlyTail = {"refresh", "_pk", "findWithQuery", "getSize"};

const std::vector<EntityCase>& entityCases() {
    static const std::vector<EntityCase> all = {
        {&SUP_MIRVOOTHER_DATA_JOQ::metaData, "OTHER_DATA_JOQ", 68, "SyncGrpPdvJOQDW",
         {str("ID_PDV", 1992, 10, "a"), opt("PAYMENT_FORM", 1993, 40, "b"), opt("PAYMENT_STATUS", 1994, 40, "c"),
          opt("SALE_PRE", 1995, 40, "d"), opt("SALE_TELE", 1996, 40, "e"), opt("BLOCKS", 1997, 40, "f"), key(1998, "g")},
         {{"findByPrimaryKeyIndex", {"ID_PDV"}}},
         {"findByPrimaryKey"}},
        {&SUP_MIRVOROUTES_JOQ::metaData, "ROUTES_JOQ", 162, "SyncGrpPdvJOQDW",
         {str("ID_PDV", 3651, 10, "a"), str("ROUTE_NAME", 3652, 40, "b"), key(3653, "c")},
         {},
         {"findByID_PDV"}},
        {&SUP_MIRVOPAYMENT_FORM_JOQ_CUST::metaData, "PAYMENT_FORM_JOQ_CUST", 71, "SyncGrpCustData",
         {str("PAYMENT_FORM_ID", 2022, 1, "a"), str("PAYMENT_FORM_DES", 2023, 80, "b"), key(2024, "c")},
         {},
         {"findAll"}},
        {&SUP_MIRVOPDV_IB_DW::metaData, "PDV_IB_DW", 100, "SyncGrpPdvDistrDW",
         {opt("ID_PDV", 2717, 10, "a"), opt("COD_BI", 2718, 40, "b"), opt("ENFRIADOR", 2719, 120, "c"),
          opt("COL_ACC", 2720, 120, "d"), opt("MARCA", 2721, 120, "e"), dec("NUM_COLUMNAS", 2722, "f", true), key(2723, "g")},
         {{"findByID_PDVIndex", {"ID_PDV"}}},
         {"findByID_PDV"}},
        {&SUP_MIRVOPDV_ACTIVOS_DW::metaData, "PDV_ACTIVOS_DW", 77, "SyncGrpPdvDistrDW",
         {str("ID_PDV", 2145, 10, "a"), str("ACTIVO", 2146, 120, "b"), dec("CANTIDAD", 2147, "c", true), key(2148, "d")},
         {{"findByID_PDVIndex", {"ID_PDV"}}},
         {"findByID_PDV"}},
        {&SUP_MIRVOPDV_VISITAS_DW::metaData, "PDV_VISITAS_DW", 110, "SyncGrpPdvDistrDW",
         {opt("ID_PDV", 2883, 10, "a"), date("FECHA", 2884, "b"), opt("TIPO", 2885, 30, "c"), opt("RESULTADO", 2886, 30, "d"),
          opt("EQUIPO", 2887, 120, "e"), opt("MARCA", 2888, 120, "f"), key(2889, "g")},
         {{"findByID_PDV_TIPOIndex", {"ID_PDV", "TIPO"}}},
         {"findByID_PDV_TIPO"}},
        {&SUP_MIRVOMOTIVOS_CUST::metaData, "MOTIVOS_CUST", 56, "SyncGrpCustData",
         {str("CATEGORY", 592, 3, "a"), str("DESCRIPTION", 593, 20, "b"), str("VALIDACION_BI", 594, 1, "c"), key(595, "d")},
         {{"findByPrimaryKeyIndex", {"CATEGORY"}}},
         {"findAll", "findByPrimaryKey"}},
        {&SUP_MIRVOFRENTES_CUST::metaData, "FRENTES_CUST", 50, "SyncGrpCustData",
         {str("CATEGORY", 1783, 3, "a"), str("FRENTE", 1784, 2, "b"), key(1785, "c")},
         {{"findByPrimaryKeyIndex", {"CATEGORY", "FRENTE"}}},
         {"findAll", "findByCATEGORY", "findByFRENTE", "findByPrimaryKey"}},
    };
    return all;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string sqlTypeOf(const Attr& a) {
    if (a.sqlType) return a.sqlType;
    return "varchar(" + std::to_string(4 * a.length) + ")";
}

}  // namespace

TEST(FinanceTranscription, ReadOnlyDownloads) {
    const auto& package = SUP_MIRVOMIRVODB::metaData();
    for (const auto& c : entityCases()) {
        SCOPED_TRACE(c.entity);
        const auto& m = c.meta();
        EXPECT_EQ(m.classId(), c.classId);
        EXPECT_EQ(m.className(), std::string("SUP_MIRVO") + c.entity);
        EXPECT_EQ(m.table(), "mirvo_1_0_" + lower(c.entity));
        EXPECT_EQ(m.group(), c.group);
        EXPECT_FALSE(m.pendingAllowed());
        EXPECT_TRUE(m.clientOnly());
        EXPECT_TRUE(m.relationships().empty());
        ASSERT_EQ(m.attributes().size(), c.attributes.size());
        for (std::size_t i = 0; i < c.attributes.size(); ++i) {
            const Attr& e = c.attributes[i];
            const auto& a = m.attributes()[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(a.name(), e.name);
            EXPECT_EQ(a.id(), e.id);
            EXPECT_EQ(a.dataType().name(), e.type);
            EXPECT_EQ(a.sqlType(), sqlTypeOf(e));
            EXPECT_EQ(a.maxLength(), e.length);
            EXPECT_EQ(a.column(), e.column);
            EXPECT_EQ(a.defaultValue(), "null");
            EXPECT_EQ(a.isKey(), e.key);
        }
        ASSERT_EQ(m.keys().size(), 1u);
        EXPECT_EQ(m.attribute(m.keys()[0]).generationScheme(), 1);
        ASSERT_EQ(m.indexes().size(), c.indexes.size());
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            EXPECT_EQ(m.indexes()[i].name, c.indexes[i].first);
            std::vector<std::string> names;
            for (int at : m.indexes()[i].attributes) names.push_back(m.attribute(at).name());
            EXPECT_EQ(names, c.indexes[i].second);
        }
        std::vector<std::string> ops;
        for (const auto& o : m.operations()) ops.push_back(o.name);
        auto expected = c.operations;
        expected.insert(expected.end(), kReadOnlyTail.begin(), kReadOnlyTail.end());
        EXPECT_EQ(ops, expected);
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
        {SUP_MIRVOCREDIT_LIMIT_JOQ::metaData(), 32,
         {{"KLIMK", 1470}, {"OBLIG", 1471}, {"DBWAE", 1472}, {"AGOTA", 1473}, {"cvpOperation", 9090}, {"cvpOperationLobs", 9091},
          {"surrogateKey", 1474}, {"cvpOperationLength", 15128}, {"cvpOperationLobsLength", 15129}},
         "CREDIT_LIMIT_JOQ_SEARCH", "CREDIT_LIMIT_JOQ_SEARCH_RESET"},
        {SUP_MIRVODEBT_JOQ::metaData(), 40,
         {{"DOC_NO", 1573}, {"PSTNG_DATE", 1574}, {"LOC_CURRCY", 1575}, {"DOC_TYPE", 1576}, {"LC_AMOUNT", 1577}, {"BLINE_DATE", 1578},
          {"REF_DOC_NO_LONG", 1579}, {"cvpOperation", 9184}, {"cvpOperationLobs", 9185}, {"surrogateKey", 1580},
          {"cvpOperationLength", 15158}, {"cvpOperationLobsLength", 15159}},
         "DEBT_JOQ_SEARCH", "DEBT_JOQ_SEARCH_RESET"},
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

class FinanceStatementTest : public ::testing::Test {
protected:
    void SetUp() override {
        open = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
        mobile::Trace::shared().setLevel(2);
    }
    void TearDown() override {
        mobile::Trace::shared().setLevel(0);
        mobile::Trace::shared().clear();
        open.close();
    }
    testsupport::TempDir tmp;
    testsupport::OpenDb open;
};

TEST_F(FinanceStatementTest, FinderStatementsAreTheQuotedTexts) {
    using transcription::expectTracedStatement;
    const std::string visible =
        R"sql( where (((x."pending" = 1 or not exists (select x_os."%k" from "%t_os" x_os where x_os."%k" = x."%k")))))sql";
    auto visibility = [&](const std::string& k, const std::string& t) {
        return transcription::replaced(transcription::replaced(visible, "%k", k), "%t", t);
    };
    expectTracedStatement([] { SUP_MIRVOCREDIT_LIMIT_JOQ::findAll(); }, "SUP_MIRVOCREDIT_LIMIT_JOQ", "findAll",
                          R"(select x."a",x."b",x."c",x."d",x."pending",x."_pc",x."_rp",x."_rf",x."e",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_credit_limit_joq" x)" +
                              visibility("e", "mirvo_1_0_credit_limit_joq"));
    expectTracedStatement([] { SUP_MIRVODEBT_JOQ::findAll(); }, "SUP_MIRVODEBT_JOQ", "findAll",
                          R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."pending",x."_pc",x."_rp",x."_rf",x."h",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_debt_joq" x)" +
                              visibility("h", "mirvo_1_0_debt_joq"));
    expectTracedStatement([] { SUP_MIRVOOTHER_DATA_JOQ::findByPrimaryKey("P1"); }, "SUP_MIRVOOTHER_DATA_JOQ", "findByPrimaryKey",
                          R"(SELECT x."a",x."b",x."c",x."d",x."e",x."f",x."g" FROM "mirvo_1_0_other_data_joq" x WHERE x."a" = ?)");
    expectTracedStatement([] { SUP_MIRVOROUTES_JOQ::findByID_PDV("P1"); }, "SUP_MIRVOROUTES_JOQ", "findByID_PDV",
                          R"(select x."a",x."b",x."c" FROM "mirvo_1_0_routes_joq" x WHERE x."a" = ?)");
    expectTracedStatement([] { SUP_MIRVOPAYMENT_FORM_JOQ_CUST::findAll(); }, "SUP_MIRVOPAYMENT_FORM_JOQ_CUST", "findAll",
                          R"(select x."a",x."b",x."c" FROM "mirvo_1_0_payment_form_joq_cust" x)");
    expectTracedStatement([] { SUP_MIRVOPDV_IB_DW::findByID_PDV("P1"); }, "SUP_MIRVOPDV_IB_DW", "findByID_PDV",
                          R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g" FROM "mirvo_1_0_pdv_ib_dw" x WHERE x."a" = ? ORDER BY x."b" ASC , x."c" ASC , x."d" ASC , x."e" ASC)");
    expectTracedStatement([] { SUP_MIRVOPDV_ACTIVOS_DW::findByID_PDV("P1"); }, "SUP_MIRVOPDV_ACTIVOS_DW", "findByID_PDV",
                          R"(select x."a",x."b",x."c",x."d" FROM "mirvo_1_0_pdv_activos_dw" x WHERE x."a" = ? ORDER BY x."b" ASC)");
    expectTracedStatement([] { SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO("P1", "PREV"); }, "SUP_MIRVOPDV_VISITAS_DW",
                          "findByID_PDV_TIPO",
                          R"(select x."a",x."b",x."c",x."d",x."e",x."f",x."g" FROM "mirvo_1_0_pdv_visitas_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."b" DESC , x."e" ASC , x."f" ASC)");
    expectTracedStatement([] { SUP_MIRVOMOTIVOS_CUST::findByPrimaryKey("C1"); }, "SUP_MIRVOMOTIVOS_CUST", "findByPrimaryKey",
                          R"(SELECT x."a",x."b",x."c",x."d" FROM "mirvo_1_0_motivos_cust" x WHERE x."a" = ?)");
    expectTracedStatement([] { SUP_MIRVOFRENTES_CUST::findByCATEGORY("C1"); }, "SUP_MIRVOFRENTES_CUST", "findByCATEGORY",
                          R"(select x."a",x."b",x."c" FROM "mirvo_1_0_frentes_cust" x WHERE x."a" = ?)");
    expectTracedStatement([] { SUP_MIRVOFRENTES_CUST::findByFRENTE("FA"); }, "SUP_MIRVOFRENTES_CUST", "findByFRENTE",
                          R"(select x."a",x."b",x."c" FROM "mirvo_1_0_frentes_cust" x WHERE x."b" = ?)");
    expectTracedStatement([] { SUP_MIRVOFRENTES_CUST::findByPrimaryKey("C1", "FA"); }, "SUP_MIRVOFRENTES_CUST", "findByPrimaryKey",
                          R"(SELECT x."a",x."b",x."c" FROM "mirvo_1_0_frentes_cust" x WHERE x."a" = ? AND x."b" = ?)");
}
