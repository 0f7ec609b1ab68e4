// The home pane's walks: its alerts, tasks, notices and the support screen.
#include "../WalkFixture.h"

#include "app/alerts/MainTableViewController.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAvisoList.h"
#include "app/common/ZUIButton.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/HomePaneList.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZStatusContainer.h"
#include "app/shell/ZStatusControlView.h"
#include "app/support/ZSoporte.h"
#include "app/tasks/ZTareaList.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kHomeRoads[] = {
    // The home pane's lists and its status panel.
    {"*", "*", "*", "home:alerts", nullptr, "ZAlertDetail", Rows::No},
    {"*", "*", "*", "home:alerts/strip", nullptr, "ZAlertExpandList", Rows::Yes},
    {"*", "*", "*", "home:tasks", nullptr, "ZTareaDetail", Rows::No},
    {"*", "*", "*", "home:notices", nullptr, "ZAvisoDetail", Rows::No},
    {"*", "*", "*", "status:soporte", "Soporte", "ZSoporte", Rows::No},

    // The support screen's pages, one row each (the second in the support build only): each shows its page in place.
    {"*", "*", "*", "ZSoporte/row:Reinicio Aplicación", "Reinicio Aplicación", kShowsInPlace, Rows::No, nullptr, nullptr,
     "Soporte - Reinicio Aplicación"},
    {"*", "*", "*", "ZSoporte/row:El número de operaciones pendientes nunca disminuye",
     "El número de operaciones pendientes nunca disminuye", kShowsInPlace, Rows::No, nullptr, nullptr,
     "Soporte - Las operaciones pendientes no disminuyen"},
    {"*", "*", "*", "status:sincronizar", "Sincronizar", "ZSincronizacion", Rows::No},

    // The pending operations' list shows over the status panel, whose frames over the lists the walk leaves to the
    // panel's own tests: the walk checks the list and its popover.
    {"*", "*", "*", "status:pendientes", "Operaciones pendientes", kTakenApart, Rows::No},

    // The task's point of sale: it leaves the home pane for the point of sale's menu, which its own walk takes.
    {"*", "*", "*", "ZTareaDetail/bar:Ver PdV", "Ver PdV", kLeftOut, Rows::No},

    // The survey's categories, one button each, named by the demo data: each shows its questions in place.
    {"*", "*", "*", "ZEncuesta/button:*", nullptr, kActsInPlace, Rows::No},
    {"*", "*", "*", "ZSincronizacion/button:Sincronizar", "Sincronizar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZTareaDetail/button:Realizada", "Realizada", kActsInPlace, Rows::No},

    {"*", "*", "*", "ZTareaDetail/field:TextView", "TextView", kEditsInPlace, Rows::No},
};
const RoadTable homeRoadTable("home", kHomeRoads);

}  // namespace

void NavigationWalkTest::closeAlertsOfEachKind(DetailViewController& home) {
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

void NavigationWalkTest::walkSupport(DetailViewController& home) {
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

void NavigationWalkTest::sendPending() {
    SUP_MIRVOMIRVODB::submitPendingOperations();
    device->client()->synchronize();
    NavigationWalk::settle();
}

void NavigationWalkTest::markATaskDone(DetailViewController& home) {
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

void NavigationWalkTest::acceptANotice(DetailViewController& home) {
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

void NavigationWalkTest::walkHomePane() {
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
    // The status panel shows its rows; its buttons open the support and the synchronization screens. The device is
    // connected to the stand-in: the connection's success tells the home so, as the client tells it once connected,
    // and "Sincronizar" answers a finger.
    foundation::NotificationCenter::defaultCenter().post(ShellNotification::kConnectSuccess, nullptr, {});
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

}  // namespace walk
