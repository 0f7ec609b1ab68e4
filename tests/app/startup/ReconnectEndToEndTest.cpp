// The connection lost and back while the user works: a change made while the stand-in is down reaches it by itself
// once the stand-in is up again on its port, with no synchronization of the user's, the status strip going from
// "Desconectado" back to connected, and the list the user was searching keeps its text and its rows. The waits (the
// client's pauses, the sending's checks) run in virtual time.
#include "SUP_MIRVOPDV_HEAD.h"
#include "StartupTestSupport.h"
#include "app/common/PackageDataWorker.h"
#include "app/pdv/PVListRows.h"
#include "app/pdv/PVRootView.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/MainInterface.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/ZStatusConnect.h"
#include "app/shell/ZStatusControlView.h"
#include "app/support/ResincronizacionPaquetes.h"
#include "app/sync/PendingSender.h"
#include "foundation/UserDefaults.h"
#include "kit/controls/SearchBar.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"

#include <atomic>
#include <set>

namespace {
namespace FILE_LOCAL {

using std::chrono::milliseconds;

class ReconnectEndToEnd : public startuptest::StartupTest {
protected:
    DetailViewController* pane() const {
        MainInterface* shell = delegate_ ? delegate_->mainInterface() : nullptr;
        return shell ? shell->detailViewController() : nullptr;
    }
    QString strip() const {
        DetailViewController* p = pane();
        return p && p->statusConnect() ? p->statusConnect()->text() : QString();
    }

    // Time goes on in steps while the main thread turns and the sending's lane works, until `done`; false when two
    // minutes of virtual time did not bring it: the client's longest pause and the batching of a send, and less
    // than the message queues' polls (five minutes apart), which would connect again too.
    bool passUntil(const std::function<bool()>& done) {
        const mobile::SystemTime end = clock->now() + std::chrono::minutes(2);
        while (clock->now() < end) {
            if (shelltest::settleUntil(done, 50)) return true;
            clock->advance(std::chrono::seconds(1));
            drainLane();
        }
        return done();
    }
    static void drainLane() {
        auto done = std::make_shared<std::atomic<bool>>(false);
        PackageDataWorker::inOrder(PendingSender::kLane, "de la prueba", [done] { *done = true; });
        ASSERT_TRUE(shelltest::settleUntil([&] { return done->load(); }, 60000));
    }

    // What the open status panel shows on a row.
    QString panelShows(int row) const {
        ZStatusControlView* status = pane() ? pane()->tableViewController() : nullptr;
        kit::TableViewCell* cell =
            status && status->table() ? status->table()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)) : nullptr;
        return cell ? cell->detailTextLabel()->text() : QString();
    }
    QString lastSyncShown() const { return panelShows(ZStatusControlView::kLastSyncRow); }
    std::optional<std::string> backEndFront(const std::string& key) const {
        const auto row = standIn_->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        if (!row || !(*row)["FRENTE_COD"].is_string()) return std::nullopt;
        return (*row)["FRENTE_COD"].get<std::string>();
    }
    void restartStandIn(int port) {
        backend::ServiceOptions service;
        service.tls = true;
        service.port = port;
        standIn_->http = std::make_unique<backend::HttpService>(*standIn_->backend, service);
        ASSERT_EQ(standIn_->http->start(), port);
    }

    std::shared_ptr<mobile::VirtualClock> clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
};

std::set<std::string> keysOf(const PVListRows& rows) {
    std::set<std::string> keys;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (const PVListRow* row = rows.at(i)) keys.insert(row->PDV_KEY());
    return keys;
}

TEST_F(ReconnectEndToEnd, AChangeMadeOfflineGoesWhenTheStandInIsBackAndTheOpenListKeepsItsSearch) {
    auto env = environment();
    env.sendingClock = clock;  // the one clock: the client's pauses and the sending's checks
    start(env);
    ASSERT_TRUE(delegate_->shellShown());
    // Only now: the start-up's own wait for its connection would spend virtual time at once and give up before
    // the stand-in has answered.
    clock->advanceTo(mobile::SystemClock::settingNow());
    mobile::Clock::setCurrent(clock);
    window_->show();
    ASSERT_TRUE(passUntil([&] { return strip() == DetailViewController::kConectado; }));

    // The user searches the list of points of sale, the text still being typed.
    auto heads = SUP_MIRVOPDV_HEAD::findAllOrderedByName();
    ASSERT_GE(heads.size(), 2u);
    PVRootView list;
    list.loadViewIfNeeded();
    list.viewWillAppear(false);
    list.view()->setParent(window_.get());
    list.view()->show();
    ASSERT_TRUE(shelltest::settleUntil([&] { return list.dataSource().size() >= heads.size(); }));
    const QString typed = QString::fromStdString(heads.front()->NAME().value_or(""));
    ASSERT_FALSE(typed.isEmpty());
    list.searchBar()->setText(typed);
    list.textDidChange(list.searchBar(), typed);
    ASSERT_TRUE(shelltest::settleUntil(
        [&] { return !list.nameSearchLoading() && keysOf(list.searchResult()).count(heads.front()->PDV_KEY()) == 1; }));
    const std::set<std::string> found = keysOf(list.searchResult());
    ASSERT_LT(found.size(), heads.size()) << "the search narrowed nothing";

    // The back end goes away; a change made meanwhile finds it gone and waits.
    const int port = standIn_->http->port();
    standIn_->http->stop();
    auto head = heads.back();
    const std::string key = head->PDV_KEY();
    const std::string front = head->FRENTE_COD() == std::optional<std::string>("RC") ? "FC" : "RC";
    head->setFRENTE_COD(front);
    head->PDV_HEAD_CHANGE_FRENTE();
    head->submitPending();
    ASSERT_TRUE(passUntil([&] { return strip() == DetailViewController::kDesconectado; })) << strip().toStdString();
    EXPECT_NE(backEndFront(key), front);
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)->isPending());

    // The status panel is open when the connection comes back.
    pane()->showStats();
    ASSERT_TRUE(shelltest::settleUntil([&] { return pane()->tableViewController() && pane()->tableViewController()->table(); }));
    const QString lastSync = lastSyncShown();
    ASSERT_FALSE(lastSync.isEmpty());
    EXPECT_NE(panelShows(ZStatusControlView::kStateRow), QStringLiteral("Conectado"));

    // Back on its port: the change goes with no action of the user's, and the strip says so.
    restartStandIn(port);
    EXPECT_TRUE(passUntil([&] { return backEndFront(key) == std::optional<std::string>(front); }))
        << "the change never reached the back end";
    EXPECT_TRUE(passUntil([&] { return !SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)->isPending(); }));
    EXPECT_TRUE(passUntil([&] { return strip() == DetailViewController::kConectado; })) << strip().toStdString();
    EXPECT_EQ(delegate_->connectionStatus(), AppServices::kStatusConnected);

    // The panel follows the connection as the strip does, without being drawn again.
    EXPECT_TRUE(passUntil([&] { return panelShows(ZStatusControlView::kStateRow) == QStringLiteral("Conectado"); }))
        << panelShows(ZStatusControlView::kStateRow).toStdString();
    // The send is recorded, but "Última sincronización" stays the last full synchronization: the time the
    // synchronization sheet shows under the same label.
    EXPECT_GT(foundation::UserDefaults::standard().doubleForKey(ZSettingController::kLastSync),
              foundation::UserDefaults::standard().doubleForKey(ZSettingController::kLastAllSync));
    EXPECT_EQ(lastSyncShown(), lastSync);
    EXPECT_EQ(lastSyncShown(), ResincronizacionPaquetes::fechaUltimaSincronizacion());

    // The list is as the user left it.
    shelltest::settle();
    EXPECT_EQ(list.searchBar()->text(), typed);
    EXPECT_TRUE(list.isSearchOn());
    EXPECT_EQ(keysOf(list.searchResult()), found);
    list.viewWillDisappear(false);
    list.viewDidDisappear(false);
    list.view()->setParent(nullptr);
}

// Work left waiting by a run that lost its connection goes as soon as the next start has its own, not a minute later:
// no time passes on the sending's clock after the start-up (the start-up waits for its connection on the process's).
TEST_F(ReconnectEndToEnd, WhatAnEarlierRunLeftWaitingGoesAsTheNextStartConnects) {
    auto env = environment();
    env.sendingClock = clock;
    start(env);
    ASSERT_TRUE(delegate_->shellShown());
    const int port = standIn_->http->port();
    standIn_->http->stop();
    auto head = SUP_MIRVOPDV_HEAD::findAllOrderedByName().front();
    const std::string key = head->PDV_KEY();
    const std::string front = head->FRENTE_COD() == std::optional<std::string>("RC") ? "FC" : "RC";
    head->setFRENTE_COD(front);
    head->PDV_HEAD_CHANGE_FRENTE();
    head->submitPending();
    quit();

    restartStandIn(port);
    env = environment();
    env.sendingClock = clock;
    start(env);
    ASSERT_TRUE(delegate_->shellShown());
    EXPECT_NE(backEndFront(key), front) << "the start-up sent it itself: nothing is left to check";
    clock->advance(std::chrono::seconds(0));
    drainLane();
    EXPECT_EQ(backEndFront(key), front);
}

}  // namespace FILE_LOCAL
}  // namespace
