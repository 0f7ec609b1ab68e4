// Every screen opens the way a user opens it, in the edition this build was configured for: the application's
// areas installed by the function the application itself calls, a device synchronized with the stand-in, and the
// walk taps every button of the menu column, every row of a point of sale's menu (the rows of its jump menus
// included), every button of its header card, every jump button of the dashboards they open and every row of a
// distributor's menu. The menus themselves say what there is to tap; the road table says where each control must
// lead in each edition, so a new control without a road fails, and so does a road that no control took.
#include "WalkFixture.h"

#include "app/ApplicationScreens.h"
#include "app/agenda/ZWeekCalendar.h"
#include "app/alerts/MainTableViewController.h"
#include "app/common/ZUIButton.h"
#include "app/commterms/ZCommTermsMain.h"
#include "app/dashboardbase/InformacionDeVentasMenu.h"
#include "app/dashboards/DISTCuadroMandoViewController.h"
#include "app/distributors/DSTBRootView.h"
#include "app/distributors/DSTRBComment.h"
#include "app/distributors/DSTRBDAgrup.h"
#include "app/distributors/DSTRBDetail.h"
#include "app/pdv/PVRootView.h"
#include "app/pdvdetail/PVAgrupRules.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvpanels/PVActivities.h"
#include "app/pdvpanels/PVContact.h"
#include "app/pdvpanels/PVGeneralInformation.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZStatusContainer.h"
#include "app/shell/ZStatusControlView.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/controls/Label.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewController.h"

namespace walk {

// What each walk roughly costs on one core, in seconds: the point of sale's walk costs more than the others together,
// so its shard holds nothing else.
const testsupport::ShardWeights walkCosts{
    {"NavigationWalkTest.EveryRowOfAPointOfSalesMenuAndEveryJumpOfItsDashboards", 20},
    {"NavigationWalkTest.EveryButtonOfTheMenuColumnOpensItsScreen", 5},
    {"NavigationWalkTest.TheHomePanesListsAndItsStatusPanel", 3},
    {"NavigationWalkTest.AnotherPointOfSaleChosenInTheListReplacesWhatEveryEntryShowed", 3},
    {"NavigationWalkTest.EveryRowOfADistributorsMenu", 3},
    {"NavigationWalkTest.TheMasterMenuLeavingTakesTheDetailColumnBackFromWhateverTopsIt", 2},
    {"NavigationWalkTest.TheListMarksNoRowBeforeAPickAndThenTheOneShown", 1.5},
    {"HeldUprightWalkTest.EachPanelsMenuPopoverOpensTheRowsOfThePointOfSale", 1},
    {"HeldUprightWalkTest.ADistributorsDashboardOpenedFromThePanelsMenuCopyLeavesTheColumns", 1},
};

TEST_F(NavigationWalkTest, EveryButtonOfTheMenuColumnOpensItsScreen) {
    walked = Walk::Menu;
    const auto entries = RootViewController::menuEntries(kAppType, kAppGes);
    ASSERT_FALSE(entries.isEmpty());
    for (const auto& entry : entries) {
        showMenuColumn();
        step(QStringLiteral("menu:") + entry.caption, entry.caption, [&] { tapMenuEntry(entry.caption); });
    }
    EXPECT_GT(opened, 0);
    walkAgendaVisit();
    walkListSearch();
    walkServerSearch();
    walkDeduplication();
}

TEST_F(NavigationWalkTest, EveryRowOfAPointOfSalesMenuAndEveryJumpOfItsDashboards) {
    walked = Walk::PointOfSale;
    ASSERT_NE(openPointOfSale(), nullptr);
    ASSERT_TRUE(detailColumn()->topViewController()->inherits("PVGeneralInformation"));

    // The general information's own rows, as the screen says which of its rows are ways on.
    for (const kit::IndexPath& row : generalInformationOptions()) {
        auto* shown = qobject_cast<kit::TableViewController*>(detailColumn()->topViewController());
        step(QStringLiteral("geninf:%1.%2").arg(row.section).arg(row.row), rowText(shown ? shown->tableView() : nullptr, row),
             [this, row] {
                 auto* info = qobject_cast<kit::TableViewController*>(detailColumn()->topViewController());
                 ASSERT_TRUE(info && info->inherits("PVGeneralInformation"))
                     << NavigationWalk::kindOf(detailColumn()->topViewController());
                 info->tableView()->tapRowAtIndexPath(row);
             });
    }

    // The menu's entries say what there is to tap, and the grouped menu shows just those: the general-information
    // group first, while it is open.
    PVController* m = shownMenu();
    ASSERT_TRUE(m && m->agrup());
    const std::vector<kit::IndexPath> entries = pdvMenuRows();
    EXPECT_EQ(entries, shownRows(m->agrup()->tableView()));
    ASSERT_EQ(std::count_if(entries.begin(), entries.end(), [](const kit::IndexPath& p) { return p.section == 0; }),
              PVAgrupRules::kFilasInformacionGeneral);
    for (const kit::IndexPath& entry : entries) {
        const QString path = pdvRoad(entry);
        ensureMaster();
        PVController* shown = shownMenu();
        ASSERT_TRUE(shown && shown->agrup());
        if (shown->agrup()->rowDisabled(entry)) {
            ADD_FAILURE() << path.toStdString() << " is disabled for the demo point of sale";
            continue;
        }
        const QString title = rowText(shown->agrup()->tableView(), entry);
        if (!PVAgrupRules::opensJumpMenu(entry)) {
            step(path, title, [this, entry] { tapPdvEntry(entry, std::nullopt); });
            continue;
        }
        tapPdvEntry(entry, std::nullopt);
        shelltest::pump();
        InformacionDeVentasMenu* menu = visibleJumpMenu();
        ASSERT_NE(menu, nullptr) << path.toStdString() << " shows no jump menu";
        const QStringList options = menu->optionsNames();
        if (kit::PopoverController* popover = shown->agrup()->popoverControl()) popover->dismissPopover(false);
        for (int o = 0; o < options.size(); ++o) {
            ensureMaster();
            step(pdvRoad(entry, o), optionLabel(title, options.at(o)), [this, entry, o] { tapPdvEntry(entry, o); });
        }
    }

    walkHeaderCard();
    walkActivities();
    walkActivations();
    walkContactDetail();
    walkComment();
    walkFinancialViews();
    if (const Road* e = roadOf(pdvRoad(kit::IndexPath{3, 0})); e && e->kind && std::string_view(e->kind) == "ZCommTermsMain")
        walkCommTermsHome();
    walkAgreementCard();

    ASSERT_FALSE(dashboards.isEmpty());
    const QStringList presented = dashboards;
    for (const QString& dashboard : presented) {
        SCOPED_TRACE(dashboard.toStdString());
        const auto named = pdvEntryOf(dashboard);
        ASSERT_TRUE(named) << dashboard.toStdString() << " names no row of the menu";
        const auto [entry, option] = *named;
        walkDashboardJumps(dashboard, [this, entry, option] { tapPdvEntry(entry, option); });
    }
    walkSurvey();
    walkVisitClosing();
    walkSegmentation();
    walkVolumePotential();
    walkInstalledBaseOrder();
    walkHistory();
    EXPECT_GT(opened, 10);
}

TEST_F(NavigationWalkTest, TheHomePanesListsAndItsStatusPanel) {
    walked = Walk::Home;
    DetailViewController* home = pane();
    ASSERT_NE(home, nullptr);
    // Each list from its tab shows rows of the demo data, and its first row opens what it names.
    const struct {
        const char* path;
        void (DetailViewController::*tab)();
        HomePaneList* (DetailViewController::*list)() const;
    } lists[] = {
        {"home:alerts", &DetailViewController::changeViewToAlert, &DetailViewController::mAlerts},
        {"home:tasks", &DetailViewController::changeViewToTareas, &DetailViewController::mTareas},
        {"home:notices", &DetailViewController::changeViewToAvisos, &DetailViewController::mAvisos},
    };
    ASSERT_EQ(std::size(lists), DetailViewController::kTabs.size()) << "a tab of the home pane has no road here";
    for (const auto& l : lists) {
        SCOPED_TRACE(l.path);
        (home->*l.tab)();
        NavigationWalk::settle();
        HomePaneList* list = (home->*l.list)();
        ASSERT_NE(list, nullptr);
        auto* screen = qobject_cast<kit::TableViewController*>(list->viewController());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(NavigationWalk::showsRows(screen)) << l.path << " shows no rows of the demo data";
        if (!NavigationWalk::showsRows(screen)) continue;
        walker->setEmbeddedHost(screen);
        if (auto* alerts = qobject_cast<MainTableViewController*>(screen)) {
            // The alerts stand in strips by priority: the first alert of the first strip that has one, and the
            // whole strip from its heading.
            const auto firstStrip = [alerts]() -> std::optional<int> {
                for (int section = 0; section < 4; ++section) {
                    alerts->showDetailForPath(kit::IndexPath{section, 0});
                    if (alerts->presentedViewController()) return section;
                }
                return std::nullopt;
            };
            std::optional<int> strip;
            step(QString::fromLatin1(l.path), [&] { strip = firstStrip(); });
            // Leaving the alert sent its changes, and the synchronization's end drew the list anew.
            if (strip)
                step(QStringLiteral("home:alerts/strip"), [this, home, list = l.list, strip] {
                    auto* shown = qobject_cast<MainTableViewController*>((home->*list)()->viewController());
                    ASSERT_NE(shown, nullptr) << "the home pane lost its alerts";
                    walker->setEmbeddedHost(shown);
                    shown->tapInSection(*strip);
                });
        } else {
            step(QString::fromLatin1(l.path), [screen] { screen->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0}); });
        }
        walker->setEmbeddedHost(nullptr);
    }
    // The status panel shows its rows; its buttons open the support and the synchronization screens.
    home->showStats();
    NavigationWalk::settle();
    ZStatusControlView* status = home->tableViewController();
    ASSERT_NE(status, nullptr);
    ASSERT_NE(status->table(), nullptr);
    EXPECT_GT(status->table()->numberOfRowsInSection(0), 0);
    // Its pending operations' row lists what is still to reach the back end, in a popover on that row.
    const kit::IndexPath pendingRow{0, ZStatusControlView::kPendingRow};
    step(QStringLiteral("status:pendientes"), rowText(status->table(), pendingRow), [] {});
    status->table()->tapRowAtIndexPath(pendingRow);
    NavigationWalk::settle();
    auto* pendingList = status->popOver() ? qobject_cast<ZStatusContainer*>(status->popOver()->contentViewController()) : nullptr;
    ASSERT_TRUE(pendingList && status->popOver()->isPopoverVisible()) << "the pending operations' row showed nothing";
    noteClassesOnScreen();
    EXPECT_TRUE(NavigationWalk::showsRows(pendingList));
    // The panel drops from above the pane: only its empty top lies outside, above the table it holds.
    const QList<QWidget*> panels = ShellViews::subviewsWithTag(home->view(), ShellTag::kStatusPanel);
    ASSERT_EQ(panels.size(), 1);
    const QSize panelSize = panels.front()->size();
    for (const testsupport::FrameFault& f : testsupport::screenFaults(*window)) {
        // Held upright the connection strip keeps its landscape place, over the middle of the list: not mended yet.
        if (heldUpright() && f.kind == testsupport::FrameFault::Kind::OverlappingText &&
            (f.widget.startsWith(QLatin1String("ZLabel")) || f.other.startsWith(QLatin1String("ZLabel"))))
            continue;
        EXPECT_TRUE(f.kind == testsupport::FrameFault::Kind::OutsidePane && f.frame.size() == panelSize && f.frame.top() < 0 &&
                    f.frame.top() + panels.front()->findChild<kit::TableView*>()->y() >= 0)
            << testsupport::describeFaults({f}).toStdString();
    }
    status->popOver()->dismissPopover(false);
    NavigationWalk::settle();
    for (const auto& [path, title] : {std::pair{"status:soporte", ZStatusControlView::kSoporte},
                                      std::pair{"status:sincronizar", ZStatusControlView::kSincronizar}}) {
        step(QString::fromLatin1(path), title, [status, title = title] {
            for (auto* b : status->table()->findChildren<ZUIButton*>())
                if (b->titleForState(kit::ControlState::Normal) == title) {
                    press(b);
                    return;
                }
            FAIL() << "the status panel has no button " << title.toStdString();
        });
    }
    home->hideStats();
    NavigationWalk::settle();
    walkSupport(*home);
    closeAlertsOfEachKind(*home);
    markATaskDone(*home);
    acceptANotice(*home);
}

TEST_F(NavigationWalkTest, TheMasterMenuLeavingTakesTheDetailColumnBackFromWhateverTopsIt) {
    // What an area may leave on top of the detail column under a point of sale's master menu: each answers the
    // typed way back, so the detail column returns to the point of sale's summary when the master menu leaves.
    const struct {
        const char* name;
        std::function<kit::ViewController*()> make;
    } tops[] = {
        {"an action opened from an activation", [] { return ShellScreens::shared().actionFromActivation(QString()); }},
        {"the financial situation",
         [this] {
             PointOfSaleScreenRequest r;
             r.pdvKey = QString::fromStdString(pointKey);
             return ShellScreens::shared().pointOfSaleFinancialSituation(r);
         }},
        {"the routes",
         [this] {
             PointOfSaleScreenRequest r;
             r.pdvKey = QString::fromStdString(pointKey);
             return ShellScreens::shared().pointOfSaleRoutes(r);
         }},
    };
    for (const auto& t : tops) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(openPointOfSale(), nullptr);
        kit::NavigationController* detail = detailColumn();
        ASSERT_GE(detail->viewControllers().size(), 2);
        QPointer<kit::ViewController> summary = detail->viewControllers().at(1);
        ASSERT_TRUE(qobject_cast<PVController*>(summary.data()));
        kit::ViewController* screen = t.make();
        ASSERT_NE(screen, nullptr);
        detail->pushViewController(screen, false);
        NavigationWalk::settle();
        // The representative goes back from the master menu to the list: the menu column's "Atrás", or held upright
        // the detail column's, from the screen on top of it.
        ASSERT_TRUE(qobject_cast<PVController*>(menuColumn()->topViewController()));
        goBackToTheSummary();
        EXPECT_EQ(detail->topViewController(), summary.data())
            << NavigationWalk::kindOf(detail->topViewController()) << " stayed";
        EXPECT_TRUE(qobject_cast<PVRootView*>(menuColumn()->topViewController()))
            << "the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController()) << ", not the list";
        menuColumn()->popToRootViewController(false);
        NavigationWalk::settle();
    }
}

TEST_F(NavigationWalkTest, AnotherPointOfSaleChosenInTheListReplacesWhatEveryEntryShowed) {
    // Each entry of the menu that shows a screen in the detail column (the general information's own options
    // included); the representative goes back to the list and chooses another point of sale: the detail column
    // shows that one's summary menu, nothing of the first point of sale is left over it.
    ASSERT_NE(openPointOfSale(), nullptr);
    auto* list = qobject_cast<PVRootView*>(menuColumn()->viewControllers().value(1));
    ASSERT_NE(list, nullptr);
    // The rows the point of sale was chosen from: held upright, the list copy of the summary's "Menú" (the hidden
    // column's list never came on screen).
    PVRootView* rows = listChosenFrom ? listChosenFrom.data() : list;
    const auto rowIn = [](PVRootView* chooser, const std::string& key) -> std::optional<kit::IndexPath> {
        kit::TableView* t = chooser->tableView();
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                if (const PVListRow* o = chooser->rowObject(kit::IndexPath{s, r}); o && o->PDV_KEY() == key)
                    return kit::IndexPath{s, r};
        return std::nullopt;
    };
    ASSERT_TRUE(rowIn(rows, pointKey));
    std::optional<kit::IndexPath> other;
    QString otherKey;
    for (int s = 0; !other && s < rows->tableView()->numberOfSections(); ++s)
        for (int r = 0; !other && r < rows->tableView()->numberOfRowsInSection(s); ++r)
            if (const PVListRow* o = rows->rowObject(kit::IndexPath{s, r});
                o && o->PDV_KEY() != pointKey && !o->pendingDelete()) {
                other = kit::IndexPath{s, r};
                otherKey = QString::fromStdString(o->PDV_KEY());
            }
    if (!other) GTEST_SKIP() << "the list of " << kAppType << "/" << kAppGes << " holds one point of sale only";

    std::vector<std::pair<QString, std::function<void()>>> entries;
    const auto generalInformation = [this](const kit::IndexPath& row) {
        auto* info = qobject_cast<kit::TableViewController*>(detailColumn()->topViewController());
        ASSERT_TRUE(info && info->inherits("PVGeneralInformation"))
            << NavigationWalk::kindOf(detailColumn()->topViewController());
        info->tableView()->tapRowAtIndexPath(row);
    };
    for (const kit::IndexPath& row : generalInformationOptions())
        entries.emplace_back(QStringLiteral("geninf:%1.%2").arg(row.section).arg(row.row),
                             [generalInformation, row] { generalInformation(row); });
    PVController* menu = shownMenu();
    ASSERT_TRUE(menu && menu->agrup());
    for (const kit::IndexPath& row : pdvMenuRows())
        if (!PVAgrupRules::opensJumpMenu(row))
            entries.emplace_back(pdvRoad(row), [this, row] { tapPdvEntry(row, std::nullopt); });

    int replaced = 0;
    for (const auto& [path, tap] : entries) {
        SCOPED_TRACE(path.toStdString());
        ensureMaster();
        if (path.startsWith(QLatin1String("geninf:")) && !detailColumn()->topViewController()->inherits("PVGeneralInformation")) {
            tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
            NavigationWalk::settle();
        }
        tap();
        NavigationWalk::settle();
        if (kit::ViewController* presented = shell->splitViewController()->presentedViewController()) {
            // A dashboard over the split view, not a screen of the detail column.
            if (auto* dashboard = qobject_cast<CuadroMandoViewController*>(presented))
                dashboard->closeModal(false);
            else
                shell->splitViewController()->dismissViewController(false);
            NavigationWalk::settle();
            continue;
        }
        if (qobject_cast<PVController*>(detailColumn()->topViewController())) continue;
        goBackToTheSummary();
        ASSERT_FALSE(HasFatalFailure());
        PVRootView* chooser = shownList(list);
        ASSERT_NE(chooser, nullptr) << "no list to choose another point of sale from";
        const auto otherRow = rowIn(chooser, otherKey.toStdString());
        ASSERT_TRUE(otherRow) << "the list lost " << otherKey.toStdString();
        chooser->tableView()->tapRowAtIndexPath(*otherRow);
        NavigationWalk::settle();
        auto* shown = qobject_cast<PVController*>(detailColumn()->topViewController());
        EXPECT_TRUE(shown && shown->pdvKey() == otherKey)
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        EXPECT_EQ(detailColumn()->viewControllers().size(), 2);
        ++replaced;
        // The first point of sale again, with its general information.
        chooser = shownList(list);
        ASSERT_NE(chooser, nullptr) << "no list to choose the first point of sale again from";
        const auto firstRow = rowIn(chooser, pointKey);
        ASSERT_TRUE(firstRow);
        chooser->tableView()->tapRowAtIndexPath(*firstRow);
        NavigationWalk::settle();
        ensureMaster();
    }
    EXPECT_GT(replaced, 5);
}

// The list opens beside an empty summary: no row is marked until the user picks one; then the row of the point of
// sale the summary shows is marked, and only that one, held either way.
TEST_F(NavigationWalkTest, TheListMarksNoRowBeforeAPickAndThenTheOneShown) {
    auto* list = qobject_cast<PVRootView*>(enterMenu(QStringLiteral("Mis Clientes"), "PVRootView"));
    ASSERT_TRUE(list && list->tableView()->numberOfSections() > 0);
    const auto marked = [list] {
        QStringList keys;
        for (const kit::IndexPath& ip : list->tableView()->indexPathsForSelectedRows())
            if (const PVListRow* row = list->rowObject(ip)) keys << QString::fromStdString(row->PDV_KEY());
        for (kit::TableViewCell* cell : list->tableView()->visibleCells())
            if (cell->isSelected() && !list->tableView()->indexPathForCell(cell))
                keys << QStringLiteral("(a cell outside the table)");
        return keys;
    };
    auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController());
    ASSERT_NE(summary, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    EXPECT_FALSE(summary->shownPdvKey()) << "the summary shows a point of sale before any pick";
    EXPECT_EQ(marked(), QStringList()) << "a row is marked before any pick";
    for (const int section : {list->tableView()->numberOfSections() - 1, 0}) {
        const kit::IndexPath row = kit::IndexPath::forRow(0, section);
        const PVListRow* picked = list->rowObject(row);
        ASSERT_NE(picked, nullptr);
        const QString key = QString::fromStdString(picked->PDV_KEY());
        list->tableView()->tapRowAtIndexPath(row);
        NavigationWalk::settle();
        EXPECT_EQ(summary->shownPdvKey().value_or(QString()), key);
        EXPECT_EQ(marked(), QStringList{key}) << "after picking " << key.toStdString();
    }
}

TEST_F(NavigationWalkTest, EveryRowOfADistributorsMenu) {
    walked = Walk::Distributor;
    if (!offers(QStringLiteral("Mis Distribuidores")))
        GTEST_SKIP() << "no distributors in the menu of " << kAppType << "/" << kAppGes;
    auto* list = qobject_cast<DSTBRootView*>(enterMenu(QStringLiteral("Mis Distribuidores"), "DSTBRootView"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->tableView()->numberOfRowsInSection(0), 0);
    // The list shows its summary menu in the detail column as it opens; a row re-targets that menu.
    list->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    NavigationWalk::settle();
    auto* summary = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
    ASSERT_TRUE(summary && summary->agrup())
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    // Held upright the summary is where the menu shows in a column (the master menu's column is hidden).
    noteClassesOnScreen();
    // The first row from the summary puts the master menu in the menu column; the rest from there. Back on the
    // summary the list takes the master menu away, and the first row brings it back.
    const auto distMaster = [this] { return qobject_cast<DSTRBDetail*>(menuColumn()->topViewController()); };
    const auto ensureDistMaster = [this, distMaster] {
        if (distMaster()) return;
        auto* shown = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
        ASSERT_TRUE(shown && shown->agrup())
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        shown->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{DSTRBDAgrup::DatosLogisticos, 0});
        NavigationWalk::settle();
        ASSERT_NE(distMaster(), nullptr);
    };
    walker->enter(distRoad(DSTRBDAgrup::pathOf(DSTRBDAgrup::DatosLogisticos)), "DSTRBLogic", [summary] {
        summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{DSTRBDAgrup::DatosLogisticos, 0});
    });
    DSTRBDAgrup* groups = distMaster() ? distMaster()->agrup() : nullptr;
    ASSERT_NE(groups, nullptr);
    std::vector<kit::IndexPath> entries;
    for (int s = 0; s < groups->numberOfSections(groups->tableView()); ++s)
        for (int r = 0; r < groups->numberOfRowsInSection(groups->tableView(), s); ++r) entries.push_back(kit::IndexPath{s, r});
    const auto tapEntry = [this, distMaster](const kit::IndexPath& entry) {
        DSTRBDetail* m = shownMenuOf(distMaster());
        ASSERT_TRUE(m && m->agrup()) << "the distributor's master menu left the menu column";
        m->agrup()->tableView()->tapRowAtIndexPath(entry);
    };
    for (const kit::IndexPath& entry : entries) {
        ensureDistMaster();
        step(distRoad(entry), rowText(shownMenuOf(distMaster())->agrup()->tableView(), entry),
             [tapEntry, entry] { tapEntry(entry); });
    }
    // The distributor's comment written in its panel: leaving the panel saves it, and it reaches the back end.
    for (const kit::IndexPath& entry : entries) {
        if (distRoad(entry) != QStringLiteral("dist:Comentario")) continue;
        SCOPED_TRACE("comment");
        ensureDistMaster();
        tapEntry(entry);
        NavigationWalk::settle();
        auto* panel = qobject_cast<DSTRBComment*>(detailColumn()->topViewController());
        ASSERT_NE(panel, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        // Where the comment takes no text the walk met no field of it either, and no work is asked for.
        if (panel->textView() && panel->textView()->isEditable())
            doWork("DSTRBComment/field:TextView", [&] {
                writeComment(
                    *panel, *standIn->backend, "RESELLER_COMMENTS", [this] { detailColumn()->popViewController(false); },
                    [this] { sendPending(); });
            });
    }

    // Every button of the dashboards the menu opened, each from a fresh opening.
    const auto presentedDashboard = [this] {
        return qobject_cast<DISTCuadroMandoViewController*>(shell->splitViewController()->presentedViewController());
    };
    int dashboards = 0;
    for (const kit::IndexPath& entry : entries) {
        ensureDistMaster();
        tapEntry(entry);
        NavigationWalk::settle();
        DISTCuadroMandoViewController* dashboard = presentedDashboard();
        if (!dashboard) {
            if (detailColumn()->viewControllers().size() > 2) detailColumn()->popViewController(false);
            NavigationWalk::settle();
            continue;
        }
        ++dashboards;
        QList<std::pair<int, QString>> tabs;
        for (kit::Button* b : jumpButtons(dashboard)) tabs << std::pair{tagOf(b), titleOf(b)};
        EXPECT_EQ(tabs.size(), static_cast<int>(DISTCuadroMandoViewController::tabs().size()));
        dashboard->closeModal(false);
        NavigationWalk::settle();
        for (const auto& [tag, title] : tabs) {
            ensureDistMaster();
            step(distRoad(entry) + distTabRoad(tag), title, [this, tapEntry, entry, tag = tag, presentedDashboard] {
                tapEntry(entry);
                NavigationWalk::settle();
                DISTCuadroMandoViewController* d = presentedDashboard();
                ASSERT_NE(d, nullptr);
                for (kit::Button* b : jumpButtons(d))
                    if (tagOf(b) == tag) press(b);
                shelltest::pump();
            });
        }
    }
    EXPECT_GT(dashboards, 0) << "no row of the distributor's menu opened a dashboard";
}

// Held upright, each kind of owner of a point of sale's panels (the general information, a detail panel, the
// activities summary) shows the master menu in its "Menú" popover, the entry it was opened from included, and a
// row of that menu opens its screen beside it in the detail column.
// It runs with the walk held upright, not again in every edition's walk.
class HeldUprightWalkTest : public NavigationWalkTest {
protected:
    void SetUp() override {
        if (!heldUpright()) GTEST_SKIP() << "the walk held upright takes this road";
        NavigationWalkTest::SetUp();
    }
    void TearDown() override {
        if (heldUpright()) NavigationWalkTest::TearDown();
    }
};

TEST_F(HeldUprightWalkTest, EachPanelsMenuPopoverOpensTheRowsOfThePointOfSale) {
    ASSERT_NE(openPointOfSale(), nullptr);
    constexpr int kOpen = PVAgrupRules::kFilasInformacionGeneral;
    const struct {
        const char* from;
        int groupRows;  // the general information's group: open when the screen is one of its areas
        kit::IndexPath row;
        const char* opens;
    } steps[] = {
        {"PVGeneralInformation", kOpen, {0, 3}, "PVContact"},
        {"PVContact", kOpen, {2, 0}, "PVActivities"},
        {"PVActivities", 1, {0, 0}, "PVGeneralInformation"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.from);
        ASSERT_TRUE(detailColumn()->topViewController()->inherits(s.from))
            << NavigationWalk::kindOf(detailColumn()->topViewController());
        PVController* menu = shownMenu();
        ASSERT_TRUE(menu && menu->agrup()) << "the Menú button shows no point-of-sale menu";
        EXPECT_NE(menu, master()) << "the menu column stays hidden";
        EXPECT_EQ(menu->agrup()->tableView()->numberOfRowsInSection(0), s.groupRows)
            << "the menu's group of the general information";
        menu->agrup()->tableView()->tapRowAtIndexPath(s.row);
        NavigationWalk::settle();
        EXPECT_TRUE(detailColumn()->topViewController()->inherits(s.opens))
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    }
}

// Held upright, a distributor's dashboards opened from the menu copy a panel's "Menú" popover shows cover both
// columns and leave them as they were: the master menu in its hidden column, the panel in the detail column.
TEST_F(HeldUprightWalkTest, ADistributorsDashboardOpenedFromThePanelsMenuCopyLeavesTheColumns) {
    if (!offers(QStringLiteral("Mis Distribuidores")))
        GTEST_SKIP() << "no distributors in the menu of " << kAppType << "/" << kAppGes;
    auto* list = qobject_cast<DSTBRootView*>(enterMenu(QStringLiteral("Mis Distribuidores"), "DSTBRootView"));
    ASSERT_TRUE(list && list->tableView()->numberOfRowsInSection(0) > 0);
    list->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    NavigationWalk::settle();
    auto* summary = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
    ASSERT_TRUE(summary && summary->agrup()) << NavigationWalk::kindOf(detailColumn()->topViewController());
    summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{DSTRBDAgrup::DatosLogisticos, 0});
    NavigationWalk::settle();
    ASSERT_TRUE(detailColumn()->topViewController()->inherits("DSTRBLogic"))
        << NavigationWalk::kindOf(detailColumn()->topViewController());
    // The user closes the menu column's popover and goes on from the panel's own "Menú".
    if (kit::PopoverController* column = shell->splitViewController()->masterPopover(); column && column->isPopoverVisible())
        column->tapOutside();
    NavigationWalk::settle();
    const QPointer<kit::ViewController> panel = detailColumn()->topViewController();
    const QPointer<kit::ViewController> masterMenu = menuColumn()->topViewController();
    ASSERT_TRUE(panel && panel->inherits("DSTRBLogic")) << NavigationWalk::kindOf(panel);
    ASSERT_TRUE(qobject_cast<DSTRBDetail*>(masterMenu.data())) << NavigationWalk::kindOf(masterMenu);
    for (const int section : {DSTRBDAgrup::CuentaResultados, DSTRBDAgrup::InformeCompras}) {
        SCOPED_TRACE(section);
        DSTRBDetail* copy = shownMenuOf(qobject_cast<DSTRBDetail*>(masterMenu.data()));
        ASSERT_TRUE(copy && copy->agrup()) << "the panel's Menú shows no distributor menu";
        ASSERT_NE(copy, masterMenu.data()) << "the menu column stays hidden";
        copy->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{section, 0});
        NavigationWalk::settle();
        auto* dashboard = qobject_cast<DISTCuadroMandoViewController*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(dashboard, nullptr) << "no dashboard over the columns";
        EXPECT_EQ(menuColumn()->topViewController(), masterMenu.data())
            << "under the dashboard the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController());
        EXPECT_EQ(detailColumn()->topViewController(), panel.data())
            << "under the dashboard the detail column shows " << NavigationWalk::kindOf(detailColumn()->topViewController());
        dashboard->closeModal(false);
        NavigationWalk::settle();
        EXPECT_EQ(menuColumn()->topViewController(), masterMenu.data())
            << "after the dashboard the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController());
        EXPECT_EQ(detailColumn()->topViewController(), panel.data())
            << "after the dashboard the detail column shows " << NavigationWalk::kindOf(detailColumn()->topViewController());
    }
}

// A line of the known faults holds the faults of its editions, walk, screen and kind whose widget it names, and no
// other; a line the walk cannot use is an error of the list, not a line that holds nothing.
TEST(KnownFaults, ALineHoldsTheFaultsItNamesOnly) {
    using K = testsupport::FrameFault::Kind;
    const KnownFaultList list =
        parseKnownFaults(QStringLiteral("# a comment\n\n"
                                        "QELT/*/* | pdv | PVController | does-not-fit | Frente de\n"
                                        "*/GA/PROD | home | ZTareaDetail | overlap | Fecha\n"));
    ASSERT_TRUE(list.errors.isEmpty()) << list.errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(list.faults.size(), 2u);
    const testsupport::FrameFault cut{K::TextDoesNotFit, QStringLiteral("kit::Label \"Frente de Cerveza\" in X"), {}, {}, {}};
    const testsupport::FrameFault over{
        K::OverlappingText, QStringLiteral("kit::Label \"Alta\""), QStringLiteral("kit::Label \"Fecha\""), {}, {}};
    const struct {
        const char* build;
        const char* path;
        const char* screen;
        const testsupport::FrameFault& fault;
        int line;  // the line that holds it, 0 for none
    } cases[] = {
        {"QELT/GC/QAS", "pdv:5.0>1/jump:2", "PVController", cut, 3}, {"QELT/GA/PROD", "pdv:2.0", "PVController", cut, 3},
        {"JOQ/GC/PROD", "pdv:2.0", "PVController", cut, 0},      // another edition
        {"QELT/GC/PROD", "geninf:0.0", "PVController", cut, 0},  // another walk
        {"QELT/GC/PROD", "pdv:2.0", "PVActivities", cut, 0},     // another screen
        {"QELT/GC/PROD", "pdv:2.0", "PVController", over, 0},    // another kind
        {"JOQ/GA/PROD", "home:tasks", "ZTareaDetail", over, 4},  // by the other text
        {"JOQ/GA/QAS", "home:tasks", "ZTareaDetail", over, 0},   // another synchronization type
        {"JOQ/GA/PROD", "home:tasks", "ZTareaDetail", cut, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.build) + " " + c.path + " " + c.screen);
        int held = 0;
        for (const KnownFault& k : list.faults)
            if (k.matches(QString::fromLatin1(c.build), QString::fromLatin1(c.path), QString::fromLatin1(c.screen), c.fault))
                held = k.line;
        EXPECT_EQ(held, c.line);
    }
    // The line a walk offers for a fault it met is one the list reads back and that holds that fault.
    const QString offered =
        knownFaultLine(QStringLiteral("JOQ/GC/PROD"), QStringLiteral("menu:Mi Agenda"), QStringLiteral("ZWeekCalendar"), cut);
    const KnownFaultList back = parseKnownFaults(offered);
    ASSERT_EQ(back.faults.size(), 1u) << offered.toStdString();
    EXPECT_TRUE(back.faults.front().matches(QStringLiteral("JOQ/GC/PROD"), QStringLiteral("menu:Mi Agenda"),
                                            QStringLiteral("ZWeekCalendar"), cut));

    for (const char* wrong : {"*/*/* | pdv | PVController | does-not-fit",         // a part missing
                              "*/* | pdv | PVController | does-not-fit | Frente",  // an edition without its type
                              "*/*/* | pdv | PVController | cut | Frente",         // no such fault
                              "*/*/* | pdv | PVController | does-not-fit | "}) {   // nothing to find
        SCOPED_TRACE(wrong);
        const KnownFaultList read = parseKnownFaults(QString::fromLatin1(wrong));
        EXPECT_TRUE(read.faults.empty());
        EXPECT_EQ(read.errors.size(), 1);
    }
}

// Every screen class the application's headers declare has its row in this build, one no walk shows says why, and
// every row names a class the headers declare.
TEST(ScreenClasses, EveryDeclaredClassHasARowAndEveryRowAClass) {
    const auto declared = screenClasses(QStringLiteral(MIRVODA_WALK_SOURCE_ROOT));
    for (const auto& [name, decl] : declared) {
        const ClassReach* r = classReachOf(name.toStdString(), kAppType, kAppGes, kSyncType);
        if (!r) {
            ADD_FAILURE() << name.toStdString() << " (" << decl.header.toStdString() << ") has no row for " << kAppType << "/"
                          << kAppGes << "/" << kSyncType;
            continue;
        }
        if (r->walk == Walk::None) {
            EXPECT_TRUE(r->unreachable && *r->unreachable)
                << name.toStdString() << " is shown by no walk and the table says not why";
        }
    }
    for (const ClassReach& r : kClassReach)
        EXPECT_TRUE(declared.count(QString::fromLatin1(r.screen)))
            << r.screen << " has a row, but no header of src/app declares it";
}

// The first row of a path that fits the build wins, so a path's rows stand in one area's table, and each area
// registers one: rows split between two tables would win by the order the areas' names sort in.
TEST(Roads, APathsRowsStandInOneAreasTable) {
    std::map<std::string, std::string> areaOf;
    for (const auto& [area, rows] : RoadTable::areas()) {
        EXPECT_EQ(RoadTable::areas().count(area), 1u) << "more than one table of roads for " << area;
        for (const Road& r : rows) {
            const auto [first, added] = areaOf.emplace(r.path, area);
            EXPECT_TRUE(added || first->second == area)
                << r.path << " has rows in the roads of " << first->second << " and of " << area;
        }
    }
    EXPECT_FALSE(areaOf.empty());
}

// Every user's work is the work of a road of the table that acts where it stands, so that the walk finds its control;
// a work whose road the table lacks would never be asked for.
TEST(UserWork, EveryWorkIsTheWorkOfARoad) {
    for (const UserWork& w : kUserWork) {
        SCOPED_TRACE(w.road);
        const Road* road = nullptr;
        for (const Road& r : roads())
            if (std::string_view(r.path) == w.road && r.kind) road = &r;
        ASSERT_NE(road, nullptr) << "no road of the table for " << w.work;
        const std::string_view kind(road->kind);
        EXPECT_TRUE(kind == kActsInPlace || kind == kEditsInPlace) << "the control of " << w.work << " opens a screen";
    }
}

// Every screen, page and list the application installs has its row in this build; one no walk reaches says why.
TEST(ScreenReach, EverySlotTheApplicationInstallsHasARow) {
    ShellScreens::shared().reset();
    ApplicationScreens::install();
    for (const auto& slot : testsupport::shellScreenSlots()) {
        if (slot.kind == testsupport::ShellScreenSlot::Kind::LookUp || !slot.isSet(ShellScreens::shared())) continue;
        const Reach* r = reachOf(slot.name, kAppType, kAppGes, kSyncType);
        if (!r) {
            ADD_FAILURE() << slot.name << " has no row for " << kAppType << "/" << kAppGes << "/" << kSyncType;
            continue;
        }
        if (r->walk == Walk::None) {
            EXPECT_TRUE(r->unreachable && *r->unreachable) << slot.name << " is reached by no walk and the table says not why";
        }
    }
    ShellScreens::shared().reset();
}

}  // namespace walk
