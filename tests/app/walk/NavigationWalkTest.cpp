// Every screen opens the way a user opens it, in the edition this build was configured for: the application's
// areas installed by the function the application itself calls, a device synchronized with the stand-in, and the
// walk taps every button of the menu column, every row of a point of sale's menu (the rows of its jump menus
// included), every button of its header card, every jump button of the dashboards they open and every row of a
// distributor's menu. The menus themselves say what there is to tap; the road table says where each control must
// lead in each edition, so a new control without a road fails, and so does a road that no control took.
#include "ClassReach.h"
#include "KnownFaults.h"
#include "NavigationWalk.h"
#include "RoadNames.h"
#include "Roads.h"
#include "ScreenClasses.h"
#include "ScreenReach.h"
#include "ShownControllers.h"
#include "UserActions.h"

#include "app/ApplicationScreens.h"
#include "app/actions/ZAEstado.h"
#include "app/actions/ZAFiltroEstado.h"
#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZFiltroAccion.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/CreationTexts.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZActivityRoot.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/activity/ZObjectiveSelector.h"
#include "app/agenda/WeekArithmetic.h"
#include "app/agenda/ZAccionesActividad.h"
#include "app/agenda/ZDraggedView.h"
#include "app/agenda/ZDropCalendar.h"
#include "app/agenda/ZPopOverPendientes.h"
#include "app/agenda/ZWeekCalendar.h"
#include "app/agreements/AgreementTexts.h"
#include "app/agreements/PDVAAEEController.h"
#include "app/agreements/PDVAAEEGeneralInformation.h"
#include "app/agreements/PDVAAEEHeaderController.h"
#include "app/agreements/PDVAAEEImportes.h"
#include "app/agreements/PDVAAEERentabilidad.h"
#include "app/alerts/MainTableViewController.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAlertRespon.h"
#include "app/alerts/ZAvisoList.h"
#include "app/alerts/ZHDetail.h"
#include "app/common/AppNotifications.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/Utils.h"
#include "app/common/ZUIButton.h"
#include "app/commterms/CTEnvio.h"
#include "app/commterms/CommTermsRules.h"
#include "app/commterms/ZCTItem.h"
#include "app/commterms/ZCTUmbralComment.h"
#include "app/commterms/ZCTUmbrales.h"
#include "app/commterms/ZCommTerms.h"
#include "app/commterms/ZCommTermsMain.h"
#include "app/config/Edition.h"
#include "app/dashboardbase/InformacionDeVentasClienteViewController.h"
#include "app/dashboardbase/InformacionDeVentasMenu.h"
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/dashboards/DISTCuadroMandoViewController.h"
#include "app/distributors/DSTBRootView.h"
#include "app/distributors/DSTRBComment.h"
#include "app/distributors/DSTRBDAgrup.h"
#include "app/distributors/DSTRBDetail.h"
#include "app/finance/FinanceRules.h"
#include "app/finance/IBViewController.h"
#include "app/finance/RappelViewController.h"
#include "app/pdv/PVControllerMultiSelect.h"
#include "app/pdv/PVRootView.h"
#include "app/pdvdetail/PVAgrupController.h"
#include "app/pdvdetail/PVAgrupRules.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/pdvdetail/PVMenuEntries.h"
#include "app/pdvfilters/PVFilterValues.h"
#include "app/pdvpanels/PVActivations.h"
#include "app/pdvpanels/PVActivities.h"
#include "app/pdvpanels/PVComment.h"
#include "app/pdvpanels/PVContact.h"
#include "app/pdvpanels/PVGeneralInformation.h"
#include "app/segmentation/ZSegmentacion.h"
#include "app/segmentation/ZVPItem.h"
#include "app/segmentation/ZVolumePotential.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/HeaderMenuController.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellNavigation.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZNavViewController.h"
#include "app/shell/ZStatusContainer.h"
#include "app/shell/ZStatusControlView.h"
#include "app/support/ZSoporte.h"
#include "app/tasks/ZTareaList.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"
#include "foundation/Dates.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/DatePicker.h"
#include "kit/controls/Label.h"
#include "kit/controls/SearchBar.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/controls/Toolbar.h"
#include "kit/gesture/LongPressGestureRecognizer.h"
#include "kit/gesture/SwipeGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewController.h"
#include "support/CommTermsLines.h"
#include "support/DrawingCheck.h"
#include "support/OpeningCheck.h"
#include "support/ShardSplit.h"
#include "support/TextFitCheck.h"
#include "support/TypingCheck.h"
#include "support/UserWorkCheck.h"
#include "sync/SyncFixture.h"
#if MIRVODA_WITH_WEB
#include "app/support/WebTestSupport.h"
#include "app/web/ZContenedorWeb.h"
#endif

#include "SUP_CMKTLEAD.h"
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_COMM_TERMS.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_RAPPEL.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"

#include <QApplication>

#include <algorithm>
#include <iostream>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>

#include <gtest/gtest.h>

namespace walk {
namespace {

// How long a step may wait for the stand-in's answer or a worker's read: a machine running suites side by side
// (or the sanitizers) can take many times the usual second.
constexpr int kAnswerWait = 30000;

// This build as the list of known faults names it: "JOQ/GC/PROD".
QString buildName() {
    return QStringLiteral("%1/%2/%3")
        .arg(QLatin1String(kAppType.data(), kAppType.size()), QLatin1String(kAppGes.data(), kAppGes.size()),
             QLatin1String(kSyncType.data(), kSyncType.size()));
}

// The walk held upright (MIRVODA_WALK_ORIENTATION=portrait): a 768x1024 window, the menu column in the home pane's
// "Menú" popover.
bool heldUpright() { return qEnvironmentVariable("MIRVODA_WALK_ORIENTATION") == QLatin1String("portrait"); }

const KnownFaultList& knownFaults() {
    static const KnownFaultList list = readKnownFaults(QStringLiteral(MIRVODA_WALK_KNOWN_FAULTS));
    return list;
}

// The road of a path in this build.
const Road* roadOf(const QString& path) { return walk::roadOf(path, kAppType, kAppGes, kSyncType); }

// The keys of the roads this build has a control for, once each, in the table's order.
QStringList thisBuildsRoads() {
    QStringList keys;
    for (const Road& r : kRoads) {
        const QString path = QString::fromUtf8(r.path);
        if (r.kind && roadOf(path) == &r && !keys.contains(path)) keys << path;
    }
    return keys;
}

// Whether the table has a road of this build whose key starts with `prefix` (the options of a jump menu).
bool hasRoadsUnder(const QString& prefix) {
    const QStringList keys = thisBuildsRoads();
    return std::any_of(keys.begin(), keys.end(), [&](const QString& key) { return key.startsWith(prefix); });
}

// The rows of a table the code declares whose roads start with `prefix` and name one row each (no further "/").
bool isRowUnder(const QString& path, const QString& prefix) {
    return path.startsWith(prefix) && !path.mid(prefix.size()).contains(QLatin1Char('/'));
}

// The jump menu on screen: a table shown in a popover whose data source is one of the two jump menus.
InformacionDeVentasMenu* visibleJumpMenu() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* table = qobject_cast<kit::TableView*>(w); table && table->isVisible())
            if (auto* menu = dynamic_cast<InformacionDeVentasMenu*>(table->dataSource())) return menu;
    return nullptr;
}

void tapOption(int option) {
    InformacionDeVentasMenu* menu = visibleJumpMenu();
    ASSERT_NE(menu, nullptr) << "no jump menu on screen";
    noteClassesOnScreen();
    menu->tableView()->tapRowAtIndexPath(kit::IndexPath{0, option});
}

// The tags of a dashboard's jump buttons, in order, and the button of a tag: every button it shows wherever it
// stands, but those of the agreements' header cards, which turn the card's own page.
int tagOf(const kit::Button* b) { return b->tag() ? b->tag() : kit::tag(b); }
QList<kit::Button*> jumpButtons(kit::ViewController* dashboard) {
    QList<kit::Button*> out;
    if (!dashboard || !dashboard->isViewLoaded()) return out;
    QWidget* root = dashboard->view();
    QList<QWidget*> cards;
    if (auto* agreements = qobject_cast<PDVAAEEController*>(dashboard))
        for (const auto& card : agreements->headers())
            if (card && card->isViewLoaded()) cards << card->view();
    const auto onCard = [&cards](const QWidget* w) {
        return std::any_of(cards.begin(), cards.end(), [w](const QWidget* card) { return card->isAncestorOf(w); });
    };
    for (kit::Button* b : root->findChildren<kit::Button*>())
        if (b->isVisible() && !onCard(b)) out << b;
    std::sort(out.begin(), out.end(),
              [root](kit::Button* a, kit::Button* b) { return a->mapTo(root, QPoint()).x() < b->mapTo(root, QPoint()).x(); });
    return out;
}
void press(kit::Button* b) { b->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside); }

}  // namespace

class NavigationWalkTest : public shelltest::LiveDeviceFixture {
public:
    void SetUp() override {
        shelltest::LiveDeviceFixture::SetUp();
        classesSeen().clear();
        services->status = AppServices::kStatusConnected;
        // Both users the synchronization type may read.
        set(ZSettingController::kLdapUser, QString::fromStdString(synctest::kRep01.user));
        set(ZSettingController::kSyncTempUser, QString::fromStdString(synctest::kRep01.user));
        // Activities and activations at every point of sale of the list, profit and loss and purchases at every
        // distributor, and a point of sale (the fifth, which has a client record and special agreements) with sales,
        // profit and loss and the back end's financial data too. Twelve points of sale each, so that the area and
        // field managers' list (one front only) holds more than one, for its search to leave some out.
        startSynchronizedDevice(12, [](seeder::DemoOptions& o) {
            o.rootPointsPerUser = o.salesPointsPerUser = o.warehousePointsPerUser = 5;
            o.warehouseDistributorsPerUser = o.distributorsPerUser;
            o.marketingLeadsEvery = 1;
            // The area and field managers list the points of sale of the front "FA" only: one of them gets them.
            o.agreementFrontFirst = "FA";
            o.openActivitiesPerUser = 80;
            o.closedActivitiesPerUser = 20;
        });
        // The walk's synchronizations tell the screens their start and end as the application's do.
        syncHandler = registerHandler();
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            scopes.emplace_back(std::make_unique<mobile::DatabaseScope>(db));

        EXPECT_TRUE(knownFaults().errors.isEmpty()) << knownFaults().errors.join(QLatin1Char('\n')).toStdString();
        ApplicationScreens::install();
        // Every screen, page and list the application installed tells when it was made.
        for (const auto& slot : testsupport::shellScreenSlots())
            if (slot.kind != testsupport::ShellScreenSlot::Kind::LookUp)
                slot.watch(ShellScreens::shared(), [this, name = std::string(slot.name)] { made.insert(name); });
        if (heldUpright()) kit::Window::setDeviceOrientation(kit::InterfaceOrientation::Portrait);
        openShell();
        ZSettingController::removeAllObjects();
        ZSettingController::addController(ShellNavigation::homeEntry());
        walker = std::make_unique<NavigationWalk>(*shell->splitViewController(), *menuColumn(), *detailColumn());
#if MIRVODA_WITH_WEB
        // A web page is the container, and it loads the page the stand-in serves, whole: no alert is left (the
        // hook below checks that).
        walker->addScreenHook([this](const Visit& v) {
            if (expectedPage.isEmpty()) return;
            auto* page = qobject_cast<ZContenedorWeb*>(v.screen);
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(webtest::waitUntil([page] { return !page->cargandoVista() && !page->contenedor()->isLoading(); }))
                << v.path.toStdString() << ": the page did not finish loading";
            EXPECT_EQ(webtest::domText(page->contenedor(), QStringLiteral("(function(){var e=document.getElementById('titulo');"
                                                                          "return e?e.textContent:'(sin titulo)';})()")),
                      expectedPage)
                << v.path.toStdString() << " loaded " << page->url().toStdString();
            // Pages that share a heading differ in what the form sent them.
            if (!expectedField.isEmpty()) {
                const QString name = expectedField.section(QLatin1Char('='), 0, 0);
                EXPECT_EQ(webtest::field(page->contenedor(), name), expectedField.section(QLatin1Char('='), 1))
                    << v.path.toStdString() << " loaded " << page->url().toStdString();
            }
        });
#endif
        // What a road's screen must show there, for the roads whose walk says it.
        walker->addScreenHook([this](const Visit& v) {
            if (const auto check = shownChecks.find(v.path); check != shownChecks.end()) check->second(v.screen);
        });
        walker->addScreenHook([this](const Visit& v) { synchronizeUnderWork(v); });
        walker->addScreenHook([this](const Visit& v) { walkButtonsOf(v); });
        walker->addScreenHook([this](const Visit& v) {
            ++opened;
            noteClassesOnScreen();
            if (v.presented && qobject_cast<CuadroMandoViewController*>(v.screen) && !v.screen->inherits("ZCommTermsMain") &&
                v.path.startsWith(QLatin1String("pdv:")) && !v.path.contains(QLatin1String("/jump")))
                dashboards << v.path;
            // A screen of a point of sale's menu keeps that point of sale's master menu beside it, however it was
            // reached (from the summary, the master menu or a dashboard's button); a distributor's likewise.
            if (opensFromPointOfSale(v.path)) {
                const PVController* m = master();
                EXPECT_TRUE(m && m->pdvKey() == QString::fromStdString(pointKey))
                    << v.path.toStdString() << ": the menu column shows "
                    << NavigationWalk::kindOf(menuColumn()->topViewController());
            } else if (v.path.startsWith(QLatin1String("dist:"))) {
                EXPECT_TRUE(qobject_cast<DSTRBDetail*>(menuColumn()->topViewController()))
                    << v.path.toStdString() << ": the menu column shows "
                    << NavigationWalk::kindOf(menuColumn()->topViewController());
            }
            // The screen came up without an alert over it (one would stay over the next screen unseen).
            for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
                ADD_FAILURE() << v.path.toStdString() << ": an alert is up: " << alert.title().toStdString() << " / "
                              << alert.message().toStdString();
                kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
            }
            // A screen pushed beside the point of sale's master menu has the menu's row for it highlighted.
            if (!v.presented && opensFromPointOfSale(v.path) && !v.path.startsWith(QLatin1String("geninf:")))
                if (const auto row = highlightFor(v); row && master() && master()->agrup()) {
                    const auto shown = master()->agrup()->selectedPath();
                    EXPECT_TRUE(shown && *shown == *row)
                        << v.path.toStdString() << ": the menu highlights " << (shown ? shown->section : -1) << ","
                        << (shown ? shown->row : -1) << ", not " << row->section << "," << row->row;
                }
            // Nothing of a pane cut off at its edge, no text over another, none shrunk unreadable, cut or out of its
            // row, but the faults the list leaves to the screens' repairs.
            std::vector<testsupport::FrameFault> unknown;
            QStringList toList;
            for (const auto& [pane, screenKind] : shownPanes()) {
                visitedScreens.insert({walkOf(v.path), screenKind});
                for (const testsupport::FrameFault& f : testsupport::screenFaults(pane)) {
                    bool known = false;
                    for (const KnownFault& k : knownFaults().faults)
                        if (k.matches(buildName(), v.path, screenKind, f)) {
                            knownSeen.insert(k.line);
                            known = true;
                        }
                    if (known) continue;
                    unknown.push_back(f);
                    toList << knownFaultLine(buildName(), v.path, screenKind, f);
                }
            }
            EXPECT_TRUE(unknown.empty()) << v.path.toStdString() << ":\n"
                                         << testsupport::describeFaults(unknown).toStdString() << "\nas lines of the list:\n"
                                         << toList.join(QLatin1Char('\n')).toStdString();
            // Every text field keeps what a Spanish user types.
            const auto typing = testsupport::typingFaults(*window);
            EXPECT_TRUE(typing.empty()) << v.path.toStdString() << ":\n"
                                        << testsupport::describeTypingFaults(typing).toStdString();
            // Every editable field names the column it writes and holds no more than the column keeps.
            const auto columns = testsupport::columnFaults(*window);
            EXPECT_TRUE(columns.empty()) << v.path.toStdString() << ":\n"
                                         << testsupport::describeColumnFaults(columns).toStdString();
            // A screen the walks come back to (a list they return to, a panel opened again) is saved once a process:
            // grabbing and writing each screenshot costs a sixth of a walk.
            testsupport::saveScreenshotOnce(*window, testsupport::screenshotFileName(QStringLiteral("walk-"), v.path));
        });
        // Drawn again after the frames are checked: a row built anew may leave the old one's parts to the event loop.
        walker->addScreenHook(
            [this](const Visit& v) { drawing.expectNoReadsWhileDrawing(v.path, v.screen ? v.screen->viewIfLoaded() : nullptr); });
        walker->addScreenHook([](const Visit& v) {
            testsupport::expectNoReadsWhileOpening(v.path, walk::NavigationWalk::kindOf(v.screen), v.opening);
        });
        walker->addScreenHook([this](const Visit& v) { walkRowsOf(v); });
    }
    // The first time the walk meets a screen's class, a synchronization ends under the user's work on it (a list
    // scrolled, a row marked, a field being typed). Turn about, one adds a point of sale sorted first and renames the
    // walk's own, the next removes the one added and gives the name back, so that rows move under the user's place
    // either way. Nothing the user did is lost, and no change waits to be sent that the user did not make.
    void synchronizeUnderWork(const Visit& v) {
        if (!v.screen || !v.screen->isViewLoaded()) return;
        const QString kind = declaredClassOf(*v.screen);
        if (!syncedUnder.insert(kind).second) return;
        testsupport::UserWork work;
        work.begin(v.screen);
        // The point of sale's menu beside the screen keeps its place too: the next tap opens the row under the finger.
        if (auto* menu = qobject_cast<PVController*>(menuColumn()->topViewController())) work.alsoOn(menu);
        const std::vector<std::shared_ptr<mobile::Database>> databases{device->mirvo, device->cmkt, device->joq};
        const long long pending = testsupport::pendingChanges(databases);
        changeRowsUnderTheScreens();
        NavigationWalk::settle();
        const QStringList lost = work.lost();
        // The synchronization sends what waited: fewer may wait after it, never more.
        const long long pendingAfter = testsupport::pendingChanges(databases);
        work.end();
        NavigationWalk::settle();
        EXPECT_LE(pendingAfter, pending) << v.path.toStdString() << " (" << kind.toStdString()
                                         << "): a synchronization's end queued a change the user did not make";
        EXPECT_TRUE(lost.isEmpty()) << v.path.toStdString() << " (" << kind.toStdString()
                                    << "): a synchronization ending under the user's work lost "
                                    << lost.join(QStringLiteral("; ")).toStdString();
    }
    void changeRowsUnderTheScreens() {
        const std::string key = !pointKey.empty() ? pointKey : firstPointOfSaleOnDevice();
        auto head = standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}});
        ASSERT_TRUE(head) << "no point of sale " << key << " at the stand-in";
        const std::string added = "0999999901";
        if (!rowAddedUnder) {
            nameBeforeSync = {key, head->value("NAME", std::string())};
            nlohmann::json arriving = *head;
            arriving["PDV_KEY"] = added;
            arriving["NAME"] = "AAA Alta al sincronizar";
            nlohmann::json renamed = *head;
            renamed["NAME"] = nameBeforeSync.second + " (sinc)";
            standIn->backend->upsertRows("MIRVO", "PDV_HEAD", {arriving, renamed});
        } else {
            standIn->backend->deleteRows("MIRVO", "PDV_HEAD", {{{"PDV_KEY", added}}});
            if (auto renamed = standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", nameBeforeSync.first}})) {
                (*renamed)["NAME"] = nameBeforeSync.second;
                standIn->backend->upsertRows("MIRVO", "PDV_HEAD", {*renamed});
            }
        }
        rowAddedUnder = !rowAddedUnder;
        // Only the group of the points of sale: the whole package would cost the walk a tenth of a second a class.
        device->client()->synchronize("SyncGrpPdvData");
        // The other packages' ends as their synchronizations tell them: the screens that read them read again (a real
        // run of each would cost the walk a second a screen class and bring nothing new).
        for (const char* package : {"CMKT:1.0", "JOQ00:1.0"})
            foundation::NotificationCenter::defaultCenter().post(
                AppNotifications::kFinSincronizacion, nullptr, {{AppNotifications::kSyncPackage, QString::fromLatin1(package)}});
    }
    static std::string firstPointOfSaleOnDevice() {
        const auto all = SUP_MIRVOPDV_HEAD::findAll(0, 1);
        return all.empty() ? std::string() : all.front()->PDV_KEY();
    }

    // The titled buttons a screen shows, the first time the walk meets its class: each is a road of that class.
    void walkButtonsOf(const Visit& v) {
        const QString kind = declaredClassOf(*v.screen);
        if (!v.screen->isViewLoaded() || !buttonsWalked.insert(kind).second) return;
        QStringList titles;
        for (const kit::Button* b : panelButtons(v.screen)) titles << titleOf(b);
        titles.removeDuplicates();
        QPointer<kit::ViewController> screen = v.screen;
        for (const QString& title : titles)
            step(kind + QStringLiteral("/button:") + title, title, [screen, title] {
                ASSERT_TRUE(screen) << "the screen left while its buttons were walked";
                for (kit::Button* b : panelButtons(screen))
                    if (titleOf(b) == title) return press(b);
                FAIL() << "the screen lost its button " << title.toStdString();
            });
        // The items of its own toolbars (a list's filter button), by the part of the title before a count.
        for (kit::Toolbar* bar : v.screen->view()->findChildren<kit::Toolbar*>()) {
            if (!bar->isVisible()) continue;
            for (kit::BarButtonItem* item : bar->items()) {
                const QString name = item->title().section(QLatin1Char(':'), 0, 0).trimmed();
                if (name.isEmpty()) continue;
                step(kind + QStringLiteral("/bar:") + name, name, [item = QPointer<kit::BarButtonItem>(item)] {
                    ASSERT_TRUE(item) << "the toolbar lost its item";
                    item->trigger();
                });
            }
        }
        walkSegmentsOf(v.screen, kind);
        walkRowRoadsOf(v.screen, kind);
        walkFieldsOf(v.screen, kind);
    }
    // The editable text fields and text views of a screen, each a road "<class>/field:<name>" whose step types into it.
    void walkFieldsOf(kit::ViewController* screen, const QString& kind) {
        fieldsMet.insert(kind);
        QStringList names;
        for (QWidget* f : editableFields(screen)) names << fieldName(f);
        names.removeDuplicates();
        QPointer<kit::ViewController> held = screen;
        for (const QString& name : names)
            step(kind + QStringLiteral("/field:") + name, name, [held, name] {
                ASSERT_TRUE(held) << "the screen left while its fields were walked";
                for (QWidget* f : editableFields(held))
                    if (fieldName(f) == name) return expectTyping(f, name);
                FAIL() << "the screen lost its field " << name.toStdString();
            });
    }
    static QList<QWidget*> editableFields(kit::ViewController* screen) {
        QList<QWidget*> out;
        for (kit::TextField* f : screen->view()->findChildren<kit::TextField*>())
            if (testsupport::editable(*f)) out << f;
        for (kit::TextView* v : screen->view()->findChildren<kit::TextView*>())
            if (testsupport::editable(*v)) out << v;
        return out;
    }
    // A field by what a user reads for it: its placeholder, else the text of the row it stands in, else its
    // accessible name; a field with none of them by its object name, else by its kind (text field or text view).
    static QString fieldName(const QWidget* field) {
        if (auto* f = qobject_cast<const kit::TextField*>(field); f && !f->placeholder().isEmpty()) return f->placeholder();
        for (const QWidget* p = field->parentWidget(); p; p = p->parentWidget())
            if (auto* cell = qobject_cast<const kit::TableViewCell*>(p)) {
                if (cell->textLabel() && !cell->textLabel()->text().isEmpty()) return cell->textLabel()->text();
                break;
            }
        if (!field->accessibleName().isEmpty()) return field->accessibleName();
        if (!field->objectName().isEmpty()) return field->objectName();
        return QString::fromLatin1(field->metaObject()->className()).section(QStringLiteral("::"), -1);
    }
    // A field's road: what a Spanish user types is what it holds, and no more than its column keeps.
    static void expectTyping(QWidget* field, const QString& name) {
        std::optional<testsupport::TypingFault> typing, column;
        QPointer<QWidget> held(field);
        if (auto* f = qobject_cast<kit::TextField*>(field)) {
            if (testsupport::typedInto(*f)) typing = testsupport::typingFault(*f);
            if (held) column = testsupport::columnFault(*f);
        } else if (auto* v = qobject_cast<kit::TextView*>(field)) {
            if (testsupport::typedInto(*v)) typing = testsupport::typingFault(*v);
            if (held) column = testsupport::columnFault(*v);
        }
        if (typing) ADD_FAILURE() << name.toStdString() << ": " << testsupport::describeTypingFaults({*typing}).toStdString();
        if (column) ADD_FAILURE() << name.toStdString() << ": " << testsupport::describeColumnFaults({*column}).toStdString();
    }
    // The rows of a form that open a chooser of their own, as the road table names them ("<class>/row:<text>").
    void walkRowRoadsOf(kit::ViewController* screen, const QString& kind) {
        auto* form = qobject_cast<kit::TableViewController*>(screen);
        if (!form) return;
        for (const OwnRowWalk& own : ownRowWalks())
            if (kind == QLatin1String(own.kind)) return;
        for (const Road& r : kRoads) {
            const QString path = QString::fromUtf8(r.path);
            const qsizetype at = path.indexOf(QLatin1String("/row:"));
            if (at < 0 || !r.kind || !NavigationWalk::isKind(screen, path.left(at).toLatin1().constData()) || roadOf(path) != &r)
                continue;
            const QString text = path.mid(at + 5);
            std::optional<kit::IndexPath> row;
            kit::TableView* table = form->tableView();
            for (int sec = 0; !row && sec < table->numberOfSections(); ++sec)
                for (int i = 0; !row && i < table->numberOfRowsInSection(sec); ++i)
                    if (rowText(table, kit::IndexPath{sec, i}) == text) row = kit::IndexPath{sec, i};
            if (!row) {
                ADD_FAILURE() << kind.toStdString() << " shows no row \"" << text.toStdString() << "\"";
                continue;
            }
            QPointer<kit::TableViewController> held(form);
            step(kind + QStringLiteral("/row:") + text, text, [held, row] {
                ASSERT_TRUE(held) << "the form left while its rows were walked";
                held->tableView()->tapRowAtIndexPath(*row);
            });
        }
    }
    // The segments of a screen's segmented controls, each a road of its class; the segment it opened with is
    // chosen again afterwards, so the steps after it find the screen as it came up.
    void walkSegmentsOf(kit::ViewController* screen, const QString& kind) {
        for (kit::SegmentedControl* control : screen->view()->findChildren<kit::SegmentedControl*>()) {
            if (!control->isVisible()) continue;
            const int opened = control->selectedSegmentIndex();
            QPointer<kit::SegmentedControl> held(control);
            for (int s = 0; s < control->numberOfSegments(); ++s) {
                const QString title = control->titleForSegment(s);
                step(kind + QStringLiteral("/segment:") + title, title, [held, s] {
                    ASSERT_TRUE(held) << "the screen lost its segmented control";
                    chooseSegment(*held, s);
                });
                for (const SegmentCheck& check : segmentChecks())
                    if (kind == QLatin1String(check.kind) && held) {
                        SCOPED_TRACE((kind + QStringLiteral("/segment:") + title).toStdString());
                        (this->*check.expect)(screen, title);
                    }
            }
            if (held && opened != kit::SegmentedControl::kNoSegment) chooseSegment(*held, opened);
            NavigationWalk::settle();
        }
    }
    // What a segment chosen must show on its screen, for the screens whose segments choose their data.
    struct SegmentCheck {
        const char* kind;
        void (NavigationWalkTest::*expect)(kit::ViewController* screen, const QString& segment);
    };
    static std::span<const SegmentCheck> segmentChecks() {
        static const SegmentCheck checks[] = {{"ZCTUmbrales", &NavigationWalkTest::expectThresholdsOfFront}};
        return checks;
    }
    // A front chosen among the discount thresholds' fronts names its code and shows the thresholds the device holds
    // for it and for every front, each by its manager and percentage.
    void expectThresholdsOfFront(kit::ViewController* screen, const QString& segment) {
        auto* thresholds = qobject_cast<ZCTUmbrales*>(screen);
        ASSERT_TRUE(thresholds && thresholds->tableDatos() && thresholds->frenteLabel());
        QString code;
        for (const auto& f : SUP_MIRVOFRENTE_VENTAS_CUST::findAll())
            if (QString::fromStdString(f->FRENTE_DESC()) == segment) code = QString::fromStdString(f->FRENTE_COD());
        ASSERT_FALSE(code.isEmpty()) << "the device holds no front " << segment.toStdString();
        EXPECT_EQ(thresholds->frenteLabel()->text(), code);
        QStringList expected;
        for (const auto& r : SUP_MIRVOTHRSH_COMM_TERMS_CUST::findAll())
            if (r->FRENTE() == code.toStdString() || r->FRENTE() == "*")
                expected
                    << QString::fromStdString(r->MANAGER()) + QLatin1Char(' ') +
                           QString::fromStdString(r->THRSH_PERCENT().toFixed(2)).replace(QLatin1Char('.'), QLatin1Char(',')) +
                           QLatin1Char('%');
        ASSERT_FALSE(expected.isEmpty()) << "the walk's data has no thresholds for " << code.toStdString();
        QStringList shown;
        kit::TableView* t = thresholds->tableDatos();
        for (int r = 0; r < t->numberOfRowsInSection(0); ++r) {
            const kit::IndexPath row{0, r};
            if (!t->cellForRowAtIndexPath(row)) t->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::None, false);
            NavigationWalk::settle();
            QStringList texts;
            if (kit::TableViewCell* cell = t->cellForRowAtIndexPath(row))
                for (const kit::Label* l : cell->contentView()->findChildren<kit::Label*>()) texts << l->text();
            shown << (texts.size() >= 5 ? texts.at(0) + QLatin1Char(' ') + texts.at(4) : texts.join(QLatin1Char('|')));
        }
        expected.sort();
        shown.sort();
        EXPECT_EQ(shown, expected) << "front " << code.toStdString();
    }
    // A tap on a segment: a new choice tells the control's targets, the chosen one again tells nothing.
    static void chooseSegment(kit::SegmentedControl& control, int segment) {
        if (!control.isMomentary() && control.selectedSegmentIndex() == segment) return;
        control.setSelectedSegmentIndex(segment);
        control.sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    }
    // A control that shows a part of its screen in place: after the tap a screen of `kind` is on screen, with rows
    // of the walk's data when `rows`.
    void showInPlace(const QString& path, const char* kind, bool rows, const std::function<void()>& tap) {
        SCOPED_TRACE(path.toStdString());
        tap();
        NavigationWalk::settle();
        noteClassesOnScreen();
        kit::ViewController* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            for (kit::ViewController* c : top->findChildren<kit::ViewController*>())
                if (NavigationWalk::isKind(c, kind) && onScreen(*c)) shown = c;
        ASSERT_NE(shown, nullptr) << path.toStdString() << " shows no " << kind;
        if (rows) {
            EXPECT_TRUE(NavigationWalk::showsRows(shown)) << kind << " shows no rows of the walk's data";
        }
    }
    static QList<kit::Button*> panelButtons(kit::ViewController* screen) {
        QList<kit::Button*> out;
        for (kit::Button* b : screen->view()->findChildren<ZUIButton*>())
            if (b->isVisible() && b->isEnabled() && !titleOf(b).isEmpty()) out << b;
        return out;
    }

    void TearDown() override {
        if (walked) expectReached(*walked);
        if (walked) expectClassesShown(*walked, !IsSkipped());
        if (walked && !IsSkipped()) expectEveryRoadWalked(*walked);
        if (walked && !IsSkipped()) expectRowsInRoadOrder();
        if (walked && !IsSkipped()) expectEveryFieldWalked();
        if (walked && !IsSkipped()) expectWorkDone();
        if (walked) expectNoStaleKnownFaults();
        walker.reset();
        PdVItemSeleccionado::getInstance().reset();
        shelltest::LiveDeviceFixture::TearDown();
        scopes.clear();
        kit::Window::setDeviceOrientation(kit::InterfaceOrientation::LandscapeRight);
    }

    // Takes the road of a control that shows `label` (empty: no text): a control without a road fails, and so does
    // one that shows another text than its road says (a menu that lost or moved a row).
    void step(const QString& path, const QString& label, const std::function<void()>& tap) {
        const Road* road = roadOf(path);
        if (!road) {
            ADD_FAILURE() << path.toStdString() << " (\"" << label.toStdString() << "\"): no road for " << kAppType << "/"
                          << kAppGes << "/" << kSyncType;
            return;
        }
        walkedRoads.insert(road);
        if (!walkedPaths.contains(path)) walkedPaths << path;
        if (!road->kind) {
            ADD_FAILURE() << path.toStdString() << ": " << kAppType << "/" << kAppGes << "/" << kSyncType
                          << " has no such control";
            return;
        }
        if (!anyButton(*road)) {
            EXPECT_EQ(label, QString::fromUtf8(road->label ? road->label : "")) << path.toStdString() << " shows another control";
        }
        noteClassesOnScreen();  // what the control stands on
        const std::string_view kind(road->kind);
        if (kind == kActsInPlace || kind == kTakenApart || kind == kLeftOut)
            return;  // tapping it would change what later steps find
        if (kind == kEditsInPlace) {
            tap();                     // types into the field and checks what it holds
            NavigationWalk::settle();  // a search field's list answers what it held again
            return;
        }
        if (kind == kShowsInPlace) {
            tap();
            NavigationWalk::settle();
            noteClassesOnScreen();
            return;
        }
        if (road->page) {
            openWebPage(path, *road, tap);
            return;
        }
        if (const char* shown = shownInPlace(*road)) {
            showInPlace(path, shown, road->rows == Rows::Yes, tap);
            return;
        }
        walker->visit(path, road->kind, road->rows == Rows::Yes, tap);
    }
    void step(const QString& path, const std::function<void()>& tap) { step(path, QString(), tap); }
    // Takes the road of a control that opens a screen as `step` does, and stays there for the walk to do a user's work
    // on it.
    kit::ViewController* enterRoad(const QString& path, const QString& label, const std::function<void()>& tap) {
        const Road* road = roadOf(path);
        if (!road || !road->kind || !road->kind[0]) {
            ADD_FAILURE() << path.toStdString() << ": no road of a screen for " << buildName().toStdString();
            return nullptr;
        }
        walkedRoads.insert(road);
        if (!walkedPaths.contains(path)) walkedPaths << path;
        EXPECT_EQ(label, QString::fromUtf8(road->label ? road->label : "")) << path.toStdString() << " shows another control";
        noteClassesOnScreen();
        return walker->enter(path, road->kind, tap);
    }

    // Every road of walk `w` in this build was taken: one that no control took is a control the screens lost.
    void expectEveryRoadWalked(Walk w) const {
        for (const Road& r : kRoads)
            if (r.kind && walkOfRoad(r.path) == w && roadOf(QString::fromUtf8(r.path)) == &r && !walkedRoads.count(&r))
                ADD_FAILURE() << "no control of " << kAppType << "/" << kAppGes << "/" << kSyncType << " took the road " << r.path
                              << (r.label ? std::string(" (\"") + r.label + "\")" : std::string());
    }

    // The rows of a declared table met in the order their roads stand in the road table: a row that took another's
    // place fails by the names of both.
    void expectRowsInRoadOrder() const {
        for (const QString& prefix : {QStringLiteral("dist:"), QStringLiteral("pdv:Segmentación/")}) {
            QStringList met;
            for (const QString& p : walkedPaths)
                if (isRowUnder(p, prefix)) met << p;
            if (met.isEmpty()) continue;  // another walk's rows
            QStringList roads;
            for (const QString& key : thisBuildsRoads())
                if (isRowUnder(key, prefix)) roads << key;
            EXPECT_EQ(met, roads) << "the rows under " << prefix.toStdString() << " stand in another order than their roads in "
                                  << kAppType << "/" << kAppGes << "/" << kSyncType;
        }
    }

    // Every field road of a class the walk met in this build was a field on it: one it did not meet is a field the
    // screen lost.
    void expectEveryFieldWalked() const {
        for (const Road& r : kRoads) {
            const std::string_view path(r.path);
            const auto at = path.find("/field:");
            if (at == std::string_view::npos || !r.kind || roadOf(QString::fromUtf8(r.path)) != &r) continue;
            if (fieldsMet.count(QString::fromUtf8(r.path, static_cast<qsizetype>(at))) && !walkedRoads.count(&r))
                ADD_FAILURE() << "no field of " << kAppType << "/" << kAppGes << "/" << kSyncType << " took the road " << r.path;
        }
    }

    // Every control of a user's work that the walk took in this build did its work, as far as the back end.
    void expectWorkDone() const {
        for (const UserWork& w : kUserWork) {
            const Road* r = roadOf(QString::fromUtf8(w.road));
            if (r && walkedRoads.count(r) && !workDone.count(w.road))
                ADD_FAILURE() << buildName().toStdString() << " shows the control of " << w.road << ", but the walk did not "
                              << w.work << " with it as far as the back end";
        }
    }
    // Carries out the work of a road's control; it counts as done when it added no failure.
    void doWork(const char* road, const std::function<void()>& work) {
        ASSERT_NE(workOf(road), nullptr) << road << " is no road of a user's work";
        SCOPED_TRACE(workOf(road)->work);
        const int before = failedParts();
        work();
        if (failedParts() == before) workDone.insert(road);
    }
    static int failedParts() {
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        int failed = 0;
        for (int i = 0; i < result->total_part_count(); ++i)
            if (result->GetTestPartResult(i).failed()) ++failed;
        return failed;
    }

    // What a table's row shows.
    static QString rowText(kit::TableView* table, const kit::IndexPath& row) {
        if (table && !table->cellForRowAtIndexPath(row)) {
            table->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::None, false);
            NavigationWalk::settle();
        }
        const kit::TableViewCell* cell = table ? table->cellForRowAtIndexPath(row) : nullptr;
        return cell && cell->textLabel() ? cell->textLabel()->text() : QStringLiteral("(no cell)");
    }
    // A jump menu's option as the road table names it: "group > option", the option alone under a button of no text.
    static QString optionLabel(const QString& opener, const QString& option) {
        return opener.isEmpty() ? option : opener + QStringLiteral(" > ") + option;
    }
    static QString titleOf(const kit::Button* b) { return b ? b->titleForState(kit::ControlState::Normal) : QString(); }

    // A page of the back end's web site opens embedded and loads what the stand-in's web front end serves for it.
    void openWebPage(const QString& path, const Road& e, const std::function<void()>& tap) {
#if MIRVODA_WITH_WEB
        if (!webtest::engineStarts()) {
            std::cerr << path.toStdString() << ": the web engine cannot render here; the page is not opened\n";
            return;
        }
        if (!web) {
            web = std::make_unique<webtest::StandInWeb>();
            web->backend->addUser(synctest::kRep01.user, synctest::kRep01.password, synctest::kRep01.code);
        }
        set(ZSettingController::kServerName, web->serverName());
        set(ZSettingController::kLdapPass, QString::fromLatin1(synctest::kRep01.password));
        expectedPage = QString::fromUtf8(e.page);
        expectedField = QString::fromUtf8(e.field ? e.field : "");
        walker->visit(path, e.kind, false, tap);
        expectedPage.clear();
        expectedField.clear();
#else
        (void)path, (void)e, (void)tap;  // a build without the web pages has none to open
#endif
    }
    static void TearDownTestSuite() {
#if MIRVODA_WITH_WEB
        web.reset();
#endif
    }

    kit::Button* menuButton(const RootViewController::MenuEntry& entry) {
        for (kit::Button* b : menu()->tableView()->findChildren<kit::Button*>())
            if (b->isVisible() && b->geometry() == entry.frame) return b;
        return nullptr;
    }
    // The "Menú" button of a screen held upright: it shows the menu column or a copy of what it holds.
    static kit::BarButtonItem* menuItemOf(kit::ViewController* screen) {
        if (!screen) return nullptr;
        for (kit::BarButtonItem* b : screen->navigationItem()->rightBarButtonItems())
            if (b->title() == DetailViewController::kMenu) return b;
        return nullptr;
    }
    // Held upright the menu column hides: the user goes back to the home pane (the columns' "Atrás"), whose "Menú"
    // button shows the column in a popover.
    void showMenuColumn() {
        if (!shell->splitViewController()->isMasterHidden() || menuColumn()->view()->isVisible()) return;
        menuColumn()->popToRootViewController(false);
        detailColumn()->popToRootViewController(false);
        NavigationWalk::settle();
        kit::BarButtonItem* item = menuItemOf(pane());
        ASSERT_NE(item, nullptr) << "the home pane offers no Menú button";
        item->trigger();
        NavigationWalk::settle();
        ASSERT_TRUE(menuColumn()->view()->isVisible()) << "the Menú button did not show the menu column";
    }
    // Held upright, a screen a button put on the hidden menu column is shown by the "Menú" button of the screen it
    // put in the detail column.
    void revealMenuColumn(qsizetype depthBefore) {
        if (!shell->splitViewController()->isMasterHidden() || menuColumn()->view()->isVisible() ||
            menuColumn()->viewControllers().size() <= depthBefore)
            return;
        kit::BarButtonItem* item = menuItemOf(detailColumn()->topViewController());
        ASSERT_NE(item, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController())
                                 << " shows no Menú button for what the menu column holds";
        item->trigger();
        NavigationWalk::settle();
    }
    // Opens a button of the menu column and stays on what it opened.
    kit::ViewController* enterMenu(const QString& caption, const char* kind) {
        showMenuColumn();
        return walker->enter(QStringLiteral("menu:") + caption, kind, [this, caption] { tapMenuEntry(caption); });
    }
    void tapMenuEntry(const QString& caption) {
        showMenuColumn();
        const qsizetype depth = menuColumn()->viewControllers().size();
        for (const auto& entry : RootViewController::menuEntries(kAppType, kAppGes))
            if (entry.caption == caption) {
                kit::Button* b = menuButton(entry);
                ASSERT_NE(b, nullptr) << caption.toStdString() << " has no button in the menu column";
                press(b);
                NavigationWalk::settle();
                revealMenuColumn(depth);
                return;
            }
        FAIL() << caption.toStdString() << " is not in the menu of this edition";
    }
    bool offers(const QString& caption) const {
        for (const auto& entry : RootViewController::menuEntries(kAppType, kAppGes))
            if (entry.caption == caption) return true;
        return false;
    }

    // The kinds of a point of sale's data that its screens list, each with whether the device holds it for a point.
    static const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>>& pointData() {
        static const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>> data = {
            {"special agreements", [](const std::string& k) { return !SUP_MIRVOPDV_AAEE_DW::findByPdvKey(k).empty(); }},
            {"commercial conditions", [](const std::string& k) { return !SUP_MIRVOPDV_COMM_TERMS::findByID_PDV(k).empty(); }},
            {"rappels", [](const std::string& k) { return !SUP_MIRVOPDV_RAPPEL::findByID_PDV(k).empty(); }},
            {"sales",
             [](const std::string& k) {
                 for (const auto& line : SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW::findAll())
                     if (line->ID_PDV() == k) return true;
                 return false;
             }},
            {"installed base", [](const std::string& k) { return !SUP_MIRVOPDV_IB_DW::findByID_PDV(k).empty(); }},
            {"activations", [](const std::string& k) { return !SUP_CMKTLEAD::findByPdv(k).empty(); }},
        };
        return data;
    }

    // A point of sale where every row of the menu applies: a client (typology other than 2) with one back-end
    // client record.
    static bool everyRowApplies(const std::string& key) {
        return !key.empty() && SUP_JOQ00CLIE_ACTIVOS::findByPDV(key).size() == 1 &&
               Utils::getTipologia(QString::fromStdString(key)) != 2;
    }

    // The row of the point of sale's grouped menu that a pushed screen highlights: the tapped one, or for a screen
    // reached another way (a dashboard's button) the row that opens that kind in this build.
    static std::optional<kit::IndexPath> highlightFor(const Visit& v) {
        // The row a menu road names: an option of a jump menu by the option's index in its group.
        const auto highlighted = [](const std::pair<kit::IndexPath, std::optional<int>>& named) {
            const auto& [entry, option] = named;
            // The general information's own areas keep the group's first row highlighted.
            if (entry.section == 0) return kit::IndexPath{0, 0};
            return kit::IndexPath{entry.section, option.value_or(entry.row)};
        };
        if (const auto named = pdvEntryOf(v.path)) return highlighted(*named);
        for (const Road& e : kRoads) {
            const QString path = QString::fromUtf8(e.path);
            if (!e.kind || !v.screen->inherits(e.kind) || roadOf(path) != &e) continue;
            if (const auto named = pdvEntryOf(path)) return highlighted(*named);
        }
        return std::nullopt;
    }

    static bool opensFromPointOfSale(const QString& path) {
        return path.startsWith(QLatin1String("pdv:")) || path.startsWith(QLatin1String("geninf:")) ||
               path.startsWith(QLatin1String("terms:")) || path.contains(QLatin1String("/jump:"));
    }

    // The rows of the general information on top of the detail column that the screen says are ways on.
    std::vector<kit::IndexPath> generalInformationOptions() const {
        std::vector<kit::IndexPath> out;
        if (auto* shown = qobject_cast<kit::TableViewController*>(detailColumn()->topViewController()))
            for (int s = 0; s < shown->tableView()->numberOfSections(); ++s)
                for (int r = 0; r < shown->tableView()->numberOfRowsInSection(s); ++r)
                    if (PVGeneralInformation::opensPanel(kit::IndexPath{s, r})) out.push_back(kit::IndexPath{s, r});
        return out;
    }

    // The road of a row of the point of sale's menu, named from the menu's own entries: "pdv:<caption>", an option of
    // the jump menu it shows "pdv:<caption>><option>"; a reordered menu keeps its roads' names.
    static QString pdvRoad(const kit::IndexPath& entry, std::optional<int> option = std::nullopt) {
        const PVMenuEntries::Entry* row = PVMenuEntries::shownRow(entry);
        if (!row || !row->caption) return QStringLiteral("pdv:(no row %1,%2)").arg(entry.section).arg(entry.row);
        QString name = QStringLiteral("pdv:") + QString::fromUtf8(row->caption);
        if (option) name += QLatin1Char('>') + jumpOptions(row->group).value(*option, QStringLiteral("(no option)"));
        return name;
    }
    // The row (and option) a menu road names; none for another path.
    static std::optional<std::pair<kit::IndexPath, std::optional<int>>> pdvEntryOf(const QString& path) {
        for (const PVMenuEntries::Entry& e : PVMenuEntries::entries()) {
            if (e.place == PVMenuEntries::Place::Option || !e.caption) continue;
            const QString row = QStringLiteral("pdv:") + QString::fromUtf8(e.caption);
            if (path == row) return std::pair{e.indexPath(), std::optional<int>()};
            const QStringList options = jumpOptions(e.group);
            for (int o = 0; o < options.size(); ++o)
                if (path == row + QLatin1Char('>') + options.at(o)) return std::pair{e.indexPath(), std::optional<int>(o)};
        }
        return std::nullopt;
    }
    // The options of a group's jump menu, as the jump menu names them.
    static QStringList jumpOptions(PVMenuEntries::Group group) {
        static const QStringList client = [] { return InformacionDeVentasClienteViewController().optionsNames(); }();
        static const QStringList sales = [] { return InformacionDeVentasViewController().optionsNames(); }();
        if (group == PVMenuEntries::Group::Cliente) return client;
        if (group == PVMenuEntries::Group::Ventas) return sales;
        return {};
    }

    // The rows of a point of sale's grouped menu as its entries declare them, the general-information group open.
    static std::vector<kit::IndexPath> pdvMenuRows() {
        std::vector<kit::IndexPath> out;
        for (int s = 0; s < PVMenuEntries::kGroups; ++s)
            for (int r = 0; r < PVMenuEntries::shownRows(static_cast<PVMenuEntries::Group>(s), true); ++r)
                if (PVMenuEntries::shownRow(kit::IndexPath{s, r})) out.push_back(kit::IndexPath{s, r});
        return out;
    }
    // The rows a table view shows.
    static std::vector<kit::IndexPath> shownRows(kit::TableView* table) {
        std::vector<kit::IndexPath> out;
        for (int s = 0; s < table->numberOfSections(); ++s)
            for (int r = 0; r < table->numberOfRowsInSection(s); ++r) out.push_back(kit::IndexPath{s, r});
        return out;
    }

    // The master menu of the point of sale once the list has put it in the menu column.
    PVController* master() const { return qobject_cast<PVController*>(menuColumn()->topViewController()); }

    // The point-of-sale menu a user taps: the master menu beside the detail column, or held upright (the menu column
    // hidden) the copy of it that the "Menú" button of the screen on top of the detail column shows in a popover.
    PVController* shownMenu() { return shownMenuOf(master()); }
    // The same for a point of sale's or a distributor's master menu `column`.
    template <class Menu>
    Menu* shownMenuOf(Menu* column) {
        if (!column || !shell->splitViewController()->isMasterHidden()) return column;
        if (Menu* copy = menuInPopover<Menu>()) return copy;
        kit::BarButtonItem* item = menuItemOf(detailColumn()->topViewController());
        if (!item) {
            ADD_FAILURE() << NavigationWalk::kindOf(detailColumn()->topViewController()) << " offers no Menú button";
            return nullptr;
        }
        item->trigger();
        NavigationWalk::settle();
        return menuInPopover<Menu>();
    }
    template <class Menu>
    Menu* menuInPopover() const {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* table = qobject_cast<kit::TableView*>(w); table && table->isVisible())
                if (auto* menu = dynamic_cast<Menu*>(table->dataSource());
                    menu && menu->tableView() == table && menu->navigationController() != detailColumn() && menu->agrup())
                    return menu;
        return nullptr;
    }

    // Opens the list, picks a point of sale of it where every row of the menu applies (one with special
    // agreements first) and opens its general information: the master menu goes to the menu column, the general
    // information to the detail column.
    PVController* openPointOfSale() {
        kit::ViewController* list = enterMenu(QStringLiteral("Mis Clientes"), "PVRootView");
        auto* pdvList = qobject_cast<PVRootView*>(list);
        if (!pdvList) return nullptr;
        listChosenFrom = pdvList;
        kit::TableView* t = pdvList->tableView();
        // Candidates with every kind of the point of sale's data on the device first, else in list order; a point of
        // sale whose data is not on the device shows its download instead of the menu, and the next is taken.
        const auto missing = [](const std::string& key) {
            QStringList out;
            for (const auto& [what, has] : pointData())
                if (!has(key)) out << QString::fromLatin1(what);
            return out;
        };
        std::vector<std::tuple<int, kit::IndexPath, std::string>> ranked;
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                if (const PVListRow* o = pdvList->rowObject(kit::IndexPath{s, r}); o && everyRowApplies(o->PDV_KEY()))
                    ranked.emplace_back(static_cast<int>(missing(o->PDV_KEY()).size()), kit::IndexPath{s, r}, o->PDV_KEY());
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
        PVController* summary = nullptr;
        for (const auto& [lacking, row, key] : ranked) {
            // The list shows its summary menu in the detail column as it opens; a row re-targets that menu.
            t->tapRowAtIndexPath(row);
            NavigationWalk::settle();
            auto* shown = qobject_cast<PVController*>(detailColumn()->topViewController());
            if (shown && shown->agrup() && shown->pdvKey() == QString::fromStdString(key)) {
                summary = shown;
                pointKey = key;
                planAVisitAhead();
                // A screen of data the point of sale lacks would pass empty.
                EXPECT_TRUE(missing(key).isEmpty())
                    << "the walk's point of sale " << key << " has no " << missing(key).join(QStringLiteral(", ")).toStdString();
                break;
            }
        }
        if (!summary) {
            ADD_FAILURE() << "no point of sale of the list shows a menu where every row applies";
            return nullptr;
        }
        walker->enter(pdvRoad(kit::IndexPath{0, 0}), "PVGeneralInformation", [&] {
            summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        });
        return master();
    }

    // On a weekend the demo's visits of the week all lie behind: the point of sale's earliest planned visit is planned
    // again for tomorrow, so its activities and its next visit show whatever the day.
    void planAVisitAhead() {
        if (PVActivities::proximaVisita(QString::fromStdString(pointKey))) return;
        const auto earliest =
            SUP_MIRVOACTVT_ACTIVE::findNextPlannedForBusinessPartner(pointKey, mobile::Date(2000, 1, 1), mobile::Time());
        ASSERT_TRUE(earliest) << "the point of sale " << pointKey << " has no planned visit";
        auto activity = standIn->backend->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", earliest->ACTVT_ID()}});
        ASSERT_TRUE(activity);
        (*activity)["DATE_INI"] = foundation::today().addDays(1).toString(Qt::ISODate).toStdString();
        standIn->backend->upsertRows("MIRVO", "ACTVT_ACTIVE", {*activity});
        device->client()->synchronize();
        NavigationWalk::settle();
        ASSERT_TRUE(PVActivities::proximaVisita(QString::fromStdString(pointKey))) << "the visit planned again did not arrive";
    }

    // Back on the summary the list takes the master menu out of the menu column, as a user sees it: choosing
    // "Información General del PdV" on the summary brings it back.
    void ensureMaster() {
        if (master()) return;
        auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController());
        ASSERT_TRUE(summary && summary->agrup())
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        NavigationWalk::settle();
        ASSERT_NE(master(), nullptr);
    }

    // A row of the master menu's grouped menu, through its jump menu when it shows one.
    void tapPdvEntry(const kit::IndexPath& entry, std::optional<int> option) {
        PVController* m = shownMenu();
        ASSERT_TRUE(m && m->agrup()) << "the master menu left the menu column";
        m->agrup()->tableView()->tapRowAtIndexPath(entry);
        shelltest::pump();
        if (option) tapOption(*option);
    }

    // A button of a screen by its title.
    static kit::Button* buttonTitled(kit::ViewController* screen, const QString& title) {
        for (kit::Button* b : screen->view()->findChildren<kit::Button*>())
            if (b->isVisible() && b->titleForState(kit::ControlState::Normal) == title) return b;
        return nullptr;
    }

    // Back from the master menu to the list, which shows the summary: the menu column's "Atrás", or held upright
    // (the column hidden) the detail column's, from whatever the master menu opened, until the summary shows.
    void goBackToTheSummary() {
        if (!shell->splitViewController()->isMasterHidden()) {
            menuColumn()->popViewController(false);
            NavigationWalk::settle();
            return;
        }
        for (int taps = 0; taps < 4; ++taps) {
            QAbstractButton* back = detailColumn()->navigationBar()->backButton();
            kit::BarButtonItem* own = ownBackItem(detailColumn()->topViewController());
            ASSERT_TRUE((back && back->isVisible()) || own)
                << NavigationWalk::kindOf(detailColumn()->topViewController()) << " shows no back button held upright";
            if (back && back->isVisible())
                back->click();
            else
                own->trigger();
            NavigationWalk::settle();
            if (auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController()); summary && !summary->isRoot())
                return;
        }
        ADD_FAILURE() << "the detail column's Atrás does not reach the summary: "
                      << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops it";
    }

    // The "Atrás" of a screen's own bar (a screen that also shows as a sheet), none when it has none.
    static kit::BarButtonItem* ownBackItem(kit::ViewController* screen) {
        if (!screen || !screen->isViewLoaded()) return nullptr;
        for (kit::NavigationBar* bar : screen->view()->findChildren<kit::NavigationBar*>())
            if (kit::NavigationItem* item = bar->isVisible() ? bar->topItem() : nullptr)
                if (kit::BarButtonItem* left = item->leftBarButtonItem(); left && left->title() == HeaderMenuController::kAtras)
                    return left;
        return nullptr;
    }
    // The list a user chooses a point of sale from on the summary: the menu column's `list`, or held upright the copy
    // the summary's "Menú" shows in a popover.
    PVRootView* shownList(PVRootView* list) {
        if (!shell->splitViewController()->isMasterHidden()) return menuColumn()->topViewController() == list ? list : nullptr;
        kit::BarButtonItem* item = menuItemOf(detailColumn()->topViewController());
        if (!item) return nullptr;
        item->trigger();
        NavigationWalk::settle();
        for (QWidget* w : QApplication::allWidgets())
            if (auto* table = qobject_cast<kit::TableView*>(w); table && table->isVisible())
                if (auto* copy = dynamic_cast<PVRootView*>(table->dataSource());
                    copy && copy != list && copy->tableView() == table)
                    return copy;
        return nullptr;
    }

    // The buttons of the point of sale's header card, on the summary the list shows beside it.
    void walkHeaderCard() {
        SCOPED_TRACE("head");
        const auto summary = [this]() -> PVController* {
            auto* shown = qobject_cast<PVController*>(detailColumn()->topViewController());
            return shown && shown->header() && shown->header()->isViewLoaded() ? shown : nullptr;
        };
        const auto buttons = [summary] {
            QList<kit::Button*> out;
            if (PVController* s = summary())
                for (kit::Button* b : s->header()->view()->findChildren<kit::Button*>())
                    if (b->isVisible() && b->isEnabled()) out << b;
            return out;
        };
        ensureMaster();
        goBackToTheSummary();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(summary(), nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        QStringList titles;
        for (kit::Button* b : buttons()) titles << titleOf(b);
        for (const QString& title : titles)
            step(QStringLiteral("head:") + title, title, [buttons, title] {
                for (kit::Button* b : buttons())
                    if (titleOf(b) == title) return press(b);
                FAIL() << "the header card lost its button " << title.toStdString();
            });
    }

    // The activities of the point of sale: its next planned visit and the creation forms of its buttons (in a
    // popover).
    // One alert of each type and category the home pane lists whose detail offers "Finalizar" is closed, as its
    // user's manager type may: the back end must take each close the device offers.
    void closeAlertsOfEachKind(DetailViewController& home) {
        SCOPED_TRACE("closing alerts");
        home.changeViewToAlert();
        NavigationWalk::settle();
        std::set<std::pair<std::string, std::string>> tried;
        int closed = 0;
        for (bool found = true; found;) {
            found = false;
            auto* alerts = home.mAlerts() ? qobject_cast<MainTableViewController*>(home.mAlerts()->viewController()) : nullptr;
            ASSERT_NE(alerts, nullptr);
            for (int section = 0; !found && section < 4; ++section) {
                const AlertArray array = alerts->datosParaSeccion(section);
                for (std::size_t row = 0; !found && array && row < array->size(); ++row) {
                    const auto& a = array->at(row);
                    if (!a || a->STATUS() == "E0003" ||
                        !tried.insert({a->ALERT_TYPE().value_or(""), a->ALERT_CAT().value_or("")}).second)
                        continue;
                    found = true;
                    alerts->showDetailForPath(kit::IndexPath{section, static_cast<int>(row)});
                    NavigationWalk::settle();
                    QPointer<ZAlertDetail> detail = qobject_cast<ZAlertDetail*>(alerts->presentedViewController());
                    ASSERT_TRUE(detail);
                    if (detail->closeButton() &&
                        detail->closeButton()->titleForState(kit::ControlState::Normal) == QStringLiteral("Finalizar")) {
                        doWork("ZAlertDetail/button:Finalizar",
                               [&] { closeAlert(*detail, *standIn->backend, [this] { sendPending(); }); });
                        ++closed;
                    }
                    // The synchronization's end may have drawn the list anew: only the detail is touched again.
                    if (detail) detail->dismissViewController(false);
                    NavigationWalk::settle();
                }
            }
        }
        EXPECT_GT(closed, 0) << "no alert of the demo data offered to be closed";
    }

    // The support screen's pages, as many as the build offers: each row shows the page its caption names, under the
    // title its road gives.
    void walkSupport(DetailViewController& home) {
        SCOPED_TRACE("support");
        home.mostrarVentanaSoporte();
        NavigationWalk::settle();
        QPointer<ZSoporte> support = qobject_cast<ZSoporte*>(home.presentedViewController());
        ASSERT_TRUE(support && support->contenedor()) << "the support screen did not open";
        for (int r = 0; r < support->contenedor()->numberOfRowsInSection(0); ++r) {
            const QString caption = rowText(support->contenedor(), kit::IndexPath{0, r}).trimmed();
            const QString path = QStringLiteral("ZSoporte/row:") + caption;
            step(path, caption, [support, r] {
                ASSERT_TRUE(support);
                support->contenedor()->tapRowAtIndexPath(kit::IndexPath{0, r});
            });
            ASSERT_TRUE(support);
            if (const Road* road = roadOf(path); road && road->heading) {
                EXPECT_EQ(support->tituloCabecera(), QString::fromUtf8(road->heading))
                    << path.toStdString() << " showed another page";
            }
            support->accionAtras();
            NavigationWalk::settle();
        }
        support->dismissViewController(false);
        NavigationWalk::settle();
    }

    // The pending operations leave the device as the system sends them, and the back end's answers come back.
    void sendPending() {
        SUP_MIRVOMIRVODB::submitPendingOperations();
        device->client()->synchronize();
        NavigationWalk::settle();
    }

    void walkActivities() {
        ensureMaster();
        auto* acts = qobject_cast<PVActivities*>(walker->enter(pdvRoad(kit::IndexPath{2, 0}), "PVActivities", [this] {
            tapPdvEntry(kit::IndexPath{2, 0}, std::nullopt);
        }));
        ASSERT_NE(acts, nullptr);
        step(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next"), [acts] {
            acts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0});
        });
        const struct {
            const char* title;
            const char* slot;
            bool always;  // else only for a representative with the right to plan a direct visit
        } forms[] = {{"Agendar Visita JOQ", "activityCreationIndirect", true}, {"Agendar Visita", "activityCreation", false}};
        for (const auto& f : forms) {
            SCOPED_TRACE(f.title);
            kit::Button* b = buttonTitled(acts, QString::fromUtf8(f.title));
            if (!b) {
                if (f.always) ADD_FAILURE() << "the activities offer no " << f.title;
                continue;
            }
            press(b);
            NavigationWalk::settle();
            EXPECT_TRUE(made.count(f.slot)) << f.title << " showed no creation form";
            noteClassesOnScreen();
            // A button shown has a type to offer: a form that says it has none is a control that can do nothing.
            for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts()) {
                ADD_FAILURE() << f.title << " offered no activity type: " << alert.message().toStdString();
                kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
            }
            auto* form = acts->popoverController()
                             ? qobject_cast<ZCreacionActividad*>(acts->popoverController()->contentViewController())
                             : nullptr;
            ASSERT_NE(form, nullptr) << f.title << " shows no creation form";
            if (!classesSeen().count(QStringLiteral("ZObjectiveSelector"))) walkObjectiveChooser(*form);
            // The visit the button is for is planned and reaches the back end.
            doWork("ZCreacionActividad/button:Crear Actividad",
                   [&] { planVisit(*form, *standIn->backend, pointKey, [this] { sendPending(); }); });
            acts->createActivity();  // closes the popover, as the form's end does
            NavigationWalk::settle();
        }
        detailColumn()->popViewController(false);
        NavigationWalk::settle();
    }

    // A visit that is evaluated, at a client point of sale the user leads, offers "Evaluar", which shows the survey
    // the rules place there over the visit. The stand-in makes the walked point of sale's next planned visit one;
    // it is the walk's last part at the point of sale, as the point's typology and the user's role change with it.
    void walkSurvey() {
        SCOPED_TRACE("survey");
        const std::string user = "REP01";
        std::string visit;
        {
            const auto next = PVActivities::proximaVisita(QString::fromStdString(pointKey));
            ASSERT_TRUE(next) << "the point of sale the walk opened has no planned visit";
            visit = next->ACTVT_ID();
        }
        auto activity = standIn->backend->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", visit}});
        ASSERT_TRUE(activity);
        (*activity)["ACTVT_TYPE"] = "ZS10";
        // The demo plan may hold another visit at the same day and hour, and which of two such visits the panel names
        // next is up to the database: this one is moved to the start of its day, so it is the one named. Today only
        // what starts from now on is next, so a visit of today is moved a second earlier instead.
        const QString today = foundation::currentDate().date().toString(Qt::ISODate);
        if (activity->value("DATE_INI", std::string()) == today.toStdString()) {
            const QTime start =
                QTime::fromString(QString::fromStdString(activity->value("TIME_INI", std::string())), QStringLiteral("HH:mm:ss"));
            if (start.isValid() && start > QTime(0, 0))
                (*activity)["TIME_INI"] = start.addSecs(-1).toString(QStringLiteral("HH:mm:ss")).toStdString();
        } else {
            (*activity)["TIME_INI"] = "00:00:00";
        }
        standIn->backend->upsertRows("MIRVO", "ACTVT_ACTIVE", {*activity});
        auto client = standIn->backend->findRow("JOQ00", "PDV_JOQ", {{"PDV", pointKey}, {"USERID", user}});
        ASSERT_TRUE(client);
        (*client)["TIPOLOGIA"] = "01";
        standIn->backend->upsertRows("JOQ00", "PDV_JOQ", {*client});
        standIn->backend->upsertRows("JOQ00", "PDV_JOQ_REL", {{{"PDV", pointKey}, {"USERID", user}, {"RELTYP", "ZPDVJE"}}});
        device->client()->synchronize();
        device->client(device->joq)->synchronize();
        NavigationWalk::settle();
        // The user now leads the point of sale: the screens offer the buttons of its team leader, whatever the
        // walk's user was before; the segmentation's simulator is one. The menu on screen reads the roles the
        // synchronization brought as it ends, without leaving it.
        buttonsWalked.clear();
        ensureMaster();
        PVController* menu = shownMenu();
        ASSERT_TRUE(menu && menu->agrup()) << "no point-of-sale menu to tap";
        step(pdvRoad(kit::IndexPath{0, 1}), rowText(menu->agrup()->tableView(), kit::IndexPath{0, 1}), [this] {
            tapPdvEntry(kit::IndexPath{0, 1}, std::nullopt);
        });

        ensureMaster();
        auto* acts = qobject_cast<PVActivities*>(walker->enter(pdvRoad(kit::IndexPath{2, 0}), "PVActivities", [this] {
            tapPdvEntry(kit::IndexPath{2, 0}, std::nullopt);
        }));
        ASSERT_NE(acts, nullptr);
        kit::ViewController* detail =
            walker->enter(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next"), "ZActivityDetail", [acts] {
                acts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0});
            });
        ASSERT_NE(detail, nullptr);
        kit::BarButtonItem* evaluar = nullptr;
        for (kit::BarButtonItem* b : detail->navigationItem()->rightBarButtonItems())
            if (b->title() == ZActivityDetail::kEvaluar) evaluar = b;
        ASSERT_NE(evaluar, nullptr) << "the visit offers no " << ZActivityDetail::kEvaluar.toStdString();
        // The survey "Evaluar" shows is answered with its "Finalizar", as a user leaves it.
        ASSERT_TRUE(detail->inherits("ZActivityDetail"));
        auto* shown = static_cast<ZActivityDetail*>(detail);
        ASSERT_TRUE(shown->actividadAbierta());
        auto* survey = enterRoad(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next/evaluar"), evaluar->title(),
                                 [evaluar] { evaluar->trigger(); });
        ASSERT_TRUE(survey && survey->inherits("ZEncuesta")) << NavigationWalk::kindOf(survey);
        answerVisitSurvey(*shown, shown->actividadAbierta()->ACTVT_ID());
        if (auto* form = qobject_cast<kit::TableViewController*>(detail)) {
            std::optional<kit::IndexPath> date;
            kit::TableView* t = form->tableView();
            for (int sec = 0; !date && sec < t->numberOfSections(); ++sec)
                for (int r = 0; !date && r < t->numberOfRowsInSection(sec); ++r)
                    if (rowText(t, kit::IndexPath{sec, r}) == QStringLiteral("Fecha próxima visita"))
                        date = kit::IndexPath{sec, r};
            ASSERT_TRUE(date) << "the visit shows no next-visit date";
            step(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next/fecha"), rowText(t, *date),
                 [t, date] { t->tapRowAtIndexPath(*date); });
        }
        detailColumn()->popViewController(false);
        NavigationWalk::settle();
        detailColumn()->popViewController(false);
        NavigationWalk::settle();
    }

    // The survey shown over a visit answered with its "Finalizar": the answers reach the back end. Nothing when no
    // survey is shown.
    void answerVisitSurvey(ZActivityDetail& detail, const std::string& visit) {
        auto* survey = qobject_cast<ZEncuesta*>(detail.presentedViewController());
        if (!survey || !survey->navigation() || !survey->navigation()->rightBarButtonItem()) return;
        step(pdvRoad(kit::IndexPath{2, 0}) + QStringLiteral("/next/encuesta"),
             survey->navigation()->rightBarButtonItem()->title(), [] {});
        doWork("pdv:Actividades/next/encuesta", [&] {
            const std::size_t before = surveyAnswersOf(*standIn->backend, visit);
            ASSERT_TRUE(answerSurvey(detail));
            expectNoAlert("answering the survey");
            sendPending();
            // The answers travel in the marketing package.
            device->client(device->cmkt)->synchronize();
            NavigationWalk::settle();
            EXPECT_GT(surveyAnswersOf(*standIn->backend, visit), before) << "the survey's answers did not reach the back end";
        });
    }

    // The point of sale's next visit opened from its activities, recorded and closed with the detail's own
    // "Finalizar" (a survey the closing asks for first answered): the close reaches the back end.
    void walkVisitClosing() {
        SCOPED_TRACE("closing the point of sale's visit");
        const QString activities = pdvRoad(kit::IndexPath{2, 0});
        // On some days the next visit is the one the survey was answered over, its change still on its way to the
        // back end: a user finds it unchangeable until the answer is back, so what waits goes first.
        sendPending();
        ensureMaster();
        tapPdvEntry(kit::IndexPath{2, 0}, std::nullopt);
        NavigationWalk::settle();
        auto* acts = qobject_cast<PVActivities*>(detailColumn()->topViewController());
        ASSERT_NE(acts, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        acts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0});
        NavigationWalk::settle();
        QPointer<ZActivityDetail> detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController());
        ASSERT_TRUE(detail) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        ASSERT_TRUE(shelltest::waitUntil([detail] { return !detail || detail->loaded(); }, kAnswerWait));
        ASSERT_TRUE(detail && detail->actividadAbierta()) << "the point of sale's next visit is not open";
        const std::string visit = detail->actividadAbierta()->ACTVT_ID();
        const auto barItem = [&detail](const QString& title) -> kit::BarButtonItem* {
            if (detail)
                for (kit::BarButtonItem* b : detail->navigationItem()->rightBarButtonItems())
                    if (b->title() == title) return b;
            return nullptr;
        };
        doWork("pdv:Actividades/next/finalizar", [&] {
            ASSERT_NO_FATAL_FAILURE(recordVisit(*detail));
            kit::BarButtonItem* finish = barItem(ZActivityDetail::kFinalizar);
            ASSERT_NE(finish, nullptr) << "the visit offers no " << ZActivityDetail::kFinalizar.toStdString();
            step(activities + QStringLiteral("/next/finalizar"), finish->title(), [] {});
            finish->trigger();
            NavigationWalk::settle();
            // A close that asks for no survey may already have taken the detail away.
            if (detail) answerVisitSurvey(*detail, visit);
            expectNoAlert("closing the visit");
            expectVisitClosed(*standIn->backend, visit, [this] { sendPending(); });
        });
        // Back to the point of sale's summary, whatever the close left on top.
        for (int i = 0; i < 4 && !qobject_cast<PVController*>(detailColumn()->topViewController()); ++i) {
            detailColumn()->popViewController(false);
            NavigationWalk::settle();
        }
        ASSERT_TRUE(qobject_cast<PVController*>(detailColumn()->topViewController()))
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    }

    // The point of sale's comment written in its panel: leaving the panel saves it, and it reaches the back end.
    void walkComment() {
        SCOPED_TRACE("comment");
        std::optional<kit::IndexPath> entry;
        for (const kit::IndexPath& row : pdvMenuRows())
            if (pdvRoad(row) == QStringLiteral("pdv:Comentario")) entry = row;
        ASSERT_TRUE(entry) << "the point of sale's menu has no comment";
        ensureMaster();
        tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);  // the general information's group shows its areas
        NavigationWalk::settle();
        tapPdvEntry(*entry, std::nullopt);
        NavigationWalk::settle();
        auto* panel = qobject_cast<PVComment*>(detailColumn()->topViewController());
        ASSERT_NE(panel, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        // Where the comment takes no text the walk met no field of it either, and no work is asked for.
        if (panel->textView() && panel->textView()->isEditable())
            doWork("PVComment/field:TextView", [&] {
                writeComment(
                    *panel, *standIn->backend, "PDV_COMMENT", [this] { detailColumn()->popViewController(false); },
                    [this] { sendPending(); });
            });
        if (qobject_cast<PVComment*>(detailColumn()->topViewController())) {
            detailColumn()->popViewController(false);
            NavigationWalk::settle();
        }
    }

    // The first task of the home pane's list that is not a questionnaire, marked done in its detail.
    void markATaskDone(DetailViewController& home) {
        SCOPED_TRACE("task done");
        home.changeViewToTareas();
        NavigationWalk::settle();
        auto* tasks = home.mTareas() ? qobject_cast<ZTareaList*>(home.mTareas()->viewController()) : nullptr;
        ASSERT_NE(tasks, nullptr);
        std::optional<int> row;
        for (std::size_t i = 0; !row && i < tasks->tareas().size(); ++i)
            if (const auto& t = tasks->tareas()[i]; t && t->TASK_TYPE() != std::optional<std::string>(TareaTextos::kCuestionario))
                row = static_cast<int>(i);
        ASSERT_TRUE(row) << "the home pane lists no task to mark done";
        tasks->tableView()->tapRowAtIndexPath(kit::IndexPath{0, *row});
        NavigationWalk::settle();
        QPointer<ZTareaDetail> detail = tasks->detalle();
        ASSERT_TRUE(detail) << "the task showed no detail";
        doWork("ZTareaDetail/button:Realizada", [&] { markTaskDone(*detail, *standIn->backend, [this] { sendPending(); }); });
        if (detail && detail->presentingViewController()) detail->presentingViewController()->dismissViewController(false);
        NavigationWalk::settle();
    }

    // The first notice of the home pane's list that awaits a decision, accepted in its detail.
    void acceptANotice(DetailViewController& home) {
        SCOPED_TRACE("notice accepted");
        home.changeViewToAvisos();
        NavigationWalk::settle();
        auto* notices = home.mAvisos() ? qobject_cast<ZAvisoList*>(home.mAvisos()->viewController()) : nullptr;
        ASSERT_NE(notices, nullptr);
        std::optional<int> row;
        for (std::size_t i = 0; !row && i < notices->avisos().size(); ++i)
            if (const auto& n = notices->avisos()[i];
                n && NoticeRules::opening(QString::fromStdString(n->NOTIF_CAT()), QString::fromStdString(n->STATUS())) ==
                         NoticeRules::Opening::AwaitDecision)
                row = static_cast<int>(i);
        if (!row) {
            EXPECT_FALSE(walkedRoads.count(roadOf(QStringLiteral("ZAvisoDetail/button:Aceptar"))))
                << "a notice offered Aceptar, but none of the list awaits a decision now";
            return;
        }
        notices->tableView()->tapRowAtIndexPath(kit::IndexPath{0, *row});
        NavigationWalk::settle();
        QPointer<ZAvisoDetail> detail = qobject_cast<ZAvisoDetail*>(notices->presentedViewController());
        ASSERT_TRUE(detail) << "the notice showed no detail";
        doWork("ZAvisoDetail/button:Aceptar", [&] { acceptNotice(*detail, *standIn->backend, [this] { sendPending(); }); });
        if (detail && detail->presentingViewController()) detail->presentingViewController()->dismissViewController(false);
        NavigationWalk::settle();
    }

    // The commercial managers' list: "Otros PdV" searches the server for points of sale outside the user's list, a
    // result shows its download in the detail column, and the download brings the point of sale's menu.
    void walkServerSearch() {
        SCOPED_TRACE("otros");
        auto* list = qobject_cast<PVRootView*>(enterMenu(QStringLiteral("Mis Clientes"), "PVRootView"));
        ASSERT_NE(list, nullptr);
        if (kAppGes != "GC") {
            EXPECT_EQ(list->rightButton(), nullptr) << "only the commercial managers search the server";
            return;
        }
        ASSERT_NE(list->rightButton(), nullptr) << "the list offers no " << PVRootView::kOtherPDV.toStdString();
        // A point of sale in nobody's list, with the data its download brings.
        const std::string target = standIn->demo.firstUnassignedKey;
        const auto head = standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", target}});
        ASSERT_TRUE(head);
        const auto text = [&](const char* c) { return head->at(c).is_null() ? std::string() : head->at(c).get<std::string>(); };
        backend::loadPdvRootDemoData(*standIn->backend,
                                     {{target, "", text("NAME"), text("STREET"), text("CITY"), text("POSTAL_CODE")}});

        list->rightButton()->trigger();
        ASSERT_TRUE(list->extended());
        list->startSearch({{PVFilterValues::kLocalidad, QString::fromStdString(text("CITY"))}});
        ASSERT_TRUE(shelltest::waitUntil([list] { return !list->extendedSearch(); }, kAnswerWait))
            << "the server search did not end";
        NavigationWalk::settle();
        std::optional<kit::IndexPath> row;
        for (int sec = 0; !row && sec < list->tableView()->numberOfSections(); ++sec)
            for (int r = 0; !row && r < list->tableView()->numberOfRowsInSection(sec); ++r)
                if (const PVListRow* o = list->rowObject(kit::IndexPath{sec, r}); o && o->PDV_KEY() == target)
                    row = kit::IndexPath{sec, r};
        ASSERT_TRUE(row) << "the server search did not find " << target;

        // The list's summary menu in the detail column takes the chosen point of sale.
        list->tableView()->tapRowAtIndexPath(*row);
        NavigationWalk::settle();
        auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController());
        ASSERT_TRUE(summary && summary->pdvKey() == QString::fromStdString(target))
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        ASSERT_NE(summary->downloadButton(), nullptr) << "a point of sale not on the device shows no download";
        // The list of the menu column answers it (held upright the user searched in the copy the menu's popover shows).
        EXPECT_EQ(summary->delegate(), dynamic_cast<PVControllerDelegate*>(menuColumn()->viewControllers().value(1)))
            << "the list does not answer the download";
        press(summary->downloadButton());
        shelltest::pump();
        // The representative confirms the download ("Aceptar").
        const auto confirm = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(confirm.size(), 1) << "the download asked for no confirmation";
        kit::AlertTestHook::tap(confirm.front(), 1);
        ASSERT_TRUE(shelltest::waitUntil([list] { return !list->downloading(); }, kAnswerWait)) << "the download did not end";
        NavigationWalk::settle();
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty()) << kit::AlertTestHook::topAlert().message().toStdString();
        auto* menu = qobject_cast<PVController*>(detailColumn()->topViewController());
        ASSERT_TRUE(menu && menu->pdvKey() == QString::fromStdString(target))
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        EXPECT_TRUE(menu->agrup() && NavigationWalk::showsRows(menu->agrup())) << "the downloaded point of sale shows no menu";
        EXPECT_FALSE(menu->downloadButton() && menu->downloadButton()->isVisible()) << "the download stays over the menu";

        list->rightButton()->trigger();  // back to the own list
        EXPECT_FALSE(list->extended());
        menuColumn()->popToRootViewController(false);
        NavigationWalk::settle();
    }

    // A commercial manager who leads a point of sale of the list holds its row: the deduplication selection shows
    // the point's header card in the detail column, and "Volver" leaves it. The user's role changes with it, so it
    // comes last in the menu's walk.
    void walkDeduplication() {
        SCOPED_TRACE("deduplicar");
        if (kAppGes != "GC") return;
        auto* list = qobject_cast<PVRootView*>(enterMenu(QStringLiteral("Mis Clientes"), "PVRootView"));
        ASSERT_NE(list, nullptr);
        const kit::IndexPath first{0, 0};
        const PVListRow* row = list->rowObject(first);
        ASSERT_NE(row, nullptr) << "the list shows no point of sale";
        const std::string key = row->PDV_KEY();
        standIn->backend->upsertRows("JOQ00", "PDV_JOQ_REL", {{{"PDV", key}, {"USERID", "REP01"}, {"RELTYP", "ZPDVJE"}}});
        device->client(device->joq)->synchronize();
        NavigationWalk::settle();

        // The synchronization may have drawn the list again: the row is found by its key.
        std::optional<kit::IndexPath> held;
        for (int sec = 0; !held && sec < list->tableView()->numberOfSections(); ++sec)
            for (int r = 0; !held && r < list->tableView()->numberOfRowsInSection(sec); ++r)
                if (const PVListRow* o = list->rowObject(kit::IndexPath{sec, r}); o && o->PDV_KEY() == key)
                    held = kit::IndexPath{sec, r};
        ASSERT_TRUE(held) << key << " left the list";
        list->accionMantenerPulsado(*held);
        NavigationWalk::settle();
        auto* selection = qobject_cast<PVControllerMultiSelect*>(detailColumn()->topViewController());
        ASSERT_NE(selection, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        EXPECT_EQ(selection->keys(), QStringList{QString::fromStdString(key)});
        EXPECT_TRUE(made.count("pointOfSaleHeader")) << "the selection shows no header card";
        noteClassesOnScreen();
        selection->btnVolverPressed();
        NavigationWalk::settle();
        EXPECT_FALSE(qobject_cast<PVControllerMultiSelect*>(detailColumn()->topViewController())) << "the selection stayed";
        EXPECT_FALSE(list->isInEditingMode());
    }

    // The history: a long press on a column's bar shows the screens of the point of sale opened so far in a popover,
    // and a row of it goes back to that screen: the first row is the home, with the menu.
    void walkHistory() {
        SCOPED_TRACE("history");
        ensureMaster();
        kit::LongPressGestureRecognizer* hold = nullptr;
        for (kit::GestureRecognizer* g : kit::gestureRecognizers(detailColumn()->navigationBar()))
            if (auto* l = qobject_cast<kit::LongPressGestureRecognizer*>(g)) hold = l;
        ASSERT_NE(hold, nullptr) << "the detail column's bar answers no long press";
        hold->simulateLongPress();
        NavigationWalk::settle();
        ASSERT_TRUE(shell->popOver() && shell->popOver()->isPopoverVisible()) << "the long press showed no history";
        noteClassesOnScreen();
        ZNavViewController* history = shell->navViewController();
        ASSERT_NE(history, nullptr);
        ASSERT_GE(history->tableView()->numberOfSections(), 2) << "the history holds no screen of the point of sale";
        history->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        NavigationWalk::settle();
        EXPECT_FALSE(shell->popOver()->isPopoverVisible()) << "the history stayed up";
        EXPECT_EQ(menuColumn()->viewControllers().size(), 1)
            << NavigationWalk::kindOf(menuColumn()->topViewController()) << " tops the menu column";
        EXPECT_EQ(detailColumn()->topViewController(), pane())
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    }

    // The rows of a screen's own table that open more than the screen, the first time the walk meets its class:
    // each is a road "<class>/row:<text>", and what it opens is checked for the walk's data.
    struct OwnRowWalk {
        const char* kind;
        void (NavigationWalkTest::*walk)(const Visit&);
    };
    // The screens whose rows are walked by a walk of their own, not by the road table's rows alone.
    static std::span<const OwnRowWalk> ownRowWalks() {
        static const OwnRowWalk screens[] = {
            {"ZAccionDetalle", &NavigationWalkTest::walkActionGroupings},
            {"ZAEstado", &NavigationWalkTest::walkActivationStatus},
            {"ZFiltroAccion", &NavigationWalkTest::walkActionFilterChoosers},
            {"ZAlertDetail", &NavigationWalkTest::walkAlertRows},
            {"ZWeekCalendar", &NavigationWalkTest::walkAgenda},
            {"ZCTUmbrales", &NavigationWalkTest::walkThresholdComment},
        };
        return screens;
    }
    void walkRowsOf(const Visit& v) {
        if (!v.screen || !v.screen->isViewLoaded()) return;
        const QString kind = declaredClassOf(*v.screen);
        for (const auto& s : ownRowWalks())
            if (kind == QLatin1String(s.kind) && rowsWalked.insert(kind).second) (this->*s.walk)(v);
    }

    // An action's groupings, each on the column beside the action.
    void walkActionGroupings(const Visit& v) {
        auto* action = qobject_cast<ZAccionDetalle*>(v.screen);
        ASSERT_TRUE(action && action->agrupacion());
        QPointer<ZAgrupAccion> groups = action->agrupacion();
        kit::TableView* t = groups->tableView();
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r) {
                const QString title = rowText(t, kit::IndexPath{s, r});
                step(QStringLiteral("ZAccionDetalle/row:") + title, title, [groups, s, r] {
                    ASSERT_TRUE(groups) << "the action lost its groupings";
                    groups->tableView()->tapRowAtIndexPath(kit::IndexPath{s, r});
                });
            }
    }

    // The activations of an action: the list of the walk's leads once read, the status chooser over its header,
    // and a status chosen in it shown in the header.
    void walkActivationStatus(const Visit& v) {
        QPointer<ZAEstado> status = qobject_cast<ZAEstado*>(v.screen);
        ASSERT_TRUE(status && status->contenedor());
        ASSERT_TRUE(shelltest::waitUntil([status] { return !status || !status->contenedor()->estaCalculando(); }, kAnswerWait));
        NavigationWalk::settle();
        ASSERT_TRUE(status);
        EXPECT_FALSE(status->contenedor()->listadoActivaciones().empty()) << "the action lists none of its activations";
        const auto choose = [status] {
            ASSERT_TRUE(status) << "the activations left while their chooser was walked";
            press(status->tEstado());
        };
        step(QStringLiteral("ZAEstado/row:Estado"), QStringLiteral("Estado"), choose);
        choose();
        NavigationWalk::settle();
        auto* chooser = status->cEstados() ? qobject_cast<ZAFiltroEstado*>(status->cEstados()->contentViewController()) : nullptr;
        ASSERT_NE(chooser, nullptr) << "the status field showed no chooser";
        ASSERT_FALSE(chooser->listaEstados().empty());
        const QString first = QString::fromStdString(chooser->listaEstados().front()->LEAD_STS_DESC());
        chooser->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        NavigationWalk::settle();
        EXPECT_FALSE(status->cEstados()->isPopoverVisible()) << "the chooser stayed after a choice";
        EXPECT_EQ(status->tEstado()->titleForState(kit::ControlState::Normal), first);
        status->limpiarFiltros();
        NavigationWalk::settle();
    }

    // The type and status rows of the actions' filter form unfold the lists of the device's values under them; a
    // value chosen there is the row's value.
    void walkActionFilterChoosers(const Visit& v) {
        QPointer<ZFiltroAccion> form = qobject_cast<ZFiltroAccion*>(v.screen);
        ASSERT_TRUE(form);
        ASSERT_TRUE(shelltest::waitUntil([form] { return !form || form->listasCargadas(); }, kAnswerWait));
        ASSERT_TRUE(form);
        const struct {
            int section;
            QString values;  // what the chooser must list
            std::function<std::optional<QString>()> chosen;
        } rows[] = {
            {0,
             [form] {
                 QStringList out;
                 if (const auto l = form->listaTipos())
                     for (const auto& t : *l) out << QString::fromStdString(t->TYPE_DESCR());
                 return out.join(QLatin1Char('|'));
             }(),
             [form] { return form->descTipo(); }},
            {1,
             [form] {
                 QStringList out;
                 if (const auto l = form->listaEstatus())
                     for (const auto& e : *l) out << QString::fromStdString(e->ACTION_STS_DESC());
                 return out.join(QLatin1Char('|'));
             }(),
             [form] { return form->descEstatus(); }},
        };
        for (const auto& r : rows) {
            const QString title = rowText(form->tableView(), kit::IndexPath{r.section, 0});
            SCOPED_TRACE(title.toStdString());
            EXPECT_FALSE(r.values.isEmpty()) << "the device holds no values for " << title.toStdString();
            step(QStringLiteral("ZFiltroAccion/row:") + title, title, [form, r] {
                form->tableView()->tapRowAtIndexPath(kit::IndexPath{r.section, 0});
            });
            ZASelector* chooser = form->selector();
            ASSERT_NE(chooser, nullptr) << "the row unfolded no chooser";
            EXPECT_EQ(chooser->elementos().join(QLatin1Char('|')), r.values);
            EXPECT_TRUE(NavigationWalk::showsRows(chooser)) << "the chooser shows no rows";
            if (chooser->elementos().isEmpty()) continue;
            const QString first = chooser->elementos().front();
            chooser->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
            NavigationWalk::settle();
            EXPECT_EQ(r.chosen().value_or(QString()), first);
        }
        form->limpiarFiltros();
        NavigationWalk::settle();
    }

    // A discount threshold's row shows its comment in a popover on the row.
    void walkThresholdComment(const Visit& v) {
        QPointer<ZCTUmbrales> thresholds = qobject_cast<ZCTUmbrales*>(v.screen);
        ASSERT_TRUE(thresholds && thresholds->tableDatos());
        ASSERT_FALSE(thresholds->model().umbrales.empty()) << "the walk's front has no threshold";
        const auto tap = [thresholds] {
            ASSERT_TRUE(thresholds);
            thresholds->tableDatos()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        };
        step(QStringLiteral("ZCTUmbrales/row:umbral"), tap);
        tap();
        NavigationWalk::settle();
        auto* comment =
            thresholds->popOver() ? qobject_cast<ZCTUmbralComment*>(thresholds->popOver()->contentViewController()) : nullptr;
        ASSERT_TRUE(comment && thresholds->popOver()->isPopoverVisible()) << "the threshold's row showed no comment";
        const std::string expected = thresholds->model().umbrales.front().comentario.toStdString();
        EXPECT_EQ(comment->comment().toStdString(), expected);
        EXPECT_TRUE(comment->text() && comment->text()->text().toStdString() == expected);
        thresholds->popOver()->dismissPopover(false);
        NavigationWalk::settle();
    }

    // A notice's header: its main manager's row shows the persons in charge of it in a popover; its commitment date
    // (the walk's first alert is an expiry alert the user may treat) shows the date picker on the row, a date chosen
    // there is the row's date, and the picker closes as a popover does.
    void walkAlertRows(const Visit& v) {
        auto* detail = qobject_cast<ZAlertDetail*>(v.screen);
        ASSERT_TRUE(detail && detail->headerContainer());
        QPointer<ZHDetail> header = detail->headerContainer();
        const kit::IndexPath dateRow{0, ZHDetail::kDateRow};
        const QString dateTitle = rowText(header->tableView(), dateRow);
        const QString datePath = QStringLiteral("ZAlertDetail/row:") + dateTitle;
        shownChecks[datePath] = [header, dateRow](kit::ViewController* screen) {
            auto* picker = qobject_cast<ZPickerViewController*>(screen);
            ASSERT_TRUE(picker && picker->picker());
            kit::DatePicker* wheels = picker->picker();
            ASSERT_TRUE(wheels->minimumDate().isValid()) << "the commitment date offers no earliest day";
            const QDate chosen = wheels->minimumDate().date().addDays(1);
            wheels->setDate(QDateTime(chosen, QTime(12, 0)));
            wheels->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
            NavigationWalk::settle();
            ASSERT_TRUE(header) << "the notice lost its header";
            QStringList shown;
            if (kit::TableViewCell* cell = header->tableView()->cellForRowAtIndexPath(dateRow))
                for (const kit::Label* l : cell->findChildren<kit::Label*>()) shown << l->text();
            EXPECT_TRUE(shown.contains(chosen.toString(QStringLiteral("dd/MM/yyyy"))))
                << "the date row shows " << shown.join(QStringLiteral(" | ")).toStdString() << " after choosing "
                << chosen.toString(Qt::ISODate).toStdString();
        };
        step(datePath, dateTitle, [header, dateRow] {
            ASSERT_TRUE(header) << "the notice lost its header";
            header->tableView()->tapRowAtIndexPath(dateRow);
        });
        shownChecks.erase(datePath);
        const kit::IndexPath row{0, ZHDetail::kManagerRow};
        const QString title = rowText(header->tableView(), row);
        const auto tap = [header, row] {
            ASSERT_TRUE(header) << "the notice lost its header";
            header->tableView()->tapRowAtIndexPath(row);
        };
        step(QStringLiteral("ZAlertDetail/row:") + title, title, tap);
        // Every person in charge of the notice, managers and activation managers apart.
        tap();
        NavigationWalk::settle();
        auto* people =
            header && header->popOver() ? qobject_cast<ZAlertRespon*>(header->popOver()->contentViewController()) : nullptr;
        ASSERT_NE(people, nullptr) << "the manager row showed no persons";
        ASSERT_TRUE(header->alert());
        EXPECT_EQ(people->gcList().size() + people->gaList().size(), header->alert()->ALERTRESPONSIBLEs().size());
        header->popOver()->dismissPopover(false);
        NavigationWalk::settle();
    }

    // Waits until the agenda (unless it went) shows a week with visits in its pending list, then settles.
    void waitForAgendaWeek(const QPointer<ZWeekCalendar>& agenda) {
        ASSERT_TRUE(shelltest::waitUntil(
            [agenda] {
                return !agenda || (agenda->dropTable() && !agenda->estaCargando() && !agenda->dropTable()->srcData().empty());
            },
            kAnswerWait));
        NavigationWalk::settle();
        ASSERT_TRUE(agenda && agenda->dropTable());
    }

    // The agenda's ways on: the pending list's filter form, where a pending visit of a point of sale would go, and a
    // planned block's actions, each with what it must show of the walk's week.
    void walkAgenda(const Visit& v) {
        QPointer<ZWeekCalendar> agenda = qobject_cast<ZWeekCalendar*>(v.screen);
        ASSERT_TRUE(agenda);
        ASSERT_NO_FATAL_FAILURE(waitForAgendaWeek(agenda));
        QPointer<ZDropCalendar> planner = agenda->dropTable();

        kit::BarButtonItem* filters = nullptr;
        for (kit::NavigationBar* bar : planner->view()->findChildren<kit::NavigationBar*>())
            if (bar->topItem() && bar->topItem()->rightBarButtonItem()) filters = bar->topItem()->rightBarButtonItem();
        ASSERT_NE(filters, nullptr) << "the pending list offers no filters";
        step(v.path + QStringLiteral("/filtros"), filters->title(), [filters] { filters->trigger(); });
        // "Nueva Actividad" shows where the form has a type to plan, and a visit planned with it reaches the back end.
        if (kit::Button* create = agenda->newActivityButton(); create && create->isVisible()) {
            step(v.path + QStringLiteral("/nueva"), titleOf(create), [create] { press(create); });
            press(create);
            NavigationWalk::settle();
            auto* form = agenda->pvc() ? qobject_cast<ZCreacionActividad*>(agenda->pvc()->contentViewController()) : nullptr;
            ASSERT_NE(form, nullptr) << "\"Nueva Actividad\" shows no creation form";
            doWork("ZCreacionActividad/button:Crear Actividad",
                   [&] { planVisit(*form, *standIn->backend, std::string(), [this] { sendPending(); }); });
            if (agenda && agenda->pvc()) agenda->pvc()->dismissPopover(false);
            // The agenda reads its week again after a creation: the steps after this one find the planner it shows now.
            ASSERT_NO_FATAL_FAILURE(waitForAgendaWeek(agenda));
            planner = agenda->dropTable();
        }

        // A pending visit of a point of sale on the device, tapped twice: its point of sale's name and address.
        std::optional<int> pending;
        std::shared_ptr<SUP_MIRVOPDV_HEAD> head;
        for (std::size_t i = 0; !pending && i < planner->srcData().size(); ++i)
            if (const PlannerActivity& a = planner->srcData()[i].activity; a.bpRol == plannercodes::kZPDV)
                if ((head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(a.bpNumber))) pending = static_cast<int>(i);
        ASSERT_TRUE(pending) << "the walk's agenda lists no pending visit of a point of sale on the device";
        const auto tapPending = [planner, row = *pending] {
            ASSERT_TRUE(planner);
            kit::TableView* list = planner->srcTableView();
            list->scrollToRowAtIndexPath(kit::IndexPath{0, row}, kit::TableViewScrollPosition::None, false);
            planner->pendingDoubleTap()->simulateTap(list->rectForRowAtIndexPath(kit::IndexPath{0, row}, list).center());
        };
        step(v.path + QStringLiteral("/pendiente"), tapPending);
        tapPending();
        NavigationWalk::settle();
        if (ZPopOverPendientes* where = agenda->pendingPopover()) {
            EXPECT_EQ(where->mPdvName().toStdString(), head->NAME().value_or(""));
            EXPECT_EQ(where->textoValorPara(kit::IndexPath{0, 0}).toStdString(), head->PDV_KEY());
            agenda->pvc()->dismissPopover(false);
            NavigationWalk::settle();
        } else {
            ADD_FAILURE() << "the pending visit showed no popover";
        }

        // A planned block of the week: who it is for and its type, and its actions.
        const WeekEntry* planned = nullptr;
        for (const WeekEntry& e : planner->week().entries)
            if (!planned && e.kind == WeekEntry::Kind::Open && e.activity.bpRol == plannercodes::kZPDV) planned = &e;
        ASSERT_NE(planned, nullptr) << "the walk's agenda week shows no planned visit of a point of sale";
        const int tag = planned->tag;
        const QString name = planned->bpName.value_or(QString());
        const auto tapBlock = [planner, tag] {
            ASSERT_TRUE(planner && planner->blockForTag(tag)) << "the block left the agenda";
            const auto taps = planner->blockForTag(tag)->findChildren<kit::TapGestureRecognizer*>();
            ASSERT_FALSE(taps.isEmpty());
            taps.front()->simulateTap();
        };
        step(v.path + QStringLiteral("/bloque"), tapBlock);
        tapBlock();
        NavigationWalk::settle();
        ZAccionesActividad* actions = agenda->blockPopover();
        ASSERT_NE(actions, nullptr) << "the block showed no actions";
        EXPECT_FALSE(name.isEmpty());
        EXPECT_TRUE(actions->rowTexts().join(QLatin1Char('|')).contains(QStringLiteral("Tipo: ")))
            << actions->rowTexts().join(QLatin1Char('|')).toStdString();
        const QStringList titles = actions->buttonTitles();
        agenda->pvc()->dismissPopover(false);
        NavigationWalk::settle();
        for (const QString& title : titles)
            step(QStringLiteral("ZAccionesActividad/button:") + title, title, [agenda, tapBlock, title] {
                tapBlock();
                NavigationWalk::settle();
                ZAccionesActividad* shown = agenda ? agenda->blockPopover() : nullptr;
                ASSERT_TRUE(shown && shown->button(title)) << "the block's actions lost " << title.toStdString();
                press(shown->button(title));
            });
        if (agenda && agenda->pvc()) agenda->pvc()->dismissPopover(false);
        NavigationWalk::settle();
        walkWeekSwipes(agenda, v.path);
    }

    // The day strip swiped left shows the next week, swiped right the week before: the header's days move by seven,
    // the blocks are the walk's activities planned in the week shown, and the swipe back shows the week it left.
    void walkWeekSwipes(QPointer<ZWeekCalendar> agenda, const QString& path) {
        struct Week {
            mobile::Date monday;
            QStringList days;
            std::set<std::string> ids;
        };
        const auto shown = [&agenda]() -> Week {
            Week w;
            if (!agenda || !agenda->dropTable()) return w;
            w.monday = WeekArithmetic::getFirstDayFromDate(agenda->lwDay());
            w.days = agenda->dayTexts();
            const mobile::Date friday = WeekArithmetic::addDays(w.monday, 4);
            for (const WeekEntry& e : agenda->dropTable()->week().entries) {
                w.ids.insert(e.activity.id);
                EXPECT_TRUE(e.activity.dateIni && *e.activity.dateIni >= w.monday && *e.activity.dateIni <= friday)
                    << e.activity.id << " is planned outside the week of " << w.monday;
            }
            return w;
        };
        const auto swipe = [agenda](kit::SwipeGestureRecognizer::Direction direction) {
            ASSERT_TRUE(agenda) << "the agenda left";
            kit::SwipeGestureRecognizer* gesture = nullptr;
            for (auto* g : agenda->view()->findChildren<kit::SwipeGestureRecognizer*>())
                if ((g->direction() & direction) && g->view() && g->view()->isVisible()) gesture = g;
            ASSERT_NE(gesture, nullptr) << "the day strip takes no swipe that way";
            gesture->simulateSwipe(direction);
        };
        const auto loaded = [agenda] {
            return shelltest::waitUntil([agenda] { return !agenda || (agenda->dropTable() && !agenda->estaCargando()); },
                                        kAnswerWait);
        };
        const Week start = shown();
        ASSERT_FALSE(start.ids.empty()) << "the walk's week shows no activity";
        const struct {
            const char* road;
            kit::SwipeGestureRecognizer::Direction direction;
            int days;
        } ways[] = {{"/semana:siguiente", kit::SwipeGestureRecognizer::Left, 7},
                    {"/semana:anterior", kit::SwipeGestureRecognizer::Right, -7}};
        for (const auto& w : ways) {
            SCOPED_TRACE(w.road);
            step(path + QString::fromLatin1(w.road), [swipe, w] { swipe(w.direction); });
            ASSERT_TRUE(loaded()) << "the week did not load";
            const Week moved = shown();
            EXPECT_EQ(moved.monday, WeekArithmetic::addDays(start.monday, w.days));
            EXPECT_EQ(moved.days, WeekArithmetic::dayLabels(WeekArithmetic::addDays(start.monday, w.days)));
            EXPECT_FALSE(moved.ids.empty()) << "the week of " << moved.monday << " shows none of the walk's activities";
            EXPECT_NE(moved.ids, start.ids) << "the week of " << moved.monday << " shows the blocks of the week it left";
            swipe(w.direction == kit::SwipeGestureRecognizer::Left ? kit::SwipeGestureRecognizer::Right
                                                                   : kit::SwipeGestureRecognizer::Left);
            ASSERT_TRUE(loaded()) << "the week did not load";
            NavigationWalk::settle();
            const Week back = shown();
            EXPECT_EQ(back.monday, start.monday) << "the swipe back did not show the week it left";
            EXPECT_EQ(back.days, start.days);
            EXPECT_EQ(back.ids, start.ids);
        }
    }

    // A planned visit opened from the agenda's block: the visit beside its own menu, whose "Salir" brings the agenda
    // back.
    void walkAgendaVisit() {
        SCOPED_TRACE("agenda visit");
        tapMenuEntry(QStringLiteral("Mi Agenda"));
        auto* agenda = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(agenda, nullptr);
        ASSERT_TRUE(shelltest::waitUntil([agenda] { return agenda->dropTable() && !agenda->estaCargando(); }, kAnswerWait));
        NavigationWalk::settle();
        // A visit of the user's own that the user may still change, so that it can be closed too.
        const WeekEntry* planned = nullptr;
        for (const WeekEntry& e : agenda->dropTable()->week().entries)
            if (!planned && e.kind == WeekEntry::Kind::Open && e.activity.bpRol == plannercodes::kZPDV &&
                ZActivityControl::puedeModificarActividad(SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(e.activity.id)))
                planned = &e;
        ASSERT_NE(planned, nullptr) << "the walk's agenda week shows no visit of a point of sale the user may close";
        const std::string visit = planned->activity.id;
        ZActivityRoot* root = nullptr;
        ASSERT_NO_FATAL_FAILURE(root = openVisitFromAgenda(*agenda, visit));
        ASSERT_NE(root, nullptr);
        // Each row of the menu scrolled into view (held upright the menu's popover shows only the first ones).
        QStringList titles;
        for (int r = 0; r < root->tableView()->numberOfRowsInSection(0); ++r) {
            root->tableView()->scrollToRowAtIndexPath(kit::IndexPath{0, r}, kit::TableViewScrollPosition::None, false);
            NavigationWalk::settle();
            for (const kit::Button* b : panelButtons(root)) titles << titleOf(b);
        }
        titles.removeDuplicates();
        EXPECT_TRUE(titles.contains(ZActivityRoot::kSalir)) << titles.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(titles.contains(ZActivityRoot::kFinalizar))
            << "the agenda's visit offers no " << ZActivityRoot::kFinalizar.toStdString() << ": "
            << titles.join(QLatin1Char('|')).toStdString();
        for (const QString& title : titles) step(QStringLiteral("ZActivityRoot/button:") + title, title, [] {});
        if (kit::Button* salir = buttonInTable(root->tableView(), ZActivityRoot::kSalir)) press(salir);
        NavigationWalk::settle();
        auto* again = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(again, nullptr) << "Salir did not bring the agenda back";
        EXPECT_EQ(menuColumn()->topViewController(), menu());
        shelltest::waitUntil([again] { return again->dropTable() && !again->estaCargando(); }, kAnswerWait);
        // The same visit opened again is recorded and closed with its menu's "Finalizar", which brings the agenda back
        // too.
        if (titles.contains(ZActivityRoot::kFinalizar))
            doWork("ZActivityRoot/button:Finalizar", [&] { closeVisitFromAgenda(*again, visit); });
        auto* last = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(last, nullptr) << "the closing did not bring the agenda back";
        shelltest::waitUntil([last] { return last->dropTable() && !last->estaCargando(); }, kAnswerWait);
        last->dismissView();
        NavigationWalk::settle();
        EXPECT_EQ(shell->splitViewController()->presentedViewController(), nullptr);
    }

    // A visit's block of the agenda tapped and "Ver Actividad" chosen: the visit beside its own menu, which held upright
    // its "Menú" shows. Answers the menu.
    ZActivityRoot* openVisitFromAgenda(ZWeekCalendar& agenda, const std::string& visit) {
        const WeekEntry* entry = agenda.dropTable() ? agenda.dropTable()->week().entryForId(visit) : nullptr;
        EXPECT_NE(entry, nullptr) << visit << " is not on the agenda's week";
        if (!entry) return nullptr;
        const auto taps = agenda.dropTable()->blockForTag(entry->tag)->findChildren<kit::TapGestureRecognizer*>();
        EXPECT_FALSE(taps.isEmpty());
        if (taps.isEmpty()) return nullptr;
        taps.front()->simulateTap();
        NavigationWalk::settle();
        EXPECT_TRUE(agenda.blockPopover() && agenda.blockPopover()->button(QStringLiteral("Ver Actividad")));
        if (!agenda.blockPopover() || !agenda.blockPopover()->button(QStringLiteral("Ver Actividad"))) return nullptr;
        press(agenda.blockPopover()->button(QStringLiteral("Ver Actividad")));
        NavigationWalk::settle();
        EXPECT_EQ(shell->splitViewController()->presentedViewController(), nullptr) << "the agenda stayed over the visit";
        auto* detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController());
        EXPECT_NE(detail, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        if (!detail) return nullptr;
        EXPECT_TRUE(NavigationWalk::showsRows(detail)) << "the visit shows no rows";
        showVisitMenu(*detail);
        auto* root = qobject_cast<ZActivityRoot*>(menuColumn()->topViewController());
        EXPECT_NE(root, nullptr) << NavigationWalk::kindOf(menuColumn()->topViewController()) << " tops the menu column";
        noteClassesOnScreen();
        return root;
    }
    // Held upright the visit's own menu lies in the hidden column: the visit's "Menú" shows it.
    void showVisitMenu(ZActivityDetail& detail) {
        if (!heldUpright()) return;
        kit::BarButtonItem* menuItem = nullptr;
        for (kit::BarButtonItem* item : detail.navigationItem()->rightBarButtonItems())
            if (item->title() == ZActivityDetail::kMenu) menuItem = item;
        ASSERT_NE(menuItem, nullptr) << "held upright the visit offers no Menú";
        step(QStringLiteral("ZActivityDetail/bar:Menú"), ZActivityDetail::kMenu, [] {});
        menuItem->trigger();
        NavigationWalk::settle();
        kit::PopoverController* column = shell->splitViewController()->masterPopover();
        ASSERT_TRUE(column && column->isPopoverVisible()) << "the visit's Menú showed nothing";
    }
    // The agenda's visit opened again, recorded and closed with its menu's "Finalizar" (the survey the closing asks for
    // first answered): the close reaches the back end and the agenda comes back.
    void closeVisitFromAgenda(ZWeekCalendar& agenda, const std::string& visit) {
        SCOPED_TRACE("closing the agenda's visit " + visit);
        ZActivityRoot* root = nullptr;
        ASSERT_NO_FATAL_FAILURE(root = openVisitFromAgenda(agenda, visit));
        ASSERT_NE(root, nullptr);
        QPointer<ZActivityDetail> detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController());
        ASSERT_TRUE(detail);
        ASSERT_NO_FATAL_FAILURE(recordVisit(*detail));
        if (kit::PopoverController* column = shell->splitViewController()->masterPopover();
            detail && column && !column->isPopoverVisible())
            showVisitMenu(*detail);
        kit::Button* finish = buttonInTable(root->tableView(), ZActivityRoot::kFinalizar);
        ASSERT_NE(finish, nullptr) << "the visit's menu lost its " << ZActivityRoot::kFinalizar.toStdString();
        press(finish);
        NavigationWalk::settle();
        if (detail) answerSurvey(*detail);
        expectNoAlert("closing the visit");
        expectVisitClosed(*standIn->backend, visit, [this] { sendPending(); });
    }

    // A creation form's type chosen, its objectives' row shows the type's objectives by category over the form.
    void walkObjectiveChooser(ZCreacionActividad& form) {
        SCOPED_TRACE("objectives");
        QPointer<ZCreacionActividad> f(&form);
        ASSERT_TRUE(shelltest::waitUntil([f] { return !f || f->cargado(); }, kAnswerWait));
        ASSERT_TRUE(f);
        if (!f->contenedorTipo() || f->tiposActividad().empty()) return;  // no type for this point of sale: no objectives
        f->contenedorTipo()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        NavigationWalk::settle();
        ASSERT_TRUE(f && f->contenedor()) << "the type chosen shows no rest of the form";
        const auto row = f->camposOtrosDatos().indexOf(CreationTexts::kObjetivos);
        ASSERT_GE(row, 0) << f->camposOtrosDatos().join(QLatin1Char('|')).toStdString();
        step(QStringLiteral("ZCreacionActividad/row:") + CreationTexts::kObjetivos, CreationTexts::kObjetivos, [] {});
        f->contenedor()->tapRowAtIndexPath(kit::IndexPath{0, static_cast<int>(row)});
        NavigationWalk::settle();
        auto* chooser = qobject_cast<ZObjectiveSelector*>(f->presentedViewController());
        ASSERT_NE(chooser, nullptr) << "the objectives' row showed " << NavigationWalk::kindOf(f->presentedViewController());
        noteClassesOnScreen();
        EXPECT_FALSE(chooser->categs().empty()) << "the type chosen has no objectives on the device";
        EXPECT_TRUE(NavigationWalk::showsRows(chooser)) << "the objectives' chooser shows no rows";
        f->dismissViewController(false);
        NavigationWalk::settle();
        EXPECT_EQ(f->presentedViewController(), nullptr);
    }

    // An activation of the point of sale opens the action its lead belongs to, beside the point of sale's menu.
    void walkActivations() {
        ensureMaster();
        auto* activations = qobject_cast<PVActivations*>(walker->enter(pdvRoad(kit::IndexPath{7, 0}), "PVActivations", [this] {
            tapPdvEntry(kit::IndexPath{7, 0}, std::nullopt);
        }));
        ASSERT_NE(activations, nullptr);
        step(pdvRoad(kit::IndexPath{7, 0}) + QStringLiteral("/lead"), [activations] {
            activations->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        });
        detailColumn()->popViewController(false);
        NavigationWalk::settle();
    }

    // A contact of the point of sale opens its sheet over the contacts, which shows that contact.
    void walkContactDetail() {
        ensureMaster();
        // The general information's group shows its areas while one of them is on screen.
        tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
        NavigationWalk::settle();
        auto* contacts = qobject_cast<PVContact*>(walker->enter(pdvRoad(kit::IndexPath{0, 3}), "PVContact", [this] {
            tapPdvEntry(kit::IndexPath{0, 3}, std::nullopt);
        }));
        ASSERT_NE(contacts, nullptr);
        ASSERT_FALSE(contacts->contactos().empty()) << "the walk's point of sale has no contact";
        const QString first = contacts->contactos().front().value(PVContactPerson::Field::NameFirst).value_or(QString());
        const QString last = contacts->contactos().front().value(PVContactPerson::Field::NameLast).value_or(QString());
        ASSERT_FALSE(first.isEmpty() && last.isEmpty()) << "the walk's contact has no name";
        const QString path = pdvRoad(kit::IndexPath{0, 3}) + QStringLiteral("/contact");
        shownChecks[path] = [first, last](kit::ViewController* sheet) {
            QStringList shown;
            auto* form = qobject_cast<kit::TableViewController*>(sheet);
            ASSERT_NE(form, nullptr);
            kit::TableView* t = form->tableView();
            // In fields where the user may change them, else as the rows' detail texts.
            for (int s = 0; s < t->numberOfSections(); ++s)
                for (int r = 0; r < t->numberOfRowsInSection(s); ++r) {
                    const kit::IndexPath row{s, r};
                    if (!t->cellForRowAtIndexPath(row)) t->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::None, false);
                    NavigationWalk::settle();
                    kit::TableViewCell* cell = t->cellForRowAtIndexPath(row);
                    if (!cell) continue;
                    for (const kit::TextField* f : cell->findChildren<kit::TextField*>()) shown << f->text();
                    if (cell->detailTextLabel()) shown << cell->detailTextLabel()->text();
                }
            EXPECT_TRUE(shown.contains(first) && shown.contains(last))
                << "the sheet shows " << shown.join(QStringLiteral(", ")).toStdString() << ", not " << first.toStdString() << " "
                << last.toStdString();
        };
        step(path, [contacts] { contacts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0}); });
        shownChecks.erase(path);
        detailColumn()->popViewController(false);
        NavigationWalk::settle();
    }

    // Every row of the segmentation once the walk's user leads the client point of sale, each a road
    // "pdv:Segmentación/<row>": a chooser or a date picker in a popover, or nothing. The seasonality's switch comes
    // first and is turned on, so that its dates and kind open their pickers; without dates the panel says they are
    // missing.
    void walkSegmentation() {
        SCOPED_TRACE("segmentation");
        ensureMaster();
        tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
        NavigationWalk::settle();
        // The walk's user is authorized for every characteristic of its point of sale's front: the authorizations
        // are for the JOQ edition's commercial managers, the demo draws them at random.
        {
            const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pointKey);
            ASSERT_TRUE(head && head->FRENTE_COD());
            std::vector<nlohmann::json> rows;
            for (const QString& c :
                 {ZSegmentacion::kTipoEstab, ZSegmentacion::kNivelImg, ZSegmentacion::kOPB, ZSegmentacion::kTematico})
                rows.push_back({{"CARACTERISTICA", c.toStdString()},
                                {"FRENTE", *head->FRENTE_COD()},
                                {"RLTYP", ZSegmentacionRules::kRelacion.toStdString()},
                                {"AUTORIZACION", ZSegmentacionRules::kAutorizado.toStdString()}});
            standIn->backend->upsertRows("MIRVO", "SEG_ATTRIB_AUTH_CUST", rows);
            device->client()->synchronize();
            NavigationWalk::settle();
        }
        auto* seg = qobject_cast<ZSegmentacion*>(walker->enter(pdvRoad(kit::IndexPath{0, 1}), "ZSegmentacion", [this] {
            tapPdvEntry(kit::IndexPath{0, 1}, std::nullopt);
        }));
        ASSERT_NE(seg, nullptr);
        kit::TableView* t = seg->tableView();
        for (int sec = 0; sec < t->numberOfSections(); ++sec)
            for (int r = 0; r < t->numberOfRowsInSection(sec); ++r) {
                const kit::IndexPath row{sec, r};
                const QString path = pdvRoad(kit::IndexPath{0, 1}) + segmentationRow(row);
                const auto* sw = [&]() -> DCRoundSwitch* {
                    kit::TableViewCell* cell = t->cellForRowAtIndexPath(row);
                    return cell ? qobject_cast<DCRoundSwitch*>(cell->accessoryView()) : nullptr;
                }();
                if (sw) {
                    step(path, rowText(t, row), [t, row] {
                        if (auto* s = qobject_cast<DCRoundSwitch*>(t->cellForRowAtIndexPath(row)->accessoryView()))
                            s->setOn(true, false, false);
                    });
                    const auto alerts = kit::AlertTestHook::visibleAlerts();
                    EXPECT_TRUE(!alerts.isEmpty() && alerts.front().message() == ZSegmentacion::kAvisoFechas)
                        << "the seasonality turned on without dates says nothing";
                    for (const kit::AlertView& alert : alerts) kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
                    continue;
                }
                step(path, rowText(t, row), [t, row] { t->tapRowAtIndexPath(row); });
            }
        detailColumn()->popViewController(false);
        NavigationWalk::settle();
    }

    // The volume potential once the walk's user leads the client point of sale and may change it: its buttons (the
    // line editor among them) as the walk meets it, the editor's first row's chooser, and the bar's report.
    void walkVolumePotential() {
        SCOPED_TRACE("volume");
        ensureMaster();
        tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
        NavigationWalk::settle();
        auto* volume = qobject_cast<ZVolumePotential*>(walker->enter(pdvRoad(kit::IndexPath{0, 2}), "ZVolumePotential", [this] {
            tapPdvEntry(kit::IndexPath{0, 2}, std::nullopt);
        }));
        ASSERT_NE(volume, nullptr);
        ZVPItem* editor = volume->createIt();
        ASSERT_NE(editor, nullptr) << "\"Nueva línea\" showed no line editor";
        step(pdvRoad(kit::IndexPath{0, 2}) + QStringLiteral("/linea:0"), [editor] {
            editor->container()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        });
        // A line composed in the editor reaches the back end.
        QPointer<ZVPItem> held(editor);
        const QString create = editor->nb() && editor->nb()->topItem() && editor->nb()->topItem()->rightBarButtonItem()
                                   ? editor->nb()->topItem()->rightBarButtonItem()->title()
                                   : QString();
        step(pdvRoad(kit::IndexPath{0, 2}) + QStringLiteral("/crear"), create, [] {});
        doWork("pdv:Volumen Potencial/crear",
               [&] { createVolumeLine(*editor, *volume, *standIn->backend, pointKey, [this] { sendPending(); }); });
        if (held && volume->createIt() == held) held->cancel();
        NavigationWalk::settle();
        kit::BarButtonItem* report = volume->nb()->topItem()->rightBarButtonItem();
        ASSERT_NE(report, nullptr);
        step(pdvRoad(kit::IndexPath{0, 2}) + QStringLiteral("/informe"), report->title(), [report] { report->trigger(); });
        volume->dismissView();
        NavigationWalk::settle();
    }

    // The installed base's order button shows the order reasons of the point of sale's front in a popover, where
    // the build has it.
    void walkInstalledBaseOrder() {
        ensureMaster();
        tapPdvEntry(kit::IndexPath{4, 0}, std::nullopt);
        NavigationWalk::settle();
        auto* ib = qobject_cast<IBViewController*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(ib, nullptr) << NavigationWalk::kindOf(shell->splitViewController()->presentedViewController());
        const QString path = pdvRoad(kit::IndexPath{4, 0}) + QStringLiteral("/orden");
        const Road* road = roadOf(path);
        kit::BarButtonItem* order = ib->boton();
        if (road && road->kind) {
            ASSERT_NE(order, nullptr) << "the installed base offers no " << IBViewController::kCrearOrden.toStdString();
            EXPECT_TRUE(order->isEnabled()) << "the order button is disabled for the point of sale's leader";
            step(path, order->title(), [order] { order->trigger(); });
        } else {
            EXPECT_EQ(order, nullptr) << kAppType << "/" << kAppGes << " offers the order button";
        }
        static_cast<CuadroMandoViewController*>(ib)->closeModal(false);
        NavigationWalk::settle();
    }

    // Text folded as a Spanish reader compares names: without accents and capitals, but "ñ" is a letter of its own.
    static QString folded(const QString& text) {
        QString out;
        for (const QChar c : text.toCaseFolded()) {
            if (c == QChar(0x00F1)) {
                out += c;
                continue;
            }
            for (const QChar part : QString(c).normalized(QString::NormalizationForm_D))
                if (part.category() != QChar::Mark_NonSpacing) out += part;
        }
        return out;
    }

    // The list's search narrows it to the points of sale whose names hold what was typed, accents and capitals
    // aside; a row then shows its point of sale in the summary beside the list. The search is emptied at the end,
    // whatever the checks found, so that the menu's later parts start from the whole list.
    void walkListSearch() {
        SCOPED_TRACE("search");
        auto* list = qobject_cast<PVRootView*>(enterMenu(QStringLiteral("Mis Clientes"), "PVRootView"));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->searchBar(), nullptr);
        const std::size_t whole = list->tableView()->numberOfSections() > 0 ? countRows(list->tableView()) : 0;
        searchTheList(list);
        list->searchBar()->searchField()->clearText();
        NavigationWalk::settle();
        EXPECT_EQ(countRows(list->tableView()), whole) << "the emptied search does not show the whole list again";
        menuColumn()->popToRootViewController(false);
        NavigationWalk::settle();
    }
    static std::size_t countRows(kit::TableView* t) {
        std::size_t n = 0;
        for (int s = 0; s < t->numberOfSections(); ++s) n += static_cast<std::size_t>(t->numberOfRowsInSection(s));
        return n;
    }
    void searchTheList(PVRootView* list) {
        const auto shownRows = [list] {
            std::map<std::string, QString> out;
            kit::TableView* t = list->tableView();
            for (int s = 0; s < t->numberOfSections(); ++s)
                for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                    if (const PVListRow* o = list->rowObject(kit::IndexPath{s, r}))
                        out[o->PDV_KEY()] = QString::fromStdString(o->NAME().value_or(std::string()));
            return out;
        };
        const std::map<std::string, QString> all = shownRows();
        // A word with an accent of a name the list shows, typed as a user in a hurry does: no accent, no capital.
        // Of those, the one fewest names hold, so that the search has rows to leave out.
        const auto holding = [&all](const QString& text) {
            std::set<std::string> keys;
            for (const auto& [key, name] : all)
                if (folded(name).contains(text)) keys.insert(key);
            return keys;
        };
        QString typed;
        for (const auto& [key, name] : all)
            for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (folded(word) != word.toCaseFolded() &&
                    (typed.isEmpty() || holding(folded(word)).size() < holding(typed).size()))
                    typed = folded(word);
        ASSERT_FALSE(typed.isEmpty()) << "no name of the walk's list has an accent";
        const std::set<std::string> expected = holding(typed);
        ASSERT_LT(expected.size(), all.size()) << "every point of sale of the walk's list holds " << typed.toStdString();

        step(QStringLiteral("menu:Mis Clientes/search"), [list, typed] {
            kit::TextField* field = list->searchBar()->searchField();
            field->becomeFirstResponder();
            for (const QChar c : typed) field->insertText(QString(c));
            field->resignFirstResponder();
        });
        std::set<std::string> shown;
        for (const auto& [key, name] : shownRows()) shown.insert(key);
        EXPECT_EQ(shown, expected) << "typed \"" << typed.toStdString() << "\"";

        // The first row found: the summary beside the list takes its point of sale, named in its header.
        const PVListRow* found = list->rowObject(kit::IndexPath{0, 0});
        ASSERT_NE(found, nullptr) << "the search shows no row";
        const std::string key = found->PDV_KEY();
        const QString name = QString::fromStdString(found->NAME().value_or(std::string()));
        step(QStringLiteral("menu:Mis Clientes/row"), [list] { list->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0}); });
        auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController());
        ASSERT_TRUE(summary && summary->pdvKey() == QString::fromStdString(key))
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column, not " << key;
        QStringList texts;
        if (summary->header() && summary->header()->isViewLoaded())
            for (const kit::Label* l : summary->header()->view()->findChildren<kit::Label*>()) texts << l->text();
        EXPECT_TRUE(texts.contains(name)) << "the summary's header shows " << texts.join(QStringLiteral(" | ")).toStdString()
                                          << ", not " << name.toStdString();
    }

    // The financial views of the client group: the financial situation's query ("Consultar") and its payments sheet, the
    // commercial conditions' rappels and the first rappel's detail.
    void walkFinancialViews() {
        ensureMaster();
        auto* situation = walker->enter(pdvRoad(kit::IndexPath{1, 0}, 3), "SituacionFinancieraViewController", [this] {
            tapPdvEntry(kit::IndexPath{1, 0}, 3);
        });
        ASSERT_NE(situation, nullptr);
        kit::BarButtonItem* consultar = situation->navigationItem()->leftBarButtonItem();
        ASSERT_TRUE(consultar);
        consultar->trigger();
        EXPECT_TRUE(shelltest::waitUntil([situation] { return NavigationWalk::showsRows(situation); }, kAnswerWait))
            << "the financial situation's query answered no rows";
        // Where the demo's back end answers no credit limit or no open items the screen says so; the user answers.
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            if (alert.message() == FinanceRules::kSinDeuda || alert.message() == FinanceRules::kSinCredito ||
                alert.message() == FinanceRules::kSinCreditoNiDeuda)
                kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        step(pdvRoad(kit::IndexPath{1, 0}, 3) + QStringLiteral("/pagos"),
             situation->navigationItem()->rightBarButtonItem()->title(),
             [situation] { situation->navigationItem()->rightBarButtonItem()->trigger(); });
        detailColumn()->popViewController(false);
        NavigationWalk::settle();

        ensureMaster();
        auto* conditions = walker->enter(pdvRoad(kit::IndexPath{1, 0}, 4), "CondicionesComercialesViewController", [this] {
            tapPdvEntry(kit::IndexPath{1, 0}, 4);
        });
        ASSERT_NE(conditions, nullptr);
        const auto rappels = [conditions] { conditions->navigationItem()->rightBarButtonItem()->trigger(); };
        step(pdvRoad(kit::IndexPath{1, 0}, 4) + QStringLiteral("/rappeles"),
             conditions->navigationItem()->rightBarButtonItem()->title(), rappels);
        auto* list = qobject_cast<RappelViewController*>(
            walker->enter(pdvRoad(kit::IndexPath{1, 0}, 4) + QStringLiteral("/rappeles"), "RappelViewController", rappels));
        if (list && list->ibRappelTable() && list->ibRappelTable()->numberOfRowsInSection(0) > 0)
            step(pdvRoad(kit::IndexPath{1, 0}, 4) + QStringLiteral("/rappeles/0"), [list] {
                list->ibRappelTable()->tapRowAtIndexPath(kit::IndexPath{0, 0});
            });
        if (kit::ViewController* p = shell->splitViewController()->presentedViewController()) p->dismissViewController(false);
        while (kit::ViewController* p = conditions->presentedViewController()) {
            conditions->dismissViewController(false);
            NavigationWalk::settle();
            if (conditions->presentedViewController() == p) break;
        }
        detailColumn()->popViewController(false);
        NavigationWalk::settle();
    }

    // The commercial terms' home of the agreements row: each of its ways on from a fresh opening, the discount
    // thresholds over it, and the condition list's way back to it.
    void walkCommTermsHome() {
        const kit::IndexPath row{3, 0};
        const auto presented = [this] { return shell->splitViewController()->presentedViewController(); };
        const auto openHome = [this, row, presented]() -> ZCommTermsMain* {
            tapPdvEntry(row, std::nullopt);
            NavigationWalk::settle();
            return qobject_cast<ZCommTermsMain*>(presented());
        };
        // The home says what its ways on are; each is taken from a fresh opening.
        ensureMaster();
        QStringList labels;
        if (ZCommTermsMain* home = openHome()) {
            for (const kit::Button* b : home->ways()) labels << titleOf(b);
            home->closeModal(false);
            NavigationWalk::settle();
        }
        ASSERT_FALSE(labels.isEmpty()) << "the agreements row opened no commercial terms' home";
        for (int w = 0; w < labels.size(); ++w) {
            ensureMaster();
            step(QStringLiteral("terms:%1").arg(w), labels.at(w), [openHome, w] {
                ZCommTermsMain* home = openHome();
                ASSERT_NE(home, nullptr) << "the agreements row opened no commercial terms' home";
                ASSERT_LT(w, home->ways().size()) << "the home lost a way on";
                press(home->ways().at(w));
                shelltest::pump();
            });
        }

        ensureMaster();
        auto* home = qobject_cast<ZCommTermsMain*>(
            walker->enter(pdvRoad(kit::IndexPath{3, 0}), "ZCommTermsMain", [openHome] { openHome(); }));
        ASSERT_NE(home, nullptr);
        step(QStringLiteral("terms:umbrales"), home->umbrales()->title(), [home] { home->umbrales()->trigger(); });
        home->closeModal(false);
        NavigationWalk::settle();

        // The condition list's "Atrás" goes back to the home through the menu's agreements row.
        ensureMaster();
        home = openHome();
        ASSERT_NE(home, nullptr);
        press(home->detalleCoCo());
        NavigationWalk::settle();
        auto* list = qobject_cast<ZCommTerms*>(presented());
        ASSERT_NE(list, nullptr) << NavigationWalk::kindOf(presented());
        list->dismissView();
        NavigationWalk::settle();
        auto* again = qobject_cast<ZCommTermsMain*>(presented());
        EXPECT_NE(again, nullptr) << "the condition list went back to " << NavigationWalk::kindOf(presented());
        if (auto* d = qobject_cast<CuadroMandoViewController*>(presented())) d->closeModal(false);
        NavigationWalk::settle();
        doWork("ZCommTerms/button:Nueva línea", [this] { createConditionsInAndOutOfPolicy(); });
    }

    // From the menu's agreements row, the condition list gets a line within the user's threshold and one beyond
    // it; leaving sends them, and the stand-in holds the one beyond awaiting approval ("F"), the other not.
    void createConditionsInAndOutOfPolicy() {
        SCOPED_TRACE("terms:lines");
        const auto [category, material] =
            testsupport::commterms::ownFormat(QString::fromLatin1(synctest::kRep01.user).toUpper().toStdString());
        ASSERT_TRUE(category && material) << "the device holds no format of the user's own threshold";
        ensureMaster();
        tapPdvEntry(kit::IndexPath{3, 0}, std::nullopt);
        NavigationWalk::settle();
        auto* home = qobject_cast<ZCommTermsMain*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(home, nullptr) << "the agreements row opened no commercial terms' home";
        press(home->detalleCoCo());
        NavigationWalk::settle();
        auto* list = qobject_cast<ZCommTerms*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(list, nullptr) << NavigationWalk::kindOf(shell->splitViewController()->presentedViewController());

        const struct {
            const char* discountType;
            const char* code;
            const char* discount;
            bool pickDates;
            const QString& state;
        } lines[] = {
            {"Descuento en factura", "01", "4", false, CommTermsRules::kDentro},
            {"Descuento por volumen", "03", "9", true, CommTermsRules::kFuera},
        };
        for (const auto& l : lines) {
            SCOPED_TRACE(l.discountType);
            press(list->createLine());
            shelltest::pump();
            ZCTItem* editor = list->itemNuevo();
            ASSERT_NE(editor, nullptr);
            noteClassesOnScreen();
            // The first row's list, before a choice narrows the others: the device's containers, on the row. The
            // editor opens over the list, whose frames the screens' own suite checks.
            if (&l == &lines[0]) {
                const QString first = rowText(editor->container(), kit::IndexPath{0, 0});
                step(QStringLiteral("ZCTItem/row:") + first, first, [] {});
                editor->container()->tapRowAtIndexPath(kit::IndexPath{0, 0});
                // The list opens once the editor has read what it picks from.
                shelltest::settleUntil([&] { return editor->popOver() && editor->popOver()->isPopoverVisible(); });
                auto* choices =
                    editor->popOver() ? dynamic_cast<ZCTContainer*>(editor->popOver()->contentViewController()) : nullptr;
                ASSERT_TRUE(choices && editor->popOver()->isPopoverVisible()) << first.toStdString() << " shows no list";
                noteClassesOnScreen();
                EXPECT_FALSE(choices->datos().empty()) << "the device holds no containers";
                EXPECT_TRUE(NavigationWalk::showsRows(choices));
                const auto faults = testsupport::screenFaults(*window);
                EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
                editor->popOver()->dismissPopover(false);
                shelltest::pump();
            }
            testsupport::commterms::compose(*editor, *category, *material, QString::fromUtf8(l.discountType));
            if (l.pickDates)
                for (ZCTItem::Row row : {ZCTItem::Row::FechaInicio, ZCTItem::Row::FechaFin}) {
                    editor->container()->tapRowAtIndexPath(ZCTItem::indexPathOf(row));
                    shelltest::pump();
                }
            editor->descuento()->setText(QString());
            testsupport::commterms::type(editor->descuento(), QString::fromLatin1(l.discount));
            EXPECT_EQ(editor->estado(), l.state);
            editor->crearButton()->trigger();
            shelltest::pump();
            EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty()) << kit::AlertTestHook::topAlert().message().toStdString();
            EXPECT_EQ(list->itemNuevo(), nullptr) << "the editor stayed open";
        }

        // "Atrás" sends the lines; the next synchronization brings the back end's rows.
        list->navBar()->topItem()->leftBarButtonItem()->trigger();
        NavigationWalk::settle();
        CTEnvio::esperar();
        device->client()->synchronize();
        const std::string today = foundation::currentDate().date().toString(Qt::ISODate).toStdString();
        std::map<std::string, std::string> statusByType;
        for (const auto& r : standIn->backend->rows("MIRVO", "PDV_COMM_COND"))
            if (r.value("PDV_KEY", std::string()) == pointKey && r.value("PRODUCT_ID", std::string()) == material->PRODUCT_ID() &&
                r.value("DATE_INI", std::string()) == today)
                statusByType[r.value("DISCOUNT_TYPE", std::string())] = r.value("STATUS", std::string());
        for (const auto& l : lines) {
            ASSERT_TRUE(statusByType.count(l.code)) << "the stand-in holds no line of " << l.discountType;
            EXPECT_EQ(statusByType[l.code] == "F", l.state == CommTermsRules::kFuera)
                << l.discountType << ": status " << statusByType[l.code];
        }
        EXPECT_TRUE(SUP_MIRVOPDV_COMM_COND::getPendingObjects().empty());
        while (kit::ViewController* p = shell->splitViewController()->presentedViewController()) {
            if (auto* d = qobject_cast<CuadroMandoViewController*>(p))
                d->closeModal(false);
            else
                shell->splitViewController()->dismissViewController(false);
            NavigationWalk::settle();
            if (shell->splitViewController()->presentedViewController() == p) break;
        }
    }

    // The first header card of the agreements dashboard, wherever this build's menu has it: three buttons turn the
    // card's data area to their page, the last shows the agreement's conditions.
    void walkAgreementCard() {
        const Road* row = roadOf(pdvRoad(kit::IndexPath{3, 0}));
        const bool fromHome = row && row->kind && std::string_view(row->kind) == "ZCommTermsMain";
        const QString path = fromHome ? QStringLiteral("terms:0") : pdvRoad(kit::IndexPath{3, 0});
        SCOPED_TRACE(path.toStdString());
        ensureMaster();
        tapPdvEntry(kit::IndexPath{3, 0}, std::nullopt);
        NavigationWalk::settle();
        if (fromHome) {
            auto* home = qobject_cast<ZCommTermsMain*>(shell->splitViewController()->presentedViewController());
            ASSERT_NE(home, nullptr);
            press(home->detalleAAEE());
            NavigationWalk::settle();
        }
        auto* dashboard = qobject_cast<PDVAAEEController*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(dashboard, nullptr) << NavigationWalk::kindOf(shell->splitViewController()->presentedViewController());
        ASSERT_TRUE(shelltest::waitUntil([dashboard] { return !dashboard->headers().empty() && dashboard->headers().front(); },
                                         kAnswerWait));
        PDVAAEEHeaderController* card = dashboard->headers().front();
        const struct {
            ZUIButton* button;
            std::function<AgreementTab*()> page;
        } pages[] = {
            {card->impButton(), [card] { return static_cast<AgreementTab*>(card->importesController()); }},
            {card->rentButton(), [card] { return static_cast<AgreementTab*>(card->rentabilidadController()); }},
            {card->infButton(), [card] { return static_cast<AgreementTab*>(card->generalInformationController()); }},
        };
        for (const auto& p : pages) {
            SCOPED_TRACE(p.button->titleForState(kit::ControlState::Normal).toStdString());
            press(p.button);
            NavigationWalk::settle();
            EXPECT_NE(p.page(), nullptr);
            EXPECT_EQ(card->currentView(), p.page());
            noteClassesOnScreen();
            EXPECT_EQ(shell->splitViewController()->presentedViewController(), dashboard);
        }
        step(path + QStringLiteral("/card:3"), titleOf(card->detButton()), [card] { press(card->detButton()); });
        dashboard->closeModal(false);
        NavigationWalk::settle();
    }

    // Every jump of the dashboard that `open` shows, each from a fresh opening.
    void walkDashboardJumps(const QString& path, const std::function<void()>& open) {
        ensureMaster();
        open();
        NavigationWalk::settle();
        auto* dashboard = qobject_cast<CuadroMandoViewController*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(dashboard, nullptr) << path.toStdString() << " presents no dashboard";
        QList<std::pair<int, QString>> buttons;
        for (kit::Button* b : jumpButtons(dashboard)) buttons << std::pair{tagOf(b), titleOf(b)};
        dashboard->closeModal(false);
        NavigationWalk::settle();
        for (const auto& [tag, title] : buttons) {
            const auto pressTag = [this, open, tag = tag] {
                open();
                NavigationWalk::settle();
                auto* d = qobject_cast<CuadroMandoViewController*>(shell->splitViewController()->presentedViewController());
                ASSERT_NE(d, nullptr);
                for (kit::Button* b : jumpButtons(d))
                    if (tagOf(b) == tag) press(b);
                shelltest::pump();
            };
            ensureMaster();
            const QString jump = path + jumpRoad(tag);
            if (!hasRoadsUnder(roadKey(jump) + QLatin1Char('>'))) {
                step(jump, title, pressTag);
                continue;
            }
            // The button shows a jump menu: each of its options from a fresh opening.
            pressTag();
            InformacionDeVentasMenu* menu = visibleJumpMenu();
            const QStringList options = menu ? menu->optionsNames() : QStringList();
            if (auto* d = qobject_cast<CuadroMandoViewController*>(shell->splitViewController()->presentedViewController()))
                d->closeModal(false);
            NavigationWalk::settle();
            ASSERT_FALSE(options.isEmpty()) << jump.toStdString() << " shows no jump menu";
            for (int o = 0; o < options.size(); ++o) {
                ensureMaster();
                step(jump + QLatin1Char('>') + options.at(o), optionLabel(title, options.at(o)), [pressTag, o] {
                    pressTag();
                    tapOption(o);
                });
            }
        }
    }

    // Every class the table gives to `w` in this build was on screen at a step of the walk (`whole`: the walk ran to
    // its end), none the table says no walk shows was, and every class on screen is one the code list knows.
    void expectClassesShown(Walk w, bool whole) const {
        const auto& declared = declaredScreenClasses();
        for (const auto& [name, decl] : declared) {
            const ClassReach* r = classReachOf(name.toStdString(), kAppType, kAppGes, kSyncType);
            if (!r) continue;  // the table's own test says so
            const bool shown = classesSeen().count(name) > 0;
            if (r->walk == w && whole && !shown && !(needsWebEngine(name) && !webPagesOpen())) {
                ADD_FAILURE() << "the walk showed no " << name.toStdString() << " (" << decl.header.toStdString() << ") in "
                              << buildName().toStdString();
            }
            if (r->walk == Walk::None && !r->mayShow && shown) {
                ADD_FAILURE() << "the walk showed " << name.toStdString() << " in " << buildName().toStdString()
                              << ", which the table says no walk shows: " << r->unreachable;
            }
        }
        for (const QString& name : classesSeen())
            if (!declared.count(name) && !kitClasses().count(name))
                ADD_FAILURE() << name.toStdString() << " was on screen, but no header of src/app declares it";
    }
    static const std::map<QString, DeclaredClass>& declaredScreenClasses() {
        static const auto classes = screenClasses(QStringLiteral(MIRVODA_WALK_SOURCE_ROOT));
        return classes;
    }
    static const std::map<QString, DeclaredClass>& kitClasses() {
        static const auto classes = declaredClasses(QStringLiteral(MIRVODA_WALK_SOURCE_ROOT), QStringLiteral("src/kit"));
        return classes;
    }
    // The classes only the tablet held sideways shows, each with why.

    // A class only a page of the back end's web site shows, by the road table.
    static bool needsWebEngine(const QString& name) {
        for (const Road& r : kRoads)
            if (r.page && r.kind && name == QLatin1String(r.kind)) return true;
        return false;
    }
    static bool webPagesOpen() {
#if MIRVODA_WITH_WEB
        return webtest::engineStarts();
#else
        return false;
#endif
    }

    // Every slot the table gives to `w` in this build was made by the walk.
    void expectReached(Walk w) {
        for (const auto& slot : testsupport::shellScreenSlots()) {
            if (!MIRVODA_WITH_WEB && slot.kind == testsupport::ShellScreenSlot::Kind::WebPage) continue;
            const Reach* r = reachOf(slot.name, kAppType, kAppGes, kSyncType);
            if (r && r->walk == w) {
                EXPECT_TRUE(made.count(slot.name))
                    << "the walk did not open " << slot.name << " in " << kAppType << "/" << kAppGes << "/" << kSyncType;
            }
            // A screen the table says no user reaches that a walk opened is a road the edition should not have.
            if (r && r->walk == Walk::None) {
                EXPECT_FALSE(made.count(slot.name)) << "the walk opened " << slot.name << " in " << kAppType << "/" << kAppGes
                                                    << "/" << kSyncType << ", which the table says no user reaches";
            }
        }
    }

    // What the window shows, with the class of the screen each part stands for: a presented screen alone (a stack
    // by its top screen), else each column by its top screen. A fault belongs to the screen it is drawn on, so that
    // one of the menu column is one line of the known faults, whatever the detail column shows beside it.
    std::vector<std::pair<kit::ViewController*, QString>> shownPanes() const {
        const auto named = [](kit::ViewController* c) -> std::pair<kit::ViewController*, QString> {
            kit::ViewController* top = c;
            if (auto* stack = qobject_cast<kit::NavigationController*>(c); stack && stack->topViewController())
                top = stack->topViewController();
            return {c, QString::fromLatin1(top->metaObject()->className())};
        };
        kit::ViewController* root = window->rootViewController();
        if (!root) return {};
        kit::ViewController* shown = root;
        while (kit::ViewController* p = shown->presentedViewController()) shown = p;
        if (shown != root) return {named(shown)};
        std::vector<std::pair<kit::ViewController*, QString>> panes;
        if (auto* split = qobject_cast<kit::SplitViewController*>(root)) {
            for (kit::ViewController* column : {split->masterViewController(), split->detailViewController()})
                if (column && column->isViewLoaded()) panes.push_back(named(column));
            return panes;
        }
        return {named(root)};
    }

    // Each line of the known faults for this build whose screen this walk opened showed its fault. Only a whole walk
    // says so: the other tests open a few screens in states of their own.
    void expectNoStaleKnownFaults() const {
        for (const KnownFault& k : knownFaults().faults)
            if (k.appliesTo(buildName()) && visitedScreens.count({k.walk, k.screen}) && !knownSeen.count(k.line))
                ADD_FAILURE() << "known fault at line " << k.line << " of the list is not seen any more on "
                              << k.walk.toStdString() << " " << k.screen.toStdString() << ": stale entry, remove it";
    }

#if MIRVODA_WITH_WEB
    static inline std::unique_ptr<webtest::StandInWeb> web;  // the web front end, for the process's web engine
#endif
    QString expectedPage;   // the heading of the web page the walk is opening
    QString expectedField;  // and "name=value" of the form it received

    std::vector<std::unique_ptr<mobile::DatabaseScope>> scopes;
    std::shared_ptr<CallBackHandler> syncHandler;
    std::set<std::pair<QString, QString>> visitedScreens;  // walk and class of every screen this test opened
    std::set<int> knownSeen;                               // the lines of the known faults this test met
    std::optional<Walk> walked;                            // the walk this test is, for the slots it must reach
    std::set<std::string> made;                            // the slots of the registry that made something
    std::set<const Road*> walkedRoads;                     // the roads a control took
    std::set<std::string> workDone;                        // the roads of a user's work whose work reached the back end
    QStringList walkedPaths;                               // the paths of the steps, in the order first taken
    std::set<QString> buttonsWalked;                       // the classes whose buttons the walk took
    std::set<QString> syncedUnder;                         // the classes a synchronization ended under
    std::pair<std::string, std::string> nameBeforeSync;    // the point of sale renamed under the screens, and its name
    bool rowAddedUnder = false;                            // the point of sale added under the screens is there
    std::set<QString> fieldsMet;                           // the classes whose fields the walk took
    std::set<QString> rowsWalked;                          // the classes whose own rows the walk took
    std::map<QString, std::function<void(kit::ViewController*)>> shownChecks;  // by path: what its screen must show
    std::unique_ptr<NavigationWalk> walker;
    testsupport::StepDrawingCheck drawing;
    int opened = 0;
    std::string pointKey;                 // the point of sale the walk opened
    QPointer<PVRootView> listChosenFrom;  // the list it was chosen from
    QStringList dashboards;               // the paths of a point of sale's menu that opened a dashboard
};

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

// Every user's work is the work of a road of the table that acts where it stands, so that the walk finds its control;
// a work whose road the table lacks would never be asked for.
TEST(UserWork, EveryWorkIsTheWorkOfARoad) {
    for (const UserWork& w : kUserWork) {
        SCOPED_TRACE(w.road);
        const Road* road = nullptr;
        for (const Road& r : kRoads)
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
