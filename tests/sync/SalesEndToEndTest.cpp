// The sales warehouse through the synchronization client against a stand-in over TLS: the groups bring each
// representative the sales of the points of sale of its own list and nobody else's, and an on-demand load of
// a point of sale brings that point of sale's sales along.
#include "SyncFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "backend/handlers/sales/SalesDemoData.h"
#include "backend/handlers/sales/SalesLayouts.h"
#include "mobile/entity/Finder.h"
#include "support/ServerSearch.h"

#include <map>
#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

// The points of sale whose rows an entity holds on the device, with how many rows each.
std::map<std::string, std::size_t> rowsByPoint(const std::shared_ptr<mobile::Database>& db, const std::string& entity) {
    const auto* m = db->package().entity(entity);
    std::map<std::string, std::size_t> out;
    auto s = db->reader().prepare("SELECT \"" + m->attribute("ID_PDV")->column() + "\" FROM \"" + m->table() + "\"");
    while (s.step()) ++out[s.text(0)];
    return out;
}

std::map<std::string, std::size_t> backEndRowsByPoint(const backend::Backend& server, const std::string& entity,
                                                      const std::set<std::string>& points) {
    std::map<std::string, std::size_t> out;
    for (const auto& r : server.rows("MIRVO", entity)) {
        const std::string key = r.at("ID_PDV");
        if (points.count(key)) ++out[key];
    }
    return out;
}

std::set<std::string> salesPointsOf(const backend::Backend& server, const std::string& first) {
    std::set<std::string> out;
    const long long start = std::stoll(first);
    for (const auto& r : server.rows("MIRVO", "PDV_VTAS_SKU_DW")) {
        const std::string key = r.at("ID_PDV");
        if (std::stoll(key) >= start && std::stoll(key) < start + 8) out.insert(key);
    }
    return out;
}

class SalesEndToEndTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
};

TEST_F(SalesEndToEndTest, EachRepresentativeGetsTheSalesOfItsOwnPointsOfSale) {
    Device rep01(standIn, tmp / "a", kRep01);
    rep01.enrol();
    rep01.client()->synchronize();
    Device rep02(standIn, tmp / "b", kRep02);
    rep02.enrol();
    rep02.client()->synchronize();

    const auto own = salesPointsOf(*standIn.backend, standIn.demo.firstKeyOfUser[0]);
    const auto others = salesPointsOf(*standIn.backend, standIn.demo.firstKeyOfUser[1]);
    ASSERT_EQ(own.size(), 2u);
    ASSERT_EQ(others.size(), 2u);
    for (const auto& entity : backend::salesEntities()) {
        SCOPED_TRACE(entity);
        const auto expected = backEndRowsByPoint(*standIn.backend, entity, own);
        ASSERT_EQ(expected.size(), own.size());
        EXPECT_EQ(rowsByPoint(rep01.mirvo, entity), expected);
        EXPECT_EQ(rowsByPoint(rep02.mirvo, entity), backEndRowsByPoint(*standIn.backend, entity, others));
    }

    // The rows read back through their classes as the back end holds them.
    mobile::DatabaseScope scope(rep01.mirvo);
    const std::string point = *own.begin();
    const auto months = SUP_MIRVOPDV_VTAS_SKU_DW::findAll();
    ASSERT_FALSE(months.empty());
    std::string latest;
    for (const auto& m : months) latest = std::max(latest, m->CODIGMES());
    const auto lines = SUP_MIRVOPDV_VTAS_SKU_DW::findByID_PDV_CODIGMES(point, latest);
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        const auto row = standIn.backend->findRow("MIRVO", "PDV_VTAS_SKU_DW", {{"surrogateKey", l->surrogateKey()}});
        ASSERT_TRUE(row);
        EXPECT_EQ(l->LITROS()->toString(), mobile::Decimal::parse(row->at("LITROS").get<std::string>())->toString());
        EXPECT_EQ(l->DESPRODU(), std::optional<std::string>(row->at("DESPRODU").get<std::string>()));
    }
    EXPECT_TRUE(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW::findByID_PDV_CODIGMES(point, latest).size() >= 2u);  // brands and "-"
    const auto day = SUP_MIRVOPDV_VTAS_SKU_D_DW::maxByID_PDV(point);
    ASSERT_EQ(day.size(), 1u);
    EXPECT_EQ(day.value(0, 0).toText().size(), 8u);
}

TEST_F(SalesEndToEndTest, AnOnDemandLoadBringsThePointOfSalesSales) {
    const std::string key = standIn.demo.firstUnassignedKey;
    backend::SalesDemoOptions options;
    options.pdvKeys = {key};
    options.today = "2026-02-17";
    backend::loadSalesDemoData(*standIn.backend, options);

    Device device(standIn, tmp / "a", kRep01);
    device.enrol();
    device.client()->synchronize();
    EXPECT_EQ(rowsByPoint(device.mirvo, "PDV_VTAS_SKU_DW").count(key), 0u);

    {
        mobile::DatabaseScope scope(device.mirvo);
        // Another representative's point of sale is loaded once the user's search returned it.
        const auto head = standIn.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        ASSERT_TRUE(head);
        testsupport::queueServerSearch(head->at("NAME").get<std::string>(), head->at("CITY").get<std::string>());
        auto control = SUP_MIRVOPDV_LDCTRL::getInstance();
        control->setUSERID("REP01");
        control->setPDV_NUMBER(key);
        control->LOAD_PDV_LDCTRL();
        control->submitPending();
    }
    device.client()->synchronize("SyncGrpPdvHdExtSearch,SyncGrpPdvLoadCtrl,SyncGrpPdvData,SyncGrpPdvDistrDW,SyncGrpPdvJOQDW");
    for (const auto& entity : backend::salesEntities()) {
        SCOPED_TRACE(entity);
        const auto expected = backEndRowsByPoint(*standIn.backend, entity, {key});
        ASSERT_EQ(expected.size(), 1u);
        EXPECT_EQ(rowsByPoint(device.mirvo, entity).at(key), expected.at(key));
    }
}

}  // namespace FILE_LOCAL
}  // namespace
