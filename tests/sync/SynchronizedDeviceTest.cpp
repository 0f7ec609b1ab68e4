// A synchronized device made once a process and copied for each test: every copy holds what a device enrolled and
// synchronized afresh holds, its stand-in knows it, and what one copy changes on either side no later copy sees.
#include "SyncFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "support/SynchronizedDevice.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

// Rows per table of a database: what a test that starts on it reads.
std::map<std::string, std::int64_t> rowsPerTable(mobile::Database& db) {
    std::map<std::string, std::int64_t> rows;
    auto tables = db.reader().prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    while (tables.step()) {
        const std::string table = tables.text(0);
        auto count = db.reader().prepare("SELECT COUNT(*) FROM \"" + table + "\"");
        count.step();
        rows[table] = count.int64(0);
    }
    return rows;
}

std::string headName(Device& device, const std::string& key) {
    mobile::DatabaseScope scope(device.mirvo);
    const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
    return head && head->NAME() ? *head->NAME() : std::string();
}

class SynchronizedDeviceTest : public ::testing::Test {
protected:
    testsupport::SynchronizedDevice copy(const std::string& name) {
        return testsupport::synchronizedDevice(tmp / name, kRep01, demo, managers);
    }

    testsupport::TempDir tmp;
    const seeder::DemoOptions demo = StandIn::demoOptions(4);
    const seeder::ManagerTypes managers;
};

TEST_F(SynchronizedDeviceTest, ACopyHoldsWhatADeviceSynchronizedAfreshHolds) {
    StandIn standIn(tmp / "fresh-server", demo, managers);
    Device fresh(standIn, tmp / "fresh-device", kRep01);
    fresh.enrol();
    testsupport::synchronizeEveryPackage(fresh);
    const auto copied = copy("copy");
    for (const auto& [made, held] : {std::pair{fresh.mirvo, copied.device->mirvo}, std::pair{fresh.cmkt, copied.device->cmkt},
                                     std::pair{fresh.joq, copied.device->joq}}) {
        const auto rows = rowsPerTable(*made);
        EXPECT_GT(rows.size(), 1u);
        EXPECT_EQ(rowsPerTable(*held), rows) << made->package().identity().databaseName;
    }
}

// The copy's stand-in knows the copy (its registration, its subscriptions, what it has downloaded): a change on the
// stand-in reaches it by its next synchronization, and neither side of the change reaches the next copy.
TEST_F(SynchronizedDeviceTest, ACopySynchronizesWithItsStandInAndLeavesNothingToTheNext) {
    std::string key, name;
    {
        auto first = copy("first");
        ASSERT_TRUE(first.device->app->isRegistered());
        mobile::DatabaseScope scope(first.device->mirvo);
        const auto heads = SUP_MIRVOPDV_HEAD::findAll();
        ASSERT_FALSE(heads.empty());
        key = heads.front()->PDV_KEY();
        name = headName(*first.device, key);
        auto row = first.standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        ASSERT_TRUE(row);
        (*row)["NAME"] = "Bar cambiado en la primera copia";
        first.standIn->backend->upsertRows("MIRVO", "PDV_HEAD", {*row});
        first.device->client()->synchronize();
        EXPECT_EQ(headName(*first.device, key), "Bar cambiado en la primera copia");
    }
    auto next = copy("next");
    EXPECT_EQ(headName(*next.device, key), name);
    const auto row = next.standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["NAME"], name);
    next.device->client()->synchronize();
    EXPECT_EQ(headName(*next.device, key), name);
}

// A device the run keeps is another one for another store, another user or another manager type: each of those
// enrols and synchronizes other data.
TEST(SharedSynchronizedDevicesTest, TheRunKeepsADeviceByItsStoreUserAndManagerTypes) {
    const auto shared = testsupport::sharedSynchronizedDevices({});
    const testsupport::SynchronizedDeviceKind kind{StandIn::demoOptions(4), {}, kRep01.user};
    const std::string key = shared.key(kind);
    EXPECT_EQ(shared.key(kind), key);
    const std::vector<std::function<void(testsupport::SynchronizedDeviceKind&)>> changes = {
        [](testsupport::SynchronizedDeviceKind& k) { k.demo.pointsPerUser += 1; },
        [](testsupport::SynchronizedDeviceKind& k) { k.managers[kRep01.user] = "GA"; },
        [](testsupport::SynchronizedDeviceKind& k) { k.user = "REP02"; },
    };
    for (const auto& change : changes) {
        testsupport::SynchronizedDeviceKind other = kind;
        change(other);
        EXPECT_NE(shared.key(other), key);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
