// The financial screens' reads and the financial situation's "Consultar" against the stand-in over TLS: a point
// of sale with two in-house origins gets one search of each kind for both customers and the back end's
// answers; without origins or without connection nothing is queued; a refused customer is left out with a log
// record; and the demo data of a representative's points of sale reach each screen.
#include "SyncFixture.h"

#include "SUP_MIRVOCREDIT_LIMIT_JOQ.h"
#include "SUP_MIRVODEBT_JOQ.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOOTHER_DATA_JOQ.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"
#include "SUP_MIRVOROUTES_JOQ.h"
#include "app/finance/FinanceData.h"
#include "app/finance/FinanceRules.h"
#include "app/finance/SituacionFinancieraQuery.h"
#include "backend/handlers/finance/FinanceCustomers.h"
#include "backend/handlers/finance/FinanceHandlers.h"

#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

constexpr int kFinancePoints = 8;

std::vector<std::string> ownRoots(const backend::Backend& server, const std::string& first) {
    std::vector<std::string> out;
    const long long start = std::stoll(first);
    for (const auto& r : server.rows("MIRVO", "PDV")) {
        const long long k = std::stoll(r.at("PDV_KEY").get<std::string>());
        if (k >= start && k < start + kFinancePoints) out.push_back(r.at("PDV_KEY"));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::string> logTextsOf(const std::shared_ptr<mobile::Database>& db) {
    const auto& m = SUP_MIRVOLogRecordImpl::metaData();
    std::vector<std::string> out;
    auto s = db->reader().prepare("SELECT \"" + m.attribute("message")->column() + "\" FROM \"" + m.table() + "\"");
    while (s.step()) out.push_back(s.text(0));
    return out;
}

class FinanceScreensEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override { backend::clearFinancialRefusals(); }

    // The device's side of the query: its synchronization client, connected unless told otherwise.
    SituacionFinancieraQuery::Port port(Device& device, bool connected = true) {
        SituacionFinancieraQuery::Port p;
        p.connected = [connected] { return connected; };
        p.synchronize = [&device](const std::string& groups) { device.client()->synchronize(groups); };
        p.changeGroups = [] { return SituacionFinancieraQuery::kGrupo; };
        p.asyncReplay = [this](bool on) { async.push_back(on); };
        return p;
    }

    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", kFinancePoints};
    std::vector<bool> async;
};

TEST_F(FinanceScreensEndToEndTest, ConsultarAsksForBothCustomersOfAPointOfSaleAndReadsTheAnswers) {
    const auto roots = ownRoots(*standIn.backend, standIn.demo.firstKeyOfUser[0]);
    ASSERT_GE(roots.size(), 2u);
    const std::string pdv = roots.front();
    // A second in-house origin, named the way a distributor's customer is.
    standIn.backend->upsertRows("MIRVO", "ORIGINS",
                                {{{"PDV_KEY", pdv}, {"CLID", "ZDOR"}, {"DESC", "Dorvik>Segundo"}, {"BP_ID", "77:456789"}}});
    Device device(standIn, tmp / "a", kRep01);
    device.enrol();
    device.client()->synchronize();
    mobile::DatabaseScope scope(device.mirvo);

    const auto bps = FinanceData::origenesDorvik(pdv);
    ASSERT_EQ(bps.size(), 2u);
    std::set<std::string> customers;
    for (const auto& bp : bps) customers.insert(FinanceRules::rellenaConCeros(QString::fromStdString(bp), 10).toStdString());
    ASSERT_TRUE(customers.count("0000456789"));

    ASSERT_EQ(SituacionFinancieraQuery::check(SituacionFinancieraQuery::hasOrigins(pdv), port(device)),
              SituacionFinancieraQuery::Start::Ready);
    SituacionFinancieraQuery::perform(pdv, port(device));
    EXPECT_EQ(async, (std::vector<bool>{false, true}));

    std::size_t items = 0;
    std::multiset<std::string> currencies;
    for (const auto& c : customers) {
        const auto f = backend::finance::financesOf(c);
        items += f.items.size();
        currencies.insert(f.currency);
    }
    EXPECT_EQ(SituacionFinancieraQuery::leerDeudas().size(), items);
    const auto credit = SituacionFinancieraQuery::leerCredito();
    ASSERT_TRUE(credit);
    EXPECT_TRUE(currencies.count(credit->dbwae)) << credit->dbwae;
    // The message follows what came back; nothing asked is left on the device waiting.
    EXPECT_EQ(FinanceRules::mensaje(credit->dbwae, items).has_value(), credit->dbwae.empty() || items == 0);
    EXPECT_TRUE(SUP_MIRVOCREDIT_LIMIT_JOQ::getPendingObjects().empty());
    EXPECT_TRUE(SUP_MIRVODEBT_JOQ::getPendingObjects().empty());
}

TEST_F(FinanceScreensEndToEndTest, NoOriginsNoConnectionAndARefusedCustomer) {
    const auto roots = ownRoots(*standIn.backend, standIn.demo.firstKeyOfUser[0]);
    ASSERT_GE(roots.size(), 2u);
    Device device(standIn, tmp / "a", kRep01);
    device.enrol();
    device.client()->synchronize();
    mobile::DatabaseScope scope(device.mirvo);

    // A point of sale without in-house origins, and one while the device cannot connect: nothing is queued.
    EXPECT_EQ(SituacionFinancieraQuery::check(SituacionFinancieraQuery::hasOrigins("0000000000"), port(device)),
              SituacionFinancieraQuery::Start::NoOrigins);
    EXPECT_EQ(SituacionFinancieraQuery::check(SituacionFinancieraQuery::hasOrigins(roots[1]), port(device, false)),
              SituacionFinancieraQuery::Start::Offline);
    EXPECT_TRUE(SUP_MIRVOCREDIT_LIMIT_JOQ::getPendingObjects().empty());
    EXPECT_TRUE(async.empty());

    // The back end refuses the point of sale's customer: no answer, and the reason in the log.
    const auto bps = FinanceData::origenesDorvik(roots[1]);
    ASSERT_EQ(bps.size(), 1u);
    const std::string kunnr = FinanceRules::rellenaConCeros(QString::fromStdString(bps.front()), 10).toStdString();
    backend::refuseFinancialSearch(kunnr, "Cliente bloqueado en el sistema central");
    SituacionFinancieraQuery::perform(roots[1], port(device));
    EXPECT_TRUE(SituacionFinancieraQuery::leerDeudas().empty());
    EXPECT_FALSE(SituacionFinancieraQuery::leerCredito());
    EXPECT_EQ(FinanceRules::mensaje(std::nullopt, 0), FinanceRules::kSinDeuda);
    const auto logs = logTextsOf(device.mirvo);
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                            [&](const std::string& t) { return t.find("Consulta del cliente " + kunnr) != std::string::npos; }));

    // Refusal lifted: the same point of sale gets its answers, and the earlier query's leftovers are gone.
    backend::clearFinancialRefusals();
    SituacionFinancieraQuery::perform(roots[1], port(device));
    EXPECT_EQ(SituacionFinancieraQuery::leerDeudas().size(), backend::finance::financesOf(kunnr).items.size());
    ASSERT_TRUE(SituacionFinancieraQuery::leerCredito());
    EXPECT_EQ(SituacionFinancieraQuery::leerCredito()->dbwae, backend::finance::financesOf(kunnr).currency);
}

TEST_F(FinanceScreensEndToEndTest, TheDemoDataReachEachScreen) {
    const auto roots = ownRoots(*standIn.backend, standIn.demo.firstKeyOfUser[0]);
    ASSERT_FALSE(roots.empty());
    Device device(standIn, tmp / "a", kRep01);
    device.enrol();
    device.client()->synchronize();
    mobile::DatabaseScope scope(device.mirvo);

    std::size_t withProfit = 0, withBase = 0, withVisits = 0, withRoutes = 0, withForms = 0, named = 0;
    const auto texts = FinanceData::textosFormaPago();
    for (const auto& pdv : roots) {
        SCOPED_TRACE(pdv);
        named += FinanceData::nombrePdv(pdv).has_value();
        if (const auto month = FinanceData::ultimoMes(false, pdv)) {
            const auto rows = DISTCuentaResultadoRules::rows(FinanceData::cuentaResultado(false, pdv, *month),
                                                             DISTCuentaResultadoRules::pointOfSaleColumns());
            withProfit += rows.empty() ? 0 : 1;
        }
        withBase += SUP_MIRVOPDV_IB_DW::findByID_PDV(pdv).empty() ? 0 : 1;
        withVisits += SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO(pdv, "PREV").empty() ? 0 : 1;
        withRoutes += SUP_MIRVOROUTES_JOQ::findByID_PDV(pdv).empty() ? 0 : 1;
        if (auto other = SUP_MIRVOOTHER_DATA_JOQ::findByPrimaryKey(pdv))
            withForms += FinanceRules::formasDePago(other->PAYMENT_FORM(), texts).isEmpty() ? 0 : 1;
    }
    EXPECT_EQ(named, roots.size());
    EXPECT_GT(withProfit, 0u);
    EXPECT_GT(withBase, 0u);
    EXPECT_GT(withVisits, 0u);
    EXPECT_GT(withRoutes, 0u);
    EXPECT_GT(withForms, 0u);
    // The order reasons offer something for some demo point of sale.
    std::size_t offered = 0;
    for (const auto& pdv : roots) {
        auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pdv);
        if (!head) continue;
        offered += FinanceRules::motivosOfrecidos(FinanceData::motivos(), FinanceData::frentes(), head->FRENTE_COD(),
                                                  !SUP_MIRVOPDV_IB_DW::findByID_PDV(pdv).empty())
                       .size();
    }
    EXPECT_GT(offered, 0u);
}

}  // namespace FILE_LOCAL
}  // namespace
