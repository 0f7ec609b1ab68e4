// The special agreements, commercial terms and rappels through the synchronization client against a stand-in
// over TLS: each representative gets the agreements of the points of sale of its own list with everything that
// hangs from them by agreement number, and the terms and rappels of its points of sale, and nobody else's; an
// agreement's conditions arrive linked to it.
#include "SyncFixture.h"

#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
#include "mobile/values/Decimal.h"

#include <map>
#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

std::string text(const nlohmann::json& row, const char* column) {
    auto it = row.find(column);
    if (it == row.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Numbers compare by value ("3000.00" and "3000" are one amount).
std::string same(const std::string& t) {
    const auto d = mobile::Decimal::parse(t);
    return d ? d->toString() : t;
}

// The back end's rows of the user's list (a run of keys from its first one), keyed by their identifying texts.
std::multiset<std::string> backEndRows(const backend::Backend& server, const std::string& entity,
                                       const std::set<std::string>& codes, const std::set<std::string>& points,
                                       const std::vector<const char*>& columns) {
    std::multiset<std::string> out;
    for (const auto& r : server.rows("MIRVO", entity)) {
        if (r.contains("ID_PDV") ? !points.count(text(r, "ID_PDV")) : !codes.count(text(r, "CODACUER"))) continue;
        std::string id;
        for (const char* c : columns) id += same(text(r, c)) + "|";
        out.insert(id);
    }
    return out;
}

std::multiset<std::string> deviceRows(const std::shared_ptr<mobile::Database>& db, const std::string& entity,
                                      const std::vector<const char*>& columns) {
    const auto* m = db->package().entity(entity);
    std::string sql = "SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += std::string(i ? ", " : "") + "\"" + m->attribute(columns[i])->column() + "\"";
    auto s = db->reader().prepare(sql + " FROM \"" + m->table() + "\"");
    std::multiset<std::string> out;
    while (s.step()) {
        std::string id;
        for (std::size_t i = 0; i < columns.size(); ++i)
            id += (s.isNull(static_cast<int>(i)) ? std::string() : same(s.text(static_cast<int>(i)))) + "|";
        out.insert(id);
    }
    return out;
}

class AgreementEndToEndTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
};

TEST_F(AgreementEndToEndTest, EachRepresentativeGetsTheAgreementsOfItsOwnPointsOfSale) {
    Device rep01(standIn, tmp / "a", kRep01);
    rep01.enrol();
    rep01.client()->synchronize();
    Device rep02(standIn, tmp / "b", kRep02);
    rep02.enrol();
    rep02.client()->synchronize();

    struct Entity {
        const char* name;
        std::vector<const char*> columns;
    };
    const std::vector<Entity> entities{{"PDV_AAEE_DW", {"ID_PDV", "CODACUER", "IMPACPRO", "STAT_ACUER"}},
                                       {"PDV_COMM_TERMS_AAEE_DW", {"ID_PDV", "CODACUER", "CODMAT", "CLAVE_COND", "AMOUNT"}},
                                       {"PDV_GUARANTEE_AAEE_DW", {"CODACUER", "CODGUAR", "IMPGUAR"}},
                                       {"PDV_PROFIT_AAEE_DW", {"CODACUER", "MES", "CONSUMO"}},
                                       {"PDV_ASOCPDV_AAEE_DW", {"CODACUER", "CODPDV"}},
                                       {"PDV_COMM_TERMS", {"ID_PDV", "CODMAT", "AMOUNT", "DATE_INI"}},
                                       {"PDV_RAPPEL", {"ID_PDV", "AGREEMENT_COD"}},
                                       {"PDV_COMMT_RAPPEL", {"ID_PDV", "AGREEMENT_COD", "CODMAT"}}};
    for (std::size_t u = 0; u < 2; ++u) {
        auto& device = u == 0 ? rep01 : rep02;
        std::set<std::string> points, codes;
        const long long first = std::stoll(standIn.demo.firstKeyOfUser[u]);
        for (const auto& r : standIn.backend->rows("MIRVO", "PDV_HEAD")) {
            const long long k = std::stoll(text(r, "PDV_KEY"));
            if (k >= first && k < first + 8) points.insert(text(r, "PDV_KEY"));
        }
        for (const auto& r : standIn.backend->rows("MIRVO", "PDV_AAEE_DW"))
            if (points.count(text(r, "ID_PDV"))) codes.insert(text(r, "CODACUER"));
        ASSERT_FALSE(codes.empty()) << "the demo gives agreements to one point of sale in four";
        for (const auto& e : entities) {
            SCOPED_TRACE(e.name);
            const auto expected = backEndRows(*standIn.backend, e.name, codes, points, e.columns);
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(deviceRows(device.mirvo, e.name, e.columns), expected);
        }
    }

    // An agreement's conditions arrive linked to it; its lines read back in month order.
    mobile::DatabaseScope scope(rep01.mirvo);
    const auto agreements = SUP_MIRVOPDV_AAEE_DW::findByPdvKey(standIn.demo.firstAgreementPointOfUser[0]);
    ASSERT_FALSE(agreements.empty());
    for (const auto& a : agreements) {
        const auto byCode = SUP_MIRVOPDV_COMM_TERMS_AAEE_DW::findByID_PDV_CODACUER(a->ID_PDV(), a->CODACUER());
        EXPECT_GE(byCode.size(), 3u);
        EXPECT_EQ(a->PDVCOMMTERMSAAEEDWs().size(), byCode.size()) << a->CODACUER();
        const auto lines = SUP_MIRVOPDV_PROFIT_AAEE_DW::findByCodAcuer(a->CODACUER());
        EXPECT_FALSE(lines.empty());
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i - 1]->MES().toString(), lines[i]->MES().toString());
    }
}

}  // namespace FILE_LOCAL
}  // namespace
