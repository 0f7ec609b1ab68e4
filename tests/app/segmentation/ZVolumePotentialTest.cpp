// The volume-potential screen as a user sees it over package data: the title, the own lines (billed first, then
// by container, segment and brand grouping) before the competitor lines, lines without a category or pending
// deletion left out, the totals in exact decimals, the totals panel collapsing, "Atrás" telling the menu.
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "app/common/AppNotifications.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/ZUIButton.h"
#include "app/segmentation/InformeVentasCell.h"
#include "app/segmentation/SegmentationScreens.h"
#include "app/segmentation/ZVContainer.h"
#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPItem.h"
#include "app/segmentation/ZVPLineas.h"
#include "app/segmentation/ZVolumePotential.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "foundation/Dispatch.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"
#include "support/PackageDb.h"
#include "support/ReadingCheck.h"
#include "support/RefusedWrites.h"

#include <QMouseEvent>

#include <algorithm>
#include <functional>
#include <mutex>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace {

using shelltest::saveScreenshot;
using shelltest::settle;

// Stands in for the menu that owns the screen. It counts the two notices so a test can check how
// often each one arrived, and answers that the menu is there by returning true from cuadroMando.
class Menu : public kit::WeakAnchor, public CuadroDeMandoNotices {
public:
    void activarCuadroMando() override { ++activar; }
    void cancelarCuadroMando() override { ++cancelar; }
    bool cuadroMando() const override { return true; }
    int activar = 0, cancelar = 0;
};

// Fixture with one point of sale, P1, three own categories, one competitor material and format,
// and six volume lines. Four of those lines reach the table. The row keys given here are the ones
// the tests later pass to find(), so changing a number means changing the tests that look it up.
class ZVolumePotentialTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        // The base goes first because dir_, which it supplies, is where the database below is
        // created.
        apptest::SettingsTest::SetUp();
        instant_ = std::make_unique<kit::Animation::Instant>();
        mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        SegmentationScreens::install();
        // The lines refer to this row through its key 10, which ownLine and compLine pass as the
        // foreign key.
        testsupport::deliverRow<SUP_MIRVOPDV>(mirvo_.db, 10, [](SUP_MIRVOPDV& p) { p.setPDV_KEY("P1"); });
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo_.db, 11, [](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY("P1");
            h.setNAME(std::string("Bar Sol"));
            h.setSTREET("");
            h.setFLAG_WF("");
            h.setHORECA_TXT("");
            h.setFRENTE_TXT("");
        });
        // The ids and containers differ in letter case on purpose: "Barril" and "barril" have to
        // stay two containers, and "b2" sorts before "L1" because its container does, not because
        // of its id or row key.
        own(20, "B1", "Barril", "Clásica", "Marca A", "30 l");
        own(21, "L1", "Lata", "Premium", "Marca B", "33 cl");
        own(22, "b2", "barril", "Premium", "Marca C", "50 l");
        testsupport::deliverRow<SUP_MIRVOCATHIER_COMP_MAT_CUST>(mirvo_.db, 30, [](SUP_MIRVOCATHIER_COMP_MAT_CUST& m) {
            m.setCATEGORY_ID("M1");
            m.setSEGMENT("Estándar");
            m.setMARK("Rival");
        });
        testsupport::deliverRow<SUP_MIRVOCATHIER_COMP_FORMAT_CUST>(mirvo_.db, 31, [](SUP_MIRVOCATHIER_COMP_FORMAT_CUST& f) {
            f.setCATEGORY_ID("F1");
            f.setCONTAINER("Botella");
            f.setCAT_FORMAT("1/3");
        });
        // The lines are delivered in an order other than the display order: the parallel line has
        // the lowest key, yet it must come after the two billed ones. The volumes of 0.0625 show
        // as 0,06 but count in full in the totals, which is how the tests tell an exact sum from a
        // sum of rounded figures.
        ownLine(40, "2", "B1", "0.0625");
        ownLine(41, "1", "L1", "1000.5");
        ownLine(42, "1", "b2", "0.0625");
        ownLine(43, "1", "", "99");  // no category: not a line
        compLine(50, "M1", "F1", "0.12");
        // This line names a material but no format, so it is not shown. Were it counted, the
        // competitor total would read 5,12 instead of 0,12.
        compLine(51, "M1", "", "5");
    }
    void TearDown() override {
        // The window goes first and the queue is drained while the database is still open, so that
        // work queued by the screen does not run against a closed one. After this reset screen_
        // must not be used.
        window_.reset();
        ShellScreens::shared().reset();
        settle();
        mirvo_.close();
        apptest::SettingsTest::TearDown();
    }
    // Delivers an own category under the row key k. Lines refer to it by id, not by k, and take
    // their container, segment, brand and format texts from it.
    void own(std::int64_t k, const char* id, const char* container, const char* segment, const char* mark, const char* format) {
        testsupport::deliverRow<SUP_MIRVOCATHIER_OWN_CUST>(mirvo_.db, k, [&](SUP_MIRVOCATHIER_OWN_CUST& c) {
            c.setCATEGORY_ID(id);
            c.setCONTAINER(container);
            c.setSEGMENT(segment);
            c.setMARK(mark);
            c.setCAT_FORMAT(format);
            c.setCONTAINER_ID("");
            c.setSEGMENT_ID("");
            c.setMARK_ID("");
        });
    }
    // Delivers an own line as stored data, not as a pending change. Type "1" is shown as billed
    // and "2" as "Paralelo". The volume is read from text so that 0.0625 or 1000.5 arrives as an
    // exact decimal.
    void ownLine(std::int64_t k, const char* type, const char* cat, const char* vol) {
        testsupport::deliverRow<SUP_MIRVOPDV_VOL_POT_OWN>(mirvo_.db, k, [&](SUP_MIRVOPDV_VOL_POT_OWN& l) {
            l.setPDV_KEY("P1");
            l.setTYPE(type);
            l.setCAT_PROP(cat);
            l.setVOL(mobile::Decimal::fromText(vol));
            l.setPDV1FK(10);
        });
    }
    // Delivers a competitor line. Unlike an own line it needs two references: the material gives
    // segment and brand, the format gives container and format text.
    void compLine(std::int64_t k, const char* mat, const char* format, const char* vol) {
        testsupport::deliverRow<SUP_MIRVOPDV_VOL_POT_COMP>(mirvo_.db, k, [&](SUP_MIRVOPDV_VOL_POT_COMP& l) {
            l.setPDV_KEY("P1");
            l.setCAT_COMP_MAT(mat);
            l.setCAT_COMP_FORMAT(format);
            l.setVOL(mobile::Decimal::fromText(vol));
            l.setPDV1FK(10);
        });
    }
    // Shows the screen for P1 in a fresh window, obtained through the shell's request as the
    // application does. Rows a test wants to see at opening must be delivered before this call.
    // The reference returned is good until window_ is reset or open() runs again.
    ZVolumePotential& open() {
        window_ = std::make_unique<kit::Window>();
        window_->show();
        PointOfSaleScreenRequest request;
        request.pdvKey = QStringLiteral("P1");
        screen_ = dynamic_cast<ZVolumePotential*>(ShellScreens::shared().pointOfSaleVolumePotential(request));
        EXPECT_NE(screen_, nullptr);
        // The menu is set before the screen goes into the window, so notices sent from then on are
        // counted.
        screen_->setMaster(&menu_);
        window_->setRootViewController(screen_);
        window_->resize(1024, 748);
        // The lines are read asynchronously. Without this wait the table would still be empty when
        // the test looks at it.
        settle();
        return *screen_;
    }

    std::unique_ptr<kit::Animation::Instant> instant_;
    testsupport::OpenDb mirvo_;
    std::unique_ptr<kit::Window> window_;
    // Not owned here: it points at the screen shown in window_ and dangles once that window is
    // gone.
    ZVolumePotential* screen_ = nullptr;
    Menu menu_;
};

// Walks the table from top to bottom, then the totals, the collapsing panel and the marking of
// rows. The four rows are the three own lines with a category and the one complete competitor
// line.
TEST_F(ZVolumePotentialTest, LinesInDisplayOrderWithExactTotals) {
    ZVolumePotential& screen = open();
    EXPECT_EQ(screen.titulo(), QStringLiteral("Volumen Potencial para Bar Sol"));
    ZVTData* table = screen.propias();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfRowsInSection(table->tableView(), 0), 4);
    const QString billed = ZVPCalculos::kFacturado;
    EXPECT_EQ(table->textos(0), (QStringList{billed, "barril", "Premium", "Marca C", "50 l", "0,06"}));
    EXPECT_EQ(table->textos(1), (QStringList{billed, "Lata", "Premium", "Marca B", "33 cl", "1.000,50"}));
    EXPECT_EQ(table->textos(2), (QStringList{"Paralelo", "Barril", "Clásica", "Marca A", "30 l", "0,06"}));
    EXPECT_EQ(table->textos(3), (QStringList{"Competencia", "Botella", "Estándar", "Rival", "1/3", "0,12"}));
    // 1000.625 is 1.000,62 half to even; the overall total adds the shown totals.
    EXPECT_EQ(screen.totales(), (QStringList{"1.000,62", "0,12", "1.000,74"}));
    // The panel's rows are label and figure pairs: row 0 is the own total and row 1 the competitor
    // total, matching the first two entries of totales().
    ZVPTotals* totals = screen.totals();
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->fila(1), std::make_pair(QStringLiteral("Total Competencia Litros"), QStringLiteral("0,12")));
    saveScreenshot(*window_, QStringLiteral("volume-potential-lines"));

    // The height is measured first so that the check is relative: collapsing the totals gives the
    // table 120 more, and a second change must give back exactly the starting height.
    const int height = table->view()->height();
    totals->changeSize();
    EXPECT_TRUE(totals->isOpen());  // collapsed
    EXPECT_EQ(table->view()->height(), height + 120);
    totals->changeSize();
    EXPECT_EQ(table->view()->height(), height);

    // Marking several rows needs both settings. Outside editing, a tap on a row opens the volume
    // editor instead.
    table->tableView()->setAllowsMultipleSelectionDuringEditing(true);
    table->tableView()->setEditing(true);
    // The second tap on row 3 takes its mark off again, so of the taps 3, 1, 3 just row 1 remains
    // marked.
    for (int row : {3, 1, 3}) table->tableView()->tapRowAtIndexPath({0, row});
    const auto marked = table->markedLines();
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked.front(), table->keyAt(1));
}

// The deletion is recorded before the screen opens, so this covers the first read rather than a
// refresh.
TEST_F(ZVolumePotentialTest, PendingDeletionIsLeftOutAndAtrasTellsTheMenu) {
    auto line = SUP_MIRVOPDV_VOL_POT_OWN::find(41);
    ASSERT_NE(line, nullptr);
    line->delete_();
    ZVolumePotential& screen = open();
    EXPECT_EQ(screen.dProp().size(), 2u);
    EXPECT_EQ(screen.totales()[0], QStringLiteral("0,12"));
    // Dismissing twice must still give the menu a single notice.
    screen.dismissView();
    screen.dismissView();
    EXPECT_EQ(menu_.cancelar, 1);
}

// Adds what the editing gate reads: the signed-in user, the typology of P1 and the user's relation
// to it, kept in a second database. With these rows puedeEditar() is true.
class ZVolumePotentialLinesTest : public ZVolumePotentialTest {
protected:
    void SetUp() override {
        ZVolumePotentialTest::SetUp();
        set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
        joq_ = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path());
        // The rows hold the user as REP01 while the setting above says rep01, so the gate has to
        // match the two regardless of case.
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ>(joq_.db, 1, [](SUP_JOQ00PDV_JOQ& r) {
            r.setPDV("P1");
            r.setUSERID("REP01");
            r.setTIPOLOGIA("01");
        });
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ_REL>(joq_.db, 2, [](SUP_JOQ00PDV_JOQ_REL& r) {
            r.setPDV("P1");
            r.setUSERID("REP01");
            r.setRELTYP("ZPDVJE");
        });
        // The selected point of sale is one shared instance that outlives a test. It is cleared
        // and then loaded, after the rows above exist, so that it takes its values from them.
        PdVItemSeleccionado::getInstance().reset();
        PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    }
    void TearDown() override {
        // The shared selection is cleared while both databases are still open, and so leaves
        // nothing of P1 to the next test.
        PdVItemSeleccionado::getInstance().reset();
        ZVolumePotentialTest::TearDown();
        joq_.close();
    }
    testsupport::OpenDb joq_;
};

// createItem returns the message of a refusal, or nullopt when the line was made. The test goes
// through both refusals and one success, and then checks that the success alone left a pending
// object.
TEST_F(ZVolumePotentialLinesTest, CreateRefusesDuplicatesAndMissingCategoriesThenShowsTheLine) {
    ZVolumePotential& screen = open();
    ASSERT_TRUE(ZVolumePotential::puedeEditar());
    // The fields are the kind, the volume as typed, the own category, and then the competitor's
    // format and material. An own line leaves the last two empty.
    ZVolumePotential::Resultado own{ZVPLineas::kmFactDist, QStringLiteral("1.234,5"), std::string("L1"), {}, {}};
    EXPECT_EQ(screen.createItem(own), ZVPLineas::kLineaExiste);  // L1 is already billed through a distributor
    // A duplicate is judged on kind and category together: L1 exists as billed, so the same L1 as
    // parallel is a new line.
    own.tipo = ZVPLineas::kmParalelo;
    EXPECT_EQ(screen.createItem(own), std::nullopt);
    settle();
    EXPECT_EQ(screen.dProp().size(), 4u);
    // The material M1 is given but the format is not, and a competitor line needs both, so this is
    // refused as incomplete.
    ZVolumePotential::Resultado missing{ZVPLineas::kmCompetencia, QStringLiteral("5"), {}, {}, std::string("M1")};
    EXPECT_EQ(screen.createItem(missing), ZVPLineas::kFaltanCampos);
    const auto created = SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->TYPE(), "2");
    EXPECT_EQ(created[0]->VOL(), mobile::Decimal::fromText("1234.5"));
    EXPECT_EQ(created[0]->getLastOperation(), "CREATE_PDV_VOLPOT_OWN");
    // The exact sum is 2235.125, a tie between 2.235,12 and 2.235,13, and the even digit wins.
    EXPECT_EQ(screen.totales()[0], QStringLiteral("2.235,12"));  // 1000.625 + 1234.5
}

// Covers three states a line can be in when it is changed or deleted: as delivered, with an update
// already pending, and created here and never sent.
TEST_F(ZVolumePotentialLinesTest, UpdateReadsGroupedInputAndDeleteFollowsThePendingState) {
    ZVolumePotential& screen = open();
    screen.editDataAtPath(3);  // the competitor line
    // updateItem takes no row: it writes to the line last chosen with editDataAtPath. The point
    // groups thousands and the comma starts the decimals, so the text is read as 1234.5.
    screen.updateItem(QStringLiteral("1.234,5"));
    settle();
    auto comp = SUP_MIRVOPDV_VOL_POT_COMP::find(50);
    EXPECT_EQ(comp->VOL(), mobile::Decimal::fromText("1234.5"));
    EXPECT_TRUE(comp->isUpdated());  // UPDATE_PDV_VOLPOT_COMP, the class's plain update
    // The counter is kept to prove later that a further edit joins the pending change. A second
    // recorded change would move it.
    const auto counter = comp->replayCounter();
    screen.editDataAtPath(3);
    screen.updateItem(QStringLiteral("7"));  // pending already: written into the same change
    settle();
    // The line is fetched again because the object held so far was read before the second write.
    comp = SUP_MIRVOPDV_VOL_POT_COMP::find(50);
    EXPECT_EQ(comp->VOL(), mobile::Decimal(7));
    EXPECT_TRUE(comp->isUpdated());
    EXPECT_EQ(comp->replayCounter(), counter);  // no second change recorded

    // A line made on the device is needed here, because deleting one takes another path than
    // deleting a delivered one.
    ZVolumePotential::Resultado own{ZVPLineas::kmParalelo, QStringLiteral("3"), std::string("L1"), {}, {}};
    ASSERT_EQ(screen.createItem(own), std::nullopt);
    settle();
    ASSERT_EQ(screen.dProp().size(), 4u);
    // Rows: 0 b2, 1 L1, 2 B1 (parallel), 3 L1 (parallel, made here), 4 competitor.
    screen.deleteFor({4, 3, 0});
    EXPECT_EQ(screen.dProp().size(), 2u) << "at once, before the read";
    // The count is checked on both sides of this wait: the rows must leave the screen at once, and
    // the read that follows must not bring them back.
    settle();
    EXPECT_EQ(screen.dProp().size(), 2u);
    EXPECT_TRUE(screen.dComp().empty());
    // The plain deletes of the two classes.
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_OWN::find(42)->pendingChange(), u'D');
    // This line had a pending update. Deleting it turns that into a deletion, so the new volume is
    // not what remains to be sent.
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_COMP::find(50)->pendingChange(), u'D');
    // The delivered billed L1 is not pending, so a pending line with this category could only be
    // the one made above.
    for (const auto& line : SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects())
        EXPECT_NE(line->CAT_PROP(), "L1") << "the line made here is dropped, not sent";
    // What is left is 1000.5 and 0.0625, together 1000.5625, shown as 1.000,56.
    EXPECT_EQ(screen.totales()[0], QStringLiteral("1.000,56"));
}

// The same button works in two steps: the first deleteItem turns marking on, the second asks about
// the marked rows. Nothing is deleted until the question is answered.
TEST_F(ZVolumePotentialLinesTest, DeleteModeMarksRowsAndAsksBeforeDeleting) {
    ZVolumePotential& screen = open();
    ZVTData* table = screen.propias();
    screen.deleteItem();
    ASSERT_TRUE(table->tableView()->isEditing());
    // The button to leave the mode exists just while the mode is on, so its presence is checked
    // here and its absence at the end.
    ASSERT_NE(screen.cancelLine(), nullptr);
    table->tableView()->tapRowAtIndexPath({0, 3});
    saveScreenshot(*window_, QStringLiteral("volume-potential-delete-mode"));
    screen.deleteItem();
    settle();
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message(), QStringLiteral("Se eliminará 1 elemento"));
    // In this question button 0 is "Cancelar" and button 1 is "Aceptar".
    kit::AlertTestHook::tap(alerts[0], 1);
    settle();
    EXPECT_FALSE(table->tableView()->isEditing());
    EXPECT_EQ(screen.cancelLine(), nullptr);
    EXPECT_TRUE(screen.dComp().empty());
    // With its one line deleted the competitor total is a formatted zero, not an empty text.
    EXPECT_EQ(screen.totales()[1], QStringLiteral("0,00"));
}

// --- The line editor, "Modificar", the report and the dump, driven as a user does -----------------------------

void vpTap(QWidget* button) {
    // A failed ASSERT in this helper leaves the helper and not the test, so the calling test goes
    // on to its next check.
    ASSERT_NE(button, nullptr);
    const QPointF at = button->rect().center();
    const QPointF global = button->mapToGlobal(at);
    // Press and release are sent straight to the widget, with no search for what lies at that
    // point, so a covered button would still receive them. A disabled widget ignores mouse events,
    // which the test without the edit gate relies on.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    settle();
}

// The widget of a bar's button (right or left of its top item), tapped.
void vpTapBar(kit::NavigationBar* bar, bool right) {
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->topItem(), nullptr);
    kit::BarButtonItem* item = right ? bar->topItem()->rightBarButtonItem() : bar->topItem()->leftBarButtonItem();
    ASSERT_NE(item, nullptr);
    QWidget* w = bar->widgetForItem(item);
    // A bar item need not have a widget of its own. In that case its action is triggered directly,
    // which has the same effect as a tap for the tests.
    if (w)
        vpTap(w);
    else
        item->trigger();
    settle();
}

// Taps the value of the open list.
void vpChoose(ZVPItem& editor, const QString& value) {
    ASSERT_NE(editor.popOver(), nullptr);
    ASSERT_TRUE(editor.popOver()->isPopoverVisible());
    auto* list = dynamic_cast<ZVContainer*>(editor.popOver()->contentViewController());
    ASSERT_NE(list, nullptr);
    // The search is exact and case-sensitive, so "Barril" and "barril" are different choices. A
    // missing value gives -1, and the next check then prints the list that was offered.
    const int row = static_cast<int>(list->datos().indexOf(value));
    ASSERT_GE(row, 0) << value.toStdString() << " not in " << list->datos().join(',').toStdString();
    list->tableView()->tapRowAtIndexPath({0, row});
    settle();
}

// The message of the alert on top, answered with the button `index`.
QString vpAlertAndChoose(int index) {
    settle();
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    if (alerts.empty()) return QStringLiteral("<none>");
    // The text is taken before the tap, since the answer closes the alert.
    const QString message = alerts.back().message();
    kit::AlertTestHook::tap(alerts.back(), index);
    settle();
    return message;
}

// Button 0 is the first one: the single button of a message, or "Cancelar" in a question.
QString vpAlertAndClose() { return vpAlertAndChoose(0); }

// Adds to the lines fixture what is needed to drive the screen through taps: a clean alert hook,
// the monthly volumes behind the report, and a way to change the gate's inputs.
class ZVolumePotentialEditorTest : public ZVolumePotentialLinesTest {
protected:
    void SetUp() override {
        ZVolumePotentialLinesTest::SetUp();
        kit::AlertTestHook::reset();
    }
    void TearDown() override {
        // Alerts a test left open are closed before the screen goes, so that a test that failed
        // halfway does not pass its alert on to the next one.
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        kit::AlertTestHook::reset();
        ZVolumePotentialLinesTest::TearDown();
    }
    // Delivers one row of monthly volumes for a category. Months that are null or beyond the end
    // of the list are stored as null, not zero: {"10", "20"} fills months 1 and 2 and leaves the
    // other ten null.
    void monthly(std::int64_t k, const char* cat, std::vector<const char*> months) {
        testsupport::deliverRow<SUP_MIRVOPDV_VOLCAT_ACUM>(mirvo_.db, k, [&](SUP_MIRVOPDV_VOLCAT_ACUM& r) {
            r.setPDV_KEY("P1");
            r.setCATEGORY_ID(cat);
            r.setPDV1FK(10);
            // By name, as the screen reads them.
            for (std::size_t i = 0; i < 12; ++i) {
                std::optional<mobile::Decimal> v;
                if (i < months.size() && months[i]) v = mobile::Decimal::fromText(months[i]);
                // Indexes start at 0 and the columns at 1, so the first entry goes to MONTH_VOL_1
                // and the twelfth to MONTH_VOL_12.
                const std::string name = "MONTH_VOL_" + std::to_string(i + 1);
                r.setAttributeNullableDecimal(SUP_MIRVOPDV_VOLCAT_ACUM::metaData().attribute(name)->id(), v);
            }
        });
    }
    // The gate's inputs: the point of sale's typology and the user's relation to it.
    void relation(const char* typology, const char* reltyp) {
        // The same row keys as in SetUp are used, so these rows replace the earlier ones instead
        // of standing beside them.
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ>(joq_.db, 1, [&](SUP_JOQ00PDV_JOQ& r) {
            r.setPDV("P1");
            r.setUSERID("REP01");
            r.setTIPOLOGIA(typology);
        });
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ_REL>(joq_.db, 2, [&](SUP_JOQ00PDV_JOQ_REL& r) {
            r.setPDV("P1");
            r.setUSERID("REP01");
            r.setRELTYP(reltyp);
        });
        // New rows alone do not change the gate: the selected point of sale has to be cleared and
        // loaded again to take them up.
        PdVItemSeleccionado::getInstance().reset();
        PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    }
};

// Goes through the editor from an empty form to a stored line, then repeats the line to see it
// refused. The editor's rows are 0 kind, 1 container, 2 segment, 3 brand, 4 format and 5 volume,
// and each list depends on the choices above it.
TEST_F(ZVolumePotentialEditorTest, NuevaLineaThroughTheEditorAsAUserMakesIt) {
    ZVolumePotential& screen = open();
    ASSERT_TRUE(screen.createLine()->isEnabled());
    vpTap(screen.createLine());
    ZVPItem* editor = screen.createIt();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->view()->geometry(), QRect(619, 50, 400, 536));
    EXPECT_EQ(editor->nb()->shownTitle(), ZVPItem::kNuevoRegistro);
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(editor->fila(row).second, QString()) << row;

    // No kind yet: the container list is empty, the lower rows do not open.
    editor->container()->tapRowAtIndexPath({0, 1});
    settle();
    ASSERT_NE(editor->popOver(), nullptr);
    auto* empty = dynamic_cast<ZVContainer*>(editor->popOver()->contentViewController());
    ASSERT_NE(empty, nullptr);
    // The list has no data but still draws one row with the "no data" text. That row can be
    // tapped, and the tap below must not be taken as a choice.
    EXPECT_TRUE(empty->datos().isEmpty());
    EXPECT_EQ(empty->tamano(), QSize(360, 40));
    EXPECT_EQ(empty->tableView()->cellForRowAtIndexPath({0, 0})->textLabel()->text(), ZVContainer::kSinDatos);
    empty->tableView()->tapRowAtIndexPath({0, 0});
    settle();
    editor->popOver()->dismissPopover(false);
    settle();
    // Kept for comparison: if tapping row 2 opened a list, the editor would hold another popover
    // than this one.
    kit::PopoverController* before = editor->popOver();
    editor->container()->tapRowAtIndexPath({0, 2});
    settle();
    EXPECT_EQ(editor->popOver(), before);

    // Choosing a kind is what fills the container list, which was empty a moment ago.
    editor->container()->tapRowAtIndexPath({0, 0});
    settle();
    vpChoose(*editor, QStringLiteral("Paralelo"));
    EXPECT_FALSE(editor->popOver()->isPopoverVisible());
    editor->container()->tapRowAtIndexPath({0, 1});
    settle();
    auto* containers = dynamic_cast<ZVContainer*>(editor->popOver()->contentViewController());
    ASSERT_NE(containers, nullptr);
    EXPECT_EQ(containers->datos().size(), 3);  // Barril, barril, Lata: each text once
    vpChoose(*editor, QStringLiteral("Lata"));
    editor->container()->tapRowAtIndexPath({0, 2});
    settle();
    vpChoose(*editor, QStringLiteral("Premium"));
    editor->container()->tapRowAtIndexPath({0, 3});
    settle();
    vpChoose(*editor, QStringLiteral("Marca B"));
    editor->container()->tapRowAtIndexPath({0, 4});
    settle();
    saveScreenshot(*window_, QStringLiteral("volume-potential-editor-list"));
    vpChoose(*editor, QStringLiteral("33 cl"));
    EXPECT_EQ(editor->fila(4), std::make_pair(QStringLiteral("Formato:"), QStringLiteral("33 cl")));

    // "Crear" without a volume; then a letter and a lone point are refused, a pasted grouped number is taken.
    vpTapBar(editor->nb(), true);
    EXPECT_EQ(vpAlertAndClose(), ZVPLineas::kFaltanCampos);
    // The volume row opens no list: a tap puts its text field into editing.
    editor->container()->tapRowAtIndexPath({0, 5});
    ASSERT_NE(editor->volumen(), nullptr);
    EXPECT_TRUE(editor->volumen()->isEditing());
    // insertText tells whether the field took the text. A refused piece leaves the field as it
    // was, so the grouped number that follows starts from an empty field.
    EXPECT_FALSE(editor->volumen()->insertText(QStringLiteral("a")));
    EXPECT_FALSE(editor->volumen()->insertText(QStringLiteral(".")));
    EXPECT_TRUE(editor->volumen()->insertText(QStringLiteral("1.234,5")));
    saveScreenshot(*window_, QStringLiteral("volume-potential-editor-filled"));
    vpTapBar(editor->nb(), true);
    EXPECT_EQ(kit::AlertTestHook::visibleAlerts().size(), 0);
    // The editor being gone is the sign that the line was accepted. After a refusal it stays open,
    // as shown further down.
    EXPECT_EQ(screen.createIt(), nullptr);
    ASSERT_EQ(screen.dProp().size(), 4u);
    const auto created = SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects();
    // The attempt without a volume must not have stored anything, so a single pending object is
    // expected.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->CAT_PROP(), "L1");
    EXPECT_EQ(created[0]->TYPE(), "2");
    EXPECT_EQ(created[0]->VOL(), mobile::Decimal::fromText("1234.5"));
    EXPECT_EQ(screen.totals()->fila(0).second, QStringLiteral("2.235,12"));

    // The same line again is refused and the editor stays with its values; "Limpiar" empties it; "Cancelar" closes.
    vpTap(screen.createLine());
    // The first editor was closed with its line, so the pointer has to be fetched anew.
    editor = screen.createIt();
    ASSERT_NE(editor, nullptr);
    const std::pair<int, QString> choices[] = {{0, "Paralelo"}, {1, "Lata"}, {2, "Premium"}, {3, "Marca B"}, {4, "33 cl"}};
    // The rows are chosen from the top down because each list is filled from the levels above it.
    for (const auto& [row, value] : choices) {
        editor->container()->tapRowAtIndexPath({0, row});
        settle();
        vpChoose(*editor, value);
    }
    editor->container()->tapRowAtIndexPath({0, 5});
    editor->volumen()->insertText(QStringLiteral("3"));
    vpTapBar(editor->nb(), true);
    EXPECT_EQ(vpAlertAndClose(), ZVPLineas::kLineaExiste);
    // The same editor object is still open after the refusal, so the user can correct one value
    // instead of starting again.
    EXPECT_EQ(screen.createIt(), editor);
    EXPECT_EQ(editor->seleccion().formato, QStringLiteral("33 cl"));
    vpTapBar(editor->bottomBar(), false);  // "Limpiar"
    EXPECT_EQ(editor->seleccion(), ZVPItemRules::Seleccion{});
    EXPECT_EQ(editor->volumen()->text(), QString());
    vpTapBar(editor->bottomBar(), true);  // "Cancelar"
    EXPECT_EQ(screen.createIt(), nullptr);
    // Neither the refused line nor the cancelled editor added anything to the one line stored
    // before.
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects().size(), 1u);
}

// A competitor line is put together from two lists: container and format come from the format
// category F1, segment and brand from the material category M1. Making the combination the fixture
// already has shows that the choices lead back to those two ids.
TEST_F(ZVolumePotentialEditorTest, CompetitorLinesTakeTheirListsFromBothCompetitorLists) {
    ZVolumePotential& screen = open();
    vpTap(screen.createLine());
    ZVPItem* editor = screen.createIt();
    ASSERT_NE(editor, nullptr);
    editor->container()->tapRowAtIndexPath({0, 0});
    settle();
    vpChoose(*editor, QStringLiteral("Competencia"));
    editor->container()->tapRowAtIndexPath({0, 1});
    settle();
    // "Botella" alone is offered: the containers of the own categories do not mix into the
    // competitor's list.
    EXPECT_EQ(dynamic_cast<ZVContainer*>(editor->popOver()->contentViewController())->datos(), QStringList{"Botella"});
    vpChoose(*editor, QStringLiteral("Botella"));
    editor->container()->tapRowAtIndexPath({0, 2});
    settle();
    vpChoose(*editor, QStringLiteral("Estándar"));
    editor->container()->tapRowAtIndexPath({0, 3});
    settle();
    vpChoose(*editor, QStringLiteral("Rival"));
    editor->container()->tapRowAtIndexPath({0, 4});
    settle();
    vpChoose(*editor, QStringLiteral("1/3"));
    editor->container()->tapRowAtIndexPath({0, 5});
    editor->volumen()->insertText(QStringLiteral("5"));
    vpTapBar(editor->nb(), true);
    EXPECT_EQ(vpAlertAndClose(), ZVPLineas::kLineaExiste);  // F1 with M1 is there already
    // Another container type clears the levels below and keeps the volume.
    editor->container()->tapRowAtIndexPath({0, 0});
    settle();
    vpChoose(*editor, QStringLiteral("Paralelo"));
    // Going from "Competencia" to "Paralelo" switches to other lists, in which "Botella" or
    // "Rival" would mean nothing, so the four levels below are emptied. The volume does not depend
    // on the kind and stays.
    EXPECT_EQ(editor->seleccion(), (ZVPItemRules::Seleccion{ZVPItemRules::kParalelo, {}, {}, {}, {}}));
    EXPECT_EQ(editor->volumen()->text(), QStringLiteral("5"));
}

// Outside delete mode a tap on a line opens the editor for its volume only. The test saves one
// change and cancels another.
TEST_F(ZVolumePotentialEditorTest, ModificarChangesTheVolumeOfTheTappedLine) {
    ZVolumePotential& screen = open();
    kit::TableView* table = screen.propias()->tableView();
    table->tapRowAtIndexPath({0, 3});  // the competitor line, after three own lines
    settle();
    ZVPItem* editor = screen.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(screen.presentedViewController(), editor);
    EXPECT_TRUE(editor->isUpdate());
    EXPECT_EQ(editor->nb()->shownTitle(), ZVPItem::kModificarVolumen);
    // In this form the volume is row 0, not row 5 as when creating, because the kind and the four
    // levels cannot be changed.
    EXPECT_EQ(editor->fila(0).first, ZVPItem::kVolumen);
    ASSERT_NE(editor->volumen(), nullptr);
    // The field starts with the figure as the table shows it, so text inserted without clearing is
    // added to it.
    EXPECT_EQ(editor->volumen()->text(), QStringLiteral("0,12"));
    saveScreenshot(*window_, QStringLiteral("volume-potential-modificar"));
    editor->container()->tapRowAtIndexPath({0, 0});
    EXPECT_TRUE(editor->volumen()->isEditing());
    editor->volumen()->clearText();
    // Read as when creating: a point that groups no thousands is refused, pasted or typed.
    EXPECT_FALSE(editor->volumen()->insertText(QStringLiteral("1234.5")));
    // The point is a thousands separator here. "1234.5" has a single digit after it, which is no
    // group of three, whereas "1.234,5" is taken when creating a line.
    EXPECT_FALSE(editor->volumen()->insertText(QStringLiteral(".")));
    EXPECT_TRUE(editor->volumen()->insertText(QStringLiteral("12,5")));
    vpTapBar(editor->nb(), true);  // "Modificar"
    EXPECT_EQ(screen.presentedViewController(), nullptr);
    const auto comp = SUP_MIRVOPDV_VOL_POT_COMP::find(50);
    // The comma typed by the user ends up as the decimal point of the stored value: "12,5" is
    // 12.5.
    EXPECT_EQ(comp->VOL(), mobile::Decimal::fromText("12.5"));
    EXPECT_TRUE(comp->isUpdated());
    // The new volume shows in the line's own row and in the totals, with two decimals although one
    // was typed.
    EXPECT_EQ(screen.propias()->textos(3).back(), QStringLiteral("12,50"));
    EXPECT_EQ(screen.totals()->fila(1).second, QStringLiteral("12,50"));
    // The selection has to be gone so that the same line can be tapped again.
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());

    // "Cancelar" deselects the line and changes nothing.
    table->tapRowAtIndexPath({0, 1});
    settle();
    editor = screen.editor();
    ASSERT_NE(editor, nullptr);
    // Something is typed first, so that cancelling has a change to discard.
    editor->volumen()->insertText(QStringLiteral("9"));
    vpTapBar(editor->bottomBar(), true);
    EXPECT_EQ(screen.presentedViewController(), nullptr);
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_OWN::find(41)->VOL(), mobile::Decimal::fromText("1000.5"));
    // The stored volume alone would not be enough: the line must not be waiting to be sent either.
    EXPECT_FALSE(SUP_MIRVOPDV_VOL_POT_OWN::find(41)->isPending());
}

// A volume takes what its figure and the totals hold: twelve whole digits and the two decimals shown, however many
// are typed or pasted; the line then stands on one line of its column, and the totals add it exactly.
TEST_F(ZVolumePotentialEditorTest, AVolumeTakesWhatItsFigureAndTheTotalsHold) {
    ZVolumePotential& screen = open();
    screen.propias()->tableView()->tapRowAtIndexPath({0, 1});  // "Lata", 1.000,50
    settle();
    ZVPItem* editor = screen.editor();
    ASSERT_NE(editor, nullptr);
    editor->container()->tapRowAtIndexPath({0, 0});
    editor->volumen()->clearText();
    // Of the twenty digits the first twelve are kept and the rest dropped. The comma is still
    // accepted after that, and of ",999" two decimals remain.
    editor->volumen()->insertText(QStringLiteral("12345678901234567890"));
    editor->volumen()->insertText(QStringLiteral(",999"));
    EXPECT_EQ(editor->volumen()->text(), QStringLiteral("123456789012,99"));
    vpTapBar(editor->nb(), true);  // "Modificar"
    settle();
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_OWN::find(41)->VOL(), mobile::Decimal::fromText("123456789012.99"));
    EXPECT_EQ(screen.propias()->textos(1).back(), QStringLiteral("123.456.789.012,99"));
    // 123456789012.99 + 0.0625 + 0.0625, half to even; the overall total adds the competitor's 0,12.
    EXPECT_EQ(screen.totales(), (QStringList{"123.456.789.013,12", "0,12", "123.456.789.013,24"}));
    // The widest figure is on screen at this point, which is the state the layout check below has
    // to see.
    saveScreenshot(*window_, QStringLiteral("volume-potential-widest-volume"));
    std::vector<testsupport::FrameFault> faults;
    testsupport::reading_detail::checkPane(screen.view(), faults);
    // The check may report other kinds of layout fault too. This test is about figures broken over
    // two lines and passes over the rest.
    for (const auto& f : faults) EXPECT_NE(f.kind, testsupport::FrameFault::Kind::FigureWrapped) << f.widget.toStdString();
}

// The lines are read again after every change, and the read may reorder them: a volume typed for a line tapped
// before the read answered still goes to that line.
TEST_F(ZVolumePotentialEditorTest, AVolumeTypedWhileTheLinesAreReadAgainGoesToTheLineTapped) {
    ZVolumePotential& screen = open();
    ZVolumePotential::Resultado own{ZVPLineas::kmParalelo, QStringLiteral("3"), std::string("L1"), {}, {}};
    // There is deliberately no wait between this line and the tap, so that the tap falls before
    // the new rows arrive.
    ASSERT_EQ(screen.createItem(own), std::nullopt);  // its read is in flight
    ASSERT_EQ(screen.dProp().size(), 3u);
    screen.editDataAtPath(3);  // the competitor line, as the table still shows it
    settle();
    ASSERT_EQ(screen.dProp().size(), 4u);  // row 3 is now the new own line
    ZVPItem* editor = screen.editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->volumen(), nullptr);
    // The editor must still hold the competitor's 0,12. Had it gone by row number, it would show
    // the 3,00 of the line that has moved into row 3.
    EXPECT_EQ(editor->volumen()->text(), QStringLiteral("0,12"));
    editor->volumen()->clearText();
    ASSERT_TRUE(editor->volumen()->insertText(QStringLiteral("12,5")));
    vpTapBar(editor->nb(), true);  // "Modificar"
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_COMP::find(50)->VOL(), mobile::Decimal::fromText("12.5"));
    const auto created = SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects();
    ASSERT_EQ(created.size(), 1u);
    // The new line keeps its 3, which shows that the 12.5 did not go to the row's new occupant.
    EXPECT_EQ(created[0]->VOL(), mobile::Decimal(3));
    EXPECT_EQ(screen.totals()->fila(1).second, QStringLiteral("12,50"));
}

// The gate needs both inputs: the first case passes, and the two others change one of them each
// and are refused. Closed, it must disable the buttons and also stop a tap on a row and a direct
// call to changeDataView.
TEST_F(ZVolumePotentialEditorTest, WithoutTheEditGateNothingChanges) {
    struct Case {
        const char* typology;
        const char* reltyp;
        bool gate;
    };
    const Case cases[] = {{"01", "ZPDVJE", true}, {"02", "ZPDVJE", false}, {"01", "ZPDVCO", false}};
    for (const auto& c : cases) {
        // The gate's inputs are changed before the screen opens, so the screen is built with its
        // buttons in the right state.
        relation(c.typology, c.reltyp);
        ZVolumePotential& screen = open();
        ASSERT_EQ(ZVolumePotential::puedeEditar(), c.gate) << c.typology << c.reltyp;
        EXPECT_EQ(screen.createLine()->isEnabled(), c.gate);
        EXPECT_EQ(screen.deleteLine()->isEnabled(), c.gate);
        EXPECT_EQ(screen.rightButton()->isEnabled(), c.gate);
        // Tapped whether enabled or not: with the gate closed the tap must have no effect.
        vpTap(screen.createLine());
        EXPECT_EQ(screen.createIt() != nullptr, c.gate);
        // An editor that did open is cancelled, so that the tap on a row below meets the bare
        // list.
        if (screen.createIt()) vpTapBar(screen.createIt()->bottomBar(), true);
        screen.propias()->tableView()->tapRowAtIndexPath({0, 0});
        settle();
        EXPECT_EQ(screen.editor() != nullptr, c.gate);
        if (screen.editor()) vpTapBar(screen.editor()->bottomBar(), true);
        screen.changeDataView();
        EXPECT_EQ(screen.viewStatus(), c.gate ? ZVolumePotential::Vista::Informe : ZVolumePotential::Vista::Lineas);
        // The screen is closed before the next case changes the rows it was opened with.
        window_.reset();
        settle();
    }
}

// Follows the monthly volumes through the report and into the billed lines. The four categories
// cover the cases of the dump: L1 has a billed line to update, B1 has none and gets one, b2 has
// one waiting for deletion, and the empty category is skipped.
TEST_F(ZVolumePotentialEditorTest, ReportTabShowsTheMonthsAndTheDumpFillsTheBilledLines) {
    // The months run from 10 to 120 and add up to 780. The two B1 rows give 120 and 10, together
    // 130, with the null months adding nothing.
    monthly(60, "L1", {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "110", "120"});
    monthly(61, "B1", {"10", "10", "10", "10", "10", "10", "10", "10", "10", "10", "10", "10"});
    monthly(62, "B1", {"5", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "5"});
    monthly(63, "", {"99"});
    monthly(64, "b2", {"0.0625"});
    // The billed b2 line waits to be deleted; the dump brings its very volume back.
    SUP_MIRVOPDV_VOL_POT_OWN::find(42)->DELETE_PDV_VOLPOT_OWN();
    ZVolumePotential& screen = open();
    // The own lines still shown are the billed L1 and the parallel B1.
    ASSERT_EQ(screen.dProp().size(), 2u);
    EXPECT_EQ(screen.totalForAccum(), QStringList{"910,06"});  // 780 + 120 + 10 + 0.0625: the empty category left out

    vpTapBar(screen.nb(), true);  // "Informe Ventas"
    EXPECT_EQ(screen.viewStatus(), ZVolumePotential::Vista::Informe);
    EXPECT_EQ(screen.rightButton()->title(), QStringLiteral("Volumen Potencial"));
    EXPECT_FALSE(screen.propias()->view()->isVisible());
    EXPECT_FALSE(screen.createLine()->isVisible());
    EXPECT_TRUE(screen.volcado()->isVisible());
    ZVTInforme* report = screen.informe();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->view()->isVisible());
    // The totals panel follows the view: here its own figure is the sum of the months, not the sum
    // of the lines.
    EXPECT_EQ(screen.totals()->fila(0).second, QStringLiteral("910,06"));
    // Barril before barril before Lata; one row per category; B1 adds both its rows.
    ASSERT_EQ(report->distinc(), (QStringList{"B1", "b2", "L1"}));
    EXPECT_EQ(report->textos(0), (QStringList{ZVTInforme::kFacturado, "Barril", "Clásica", "Marca A", "30 l", "130,00"}));
    EXPECT_EQ(report->textos(2).back(), QStringLiteral("780,00"));
    kit::TableView* rows = report->container();
    // Tapping a row of the report opens its months and a second tap closes them. The height of the
    // row is checked each time, since the table has to make room for the months.
    EXPECT_EQ(rows->rectForRowAtIndexPath({0, 2}).height(), InformeVentasCell::kAlturaCerrada);
    rows->tapRowAtIndexPath({0, 2});
    settle();
    EXPECT_EQ(rows->rectForRowAtIndexPath({0, 2}).height(), InformeVentasCell::kAlturaAbierta);
    auto* cell = dynamic_cast<InformeVentasCell*>(rows->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->expandida());
    EXPECT_EQ(cell->scTitle()->titleForSegment(0), QStringLiteral("Enero"));
    EXPECT_EQ(cell->valoresMeses().front(), QStringLiteral("10,00"));
    EXPECT_EQ(cell->valoresMeses().back(), QStringLiteral("120,00"));
    saveScreenshot(*window_, QStringLiteral("volume-potential-report"));
    rows->tapRowAtIndexPath({0, 2});
    settle();
    EXPECT_EQ(rows->rectForRowAtIndexPath({0, 2}).height(), InformeVentasCell::kAlturaCerrada);

    // "Volcado de datos": "Cancelar" does nothing, "Aceptar" dumps and goes back to the lines.
    vpTap(screen.volcado());
    auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message(),
              QStringLiteral("Está seguro de realizar el volcado de los datos. Se modificarán los valores ya existentes"));
    kit::AlertTestHook::tap(alerts[0], 0);
    settle();
    // The pending deletion of b2 was made before the screen opened, so a count of one means the
    // cancelled dump wrote nothing.
    EXPECT_TRUE(SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects().size() == 1u);  // only the deletion
    vpTap(screen.volcado());
    alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    kit::AlertTestHook::tap(alerts[0], 1);
    settle();
    EXPECT_EQ(screen.viewStatus(), ZVolumePotential::Vista::Lineas);
    EXPECT_TRUE(screen.propias()->view()->isVisible());

    // Looks up billed lines in the database, not on the screen, and so would also find a line that
    // is stored twice or is not shown.
    const auto billed = [](const char* cat) {
        std::vector<std::shared_ptr<SUP_MIRVOPDV_VOL_POT_OWN>> out;
        for (const auto& l : SUP_MIRVOPDV_VOL_POT_OWN::findAll())
            if (l->TYPE() == "1" && l->CAT_PROP() == cat) out.push_back(l);
        return out;
    };
    const auto l1 = billed("L1");
    ASSERT_EQ(l1.size(), 1u);
    EXPECT_EQ(l1[0]->VOL(), mobile::Decimal(780));
    // L1 went from 1000.5 to 780 as an update of the delivered line, without a second line being
    // made.
    EXPECT_TRUE(l1[0]->isUpdated());
    const auto b1 = billed("B1");
    ASSERT_EQ(b1.size(), 1u) << "two rows of a category make one line";
    EXPECT_EQ(b1[0]->VOL(), mobile::Decimal(130));
    // B1 had a parallel line only. The dump works on billed lines, so it makes a new one and
    // leaves the parallel line as it was.
    EXPECT_TRUE(b1[0]->isCreated());
    const auto b2 = billed("b2");
    ASSERT_EQ(b2.size(), 1u);
    // The stored volume of b2 is 0.0625, the same as the dumped one. Taking back the deletion is
    // therefore enough, and nothing is left to send.
    EXPECT_FALSE(b2[0]->isPending()) << "the deletion is taken back";
    ASSERT_EQ(billed("").size(), 1u);  // the line without a category is left alone
    EXPECT_FALSE(billed("")[0]->isPending());
    ASSERT_EQ(screen.dProp().size(), 4u);
    // The exact sum is 910.125, a tie that goes to the even 910,12. The report showed 910,06
    // because the parallel B1 line is not part of it.
    EXPECT_EQ(screen.totals()->fila(0).second, QStringLiteral("910,12"));  // 780 + 130 + 0.0625 + 0.0625

    // A second dump records nothing more.
    const auto counter = l1[0]->replayCounter();
    // Both figures are needed: the count shows that no further line became pending, the counter
    // that the pending one was not recorded again.
    const auto pendientes = SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects().size();
    screen.dumpData();
    settle();
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects().size(), pendientes);
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_OWN::find(41)->replayCounter(), counter);
}

// Each write of the lines that the database refuses is told, and the screen shows the lines as they are stored.
TEST_F(ZVolumePotentialEditorTest, AWriteOfTheLinesTheDatabaseRefusesIsTold) {
    // Without monthly volumes the dump would have nothing to write and so nothing to be refused.
    // L1 gets 30 here against its stored 1000.5.
    monthly(60, "L1", {"10", "20"});
    const struct {
        const char* name;
        std::function<void(ZVolumePotential&)> write;
    } cases[] = {
        {"new line",
         [](ZVolumePotential& screen) {
             ZVolumePotential::Resultado own{ZVPLineas::kmParalelo, QStringLiteral("3"), std::string("L1"), {}, {}};
             ASSERT_EQ(screen.createItem(own), std::nullopt);
         }},
        {"volume",
         [](ZVolumePotential& screen) {
             screen.editDataAtPath(3);
             screen.updateItem(QStringLiteral("7"));
         }},
        {"deletion",
         [](ZVolumePotential& screen) {
             // The two rows lie in different tables, the competitor's and the own lines'. Even so
             // a single message is expected for the whole deletion.
             screen.deleteFor({3, 0});
         }},
        {"dump", [](ZVolumePotential& screen) { screen.dumpData(); }},
    };
    using Kind = testsupport::RefusedWrites::Kind;
    // From here on inserts, updates and deletes on the two line tables are refused. The rows the
    // cases need must be delivered before this object is made.
    const testsupport::RefusedWrites refused(
        *mirvo_.db, {SUP_MIRVOPDV_VOL_POT_OWN::metaData().table(), SUP_MIRVOPDV_VOL_POT_COMP::metaData().table()},
        {Kind::Insert, Kind::Update, Kind::Delete});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZVolumePotential& screen = open();
        // Counted before the write, so that the screen can be compared with the same number
        // afterwards: a line shown in advance or removed in advance has to be put right again.
        const auto lines = screen.dProp().size() + screen.dComp().size();
        c.write(screen);
        settle();
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first().title(), QStringLiteral("Error"));
        EXPECT_EQ(alerts.first().message(), PointOfSaleWrites::kVolumeBlocked);
        kit::AlertTestHook::tap(alerts.first(), 0);
        // A refused write must not leave a pending change behind, or it would be sent later
        // although the user was told it had failed.
        EXPECT_TRUE(SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects().empty());
        EXPECT_TRUE(SUP_MIRVOPDV_VOL_POT_COMP::getPendingObjects().empty());
        EXPECT_EQ(screen.dProp().size() + screen.dComp().size(), lines) << "the lines as stored";
        window_.reset();
        shelltest::pump();
    }
}

// Closing the screen writes the pending changes to the log from a background thread. The same
// closing is run twice, once with the server connected and once without. The network stays on WiFi
// in both, so the difference comes from the server's status alone.
TEST_F(ZVolumePotentialEditorTest, ClosingLogsThePendingLineChangesInTheBackground) {
    auto services = std::make_shared<shelltest::FakeServices>();
    AppServices::install(services);
    auto network = std::make_shared<foundation::Reachability>(std::make_shared<foundation::NotificationCenter>());
    network->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
    ZNetworkUtils::setReachability(network);
    std::mutex mutex;
    std::vector<std::string> lines;
    // The sink may be called from the background thread while the test reads, so the list of lines
    // is guarded by the mutex.
    const int sink = mobile::Logger::shared().addSink([&](mobile::LogLevel, const std::string& line) {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    });
    const auto closeAndRead = [&](int status) {
        services->status = status;
        {
            // The lock is held in a block of its own and released before the screen starts,
            // because the sink takes the same mutex for every line logged.
            std::lock_guard lock(mutex);
            lines.clear();
        }
        // Presented over a screen, as the menu presents it.
        window_ = std::make_unique<kit::Window>();
        window_->show();
        auto* base = new kit::ViewController;
        window_->setRootViewController(base);
        auto* screen = new ZVolumePotential(QStringLiteral("P1"));
        screen->setMaster(&menu_);
        base->presentViewController(screen, false);
        settle();
        // Row 0 is the billed b2 line. In the second run it already has its update pending from
        // the first.
        screen->editDataAtPath(0);
        settle();
        if (screen->editor()) vpTapBar(screen->editor()->nb(), true);  // the same volume, recorded as an update
        vpTapBar(screen->nb(), false);                                 // "Atrás"
        settle();
        // Closing returns before the log is written. Reading without this wait could find the list
        // empty.
        EXPECT_TRUE(foundation::waitForBackgroundThreads(std::chrono::seconds(5)));
        std::lock_guard lock(mutex);
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        window_.reset();
        settle();
        return all;
    };
    const std::string online = closeAndRead(AppServices::kStatusConnected);
    EXPECT_NE(online.find("Hay 1 operaciones VOL_OWN pendientes"), std::string::npos) << online;
    // Both kinds of line are reported when connected: the own update is counted, and the absence
    // of competitor changes is stated in words.
    EXPECT_NE(online.find("No hay operaciones VOL_COMP pendientes."), std::string::npos) << online;
    EXPECT_NE(online.find(std::string(59, '-')), std::string::npos);
    const std::string offline = closeAndRead(AppServices::kStatusDisconnected);
    EXPECT_NE(offline.find("No se puede conectar con el servidor, las operaciones pendientes no se han enviado."),
              std::string::npos)
        << offline;
    // Without a server the closing tells that the changes were not sent and does not go on to list
    // them.
    EXPECT_EQ(offline.find("VOL_OWN"), std::string::npos);
    // The sink refers to the mutex and list of this function, so it has to be removed before they
    // go out of scope. The services and the network state are shared by the whole process and are
    // put back as well.
    mobile::Logger::shared().removeSink(sink);
    AppServices::install(nullptr);
    ZNetworkUtils::setReachability(nullptr);
}

// The lines marked for deletion while a synchronization ends under them: the marks stay on their lines wherever
// those now sort, a line the run removed takes its mark, and "Aceptar" deletes exactly the marked lines. A run that
// ends while the question is open leaves it as asked: the answer deletes what is left and says what had gone.
TEST_F(ZVolumePotentialEditorTest, MarksStayOnTheirLinesThroughASynchronizationEnd) {
    // Enough lines to scroll: ten more billed ones, sorted after the fixture's.
    for (int i = 0; i < 10; ++i) {
        // The container "Zumo" sorts after "Lata", so these ten lines take rows 2 to 11 and push
        // the parallel and the competitor line further down.
        const std::string id = "Z" + std::to_string(i);
        own(60 + i, id.c_str(), "Zumo", "Clásica", "Marca Z", "1 l");
        ownLine(70 + i, "1", id.c_str(), "1");
    }
    using Kind = VolumePotentialModel::Kind;
    // A line is known by its kind and its row key, not by its place in the table. The kind is
    // needed because own and competitor lines come from two tables, each with its own keys.
    const ZVTData::LineKey l41{Kind::Own, 41}, l42{Kind::Own, 42}, l50{Kind::Competitor, 50};
    struct Case {
        const char* name;
        std::function<void()> underneath;  // what the run delivers while the lines are marked
        // The marked lines that are still there at the end, own lines before competitor lines, in
        // the order the sort below gives.
        std::vector<ZVTData::LineKey> deleted;
        QString question;
        bool whileAsked = false;  // the run ends with the question open
        QString told;             // what the answer tells after the deletion; empty: nothing
    };
    const auto removeComp = [this] {
        // The row is removed as delivered data, the way a synchronization does it, so it is gone
        // at once and leaves no pending deletion.
        mobile::DeliveredRows rows(mirvo_.db, SUP_MIRVOPDV_VOL_POT_COMP::metaData());
        rows.remove({mobile::Value(std::int64_t{50})});
        rows.commit();
    };
    const auto newFirst = [this] {
        // "Agua" comes before "barril", so every other line moves down by one and a mark kept by
        // row number would end up on the wrong line.
        own(80, "A0", "Agua", "Clásica", "Marca A", "1 l");  // sorts before every other billed line
        ownLine(81, "1", "A0", "4");
    };
    // The last case leaves its new line: the rows of the cases before it are the fixture's.
    const Case cases[] = {
        {"nothing changed", [] {}, {l41, l50}, QStringLiteral("Se eliminarán 2 elementos")},
        {"a marked line removed", removeComp, {l41}, QStringLiteral("Se eliminará 1 elemento")},
        {"a marked line removed under the question",
         removeComp,
         {l41},
         QStringLiteral("Se eliminarán 2 elementos"),
         true,
         QStringLiteral("Se ha eliminado 1 de 2 elementos; 1 ya no estaba en el dispositivo.")},
        {"a new line sorted first", newFirst, {l41, l50}, QStringLiteral("Se eliminarán 2 elementos")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVolumePotential& screen = open();
        ZVTData* table = screen.propias();
        kit::TableView* view = table->tableView();
        // Thirteen own lines and one competitor line. The count also shows that the case before
        // restored what it had changed.
        ASSERT_EQ(view->numberOfRowsInSection(0), 14);
        screen.deleteItem();
        // Rows: 0 b2 (42), 1 L1 (41), 2..11 the Z lines, 12 B1 (40), 13 the competitor line (50).
        view->setContentOffset({0, 1000});
        settle();
        view->tapRowAtIndexPath({0, 13});
        // Scrolled back near the top but not fully, so that the first line is cut and the check of
        // the scroll position has an offset other than zero to preserve.
        view->setContentOffset({0, 40});
        settle();
        view->tapRowAtIndexPath({0, 1});
        // The marks are given in the order of the taps, the competitor line first. The deleted
        // lines further down are sorted before they are compared.
        ASSERT_EQ(table->markedLines(), (std::vector<ZVTData::LineKey>{l50, l41}));
        // Measures how far the top of the view lies below the top of the b2 line, wherever that
        // line now is. When a new line is put before it, the scroll offset has to grow by the
        // height of that row for this distance to stay equal.
        const auto intoTop = [&] { return view->contentOffset().y() - view->rectForRowAtIndexPath({0, table->rowOf(l42)}).y(); };
        const int into = intoTop();
        // In this case the question is on screen before the line disappears, so it asks about 2
        // elements although one will be gone by the time it is answered.
        if (c.whileAsked) screen.deleteItem();
        c.underneath();
        // Reports the end of a synchronization for the package. On this notice the screen reads
        // its lines again.
        shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("MIRVO:1.0")}});
        settle();
        // The place: the line at the top stays there, as far into it as before.
        EXPECT_EQ(intoTop(), into);
        // The marks drawn are on the marked lines, where those are now.
        std::set<int> drawn, expected;
        for (const kit::IndexPath& p : view->indexPathsForSelectedRows()) drawn.insert(p.row);
        // For a line that was removed there is no row left to expect, and so its mark must not
        // have passed to the line now in its place.
        for (const auto& key : c.deleted) expected.insert(table->rowOf(key));
        EXPECT_EQ(drawn, expected);
        if (!c.whileAsked) screen.deleteItem();
        EXPECT_EQ(vpAlertAndChoose(1), c.question);
        EXPECT_EQ(vpAlertAndClose(), c.told.isEmpty() ? QStringLiteral("<none>") : c.told);
        std::vector<ZVTData::LineKey> deleted;
        // Just the lines waiting for deletion are collected, so a line deleted without having been
        // marked would show up here as an extra key.
        for (const auto& l : SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects())
            if (l->pendingChange() == u'D') deleted.push_back({Kind::Own, l->surrogateKey()});
        for (const auto& l : SUP_MIRVOPDV_VOL_POT_COMP::getPendingObjects())
            if (l->pendingChange() == u'D') deleted.push_back({Kind::Competitor, l->surrogateKey()});
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(deleted, c.deleted);
        // The next case starts from the fixture's lines.
        window_.reset();
        // The screen is closed before the changes are undone, so that it does not react to them.
        settle();
        for (const auto& l : SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects()) l->cancelPending();
        for (const auto& l : SUP_MIRVOPDV_VOL_POT_COMP::getPendingObjects()) l->cancelPending();
        // Two of the cases remove the competitor line as delivered data, which cancelling pending
        // changes cannot bring back, so it is delivered again under the same key.
        compLine(50, "M1", "F1", "0.12");
    }
}

}  // namespace
