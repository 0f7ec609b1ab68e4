// A visit opened from the agenda, on a device synchronized with the stand-in, left each way a user leaves it:
// closed with the menu column's "Finalizar", left with its "Salir" or its back button, and the agenda that comes
// back closed with its "Terminado". What both columns' bars show on the way is checked.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "app/AppAreas.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZActivityRoot.h"
#include "app/agenda/ZAccionesActividad.h"
#include "app/agenda/ZDraggedView.h"
#include "app/agenda/ZDropCalendar.h"
#include "app/agenda/ZWeekCalendar.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ShellNavigation.h"
#include "foundation/Dates.h"
#include "foundation/Dispatch.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controls/Button.h"
#include "kit/controls/TextView.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "support/PackageDb.h"

#include <QAbstractButton>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;

class AgendaVisitLeaving : public shelltest::LiveDeviceFixture {
public:
    void SetUp() override {
        shelltest::LiveDeviceFixture::SetUp();
        services->status = AppServices::kStatusConnected;
        set(ZSettingController::kLdapUser, QString::fromStdString(synctest::kRep01.user));
        set(ZSettingController::kSyncTempUser, QString::fromStdString(synctest::kRep01.user));
        startSynchronizedDevice(3, [](seeder::DemoOptions& o) { o.openActivitiesPerUser = 12; });
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            scopes.emplace_back(std::make_unique<mobile::DatabaseScope>(db));
        AppAreas::install();
        openShell();
        ZSettingController::removeAllObjects();
        ZSettingController::addController(ShellNavigation::homeEntry());
    }
    void TearDown() override {
        PdVItemSeleccionado::getInstance().reset();
        shelltest::LiveDeviceFixture::TearDown();
        scopes.clear();
    }

    // The visit the demo data plans at a point of sale in today's week.
    std::shared_ptr<A> plannedVisit() const {
        if (standIn->demo.visitThisWeekOfUser.empty()) return nullptr;
        return A::findByPrimaryKey(standIn->demo.visitThisWeekOfUser.front());
    }

    // The agenda set to open at the week of `visit`, as a user who left it there last time finds it: each way out
    // starts from there, whatever the way before it left saved.
    void saveWeekOf(const A& visit) {
        ASSERT_TRUE(visit.DATE_INI());
        const QDate day(visit.DATE_INI()->year(), visit.DATE_INI()->month(), visit.DATE_INI()->day());
        set(ZWeekCalendar::kSavedDate, day.addDays(1 - day.dayOfWeek()).toString(Qt::ISODate));
    }

    // "Mi Agenda" tapped in the menu column: the agenda it presents, loaded.
    ZWeekCalendar* openAgenda() {
        for (const auto& entry : RootViewController::menuEntries(kAppType, kAppGes))
            if (entry.caption == QStringLiteral("Mi Agenda"))
                for (kit::Button* b : menu()->tableView()->findChildren<kit::Button*>())
                    if (b->isVisible() && b->geometry() == entry.frame)
                        b->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        shelltest::settle();
        auto* agenda = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
        if (!agenda) return nullptr;
        shelltest::waitUntil([agenda] { return agenda->dropTable() && !agenda->estaCargando(); }, 5000);
        shelltest::settle();
        return agenda;
    }

    // The visit's block tapped and "Ver Actividad" chosen in its popover: the agenda hands over to both columns.
    void openFromAgenda(ZWeekCalendar& agenda, const std::string& id) {
        ZDropCalendar* planner = agenda.dropTable();
        ASSERT_NE(planner, nullptr);
        const WeekEntry* entry = planner->week().entryForId(id);
        ASSERT_NE(entry, nullptr) << id << " is not on the agenda's week";
        auto taps = planner->blockForTag(entry->tag)->findChildren<kit::TapGestureRecognizer*>();
        ASSERT_EQ(taps.size(), 1);
        taps.front()->simulateTap();
        shelltest::pump();
        ZAccionesActividad* popover = agenda.blockPopover();
        ASSERT_NE(popover, nullptr);
        ASSERT_NE(popover->button(QStringLiteral("Ver Actividad")), nullptr);
        popover->button(QStringLiteral("Ver Actividad"))->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        shelltest::settle();
    }

    // What a column's bar shows: its title, then each button a user sees on it.
    static QStringList bar(kit::NavigationController* column) {
        if (!column || column->isNavigationBarHidden()) return {};
        kit::NavigationBar* b = column->navigationBar();
        QStringList shown{b->shownTitle()};
        for (QAbstractButton* button : b->findChildren<QAbstractButton*>())
            if (button->isVisible()) shown << button->text();
        return shown;
    }

    // What closing a visit asks for: a result with its comment, the next visit with its comment.
    void fillForClosing(ZActivityDetail& d, const A& visit) {
        testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESULTS>(device->mirvo, 900000, [&](SUP_MIRVOA_ACTVT_RESULTS& r) {
            r.setACTVT_ID(visit.ACTVT_ID());
            r.setRESULT_CODE("0010");
            r.setCODEGRUPPE("ZR100010");
            r.setCOUNTER("0");
            r.setACTVTACTIVE1FK(visit.surrogateKey());
        });
        d.load();
        shelltest::settle();
        d.tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(1, 2), kit::TableViewScrollPosition::None, false);
        ASSERT_TRUE(d.textoComentario("ZP02"));
        d.textoComentario("ZP02")->replaceCharacters(kit::TextRange{0, 0}, QStringLiteral("Pedido tomado"));
        d.changeDate(QDateTime(foundation::today().addDays(14), QTime(9, 0)));
        d.tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(1, 3), kit::TableViewScrollPosition::None, false);
        ASSERT_TRUE(d.textoComentario("ZP03"));
        d.textoComentario("ZP03")->replaceCharacters(kit::TextRange{0, 0}, QStringLiteral("Volver con el catálogo"));
        shelltest::pump();
    }

    // The back buttons a user sees on a column's bar.
    static QStringList backButtons(kit::NavigationController* column) {
        QAbstractButton* back = column->isNavigationBarHidden() ? nullptr : column->navigationBar()->backButton();
        return back && back->isVisible() ? QStringList{back->text()} : QStringList();
    }

    // A button of the activity's master column, tapped.
    void tapMenuColumn(const QString& title) const {
        for (auto* b : menuColumn()->topViewController()->view()->findChildren<ZUIButton*>())
            if (b->isVisible() && b->currentTitle() == title) {
                b->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
                return;
            }
        FAIL() << "the menu column shows no " << title.toStdString();
    }

    std::vector<std::unique_ptr<mobile::DatabaseScope>> scopes;
};

// Each way out of a visit opened from the agenda. While the visit is open the menu column offers the one way back
// ("Atrás" to the menu) and the detail column none; once left the agenda comes back over the shell, and after its
// "Terminado" the columns show the menu and the home pane with no way back on either bar.
TEST_F(AgendaVisitLeaving, EveryWayOutLeavesOneBackButtonWhileOpenAndNoneAfterwards) {
    auto visit = plannedVisit();
    ASSERT_TRUE(visit);
    ASSERT_EQ(visit->STATUS(), "E0002");
    const struct {
        const char* way;
        std::function<void()> leave;
    } ways[] = {
        {"Atrás of the menu column",
         [this] {
             ASSERT_TRUE(backButtons(menuColumn()) == QStringList{QStringLiteral("Atrás")});
             menuColumn()->navigationBar()->backButton()->click();
         }},
        {"Salir", [this] { tapMenuColumn(QStringLiteral("Salir")); }},
        {"Finalizar",  // last: it closes the visit
         [this, visit] {
             auto* detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController());
             fillForClosing(*detail, *visit);
             tapMenuColumn(QStringLiteral("Finalizar"));
             // The closing test is read, then the closing written, off the main thread.
             shelltest::settle();
             EXPECT_TRUE(ZActivityControl::estaPendienteCerrar(visit->ACTVT_ID()) ||
                         A::findByPrimaryKey(visit->ACTVT_ID())->STATUS() == "E0003")
                 << "the visit was not closed";
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        saveWeekOf(*visit);
        ZWeekCalendar* agenda = openAgenda();
        ASSERT_NE(agenda, nullptr);
        openFromAgenda(*agenda, visit->ACTVT_ID());
        ASSERT_EQ(shell->splitViewController()->presentedViewController(), nullptr);
        ASSERT_TRUE(qobject_cast<ZActivityDetail*>(detailColumn()->topViewController()));
        ASSERT_TRUE(qobject_cast<ZActivityRoot*>(menuColumn()->topViewController()));
        EXPECT_EQ(bar(menuColumn()), (QStringList{QString(), QStringLiteral("Atrás")}));
        EXPECT_EQ(backButtons(detailColumn()), QStringList()) << bar(detailColumn()).join('|').toStdString();

        w.leave();
        shelltest::settle();
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty()) << kit::AlertTestHook::topAlert().message().toStdString();
        auto* again = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(again, nullptr) << "the agenda did not come back";
        EXPECT_EQ(menuColumn()->topViewController(), menu());
        EXPECT_EQ(detailColumn()->topViewController(), pane());
        ASSERT_TRUE(shelltest::waitUntil([again] { return again->dropTable() && !again->estaCargando(); }, 5000));
        again->dismissView();
        shelltest::settle();
        EXPECT_EQ(shell->splitViewController()->presentedViewController(), nullptr);
        EXPECT_EQ(bar(menuColumn()), (QStringList{QStringLiteral("Menú")}));
        EXPECT_EQ(bar(detailColumn()), (QStringList{pane()->title()}));
        EXPECT_NE(pane()->title(), QStringLiteral("Atrás"));
    }
}

// Roads from the home to a visit's closing; after each the agenda comes back.
class TerminadoAfterClosing : public AgendaVisitLeaving, public ::testing::WithParamInterface<int> {
public:
    struct Road {
        const char* name;
        void (TerminadoAfterClosing::*take)(const A& visit);
    };
    static const std::vector<Road>& roads() {
        static const std::vector<Road> all = {
            {"ClosedAtOnce", &TerminadoAfterClosing::closedAtOnce},
            {"LeftWithSalirThenClosed", &TerminadoAfterClosing::leftWithSalirThenClosed},
            {"ThroughItsPointOfSaleThenClosed", &TerminadoAfterClosing::throughItsPointOfSaleThenClosed},
        };
        return all;
    }

    void closedAtOnce(const A& visit) {
        openVisit(visit);
        close(visit);
    }
    void leftWithSalirThenClosed(const A& visit) {
        openVisit(visit);
        tapMenuColumn(QStringLiteral("Salir"));
        shelltest::settle();
        ZWeekCalendar* agenda = agendaBack();
        ASSERT_NE(agenda, nullptr) << "the agenda did not come back after Salir";
        openFromAgenda(*agenda, visit.ACTVT_ID());
        close(visit);
    }
    // The visit's "Detalle del PdV", back from the point of sale to the menu, and the agenda opened again.
    void throughItsPointOfSaleThenClosed(const A& visit) {
        openVisit(visit);
        tapMenuColumn(ZActivityRoot::kDetallePdv);
        shelltest::settle();
        EXPECT_EQ(shell->splitViewController()->presentedViewController(), nullptr)
            << "something covers the point of sale the visit opened";
        ASSERT_TRUE(detailColumn()->topViewController()->inherits("PVController"))
            << detailColumn()->topViewController()->metaObject()->className();
        for (int i = 0; i < 3 && menuColumn()->viewControllers().size() > 1; ++i) {
            menuColumn()->navigationBar()->backButton()->click();
            shelltest::settle();
        }
        if (ZWeekCalendar* covering = agendaBack()) covering->dismissView();
        shelltest::settle();
        openVisit(visit);
        close(visit);
    }

    void openVisit(const A& visit) {
        saveWeekOf(visit);
        ZWeekCalendar* agenda = openAgenda();
        ASSERT_NE(agenda, nullptr);
        openFromAgenda(*agenda, visit.ACTVT_ID());
        ASSERT_TRUE(qobject_cast<ZActivityDetail*>(detailColumn()->topViewController()))
            << "the visit did not open: " << detailColumn()->topViewController()->metaObject()->className();
    }
    ZWeekCalendar* agendaBack() {
        auto* agenda = qobject_cast<ZWeekCalendar*>(shell->splitViewController()->presentedViewController());
        if (agenda) shelltest::waitUntil([agenda] { return agenda->dropTable() && !agenda->estaCargando(); }, 5000);
        return agenda;
    }
    void close(const A& visit) {
        auto* detail = qobject_cast<ZActivityDetail*>(detailColumn()->topViewController());
        ASSERT_NE(detail, nullptr);
        fillForClosing(*detail, visit);
        tapMenuColumn(QStringLiteral("Finalizar"));
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        shelltest::settle();
        EXPECT_TRUE(ZActivityControl::estaPendienteCerrar(visit.ACTVT_ID()) ||
                    A::findByPrimaryKey(visit.ACTVT_ID())->STATUS() == "E0003")
            << "the visit was not closed";
    }
};

// Whatever road led to a visit and whenever it was closed, the agenda's "Terminado" lands where the agenda was
// opened from: the menu and the home pane, with nothing presented over them.
TEST_P(TerminadoAfterClosing, LandsOnTheMenuAndTheHomePane) {
    auto visit = plannedVisit();
    ASSERT_TRUE(visit);
    ASSERT_EQ(visit->STATUS(), "E0002");
    (this->*roads()[static_cast<std::size_t>(GetParam())].take)(*visit);
    ASSERT_FALSE(HasFatalFailure());
    ZWeekCalendar* agenda = agendaBack();
    ASSERT_NE(agenda, nullptr) << "the agenda did not come back after the closing";
    agenda->dismissView();
    shelltest::settle();
    EXPECT_EQ(shell->splitViewController()->presentedViewController(), nullptr);
    EXPECT_EQ(menuColumn()->topViewController(), menu())
        << "the menu column shows " << menuColumn()->topViewController()->metaObject()->className();
    EXPECT_EQ(detailColumn()->topViewController(), pane())
        << "the detail column shows " << detailColumn()->topViewController()->metaObject()->className();
}

INSTANTIATE_TEST_SUITE_P(Roads, TerminadoAfterClosing,
                         ::testing::Range(0, static_cast<int>(TerminadoAfterClosing::roads().size())),
                         [](const ::testing::TestParamInfo<int>& road) {
                             return std::string(TerminadoAfterClosing::roads()[static_cast<std::size_t>(road.param)].name);
                         });

}  // namespace FILE_LOCAL
}  // namespace
