// Segmentation, volume potential and commercial conditions through the synchronization client against a
// stand-in over TLS: the value lists and each own point of sale's rows come down, a segmentation change and a
// new volume line replay with their root, and a second line of the same category is refused and kept pending.
#include "SyncFixture.h"

#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"

#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

constexpr int kSegmentPointsPerUser = 8;

std::vector<std::string> ownRootPoints(const backend::Backend& server, const std::string& first) {
    std::vector<std::string> out;
    const long long start = std::stoll(first);
    for (const auto& r : server.rows("MIRVO", "PDV")) {
        const long long k = std::stoll(r.at("PDV_KEY").get<std::string>());
        if (k >= start && k < start + kSegmentPointsPerUser) out.push_back(r.at("PDV_KEY"));
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t serverRows(const backend::Backend& server, const char* entity, const std::string& pdvKey) {
    std::size_t n = 0;
    for (const auto& r : server.rows("MIRVO", entity)) n += r.value("PDV_KEY", "") == pdvKey ? 1 : 0;
    return n;
}

class SegmentationEndToEndTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", kSegmentPointsPerUser};
};

TEST_F(SegmentationEndToEndTest, ValueListsAndTheOwnPointsRowsComeDown) {
    Device device(standIn, tmp / "a", kRep01);
    device.enrol();
    device.client()->synchronize();
    const auto own = ownRootPoints(*standIn.backend, standIn.demo.firstKeyOfUser[0]);
    const auto others = ownRootPoints(*standIn.backend, standIn.demo.firstKeyOfUser[1]);
    ASSERT_FALSE(own.empty());
    mobile::DatabaseScope scope(device.mirvo);
    EXPECT_GE(SUP_MIRVOCATHIER_OWN_CUST::findAll().size(), 90u);
    EXPECT_FALSE(SUP_MIRVOTHRSH_COMM_TERMS_CUST::findByFrente("FA").empty());
    for (const auto& key : own) {
        SCOPED_TRACE(key);
        EXPECT_NE(SUP_MIRVOSEGMENTATION::findByPrimaryKey(key), nullptr);
        EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_OWN::findAll().empty(), false);
        auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->PDVVOLPOTOWNs().size(), serverRows(*standIn.backend, "PDV_VOL_POT_OWN", key));
        EXPECT_EQ(root->PDVVOLCATACUMs().size(), serverRows(*standIn.backend, "PDV_VOLCAT_ACUM", key));
        EXPECT_EQ(root->PDVCOMMCONDs().size(), serverRows(*standIn.backend, "PDV_COMM_COND", key));
    }
    for (const auto& key : others) EXPECT_EQ(SUP_MIRVOSEGMENTATION::findByPrimaryKey(key), nullptr) << key;
}

TEST_F(SegmentationEndToEndTest, ChangesReplayWithTheirRootAndADuplicateLineIsRefused) {
    Device device(standIn, tmp / "a", kRep01);
    device.enrol();
    device.client()->synchronize();
    const auto own = ownRootPoints(*standIn.backend, standIn.demo.firstKeyOfUser[0]);
    ASSERT_GE(own.size(), 2u);
    const std::string changed = own[0], refused = own[1];
    std::string newCategory;
    {
        mobile::DatabaseScope scope(device.mirvo);
        std::set<std::string> used;
        for (const auto& l : SUP_MIRVOPDV_VOL_POT_OWN::findAll()) used.insert(l->CAT_PROP());
        for (const auto& c : SUP_MIRVOCATHIER_OWN_CUST::findAll())
            if (!used.count(c->CATEGORY_ID())) {
                newCategory = c->CATEGORY_ID();
                break;
            }
        ASSERT_FALSE(newCategory.empty());

        auto root = SUP_MIRVOPDV::findByPrimaryKey(changed);
        auto segmentation = root->SEGMENTATIONs().at(0);
        segmentation->setZGC_OPB("O");
        segmentation->setPDV1(root);
        segmentation->UPDATE_PDV_SEGMENTATION();
        auto line = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
        line->setPDV1(root);
        line->setTYPE("2");
        line->setCAT_PROP(newCategory);
        line->setVOL(mobile::Decimal::fromText("1234.5"));
        line->CREATE_PDV_VOLPOT_OWN();
        root = SUP_MIRVOPDV::findByPrimaryKey(changed);
        if (!root->isPending() && root->replayPending() == 0) root->UPDATE_PDV_GEN_DATA();
        root->submitPending();

        auto other = SUP_MIRVOPDV::findByPrimaryKey(refused);
        auto existing = other->PDVVOLPOTOWNs().at(0);
        auto duplicate = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
        duplicate->setPDV1(other);
        duplicate->setTYPE(existing->TYPE());
        duplicate->setCAT_PROP(existing->CAT_PROP());
        duplicate->setVOL(mobile::Decimal::fromText("10"));
        duplicate->CREATE_PDV_VOLPOT_OWN();
        other = SUP_MIRVOPDV::findByPrimaryKey(refused);
        if (!other->isPending() && other->replayPending() == 0) other->UPDATE_PDV_GEN_DATA();
        other->submitPending();
    }
    device.client()->synchronize("SyncGrpPdvData");

    const auto stored = standIn.backend->findRow("MIRVO", "SEGMENTATION", {{"PDV_KEY", changed}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->at("ZGC_OPB"), "O");
    const auto line =
        standIn.backend->findRow("MIRVO", "PDV_VOL_POT_OWN", {{"PDV_KEY", changed}, {"TYPE", "2"}, {"CAT_PROP", newCategory}});
    ASSERT_TRUE(line);
    EXPECT_EQ(mobile::Decimal::parse(line->at("VOL").get<std::string>())->toString(),
              mobile::Decimal::fromText("1234.5").toString());
    EXPECT_EQ(device.handler->count("replayFailure:PDV:"), 1u);
    mobile::DatabaseScope scope(device.mirvo);
    EXPECT_TRUE(SUP_MIRVOPDV::findByPrimaryKey(refused)->isPending());  // the refused change stays for the user to see
}

}  // namespace FILE_LOCAL
}  // namespace
