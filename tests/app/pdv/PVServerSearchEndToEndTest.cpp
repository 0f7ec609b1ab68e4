// The point-of-sale list's server search end to end: the list's worker queues its requests and synchronizes them
// through the synchronization client against the stand-in, and the list shows what the back end found; a search
// that cannot reach the server restores the screen and says so.
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "app/AppTestSupport.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/pdv/PVDownload.h"
#include "app/pdv/PVFilterContent.h"
#include "app/pdv/PVRootView.h"
#include "app/pdvfilters/PVFilterValues.h"
#include "app/pdvpanels/PVComment.h"
#include "app/pdvpanels/PVOther.h"
#include "app/segmentation/ZSegmentacion.h"
#include "app/segmentation/ZVolumePotential.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/shell/PVDetailMenu.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellTestSupport.h"
#include "app/sync/RefusalNotice.h"
#include "app/sync/RefusedChanges.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"
#include "foundation/Dispatch.h"
#include "kit/controller/Animation.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewTag.h"
#include "kit/gesture/GestureRecognizer.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/db/DatabaseScope.h"
#include "sync/SyncFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using shelltest::waitUntil;

class PVServerSearchEndToEnd : public shelltest::LiveDeviceFixture {
protected:
    void SetUp() override {
        shelltest::LiveDeviceFixture::SetUp();
        instant.reset();  // the list's own animations run as on the device
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        services->status = AppServices::kStatusConnected;
        enrolDevice(10);
        synchronizeAll();
    }
    void TearDown() override {
        waitUntil([] { return foundation::waitForBackgroundThreads(std::chrono::milliseconds(0)); });
        // Alerts a test leaves on screen would stand over the next suite's screens.
        for (const auto& a : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(a, 0);
        screen.reset();
        shelltest::settle();
        shelltest::LiveDeviceFixture::TearDown();
    }

    PVRootView& open() {
        screen = std::make_unique<PVRootView>(PointOfSaleListOptions{});
        screen->view()->resize(320, 748);
        screen->loadViewIfNeeded();
        screen->viewWillAppear(false);
        shelltest::settle();
        return *screen;
    }

    std::string cityOf(const std::string& key) {
        return standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}}).value().at("CITY").get<std::string>();
    }

    std::unique_ptr<PVRootView> screen;
};

TEST_F(PVServerSearchEndToEnd, OtrosPdVFindsPointsOfSaleOutsideTheOwnList) {
    PVRootView& s = open();
    const std::size_t own = s.dataSource().size();
    ASSERT_EQ(own, 10u);
    // A filter of the own list does not follow it into the server search, whose list starts empty.
    s.startSearch({{PVFilterValues::kNombre, QStringLiteral("Bar")}});
    s.rightButton()->trigger();  // "   Otros PdV   "
    shelltest::settle();
    ASSERT_TRUE(s.extended());
    EXPECT_TRUE(s.dataSource().empty());
    EXPECT_TRUE(s.filterValues().isEmpty());
    EXPECT_EQ(s.rightButton()->title(), PVRootView::kMyPDV);
    // A run of the points of sale starting meanwhile fills the own list, not this one: it stays a server list.
    s.receiveOnSyncStart(QStringLiteral("SyncGrpPdvData"));
    shelltest::settle();
    EXPECT_EQ(s.mode(), PVRootView::ListMode::Servidor);
    EXPECT_EQ(s.tableView()->numberOfSections(), s.sections().count()) << "the server's list shows a synchronizing row";

    const std::string target = standIn->demo.firstUnassignedKey;
    s.startSearch({{PVFilterValues::kLocalidad, QString::fromStdString(cityOf(target))},
                   {PVFilterValues::kHoreca, QStringList{"99"}}});  // channels take no part in the server search
    EXPECT_EQ(s.mode(), PVRootView::ListMode::BuscandoEnServidor);
    ASSERT_TRUE(waitUntil([&] { return !s.extendedSearch(); }, 20000)) << "the search did not end";
    shelltest::settle();
    EXPECT_EQ(s.mode(), PVRootView::ListMode::Servidor);
    std::set<std::string> found;
    for (std::size_t i = 0; i < s.dataSource().size(); ++i) {
        const PVListRow& row = *s.dataSource().at(i);
        EXPECT_FALSE(row.PDV_KEY().empty()) << "a request row is listed";
        EXPECT_TRUE(row.isServerSearchRow());
        found.insert(row.PDV_KEY());
    }
    EXPECT_TRUE(found.count(target));
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    EXPECT_EQ(kit::viewWithTag(s.overlayHost(), PVRootView::kLoadingTag), nullptr) << "the overlay is gone";

    s.rightButton()->trigger();  // back to the own list
    shelltest::settle();
    EXPECT_EQ(s.mode(), PVRootView::ListMode::Propia);
    EXPECT_EQ(s.dataSource().size(), own);
    // The own list is shown whole, so its filter form holds none of the server search's criteria.
    EXPECT_TRUE(s.filterValues().isEmpty());
    s.showPopOverWithFilters();
    auto* form = dynamic_cast<PVFilterContent*>(s.popOver()->contentViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->form().localidad.isEmpty()) << form->form().localidad.toStdString();
    form->limpiar();
    EXPECT_EQ(s.rightButton()->title(), PVRootView::kOtherPDV);
    EXPECT_EQ(kit::gestureRecognizers(s.tableView()).size(), 1) << "one deduplication press, however often it returns";
}

// The search request's replay answer shows the results without waiting for the worker's last synchronization;
// the reset request's answer before it is only counted, and an answer on another object changes nothing.
// One rule for every search a user types into: case and accents ignored, ñ kept apart from n, the same on the
// device's own list and in the stand-in's server search, for one table of typed words.
TEST_F(PVServerSearchEndToEnd, EverySearchFoldsTheTypedWordsByOneRule) {
    const auto renamed = [&](const std::string& key, const char* name, const char* newKey) {
        auto head = *standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        head["NAME"] = name;
        if (newKey) {
            head["PDV_KEY"] = newKey;
            head.erase("surrogateKey");
        }
        standIn->backend->upsertRows("MIRVO", "PDV_HEAD", {head});
    };
    // Two of the user's own points of sale, and two of nobody's list in one town.
    PVRootView& s = open();
    ASSERT_GE(s.dataSource().size(), 2u);
    renamed(s.dataSource().at(0)->PDV_KEY(), "Peña Baja", nullptr);
    renamed(s.dataSource().at(1)->PDV_KEY(), "PENA Alta", nullptr);
    const std::string other = standIn->demo.firstUnassignedKey;
    renamed(other, "Peña Baja", "0009100001");
    renamed(other, "PENA Alta", "0009100002");
    device->client()->synchronize();
    screen.reset();
    PVRootView& list = open();

    const std::set<std::string> withEnye{"Peña Baja"}, withN{"PENA Alta"};
    const struct {
        const char* typed;
        std::set<std::string> found;
    } words[] = {{"peña", withEnye}, {"Peña", withEnye}, {"PEÑA", withEnye}, {"PENA", withN}, {"pena", withN}, {"pEnA", withN}};
    const auto shown = [&](PVRootView& v) {
        std::set<std::string> names;
        for (std::size_t i = 0; i < v.dataSource().size(); ++i) {
            const auto name = v.dataSource().at(i)->NAME().value_or("");
            if (name == "Peña Baja" || name == "PENA Alta") names.insert(name);
        }
        return names;
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.typed);
        list.startSearch({{PVFilterValues::kNombre, QString::fromUtf8(w.typed)}});
        shelltest::settle();
        EXPECT_EQ(shown(list), w.found) << "the own list";
    }
    list.startSearch({});
    list.rightButton()->trigger();  // "   Otros PdV   "
    ASSERT_TRUE(list.extended());
    const QString town = QString::fromStdString(cityOf(other));
    for (const auto& w : words) {
        SCOPED_TRACE(w.typed);
        list.startSearch({{PVFilterValues::kNombre, QString::fromUtf8(w.typed)}, {PVFilterValues::kLocalidad, town}});
        ASSERT_TRUE(waitUntil([&] { return !list.extendedSearch(); }, 20000)) << "the search did not end";
        shelltest::settle();
        EXPECT_EQ(shown(list), w.found) << "the server search";
    }
}

TEST_F(PVServerSearchEndToEnd, TheSearchRequestsReplayAnswerEndsTheSearch) {
    PVRootView& s = open();
    s.extSearchTest();
    s.startSearch({{PVFilterValues::kNombre, QStringLiteral("Bar")}});
    ASSERT_TRUE(s.extendedSearch());
    EXPECT_EQ(s.replayOnExtSearch(), 0);
    auto replay = [](std::shared_ptr<mobile::LocalEntity> object) {
        shelltest::post(ShellNotification::kControllerReplay, {{ShellNotification::kObjectKey, QVariant::fromValue(object)}});
    };
    replay(SUP_MIRVOPDV_HEAD_EXT::getInstance());  // the reset request
    EXPECT_EQ(s.replayOnExtSearch(), 1);
    EXPECT_TRUE(s.extendedSearch());
    replay(SUP_MIRVOPDV::getInstance());  // not a server-search row
    EXPECT_EQ(s.replayOnExtSearch(), 1);
    EXPECT_TRUE(s.extendedSearch());
    replay(SUP_MIRVOPDV_HEAD_EXT::getInstance());  // the search request
    EXPECT_FALSE(s.extendedSearch());
    EXPECT_EQ(kit::viewWithTag(s.overlayHost(), PVRootView::kLoadingTag), nullptr);
    ASSERT_TRUE(waitUntil([] { return foundation::waitForBackgroundThreads(std::chrono::milliseconds(0)); }, 20000));
    shelltest::settle();
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
}

TEST_F(PVServerSearchEndToEnd, ASearchThatCannotReachTheServerRestoresTheScreen) {
    PVRootView& s = open();
    s.extSearchTest();
    standIn->http->stop();
    s.startSearch({{PVFilterValues::kNombre, QStringLiteral("Bar")}});
    ASSERT_TRUE(waitUntil([&] { return !s.extendedSearch(); }, 60000)) << "the search did not end";
    shelltest::settle();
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
    shelltest::settle();
    EXPECT_FALSE(s.extendedSearch());
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::visibleAlerts()[0].message(), "No se puede realizar la conexión");
    mobile::DatabaseScope scope(device->mirvo);
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD_EXT::getPendingObjects().empty());
    kit::AlertTestHook::tap(kit::AlertTestHook::visibleAlerts()[0], 0);
}

// The point-of-sale menu as far as the list sees it.
class SearchMenuStandIn : public kit::ViewController, public PVDetailMenu {
public:
    void addDataToDetail(const QString& key, bool ext) override {
        calls << QStringLiteral("%1 %2").arg(key).arg(ext);
        shown = key;
    }
    void resetView() override { shown.reset(); }
    void setPVControllerDelegate(PVControllerDelegate* d) override { delegate = d; }
    std::optional<QString> shownPdvKey() const override { return shown; }
    QStringList calls;
    std::optional<QString> shown;
    PVControllerDelegate* delegate = nullptr;
};

class PVDownloadEndToEnd : public PVServerSearchEndToEnd {
protected:
    void SetUp() override {
        PVServerSearchEndToEnd::SetUp();
        known = standIn->demo.firstUnassignedKey;
        const auto head = *standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", known}});
        auto text = [&](const char* c) { return head.at(c).is_null() ? std::string() : head.at(c).get<std::string>(); };
        backend::loadPdvRootDemoData(*standIn->backend,
                                     {{known, "", text("NAME"), text("STREET"), text("CITY"), text("POSTAL_CODE")}});
        detail = std::make_unique<kit::NavigationController>(new kit::ViewController);
        menu = new SearchMenuStandIn;
        detail->pushViewController(menu, false);
    }
    void TearDown() override {
        screen.reset();
        detail.reset();
        mobile::Clock::setCurrent(nullptr);
        PVServerSearchEndToEnd::TearDown();
    }
    // The list in server-search mode with `key` chosen from the results.
    PVRootView& searchAndChoose(const std::string& key, const QVariantMap& filter = {}) {
        screen = std::make_unique<PVRootView>(PointOfSaleListOptions{detail.get()});
        screen->view()->resize(320, 748);
        screen->loadViewIfNeeded();
        screen->viewWillAppear(false);
        screen->extSearchTest();
        screen->startSearch(filter.isEmpty() ? QVariantMap{{PVFilterValues::kLocalidad, QString::fromStdString(cityOf(key))}}
                                             : filter);
        EXPECT_TRUE(waitUntil([&] { return !screen->extendedSearch(); }, 20000));
        shelltest::settle();
        for (int sec = 0; sec < screen->tableView()->numberOfSections(); ++sec)
            for (int r = 0; r < screen->tableView()->numberOfRowsInSection(sec); ++r)
                if (auto row = screen->rowObject(kit::IndexPath::forRow(r, sec)); row && row->PDV_KEY() == key)
                    screen->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(r, sec));
        shelltest::settle();
        return *screen;
    }
    bool rootIsOnDevice(const std::string& key) {
        mobile::DatabaseScope scope(device->mirvo);
        auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
        return root && !root->isPending();
    }
    std::size_t ownList() {
        mobile::DatabaseScope scope(device->mirvo);
        return SUP_MIRVOPDV_HEAD::findAll().size();
    }
    QStringList alertTexts() {
        QStringList out;
        for (const auto& a : kit::AlertTestHook::visibleAlerts()) out << a.title() + " / " + a.message();
        return out;
    }

    std::string known;
    std::unique_ptr<kit::NavigationController> detail;
    SearchMenuStandIn* menu = nullptr;
};

TEST_F(PVDownloadEndToEnd, ADownloadAnsweredInTimeShowsThePointOfSaleInTheMenu) {
    PVRootView& s = searchAndChoose(known);
    ASSERT_EQ(s.selectedExtPdv(), QString::fromStdString(known));
    EXPECT_EQ(menu->delegate, &s) << "the list is the menu's delegate";
    menu->calls.clear();
    device->handler->clear();
    menu->delegate->descargarPdV(QString::fromStdString(known));
    EXPECT_TRUE(s.downloadTimeoutRunning());
    ASSERT_TRUE(waitUntil([&] { return !s.downloading(); }, 30000));
    shelltest::settle();
    EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join("; ").toStdString();
    EXPECT_FALSE(s.downloadTimeoutRunning()) << "the worker stopped the time-out";
    EXPECT_EQ(menu->calls, QStringList{QString::fromStdString(known) + " 1"});
    EXPECT_TRUE(rootIsOnDevice(known));
    EXPECT_EQ(kit::viewWithTag(s.overlayHost(), PVRootView::kLoadingTag), nullptr);
    // The marketing loads of the point of sale are granted: it reached the user's data before them.
    EXPECT_EQ(device->handler->count("replaySuccess:LEAD_LDCTRL:"), 1u);
    EXPECT_EQ(device->handler->count("replayFailure:"), 0u);
}

// Another's point of sale found by the server search and downloaded opens for reading only: the back end would refuse
// every change of it. The user's own points of sale stay editable.
TEST_F(PVDownloadEndToEnd, ADownloadedPointOfSaleOfAnotherListOpensReadOnly) {
    PVRootView& s = searchAndChoose(known);
    s.descargarPdV(QString::fromStdString(known));
    ASSERT_TRUE(waitUntil([&] { return !s.downloading(); }, 30000));
    shelltest::settle();
    ASSERT_TRUE(rootIsOnDevice(known));
    mobile::DatabaseScope scope(device->mirvo);
    const std::string own = SUP_MIRVOPDV_HEAD::findAll().front()->PDV_KEY();
    const struct {
        std::string key;
        bool readOnly;
    } cases[] = {{known, true}, {own, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PdVItemSeleccionado::getInstance().update(QString::fromStdString(c.key));
        EXPECT_EQ(PdVItemSeleccionado::getInstance().soloConsulta(), c.readOnly);
        auto* comment = new PVComment(kit::TableViewStyle::Grouped, QString::fromStdString(c.key));
        detail->pushViewController(comment, false);
        comment->view()->resize(704, 748);
        comment->tableView()->reloadData();
        shelltest::settle();
        ASSERT_NE(comment->textView(), nullptr);
        EXPECT_EQ(comment->textView()->isEditable(), !c.readOnly);
        auto* other = new PVOther(kit::TableViewStyle::Grouped, QString::fromStdString(c.key));
        detail->pushViewController(other, false);
        shelltest::settle();
        if (c.readOnly) {
            EXPECT_EQ(other->formKind(), PVOtherForm::Kind::ReadOnly);
            // The segmentation and volume-potential panels follow the same rule.
            EXPECT_FALSE(ZVolumePotential::puedeEditar());
            ZSegmentacion segmentation(kit::TableViewStyle::Grouped, QString::fromStdString(c.key));
            EXPECT_TRUE(segmentation.contexto().soloConsulta);
            EXPECT_FALSE(segmentation.puedeCambiarTemporalidad());
            EXPECT_FALSE(segmentation.debeMostrarSegmentador());
        }
        detail->popToRootViewController(false);
        shelltest::settle();
    }
}

// The point of sale just downloaded from "Otros PdV" stays in view and marked through the synchronizations the
// download runs, and back in the own list it is still shown, the list at its row rather than at the first of a long
// list.
TEST_F(PVDownloadEndToEnd, ADownloadedPointOfSaleStaysInViewBackInTheOwnList) {
    const auto handler = registerHandler();
    const kit::Animation::Instant instantScrolls;
    shelltest::settle();
    PVRootView& s = searchAndChoose(known, {{PVFilterValues::kNombre, QStringLiteral("a")}});
    kit::TableView* t = s.tableView();
    t->resize(320, 2 * PVRootView::kRowHeight);  // a long list: two rows in view
    const auto rowOf = [&](const std::string& key) -> std::optional<kit::IndexPath> {
        for (int sec = 0; sec < t->numberOfSections(); ++sec)
            for (int r = 0; r < t->numberOfRowsInSection(sec); ++r)
                if (auto row = s.rowObject(kit::IndexPath::forRow(r, sec)); row && row->PDV_KEY() == key)
                    return kit::IndexPath::forRow(r, sec);
        return std::nullopt;
    };
    const auto onIt = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(menu->shown, QString::fromStdString(known)) << "the menu shows another point of sale";
        const auto at = rowOf(known);
        ASSERT_TRUE(at.has_value()) << "the list does not hold the point of sale";
        EXPECT_TRUE(t->indexPathsForVisibleRows().contains(*at)) << "its row is out of view";
        EXPECT_EQ(t->indexPathsForSelectedRows(), QList<kit::IndexPath>{*at});
    };
    const auto before = rowOf(known);
    ASSERT_TRUE(before.has_value());
    t->scrollToRowAtIndexPath(*before, kit::TableViewScrollPosition::Middle, false);
    ASSERT_GT(t->contentOffset().y(), 0) << "the point of sale is among the first rows";
    s.descargarPdV(QString::fromStdString(known));
    ASSERT_TRUE(waitUntil([&] { return !s.downloading(); }, 30000));
    shelltest::settle();
    ASSERT_TRUE(alertTexts().isEmpty()) << alertTexts().join("; ").toStdString();
    onIt("after the download");

    s.changetoMyPDV();
    shelltest::settle();
    ASSERT_FALSE(s.extended());
    const auto own = rowOf(known);
    ASSERT_TRUE(own.has_value());
    ASSERT_GT(t->rectForRowAtIndexPath(*own).top(), t->height()) << "the point of sale is among the first rows";
    onIt("back in the own list");
    EXPECT_GT(t->contentOffset().y(), 0);
}

// After the search, a replay answer hands the chosen server-search point of sale to the menu once; the answer of
// a load-control row does not.
TEST_F(PVDownloadEndToEnd, AReplayAnswerAfterTheSearchOpensTheChosenPointOfSaleOnce) {
    PVRootView& s = searchAndChoose(known);
    ASSERT_EQ(s.selectedExtPdv(), QString::fromStdString(known));
    menu->calls.clear();
    auto replay = [](std::shared_ptr<mobile::LocalEntity> object) {
        shelltest::post(ShellNotification::kControllerReplay, {{ShellNotification::kObjectKey, QVariant::fromValue(object)}});
    };
    replay(SUP_MIRVOPDV_LDCTRL::getInstance());
    EXPECT_TRUE(menu->calls.isEmpty());
    replay(SUP_MIRVOPDV::getInstance());
    EXPECT_EQ(menu->calls, QStringList{QString::fromStdString(known) + " 1"});
    EXPECT_FALSE(s.selectedExtPdv());
    replay(SUP_MIRVOPDV::getInstance());
    EXPECT_EQ(menu->calls.size(), 1);
}

// A refusal says what the back end said, not that the connection was lost, and leaves the own list as it was.
TEST_F(PVDownloadEndToEnd, ARootTheBackEndRefusesIsWithdrawnAndReportedAsRefused) {
    PVRootView& s = searchAndChoose(known);
    const std::size_t own = ownList();
    s.descargarPdV(QStringLiteral("0009999999"));
    ASSERT_TRUE(waitUntil([&] { return !s.downloading(); }, 30000));
    shelltest::settle();
    EXPECT_EQ(alertTexts(),
              QStringList{"Error / El servidor ha rechazado la descarga del PdV: El PdV 0009999999 no existe en el sistema."});
    EXPECT_EQ(ownList(), own);
    mobile::DatabaseScope scope(device->mirvo);
    EXPECT_FALSE(SUP_MIRVOPDV::findByPrimaryKey("0009999999")) << "the pending root is withdrawn";
}

// With the application's callback handler and the shell's refusal notice: a refused download's load requests are no
// work of the user's, so the list's own error is the one thing told, and nothing is kept as a refused change.
TEST_F(PVDownloadEndToEnd, ARefusedDownloadIsToldOnceByTheListAndKeptAsNoRefusedChange) {
    const auto handler = registerHandler();
    RefusalNotice notice;
    shelltest::settle();
    PVRootView& s = searchAndChoose(known);
    s.descargarPdV(QStringLiteral("0009999999"));
    ASSERT_TRUE(waitUntil([&] { return !s.downloading(); }, 30000));
    shelltest::settle();
    EXPECT_EQ(alertTexts(),
              QStringList{"Error / El servidor ha rechazado la descarga del PdV: El PdV 0009999999 no existe en el sistema."});
    EXPECT_TRUE(RefusedChanges::all().empty());
}

// The list closed while its download runs: the worker ends on its own and tells no one.
TEST_F(PVDownloadEndToEnd, AListClosedDuringADownloadIsLeftAlone) {
    searchAndChoose(known).descargarPdV(QString::fromStdString(known));
    screen.reset();
    ASSERT_TRUE(waitUntil([] { return foundation::waitForBackgroundThreads(std::chrono::milliseconds(0)); }, 30000));
    shelltest::settle();
    EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join("; ").toStdString();
    EXPECT_TRUE(rootIsOnDevice(known));
}

// Any point of sale the search finds can be downloaded, also one whose general data the back end never held.
TEST_F(PVDownloadEndToEnd, APointOfSaleWithoutGeneralDataIsDownloadedWithDataMadeFromItsKey) {
    std::string bare;
    for (const auto& head : standIn->backend->rows("MIRVO", "PDV_HEAD")) {
        const std::string key = head.at("PDV_KEY").get<std::string>();
        if (key != known && !standIn->backend->findRow("MIRVO", "PDV", {{"PDV_KEY", key}})) {
            mobile::DatabaseScope scope(device->mirvo);
            if (!SUP_MIRVOPDV_HEAD::findByPrimaryKey(key)) {
                bare = key;
                break;
            }
        }
    }
    ASSERT_FALSE(bare.empty());
    PVRootView& s = searchAndChoose(bare);
    ASSERT_EQ(s.selectedExtPdv(), QString::fromStdString(bare));
    menu->calls.clear();
    s.descargarPdV(QString::fromStdString(bare));
    ASSERT_TRUE(waitUntil([&] { return !s.downloading(); }, 30000));
    shelltest::settle();
    EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join("; ").toStdString();
    EXPECT_EQ(menu->calls, QStringList{QString::fromStdString(bare) + " 1"});
    EXPECT_TRUE(rootIsOnDevice(bare));
    const auto root = standIn->backend->findRow("MIRVO", "PDV", {{"PDV_KEY", bare}});
    ASSERT_TRUE(root.has_value());
    // Its representative's (nobody's when no list holds it), never the searcher's.
    EXPECT_NE(root->value("USERID", nlohmann::json()), nlohmann::json("REP01"))
        << "a point of sale found by the search is the searcher's";
    mobile::DatabaseScope scope(device->mirvo);
    EXPECT_FALSE(SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(bare).empty()) << "its general data came down with it";
}

// The time-out withdraws the pending root while the worker still runs; the late worker may then only report a
// failure, never the point of sale.
TEST_F(PVDownloadEndToEnd, TheTimeOutTellsTheRepresentativeOnceAndTheLateWorkerOnlyAFailure) {
    PVRootView& s = searchAndChoose(known);
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::Clock::current().now());
    mobile::Clock::setCurrent(clock);
    s.descargarPdV(QString::fromStdString(known));
    clock->advance(std::chrono::seconds(PVDownload::kTimeoutSeconds));  // before the worker has reported
    shelltest::pump(1);
    EXPECT_FALSE(s.downloadTimeoutRunning());
    ASSERT_TRUE(waitUntil([&] { return !s.downloading(); }, 30000));
    shelltest::settle();
    const QStringList shown = alertTexts();
    EXPECT_EQ(shown.count("Mensaje / " + PVRootView::kDescargaTimeout), 1);
    for (const QString& a : shown) {
        if (!a.startsWith("Mensaje")) {
            EXPECT_EQ(a, "Error / " + PVRootView::kDescargaPerdida);
        }
    }
    EXPECT_TRUE(menu->calls.filter(QString::fromStdString(known)).size() <= 1) << "no download shown after the time-out";
    EXPECT_EQ(kit::viewWithTag(s.overlayHost(), PVRootView::kLoadingTag), nullptr);
    mobile::DatabaseScope scope(device->mirvo);
    auto root = SUP_MIRVOPDV::findByPrimaryKey(known);
    EXPECT_FALSE(root && root->isCreated()) << "no root left waiting as a pending creation";
}

}  // namespace
