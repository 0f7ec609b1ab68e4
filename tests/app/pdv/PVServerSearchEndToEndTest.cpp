// The point-of-sale list's server search end to end: the list's worker queues its requests and synchronizes them
// through the synchronization client against the stand-in, and the list shows what the back end found; a search
// that cannot reach the server restores the screen and says so.
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "app/AppTestSupport.h"
#include "app/pdv/PVFilterValues.h"
#include "app/pdv/PVRootView.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellTestSupport.h"
#include "foundation/Dispatch.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/ViewTag.h"
#include "mobile/db/DatabaseScope.h"
#include "sync/SyncFixture.h"

#include <gtest/gtest.h>

namespace {

using shelltest::waitUntil;

class PVServerSearchEndToEnd : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        kit::AlertTestHook::reset();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        network = std::make_shared<foundation::Reachability>(std::make_shared<foundation::NotificationCenter>());
        network->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
        ZNetworkUtils::setReachability(network);
        services = std::make_shared<shelltest::FakeServices>();
        services->status = AppServices::kStatusConnected;
        AppServices::install(services);
        standIn = std::make_unique<synctest::StandIn>(tmp / "server", 10);
        device = std::make_unique<synctest::Device>(*standIn, tmp / "device", synctest::kRep01);
        for (const auto& db : {device->mirvo, device->cmkt, device->joq}) mobile::DatabaseDirectory::setDefault(db->package(), db);
        device->enrol();
        device->client()->synchronize();
        for (const auto& db : {device->cmkt, device->joq}) {
            device->client(db)->subscribe();
            device->client(db)->synchronize();
        }
    }
    void TearDown() override {
        waitUntil([] { return foundation::waitForBackgroundThreads(std::chrono::milliseconds(0)); });
        screen.reset();
        shelltest::pump();
        for (const auto& db : {device->mirvo, device->cmkt, device->joq}) mobile::DatabaseDirectory::resetDefault(db->package());
        device.reset();
        standIn.reset();
        AppServices::install(nullptr);
        ZNetworkUtils::setReachability(nullptr);
        kit::AlertTestHook::reset();
        apptest::SettingsTest::TearDown();
    }

    PVRootView& open() {
        screen = std::make_unique<PVRootView>(PointOfSaleListOptions{});
        screen->view()->resize(320, 748);
        screen->loadViewIfNeeded();
        screen->viewWillAppear(false);
        return *screen;
    }

    std::string cityOf(const std::string& key) {
        return standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}}).value().at("CITY").get<std::string>();
    }

    testsupport::TempDir tmpDir;
    std::filesystem::path tmp = tmpDir.path();
    std::shared_ptr<foundation::Reachability> network;
    std::shared_ptr<shelltest::FakeServices> services;
    std::unique_ptr<synctest::StandIn> standIn;
    std::unique_ptr<synctest::Device> device;
    std::unique_ptr<PVRootView> screen;
};

TEST_F(PVServerSearchEndToEnd, OtrosPdVFindsPointsOfSaleOutsideTheOwnList) {
    PVRootView& s = open();
    const std::size_t own = s.dataSource().size();
    ASSERT_EQ(own, 10u);
    s.rightButton()->trigger();  // "   Otros PdV   "
    ASSERT_TRUE(s.extended());
    EXPECT_TRUE(s.dataSource().empty());
    EXPECT_EQ(s.rightButton()->title(), PVRootView::kMyPDV);

    const std::string target = standIn->demo.firstUnassignedKey;
    s.startSearch({{PVFilterValues::kLocalidad, QString::fromStdString(cityOf(target))},
                   {PVFilterValues::kHoreca, QStringList{"99"}}});  // channels take no part in the server search
    ASSERT_TRUE(waitUntil([&] { return !s.extendedSearch(); }, 20000)) << "the search did not end";
    shelltest::pump();
    std::set<std::string> found;
    for (const auto& row : s.dataSource()) {
        EXPECT_FALSE(row.PDV_KEY().empty()) << "a request row is listed";
        EXPECT_TRUE(row.isServerSearchRow());
        found.insert(row.PDV_KEY());
    }
    EXPECT_TRUE(found.count(target));
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    EXPECT_EQ(kit::viewWithTag(s.overlayHost(), PVRootView::kLoadingTag), nullptr) << "the overlay is gone";

    s.rightButton()->trigger();  // back to the own list
    EXPECT_FALSE(s.extended());
    EXPECT_EQ(s.dataSource().size(), own);
}

TEST_F(PVServerSearchEndToEnd, ASearchThatCannotReachTheServerRestoresTheScreen) {
    PVRootView& s = open();
    s.extSearchTest();
    standIn->http->stop();
    s.startSearch({{PVFilterValues::kNombre, QStringLiteral("Bar")}});
    ASSERT_TRUE(waitUntil([&] { return !s.extendedSearch(); }, 60000)) << "the search did not end";
    shelltest::pump();
    const auto shown = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title(), "Error");
    EXPECT_EQ(shown[0].message(), "No se puede realizar la conexión");
    EXPECT_EQ(kit::viewWithTag(s.overlayHost(), PVRootView::kLoadingTag), nullptr);
    EXPECT_TRUE(s.extended());
    kit::AlertTestHook::tap(shown[0], 0);
}

TEST_F(PVServerSearchEndToEnd, WithoutAConnectionNoRequestIsQueued) {
    PVRootView& s = open();
    s.extSearchTest();
    services->status = AppServices::kStatusConnecting;
    s.startSearch({{PVFilterValues::kNombre, QStringLiteral("Bar")}});
    shelltest::pump();
    EXPECT_FALSE(s.extendedSearch());
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::visibleAlerts()[0].message(), "No se puede realizar la conexión");
    mobile::DatabaseScope scope(device->mirvo);
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD_EXT::getPendingObjects().empty());
    kit::AlertTestHook::tap(kit::AlertTestHook::visibleAlerts()[0], 0);
}

}  // namespace
