// The profit-and-loss and purchases warehouse through the synchronization client against a stand-in over TLS:
// each representative receives the lines of the distributors in its own data and of the points of sale of its
// own list, and nobody else's.
#include "SyncFixture.h"

#include "SUP_MIRVODIST_CR_DW.h"
#include "backend/handlers/warehouse/WarehouseLayouts.h"

#include <map>
#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

// The owners (distributor or point of sale) whose lines an entity holds, with how many lines each.
std::map<std::string, std::size_t> rowsByOwner(const std::shared_ptr<mobile::Database>& db, const std::string& entity,
                                               const std::string& column) {
    const auto* m = db->package().entity(entity);
    std::map<std::string, std::size_t> out;
    // The select has no filter on purpose, and the lines are counted here per owner. A line of
    // somebody else's partner therefore shows up as an extra key and makes the comparison with the
    // expected map fail.
    auto s = db->reader().prepare("SELECT \"" + m->attribute(column)->column() + "\" FROM \"" + m->table() + "\"");
    while (s.step()) ++out[s.text(0)];
    return out;
}

// The expected side of the comparison, in the same shape as rowsByOwner. An owner without lines
// gets no entry instead of a zero, just as on the device, so the two maps can be compared
// directly.
std::map<std::string, std::size_t> backEndRows(const backend::Backend& server, const std::string& entity,
                                               const std::string& column, const std::set<std::string>& owners) {
    std::map<std::string, std::size_t> out;
    for (const auto& r : server.rows("MIRVO", entity)) {
        const std::string key = r.at(column);
        if (owners.count(key)) ++out[key];
    }
    return out;
}

// Gives the owners of `among` that have at least one line of the entity on the server.
std::set<std::string> ownersIn(const backend::Backend& server, const std::string& entity, const std::string& column,
                               const std::set<std::string>& among) {
    std::set<std::string> out;
    for (const auto& r : server.rows("MIRVO", entity))
        if (among.count(r.at(column).get<std::string>())) out.insert(r.at(column).get<std::string>());
    return out;
}

TEST(WarehouseEndToEndTest, EachRepresentativeGetsTheFiguresOfItsOwnPartnersOnly) {
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
    Device rep01(standIn, tmp / "a", kRep01);
    rep01.enrol();
    rep01.client()->synchronize();
    Device rep02(standIn, tmp / "b", kRep02);
    rep02.enrol();
    rep02.client()->synchronize();

    const auto& ofUser = standIn.demo.distributorsOfUser;
    // Both lists are indexed just below, so a wrong count has to end the test here.
    ASSERT_EQ(ofUser.size(), 2u);
    const std::set<std::string> data01(ofUser[0].begin(), ofUser[0].end()), data02(ofUser[1].begin(), ofUser[1].end());
    std::set<std::string> points01, points02;
    for (const auto& [first, into] :
         {std::pair{standIn.demo.firstKeyOfUser[0], &points01}, {standIn.demo.firstKeyOfUser[1], &points02}}) {
        // The number drops the leading zeros, which the padding below puts back to the width of
        // the first key: from "0099", i = 1 gives 100, then "0100". No key may grow longer than
        // the first one, or the unsigned subtraction wraps.
        const long long k = std::stoll(first);
        for (int i = 0; i < 8; ++i) {
            std::string key = std::to_string(k + i);
            into->insert(std::string(first.size() - key.size(), '0') + key);
        }
    }
    for (const auto& entity : backend::warehouseDistributorEntities()) {
        SCOPED_TRACE(entity);
        const auto own = ownersIn(*standIn.backend, entity, "CODDISTRIB", data01);
        // Two empty maps would compare equal, so the server must hold lines for the first
        // representative before the comparisons mean anything.
        ASSERT_FALSE(own.empty());
        // Map equality checks owners and counts together: a missing, doubled or foreign line
        // fails.
        EXPECT_EQ(rowsByOwner(rep01.mirvo, entity, "CODDISTRIB"), backEndRows(*standIn.backend, entity, "CODDISTRIB", data01));
        EXPECT_EQ(rowsByOwner(rep02.mirvo, entity, "CODDISTRIB"), backEndRows(*standIn.backend, entity, "CODDISTRIB", data02));
    }
    for (const auto& entity : backend::warehousePointOfSaleEntities()) {
        SCOPED_TRACE(entity);
        const auto own = backEndRows(*standIn.backend, entity, "ID_PDV", points01);
        // Exactly two of the eight points have lines, which also rules out an empty match.
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(rowsByOwner(rep01.mirvo, entity, "ID_PDV"), own);
        EXPECT_EQ(rowsByOwner(rep02.mirvo, entity, "ID_PDV"), backEndRows(*standIn.backend, entity, "ID_PDV", points02));
    }

    // A line reads back through its class as the back end holds it.
    mobile::DatabaseScope scope(rep01.mirvo);
    // findAll takes no database; it reads the one the scope above made current.
    const auto any = SUP_MIRVODIST_CR_DW::findAll();
    ASSERT_FALSE(any.empty());
    const auto row = standIn.backend->findRow("MIRVO", "DIST_CR_DW", {{"surrogateKey", any.front()->surrogateKey()}});
    // The row is dereferenced next, so a missing one must stop the test.
    ASSERT_TRUE(row);
    // Both amounts are printed by Decimal, so a mere difference in how the server writes the
    // number does not count.
    EXPECT_EQ(any.front()->EUROS()->toString(), mobile::Decimal::parse(row->at("EUROS").get<std::string>())->toString());
}

}  // namespace FILE_LOCAL
}  // namespace
