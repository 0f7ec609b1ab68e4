// "Mi Agenda" as a representative uses it, driven through the kit's gesture hooks: the demo-like week opens,
// a pending activity is dragged onto the grid and planned, a block is moved, a confirmation is cancelled, a
// drag of a block waiting for its replay is refused, blocks waiting for their replay lock during a synchronization, the week
// changes. Each write is checked against the recorded operation. Screenshots for review.
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVORESELLER.h"
#include "app/AppTestSupport.h"
#include "app/agenda/AgendaArea.h"
#include "app/agenda/DropRules.h"
#include "app/agenda/PendingRow.h"
#include "app/agenda/PlannerColors.h"
#include "app/agenda/ZAccionesActividad.h"
#include "app/agenda/ZContentPopOverController.h"
#include "app/agenda/ZDraggedView.h"
#include "app/agenda/ZDropCalendar.h"
#include "app/agenda/ZDropFilter.h"
#include "app/agenda/ZPopOverPendientes.h"
#include "app/agenda/ZWeekCalendar.h"
#include "app/common/RowOrder.h"
#include "app/common/ZUIButton.h"
#include "app/config/Edition.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/ActivityCreationForm.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "app/startup/CallbackTestSupport.h"
#include "app/sync/ZSyncParameter.h"
#include "backend/handlers/activities/ActivityDemoData.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Reachability.h"
#include "foundation/UserDefaults.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/PopoverView.h"
#include "kit/controls/DatePicker.h"
#include "kit/controls/Label.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/TextField.h"
#include "kit/gesture/PanGestureRecognizer.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"
#include "support/EventLoopWait.h"
#include "support/FrameCheck.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"
#include "support/TextFitCheck.h"
#include "sync/SyncFixture.h"

#include <QDateTime>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <map>
#include <memory>

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;

// The menu column as the agenda sees it: what it was asked, in order.
class WeekOwner : public ZWeekProtocol {
public:
    // The flag is written as a number, so a call from the activities reads "activity A1 1".
    void navigateToActivity(const ZActivityRef& activity, bool fromActivities) override {
        calls << QStringLiteral("activity %1 %2").arg(activity.id).arg(fromActivities);
    }
    void navigateToInter(const QString& number, const QString& role) override {
        calls << QStringLiteral("inter %1 %2").arg(number, role);
    }
    void cancelFromActivities() override { calls << QStringLiteral("cancel"); }
    void askForSync() override { calls << QStringLiteral("askForSync"); }
    QStringList calls;
};

// What the popovers ask of the agenda.
class PopoverOwner : public ZAccionesActividadDelegado {
public:
    void navigateToActivity(const WeekEntry& e, bool) override { calls << "activity " + QString::fromStdString(e.activity.id); }
    void deletePlanification(const WeekEntry& e) override { calls << "delete " + QString::fromStdString(e.activity.id); }
    void navigateToPDV(const WeekEntry& e) override { calls << "pdv " + QString::fromStdString(e.activity.bpNumber); }
    void navigateToDIST(const WeekEntry& e) override { calls << "dist " + QString::fromStdString(e.activity.bpNumber); }
    void changeEnd(const WeekEntry& e, const mobile::DateTime& end) override {
        calls << "end " + QString::fromStdString(e.activity.id) + " " + QString::fromStdString(end.toString());
    }
    QStringList calls;
};

// The creation form as the agenda reaches it through the shell.
class CreationFormStandIn : public kit::ViewController, public ActivityCreationForm {
public:
    // The base class's setter only stores the delegate here; the test calls it by hand to play the
    // form's part.
    void setDelegado(ZCreacionActividadDelegado* delegado) override { this->delegado = delegado; }
    void loadView() override {
        auto* v = new QWidget;
        v->resize(320, 400);
        setView(v);
        setPreferredContentSize(QSize(320, 400));
    }
    kit::Weak<ZCreacionActividadDelegado> delegado;
};
using mobile::Date;
using mobile::Time;

// The agenda in a window with instant animations; each fixture brings its own data and releases it after
// `closeWindow()`.
class AgendaWindowTest : public apptest::SettingsTest {
protected:
    // Alerts are global to the kit, so those of an earlier test are cleared before this one counts
    // its own. The animation switch lives as long as its object and has to exist before a screen
    // is shown.
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        set(ZSettingController::kLdapUser, QStringLiteral("rep01"));
        kit::AlertTestHook::reset();
        instant = std::make_unique<kit::Animation::Instant>();
    }
    void showWindow() {
        window = std::make_unique<kit::Window>();
        window->show();
    }
    // The order matters. Open alerts are dismissed first, then the planner's writes and the
    // background reads are waited for, and only then does the window go, while the database is
    // still open. The derived fixtures close their database after this returns.
    void closeWindow() {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        if (calendar && calendar->dropTable()) calendar->dropTable()->waitForWrites();
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        shelltest::pump();
        window.reset();
        shelltest::pump();
        kit::AlertTestHook::reset();
        ShellScreens::shared().reset();
        // Released last, so that taking the screens down runs without animations too.
        instant.reset();
    }

    std::unique_ptr<kit::Animation::Instant> instant;
    std::unique_ptr<kit::Window> window;
    // Set by whoever opens the agenda, and replaced when a test opens it again. It stays null in a
    // test that never shows the screen, which is why closeWindow() checks it.
    ZWeekCalendar* calendar = nullptr;
};

// The week of 18 March 2019 with one row for each situation the tests need: two visits that share
// an hour, one of another manager, one pending without dates and one accompaniment. Many
// expectations count on exactly these five, so another row here changes the counts of pending
// visits, blocks or marks.
class AgendaScreenTest : public AgendaWindowTest {
protected:
    void SetUp() override {
        AgendaWindowTest::SetUp();
        set(ZWeekCalendar::kSavedDate, QDateTime(QDate(2019, 3, 20), QTime(0, 0)));
        // Filled before the window is shown. The rows are delivered as if downloaded, so none of
        // them is pending at the start.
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
        // A1 and A2 overlap from 10:30 to 11:00, which makes them share Monday's column.
        active(10, "A1", "E0002", "2019-03-18", "10:00:00", "11:00:00");
        active(11, "A2", "E0002", "2019-03-18", "10:30:00", "11:00:00");
        auto other = active(12, "L1", "E0002", "2019-03-19", "09:00:00", "10:00:00");
        // The main responsible of L1 is someone other than the user "rep01", and that is what
        // locks its block.
        testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESPONSIBLE>(mirvo.db, 13, [&](SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
            r.setACTVT_ID("L1");
            r.setRESP_USERID("OTRO");
            r.setISMAIN(std::string("X"));
            r.setACTVTACTIVE1FK(other->surrogateKey());
        });
        // "E0001" without dates puts the visit in the pending list instead of on the grid. It is
        // the one behind "Pendientes :1".
        active(14, "U1", "E0001", nullptr, nullptr, nullptr);
        active(15, "A3", "E0002", "2019-03-20", "08:00:00", "09:00:00", "ZP62");  // accompaniment on Wednesday
        showWindow();
    }
    // The window goes first because its reads use this database. The default set for all threads
    // is taken back before the database closes, so nothing later reaches a closed one through it.
    void TearDown() override {
        closeWindow();
        mobile::DatabaseDirectory::resetDefault(mirvo.db->package());
        mirvo.close();
        apptest::SettingsTest::TearDown();
    }

    // Delivers an activity as the back end would, with no pending change. A null `day` leaves the
    // four date and time columns unset, and `from` and `to` are then not read. Delivering again
    // under a key already used rewrites that row, which some tests use to move a visit to another
    // week.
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

    // The week and the count of pending activities arrive separately, so both are waited for. A
    // test that adds pending visits before opening must pass the text it expects, or this runs out
    // its five seconds and fails.
    void open(const char* pending = "Pendientes :1") {
        AgendaArea::install();
        calendar = qobject_cast<ZWeekCalendar*>(ShellScreens::shared().agenda(nullptr, nullptr));
        ASSERT_TRUE(calendar);
        window->setRootViewController(calendar);
        waitLoaded();
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->pendientesText() == pending; }, 5000));
    }
    // Another point of sale, in Toledo, with a pending visit of its own, and the agenda opened with both pending.
    void openWithAPendingVisitInToledo() {
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, 30, [](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY("200");
            h.setNAME(std::string("Bar Luna"));
            h.setCITY(std::string("TOLEDO"));
        });
        active(31, "U2", "E0001", nullptr, nullptr, nullptr, "ZP10", "200");
        open("Pendientes :2");
    }
    // Builds the calendar directly, without the shell's factory, because the test needs its own
    // owner to hear what the agenda asks. May be called again in one test: the new calendar takes
    // the old one's place in the window.
    void openFor(ZWeekProtocol* owner) {
        calendar = new ZWeekCalendar(nullptr, owner);
        window->setRootViewController(calendar);
        waitLoaded();
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->pendientesText() == "Pendientes :1"; }, 5000));
    }
    // Fifteen more pending visits, the list scrolled three rows and a bit down.
    kit::TableView* openScrolledPendingList() {
        // With U1 these make sixteen, enough for the list to scroll.
        for (int i = 0; i < 15; ++i) active(40 + i, "P" + std::to_string(i), "E0001", nullptr, nullptr, nullptr);
        open("Pendientes :16");
        if (!planner()) return nullptr;
        kit::TableView* pending = planner()->srcTableView();
        // The odd 20 pixels leave the top row partly hidden, so code that forgets the scroll
        // offset, or rounds it to whole rows, picks the wrong row.
        pending->setContentOffset(QPoint(0, 3 * PendingRow::kHeight + 20));
        shelltest::pump();
        return pending;
    }
    // Left as a QVariant because the tests compare the stored type as well as the value: the
    // setting can hold a date and time, or a day as text.
    QVariant savedDate() const { return foundation::UserDefaults::standard().objectForKey(ZWeekCalendar::kSavedDate); }
    // Exactly one tap recognizer is expected on a block; a second would open things twice for one
    // touch.
    void tapBlock(const std::string& id) {
        auto taps = planner()->blockForTag(tagOf(id))->findChildren<kit::TapGestureRecognizer*>();
        ASSERT_EQ(taps.size(), 1);
        taps.front()->simulateTap();
        shelltest::pump();
    }
    // Posts a synchronization notice and waits for what the agenda reads on it.
    // Nothing the notice starts reads on the main thread.
    void post(const QString& notice) {
        // Counts the statements run on this thread from the notice until the agenda has settled.
        // The rows a test delivers itself are written before the call and stay out of the count.
        testsupport::StatementCount mainThread({mirvo.db.get()});
        foundation::NotificationCenter::defaultCenter().post(notice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->settled(); }, 5000));
        shelltest::pump();
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
    }
    // The planner may not exist yet at the first turns of the wait, so its presence is part of the
    // condition.
    void waitLoaded() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->dropTable() && !calendar->estaCargando(); }, 5000));
        shelltest::pump();
    }
    ZDropCalendar* planner() const { return calendar->dropTable(); }
    // A grid point in the planner's view.
    QPointF onGrid(double x, double y) const {
        // A day is 140 pixels wide and an hour 84 high: the point (150, 1011) lies on Tuesday,
        // three pixels below 12:00. The result may lie outside the visible part when the grid is
        // scrolled, since the mapping does not clip.
        return QPointF(planner()->dstTableView()->mapTo(planner()->view(), QPoint(int(x), int(y))));
    }
    // The id must be in the week now loaded, because the entry is used unchecked. A test that
    // needs the tag after its block is gone reads it beforehand.
    int tagOf(const std::string& id) const { return planner()->week().entryForId(id)->tag; }
    // Index 0 is "Cancelar" and 1 confirms. The write runs apart from the tap, so it is waited for
    // before the caller reads the database.
    void answer(int index) {
        ASSERT_TRUE(QTest::qWaitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 2000));
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), index);
        planner()->waitForWrites();
        shelltest::pump();
    }

    testsupport::OpenDb mirvo;
};

TEST_F(AgendaScreenTest, OpensTheSavedWeekWithItsBlocksMarksAndPendingList) {
    open();
    EXPECT_EQ(calendar->titleText(), "Semana 12 (Mar 18 - Mar 22, 2019)");
    EXPECT_EQ(calendar->dayTexts(), (QStringList{"Lun 18", "Mar 19", "Mie 20", "Jue 21", "Vie 22"}));
    // Only A3 is an accompaniment, so only Wednesday has a mark.
    EXPECT_EQ(calendar->markCount(), 1);
    EXPECT_EQ(planner()->srcTableView()->numberOfRowsInSection(0), 1);
    auto* a1 = planner()->blockForTag(tagOf("A1"));
    auto* a2 = planner()->blockForTag(tagOf("A2"));
    ASSERT_TRUE(a1 && a2);
    // Ten o'clock is 10 x 84 = 840 from the top, and one hour is 84 high. The column of 140 is
    // split between the two visits: A1 starts at 2 and is 68 wide, so A2 begins at 70. A2 starts
    // half an hour later, at 882, and is 42 high.
    EXPECT_EQ(a1->geometry(), QRect(2, 840, 68, 84));
    EXPECT_EQ(a2->geometry(), QRect(70, 882, 68, 42));
    // A block that may not be moved has no pan recognizer at all, which is different from one
    // disabled for the length of a synchronization.
    EXPECT_TRUE(planner()->panOfBlock(tagOf("A1")));
    EXPECT_FALSE(planner()->panOfBlock(tagOf("L1"))) << "another manager's visit is locked";
    EXPECT_TRUE(planner()->blockForTag(tagOf("L1"))->locked());
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-week"));
    // The screen lies under the status strip with its bar on top; the accompaniment mark leaves its day's name
    // readable, and nothing else runs over or out of the screen.
    auto* bar = calendar->view()->findChild<kit::NavigationBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().top(), 0);
    const auto faults = testsupport::frameFaults(*window);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
}

// The planner as the representative reads it: night hours dimmed, the pending row with its range, the accompaniment
// mark under the day's name, and a block without a partner that says so instead of opening.
TEST_F(AgendaScreenTest, TheWeekShowsNightsMarksPendingRowsAndRefusesABlockWithoutPartner) {
    // Put on Friday with no partner number, for the refusal at the end. Friday has no other block,
    // which the colour samples below rely on.
    testsupport::deliverRow<A>(mirvo.db, 16, [](A& a) {
        a.setACTVT_ID("N1");
        a.setACTVT_TYPE(std::string("ZS10"));
        a.setSTATUS("E0002");
        a.setDATE_INI(Date::fromText("2019-03-22"));
        a.setDATE_FIN(Date::fromText("2019-03-22"));
        a.setTIME_INI(Time::fromText("12:00:00"));
        a.setTIME_FIN(Time::fromText("13:00:00"));
    });
    open();
    const QImage grid = planner()->dstTableView()->grab().toImage();
    // Samples the middle of an hour at x = 600, inside Friday's column, which runs from 560 to
    // 700. N1 covers only 12:00 to 13:00 there, so none of the sampled hours has a block over its
    // ground.
    const auto shade = [&](int hour) { return qGray(grid.pixel(600, hour * ZDropCalendar::kRowHeight + 42)); };
    // Hours 3 and 22 are darker than the day, 9, 10 and 21 belong to it. Comparing neighbours pins
    // the evening edge at 22:00 without fixing any colour.
    EXPECT_LT(shade(3), shade(10));
    EXPECT_LT(shade(22), shade(21));
    EXPECT_EQ(shade(9), shade(10));

    kit::TableView* pending = planner()->srcTableView();
    EXPECT_EQ(pending->rectForRowAtIndexPath(kit::IndexPath::forRow(0, 0)).height(), 90);
    // Asked for directly rather than taken from the screen, so the test owns this cell and has to
    // delete it.
    std::unique_ptr<kit::TableViewCell> row(planner()->cellForRowAtIndexPath(pending, kit::IndexPath::forRow(0, 0)));
    QStringList texts;
    for (auto* l : row->contentView()->findChildren<kit::Label*>()) texts << l->text();
    EXPECT_TRUE(texts.contains("Bar Sol")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("Creación Manual")) << texts.join("|").toStdString();

    // Wednesday's mark: its text under the day's name, which still reads.
    const auto marks = calendar->view()->findChildren<QFrame*>(QStringLiteral("acompa"));
    ASSERT_EQ(marks.size(), 1);
    auto* markText = marks[0]->findChild<QLabel*>();
    ASSERT_TRUE(markText);
    EXPECT_EQ(markText->text(), PlannerColors::acompaText(kAppType, kAppGes));
    QLabel* day = nullptr;
    for (auto* l : calendar->view()->findChildren<QLabel*>())
        if (l->text() == "Mie 20") day = l;
    ASSERT_TRUE(day);
    // Compares the drawn texts and not the labels' frames, which may overlap without harm. The
    // tight rectangle is placed at the label's centre, so this holds for centred texts only.
    const auto inkOf = [&](QLabel* l) {
        QRect ink = l->fontMetrics().tightBoundingRect(l->text());
        ink.moveCenter(l->rect().center());
        return QRect(l->mapTo(calendar->view(), ink.topLeft()), ink.size());
    };
    EXPECT_FALSE(inkOf(markText).intersects(inkOf(day)));

    tapBlock("N1");
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().title(), "Error");
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), DropRules::kNoPartner);
    // The popover controller may not have been made yet, and that also counts as no popover.
    EXPECT_FALSE(calendar->pvc() && calendar->pvc()->isPopoverVisible());
}

// A pending row of a long name and a long distributor shows each whole or ending in an ellipsis, inside the
// row: no line cut in half, nothing cut at the list's edge.
TEST_F(AgendaScreenTest, APendingRowOfLongTextsKeepsEachLineWholeInsideTheRow) {
    testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, 20, [](SUP_MIRVOPDV_HEAD& h) {
        h.setPDV_KEY("200");
        h.setNAME(std::string("Suministros Hosteleros del Puerto"));
    });
    testsupport::deliverRow<SUP_MIRVOPDV_RESELLER>(mirvo.db, 21, [](SUP_MIRVOPDV_RESELLER& r) {
        r.setPDV_KEY("200");
        r.setRESELLER_COD("D1");
        r.setRESELLER_NAME(std::string("Distribuciones Hermanos Lorenzo y Asociados"));
    });
    active(22, "U2", "E0001", nullptr, nullptr, nullptr, "ZP10", "200");
    open("Pendientes :2");
    kit::TableView* pending = planner()->srcTableView();
    ASSERT_EQ(pending->numberOfRowsInSection(0), 2);
    QStringList texts;
    for (kit::TableViewCell* row : pending->visibleCells())
        for (kit::Label* l : row->contentView()->findChildren<kit::Label*>()) {
            texts << l->text();
            // A label of one line is measured without a width, one that wraps at the width it has,
            // so that its lines break where they do on screen. A needed height above the label's
            // own means a line is cut.
            const int needed = l->sizeThatFits(QSize(l->numberOfLines() == 1 ? 0 : l->width(), 0)).height();
            EXPECT_LE(needed, l->height()) << l->text().toStdString() << ": its lines are cut by the label's height";
        }
    // The name has to be there in full; the check of heights alone would also pass for a text
    // shortened to almost nothing.
    EXPECT_TRUE(texts.contains("Suministros Hosteleros del Puerto")) << texts.join("|").toStdString();
    const auto faults = testsupport::frameFaults(*window);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
}

TEST_F(AgendaScreenTest, APendingActivityDraggedOntoTheGridIsPlanned) {
    open();
    const QPointF from = QPointF(planner()->srcTableView()->mapTo(planner()->view(), QPoint(100, 30)));
    // The first move goes sideways out of the list, the last ends on Tuesday at y = 1011. The
    // block hangs half an hour above the finger: 1011 - 42 = 969, about 11:32, which is set to
    // 11:30.
    planner()->panRecognizer()->simulatePan({from, from + QPointF(40, 0), onGrid(200, 600), onGrid(150, 12 * 84 + 3)});
    // The block floats where it was let go until the drop is confirmed.
    ASSERT_TRUE(QTest::qWaitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 2000));
    // Still floating while the question is open; nothing is written until it is answered.
    ASSERT_TRUE(planner()->floatingView());
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-drag"));
    answer(1);
    const auto u1 = A::findByPrimaryKey("U1");
    EXPECT_EQ(u1->STATUS(), "E0002");
    EXPECT_EQ(u1->DATE_INI(), Date(2019, 3, 19));
    EXPECT_EQ(u1->TIME_INI(), Time(11, 30, 0));
    // U1 had no times of its own, and the drop gives it forty minutes.
    EXPECT_EQ(u1->TIME_FIN(), Time(12, 10, 0));
    EXPECT_EQ(u1->getLastOperation(), "update") << "PLAN_ACTVT";
    EXPECT_EQ(planner()->srcTableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :0");
    // The block made by a drop takes its tag from a range of its own, which keeps it apart from
    // the blocks read with the week. It sits at 140 + 2 across and 11.5 x 84 = 966 down.
    ASSERT_TRUE(planner()->blockForTag(PlannerWeek::kFirstDropTag));
    EXPECT_EQ(planner()->blockForTag(PlannerWeek::kFirstDropTag)->geometry().topLeft(), QPoint(142, 966));
    EXPECT_FALSE(planner()->floatingView());
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-planned"));
}

// Held upright, the agenda is laid out for the upright screen: the week's five days, both arrows, the count, the
// hours and "Nueva Actividad" inside the window, the pending list under the grid, and a drag from it plans the visit.
class AgendaUprightTest : public AgendaScreenTest {
protected:
    // The orientation is set before the base class shows the window, so that the agenda is laid
    // out upright from the start.
    void SetUp() override {
        kit::Window::setDeviceOrientation(kit::InterfaceOrientation::Portrait);
        AgendaScreenTest::SetUp();
    }
    void TearDown() override {
        AgendaScreenTest::TearDown();
        // The orientation is static state of the window class and would otherwise reach the tests
        // that run later in this process.
        kit::Window::setDeviceOrientation(kit::InterfaceOrientation::LandscapeRight);
    }
};

TEST_F(AgendaUprightTest, EveryControlFitsTheUprightWindowAndAPendingVisitIsPlanned) {
    ASSERT_EQ(window->size(), QSize(768, 1024));
    // The "Nueva Actividad" button stays hidden when no type can be planned, and this fixture
    // delivers none for it, so the hook says there is one.
    ShellScreens::shared().activityCreationOffers = [](const QString&, const QString&, bool) { return true; };
    open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->newActivityButton()->isVisible(); }, 5000));
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-upright"));
    const QRect screen = window->rect();
    const auto inWindow = [&](const QWidget* w) { return QRect(w->mapTo(window.get(), QPoint()), w->size()); };
    const QStringList days = calendar->dayTexts();
    ASSERT_EQ(days.size(), 5);
    std::vector<std::pair<QString, const QWidget*>> controls;
    // The labels are found by their text, because the five days and the count are what the user
    // must be able to read; hidden ones are left out.
    for (QLabel* l : calendar->view()->findChildren<QLabel*>())
        if (l->isVisible() && (days.contains(l->text()) || l->text().startsWith(QStringLiteral("Pendientes"))))
            controls.emplace_back(l->text(), l);
    for (const char* name : {"next", "back", "nuevaActividad"})
        controls.emplace_back(QString::fromLatin1(name), calendar->view()->findChild<QWidget*>(QString::fromLatin1(name)));
    controls.emplace_back(QStringLiteral("hours"), planner()->gridScroll());
    controls.emplace_back(QStringLiteral("pending list"), planner()->srcTableView());
    // Guards the loop below: a label that was not found would be missing from the list and so
    // never be checked.
    ASSERT_EQ(controls.size(), 11u) << "five days, the count, two arrows, the button, the hours and the list";
    for (const auto& [what, w] : controls) {
        // The three buttons are looked up by name, and a look-up that fails gives null, so this
        // comes before any use of the widget.
        ASSERT_TRUE(w) << what.toStdString();
        EXPECT_TRUE(w->isVisible()) << what.toStdString();
        EXPECT_TRUE(screen.contains(inWindow(w))) << what.toStdString() << " at " << inWindow(w).x() << "," << inWindow(w).y()
                                                  << " " << inWindow(w).width() << "x" << inWindow(w).height();
    }
    EXPECT_GE(inWindow(planner()->srcTableView()).top(), inWindow(planner()->gridScroll()).bottom())
        << "the pending list lies under the grid";
    const auto faults = testsupport::frameFaults(*window);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();

    // Up from the list, as a finger goes to the grid above it.
    const QPointF from = QPointF(planner()->srcTableView()->mapTo(planner()->view(), QPoint(100, 70)));
    // The drag starts with 40 pixels upwards, where the landscape tests start sideways, and then
    // ends on the same point of the grid. The same day and hour must come out of both layouts.
    planner()->panRecognizer()->simulatePan({from, from - QPointF(0, 40), onGrid(200, 900), onGrid(150, 12 * 84 + 3)});
    answer(1);
    const auto u1 = A::findByPrimaryKey("U1");
    EXPECT_EQ(u1->DATE_INI(), Date(2019, 3, 19));
    EXPECT_EQ(u1->TIME_INI(), Time(11, 30, 0));
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :0");
}

// A finger held on a pending row, then moved onto the week in whatever direction, as a user drags it upright. The
// events go to the window, as the platform sends them; `hold` is how long the finger rests before it moves.
void fingerDrag(kit::Window& window, QPoint from, const std::vector<QPoint>& path, int holdMs, int stepPx) {
    QWindow* handle = window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from, 10);
    // The event loop keeps turning during the hold, so timers that recognize a held finger can
    // fire; a plain sleep would block them.
    testsupport::turnEventLoopFor(holdMs);
    QPoint at = from;
    for (const QPoint& to : path) {
        // At least one step, so that two equal points neither divide by zero nor leave out the
        // move.
        const int steps = std::max(1, static_cast<int>(QLineF(at, to).length() / stepPx));
        // Multiplied before it is divided, so the last step lands exactly on the target and
        // rounding does not add up along the way.
        for (int i = 1; i <= steps; ++i) QTest::mouseMove(handle, at + (to - at) * i / steps, 16);
        at = to;
    }
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at, 16);
    shelltest::pump();
}

TEST_F(AgendaUprightTest, APendingVisitHeldThenDraggedOntoTheWeekInAnyDirectionIsPlannedUnderTheFinger) {
    struct Case {
        const char* road;
        std::vector<QPoint> detour;  // from the row, before the grid
        int stepPx;                  // how far the finger goes between two of its moves
    };
    // The roads differ in direction and in speed. Sixty pixels between two moves can jump over
    // most of a row, while four comes close to a finger that creeps.
    const std::vector<Case> cases = {
        {"straight up, quickly", {}, 60},
        {"up and left first", {QPoint(-60, -120)}, 30},
        {"down first, then up", {QPoint(0, 40)}, 4},
    };
    // Together with U1 there is one pending visit for each road, as every successful drag takes
    // one off the list.
    for (int i = 0; i < 2; ++i) active(20 + i, "U" + std::to_string(2 + i), "E0001", nullptr, nullptr, nullptr);
    open("Pendientes :3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        const QPoint row = planner()->srcTableView()->mapTo(window.get(), QPoint(300, PendingRow::kHeight / 2));
        // Read anew for each case, because the row dragged before has left the list and another
        // one is now first.
        const std::string held = planner()->srcData().front().activity.id;
        const std::size_t before = planner()->srcData().size();
        std::vector<QPoint> path;
        for (const QPoint& d : c.detour) path.push_back(row + d);
        // The finger ends at 12:00 on Tuesday.
        path.push_back(planner()->dstTableView()->mapTo(window.get(), QPoint(200, 12 * 84 + 3)));
        // The finger rests 700 milliseconds on the row before the first move.
        fingerDrag(*window, row, path, 700, c.stepPx);
        answer(1);
        const auto planned = A::findByPrimaryKey(held);
        EXPECT_EQ(planned->STATUS(), "E0002");
        EXPECT_EQ(planned->DATE_INI(), Date(2019, 3, 19));
        EXPECT_EQ(planned->TIME_INI(), Time(11, 30, 0)) << "the block's top, half an hour above the finger, as it floated";
        EXPECT_EQ(calendar->pendientesText(), QStringLiteral("Pendientes :%1").arg(before - 1));
    }
}

// Presented over the shell, as the menu opens it, the upright agenda takes the upright screen.
TEST_F(AgendaUprightTest, PresentedOverTheShellItTakesTheUprightScreen) {
    auto* root = new kit::ViewController;
    window->setRootViewController(root);
    AgendaArea::install();
    calendar = qobject_cast<ZWeekCalendar*>(ShellScreens::shared().agenda(nullptr, nullptr));
    ASSERT_TRUE(calendar);
    root->presentViewController(calendar, false);
    waitLoaded();
    // The window's status strip is taken off the height; the agenda covers the rest.
    EXPECT_EQ(calendar->view()->size(), QSize(768, 1024 - kit::Window::kStatusStripHeight));
    const auto faults = testsupport::frameFaults(*window);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
}

TEST_F(AgendaScreenTest, ADragFromAScrolledPendingListTakesTheRowUnderTheFinger) {
    kit::TableView* pending = openScrolledPendingList();
    ASSERT_TRUE(pending);
    // The arithmetic below depends on the offset, so a list too short to scroll that far stops the
    // test here.
    ASSERT_EQ(pending->contentOffset().y(), 3 * PendingRow::kHeight + 20);
    // The finger lands in the middle of the second row on screen.
    const QPoint inTable(100, 2 * PendingRow::kHeight - 20 - PendingRow::kHeight / 2);
    // The table looks rows up in content coordinates, hence the offset added here; the drag
    // further down takes the point on screen, without it.
    const auto under = pending->indexPathForRowAtPoint(inTable + pending->contentOffset());
    ASSERT_TRUE(under);
    const std::string expected = planner()->srcData().at(static_cast<std::size_t>(under->row)).activity.id;
    const QPointF from(pending->mapTo(planner()->view(), inTable));
    planner()->panRecognizer()->simulatePan({from, from + QPointF(40, 0), onGrid(200, 600), onGrid(150, 12 * 84 + 3)});
    answer(1);
    EXPECT_EQ(A::findByPrimaryKey(expected)->STATUS(), "E0002") << expected << " was under the finger";
    // Sixteen less the one planned. The count and the loop after it show together that this row
    // went and no other.
    EXPECT_EQ(planner()->srcData().size(), 15u);
    for (const PendingItem& p : planner()->srcData()) EXPECT_NE(p.activity.id, expected) << "the planned row left the list";
}

TEST_F(AgendaScreenTest, ABlockMovesOnlyWhenTheMoveIsConfirmed) {
    open();
    const int tag = tagOf("A1");
    kit::PanGestureRecognizer* pan = planner()->panOfBlock(tag);
    ASSERT_TRUE(pan);
    // The pan belongs to the block, so its points are in the block's own coordinates, and the
    // target on the grid is mapped back into them.
    const QPointF start(30, 20);
    // Thursday 12:00 under the finger (inside the visible hours): the block's top at 11:30.
    const QPointF to =
        QPointF(planner()->blockForTag(tag)->mapFrom(planner()->dstTableView(), QPoint(3 * 140 + 10, 12 * 84 + 2)));
    pan->simulatePan({start, start + QPointF(30, 30), to});
    // After a refusal the visit has its old time and no pending change. The block is dragged from
    // the same spot again right after, so it must have gone back to its place as well.
    answer(0);  // "Cancelar"
    EXPECT_EQ(A::findByPrimaryKey("A1")->TIME_INI(), Time(10, 0, 0));
    EXPECT_FALSE(A::findByPrimaryKey("A1")->isPending());

    // The recognizer is asked for again and not reused, since the refused move may have changed
    // the block's gestures.
    planner()->panOfBlock(tag)->simulatePan({start, start + QPointF(30, 30), to});
    answer(1);
    const auto a1 = A::findByPrimaryKey("A1");
    EXPECT_EQ(a1->DATE_INI(), Date(2019, 3, 21));
    EXPECT_EQ(a1->TIME_INI(), Time(11, 30, 0));
    // The visit lasted one hour before the move and still does; only the day and the start come
    // from the drop.
    EXPECT_EQ(a1->TIME_FIN(), Time(12, 30, 0));
    EXPECT_EQ(a1->getLastOperation(), "update");
    EXPECT_EQ(planner()->blockForTag(tag)->geometry().topLeft(), QPoint(3 * 140 + 2, 11 * 84 + 42));
}

TEST_F(AgendaScreenTest, ABlockWaitingForItsReplayIsNotDragged) {
    auto a1 = A::findByPrimaryKey("A1");
    // Changed, planned and submitted before the agenda opens, so the week is read with the replay
    // already waiting. The test after the next comment covers a change that is submitted while the
    // agenda is open.
    a1->setTIME_FIN(Time(11, 15, 0));
    a1->PLAN_ACTVT();
    a1->submitPending();
    open();
    const int tag = tagOf("A1");
    EXPECT_FALSE(planner()->panOfBlock(tag)) << "a block waiting for the back end may not be changed";
}

// A synchronization locks the blocks whose change waits for the back end, and unlocks them once replayed; the
// other blocks stay free, and what the user may not change stays locked.
TEST_F(AgendaScreenTest, BlocksLockDuringASynchronizationAndTheWeekChanges) {
    open();
    const int tag = tagOf("A1");
    // A1 has to be free at the start, otherwise the lock seen after the notice would prove
    // nothing.
    ASSERT_TRUE(planner()->panOfBlock(tag));
    auto a1 = A::findByPrimaryKey("A1");
    a1->setTIME_FIN(Time(11, 15, 0));
    a1->PLAN_ACTVT();
    a1->submitPending();  // sent as the synchronization starts
    post(ShellNotification::kInicioSincronizacion);
    EXPECT_FALSE(planner()->panOfBlock(tag)->isEnabled());
    EXPECT_TRUE(planner()->blockForTag(tag)->locked());
    // The tap is disabled as well as the pan, so the block's popover cannot be opened to change it
    // during the run.
    for (auto* r : planner()->blockForTag(tag)->findChildren<kit::TapGestureRecognizer*>()) EXPECT_FALSE(r->isEnabled());
    if (kit::PanGestureRecognizer* other = planner()->panOfBlock(tagOf("A2"))) {
        EXPECT_TRUE(other->isEnabled());
    }
    EXPECT_FALSE(planner()->blockForTag(tagOf("A2"))->locked()) << "a block without a change on its way is not touched";

    // The end of a synchronization does not unlock by itself. The week is read again, and A1 still
    // waits for its replay, so its block stays locked until the second notice finds it settled.
    post(ShellNotification::kFinSincronizacion);
    EXPECT_EQ(tagOf("A1"), tag);
    EXPECT_TRUE(planner()->week().entryForId("A1")->activity.replayPending);
    EXPECT_TRUE(planner()->blockForTag(tag)->locked()) << "still waiting for its replay";
    // Read again from the database, because the object held since before the submission may not
    // show what was written after it.
    a1 = A::findByPrimaryKey("A1");
    a1->cancelPending();  // the back end's replay settled it
    post(ShellNotification::kFinSincronizacion);
    EXPECT_TRUE(planner()->panOfBlock(tag)->isEnabled());
    EXPECT_FALSE(planner()->blockForTag(tag)->locked());
    for (auto* r : planner()->blockForTag(tag)->findChildren<kit::TapGestureRecognizer*>()) EXPECT_TRUE(r->isEnabled());
    EXPECT_TRUE(planner()->blockForTag(tagOf("L1"))->locked()) << "what the user may not change stays locked";

    calendar->nextWeekAction();
    // Two presses in a row move one week only: the title must read week 13, not 14.
    calendar->nextWeekAction();  // ignored while the week loads
    waitLoaded();
    EXPECT_EQ(calendar->titleText(), "Semana 13 (Mar 25 - Mar 29, 2019)");
    EXPECT_TRUE(planner()->week().entries.empty());
    EXPECT_EQ(calendar->markCount(), 0);
    // Going back reads the first week again and must give its title exactly as at the opening.
    calendar->backWeekAction();
    waitLoaded();
    EXPECT_EQ(calendar->titleText(), "Semana 12 (Mar 18 - Mar 22, 2019)");
}

// A quick swipe on the day strip, as a finger gives it through the window: the strip that takes the swipe is the one
// the new week replaces.
TEST_F(AgendaScreenTest, AQuickSwipeOnTheDayStripChangesTheWeek) {
    open();
    // A negative `dx` moves the finger to the left and brings the next week, a positive one the
    // week before.
    const auto swipe = [&](int dx) {
        QWidget* strip = nullptr;
        // The strip is found by its tag and has to be visible, as strips of other weeks may exist
        // beside it while they are being replaced.
        for (QWidget* w : calendar->view()->findChildren<QWidget*>())
            if (w->property("tag").toInt() == 10100 && w->isVisible()) strip = w;
        ASSERT_NE(strip, nullptr);
        // On a day's name, as a user touches the strip: the window hands the input to the widget under the finger.
        QWidget* under = strip->childAt(QPoint(350, 10));
        ASSERT_NE(under, nullptr);
        const QPoint from = under->mapFrom(strip, QPoint(350, 10));
        // Once the touched widget is gone the rest of the drag reaches the window.
        const QPoint toWindow = under->mapTo(window.get(), QPoint());
        // The swipe can replace the strip before the finger is lifted, which deletes the widget
        // under it. The guarded pointer turns null then, and the rest of the events go to the
        // window, with the point moved by the offset taken while the widget still existed.
        QPointer<QWidget> touched(under);
        const auto target = [&]() -> QWidget* { return touched ? touched.data() : window.get(); };
        const auto at = [&](QPoint p) { return touched ? p : p + toWindow; };
        QTest::mousePress(target(), Qt::LeftButton, Qt::NoModifier, at(from));
        // Four moves share the distance. For -150 they stand at -37, -75, -112 and -150, so the
        // finger ends where it is released.
        for (int i = 1; i <= 4; ++i) QTest::mouseMove(target(), at(from + QPoint(dx * i / 4, 0)));
        QTest::mouseRelease(target(), Qt::LeftButton, Qt::NoModifier, at(from + QPoint(dx, 0)));
        waitLoaded();
    };
    swipe(-150);
    EXPECT_EQ(calendar->titleText(), "Semana 13 (Mar 25 - Mar 29, 2019)");
    EXPECT_EQ(calendar->dayTexts().size(), 5);
    swipe(150);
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
    // Called as the button would call it; the picker does not exist before this.
    popover->accionModificarDuracion();
    shelltest::pump();
    ASSERT_TRUE(popover->picker());
    // The visit starts at 10:00 and has to last at least twenty minutes. The latest end is 23:55
    // of the same day, so a visit never runs past midnight.
    EXPECT_EQ(popover->minimumEnd(), QDateTime(QDate(2019, 3, 18), QTime(10, 20)));
    EXPECT_EQ(popover->maximumEnd(), QDateTime(QDate(2019, 3, 18), QTime(23, 55)));
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-block-popover"));

    popover->dateChange(QDateTime(QDate(2019, 3, 18), QTime(11, 30)));
    planner()->waitForWrites();
    shelltest::pump();
    auto a1 = A::findByPrimaryKey("A1");
    EXPECT_EQ(a1->TIME_FIN(), Time(11, 30, 0));
    EXPECT_EQ(a1->getLastOperation(), "update");
    // From 10:00 to 11:30 is one and a half hours of 84 pixels, so the block on the grid grew with
    // the saved time.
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
    // A1 joins U1 in the list. The count is waited for because it is not written together with the
    // row.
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
    // The tag was read before the visit was unplanned, as its entry is no longer in the week to be
    // looked up by id.
    EXPECT_FALSE(planner()->blockForTag(tag));
    EXPECT_EQ(planner()->srcTableView()->numberOfRowsInSection(0), 2);
    const auto a1 = A::findByPrimaryKey("A1");
    EXPECT_EQ(a1->STATUS(), "E0001");
    // The dates are cleared along with the status; a visit that kept them could still be read as
    // one with a place in the week.
    EXPECT_FALSE(a1->DATE_INI());
    EXPECT_EQ(a1->getLastOperation(), "update");
}

TEST_F(AgendaScreenTest, TheFiltersNarrowThePendingList) {
    openWithAPendingVisitInToledo();
    // Takes the form from the planner at each call, because reopening the popover can make another
    // one.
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
    // Three small letters have to find "TOLEDO", so the search ignores case and accepts part of
    // the town's name.
    form->textField(ZDropFilter::kLocalidad)->insertText(QStringLiteral("tol"));
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-filters"));
    search();
    EXPECT_FALSE(planner()->popOver()->isPopoverVisible());
    ASSERT_EQ(planner()->srcData().size(), 1u);
    EXPECT_EQ(planner()->srcData()[0].activity.id, "U2");
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :2") << "a search leaves the count of every pending activity";

    // Reopened: the town is kept; a name typed and emptied again counts as not set.
    planner()->showPopOverWithFilters();
    shelltest::pump();
    form = planner()->filterForm();
    EXPECT_EQ(form->textField(ZDropFilter::kLocalidad)->text(), "tol");
    // A field typed in and emptied holds an empty text, which is not the same as never touched.
    // Taken as a criterion it could hide rows; U2 alone, as before, shows it was left out.
    form->textField(ZDropFilter::kDistrib)->insertText(QStringLiteral("x"));
    form->textField(ZDropFilter::kDistrib)->deleteBackward();
    search();
    EXPECT_EQ(planner()->srcData().size(), 1u);

    // A typed "%" matches itself, not everything.
    planner()->showPopOverWithFilters();
    shelltest::pump();
    // The sign is a wildcard in an SQL LIKE pattern. The town is still "tol", so without escaping
    // U2 would be found; an empty list shows the sign was looked for as written.
    planner()->filterForm()->textField(ZDropFilter::kNomPdv)->insertText(QStringLiteral("%"));
    search();
    EXPECT_TRUE(planner()->srcData().empty());
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :2");

    planner()->showPopOverWithFilters();
    shelltest::pump();
    form = planner()->filterForm();
    // Clearing has its own row in the form. Both visits come back at once, without a search after
    // it.
    form->didSelectRowAtIndexPath(form->tableView(), kit::IndexPath::forRow(form->limpiarRow(), 0));
    shelltest::pump();
    EXPECT_EQ(planner()->srcData().size(), 2u);
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :2");
    EXPECT_FALSE(planner()->filters().localidad);
}

// Reopened, the form shows every criterion that narrows the list, and "Buscar" pressed again keeps them all.
TEST_F(AgendaScreenTest, TheFilterFormOpensWithTheCriteriaInForce) {
    openWithAPendingVisitInToledo();
    const struct {
        int tag;
        const char* typed;
    } fields[] = {{ZDropFilter::kLocalidad, "tol"}, {ZDropFilter::kNomPdv, "luna"}};
    planner()->showPopOverWithFilters();
    shelltest::pump();
    ZDropFilter* form = planner()->filterForm();
    ASSERT_NE(form, nullptr);
    for (const auto& f : fields) form->textField(f.tag)->insertText(QString::fromUtf8(f.typed));
    // Setting the segment from code is followed by the event a finger would cause, so that the
    // form takes the choice into its criteria.
    form->dateControl()->setSelectedSegmentIndex(2);
    form->dateControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    // Copied before the search, because the form and its criteria may be gone or changed when the
    // comparison is made at the end.
    const FilterCriteria searched = form->criteria;
    form->didSelectRowAtIndexPath(form->tableView(), kit::IndexPath::forRow(form->buscarRow(), 0));
    shelltest::pump();
    // The number itself does not matter here. The second search, with nothing typed, only has to
    // give the same one.
    const std::size_t narrowed = planner()->srcData().size();

    planner()->showPopOverWithFilters();
    shelltest::pump();
    form = planner()->filterForm();
    for (const auto& f : fields) EXPECT_EQ(form->textField(f.tag)->text(), QString::fromUtf8(f.typed)) << f.typed;
    EXPECT_EQ(form->dateControl()->selectedSegmentIndex(), 2) << "the time window in force";
    form->didSelectRowAtIndexPath(form->tableView(), kit::IndexPath::forRow(form->buscarRow(), 0));
    shelltest::pump();
    EXPECT_EQ(planner()->filters().nomPdv, searched.nomPdv);
    EXPECT_EQ(planner()->filters().fecha, searched.fecha);
    EXPECT_EQ(planner()->srcData().size(), narrowed) << "searching again narrows as before";
}

// The filter form's rows as a finger taps them, through the table: what the tap reads runs off the main thread.
class AgendaFilterTest : public AgendaScreenTest {
protected:
    using Typed = std::vector<std::pair<int, QString>>;
    ZDropFilter* openForm() {
        planner()->showPopOverWithFilters();
        shelltest::pump();
        return planner()->filterForm();
    }
    // Goes through the table, unlike the direct calls of the tests above, and counts the
    // statements on the main thread until all that the tap started has settled.
    void tapRow(ZDropFilter* form, int row) {
        testsupport::StatementCount mainThread({mirvo.db.get()});
        form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        shelltest::settle();
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
    }
    // The text is added to what the field already shows, so a criterion kept from an earlier
    // search is not replaced. A negative `fecha` leaves the time window as it is.
    void search(const Typed& typed, int fecha = -1) {
        ZDropFilter* form = openForm();
        ASSERT_TRUE(form);
        for (const auto& [tag, text] : typed) form->textField(tag)->insertText(text);
        if (fecha >= 0) {
            form->dateControl()->setSelectedSegmentIndex(fecha);
            form->dateControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
        }
        tapRow(form, form->buscarRow());
    }
    // In the order the list shows them, so the comparisons check the order as well as the content.
    std::vector<std::string> pendingIds() const {
        std::vector<std::string> ids;
        for (const PendingItem& item : planner()->srcData()) ids.push_back(item.activity.id);
        return ids;
    }
};

// A synchronization that ends while the user works in the agenda brings the planner up to date where it is: the
// search in force narrows the rows that came, the grid keeps its hour, and a form being typed stays open with its text.
TEST_F(AgendaFilterTest, ASynchronizationsEndKeepsTheSearchInForceAndTheFormBeingTyped) {
    openWithAPendingVisitInToledo();
    // Guarded, so a planner that was deleted reads as null. A new one placed at the same address
    // could not pass for the old.
    const QPointer<ZDropCalendar> before(planner());
    // Scrolled to 14:00, well away from the place the grid opens at, so a grid that went back to
    // its opening hour would be noticed.
    planner()->gridScroll()->setContentOffset(QPoint(0, 14 * ZDropCalendar::kRowHeight), false);
    search({{ZDropFilter::kLocalidad, QStringLiteral("tol")}});
    ASSERT_EQ(pendingIds(), (std::vector<std::string>{"U2"}));

    // Underneath: another pending visit in Toledo, one elsewhere, and a visit planned on Thursday.
    active(32, "U3", "E0001", nullptr, nullptr, nullptr, "ZP10", "200");
    active(33, "U4", "E0001", nullptr, nullptr, nullptr);
    active(34, "N1", "E0002", "2019-03-21", "16:00:00", "17:00:00");
    // The three visits were written behind the agenda's back; until this notice it has no reason
    // to read them.
    post(ShellNotification::kFinSincronizacion);
    EXPECT_EQ(planner(), before.data()) << "brought up to date, not made again";
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"U2", "U3"})) << "the search in force narrows the new rows";
    // U1 to U4 are pending and only two of them are shown: the count is of the device, the list of
    // the search.
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :4") << "every pending activity, the search's or not";
    EXPECT_EQ(planner()->filters().localidad, std::optional<QString>(QStringLiteral("tol")));
    ASSERT_TRUE(planner()->week().entryForId("N1"));
    EXPECT_TRUE(planner()->blockForTag(tagOf("N1"))) << "the week's new visit is drawn";
    EXPECT_EQ(planner()->gridScroll()->contentOffset().y(), 14 * ZDropCalendar::kRowHeight);

    ZDropFilter* form = openForm();
    ASSERT_TRUE(form);
    // Typed but not searched. This text exists in the form alone, so a form made again from the
    // criteria in force would lose it.
    form->textField(ZDropFilter::kNomPdv)->insertText(QStringLiteral("lun"));
    post(ShellNotification::kFinSincronizacion);
    ASSERT_TRUE(planner()->popOver() && planner()->popOver()->isPopoverVisible()) << "the form being typed stays open";
    ASSERT_EQ(planner()->filterForm(), form);
    EXPECT_EQ(form->textField(ZDropFilter::kNomPdv)->text(), "lun");
    tapRow(form, form->buscarRow());
    // U2 and U3 both belong to "Bar Luna", in Toledo, so the old criterion and the new one hold
    // together.
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"U2", "U3"}));
    EXPECT_EQ(planner()->filters().nomPdv, std::optional<QString>(QStringLiteral("lun")));
}

// A criterion the user empties in the reopened form stops narrowing the list: "Buscar" shows every pending activity,
// the form opens empty, and a synchronization's end after it narrows by nothing either.
TEST_F(AgendaFilterTest, ACriterionEmptiedInTheReopenedFormStopsNarrowing) {
    openWithAPendingVisitInToledo();
    search({{ZDropFilter::kLocalidad, QStringLiteral("tol")}});
    ASSERT_EQ(pendingIds(), (std::vector<std::string>{"U2"}));

    ZDropFilter* form = openForm();
    ASSERT_TRUE(form);
    ASSERT_EQ(form->textField(ZDropFilter::kLocalidad)->text(), "tol");
    // One deletion for each letter of "tol", the way a user empties a field.
    for (int i = 0; i < 3; ++i) form->textField(ZDropFilter::kLocalidad)->deleteBackward();
    tapRow(form, form->buscarRow());
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"U1", "U2"})) << "nothing left in the form narrows the list";
    EXPECT_FALSE(planner()->filters().anySet());

    // In Toledo like U2, and U1 is not. If the old criterion came back at the synchronization's
    // end, U1 would drop out of the three.
    active(32, "U3", "E0001", nullptr, nullptr, nullptr, "ZP10", "200");
    post(ShellNotification::kFinSincronizacion);
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"U1", "U2", "U3"})) << "no hidden criterion comes back";
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :3");
    form = openForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->textField(ZDropFilter::kLocalidad)->text(), QString());
}

// "Limpiar Filtros" forgets every criterion, the names too: the form opens empty again and "Buscar" narrows by nothing.
TEST_F(AgendaFilterTest, LimpiarFiltrosForgetsEveryCriterionTheNamesToo) {
    // The distributor's name lives in a table of its own. It has the number of U2's partner, so a
    // search for the distributor "luna" reaches that visit.
    testsupport::deliverRow<SUP_MIRVORESELLER>(mirvo.db, 35, [](SUP_MIRVORESELLER& r) {
        r.setRESLLER_NUM("200");
        r.setNAME(std::string("Distribuciones Luna"));
    });
    openWithAPendingVisitInToledo();
    // The postal code is left empty on purpose: it is not searched for, but its field is checked
    // with the others after the clearing.
    const Typed typed = {{ZDropFilter::kLocalidad, QStringLiteral("tol")},
                         {ZDropFilter::kCp, QString()},
                         {ZDropFilter::kDistrib, QStringLiteral("luna")},
                         {ZDropFilter::kNomPdv, QStringLiteral("luna")}};
    search(typed);
    ASSERT_EQ(pendingIds(), (std::vector<std::string>{"U2"}));
    // Nothing is typed, and the names of the search before stay in force. Only the time window is
    // added, and a visit without dates is in no window.
    search({}, 1);
    ASSERT_TRUE(pendingIds().empty()) << "no pending visit has a date in this week";

    ZDropFilter* form = openForm();
    tapRow(form, form->limpiarRow());
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"U1", "U2"}));
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :2");

    form = openForm();
    for (const auto& [tag, text] : typed) EXPECT_EQ(form->textField(tag)->text(), QString()) << "field " << tag;
    // No segment is chosen, as in a form never used; index 0 would be a choice of its own.
    EXPECT_EQ(form->dateControl()->selectedSegmentIndex(), -1);
    tapRow(form, form->buscarRow());
    EXPECT_EQ(pendingIds(), (std::vector<std::string>{"U1", "U2"}));
    EXPECT_FALSE(planner()->filters().anySet());
}

// Six visits at the same hour stay readable: two columns of them and a "+4" marker that lists the others, each of which
// opens its popover from there.
TEST_F(AgendaScreenTest, SixVisitsAtOneHourStayReadableAndTheHiddenOnesOpenFromTheirMarker) {
    // Four visits from 10:00 to 11:00, to which A1 and A2 of the fixture are added, make the six.
    // Each has a partner with its own name, from "201", "Bar 1" to "204", "Bar 4", so the list can
    // tell them apart.
    for (int i = 1; i <= 4; ++i) {
        const std::string bp = "20" + std::to_string(i);
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, 60 + i, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(bp);
            h.setNAME("Bar " + std::to_string(i));
        });
        active(70 + i, "B" + std::to_string(i), "E0002", "2019-03-18", "10:00:00", "11:00:00", "ZP10", bp.c_str());
    }
    open();
    // The marker is a block of the grid with a tag from a range of its own. Two visits keep their
    // columns and the other four are behind it.
    ZDraggedView* marker = planner()->blockForTag(PlannerWeek::kFirstMoreTag);
    ASSERT_TRUE(marker);
    ASSERT_TRUE(marker->titleLabel());
    EXPECT_EQ(marker->titleLabel()->text(), "+4");
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-busy-hour"));
    const auto faults = testsupport::frameFaults(*window);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();

    auto taps = marker->findChildren<kit::TapGestureRecognizer*>();
    ASSERT_EQ(taps.size(), 1);
    taps.front()->simulateTap();
    shelltest::pump();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    const kit::AlertView list = kit::AlertTestHook::topAlert();
    EXPECT_EQ(list.title(), ZDropCalendar::kVisitasMismaHora);
    // The alert's own closing button is skipped; the rest are the hidden visits, one button each.
    const QStringList rows = list.buttonTitles().mid(list.firstOtherButtonIndex());
    ASSERT_EQ(rows.size(), 4) << rows.join(QStringLiteral(", ")).toStdString();
    const int chosen = 2;
    // The first word of a row is dropped and the rest is the name. Which visits are hidden is left
    // open: the partner expected is worked out from that name, "Bar 3" giving "203" and "Bar Sol"
    // giving "100".
    const QString name = rows[chosen].section(QLatin1Char(' '), 1);
    kit::AlertTestHook::tap(list, list.firstOtherButtonIndex() + chosen);
    shelltest::pump();
    ZAccionesActividad* popover = calendar->blockPopover();
    ASSERT_TRUE(popover) << "the chosen visit's popover";
    const std::string bp = name == "Bar Sol" ? "100" : "20" + name.section(QLatin1Char(' '), 1).toStdString();
    EXPECT_EQ(popover->rowTexts().value(0), QString::fromStdString("Cuenta: " + bp)) << name.toStdString();
}

// A synchronization's end that takes rows away above the user's place keeps the pending list on the row the user was at.
TEST_F(AgendaScreenTest, ASynchronizationsEndKeepsThePendingListsPlace) {
    kit::TableView* pending = openScrolledPendingList();
    ASSERT_TRUE(pending);
    // Gives the key of the row a few pixels below the list's upper edge, whatever the offset.
    // Comparing keys and not offsets is the point: two rows fewer above means another offset for
    // the same place.
    const auto topRow = [&] {
        const auto row = pending->indexPathForRowAtViewPoint(QPoint(10, 5));
        return row ? planner()->keyForRowAtIndexPath(pending, *row).text : QString();
    };
    const QString top = topRow();
    // An empty key before and after would compare as equal, so the test makes sure there was a row
    // to begin with.
    ASSERT_FALSE(top.isEmpty());
    // Two visits above it were planned for next week elsewhere.
    active(14, "U1", "E0002", "2019-03-26", "10:00:00", "11:00:00");
    // Both go out under the keys they already have, which turns the pending rows into planned ones
    // of the week after. That leaves 16 - 2 = 14.
    active(40, "P0", "E0002", "2019-03-26", "12:00:00", "13:00:00");
    post(ShellNotification::kFinSincronizacion);
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :14");
    EXPECT_EQ(topRow(), top) << "the list stays on the row the user was at";
}

// A week that cannot be read again at a synchronization's end keeps the blocks and the pending list it showed.
TEST_F(AgendaScreenTest, AWeekThatCannotBeReadAgainKeepsItsBlocks) {
    open();
    ASSERT_EQ(planner()->srcData().size(), 1u);
    // Counted as views on the grid, so both lost blocks and blocks drawn twice would show.
    const std::size_t blocks = planner()->dstTableView()->findChildren<ZDraggedView*>().size();
    ASSERT_GT(blocks, 0u);
    {
        // The table is dropped under the database's lock, as the agenda's reads may run on another
        // thread. The lock ends with this scope, before the notice, or those reads would wait for
        // it.
        std::lock_guard lock(mirvo.db->dblock());
        mirvo.db->writer().exec("DROP TABLE \"" + SUP_MIRVOACTVT_ACTIVE::metaData().table() + "\"");
    }
    post(ShellNotification::kFinSincronizacion);
    EXPECT_EQ(planner()->dstTableView()->findChildren<ZDraggedView*>().size(), blocks);
    EXPECT_TRUE(planner()->blockForTag(tagOf("A1")));
    EXPECT_EQ(planner()->srcData().size(), 1u);
    // The old count stays as well: a read that failed must not pass for a device without pending
    // visits.
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :1");
}

// A drop waiting for its confirmation when a synchronization ends is made, into the week as it now is.
TEST_F(AgendaScreenTest, ADropWaitingForItsConfirmationSurvivesASynchronizationsEnd) {
    open();
    const QPointF from = QPointF(planner()->srcTableView()->mapTo(planner()->view(), QPoint(100, 30)));
    planner()->panRecognizer()->simulatePan({from, from + QPointF(40, 0), onGrid(200, 600), onGrid(150, 12 * 84 + 3)});
    ASSERT_TRUE(QTest::qWaitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 2000));
    // Arrives while the question is open. It lets the end of the test tell the week read anew from
    // the one the drag began in.
    active(34, "N1", "E0002", "2019-03-21", "16:00:00", "17:00:00");
    post(ShellNotification::kFinSincronizacion);
    ASSERT_TRUE(planner()->floatingView()) << "the dragged visit still floats where it was let go";
    // The confirmation given after the reload still concerns U1, although the list it was dragged
    // from has been read again.
    answer(1);
    EXPECT_EQ(A::findByPrimaryKey("U1")->STATUS(), "E0002");
    ASSERT_TRUE(planner()->week().entryForId("U1"));
    EXPECT_TRUE(planner()->blockForTag(tagOf("U1")));
    ASSERT_TRUE(planner()->week().entryForId("N1")) << "the week read meanwhile is the one the drop went into";
    EXPECT_TRUE(planner()->blockForTag(tagOf("N1")));
    EXPECT_EQ(calendar->pendientesText(), "Pendientes :0");
}

TEST_F(AgendaScreenTest, TheBlockPopoverHandsTheMenuColumnWhatToOpenAndTheAgendaCloses) {
    WeekOwner owner;
    openFor(&owner);
    // Answers that any activity is on the device and open, so the jump is decided by the agenda's
    // own rules and not by this look-up.
    ShellScreens::shared().openActivity = [](const QString& id) -> std::optional<ZActivityRef> {
        ZActivityRef ref;
        ref.id = id;
        ref.open = true;
        return ref;
    };
    tapBlock("A1");
    ASSERT_TRUE(calendar->blockPopover());
    // Kept to compare after the second tap: the same object has to be there, still showing A1.
    ZAccionesActividad* first = calendar->blockPopover();
    tapBlock("A2");
    EXPECT_EQ(calendar->blockPopover(), first) << "no second popover while one is open";

    // Whether the detail is on the device is read off the main thread, at each tap.
    const auto verInformacion = [&] {
        testsupport::StatementCount mainThread({mirvo.db.get()});
        first->button(QStringLiteral("Ver Información"))->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        shelltest::settle();
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
    };
    // The point of sale's detail is not on the device: the agenda stays where it was.
    verInformacion();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZWeekCalendar::kDescargarPdV);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    EXPECT_TRUE(owner.calls.isEmpty());
    EXPECT_EQ(savedDate(), QVariant(QDateTime(QDate(2019, 3, 20), QTime(0, 0))));

    testsupport::deliverRow<SUP_MIRVOPDV>(mirvo.db, 40, [](SUP_MIRVOPDV& p) { p.setPDV_KEY("100"); });
    // A head marked deleted (its deletion on its way) is not opened, even with its detail on the device.
    const auto markHead = [&](const std::string& set) {
        std::lock_guard lock(mirvo.db->dblock());
        const auto& meta = SUP_MIRVOPDV_HEAD::metaData();
        mirvo.db->writer().exec("UPDATE \"" + meta.table() + "\" SET " + set + " WHERE \"" + meta.attribute("PDV_KEY")->column() +
                                "\" = '100'");
    };
    markHead("\"pending\" = 1, \"_pc\" = 'D'");
    verInformacion();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().title(), QStringLiteral("Error"));
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZWeekCalendar::kPdvNoDisponible);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    EXPECT_TRUE(owner.calls.isEmpty());
    // Put back to unchanged. Nothing else differs from the refused attempt, so the jump that now
    // succeeds shows that the mark alone had stopped it.
    markHead("\"pending\" = 0, \"_pc\" = 'N'");
    verInformacion();
    EXPECT_EQ(owner.calls, (QStringList{"inter 100 ZCRPDV"}));
    EXPECT_EQ(savedDate(), QVariant(QDateTime(QDate(2019, 3, 20), QTime(0, 0)))) << "a partner keeps the saved week";

    // An open activity of another week: the agenda comes back at that week.
    WeekEntry later = *planner()->week().entryForId("A1");
    later.activity.dateIni = Date(2019, 3, 28);
    calendar->navigateToActivity(later, true);
    shelltest::settle();
    EXPECT_EQ(owner.calls.last(), "activity A1 1");
    EXPECT_EQ(savedDate(), QVariant(QStringLiteral("2019-03-25"))) << "a day, stored as a day";

    owner.calls.clear();
    calendar->dismissView();
    // The synchronization is asked for before the menu column is told to close, and the saved week
    // is forgotten: only leaving for an activity keeps one.
    EXPECT_EQ(owner.calls, (QStringList{"askForSync", "cancel"}));
    EXPECT_EQ(savedDate().toString(), ZWeekCalendar::kNoDate);
}

// A distributor's detail opens from the agenda when the distributor is on the device, else the agenda says it is not;
// either way its look-up runs off the main thread, and a second jump while it runs does nothing.
TEST_F(AgendaScreenTest, ADistributorsJumpIsDecidedOffTheMainThread) {
    // The order of the cases counts. The distributor is delivered in the second pass and stays in
    // the database, so the case without it has to come first.
    struct Case {
        const char* what;
        bool onDevice;
        QStringList calls;
        int alerts;
    } cases[] = {
        {"not on the device", false, {}, 1},
        {"on the device", true, {"inter D1 ZMVDIS"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.onDevice)
            testsupport::deliverRow<SUP_MIRVORESELLER>(mirvo.db, 70, [](SUP_MIRVORESELLER& r) { r.setRESLLER_NUM("D1"); });
        WeekOwner owner;
        openFor(&owner);
        WeekEntry entry;
        entry.activity.id = "A1";
        entry.activity.bpNumber = "D1";
        entry.activity.bpRol = plannercodes::kZDIS;
        testsupport::StatementCount mainThread({mirvo.db.get()});
        // The second call comes while the look-up of the first is still running. Taken as a jump
        // of its own it would double the call or the alert counted below.
        calendar->navigateToDIST(entry);
        calendar->navigateToDIST(entry);
        shelltest::settle();
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
        EXPECT_EQ(owner.calls, c.calls);
        EXPECT_EQ(kit::AlertTestHook::visibleAlerts().size(), c.alerts);
        if (c.alerts) {
            EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZWeekCalendar::kDistribuidorAusente);
        }
        // Alerts outlive the calendar that showed them, so one left open would be counted in the
        // next case.
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        shelltest::pump();
    }
}

// The week saved on leaving for an activity is the week the agenda opens at again: at a year's end, just before and
// just after the change to summer time, whether the screen saved it as a day or an older version as the Monday's
// local midnight.
TEST_F(AgendaScreenTest, ReopensAtTheSavedWeek) {
    // `activityDay` is the day of the activity left for, and `monday` the day expected to be saved
    // for it. In the last case the Monday is still in 2018 while its week is the first of 2019.
    struct Case {
        Date activityDay;
        Date monday;
        int week;
        const char* title;
    } cases[] = {
        {Date(2019, 3, 27), Date(2019, 3, 25), 13, "Semana 13 (Mar 25 - Mar 29, 2019)"},
        {Date(2026, 4, 3), Date(2026, 3, 30), 14, "Semana 14 (Mar 30 - Abr 3, 2026)"},
        {Date(2019, 1, 2), Date(2018, 12, 31), 1, "Semana 1 (Dic 31 - Ene 4, 2019)"},
    };
    ShellScreens::shared().openActivity = [](const QString& id) -> std::optional<ZActivityRef> {
        ZActivityRef ref;
        ref.id = id;
        ref.open = true;
        return ref;
    };
    WeekOwner owner;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QDate monday(c.monday.year(), c.monday.month(), c.monday.day());
        // Each week is tried in both stored forms. The first pass lets the agenda save the day
        // itself, the second overwrites the setting with a date and time.
        for (bool asInstant : {false, true}) {
            // A new agenda for each pass, opened at the week left by the one before; only what is
            // saved next decides where the one below opens.
            openFor(&owner);
            if (asInstant) {
                set(ZWeekCalendar::kSavedDate, QDateTime(monday, QTime(0, 0)));
            } else {
                WeekEntry entry;  // an open activity of that week
                entry.activity.id = "A1";
                entry.activity.dateIni = c.activityDay;
                calendar->navigateToActivity(entry, true);
                shelltest::settle();
                EXPECT_EQ(savedDate(), QVariant(monday.toString(Qt::ISODate)));
            }
            openFor(&owner);
            EXPECT_EQ(calendar->currentWeek(), c.week) << "saved as an instant: " << asInstant;
            EXPECT_EQ(calendar->titleText(), c.title) << "saved as an instant: " << asInstant;
        }
    }
}

// "Nueva Actividad" shows only while the creation form has a type to plan, as a read off the main thread finds it, and
// follows the end of a synchronization that brings one.
TEST_F(AgendaScreenTest, NuevaActividadShowsOnceASynchronizationBringsATypeToPlan) {
    // The agenda's own family of types, read through the package's class as the form reads it.
    ShellScreens::shared().activityCreationOffers = [](const QString& partner, const QString&, bool) {
        // The fixture has only the type "ZP10", which does not match. An empty partner is part of
        // the condition, so an offer asked for a particular partner would also keep the button
        // hidden.
        return partner.isEmpty() && !SUP_MIRVOACTVT_TYPE_CUST::findByPrefACTVT_TYPE("ZG%").empty();
    };
    open();
    ASSERT_TRUE(calendar->newActivityButton());
    // Lets the look-up come to its end first, otherwise a button that is merely not shown yet
    // would pass as hidden.
    shelltest::settle();
    EXPECT_TRUE(calendar->newActivityButton()->isHidden()) << "no type to plan yet";

    testsupport::deliverRow<SUP_MIRVOACTVT_TYPE_CUST>(mirvo.db, 3, [](SUP_MIRVOACTVT_TYPE_CUST& t) {
        t.setACTVT_TYPE("ZG01");
        t.setACTVT_TY_DESC("Gestión");
    });
    foundation::NotificationCenter::defaultCenter().post(ShellNotification::kFinSincronizacion);
    // Waits for the button itself, since the offer is looked up again in the background after the
    // notice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !calendar->newActivityButton()->isHidden(); }, 5000))
        << "the type the run brought is offered";
}

TEST_F(AgendaScreenTest, NuevaActividadOpensTheCreationFormAndTheWeekIsReadAgainAfterACreation) {
    QStringList asked;
    QPointer<CreationFormStandIn> form;
    // Notes with what the agenda asked for the form, and hands it one that does nothing by itself.
    ShellScreens::shared().activityCreation = [&](const QString& partner, const QString& role) -> kit::ViewController* {
        asked << partner + "|" + role;
        form = new CreationFormStandIn;
        return form;
    };
    open();
    ASSERT_TRUE(calendar->newActivityButton());
    EXPECT_EQ(calendar->newActivityButton()->titleForState(kit::ControlState::Normal), ZWeekCalendar::kNuevaActividad);
    calendar->newActivityButton()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    shelltest::pump();
    EXPECT_EQ(asked, (QStringList{"|"})) << "no partner: the form for any type";
    ASSERT_TRUE(form);
    EXPECT_TRUE(calendar->pvc()->isPopoverVisible());
    EXPECT_EQ(calendar->pvc()->popoverArrowDirection(), kit::PopoverController::ArrowDirection::Down);
    // The agenda has to name itself as the form's delegate, or it would never hear of what was
    // created.
    ASSERT_TRUE(form->delegado.get());

    // The form wrote a planned activity on Thursday and an unplanned one, then tells the agenda.
    active(50, "N1", "E0002", "2019-03-21", "16:00:00", "17:00:00");
    active(51, "N2", "E0001", nullptr, nullptr, nullptr);
    form->delegado->refrescoDatosActividad();
    // The planner is asked for again at every turn, as the week is being read anew and may not be
    // there for a moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return planner() && planner()->week().entryForId("N1"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->pendientesText() == "Pendientes :2"; }, 5000));
    waitLoaded();
    EXPECT_FALSE(calendar->pvc()->isPopoverVisible());
    EXPECT_EQ(calendar->titleText(), "Semana 12 (Mar 18 - Mar 22, 2019)");
    EXPECT_TRUE(planner()->blockForTag(tagOf("N1")));
    // U1 and N2; the planned N1 goes to the grid and does not add to the list.
    EXPECT_EQ(planner()->srcTableView()->numberOfRowsInSection(0), 2);
}

TEST_F(AgendaScreenTest, APendingRowTappedTwiceShowsWhereItsVisitWouldGo) {
    // Marked as the standard address and with a house number, the two things the popover needs to
    // prefer it to the head's street.
    testsupport::deliverRow<SUP_MIRVOPDV_ADDRESS>(mirvo.db, 60, [](SUP_MIRVOPDV_ADDRESS& a) {
        a.setBP_NUMBER("100");
        a.setADDRNUMBER("1");
        a.setSTANDARDADDRESS(std::string("X"));
        a.setSTREET_TYPE(std::string("C/"));
        a.setSTREET(std::string("Mayor"));
        a.setNUMBER(std::string("3"));
    });
    open();
    planner()->pendingDoubleTap()->simulateTap(QPointF(100, 30));
    shelltest::pump();
    ZPopOverPendientes* popover = calendar->pendingPopover();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->mPdvName(), "Bar Sol");
    EXPECT_EQ(calendar->pvc()->popoverArrowDirection(), kit::PopoverController::ArrowDirection::Left);
    // It points at the row tapped, and lies inside the window.
    kit::PopoverView* shown = nullptr;
    for (kit::PopoverView* p : window->findChildren<kit::PopoverView*>())
        if (p->isVisible()) shown = p;
    ASSERT_NE(shown, nullptr);
    kit::TableView* list = planner()->srcTableView();
    // Row and anchor are brought into window coordinates, because they belong to different parents
    // and cannot be compared as they are.
    const QRect row(list->mapTo(window.get(), list->rectForRowAtIndexPath(kit::IndexPath{0, 0}, list).topLeft()),
                    list->rectForRowAtIndexPath(kit::IndexPath{0, 0}).size());
    const QRect anchor(shown->parentWidget()->mapTo(window.get(), shown->anchorRect().topLeft()), shown->anchorRect().size());
    EXPECT_TRUE(row.contains(anchor)) << "anchor " << anchor.x() << "," << anchor.y() << " " << anchor.width() << "x"
                                      << anchor.height() << " off the row at " << row.y() << "+" << row.height();
    EXPECT_TRUE(window->rect().contains(QRect(shown->mapTo(window.get(), QPoint()), shown->size())));
    // The address is read after the popover has opened, so its row would still be empty without
    // this wait.
    ASSERT_TRUE(shelltest::waitUntil([&] { return popover->direccionLeida(); }));
    QStringList rows;
    for (int r = 0; r < ZPopOverPendientes::kRows; ++r)
        rows << popover->textoCampoPara(kit::IndexPath::forRow(r, 0)) + "=" +
                    popover->textoValorPara(kit::IndexPath::forRow(r, 0));
    EXPECT_EQ(rows,
              (QStringList{"Código PdV=100", "Canal Horeca=", "Calle y número=C/ Mayor,Nº 3", "Municipio=", "Código postal="}));
    // One past the last row gives an empty text and not a failure.
    EXPECT_EQ(popover->textoCampoPara(kit::IndexPath::forRow(5, 0)), "");
    EXPECT_EQ(popover->contenedor()->numberOfRowsInSection(0), 5);
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-pending-popover"));
}

TEST_F(AgendaScreenTest, ThePendingPopoverTakesTheLastCompleteStandardAddressElseTheHeadsStreet) {
    struct Address {
        const char* standard;
        const char* number;
        const char* street;
    };
    struct Case {
        std::vector<Address> rows;
        const char* expected;
    };
    // The first three cases have no address that is both standard and complete, and fall back to
    // the street of the head. In the last both rows qualify, and the later one wins.
    const std::vector<Case> cases = {
        {{}, "Calle del Puerto 9"},
        {{{nullptr, "1", "Alta"}}, "Calle del Puerto 9"},
        {{{"X", nullptr, "Alta"}}, "Calle del Puerto 9"},
        {{{"X", "1", "Alta"}, {"X", "2", "Baja"}}, "C/ Baja,Nº 2"},
    };
    std::int64_t key = 70;
    int pdv = 300;
    for (const Case& c : cases) {
        // A partner of its own for each case, from "300" up, so the addresses of one case are not
        // found by the next.
        const std::string pdvKey = std::to_string(pdv++);
        auto head = testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, key++, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdvKey);
            h.setNAME(std::string("Bar Mar"));
            h.setSTREET("Calle del Puerto 9");
        });
        int n = 0;
        for (const Address& a : c.rows) {
            testsupport::deliverRow<SUP_MIRVOPDV_ADDRESS>(mirvo.db, key++, [&](SUP_MIRVOPDV_ADDRESS& row) {
                row.setBP_NUMBER(pdvKey);
                // Numbered from 1 within the case, which gives the rows a definite order for "the
                // last one".
                row.setADDRNUMBER(std::to_string(++n));
                if (a.standard) row.setSTANDARDADDRESS(std::string(a.standard));
                row.setSTREET_TYPE(std::string("C/"));
                row.setSTREET(std::string(a.street));
                if (a.number) row.setNUMBER(std::string(a.number));
            });
        }
        EXPECT_EQ(ZPopOverPendientes::addressOf(pdvKey, QString::fromStdString(head->STREET())), c.expected) << pdvKey;
    }
}

TEST_F(AgendaScreenTest, TheOlderPopoverShowsTheRowsTheActivityAllowsAndDoesWhatEachShows) {
    open();
    PopoverOwner owner;
    // A copy whose flags the test sets as it likes; the planner's week is not touched. The fields
    // decide which rows the popover offers, without any row in the database having to match.
    WeekEntry entry = *planner()->week().entryForId("A1");
    entry.activity.modifiable = true;
    entry.activity.partnerDetail = false;
    {
        ZContentPopOverController popover(kit::TableViewStyle::Plain, entry, 0);
        popover.setDelegate(&owner);
        // Asking for the view is what loads it, and with it starts the reading of the heading.
        popover.view();
        ASSERT_TRUE(shelltest::settleUntil([&] { return popover.headingRead(); })) << "read when shown";
        EXPECT_EQ(popover.typeText(), "Visita PDV");
        EXPECT_EQ(popover.partnerNumber(), "100");
        EXPECT_EQ(popover.preferredContentSize(), QSize(250, 300));
        // The partner's detail is not on the device, so the first row offers the activity in place
        // of "Información General" and the caption appears twice. With the detail present the
        // first row is the partner's, as the second popover shows.
        EXPECT_EQ(popover.rowTitles(),
                  (QStringList{"Ver Actividad", "Ver Actividad", "Cancelar Planificación", "Modificar duración"}));
        popover.didSelectRowAtIndexPath(popover.tableView(), kit::IndexPath::forRow(0, 1));
        EXPECT_EQ(owner.calls, (QStringList{"activity A1"})) << "the first row opens the activity it shows";
        popover.actionUpdateEndDate();
        ASSERT_TRUE(popover.picker());
        // The picker adds 200 to the height, and closing it takes them off again.
        EXPECT_EQ(popover.preferredContentSize(), QSize(250, 500));
        EXPECT_EQ(popover.maximumEnd(), QDateTime(QDate(2019, 3, 18), QTime(23, 55)));
        // One in the morning of the next day is cut back to 23:55, and the delegate hears the
        // limited time and not the one chosen.
        popover.dateChange(QDateTime(QDate(2019, 3, 19), QTime(1, 0)));
        EXPECT_EQ(owner.calls.last(), "end A1 2019-03-18 23:55:00");
        // Seven pixels for every five minutes, which is the grid's 84 an hour. From 10:00, minute
        // 600, to 23:55, minute 1435, there are 835 minutes, so 167 x 7 = 1169.
        EXPECT_EQ(popover.durationInterval(), (23 * 60 + 55 - 600) / 5 * 7.0);
        popover.actionUpdateEndDate();
        EXPECT_FALSE(popover.open());
        EXPECT_EQ(popover.preferredContentSize(), QSize(250, 300));
    }
    entry.activity.modifiable = false;
    entry.activity.partnerDetail = true;
    entry.activity.status = "E0003";
    ZContentPopOverController finished(kit::TableViewStyle::Plain, entry, 0);
    finished.setDelegate(&owner);
    finished.view();
    EXPECT_EQ(finished.preferredContentSize(), QSize(250, 220));
    EXPECT_EQ(finished.rowTitles(), (QStringList{"Información General", "Ver Actividad"}));
    owner.calls.clear();
    finished.actionNavigate();
    // The activity is finished, so this shows an alert and does not reach the delegate: the call
    // to the partner stays the only one noted.
    finished.actionCDPlan();
    EXPECT_EQ(owner.calls, (QStringList{"pdv 100"}));
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZContentPopOverController::kFinalizada);
}

// Each action row, tapped or by its button, does what its caption says: the captions and the actions come from
// one list, so a row that shows one thing and does another is a fault of that list.
TEST_F(AgendaScreenTest, EveryActionRowOfTheOlderPopoverDoesWhatItsCaptionSays) {
    open();
    WeekEntry entry = *planner()->week().entryForId("A1");
    entry.activity.modifiable = true;
    entry.activity.partnerDetail = true;
    // What each caption has to cause, as the delegate notes it. "picker" stands for the one action
    // that stays inside the popover and calls nobody.
    const std::map<QString, QString> effect{{"Información General", "pdv 100"},
                                            {"Ver Actividad", "activity A1"},
                                            {"Cancelar Planificación", "delete A1"},
                                            {"Modificar duración", "picker"}};
    using Section = ZContentPopOverController::Section;
    // The place of the actions is looked up in the controller's list of sections, so the test
    // still holds if a section is added before it.
    const int actions = rows::indexOf(ZContentPopOverController::kSections, Section::Actions);
    for (const bool byButton : {false, true}) {
        SCOPED_TRACE(byButton ? "by its button" : "by the row");
        PopoverOwner owner;
        ZContentPopOverController popover(kit::TableViewStyle::Plain, entry, 0);
        popover.setDelegate(&owner);
        popover.view();
        const QStringList captions = popover.rowTitles();
        // A new row without an entry in the map stops the test here, so no action can be added
        // without saying what it does.
        ASSERT_EQ(captions.size(), static_cast<int>(effect.size()));
        ASSERT_EQ(popover.numberOfRowsInSection(popover.tableView(), actions), captions.size());
        for (int r = 0; r < captions.size(); ++r) {
            SCOPED_TRACE(captions[r].toStdString());
            ASSERT_TRUE(effect.count(captions[r]));
            owner.calls.clear();
            const kit::IndexPath path = kit::IndexPath::forRow(r, actions);
            std::unique_ptr<kit::TableViewCell> cell(popover.cellForRowAtIndexPath(popover.tableView(), path));
            auto* button = cell->findChild<ZUIButton*>();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->titleForState(kit::ControlState::Normal), captions[r]);
            if (byButton)
                button->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
            else
                popover.didSelectRowAtIndexPath(popover.tableView(), path);
            const QString expected = effect.at(captions[r]);
            if (expected == "picker") {
                EXPECT_TRUE(popover.open() && popover.picker());
                EXPECT_TRUE(owner.calls.isEmpty()) << owner.calls.join(", ").toStdString();
                // Called a second time it closes the picker, so the next row starts from a closed
                // popover.
                popover.actionUpdateEndDate();
            } else {
                EXPECT_EQ(owner.calls, QStringList{expected});
            }
        }
    }
}

TEST_F(AgendaScreenTest, TheHandOverSubmitsPendingActivitiesOnlyWhenConnectedAndSynchronizesOnce) {
    auto services = std::make_shared<shelltest::FakeServices>();
    AppServices::install(services);
    // The network is held reachable all through, so the status of the connection is the only thing
    // that differs between the two hand-overs.
    auto network = std::make_shared<foundation::Reachability>(std::make_shared<foundation::NotificationCenter>());
    network->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
    ZNetworkUtils::setReachability(network);
    QStringList synchronized;
    // Takes the place of the real synchronization and notes which package it was asked for.
    ZSyncParameter::setSincronizador(
        [&](PackageDatabase p, const std::optional<std::string>&) { synchronized << QString::number(static_cast<int>(p)); });
    auto a1 = A::findByPrimaryKey("A1");
    a1->setTIME_FIN(Time(11, 30, 0));
    // Leaves a pending change that has not been submitted, the state the hand-over looks for.
    a1->PLAN_ACTVT();

    services->status = AppServices::kStatusDisconnected;
    ZWeekCalendar::enviarPendientes();
    EXPECT_EQ(A::findByPrimaryKey("A1")->replayPending(), 0) << "nothing goes without a connection";
    EXPECT_TRUE(synchronized.isEmpty());

    services->status = AppServices::kStatusConnected;
    ZWeekCalendar::enviarPendientes();
    EXPECT_NE(A::findByPrimaryKey("A1")->replayPending(), 0);
    // One request for the one package with something to send.
    EXPECT_EQ(synchronized, (QStringList{QString::number(static_cast<int>(PackageDatabase::MIRVO))}));

    // These hooks are global, and the first of them refers to a local list of this test, so they
    // are taken out before it ends.
    ZSyncParameter::setSincronizador(nullptr);
    ZNetworkUtils::setReachability(nullptr);
    AppServices::install(nullptr);
}

// The agenda against the stand-in: a plan the back end refuses is taken back on the device, and the agenda shows
// the refusal and puts the block, the week entry and the pending row back as they are now.
class AgendaStandInTest : public AgendaWindowTest {
protected:
    void SetUp() override {
        AgendaWindowTest::SetUp();
        set(ZWeekCalendar::kSavedDate, QDateTime(QDate(2026, 3, 11), QTime(0, 0)));
        standIn = std::make_unique<synctest::StandIn>(tmp.path() / "server", 8);
        backend::ActivityDemoOptions demo;
        demo.users = {"REP01"};
        demo.pointsOfUser = {{{standIn->demo.firstKeyOfUser[0], "Bar Uno"}}};
        demo.openPerUser = 8;
        demo.closedPerUser = 0;
        // The demo's day lies in the week the saved date opens, so its visits and their windows
        // fall where the test drops.
        demo.today = "2026-03-11";
        backend::loadActivityDemoData(*standIn->backend, demo);
        device = std::make_unique<synctest::Device>(*standIn, tmp.path() / "device", synctest::kRep01);
        CallBackHandler::Services services;  // the default centre: the agenda hears the handler
        // The handler may ask for the end of the process; in a test that would end the whole run,
        // so it does nothing.
        services.endProcess = [](int) {};
        services.applicationVersion = [] { return std::string("5.3"); };
        services.saveRunningGroups = [](const std::vector<mobile::sync::SyncGroup>&, const std::string&) {};
        services.forgetRunningGroups = [](const std::string&) {};
        handler = CallBackHandler::create(&delegate, services);
        {
            // The handler registers with the classes of all three packages, and each needs its
            // database in scope while that is done. The scopes end with the block.
            mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
            handler->registerWith(*device->app);
        }
        device->enrol();
        // After the registration, so that the handler already hears this first synchronization.
        device->client()->synchronize();
        scope = std::make_unique<mobile::DatabaseScope>(device->mirvo);
        mobile::DatabaseDirectory::setDefault(device->mirvo->package(), device->mirvo);
        showWindow();
    }
    void TearDown() override {
        closeWindow();
        mobile::DatabaseDirectory::resetDefault(device->mirvo->package());
        scope.reset();
        device.reset();
        standIn.reset();
        apptest::SettingsTest::TearDown();
    }
    ZDropCalendar* planner() const { return calendar->dropTable(); }

    testsupport::TempDir tmp;
    std::unique_ptr<synctest::StandIn> standIn;
    std::unique_ptr<synctest::Device> device;
    callbacktest::FakeDelegate delegate;
    std::shared_ptr<CallBackHandler> handler;
    std::unique_ptr<mobile::DatabaseScope> scope;
};

TEST_F(AgendaStandInTest, APlanTheBackEndRefusesIsShownAndPutBack) {
    AgendaArea::install();
    calendar = qobject_cast<ZWeekCalendar*>(ShellScreens::shared().agenda(nullptr, nullptr));
    window->setRootViewController(calendar);
    ASSERT_TRUE(QTest::qWaitFor([&] { return planner() && !calendar->estaCargando() && !planner()->srcData().empty(); }, 5000));
    shelltest::pump();
    // The sizes before the drop are kept because the demo data decides them; after the refusal
    // they have to be the same again.
    const std::size_t pendingBefore = planner()->srcData().size();
    const std::size_t entriesBefore = planner()->week().entries.size();
    const std::string id = planner()->srcData()[0].activity.id;

    // Thursday 11:30 of the demo week, inside the activity's window.
    const QPointF from = QPointF(planner()->srcTableView()->mapTo(planner()->view(), QPoint(100, 30)));
    const auto onGrid = [&](int x, int y) { return QPointF(planner()->dstTableView()->mapTo(planner()->view(), QPoint(x, y))); };
    planner()->panRecognizer()->simulatePan({from, from + QPointF(40, 0), onGrid(300, 600), onGrid(3 * 140 + 10, 12 * 84 + 3)});
    ASSERT_TRUE(QTest::qWaitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 2000));
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 1);
    planner()->waitForWrites();
    shelltest::pump();
    // First the plan must have been made on the device, in the row, in the week and in the list,
    // or its taking back would prove nothing.
    ASSERT_EQ(SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(id)->STATUS(), "E0002");
    ASSERT_TRUE(planner()->week().entryForId(id));
    ASSERT_EQ(planner()->srcData().size(), pendingBefore - 1);

    const std::string refusal = "Actividad bloqueada en el sistema central";
    // Set up before the change is submitted, for this activity's update only, with a text that can
    // be recognized in the alert.
    standIn->backend->scriptFailure({"update", id, "ACTVT_ACTIVE", refusal, 500, 1});
    SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(id)->submitPending();
    device->client()->synchronize("SyncGrpActvtActive");

    ASSERT_TRUE(QTest::qWaitFor([&] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 5000));
    EXPECT_TRUE(kit::AlertTestHook::topAlert().message().contains(QString::fromStdString(refusal)))
        << kit::AlertTestHook::topAlert().message().toStdString();
    // The refusal makes the agenda read its data again, so the week and the list are compared only
    // after that load has ended.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return planner() && !calendar->estaCargando() && planner()->srcData().size() == pendingBefore; }, 5000));
    EXPECT_FALSE(planner()->week().entryForId(id)) << "the block is gone";
    EXPECT_EQ(planner()->week().entries.size(), entriesBefore);
    // At the same place in the list as before the drag, not just somewhere in it.
    EXPECT_EQ(planner()->srcData()[0].activity.id, id) << "back in the pending list";
    const auto after = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(id);
    EXPECT_EQ(after->STATUS(), "E0001");
    // No change is left waiting, so the refused plan is not sent again by the next
    // synchronization.
    EXPECT_FALSE(after->pending());
}

TEST_F(AgendaScreenTest, AnActivityMadeByHandIsCancelledOnlyOnceConfirmed) {
    // The category "ZP2", which the fixture's other visits do not have, goes with the "Eliminar
    // Actividad" button looked for below.
    const auto byHand = [&](std::int64_t key, const char* id, const char* day) {
        return testsupport::deliverRow<A>(mirvo.db, key, [&](A& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(std::string("ZP10"));
            a.setACTVT_CAT(std::string("ZP2"));
            a.setSTATUS("E0002");
            a.setBP_NUMBER(std::string("100"));
            a.setBP_ROL(std::string("ZCRPDV"));
            a.setDATE_INI(Date::fromText(day));
            a.setDATE_FIN(Date::fromText(day));
            a.setTIME_INI(Time(16, 0, 0));
            a.setTIME_FIN(Time(17, 0, 0));
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
    };
    byHand(80, "M1", "2019-03-21");
    // One made on this device and never sent.
    auto made = A::getInstance();
    made->setACTVT_ID("M2");
    made->setACTVT_TYPE(std::string("ZP10"));
    made->setACTVT_CAT(std::string("ZP2"));
    made->setSTATUS(std::string("E0002"));
    made->setBP_NUMBER(std::string("100"));
    made->setBP_ROL(std::string("ZCRPDV"));
    made->setDATE_INI(Date(2019, 3, 22));
    made->setDATE_FIN(Date(2019, 3, 22));
    made->setTIME_INI(Time(16, 0, 0));
    made->setTIME_FIN(Time(17, 0, 0));
    made->setCOMPANY_NAME("");
    made->setSTREET("");
    made->setPOST_CODE("");
    // Records the creation as pending and does not submit it, so the back end knows nothing of M2.
    made->CREATE_ACTVT();
    open();

    struct Case {
        const char* id;
        bool keptAsCancelled;  // downloaded: cancelled through the plan; made here: the creation is withdrawn
    };
    for (const Case c : {Case{"M1", true}, Case{"M2", false}}) {
        SCOPED_TRACE(c.id);
        // Read while the visit is in the week; after the deletion the block is looked for by this
        // tag.
        const int tag = tagOf(c.id);
        tapBlock(c.id);
        ZAccionesActividad* popover = calendar->blockPopover();
        ASSERT_TRUE(popover);
        kit::Button* eliminar = popover->button(QStringLiteral("Eliminar Actividad"));
        ASSERT_TRUE(eliminar);
        eliminar->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        ASSERT_TRUE(QTest::qWaitFor([] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); }, 2000));
        EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZAccionesActividad::kDeleteQuestion);
        answer(0);  // "Cancelar"
        EXPECT_EQ(A::findByPrimaryKey(c.id)->STATUS(), "E0002");
        EXPECT_TRUE(planner()->blockForTag(tag));

        // The same button again: the popover has to be still open after the "Cancelar".
        eliminar->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        answer(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !planner()->blockForTag(tag); }, 2000));
        const auto after = A::findByPrimaryKey(c.id);
        if (c.keptAsCancelled) {
            ASSERT_TRUE(after);
            // The back end knows M1, so the cancellation has to reach it as a change of status. M2
            // has nothing to change there, and its row simply goes.
            EXPECT_EQ(after->STATUS(), "E0009");
            EXPECT_EQ(after->getLastOperation(), "update") << "PLAN_ACTVT";
        } else {
            EXPECT_FALSE(after) << "a creation never sent is withdrawn";
        }
        EXPECT_EQ(calendar->pendientesText(), "Pendientes :1") << "a cancelled activity is not pending";
    }
}

// Blocks that share their hours are a third of a column wide, locked or not, half an hour high or more: each name
// still shows whole, broken and shrunk to fit rather than cut at the block's sides; so does a pending row's name. The block's
// popover draws its dark texts on a light ground, never on the popover's dark frame.
TEST_F(AgendaScreenTest, SharedHoursAndThePopoverShowTheirTextsWholeAndReadable) {
    const std::vector<std::pair<const char*, const char*>> heads{{"101", "Bebidas Atlántico"}, {"102", "Terraza La Peña"}};
    std::int64_t key = 60;
    for (const auto& [pdv, name] : heads)
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, key++, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdv);
            h.setNAME(std::string(name));
            h.setFRENTE_COD(std::string("HR"));
        });
    const std::vector<std::pair<const char*, const char*>> names{{"103", "Casa Los Naranjos"},
                                                                 {"104", "Suministros Hosteleros Norte"}};
    for (const auto& [pdv, name] : names)
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, key++, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdv);
            h.setNAME(std::string(name));
        });
    // B1, B2 and B3 are all under way from 9:30 to 10:00, so the column is split in three. On
    // Friday B4, B5 and B6 meet from 10:15 to 10:30, and two of them are only half an hour high.
    active(70, "B1", "E0002", "2019-03-21", "09:00:00", "10:00:00", "ZP10", "101");
    active(71, "B2", "E0002", "2019-03-21", "09:15:00", "10:15:00", "ZP10", "102");
    auto locked = active(72, "B3", "E0002", "2019-03-21", "09:30:00", "10:30:00", "ZP10", "101");
    // Half an hour shared by three, and a pending visit of a long name.
    active(74, "B4", "E0002", "2019-03-22", "10:00:00", "11:00:00", "ZP10", "103");
    active(75, "B5", "E0002", "2019-03-22", "10:00:00", "10:30:00", "ZP10", "103");
    active(76, "B6", "E0002", "2019-03-22", "10:15:00", "10:45:00", "ZP10", "103");
    active(77, "U3", "E0001", nullptr, nullptr, nullptr, "ZP10", "104");
    // Gives B3 another main responsible, so one of the three narrow blocks is locked and its text
    // is checked in that look as well.
    testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESPONSIBLE>(mirvo.db, 73, [&](SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
        r.setACTVT_ID("B3");
        r.setRESP_USERID("OTRO");
        r.setISMAIN(std::string("X"));
        r.setACTVTACTIVE1FK(locked->surrogateKey());
    });
    open("Pendientes :2");
    ASSERT_TRUE(planner()->blockForTag(tagOf("B3"))->locked());
    // Half a column is 70 wide. A block below that shows the three really share the day, the case
    // the text checks are meant for.
    ASSERT_LT(planner()->blockForTag(tagOf("B1"))->width(), 70) << "the three share the column";
    for (const char* id : {"B1", "B2", "B3", "B4", "B5", "B6"}) {
        ZDraggedView* block = planner()->blockForTag(tagOf(id));
        ASSERT_TRUE(block && block->titleLabel()) << id;
        // Every word of the name, whole or cut short with an ellipsis where the block is narrower than it.
        const QStringList shown = block->titleLabel()->text().split(QLatin1Char(' '));
        const QStringList words = block->title().split(QLatin1Char(' '));
        // The same number of words on both sides lets them be compared one by one, and shows that
        // none was dropped or split in two.
        ASSERT_EQ(shown.size(), words.size()) << id << ": " << block->titleLabel()->text().toStdString();
        // A shortened word has to end in an ellipsis and begin as the original does: "Atlán…"
        // passes for "Atlántico", a word cut without the sign does not.
        for (qsizetype i = 0; i < words.size(); ++i)
            EXPECT_TRUE(shown[i] == words[i] || (shown[i].endsWith(QChar(0x2026)) && words[i].startsWith(shown[i].chopped(1))))
                << id << ": " << shown[i].toStdString();
    }
    shelltest::saveScreenshot(*window, QStringLiteral("agenda-shared-hours"));
    auto faults = testsupport::screenFaults(*window);
    EXPECT_TRUE(faults.empty()) << "week:\n" << testsupport::describeFaults(faults).toStdString();

    tapBlock("B1");
    ZAccionesActividad* popover = calendar->blockPopover();
    ASSERT_TRUE(popover);
    faults = testsupport::screenFaults(*window);
    EXPECT_TRUE(faults.empty()) << "popover:\n" << testsupport::describeFaults(faults).toStdString();
    // The whole window is grabbed, because the popover's ground is painted by its parents and not
    // by the labels.
    const QImage shown = window->grab().toImage();
    const auto labels = popover->view()->findChildren<QWidget*>();
    int texts = 0;
    for (QWidget* label : labels) {
        QString shownText;
        QColor text;
        // The popover mixes the kit's labels with Qt's own, and each keeps its text colour in a
        // different place.
        if (auto* k = qobject_cast<kit::Label*>(label)) {
            shownText = k->text(), text = k->textColor();
        } else if (auto* q = qobject_cast<QLabel*>(label)) {
            shownText = q->text(), text = q->palette().color(QPalette::WindowText);
        }
        if (shownText.isEmpty() || !label->isVisible()) continue;
        ++texts;
        // The corner of a label shows its ground and not a letter, so one pixel is enough.
        const QColor ground = shown.pixelColor(label->mapTo(window.get(), QPoint(1, 1)));
        // Lightness runs from 0 to 255, so a difference above 100 rules out dark text on a dark
        // frame without fixing the colours.
        EXPECT_GT(std::abs(ground.lightness() - text.lightness()), 100)
            << shownText.toStdString() << ": text " << text.name().toStdString() << " on " << ground.name().toStdString();
    }
    // Without this the loop would also pass if it had found no text at all.
    EXPECT_GE(texts, 5) << "the partner, two fields and their values";
}

}  // namespace FILE_LOCAL
}  // namespace
