// The back end's financial and installed-base view of points of sale through the synchronization client
// against a stand-in over TLS: each representative gets the data of its own points of sale only, and the
// on-line credit and open-item searches answer for the customers of the user's points of sale, leave out
// another representative's customer and a refused one with a log record, and start afresh after a reset.
#include "SyncFixture.h"

#include "CustomerNumber.h"
#include "SUP_MIRVOCREDIT_LIMIT_JOQ.h"
#include "SUP_MIRVODEBT_JOQ.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOZ_CRM_SFINAN_CLIENTE_I_PARTNER.h"
#include "backend/handlers/finance/FinanceCustomers.h"
#include "backend/handlers/finance/FinanceHandlers.h"
#include "support/FinancialSearchRequests.h"

#include <map>
#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

constexpr int kPointsPerUser = 8;

// The root points of sale of a user (the first of the user's list that got their general data).
std::set<std::string> rootPointsOf(const backend::Backend& server, const std::string& first) {
    std::set<std::string> out;
    const long long start = std::stoll(first);
    for (const auto& r : server.rows("MIRVO", "PDV")) {
        const std::string key = r.at("PDV_KEY");
        const long long k = std::stoll(key);
        if (k >= start && k < start + kPointsPerUser) out.insert(key);
    }
    return out;
}

std::map<std::string, std::size_t> deviceRowsByPoint(const std::shared_ptr<mobile::Database>& db, const std::string& entity) {
    const auto* m = db->package().entity(entity);
    std::map<std::string, std::size_t> out;
    auto s = db->reader().prepare("SELECT \"" + m->attribute("ID_PDV")->column() + "\" FROM \"" + m->table() + "\"");
    while (s.step()) ++out[s.text(0)];
    return out;
}

std::map<std::string, std::size_t> serverRowsByPoint(const backend::Backend& server, const std::string& entity,
                                                     const std::set<std::string>& points) {
    std::map<std::string, std::size_t> out;
    for (const auto& r : server.rows("MIRVO", entity))
        if (points.count(r.at("ID_PDV").get<std::string>())) ++out[r.at("ID_PDV").get<std::string>()];
    return out;
}

// The customers the in-house origins of the points of sale name.
std::vector<std::string> customersOf(const backend::Backend& server, const std::set<std::string>& points) {
    std::set<std::string> out;
    for (const auto& o : server.rows("MIRVO", "ORIGINS"))
        if (o.value("CLID", "") == "ZDOR" && points.count(o.value("PDV_KEY", "")))
            out.insert(mirvo::customerNumber(o.value("BP_ID", "")));
    return {out.begin(), out.end()};
}

// As the financial-situation view asks: resets first, synchronized; then both searches, synchronized.
void search(Device& device, const std::vector<std::string>& customers) {
    mobile::DatabaseScope scope(device.mirvo);
    auto resetCredit = testsupport::creditRequest();
    resetCredit->CREDIT_LIMIT_JOQ_SEARCH_RESET();
    resetCredit->submitPending();
    auto resetDebt = testsupport::debtRequest();
    resetDebt->DEBT_JOQ_SEARCH_RESET();
    resetDebt->submitPending();
    device.client()->synchronize("SyncGrpFIStatusJOQ");
    auto credit = testsupport::creditRequest();
    credit->CREDIT_LIMIT_JOQ_SEARCH(testsupport::customers(customers));
    credit->submitPending();
    auto debt = testsupport::debtRequest();
    debt->DEBT_JOQ_SEARCH(testsupport::customers(customers));
    debt->submitPending();
    device.client()->synchronize("SyncGrpFIStatusJOQ");
}

// The downloaded answers only: the device's request rows carry no currency at all.
std::vector<std::string> creditCurrencies(const std::shared_ptr<mobile::Database>& db) {
    mobile::DatabaseScope scope(db);
    std::vector<std::string> out;
    for (const auto& r : SUP_MIRVOCREDIT_LIMIT_JOQ::findAll())
        if (!r->isPending()) out.push_back(r->DBWAE());
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t openItems(const std::shared_ptr<mobile::Database>& db) {
    mobile::DatabaseScope scope(db);
    std::size_t n = 0;
    for (const auto& r : SUP_MIRVODEBT_JOQ::findAll()) n += r->isPending() ? 0 : 1;
    return n;
}

std::vector<std::string> logTexts(const std::shared_ptr<mobile::Database>& db) {
    const auto& m = SUP_MIRVOLogRecordImpl::metaData();
    std::vector<std::string> out;
    auto s = db->reader().prepare("SELECT \"" + m.attribute("message")->column() + "\" FROM \"" + m.table() + "\"");
    while (s.step()) out.push_back(s.text(0));
    return out;
}

bool anyContains(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
}

class FinanceEndToEndTest : public ::testing::Test {
protected:
    void TearDown() override { backend::clearFinancialRefusals(); }
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", kPointsPerUser};
};

TEST_F(FinanceEndToEndTest, EachRepresentativeGetsTheDataOfItsOwnPointsOfSale) {
    Device rep01(standIn, tmp / "a", kRep01);
    rep01.enrol();
    rep01.client()->synchronize();
    const auto own = rootPointsOf(*standIn.backend, standIn.demo.firstKeyOfUser[0]);
    const auto others = rootPointsOf(*standIn.backend, standIn.demo.firstKeyOfUser[1]);
    ASSERT_FALSE(own.empty());
    ASSERT_FALSE(others.empty());
    for (const char* entity : {"OTHER_DATA_JOQ", "ROUTES_JOQ", "PDV_IB_DW", "PDV_ACTIVOS_DW", "PDV_VISITAS_DW"}) {
        SCOPED_TRACE(entity);
        EXPECT_EQ(deviceRowsByPoint(rep01.mirvo, entity), serverRowsByPoint(*standIn.backend, entity, own));
    }
    EXPECT_EQ(deviceRowsByPoint(rep01.mirvo, "OTHER_DATA_JOQ").size(), own.size());
    EXPECT_GT(rep01.count(R"(SELECT COUNT(*) FROM "mirvo_1_0_motivos_cust")"), 0);
    EXPECT_GT(rep01.count(R"(SELECT COUNT(*) FROM "mirvo_1_0_payment_form_joq_cust")"), 0);
}

TEST_F(FinanceEndToEndTest, SearchesAnswerForTheUsersCustomersOnly) {
    const auto own = customersOf(*standIn.backend, rootPointsOf(*standIn.backend, standIn.demo.firstKeyOfUser[0]));
    const auto others = customersOf(*standIn.backend, rootPointsOf(*standIn.backend, standIn.demo.firstKeyOfUser[1]));
    ASSERT_GE(own.size(), 2u);
    ASSERT_FALSE(others.empty());
    const std::string stranger = others.front(), refused = own.back();
    std::vector<std::string> answered(own.begin(), own.end() - 1);
    backend::refuseFinancialSearch(refused, "Cliente bloqueado en el sistema central");

    Device device(standIn, tmp / "a", kRep01);
    device.enrol();
    device.client()->synchronize();
    std::vector<std::string> asked = own;
    asked.push_back(stranger);
    search(device, asked);

    std::vector<std::string> currencies;
    std::size_t items = 0;
    for (const auto& kunnr : answered) {
        const auto f = backend::finance::financesOf(kunnr);
        currencies.push_back(f.currency);
        items += f.items.size();
    }
    std::sort(currencies.begin(), currencies.end());
    EXPECT_EQ(creditCurrencies(device.mirvo), currencies);
    EXPECT_EQ(openItems(device.mirvo), items);
    const auto logs = logTexts(device.mirvo);
    EXPECT_TRUE(anyContains(logs, "Consulta del cliente " + refused + " rechazada: Cliente bloqueado"));
    EXPECT_TRUE(anyContains(logs, "El cliente " + stranger + " no pertenece a sus puntos de venta."));

    // A new search starts afresh: the reset takes the earlier answers away.
    backend::clearFinancialRefusals();
    search(device, {own.front()});
    EXPECT_EQ(creditCurrencies(device.mirvo), std::vector<std::string>{backend::finance::financesOf(own.front()).currency});
    EXPECT_EQ(openItems(device.mirvo), backend::finance::financesOf(own.front()).items.size());
}

}  // namespace FILE_LOCAL
}  // namespace
