// The activities summary of a point of sale driven in a window: the next planned visit opened in the activity
// detail (marked as opened from a list, its history entry flagged so a jump back drops it), the two scheduling
// buttons reaching the direct and the indirect creation form, and the activity history's detail.
#include "../shell/HomeDataSupport.h"
#include "../shell/ShellTestSupport.h"

#include "app/common/ZUIButton.h"
#include "app/pdvpanels/PVActivities.h"
#include "app/pdvpanels/PVActivityHistory.h"
#include "app/pdvpanels/PdvPanelScreens.h"
#include "app/settings/PendingClosings.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ActivityCreationForm.h"
#include "app/shell/HistoryJump.h"
#include "app/shell/ShellNavigation.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Dates.h"
#include "kit/controller/NavigationController.h"
#include "kit/table/TableView.h"
#include "support/ClockAt.h"
#include "support/StatementCount.h"
#include "support/TempDir.h"

#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "foundation/Dates.h"

#include <QDate>
#include <QPointer>

#include <set>

#include <gtest/gtest.h>

namespace pdvpanels_activities {

const QString kPoint = QStringLiteral("0001000001");

class ActivitiesPanelTest : public shelltest::ShellFixture {
public:
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        data = std::make_unique<shelltest::HomeData>(dir.path());
        visit(1, "A1", "Visita de verano", mobile::Date(2026, 6, 2));
        PdvPanelScreens::install();
        ShellScreens& screens = ShellScreens::shared();
        screens.activity = [this](const ZActivityRef& activity, int kind, RootViewController*, kit::NavigationController*) {
            ActivityScreens opened;
            opened.detail = new kit::ViewController;
            opened.setFromHistory = [this, id = activity.id, kind](bool on) {
                details << QStringLiteral("%1 kind %2 fromHistory %3").arg(id).arg(kind).arg(on);
            };
            return opened;
        };
        window = std::make_unique<kit::Window>();
        window->show();
        stack = new kit::NavigationController(new kit::ViewController);
        window->setRootViewController(stack);
        ZSettingController::removeAllObjects();
        ZSettingController::addController(ShellNavigation::homeEntry());
        ZSettingController::addController(ScreenDescriptor{ScreenKindRegistry::kPVController, {}, {}});
    }
    void TearDown() override {
        shelltest::ShellFixture::TearDown();
        data.reset();
    }
    PVActivities* open() {
        PointOfSaleScreenRequest request;
        request.pdvKey = kPoint;
        auto* panel = dynamic_cast<PVActivities*>(ShellScreens::shared().pointOfSaleActivities(request));
        ShellNavigation::record(panel, kPoint);
        stack->pushViewController(panel, false);
        shelltest::settle();
        return panel;
    }
    static QStringList kinds(const NavigationHistory& history) {
        QStringList out;
        for (const ScreenDescriptor& d : history.entries())
            out << d.kind + (d.flags.contains(HistoryJump::kNavPushed) ? QStringLiteral("+") : QString());
        return out;
    }

    // A visit of the point of sale, as downloaded.
    void visit(std::int64_t key, const char* id, const char* text, mobile::Date day, const char* status = "E0002") {
        data->deliver<SUP_MIRVOACTVT_ACTIVE>(data->mirvo, key, [&](SUP_MIRVOACTVT_ACTIVE& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(std::string("ZS10"));
            a.setACTVT_DESC(std::string(text));
            a.setDATE_INI(day);
            a.setSTATUS(std::string(status));
            a.setBP_NUMBER(kPoint.toStdString());
        });
    }

    // Today is before the planned visits of the fixture.
    testsupport::ClockAt today{QDateTime(QDate(2026, 4, 1), QTime(10, 0))};
    testsupport::TempDir dir;
    std::unique_ptr<shelltest::HomeData> data;
    kit::NavigationController* stack = nullptr;
    QStringList details;
};

TEST_F(ActivitiesPanelTest, OpeningTheNextVisitFlagsTheEntryThatAJumpBackThenDrops) {
    const QString nav = ScreenKindRegistry::kNavigationController;
    const QString pv = ScreenKindRegistry::kPVController;
    const QString acts = QStringLiteral("PVActivities");
    const QString other = QStringLiteral("DSTRBDetail");  // any screen recorded over the detail
    for (const bool openNext : {false, true}) {
        SCOPED_TRACE(openNext ? "next visit opened" : "nothing opened");
        ZSettingController::removeAllObjects();
        ZSettingController::addController(ShellNavigation::homeEntry());
        ZSettingController::addController(ScreenDescriptor{QStringLiteral("ZWeekCalendar"), {}, {}});
        ZSettingController::addController(ScreenDescriptor{pv, {}, {}});
        details.clear();
        PVActivities* panel = open();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->siguiente());
        ASSERT_EQ(panel->numberOfRowsInSection(panel->tableView(), 1), 1);
        if (openNext) {
            panel->tableView()->tapRowAtIndexPath({1, 0});
            shelltest::pump();
            EXPECT_TRUE(panel->navPushed());
            EXPECT_EQ(stack->viewControllers().size(), 3);
            EXPECT_EQ(details, QStringList{"A1 kind 1 fromHistory 1"});
        } else {
            EXPECT_FALSE(panel->navPushed());
            EXPECT_TRUE(details.isEmpty());
        }
        ZSettingController::addController(ScreenDescriptor{other, {}, {}});
        const NavigationHistory stored(ZSettingController::navViewControllers());
        EXPECT_EQ(kinds(stored), (QStringList{nav, "ZWeekCalendar", pv, openNext ? acts + "+" : acts, other}));
        // Back to the point of sale: a summary that pushed a screen leaves the history with it.
        const HistoryJump::Plan plan = HistoryJump::plan(stored, 3, false);
        EXPECT_EQ(kinds(plan.history),
                  openNext ? (QStringList{nav, "ZWeekCalendar", pv}) : (QStringList{nav, "ZWeekCalendar", pv, acts}));
        stack->popToRootViewController(false);
        shelltest::pump();
    }
    // Leaving without having pushed anything takes the summary's own entry away; once pushed it stays.
    ZSettingController::removeAllObjects();
    ZSettingController::addController(ShellNavigation::homeEntry());
    open();
    stack->popToRootViewController(false);
    shelltest::pump();
    EXPECT_EQ(kinds(NavigationHistory(ZSettingController::navViewControllers())), QStringList{nav});
    PVActivities* pushed = open();
    pushed->mostrarHistorial();
    shelltest::pump();
    EXPECT_TRUE(pushed->navPushed());
    EXPECT_EQ(kinds(NavigationHistory(ZSettingController::navViewControllers())).mid(0, 2), (QStringList{nav, acts + "+"}));
}

// What the panel shows and what its tap opens are read off the main thread: opening it (its next visit and the
// offers behind its scheduling buttons) and opening its next visit start no statement on the main thread.
TEST_F(ActivitiesPanelTest, OpeningThePanelAndItsNextVisitReadNothingOnTheMainThread) {
    // Offers that read as the creation form's do, through the package's own class.
    ShellScreens::shared().activityCreationOffers = [](const QString& partner, const QString&, bool) {
        return !partner.isEmpty() && SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey("A1") != nullptr;
    };
    PVActivities* panel = nullptr;
    {
        const testsupport::StatementCount counted({data->mirvo.get(), data->cmkt.get()});
        panel = open();
        EXPECT_EQ(counted.count(), 0) << "opening read on the main thread: " << counted.first();
    }
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->siguiente());
    EXPECT_NE(panel->view()->findChild<ZUIButton*>(QStringLiteral("Agendar Visita JOQ")), nullptr)
        << "the offers read off the main thread reach the action bar";
    {
        const testsupport::StatementCount counted({data->mirvo.get(), data->cmkt.get()});
        panel->tableView()->tapRowAtIndexPath({1, 0});
        shelltest::settle();
        EXPECT_EQ(counted.count(), 0) << "the tap read on the main thread: " << counted.first();
    }
    EXPECT_EQ(details, QStringList{"A1 kind 1 fromHistory 1"});
}

TEST_F(ActivitiesPanelTest, SchedulingButtonsOpenTheDirectOrTheIndirectForm) {
    QStringList forms;
    ShellScreens& screens = ShellScreens::shared();
    screens.activityCreation = [&](const QString& partner, const QString& role) -> kit::ViewController* {
        forms << QStringLiteral("direct %1 %2").arg(partner, role);
        return new kit::ViewController;
    };
    screens.activityCreationIndirect = [&](const QString& partner, const QString& role) -> kit::ViewController* {
        forms << QStringLiteral("indirect %1 %2").arg(partner, role);
        return new kit::ViewController;
    };
    // A way to plan shows only where the form has a type to offer.
    bool offersIndirect = false;
    std::vector<bool> askedIndirect;
    screens.activityCreationOffers = [&](const QString& partner, const QString& role, bool indirect) {
        EXPECT_EQ(partner, kPoint);
        EXPECT_EQ(role, QStringLiteral("P"));
        askedIndirect.push_back(indirect);
        return indirect ? offersIndirect : true;
    };
    PVActivities* none = open();
    EXPECT_EQ(none->view()->findChild<ZUIButton*>(QStringLiteral("Agendar Visita JOQ")), nullptr);
    EXPECT_EQ(askedIndirect, (std::vector<bool>{true, false}));
    stack->popToRootViewController(false);
    shelltest::pump();
    offersIndirect = true;
    PVActivities* panel = open();
    auto* indirect = panel->view()->findChild<ZUIButton*>(QStringLiteral("Agendar Visita JOQ"));
    ASSERT_NE(indirect, nullptr);
    indirect->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::pump();
    ASSERT_NE(panel->popoverController(), nullptr);
    EXPECT_TRUE(panel->popoverController()->isPopoverVisible());
    panel->mostrarCreacionActividad(nullptr);  // the direct button shows only with a role on the point of sale
    shelltest::pump();
    EXPECT_EQ(forms, (QStringList{QStringLiteral("indirect %1 P").arg(kPoint), QStringLiteral("direct %1 P").arg(kPoint)}));
    // Without an indirect form in the application nothing opens.
    screens.activityCreationIndirect = nullptr;
    panel->mostrarCreacionActividadIndirecto(indirect);
    EXPECT_EQ(forms.size(), 2);
}

// A form that stands for the creation form: it writes nothing and reports a creation to its opener.
class WrittenForm : public kit::ViewController, public ActivityCreationForm {
public:
    void setDelegado(ZCreacionActividadDelegado* delegado) override { delegado_ = delegado; }
    void report() {
        if (delegado_) delegado_->refrescoDatosActividad();
    }
    kit::Weak<ZCreacionActividadDelegado> delegado_;
};

// "Próxima visita planificada" names the first planned visit from today on: not a later one of the plan, and not
// one of an earlier day that was never made.
TEST_F(ActivitiesPanelTest, TheNextVisitIsTheFirstFromTodayOn) {
    visit(2, "A-OVERDUE", "Visita de marzo", mobile::Date(2026, 3, 20));
    visit(3, "A-LATER", "Visita de otoño", mobile::Date(2026, 9, 1));
    visit(4, "A-TODAY", "Visita de hoy", mobile::Date(2026, 4, 1));
    PVActivities* panel = open();
    ASSERT_NE(panel->siguiente(), nullptr);
    EXPECT_EQ(panel->siguiente()->ACTVT_ID(), "A-TODAY");
    ASSERT_EQ(panel->numberOfRowsInSection(panel->tableView(), 1), 1);
    std::unique_ptr<kit::TableViewCell> row(panel->cellForRowAtIndexPath(panel->tableView(), {1, 0}));
    EXPECT_TRUE(row->textLabel()->text().contains(QStringLiteral("Visita de hoy"))) << row->textLabel()->text().toStdString();
    stack->popToRootViewController(false);
    shelltest::pump();

    visit(4, "A-TODAY", "Visita de hoy", mobile::Date(2026, 4, 1), "E0003");  // made today
    panel = open();
    ASSERT_NE(panel->siguiente(), nullptr);
    EXPECT_EQ(panel->siguiente()->ACTVT_ID(), "A1") << "the first to come, the overdue one left out";

    // A visit a synchronization plans before it is the next one as soon as the run ends.
    visit(5, "A-SYNC", "Visita sincronizada", mobile::Date(2026, 5, 2));
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    shelltest::settle();
    ASSERT_NE(panel->siguiente(), nullptr);
    EXPECT_EQ(panel->siguiente()->ACTVT_ID(), "A-SYNC");
}

// At 10:00 a visit planned for 08:00 today is overdue: the next is today's later one, and once that is made, the
// next day's, never the overdue one.
TEST_F(ActivitiesPanelTest, TheNextVisitIsTheFirstToStartFromNowOn) {
    const auto planned = [&](std::int64_t key, const char* id, QTime at, const char* status = "E0002") {
        data->deliver<SUP_MIRVOACTVT_ACTIVE>(data->mirvo, key, [&](SUP_MIRVOACTVT_ACTIVE& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(std::string("ZS10"));
            a.setACTVT_DESC(std::string(id));
            a.setDATE_INI(mobile::Date(2026, 4, 1));
            a.setTIME_INI(mobile::Time(at.hour(), at.minute(), 0));
            a.setSTATUS(std::string(status));
            a.setBP_NUMBER(kPoint.toStdString());
        });
    };
    planned(2, "A-MORNING", QTime(8, 0));
    planned(3, "A-NIGHT", QTime(23, 0));
    PVActivities* panel = open();
    ASSERT_NE(panel->siguiente(), nullptr);
    EXPECT_EQ(panel->siguiente()->ACTVT_ID(), "A-NIGHT");
    stack->popToRootViewController(false);
    shelltest::pump();

    planned(3, "A-NIGHT", QTime(23, 0), "E0003");
    panel = open();
    ASSERT_NE(panel->siguiente(), nullptr);
    EXPECT_EQ(panel->siguiente()->ACTVT_ID(), "A1") << "today's 08:00 visit is overdue, not the next";
}

// The activity service's list of visits whose close waits for their replay, as the test sets it.
class WaitingCloses : public PendingClosings {
public:
    bool estaPendienteCerrar(const std::string& id) override { return ids.count(id) != 0; }
    void eliminarPendienteCierre(const std::string& id) override { ids.erase(id); }
    std::vector<std::string> obtenerListaActividadesPendientesCierre() override { return {ids.begin(), ids.end()}; }
    void comprobarCierres() override {}
    void reinicarListaPendientesCierre() override { ids.clear(); }
    std::set<std::string> ids;
};

// Back from the visit it opened and the user closed there, the summary names the next open visit: the closed one is
// not it, whether its close was written at once or waits, still planned, for its replay.
TEST_F(ActivitiesPanelTest, BackFromTheVisitClosedThereTheNextVisitIsTheNextOpenOne) {
    const auto closings = std::make_shared<WaitingCloses>();
    PendingClosings::install(closings);
    struct Uninstall {
        ~Uninstall() { PendingClosings::install(nullptr); }
    } uninstall;
    visit(2, "A2", "Visita de julio", mobile::Date(2026, 7, 7));
    for (const bool waits : {false, true}) {
        SCOPED_TRACE(waits ? "the close waits for its replay" : "closed at once");
        visit(1, "A1", "Visita de verano", mobile::Date(2026, 6, 2));
        closings->ids.clear();
        PVActivities* panel = open();
        ASSERT_NE(panel->siguiente(), nullptr);
        ASSERT_EQ(panel->siguiente()->ACTVT_ID(), "A1");
        panel->tableView()->tapRowAtIndexPath({1, 0});
        shelltest::pump();
        ASSERT_NE(stack->topViewController(), panel) << "the visit opened over the summary";
        // Closed in the detail.
        if (waits)
            closings->ids.insert("A1");
        else
            visit(1, "A1", "Visita de verano", mobile::Date(2026, 6, 2), "E0003");
        stack->popViewController(false);
        shelltest::settle();
        ASSERT_EQ(stack->topViewController(), panel);
        ASSERT_NE(panel->siguiente(), nullptr);
        EXPECT_EQ(panel->siguiente()->ACTVT_ID(), "A2");
        kit::TableViewCell* row = panel->tableView()->cellForRowAtIndexPath({1, 0});
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->textLabel()->text().contains(QStringLiteral("Visita de julio")))
            << row->textLabel()->text().toStdString();
        stack->popToRootViewController(false);
        shelltest::pump();
    }
}

TEST_F(ActivitiesPanelTest, AWrittenActivityClosesTheFormAndShowsTheNewNextVisit) {
    QPointer<WrittenForm> form;
    ShellScreens::shared().activityCreationIndirect = [&](const QString&, const QString&) -> kit::ViewController* {
        form = new WrittenForm;
        return form;
    };
    PVActivities* panel = open();
    ASSERT_NE(panel->siguiente(), nullptr);
    EXPECT_EQ(panel->siguiente()->ACTVT_ID(), "A1");
    panel->mostrarCreacionActividadIndirecto(nullptr);
    shelltest::pump();
    ASSERT_TRUE(form);
    ASSERT_TRUE(panel->popoverController()->isPopoverVisible());
    // The form was written while the popover shows it; the form stays alive in it.
    data->deliver<SUP_MIRVOACTVT_ACTIVE>(data->mirvo, 2, [](SUP_MIRVOACTVT_ACTIVE& a) {
        a.setACTVT_ID("A0");
        a.setACTVT_TYPE(std::string("ZS10"));
        a.setACTVT_DESC(std::string("Visita de otoño"));
        a.setDATE_INI(mobile::Date(2026, 5, 2));
        a.setSTATUS(std::string("E0002"));
        a.setBP_NUMBER(kPoint.toStdString());
    });
    form->report();
    shelltest::settle();
    EXPECT_FALSE(panel->popoverController()->isPopoverVisible());
    ASSERT_NE(panel->siguiente(), nullptr);
    EXPECT_EQ(panel->siguiente()->ACTVT_ID(), "A0");
}

TEST_F(ActivitiesPanelTest, TheHistorysActivityOpensReadOnlyAsFromAList) {
    const QDate month = foundation::today().addMonths(-1);
    data->deliver<SUP_MIRVOACTVT_CLOSED>(data->mirvo, 2, [&](SUP_MIRVOACTVT_CLOSED& a) {
        a.setACTVT_ID("C1");
        a.setACTVT_DESC(std::string("Visita cerrada"));
        a.setDATE_INI(mobile::Date(month.year(), month.month(), 3));
        a.setDATE_FIN(mobile::Date(month.year(), month.month(), 3));
        a.setBP_NUMBER(kPoint.toStdString());
    });
    auto* history = new PVActivityHistory(kit::TableViewStyle::Grouped, kPoint);
    stack->pushViewController(history, false);
    shelltest::settle();
    ASSERT_EQ(history->numberOfRowsInSection(history->tableView(), 3), 1);
    history->tableView()->tapRowAtIndexPath({3, 0});
    shelltest::pump();
    EXPECT_EQ(details, QStringList{"C1 kind 0 fromHistory 1"});
    EXPECT_EQ(stack->viewControllers().size(), 3);

    // An activity a synchronization brings shows in the open history when the run ends.
    data->deliver<SUP_MIRVOACTVT_CLOSED>(data->mirvo, 3, [&](SUP_MIRVOACTVT_CLOSED& a) {
        a.setACTVT_ID("C2");
        a.setACTVT_DESC(std::string("Visita sincronizada"));
        a.setDATE_INI(mobile::Date(month.year(), month.month(), 5));
        a.setDATE_FIN(mobile::Date(month.year(), month.month(), 5));
        a.setBP_NUMBER(kPoint.toStdString());
    });
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    shelltest::settle();
    EXPECT_EQ(history->numberOfRowsInSection(history->tableView(), 3), 2);
}

}  // namespace pdvpanels_activities

namespace pdvpanels_activities {

// Only the partner's activities that start and end inside one of the four months show, closed ones first,
// and open ones only once finished on the device.
TEST_F(ActivitiesPanelTest, TheHistoryShowsThePartnersFinishedActivitiesByMonth) {
    struct Row {
        const char* id;
        bool closed;
        const char* partner;
        mobile::Date ini, fin;
        const char* status;
    };
    const std::string p = kPoint.toStdString();
    const std::vector<Row> rows = {
        {"C-APR", true, p.c_str(), {2026, 4, 3}, {2026, 4, 3}, "E0003"},
        {"C-OTHER", true, "0001000002", {2026, 4, 3}, {2026, 4, 3}, "E0003"},
        {"C-ACROSS", true, p.c_str(), {2026, 3, 30}, {2026, 4, 2}, "E0003"},
        {"C-FEB", true, p.c_str(), {2026, 2, 27}, {2026, 2, 27}, "E0003"},
        {"C-JUL", true, p.c_str(), {2026, 7, 1}, {2026, 7, 1}, "E0003"},
        {"O-MAY", false, p.c_str(), {2026, 5, 5}, {2026, 5, 5}, "E0003"},
        {"O-PLANNED", false, p.c_str(), {2026, 5, 6}, {2026, 5, 6}, "E0002"},
        {"O-OTHER", false, "0001000002", {2026, 5, 7}, {2026, 5, 7}, "E0003"},
        {"C-MAR", true, p.c_str(), {2026, 3, 1}, {2026, 3, 31}, "E0003"},
        {"C-MAY", true, p.c_str(), {2026, 5, 31}, {2026, 5, 31}, "E0003"},
    };
    std::int64_t key = 10;
    for (const Row& r : rows) {
        auto fill = [&](auto& a) {
            a.setACTVT_ID(r.id);
            a.setBP_NUMBER(std::string(r.partner));
            a.setDATE_INI(r.ini);
            a.setDATE_FIN(r.fin);
            a.setSTATUS(std::string(r.status));
        };
        if (r.closed)
            data->deliver<SUP_MIRVOACTVT_CLOSED>(data->mirvo, ++key, [&](SUP_MIRVOACTVT_CLOSED& a) { fill(a); });
        else
            data->deliver<SUP_MIRVOACTVT_ACTIVE>(data->mirvo, ++key, [&](SUP_MIRVOACTVT_ACTIVE& a) { fill(a); });
    }
    QStringList shown;
    for (const auto& month : PVActivityHistory::createContentArray(kPoint, 2026, 7)) {
        QStringList ids;
        for (const auto& item : month.items) ids << item.activity->id;
        shown << QStringLiteral("%1: %2").arg(month.mes).arg(ids.join(','));
    }
    EXPECT_EQ(shown, (QStringList{"3: C-MAR", "4: C-APR", "5: C-MAY,O-MAY", "6: "}));
}

}  // namespace pdvpanels_activities
