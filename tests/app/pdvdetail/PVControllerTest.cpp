// The point-of-sale menu as a user drives it, over package databases filled as a synchronization delivers them:
// the summary menu re-targeted by the list (card and grouped menu, or the download), the grouped menu's rows and
// jump menus, the master menu opening panels through the shell's slots, history jumps, and the header card.
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZUIButton.h"
#include "app/dashboardbase/InformacionDeVentasClienteViewController.h"
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/pdv/PVRootView.h"
#include "app/pdvdetail/PVAgrupController.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/pdvdetail/PVHeaderRules.h"
#include "app/pdvdetail/PdvDetailScreens.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/ZPDVGenericDelegate.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

using shelltest::pump;
using shelltest::saveScreenshot;

// The list as far as the menu sees it.
class ListStandIn : public kit::ViewController, public PVControllerDelegate {
public:
    void descargarPdV(const QString& key) override { calls << QStringLiteral("descargar %1").arg(key); }
    void viewEnd() override { calls << QStringLiteral("viewEnd"); }
    kit::ViewController* getRoot() override { return this; }
    void willNavigateWithDetailController(kit::ViewController*, const kit::IndexPath& ip, const QString& key) override {
        calls << QStringLiteral("navegar %1,%2 %3").arg(ip.section).arg(ip.row).arg(key);
    }
    QStringList calls;
};

class MenuOwner : public PVAgrupControllerDelegate {
public:
    void selectRowForQELT(const kit::IndexPath&) override {}
    void selectRowForJOQ(const kit::IndexPath& ip) override { reported << QStringLiteral("%1,%2").arg(ip.section).arg(ip.row); }
    QString pdvKey() const override { return QStringLiteral("P1"); }
    QStringList reported;
};

class PVControllerTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        kit::AlertTestHook::reset();
        instant_ = std::make_unique<kit::Animation::Instant>();
        network_ = std::make_shared<foundation::Reachability>(std::make_shared<foundation::NotificationCenter>());
        network_->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
        ZNetworkUtils::setReachability(network_);
        services_ = std::make_shared<shelltest::FakeServices>();
        AppServices::install(services_);
        set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
        mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        joq_ = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path());
        PdvDetailScreens::install();
        PdVItemSeleccionado::getInstance().reset();

        testsupport::deliverRow<SUP_MIRVOFRENTE_VENTAS_CUST>(mirvo_.db, 1, [](SUP_MIRVOFRENTE_VENTAS_CUST& f) {
            f.setFRENTE_COD("FA");
            f.setFRENTE_DESC("Fidelizado Alto");
        });
        testsupport::deliverRow<SUP_MIRVOHORECA_CHANNEL_CUST>(mirvo_.db, 2, [](SUP_MIRVOHORECA_CHANNEL_CUST& h) {
            h.setHORECA_COD("01");
            h.setHORECA_DESC("Restaurante");
        });
        // P1 and P3 are held on the device; P2 is known only from the server search; P4 has a workflow open.
        held(10, "P1", "Bar Sol", "");
        held(11, "P3", "Bodega Tres", "");
        held(12, "P4", "Asador Cuatro", "X");
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD_EXT>(mirvo_.db, 20, [](SUP_MIRVOPDV_HEAD_EXT& h) {
            h.setPDV_KEY("P2");
            h.setNAME(std::string("Bar Lejano"));
            h.setCITY(std::string("Soria"));
            h.setSTREET(std::string("Calle Real, 2"));
            h.setPOSTAL_CODE(std::string("42001"));
            h.setFRENTE_COD(std::string("FA"));
            h.setFLAG_WF(std::string(""));
        });
        record(30, "P1", "01");
        record(31, "P3", "02");
        record(32, "P4", "01");
        relation(40, "P1", "REP01", "ZPDVJE");
        relation(41, "P4", "REP01", "ZPDVE1");
        testsupport::deliverRow<SUP_JOQ00CLIE_ACTIVOS>(joq_.db, 50, [](SUP_JOQ00CLIE_ACTIVOS& c) {
            c.setPDV("P1");
            c.setCODCLIE("C1");
            c.setDISTRIBUIDOR("D01");
            c.setVKORG("ES01");
            c.setVTWEG("10");
            c.setSPART("01");
        });
    }
    void TearDown() override {
        detail_.reset();
        ShellScreens::shared().reset();
        // Reads still running end before their databases close.
        shelltest::settle();
        PdVItemSeleccionado::getInstance().reset();
        joq_.close();
        mirvo_.close();
        AppServices::install(nullptr);
        ZNetworkUtils::setReachability(nullptr);
        kit::AlertTestHook::reset();
        apptest::SettingsTest::TearDown();
    }

    void held(std::int64_t k, const char* key, const char* name, const char* flagWF) {
        testsupport::deliverRow<SUP_MIRVOPDV>(mirvo_.db, k, [&](SUP_MIRVOPDV& p) { p.setPDV_KEY(key); });
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo_.db, k + 100, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(key);
            h.setNAME(std::string(name));
            h.setCITY(std::string("Madrid"));
            h.setHORECA_COD(std::string("01"));
            h.setFRENTE_COD(std::string("FA"));
            h.setSTREET("Calle Mayor, 1");
            h.setFLAG_WF(flagWF);
            h.setHORECA_TXT("");
            h.setFRENTE_TXT("");
        });
    }
    void record(std::int64_t k, const char* pdv, const char* tipologia) {
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ>(joq_.db, k, [&](SUP_JOQ00PDV_JOQ& r) {
            r.setPDV(pdv);
            r.setUSERID("REP01");
            r.setTIPOLOGIA(tipologia);
        });
    }
    void relation(std::int64_t k, const char* pdv, const char* user, const char* reltyp) {
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ_REL>(joq_.db, k, [&](SUP_JOQ00PDV_JOQ_REL& r) {
            r.setPDV(pdv);
            r.setUSERID(user);
            r.setRELTYP(reltyp);
        });
    }

    // The detail column with the summary menu on top of the home page, as the shell opens it.
    PVController& openSummary() {
        detail_ = std::make_unique<kit::NavigationController>(new kit::ViewController);
        detail_->view()->resize(704, 748);
        detail_->view()->show();
        auto* menu = dynamic_cast<PVController*>(ShellScreens::shared().pointOfSaleDetail(std::nullopt));
        EXPECT_NE(menu, nullptr);
        ShellNavigation::record(menu);
        detail_->pushViewController(menu, false);
        menu->setDelegate(&list_);
        pump();
        return *menu;
    }

    // Once the menu and its card have read the point of sale they show.
    static void settleOn(PVController& menu) {
        EXPECT_TRUE(shelltest::settleUntil([&] { return menu.loaded() && menu.header() && menu.header()->loaded(); }));
    }

    static int height(PVController& menu, int section) { return menu.heightForRowAtIndexPath(menu.tableView(), {section, 0}); }

    // A screen slot that notes "<name> <key>" in `opened` when it makes its screen (the history's keyless copy is
    // not noted).
    static auto noting(QStringList& opened, const char* name) {
        return [&opened, name](const PointOfSaleScreenRequest& r) -> kit::ViewController* {
            if (!r.pdvKey.isEmpty()) opened << QStringLiteral("%1 %2").arg(QLatin1String(name), r.pdvKey);
            return new kit::ViewController;
        };
    }
    // The master menu of P1 in its menu column, beside the detail column, the general information open.
    PVController* masterIn(kit::NavigationController& column) {
        auto* m = dynamic_cast<PVController*>(column.topViewController());
        m->setDetailNavigationController(detail_.get());
        m->setSelectedPath(kit::IndexPath{0, 0});
        column.view()->resize(320, 748);
        column.view()->show();
        settleOn(*m);
        return m;
    }

    std::unique_ptr<kit::Animation::Instant> instant_;
    std::shared_ptr<foundation::Reachability> network_;
    std::shared_ptr<shelltest::FakeServices> services_;
    testsupport::OpenDb mirvo_, joq_;
    std::unique_ptr<kit::NavigationController> detail_;
    ListStandIn list_;
};

TEST_F(PVControllerTest, SummaryMenuShowsTheCardAndMenuOrTheDownload) {
    PVController& menu = openSummary();
    EXPECT_EQ(menu.numberOfSections(menu.tableView()), 0);  // blank until the list picks a point of sale

    menu.addDataToDetail(QStringLiteral("P1"), false);
    settleOn(menu);
    EXPECT_EQ(menu.numberOfSections(menu.tableView()), 3);
    EXPECT_TRUE(menu.existePDV());
    EXPECT_EQ(PdVItemSeleccionado::getInstance().pkPDV(), QStringLiteral("P1"));
    EXPECT_EQ(PdVItemSeleccionado::getInstance().codCLIENTE(), QStringLiteral("C1"));
    ASSERT_NE(menu.header(), nullptr);
    ASSERT_NE(menu.agrup(), nullptr);
    EXPECT_EQ(menu.header()->valueText(0), QStringLiteral("P1"));
    EXPECT_EQ(menu.header()->valueText(2), QStringLiteral("Restaurante"));
    EXPECT_EQ(menu.header()->valueText(4), QStringLiteral("Fidelizado Alto"));
    EXPECT_EQ(PdVItemSeleccionado::getInstance().codFrenteCerveza(), QStringLiteral("FA"));
    EXPECT_EQ(height(menu, 1), 454);  // team leader on a typology 1
    EXPECT_EQ(height(menu, 2), 215);
    EXPECT_EQ(menu.downloadButton(), nullptr);
    saveScreenshot(*detail_->view(), QStringLiteral("pdvdetail-summary-menu"));
    // Drawn again and again, the menu keeps the card it read, the one on screen.
    PVHeaderController* card = menu.header();
    for (int i = 0; i < 10; ++i) menu.tableView()->reloadData();
    pump();
    EXPECT_EQ(menu.header(), card);
    EXPECT_EQ(menu.findChildren<PVHeaderController*>().size(), 1);
    EXPECT_TRUE(card->view()->isVisible());

    // A point of sale of the server search: the download in place of the grouped menu, a taller card.
    menu.addDataToDetail(QStringLiteral("P2"), true);
    menu.tableView()->reloadData();
    settleOn(menu);
    EXPECT_FALSE(menu.existePDV());
    ASSERT_NE(menu.downloadButton(), nullptr);
    EXPECT_EQ(menu.downloadButton()->currentTitle(), PVController::kDescargar);
    EXPECT_EQ(height(menu, 1), 504);  // the card of any role, 50 taller
    EXPECT_EQ(menu.header()->numberOfRowsInSection(menu.header()->tableView(), 0), 10);
    EXPECT_EQ(menu.header()->valueText(2), QStringLiteral("Calle Real, 2"));
    saveScreenshot(*detail_->view(), QStringLiteral("pdvdetail-summary-download"));

    // Connected: asked first, then handed to the list; not connected: try later; cancelling starts nothing.
    services_->status = AppServices::kStatusConnected;
    menu.downloadButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    auto alert = kit::AlertTestHook::topAlert();
    EXPECT_EQ(alert.message(), QStringLiteral("Esta seguro que quiere descargar el PdV: Bar Lejano"));
    kit::AlertTestHook::tap(alert, 0);
    EXPECT_TRUE(list_.calls.isEmpty());
    menu.descargarPdV();
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 1);
    EXPECT_EQ(list_.calls, QStringList{"descargar P2"});
    services_->status = 0;
    menu.descargarPdV();
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), PVController::kMasTarde);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    network_->setOverride(foundation::NetworkStatus::NotReachable);
    menu.descargarPdV();
    EXPECT_EQ(kit::AlertTestHook::topAlert().title(), PVController::kErrorConexion);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);

    // Empty again after a deduplication reload.
    menu.resetView();
    EXPECT_EQ(menu.numberOfSections(menu.tableView()), 0);
}

// A synchronization that makes the user the team leader of a client shows the menu of that role as soon as it
// ends, on the menu already on screen: the client's rows open, and the panels it opens know the new role.
TEST_F(PVControllerTest, AMenuOnScreenShowsTheRolesASynchronizationBrought) {
    PVController& menu = openSummary();
    menu.addDataToDetail(QStringLiteral("P3"), false);
    settleOn(menu);
    ASSERT_NE(menu.agrup(), nullptr);
    const kit::IndexPath clientRow{0, 1};
    ASSERT_TRUE(menu.agrup()->rowDisabled(clientRow)) << "a point of sale of typology 2 is no client";

    record(31, "P3", "01");
    relation(42, "P3", "REP01", "ZPDVJE");
    // As the application's synchronization handler tells it, from the synchronization's thread.
    foundation::NotificationCenter::defaultCenter().postOnMainThread(CallBackNotifications::kFinSincronizacion, nullptr, {},
                                                                     false);
    shelltest::settle();
    ASSERT_NE(menu.agrup(), nullptr);
    EXPECT_FALSE(menu.agrup()->rowDisabled(clientRow)) << "the menu kept the typology it was built with";
    // The panels it opens read the point of sale's roles from the selection.
    EXPECT_EQ(PdVItemSeleccionado::getInstance().tipologia(), 1);
    EXPECT_TRUE(PdVItemSeleccionado::getInstance().soy(0)) << "the selection does not know the user leads the team";
}

// The menu beside an open panel shows the entry that opened it, marked and in view, however far down the group
// lies in the short menu of the column: an entry of its own, an option of a jump menu, an expanded general row.
TEST_F(PVControllerTest, TheMenuBesideAPanelMarksTheOpenEntryInView) {
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    struct Case {
        kit::IndexPath selected, marked;
    };
    const Case cases[] = {{{8, 0}, {8, 0}}, {{5, 2}, {5, 0}}, {{1, 1}, {1, 0}}, {{0, 3}, {0, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected.section << "," << c.selected.row);
        PVAgrupController agrup;
        agrup.setContext(PVAgrupController::contextOf(PdVItemSeleccionado::getInstance()));
        agrup.setSelectedPath(c.selected);
        agrup.view()->resize(300, 130);
        agrup.view()->show();
        agrup.reloadShowingOpenRow();
        pump();
        kit::TableView* t = agrup.tableView();
        const QRect row = t->rectForRowAtIndexPath(c.marked, t->viewport());
        EXPECT_TRUE(t->viewport()->rect().contains(row)) << row.y() << " in " << t->viewport()->height();
        kit::TableViewCell* cell = t->cellForRowAtIndexPath(c.marked);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->backgroundColor(), QColor(211, 211, 211));
        int marked = 0;
        for (kit::TableViewCell* shown : t->visibleCells()) marked += shown->backgroundColor() == QColor(211, 211, 211);
        EXPECT_EQ(marked, 1);
    }
}

TEST_F(PVControllerTest, GroupedMenuGreysWhatDoesNotApplyAndJumpsThroughItsPopovers) {
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P3"));  // typology 2, no client
    MenuOwner owner;
    PVAgrupController agrup;
    agrup.setDelegate(&owner);
    agrup.setContext(PVAgrupController::contextOf(PdVItemSeleccionado::getInstance()));
    agrup.setSelectedPath(kit::IndexPath{0, 0});
    agrup.view()->resize(300, 600);
    agrup.view()->show();
    agrup.tableView()->reloadData();
    pump();
    EXPECT_EQ(agrup.tableView()->numberOfRowsInSection(0), 8);
    for (const kit::IndexPath ip : {kit::IndexPath{0, 1}, kit::IndexPath{0, 6}, kit::IndexPath{1, 0}, kit::IndexPath{7, 0}}) {
        agrup.didSelectRowAtIndexPath(agrup.tableView(), ip);
        EXPECT_TRUE(agrup.rowDisabled(ip)) << ip.section << "," << ip.row;
    }
    EXPECT_TRUE(owner.reported.isEmpty());
    agrup.didSelectRowAtIndexPath(agrup.tableView(), {0, 4});
    EXPECT_EQ(owner.reported, QStringList{"0,4"});
    saveScreenshot(*agrup.view(), QStringLiteral("pdvdetail-grouped-menu-typology-2"));

    // The sales jump menu: its first option greyed for typology 2; an option closes the popover, then reports.
    agrup.didSelectRowAtIndexPath(agrup.tableView(), {5, 0});
    ASSERT_NE(agrup.popoverControl(), nullptr);
    auto* sales = dynamic_cast<InformacionDeVentasViewController*>(agrup.popoverControl()->contentViewController());
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->optionsNames().size(), 3);
    sales->didSelectRowAtIndexPath(sales->tableView(), {0, 0});
    EXPECT_EQ(owner.reported.size(), 1);
    kit::PopoverController* shown = agrup.popoverControl();
    sales->didSelectRowAtIndexPath(sales->tableView(), {0, 2});
    EXPECT_EQ(owner.reported.last(), QStringLiteral("5,2"));
    EXPECT_EQ(agrup.popoverControl(), nullptr);
    (void)shown;
    pump();

    // A point of sale with a client: the client jump menu.
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    agrup.setContext(PVAgrupController::contextOf(PdVItemSeleccionado::getInstance()));
    agrup.tableView()->reloadData();
    agrup.didSelectRowAtIndexPath(agrup.tableView(), {1, 0});
    ASSERT_NE(agrup.popoverControl(), nullptr);
    auto* client = dynamic_cast<InformacionDeVentasClienteViewController*>(agrup.popoverControl()->contentViewController());
    ASSERT_NE(client, nullptr);
    client->didSelectRowAtIndexPath(client->tableView(), {0, 1});
    EXPECT_EQ(owner.reported.last(), QStringLiteral("1,1"));
}

// The client group's jump menu leads to the back end's financial situation and commercial conditions of the point
// of sale, in this edition as in the other.
TEST_F(PVControllerTest, TheClientGroupOpensTheFinancialViews) {
    PVController& summary = openSummary();
    summary.addDataToDetail(QStringLiteral("P1"), false);
    settleOn(summary);
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    QStringList opened;
    ShellScreens& screens = ShellScreens::shared();
    screens.pointOfSaleFinancialSituation = noting(opened, "situation");
    screens.pointOfSaleCommercialConditions = noting(opened, "conditions");
    kit::NavigationController column(new PVController(true, QStringLiteral("P1")));
    PVController* m = masterIn(column);
    const struct {
        int option;
        const char* title;
        const char* opens;
    } options[] = {{3, "Situación Financiera", "situation P1"}, {4, "Condiciones Comerciales", "conditions P1"}};
    for (const auto& o : options) {
        SCOPED_TRACE(o.title);
        ASSERT_TRUE(m->agrup());
        m->agrup()->tableView()->tapRowAtIndexPath({1, 0});
        pump();
        ASSERT_NE(m->agrup()->popoverControl(), nullptr);
        auto* client =
            dynamic_cast<InformacionDeVentasClienteViewController*>(m->agrup()->popoverControl()->contentViewController());
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->optionsNames().value(o.option), QString::fromUtf8(o.title));
        client->tableView()->tapRowAtIndexPath({0, o.option});
        pump();
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_EQ(opened.last(), QString::fromUtf8(o.opens));
        if (detail_->presentedViewController()) detail_->dismissViewController(false);
        detail_->popToRootViewController(false);
        pump();
    }
    EXPECT_EQ(m->agrup()->tableView()->numberOfSections(), 9) << "the nine groups, in every edition";
}

TEST_F(PVControllerTest, MasterMenuOpensPanelsThroughTheShellAndJumpsBackInTheHistory) {
    PVController& summary = openSummary();
    summary.addDataToDetail(QStringLiteral("P1"), false);
    settleOn(summary);
    QStringList opened;
    ShellScreens& screens = ShellScreens::shared();
    screens.pointOfSaleGeneralInformation = [&](const PointOfSaleScreenRequest& r) -> kit::ViewController* {
        opened << QStringLiteral("general %1 %2").arg(r.pdvKey).arg(r.popShowController != nullptr);
        return new kit::ViewController;
    };
    screens.pointOfSaleOrigins = [&](const PointOfSaleScreenRequest& r) -> kit::ViewController* {
        opened << QStringLiteral("origins %1 %2").arg(r.pdvKey).arg(r.menu != nullptr);
        return new kit::ViewController;
    };
    // The summary menu opens only the general information; the list is told and the panel is recorded.
    const auto before = ZSettingController::navViewControllers().size();
    summary.selectRowForJOQ({0, 4});
    EXPECT_TRUE(opened.isEmpty());
    summary.selectRowForJOQ({0, 0});
    pump();
    EXPECT_EQ(opened, QStringList{"general P1 1"});
    EXPECT_EQ(list_.calls, QStringList{"navegar 0,0 P1"});
    EXPECT_EQ(ZSettingController::navViewControllers().size(), before + 1);
    EXPECT_EQ(detail_->viewControllers().size(), 3);

    // The master menu in the menu column opens a sub-panel on the detail column; an empty slot opens nothing.
    kit::NavigationController column(new PVController(true, QStringLiteral("P1")));
    PVController* m = masterIn(column);
    EXPECT_EQ(height(*m, 1), 498);
    EXPECT_EQ(height(*m, 2), 150);
    saveScreenshot(*column.view(), QStringLiteral("pdvdetail-master-menu"));
    m->selectRowForJOQ({0, 4});
    pump();
    EXPECT_EQ(opened.last(), QStringLiteral("origins P1 1"));
    EXPECT_EQ(detail_->viewControllers().size(), 4);
    m->selectRowForJOQ({0, 5});  // no status panel built into the application yet
    pump();
    EXPECT_EQ(detail_->viewControllers().size(), 4);

    // A jump to entry 2 of four pops one panel; the jump flag is down once the columns have settled.
    ZSettingController::removeAllObjects();
    for (const char* kind : {"NavigationController", "PVController", "PVGeneralInformation", "PVOrigin"})
        ZSettingController::addController(ScreenDescriptor{QString::fromLatin1(kind), {}, {}});
    ASSERT_EQ(ZSettingController::navViewControllers().size(), 4);
    m->setPile(false);
    m->navigateToIndex(2);
    shelltest::waitUntil([&] { return !m->pile(); });
    EXPECT_FALSE(m->pile());
    EXPECT_EQ(detail_->viewControllers().size(), 3);

    // A panel over the summary menu in one step, and never past the root when no menu lies on the stack.
    auto* panel = new kit::ViewController;
    m->pushOverMenu(detail_.get(), panel);
    ASSERT_GE(detail_->viewControllers().size(), 2);
    EXPECT_EQ(detail_->topViewController(), panel);
    EXPECT_EQ(detail_->viewControllers().at(detail_->viewControllers().size() - 2), &summary);
    kit::NavigationController plain(new kit::ViewController);
    plain.pushViewController(new kit::ViewController, false);
    plain.pushViewController(new kit::ViewController, false);
    m->pushOverMenu(&plain, new kit::ViewController);
    EXPECT_EQ(plain.viewControllers().size(), 2);
    detail_->popViewController(false);

    // Entry 0: both columns back to their roots, the history down to its first entry.
    m->navigateToIndex(0);
    shelltest::waitUntil([&] { return !m->pile(); });
    EXPECT_EQ(ZSettingController::navViewControllers().size(), 1);
    EXPECT_EQ(detail_->viewControllers().size(), 1);
    EXPECT_FALSE(m->pile());
    pump();
}

TEST_F(PVControllerTest, HeaderCardStatesAndItsObserversEndWithIt) {
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P4"));
    struct OwnerStandIn : PVHeaderControllerDelegate {
        void showLoadingViewWithText(const QString&) override {}
        void hideLoadingView() override {}
        bool puedeModificarFrente(const QString&) override { return true; }
        bool flagWFActivo() override { return workflow; }
        void mostrarWorkFlow() override { ++workflows; }
        bool workflow = false;
        int workflows = 0;
    } owner;
    // The status row's text, and "[WorkFlow]" or "[WorkFlow off]" for its button.
    auto statusText = [](PVHeaderController& card) {
        const int row = PVHeaderRules::statusRow(card.existePDV());
        std::unique_ptr<kit::TableViewCell> cell(card.cellForRowAtIndexPath(card.tableView(), {0, row}));
        QString text = cell->textLabel()->text();
        for (auto* label : cell->contentView()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly)) text += label->text();
        if (card.workflowButton())
            text += card.workflowButton()->isEnabled() ? QStringLiteral("[WorkFlow]") : QStringLiteral("[WorkFlow off]");
        return text;
    };
    {
        PVHeaderController card(kit::TableViewStyle::Grouped, QStringLiteral("P4"), false);
        card.setDelegate(&owner);
        card.view()->resize(640, 500);
        card.view()->show();
        ASSERT_TRUE(shelltest::settleUntil([&] { return card.loaded(); }));
        EXPECT_EQ(statusText(card), QStringLiteral("[WorkFlow off]"));  // a coffee specialist, not the team leader
        owner.workflow = true;
        card.tableView()->reloadData();
        pump();
        EXPECT_EQ(statusText(card), PVHeaderRules::kActividadesAbiertasDescargado + QStringLiteral("[WorkFlow off]"));
        EXPECT_NE(card.segmentationButton(), nullptr);
        saveScreenshot(*card.view(), QStringLiteral("pdvdetail-header-workflow-open"));
        // A queued non-beer change reloads the card.
        const int built = card.tableView()->createdCellCount();
        shelltest::post(PVHeaderController::kChangeInitNC);
        shelltest::settle();
        EXPECT_GT(card.tableView()->createdCellCount(), built);
    }
    // Gone with its card: nothing answers any more.
    shelltest::post(PVHeaderController::kChangeSuccessNC);
    pump();

    PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    PVHeaderController root(kit::TableViewStyle::Grouped, QStringLiteral("P1"), false);
    root.setIsRoot(true);
    root.setDelegate(&owner);
    owner.workflow = false;
    root.view()->resize(640, 560);
    root.view()->show();
    ASSERT_TRUE(shelltest::settleUntil([&] { return root.loaded(); }));
    EXPECT_EQ(root.numberOfRowsInSection(root.tableView(), 0), 10);
    EXPECT_EQ(root.segmentationButton(), nullptr);
    EXPECT_EQ(statusText(root), QStringLiteral("[WorkFlow]"));  // team leader on a typology 1
    root.tableView()->reloadData();
    pump();
    ASSERT_NE(root.workflowButton(), nullptr);
    root.workflowButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    EXPECT_EQ(owner.workflows, 1);
    saveScreenshot(*root.view(), QStringLiteral("pdvdetail-header-root-form"));

    PVHeaderController search(kit::TableViewStyle::Grouped, QStringLiteral("P2"), true);
    search.setDelegate(&owner);
    search.view()->resize(640, 560);
    search.view()->show();
    ASSERT_TRUE(shelltest::settleUntil([&] { return search.loaded(); }));
    EXPECT_FALSE(search.existePDV());
    EXPECT_EQ(search.locatorButton(), nullptr);
    EXPECT_EQ(search.valueText(3), QStringLiteral("42001"));
    saveScreenshot(*search.view(), QStringLiteral("pdvdetail-header-server-search"));
}

TEST_F(PVControllerTest, TheLocatorShowsWhatTheCardReadOfThePointOfSaleItShowsNow) {
    const auto address = [this](std::int64_t k, const char* pdv, const char* street, const char* lat) {
        testsupport::deliverRow<SUP_MIRVOPDV_ADDRESS>(mirvo_.db, k, [&](SUP_MIRVOPDV_ADDRESS& a) {
            a.setBP_NUMBER(pdv);
            a.setADDRNUMBER(std::to_string(k));
            a.setSTANDARDADDRESS(std::string("X"));
            a.setSTREET(std::string(street));
            a.setLATITUDE(mobile::Decimal::fromText(lat));
            a.setLONGITUDE(mobile::Decimal::fromText("-3.70379012"));
        });
    };
    address(60, "P1", "Calle Mayor 1", "40.41677512");
    address(61, "P3", "Gran Vía 28", "41.65606123");
    PVHeaderController card(kit::TableViewStyle::Grouped, QStringLiteral("P1"), false);
    card.view()->resize(704, 500);
    card.view()->show();
    struct Case {
        const char* pdv;
        const char* name;
        const char* street;
        const char* lat;
    };
    // The second row re-targets the card: its locator must not be the first point of sale's.
    for (const Case& c :
         {Case{"P1", "Bar Sol", "Calle Mayor 1", "40.41677512"}, Case{"P3", "Bodega Tres", "Gran Vía 28", "41.65606123"}}) {
        card.setPdvKey(QString::fromLatin1(c.pdv));
        ASSERT_TRUE(shelltest::settleUntil([&] { return card.loaded(); })) << c.pdv;
        card.tableView()->reloadData();
        pump();
        ASSERT_NE(card.locatorButton(), nullptr) << c.pdv;
        {
            testsupport::StatementCount count({mirvo_.db.get(), joq_.db.get()});
            card.locatorButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
            pump();
            EXPECT_EQ(count.count(), 0) << c.pdv << ": " << count.first();
        }
        ASSERT_NE(card.locatorPopover(), nullptr);
        auto* map = qobject_cast<ZLocalViewController*>(card.locatorPopover()->contentViewController());
        ASSERT_NE(map, nullptr) << c.pdv;
        EXPECT_EQ(map->pdvKey(), QString::fromLatin1(c.pdv));
        EXPECT_EQ(map->pdvName(), std::optional<QString>(QString::fromUtf8(c.name)));
        EXPECT_EQ(map->pdvStreet(), QString::fromUtf8(c.street));
        ASSERT_TRUE(map->lat()) << c.pdv;
        EXPECT_EQ(map->lat()->toString(), c.lat);
        card.locatorPopover()->dismissPopover(false);
        pump();
    }
}

TEST_F(PVControllerTest, ListRowOpensTheMenuAndItsEntries) {
    PVController& menu = openSummary();
    PointOfSaleListOptions options;
    options.detailNavigation = detail_.get();
    PVRootView list(options);
    list.view()->resize(320, 748);
    list.loadViewIfNeeded();
    list.viewWillAppear(false);
    list.tableView()->resize(320, 638);
    list.tableView()->reloadData();
    list.view()->show();
    shelltest::settle();                                                    // the list is read off the main thread
    EXPECT_EQ(menu.delegate(), static_cast<PVControllerDelegate*>(&list));  // the list found the menu

    // Tapping the list's row of "Bar Sol" fills the menu with its card and grouped menu.
    std::optional<kit::IndexPath> barSol;
    for (int sec = 0; sec < list.tableView()->numberOfSections(); ++sec)
        for (int r = 0; r < list.tableView()->numberOfRowsInSection(sec); ++r)
            if (auto row = list.rowObject({sec, r}); row && row->PDV_KEY() == "P1") barSol = kit::IndexPath{sec, r};
    ASSERT_TRUE(barSol.has_value());
    list.tableView()->tapRowAtIndexPath(*barSol);
    settleOn(menu);
    EXPECT_EQ(menu.key(), QStringLiteral("P1"));
    ASSERT_NE(menu.agrup(), nullptr);

    // Its entries: the general information opens through the shell; a greyed entry reports nothing.
    QStringList opened;
    ShellScreens::shared().pointOfSaleGeneralInformation = [&](const PointOfSaleScreenRequest& r) -> kit::ViewController* {
        opened << r.pdvKey;
        return new kit::ViewController;
    };
    menu.agrup()->tableView()->tapRowAtIndexPath({0, 0});
    pump();
    EXPECT_EQ(opened, QStringList{"P1"});
    EXPECT_EQ(detail_->viewControllers().size(), 3);
    menu.setDelegate(nullptr);
}

TEST_F(PVControllerTest, SummaryMenuLeavingRemovesOnlyItsOwnHistoryEntry) {
    auto history = [](const QStringList& kinds) {
        ZSettingController::removeAllObjects();
        for (const auto& kind : kinds) ZSettingController::addController(ScreenDescriptor{kind, {}, {}});
    };
    auto kinds = [] {
        QStringList out;
        for (const auto& e : ZSettingController::navViewControllers()) out << e.kind;
        return out;
    };
    PVController menu;
    menu.setDelegate(&list_);
    // An unrecorded screen left the newest entry to another screen: it stays.
    history({"NavigationController", "PVController", "ZAlertList"});
    menu.viewDidDisappear(false);
    EXPECT_EQ(kinds(), (QStringList{"NavigationController", "PVController", "ZAlertList"}));
    history({"NavigationController", "PVController"});
    menu.viewDidDisappear(false);
    EXPECT_EQ(kinds(), QStringList{"NavigationController"});
    // A navigation of its own under way keeps it.
    history({"NavigationController", "PVController"});
    menu.configurarNavegacion();
    menu.viewDidDisappear(false);
    EXPECT_EQ(kinds(), (QStringList{"NavigationController", "PVController"}));
}

TEST_F(PVControllerTest, MenuCopiesForThePanelsPopovers) {
    PVController menu(true, QStringLiteral("P2"), true);
    menu.setSelectedPath(kit::IndexPath{7, 0});
    kit::NavigationController detail(new kit::ViewController);
    menu.setDetailNavigationController(&detail);
    // What a detail panel asks its owner for: a root copy of the same point of sale, server-search head kept.
    ZPDVGenericDelegate* owner = &menu;
    std::unique_ptr<kit::ViewController> copy(owner->getRootViewForGeneric());
    auto* pv = dynamic_cast<PVController*>(copy.get());
    ASSERT_NE(pv, nullptr);
    EXPECT_TRUE(pv->isRoot());
    EXPECT_TRUE(pv->extended());
    EXPECT_EQ(pv->pdvKey(), QStringLiteral("P2"));
    EXPECT_EQ(pv->selectedPath(), (kit::IndexPath{7, 0}));
    EXPECT_EQ(pv->detailNavigationController(), &detail);
    EXPECT_FALSE(pv->popShow());
    dynamic_cast<ZPopOverContent*>(pv)->itsPopOver();
    EXPECT_TRUE(pv->popShow());
    // A menu that handed a copy to a popover no longer takes the detail column back when it leaves.
    std::unique_ptr<PVController> handed(menu.getRoot());
    EXPECT_TRUE(menu.popShow());
    EXPECT_TRUE(handed->popShow());
    EXPECT_TRUE(handed->isRoot());
}

TEST_F(PVControllerTest, QeltMenuOpensItsScreensAndTheCommercialTermsOutsideProduction) {
    PVController& summary = openSummary();
    summary.addDataToDetail(QStringLiteral("P1"), false);
    settleOn(summary);
    // Every slot the QELT rows reach tells which one opened.
    QStringList opened;
    ShellScreens& screens = ShellScreens::shared();
    const auto slot = [&opened](const char* name) { return noting(opened, name); };
    screens.pointOfSaleGeneralInformation = slot("general");
    screens.pointOfSaleActivities = slot("activities");
    screens.pointOfSaleAgreements = slot("agreements");
    screens.pointOfSaleCommTermsMain = slot("commTermsMain");
    screens.pointOfSaleCommTerms = slot("commTerms");
    screens.pointOfSaleInstalledBase = slot("installedBase");
    screens.pointOfSaleMonthlySales = slot("monthlySales");
    screens.pointOfSaleActivations = slot("activations");
    screens.pointOfSaleAlerts = [&](const QString& key) -> kit::ViewController* {
        opened << QStringLiteral("alerts %1").arg(key);
        return new kit::ViewController;
    };

    kit::NavigationController column(new PVController(true, QStringLiteral("P1")));
    PVController* m = masterIn(column);
    // Back to a bare detail column and no screen presented over it.
    auto settle = [&] {
        if (detail_->presentedViewController()) detail_->dismissViewController(false);
        detail_->popToRootViewController(false);
        pump();
    };
    const struct {
        bool production;
        QStringList expected;
    } editions[] = {
        {true,
         {"general P1", "activities P1", "agreements P1", "installedBase P1", "monthlySales P1", "activations P1", "alerts P1"}},
        {false,
         {"general P1", "activities P1", "commTermsMain P1", "installedBase P1", "monthlySales P1", "activations P1",
          "alerts P1"}},
    };
    // A screen pushed in the detail column highlights the grouped menu's row of its group, not the row at the
    // rule's own section.
    const std::optional<kit::IndexPath> highlighted[] = {kit::IndexPath{0, 0}, kit::IndexPath{2, 0}, std::nullopt,
                                                         std::nullopt,         std::nullopt,         kit::IndexPath{7, 0},
                                                         kit::IndexPath{8, 0}};
    for (const auto& edition : editions) {
        opened.clear();
        for (int section = 0; section <= 7; ++section) {
            m->setSelectedPath(kit::IndexPath{0, 0});
            m->selectRowForQELT(kit::IndexPath{section, 0}, edition.production);
            pump();
            if (section < 7 && highlighted[section]) {
                EXPECT_EQ(m->selectedPath(), highlighted[section]) << "section " << section;
            }
            settle();
        }
        EXPECT_EQ(opened, edition.expected) << "production " << edition.production;
    }
    // The dashboards' buttons open the screen they name, not the screen at the other edition's menu position.
    using H = PVMenuRules::Handler;
    const struct {
        H handler;
        const char* expected;
    } buttons[] = {{H::VentasMensual, "monthlySales P1"},
                   {H::IB, "installedBase P1"},
                   {H::Actividades, "activities P1"},
                   {H::PVGenInf, "general P1"}};
    for (const auto& b : buttons) {
        opened.clear();
        m->openFromDashboard(b.handler, true, true);
        pump();
        settle();
        EXPECT_EQ(opened, QStringList{QString::fromLatin1(b.expected)});
    }
    // "Actividades" of a dashboard highlights "Actividades" in either edition.
    for (const bool qelt : {false, true}) {
        m->setSelectedPath(kit::IndexPath{0, 0});
        m->openFromDashboard(H::Actividades, qelt, true);
        pump();
        EXPECT_EQ(m->selectedPath(), (kit::IndexPath{2, 0})) << "qelt " << qelt;
        settle();
    }

    // The commercial-terms home asks the menu for the list of conditions.
    opened.clear();
    m->metodoDelegadoCommTerms();
    pump();
    EXPECT_EQ(opened, QStringList{"commTerms P1"});
    EXPECT_EQ(ZSettingController::statusNav().value_or(QString()), ZSettingController::kNavModal);
    settle();
}

// The master menu keeps its place. Scrolled with the wheel, it stays the same menu where the user left it when a
// synchronization ends and when it comes back after a save, and the next press lands on the row under the pointer.
TEST_F(PVControllerTest, TheMasterMenuKeepsItsScrollPlaceAndTheRowUnderThePointer) {
    PVController& summary = openSummary();
    summary.addDataToDetail(QStringLiteral("P1"), false);
    settleOn(summary);
    kit::NavigationController column(new PVController(true, QStringLiteral("P1")));
    PVController* m = masterIn(column);
    QPointer<PVAgrupController> agrup = m->agrup();
    ASSERT_TRUE(agrup);
    kit::TableView* t = agrup->tableView();
    ASSERT_GT(t->contentSize().height(), t->height()) << "the menu has rows below its fold";
    QWidget* viewport = t->viewport();
    const QPoint at(60, viewport->height() - 30);
    QWheelEvent wheel(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, -120 * 2), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    const int offset = t->contentOffset().y();
    ASSERT_GT(offset, 0) << "the wheel scrolled the menu";
    const auto under = t->indexPathForRowAtPoint(at + t->contentOffset());
    ASSERT_TRUE(under);

    const struct {
        const char* what;
        std::function<void()> redraw;
    } redraws[] = {
        {"a synchronization ends",
         [] {
             foundation::NotificationCenter::defaultCenter().postOnMainThread(CallBackNotifications::kFinSincronizacion, nullptr,
                                                                              {}, false);
         }},
        {"it comes back on screen after a panel's save", [m] { m->viewWillAppear(false); }},
    };
    for (const auto& r : redraws) {
        SCOPED_TRACE(r.what);
        r.redraw();
        shelltest::settle();
        ASSERT_EQ(m->agrup(), agrup.data()) << "the menu was made anew, at its top";
        EXPECT_EQ(t->contentOffset().y(), offset);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &press);
        kit::TableViewCell* pressed = t->cellForRowAtIndexPath(*under);
        EXPECT_TRUE(pressed && pressed->isHighlighted()) << "the press lands on another row than the one under the pointer";
        QMouseEvent cancel(QEvent::MouseButtonRelease, QPointF(-500, -500), viewport->mapToGlobal(QPointF(-500, -500)),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(0, 40)), viewport->mapToGlobal(QPointF(at + QPoint(0, 40))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);  // a drag: the press opens nothing
        QApplication::sendEvent(viewport, &cancel);
        t->setContentOffset(QPoint(0, offset));
    }
}

// A point of sale that a synchronization takes off the device is told to the user, whichever of the detail's reads
// found it there: the menu's own, or the card's while the menu's first read had found it absent.
TEST_F(PVControllerTest, APointOfSaleTakenOffTheDeviceIsToldAfterAnyEarlierReadFoundIt) {
    PVController& menu = openSummary();
    menu.addDataToDetail(QStringLiteral("P2"), true);
    settleOn(menu);
    ASSERT_FALSE(menu.existePDV()) << "the menu's read found it absent";
    ASSERT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    // The card's read found it on the device (it arrived meanwhile); the menu's read at the next end finds it gone.
    menu.cardRead(QStringLiteral("P2"), PVHeadFacts::kRootHeld);
    foundation::NotificationCenter::defaultCenter().postOnMainThread(CallBackNotifications::kFinSincronizacion, nullptr, {},
                                                                     false);
    shelltest::settle();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1) << "the user is not told the point of sale left the device";
    EXPECT_FALSE(menu.existePDV());
    // Told once: the next read that finds it gone says nothing more.
    kit::AlertView(kit::AlertTestHook::visibleAlerts().front()).dismissWithClickedButtonIndex(0, false);
    menu.cardRead(QStringLiteral("P3"), PVHeadFacts::kNothingHeld);
    foundation::NotificationCenter::defaultCenter().postOnMainThread(CallBackNotifications::kFinSincronizacion, nullptr, {},
                                                                     false);
    shelltest::settle();
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
}

}  // namespace
