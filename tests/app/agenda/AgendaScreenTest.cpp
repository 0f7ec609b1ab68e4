// "Mi Agenda" as a representative uses it, driven through the kit's gesture hooks: the demo-like week opens,
// a pending activity is dragged onto the grid and planned, a block is moved, a confirmation is cancelled, a
// drag of a block waiting for its replay is refused, the blocks lock during a synchronization, the week
// changes. Each write is checked against the recorded operation. Screenshots for review.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/AppTestSupport.h"
#include "app/agenda/AgendaArea.h"
#include "app/agenda/ZDraggedView.h"
#include "app/agenda/ZDropCalendar.h"
#include "app/agenda/ZDropFilter.h"
#include "app/agenda/ZWeekCalendar.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/Window.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/TextField.h"
#include "kit/controls/DatePicker.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "app/agenda/ZAccionesActividad.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "support/PackageDb.h"

#include <QDateTime>
#include <QTest>

namespace agenda_screen_test {

using A = SUP_MIRVOACTVT_ACTIVE;
using mobile::Date;
using mobile::Time;

class AgendaScreenTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        set(ZWeekCalendar::kSavedDate, QDateTime(QDate(2019, 3, 20), QTime(0, 0)));
        kit::AlertTestHook::reset();
        instant = std::make_unique<kit::Animation::Instant>();
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
        // The screen reads off the main thread: the test's database is every thread's.
        mobile::DatabaseDirectory::setDefault(mirvo.db->package(), mirvo.db);
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, 1, [](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY("100");
            h.setNAME(std::string("Bar Sol"));
            h.setFRENTE_COD(std::string("HR"));
        });
        testsupport::deliverRow<SUP_MIRVOACTVT_TYPE_CUST>(mirvo.db, 2, [](SUP_MIRVOACTVT_TYPE_CUST& t) {
            t.setACTVT_TYPE("ZP10");
            t.setACTVT_TY_DESC("Visita PDV");
        });
        active(10, "A1", "E0002", "2019-03-18", "10:00:00", "11:00:00");
        active(11, "A2", "E0002", "2019-03-18", "10:30:00", "11:00:00");
        auto other = active(12, "L1", "E0002", "2019-03-19", "09:00:00", "10:00:00");
        testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESPONSIBLE>(mirvo.db, 13, [&](SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
            r.setACTVT_ID("L1");
            r.setRESP_USERID("OTRO");
            r.setISMAIN(std::string("X"));
            r.setACTVTACTIVE1FK(other->surrogateKey());
        });
        active(14, "U1", "E0001", nullptr, nullptr, nullptr);
        active(15, "A3", "E0002", "2019-03-20", "08:00:00", "09:00:00", "ZP62");  // accompaniment on Wednesday
        window = std::make_unique<kit::Window>();
        window->show();
    }
    void TearDown() override {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        if (calendar && calendar->dropTable()) calendar->dropTable()->waitForWrites();
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        shelltest::pump();
        window.reset();
        shelltest::pump();
        kit::AlertTestHook::reset();
        ShellScreens::shared().reset();
        instant.reset();
        mobile::DatabaseDirectory::resetDefault(mirvo.db->package());
        mirvo.close();
        apptest::SettingsTest::TearDown();
    }

    std::shared_ptr<A> active(std::int64_t key, const std::string& id, const std::string& status, const char* day,
                              const char* from, const char* to, const char* type = "ZP10", const char* bp = "100") {
        return testsupport::deliverRow<A>(mirvo.db, key, [&](A& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(std::string(type));
            a.setACTVT_DESC(std::string("Visita"));
            a.setSTATUS(status);
            a.setBP_NUMBER(std::string(bp));
            a.setBP_ROL(std::string("ZCRPDV"));
            if (day) {
                a.setDATE_INI(Date::fromText(day));
                a.setDATE_FIN(Date::fromText(day));
                a.setTIME_INI(Time::fromText(from));
                a.setTIME_FIN(Time::fromText(to));
            }
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
    }

    void open(const char* pending = "Pendientes :1") {
        AgendaArea::install();
        calendar = qobject_cast<ZWeekCalendar*>(ShellScreens::shared().agenda(nullptr, nullptr));
        ASSERT_TRUE(calendar);
        window->setRootViewController(calendar);
        waitLoaded();
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->pendientesText() == pending; }, 5000));
    }
    void waitLoaded() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->dropTable() && !calendar->estaCargando(); }, 5000));
        shelltest::pump();
    }
    ZDropCalendar* planner() const { return calendar->dropTable(); }
    // A grid point in the planner's view.
    QPointF onGrid(double x, double y) const { return QPointF(planner()->dstTableView()->mapTo(planner()->view(), QPoint(int(x), int(y)))); }
    int tagOf(const std::string& id) const { return planner()->week().entryForId(id)->tag; }
    void answer(int index) {
        ASSERT_TRUE(QTest::qWaitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 2000));
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), index);
        planner()->waitForWrites();
        shelltest::pump();
    }

    std::unique_ptr<kit::Animation::Instant> instant;
    testsupport::OpenDb mirvo;
    std::unique_ptr<kit::Window> window;
    ZWeekCalendar* calendar = nullptr;
};

TEST_F(AgendaScreenTest, OpensTheSavedWeekWithItsBlocksMarksAndPendingList) {
    open();
    EXPECT_EQ(calendar->titleText(), "Semana 12 (Mar 18 - Mar 22, 2019)");
    EXPECT_EQ(calendar->dayTexts(), (QStringList{"Lun 18", "Mar 19", "Mie 20", "Jue 21", "Vie 22"}));
    EXPECT_EQ(calendar->markCount(), 1);
    EXPECT_EQ(planner()->srcTableView()->numberOfRowsInSection(0), 1);
    auto* a1 = planner()->blockForTag(tagOf("A1"));
    auto* a2 = planner()->blockForTag(tagOf("A2"));
    ASSERT_TRUE(a1 && a2);
    EXPECT_EQ(a1->geometry(), QRect(2, 840, 68, 84));
    EXPECT_EQ(a2->geometry(), QRect(70, 882, 68, 42));
    EXPECT_TRUE(planner()->panOfBlock(tagOf("A1")));
    EXPECT_FALSE(planner()->panOfBlock(tagOf("L1"))) << "another manager's visit is locked";
    EXPECT_TRUE(planner()->blockForTag(tagOf("L1"))->locked());
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-week"));
}

TEST_F(AgendaScreenTest, APendingActivityDraggedOntoTheGridIsPlanned) {
    open();
    const QPointF from = QPointF(planner()->srcTableView()->mapTo(planner()->view(), QPoint(100, 30)));
    planner()->panRecognizer()->simulatePan({from, from + QPointF(40, 0), onGrid(200, 600), onGrid(150, 12 * 84 + 3)});
    answer(1);
    const auto u1 = A::findByPrimaryKey("U1");
    EXPECT_EQ(u1->STATUS(), "E0002");
    EXPECT_EQ(u1->DATE_INI(), Date(2019, 3, 19));
    EXPECT_EQ(u1->TIME_INI(), Time(11, 30, 0));
    EXPECT_EQ(u1->TIME_FIN(), Time(12, 10, 0));
    EXPECT_EQ(u1->getLastOperation(), "update") << "PLAN_ACTVT";
    EXPECT_EQ(planner()->srcTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :0");
    ASSERT_TRUE(planner()->blockForTag(PlannerWeek::kFirstDropTag));
    EXPECT_EQ(planner()->blockForTag(PlannerWeek::kFirstDropTag)->geometry().topLeft(), QPoint(142, 966));
    EXPECT_FALSE(planner()->floatingView());
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-planned"));
}

TEST_F(AgendaScreenTest, ABlockMovesOnlyWhenTheMoveIsConfirmed) {
    open();
    const int tag = tagOf("A1");
    kit::PanGestureRecognizer* pan = planner()->panOfBlock(tag);
    ASSERT_TRUE(pan);
    const QPointF start(30, 20);
    // Thursday 12:00 under the finger (inside the visible hours): the block's top at 11:30.
    const QPointF to = QPointF(planner()->blockForTag(tag)->mapFrom(planner()->dstTableView(), QPoint(3 * 140 + 10, 12 * 84 + 2)));
    pan->simulatePan({start, start + QPointF(30, 30), to});
    answer(0);  // "Cancelar"
    EXPECT_EQ(A::findByPrimaryKey("A1")->TIME_INI(), Time(10, 0, 0));
    EXPECT_FALSE(A::findByPrimaryKey("A1")->isPending());

    planner()->panOfBlock(tag)->simulatePan({start, start + QPointF(30, 30), to});
    answer(1);
    const auto a1 = A::findByPrimaryKey("A1");
    EXPECT_EQ(a1->DATE_INI(), Date(2019, 3, 21));
    EXPECT_EQ(a1->TIME_INI(), Time(11, 30, 0));
    EXPECT_EQ(a1->TIME_FIN(), Time(12, 30, 0));
    EXPECT_EQ(a1->getLastOperation(), "update");
    EXPECT_EQ(planner()->blockForTag(tag)->geometry().topLeft(), QPoint(3 * 140 + 2, 11 * 84 + 42));
}

TEST_F(AgendaScreenTest, ABlockWaitingForItsReplayIsNotDragged) {
    auto a1 = A::findByPrimaryKey("A1");
    a1->setTIME_FIN(Time(11, 15, 0));
    a1->PLAN_ACTVT();
    a1->submitPending();
    open();
    const int tag = tagOf("A1");
    EXPECT_FALSE(planner()->panOfBlock(tag)) << "a block waiting for the back end may not be changed";
}

TEST_F(AgendaScreenTest, BlocksLockDuringASynchronizationAndTheWeekChanges) {
    open();
    const int tag = tagOf("A1");
    foundation::NotificationCenter::defaultCenter().post(ShellNotification::kInicioSincronizacion);
    EXPECT_FALSE(planner()->panOfBlock(tag)->isEnabled());
    EXPECT_TRUE(planner()->blockForTag(tag)->locked());
    foundation::NotificationCenter::defaultCenter().post(ShellNotification::kFinSincronizacion);
    EXPECT_TRUE(planner()->panOfBlock(tag)->isEnabled());
    EXPECT_FALSE(planner()->blockForTag(tag)->locked());
    EXPECT_TRUE(planner()->blockForTag(tagOf("L1"))->locked()) << "what the user may not change stays locked";

    calendar->nextWeekAction();
    calendar->nextWeekAction();  // ignored while the week loads
    waitLoaded();
    EXPECT_EQ(calendar->titleText(), "Semana 13 (Mar 25 - Mar 29, 2019)");
    EXPECT_TRUE(planner()->week().entries.empty());
    EXPECT_EQ(calendar->markCount(), 0);
    calendar->backWeekAction();
    waitLoaded();
    EXPECT_EQ(calendar->titleText(), "Semana 12 (Mar 18 - Mar 22, 2019)");
}

TEST_F(AgendaScreenTest, TheBlockPopoverChangesTheDurationAndUnplans) {
    open();
    const int tag = tagOf("A1");
    auto taps = planner()->blockForTag(tag)->findChildren<kit::TapGestureRecognizer*>();
    ASSERT_EQ(taps.size(), 1);
    taps.front()->simulateTap();
    shelltest::pump();
    ZAccionesActividad* popover = calendar->blockPopover();
    ASSERT_TRUE(popover);
    EXPECT_TRUE(calendar->pvc()->isPopoverVisible());
    EXPECT_EQ(popover->rowTexts(), (QStringList{"Cuenta: 100", "Tipo: Visita PDV"}));
    EXPECT_EQ(popover->buttonTitles(),
              (QStringList{"Ver Información", "Ver Actividad", "Cancelar Planificación", "Modificar Duración"}));
    popover->accionModificarDuracion();
    shelltest::pump();
    ASSERT_TRUE(popover->picker());
    EXPECT_EQ(popover->minimumEnd(), QDateTime(QDate(2019, 3, 18), QTime(10, 20)));
    EXPECT_EQ(popover->maximumEnd(), QDateTime(QDate(2019, 3, 18), QTime(23, 55)));
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-block-popover"));

    popover->dateChange(QDateTime(QDate(2019, 3, 18), QTime(11, 30)));
    planner()->waitForWrites();
    shelltest::pump();
    auto a1 = A::findByPrimaryKey("A1");
    EXPECT_EQ(a1->TIME_FIN(), Time(11, 30, 0));
    EXPECT_EQ(a1->getLastOperation(), "update");
    EXPECT_EQ(planner()->blockForTag(tag)->height(), 126);

    // Past the end of the day the end stays at 23:55.
    popover->dateChange(QDateTime(QDate(2019, 3, 19), QTime(0, 30)));
    planner()->waitForWrites();
    shelltest::pump();
    a1 = A::findByPrimaryKey("A1");
    EXPECT_EQ(a1->DATE_FIN(), Date(2019, 3, 18));
    EXPECT_EQ(a1->TIME_FIN(), Time(23, 55, 0));

    popover->button(QStringLiteral("Cancelar Planificación"))->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    planner()->waitForWrites();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->pendientesText() == "Pendientes :2"; }, 2000));
    EXPECT_FALSE(calendar->pvc()->isPopoverVisible());
    EXPECT_EQ(A::findByPrimaryKey("A1")->STATUS(), "E0001");
}

TEST_F(AgendaScreenTest, AnUnplannedBlockGoesBackToThePendingList) {
    open();
    const int tag = tagOf("A1");
    planner()->deletePlanification("A1");
    planner()->waitForWrites();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->pendientesText() == "Pendientes :2"; }, 2000));
    EXPECT_FALSE(planner()->blockForTag(tag));
    EXPECT_EQ(planner()->srcTableView()->numberOfRowsInSection(0), 2);
    const auto a1 = A::findByPrimaryKey("A1");
    EXPECT_EQ(a1->STATUS(), "E0001");
    EXPECT_FALSE(a1->DATE_INI());
    EXPECT_EQ(a1->getLastOperation(), "update");
}

TEST_F(AgendaScreenTest, TheFiltersNarrowThePendingList) {
    testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, 30, [](SUP_MIRVOPDV_HEAD& h) {
        h.setPDV_KEY("200");
        h.setNAME(std::string("Bar Luna"));
        h.setCITY(std::string("TOLEDO"));
    });
    active(31, "U2", "E0001", nullptr, nullptr, nullptr, "ZP10", "200");
    open("Pendientes :2");
    const auto search = [&] {
        ZDropFilter* form = planner()->filterForm();
        form->didSelectRowAtIndexPath(form->tableView(), kit::IndexPath::forRow(form->buscarRow(), 0));
        shelltest::pump();
    };

    planner()->showPopOverWithFilters();
    shelltest::pump();
    ASSERT_TRUE(planner()->popOver() && planner()->popOver()->isPopoverVisible());
    ZDropFilter* form = planner()->filterForm();
    ASSERT_TRUE(form && form->textField(ZDropFilter::kLocalidad));
    form->textField(ZDropFilter::kLocalidad)->insertText(QStringLiteral("tol"));
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-filters"));
    search();
    EXPECT_FALSE(planner()->popOver()->isPopoverVisible());
    ASSERT_EQ(planner()->srcData().size(), 1u);
    EXPECT_EQ(planner()->srcData()[0].activity.id, "U2");
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :2") << "a search leaves the count";

    // Reopened: the town is kept; a name typed and emptied again counts as not set.
    planner()->showPopOverWithFilters();
    shelltest::pump();
    form = planner()->filterForm();
    EXPECT_EQ(form->textField(ZDropFilter::kLocalidad)->text(), "tol");
    form->textField(ZDropFilter::kDistrib)->insertText(QStringLiteral("x"));
    form->textField(ZDropFilter::kDistrib)->deleteBackward();
    search();
    EXPECT_EQ(planner()->srcData().size(), 1u);

    // A typed "%" matches itself, not everything.
    planner()->showPopOverWithFilters();
    shelltest::pump();
    planner()->filterForm()->textField(ZDropFilter::kNomPdv)->insertText(QStringLiteral("%"));
    search();
    EXPECT_TRUE(planner()->srcData().empty());

    planner()->showPopOverWithFilters();
    shelltest::pump();
    form = planner()->filterForm();
    form->didSelectRowAtIndexPath(form->tableView(), kit::IndexPath::forRow(form->limpiarRow(), 0));
    shelltest::pump();
    EXPECT_EQ(planner()->srcData().size(), 2u);
    EXPECT_FALSE(planner()->filters().localidad);
}

}  // namespace agenda_screen_test
