// Alerts and notices worked on the screens of a device synchronizing with the stand-in: an alert given a
// result and a comment and closed, a notice read and a "ZA3" notice accepted, all replayed to the back end.
#include "../shell/ShellTestSupport.h"
#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/MainTableViewController.h"
#include "app/alerts/ZAResultContainer.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAvisoDetail.h"
#include "app/alerts/ZAvisoList.h"
#include "app/alerts/ZHDetail.h"
#include "app/alerts/ZHResultContainer.h"
#include "app/common/OptionalText.h"
#include "app/common/ZUIButton.h"
#include "kit/table/TableView.h"
#include "sync/SyncFixture.h"

#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOCRMDORD_AUTH_CUST.h"

#include <gtest/gtest.h>

#include <list>
#include <optional>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// An open ordinary alert this representative may work, with a result of its type it does not have yet.
std::shared_ptr<SUP_MIRVOALERT_ACTIVE> workableAlert(int& resultRow) {
    // The first match in the order findAll() returns is taken, so each test works on whichever
    // alert passes the filters below.
    for (const auto& a : SUP_MIRVOALERT_ACTIVE::findAll()) {
        if (a->STATUS() != std::optional<std::string>("E0001")) continue;
        // An alert with an expiry is skipped because its button saves ("Grabar") and leaves the
        // status at "E0001", while the first test waits for "E0003".
        if (AlertRules::hasExpiry(optionalText(a->ALERT_TYPE()), optionalText(a->ALERT_CAT()))) continue;
        auto auth = SUP_MIRVOCRMDORD_AUTH_CUST::findByPrimaryKey(a->ALERT_TYPE().value_or(""), a->ALERT_CAT().value_or(""));
        // The flag is compared as text: "02" grants the work, while another value or a type and
        // category without a row rules the alert out.
        if (!auth || auth->GC_AUTH() != "02") continue;
        const auto offered = SUP_MIRVOALERT_RESULT_CUST::findByAlertType(a->ALERT_TYPE().value_or(""));
        for (std::size_t i = 0; i < offered.size(); ++i) {
            bool has = false;
            // A result already on the alert would not be recorded again when picked, so a row
            // whose code is missing from the alert is looked for.
            for (const auto& r : a->ALERTRESULTSs()) has = has || r->RESULT_CODE() == offered[i]->RESULT_CODE();
            if (!has) {
                // The position in findByAlertType() is later used as the row to tap in the sheet's
                // picker, so both must list the results in the same order.
                resultRow = static_cast<int>(i);
                return a;
            }
        }
    }
    // Here resultRow keeps the value the caller gave it, so callers check the pointer before using
    // the row.
    return nullptr;
}

// A device of REP01's, synchronized and online: the screens submit what they record.
class AlertEndToEnd : public ::testing::Test {
protected:
    // The device is enrolled before it synchronizes, and the tests need the rows that this first
    // synchronization brings.
    void SetUp() override {
        device.enrol();
        device.client()->synchronize();
        scopes.emplace_back(device.mirvo);
        scopes.emplace_back(device.cmkt);
        scopes.emplace_back(device.joq);
        // The override keeps the tests independent of the network of the machine that runs them.
        network->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
        ZNetworkUtils::setReachability(network);
        services->status = AppServices::kStatusConnected;
        AppServices::install(services);
        // The root is an empty controller: sheets are presented on it, and the first test finds
        // the open notice through its presentedViewController().
        window.setRootViewController(new kit::ViewController);
        window.show();
    }
    // Both settings outlive the fixture's test, so they are cleared here to keep a later test in
    // the same process from seeing this one's services or network.
    void TearDown() override {
        AppServices::install(nullptr);
        ZNetworkUtils::setReachability(nullptr);
    }

    testsupport::TempDir tmp;
    synctest::StandIn standIn{tmp.path() / "server", 8};
    synctest::Device device{standIn, tmp.path() / "device", synctest::kRep01};
    // A std::list builds each scope in place and never relocates the earlier ones, as a growing
    // vector would.
    std::list<mobile::DatabaseScope> scopes;
    kit::Animation::Instant instant;
    std::shared_ptr<foundation::Reachability> network =
        std::make_shared<foundation::Reachability>(std::make_shared<foundation::NotificationCenter>());
    std::shared_ptr<shelltest::FakeServices> services = std::make_shared<shelltest::FakeServices>();
    kit::Window window;
};

TEST_F(AlertEndToEnd, AnAlertClosedAndNoticesReadAndDecidedAreReplayed) {
    MainTableViewController summary(nullptr);
    ASSERT_TRUE(shelltest::settleUntil([&] { return summary.loaded(); }));
    const int open = summary.contadorElementos();
    EXPECT_GT(open, 0);

    // No row is -1, and the ASSERT on the alert ends the test before the value could serve as an
    // index.
    int resultRow = -1;
    auto alert = workableAlert(resultRow);
    ASSERT_TRUE(alert) << "the demo data gives REP01 a workable alert";
    // The ID is copied because the alert is looked up again after each change instead of trusting
    // the object read here.
    const std::string alertId = alert->ALERT_ID();
    const std::string resultCode = SUP_MIRVOALERT_RESULT_CUST::findByAlertType(alert->ALERT_TYPE().value_or(""))
                                       .at(static_cast<std::size_t>(resultRow))
                                       ->RESULT_CODE();
    // The sheet may be deleted once it is dismissed. The QPointer then turns null, which the wait
    // after closing accepts as gone.
    QPointer<ZAlertDetail> detail = new ZAlertDetail(alertId, ZAlertDetail::kAALERT);
    FormSheets::present(window.rootViewController(), detail, QSize(920, 700));
    ASSERT_TRUE(shelltest::settleUntil([&] { return detail->loaded(); }));
    shelltest::pump();
    // Without permission the sheet offers no buttons, so this is checked before they are used.
    ASSERT_TRUE(detail->permiso());
    ASSERT_NE(detail->createLine(), nullptr);
    detail->createLine()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::pump();
    // The tap starts writing the result away from the main thread, and settle() lets that write
    // land before the sheet is worked further.
    detail->container()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(resultRow, 0));
    shelltest::settle();
    kit::TextView* comment = detail->headerContainer()->commentView();
    // The text has 27 + 140 = 167 characters, more than the 132 expected on the back end's first
    // line. It is plain ASCII, so bytes and characters agree when the expected value is cut below.
    const QString text = QStringLiteral("Resuelto con el encargado. ") + QString(140, QLatin1Char('.'));
    // The range covers the whole current text, so a comment the alert already had is replaced, not
    // extended.
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, text);
    shelltest::saveScreenshot(window, QStringLiteral("alerts_live_detail"));
    detail->closeButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::waitUntil([&] { return detail.isNull() || !detail->presentingViewController(); });
    shelltest::pump();
    // The close is stored in the background, and reading the alert before that has ended could
    // still find "E0001".
    foundation::waitForBackgroundThreads(std::chrono::seconds(10));
    EXPECT_EQ(SUP_MIRVOALERT_ACTIVE::findByAlertId(alertId)->STATUS(), std::optional<std::string>("E0003"));

    // The notices: the first unread one is read on opening, the "ZA3" one awaiting a decision is accepted.
    ZAvisoList notices;
    notices.view();
    ASSERT_TRUE(shelltest::waitUntil([&] { return notices.loaded(); }));
    std::string readId, decidedId;
    int readRow = -1, decidedRow = -1;
    // One pass finds the first unread notice of each kind. The IDs are kept along with the rows
    // because the back end is asked by ID at the end.
    for (int i = 0; i < static_cast<int>(notices.avisos().size()); ++i) {
        const auto& n = notices.avisos()[static_cast<std::size_t>(i)];
        if (n->STATUS() != "E0001") continue;
        if (n->NOTIF_CAT() == "ZA3" && decidedRow < 0) decidedRow = i, decidedId = n->NOTIF_ID();
        if (n->NOTIF_CAT() != "ZA3" && readRow < 0) readRow = i, readId = n->NOTIF_ID();
    }
    ASSERT_GE(readRow, 0);
    ASSERT_GE(decidedRow, 0);
    // The count is taken before the tap, since opening the notice is what lowers it.
    const int unread = notices.contadorElementos();
    notices.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(readRow, 0));
    shelltest::pump();
    auto* read = dynamic_cast<ZAvisoDetail*>(window.rootViewController()->presentedViewController());
    ASSERT_NE(read, nullptr);
    read->backAction();
    shelltest::waitUntil([&] { return window.rootViewController()->presentedViewController() == nullptr; });
    shelltest::waitUntil([&] { return notices.loaded(); });
    shelltest::settle();  // the list reads again once the mark is stored
    EXPECT_EQ(notices.contadorElementos(), unread - 1);
    // decidedRow was found before the list read itself again, so this relies on a read notice
    // keeping its place in the list.
    notices.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(decidedRow, 0));
    shelltest::pump();
    auto* decide = dynamic_cast<ZAvisoDetail*>(window.rootViewController()->presentedViewController());
    ASSERT_NE(decide, nullptr);
    // The button exists only on a notice that awaits a decision, which is why an unread "ZA3" one
    // was looked for.
    ASSERT_NE(decide->acceptButton(), nullptr);
    decide->acceptButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::waitUntil([&] { return window.rootViewController()->presentedViewController() == nullptr; });
    shelltest::settle();

    // The next synchronization replays them.
    device.client()->synchronize();
    auto closed = standIn.backend->findRow("MIRVO", "ALERT_ACTIVE", json{{"ALERT_ID", alertId}});
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->at("STATUS"), "E0003");
    auto line =
        standIn.backend->findRow("MIRVO", "A_ALERT_COMMENTS", json{{"ALERT_ID", alertId}, {"TEXTID", "A001"}, {"IND", "00"}});
    ASSERT_TRUE(line);
    // The first 132 characters are the 27 of the sentence and 105 of the dots. The other 35 dots
    // are not checked here.
    EXPECT_EQ(line->at("TEXT").get<std::string>(), text.toStdString().substr(0, 132));
    EXPECT_TRUE(standIn.backend->findRow("MIRVO", "A_ALERT_RESULTS", json{{"ALERT_ID", alertId}, {"RESULT_CODE", resultCode}}));
    // This holds if the synchronization took the closed alert off the device, and also if it is
    // still there with nothing left to send.
    EXPECT_FALSE(SUP_MIRVOALERT_ACTIVE::findByAlertId(alertId) && SUP_MIRVOALERT_ACTIVE::findByAlertId(alertId)->isPending());
    EXPECT_EQ(standIn.backend->findRow("MIRVO", "NOTIFICATION", json{{"NOTIF_ID", readId}})->at("STATUS"), "E0003");
    auto accepted = standIn.backend->findRow("MIRVO", "NOTIFICATION", json{{"NOTIF_ID", decidedId}});
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->at("STATUS"), "E0003");
    EXPECT_EQ(accepted->at("DECISION"), "A");
    EXPECT_FALSE(SUP_MIRVONOTIFICATION::findByNotifId(decidedId)->isPending());
}

// A comment typed into an alert opened from the home's cards and left with "Atrás" (no close) reaches the back end,
// and the alert opened again shows it.
TEST_F(AlertEndToEnd, ACommentTypedIntoAnAlertFromTheHomesCardsReachesTheBackEnd) {
    MainTableViewController summary(nullptr);
    // The summary presents the sheet itself here, so it has to belong to the window's controllers.
    // In the test above it only counts.
    window.rootViewController()->addChildViewController(&summary);
    ASSERT_TRUE(shelltest::settleUntil([&] { return summary.loaded(); }));
    int resultRow = -1;
    auto alert = workableAlert(resultRow);
    ASSERT_TRUE(alert);
    const std::string alertId = alert->ALERT_ID();
    // The card of that alert.
    std::optional<kit::IndexPath> card;
    // There are at most four sections, one per priority. Empty priorities have none, so alerts()
    // is checked for null before its size is read.
    for (int section = 0; section < 4 && !card; ++section)
        for (std::size_t row = 0; summary.alerts(section) && row < summary.alerts(section)->size(); ++row)
            if (summary.alerts(section)->at(row)->ALERT_ID() == alertId)
                card = kit::IndexPath::forRow(static_cast<int>(row), section);
    ASSERT_TRUE(card);
    summary.showDetailForPath(*card);
    shelltest::pump();
    QPointer<ZAlertDetail> detail = dynamic_cast<ZAlertDetail*>(summary.presentedViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(shelltest::settleUntil([&] { return detail->loaded(); }));
    shelltest::pump();
    kit::TextView* comment = detail->headerContainer()->commentView();
    ASSERT_NE(comment, nullptr);
    const QString text = QStringLiteral("Llamar al encargado el lunes");
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, text);
    // Leaving the sheet is what stores the comment, as no button that saves or closes is tapped.
    detail->backAction();
    shelltest::waitUntil([&] { return detail.isNull() || !detail->presentingViewController(); });
    shelltest::settle();
    // The write has to end before the synchronization starts, or the comment would miss this
    // replay.
    foundation::waitForBackgroundThreads(std::chrono::seconds(10));

    device.client()->synchronize();
    auto line =
        standIn.backend->findRow("MIRVO", "A_ALERT_COMMENTS", json{{"ALERT_ID", alertId}, {"TEXTID", "A001"}, {"IND", "00"}});
    ASSERT_TRUE(line) << "the comment did not reach the back end";
    // These 28 characters fit on one line of 132, so the text is expected whole.
    EXPECT_EQ(line->at("TEXT").get<std::string>(), text.toStdString());

    // The alert was not closed, so it still has its card and the path found earlier is used again.
    summary.showDetailForPath(*card);
    shelltest::pump();
    detail = dynamic_cast<ZAlertDetail*>(summary.presentedViewController());
    ASSERT_TRUE(detail);
    ASSERT_TRUE(shelltest::settleUntil([&] { return detail->loaded(); }));
    shelltest::settle();
    // The value comes from a second sheet that read the alert anew, not from the field typed into.
    EXPECT_EQ(detail->headerContainer()->sComment(), text);
}

}  // namespace FILE_LOCAL
}  // namespace
