// The action screens as a user sees them over package databases filled as a synchronization delivers them: the
// action detail and its header, the activation status view and its searches, the filter form's open lists and
// sizes, the comment tabs, the chooser, and the actions list with its search and filter.
#include "app/actions/AccionTextos.h"
#include "app/actions/ZAComentario.h"
#include "app/actions/ZAEstado.h"
#include "app/actions/ZAFiltroEstado.h"
#include "app/actions/ZAListaActivaciones.h"
#include "app/actions/ZAMFormato.h"
#include "app/actions/ZASelector.h"
#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZAccionPrincipal.h"
#include "app/actions/ZAgrupAccion.h"
#include "app/actions/ZCabeceraAccion.h"
#include "app/actions/ZCeldaAccionCell.h"
#include "app/actions/ZContenedorAcciones.h"
#include "app/actions/ZFiltroAccion.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ShellTestSupport.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/controls/TextField.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/FrameCheck.h"
#include "support/HeldRead.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"

#include "SUP_CMKTACTION_CHORECA_DATA.h"
#include "SUP_CMKTACTION_COMMENTS_DATA.h"
#include "SUP_CMKTACTION_PROD_DATA.h"
#include "SUP_CMKTACTION_STATUS_CUST.h"
#include "SUP_CMKTACTION_TYPE_CUST.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD_STATUS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_HEAD.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cmath>
#include <set>

namespace {

using shelltest::pump;
using shelltest::saveScreenshot;
using shelltest::settle;
using shelltest::settleUntil;

// A cell asked of a data source directly belongs to the caller, as it would to the table.
std::unique_ptr<kit::TableViewCell> owned(kit::TableViewCell* cell) { return std::unique_ptr<kit::TableViewCell>(cell); }

// Two fresh package databases filled before each test, and the navigation stack that holds the
// screen under test. Tests change rows through the same helpers SetUp uses: the number given first
// is the row's key within its table, and delivering a key again replaces that row's values, which
// is how the changes of a synchronization are played.
class ActionScreensTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        instant_ = std::make_unique<kit::Animation::Instant>();
        cmkt_ = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(dir_.path());
        mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        code<SUP_CMKTACTION_TYPE_CUST>(1, [](auto& r) { r.setACTION_TYPE("T1"), r.setTYPE_DESCR("Degustación"); });
        code<SUP_CMKTACTION_TYPE_CUST>(2, [](auto& r) { r.setACTION_TYPE("T2"), r.setTYPE_DESCR("Visibilidad"); });
        code<SUP_CMKTACTION_STATUS_CUST>(3, [](auto& r) { r.setACTION_STS_COD("S1"), r.setACTION_STS_DESC("Activa"); });
        code<SUP_CMKTACTION_STATUS_CUST>(4, [](auto& r) { r.setACTION_STS_COD("S2"), r.setACTION_STS_DESC("Cerrada"); });
        code<SUP_CMKTLEAD_STATUS_CUST>(5, [](auto& r) { r.setLEAD_STS_COD("E1"), r.setLEAD_STS_DESC("Abierta"); });
        code<SUP_CMKTLEAD_STATUS_CUST>(6, [](auto& r) { r.setLEAD_STS_COD("E2"), r.setLEAD_STS_DESC("Implementada"); });
        // Channels live in the other package, so they go to mirvo_ directly: code() writes to
        // cmkt_.
        testsupport::deliverRow<SUP_MIRVOHORECA_CHANNEL_CUST>(mirvo_.db, 7, [](auto& r) {
            r.setHORECA_COD("01");
            r.setHORECA_DESC("Bares");
        });
        testsupport::deliverRow<SUP_MIRVOHORECA_CHANNEL_CUST>(mirvo_.db, 8, [](auto& r) {
            r.setHORECA_COD("02");
            r.setHORECA_DESC("Restaurantes");
        });
        // A1: two channels (one unknown), two products, three comment lines, four leads; A2: nothing.
        action(10, "A1", "Cerveza en terraza", "T1", "S1", "X");
        // T9 is in no type list, so A2's type reads as empty. A2 also has no children, which makes
        // it the case for a header without channels, quota or comments and for a status view
        // without activations.
        action(11, "A2", "Nueva carta", "T9", "S2", "");
        child<SUP_CMKTACTION_CHORECA_DATA>(20, [](auto& c) { c.setACTIONFK(10), c.setACTION_ID("A1"), c.setHORECA_COD("01"); });
        // Channel 77 is not delivered and shows as "Sin descripción"; the channel row itself still
        // counts for the header's height.
        child<SUP_CMKTACTION_CHORECA_DATA>(21, [](auto& c) { c.setACTIONFK(10), c.setACTION_ID("A1"), c.setHORECA_COD("77"); });
        child<SUP_CMKTACTION_PROD_DATA>(22, [](auto& p) {
            p.setACTIONFK(10), p.setACTION_ID("A1"), p.setPRODUCT_ID("P1"), p.setPRODUCT_DESCR("Aurora Clásica");
        });
        // An empty product id still makes an entry in the brands screen, with an empty detail
        // text.
        child<SUP_CMKTACTION_PROD_DATA>(
            23, [](auto& p) { p.setACTIONFK(10), p.setACTION_ID("A1"), p.setPRODUCT_ID(""), p.setPRODUCT_DESCR(""); });
        // The two DESC lines, numbered 00 and 01, are read back joined by a blank as "Primera
        // línea. Segunda línea." No ZRES line exists, so that kind reads as an empty string.
        comment(24, "A1", "DESC", "00", "Primera línea.");
        comment(25, "A1", "DESC", "01", "Segunda línea.");
        comment(26, "A1", "ZAMS", "00", "Para los MAs.");
        child<SUP_CMKTACTION_QUOTA_DATA>(27, [](auto& q) {
            q.setACTIONFK(10), q.setACTION_ID("A1"), q.setBU_PARTNER("REP01"), q.setQUOTA_PLAN(10), q.setQUOTA_ASIG(3),
                q.setQUOTA_IMPL(2);
        });
        // The "X" marks the standard address, the one the activation rows show. P02 has a second
        // address without the mark that must not appear, and P03 has none marked, so its row reads
        // "Ubicación desconocida".
        pdv("P01", "Bar Sol", {{"X", "CL", "MAYOR", "12", "MADRID"}});
        pdv("P02", "Mesón del Barrio", {{"X", "AV", "PAZ", "3", "VIGO"}, {"", "CL", "SOL", "1", "VIGO"}});
        pdv("P03", "Café Central", {{"", "CL", "ANCHA", "4", "LEÓN"}});
        lead(30, "L1", "A1", "P02", "E1");
        lead(31, "L2", "A1", "P01", "E2");
        lead(32, "L3", "A1", "P03", "E1");
        // P99 has no head row and E7 no status row: L4 is listed by its own description, after the
        // named ones, and its status text is empty.
        lead(33, "L4", "A1", "P99", "E7");
    }
    // Background reads work on the two databases, so they are waited for before close(). The
    // detail holder goes first, the first pump() runs what its destruction left queued, and the
    // second runs what the finished threads sent back to the main thread.
    void TearDown() override {
        detailHolder_.reset();
        pump();
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        pump();
        mirvo_.close();
        cmkt_.close();
        instant_.reset();
        apptest::SettingsTest::TearDown();
    }

    // Delivers one row of a value list to cmkt_; fill sets its columns. Keys are separate for each
    // table, so a type and a lead status can both have key 5.
    template <class T, class Fill>
    void code(std::int64_t k, Fill fill) {
        testsupport::deliverRow<T>(cmkt_.db, k, [&](T& r) { fill(r); });
    }
    // Delivers a row that hangs from an action. The fill must set ACTIONFK to the action's row
    // key, 10 for A1, as well as ACTION_ID; nothing here links the two by itself.
    template <class T, class Fill>
    void child(std::int64_t k, Fill fill) {
        testsupport::deliverRow<T>(cmkt_.db, k, [&](T& r) { fill(r); });
    }
    void action(std::int64_t k, const char* id, const char* name, const char* type, const char* status, const char* ant) {
        testsupport::deliverRow<SUP_CMKTACTION>(cmkt_.db, k, [&](SUP_CMKTACTION& a) {
            a.setACTION_ID(id);
            a.setDESCRIPTION(std::string(name));
            a.setACTION_TYPE(std::string(type));
            a.setSTATUS(std::string(status));
            a.setTYPE_DETAIL("D1");
            a.setACCION_ANT(ant);
            a.setPRODUCT_ID("");
            a.setPRODUCT_TXT("");
            // The start date comes from the key: 10 gives 1 March, 11 gives 2 March, so a higher
            // key starts later and comes earlier in the actions list. Keys below 10 would give no
            // valid day. No end date is set, which the header and chooser tests count on.
            a.setPLANNED_START_DATE(mobile::Date(2026, 3, static_cast<int>(k - 9)));
            a.setUNIT_COST(mobile::Decimal::fromText("12.75"));
            a.setUNIT_COST_CURRENCY(std::string("EUR"));
        });
    }
    void comment(std::int64_t k, const char* id, const char* kind, const char* ind, const char* text) {
        child<SUP_CMKTACTION_COMMENTS_DATA>(k, [&](auto& c) {
            // Fixed to A1's row key, so this helper serves A1's texts alone.
            c.setACTIONFK(10);
            c.setACTION_ID(id);
            c.setTEXTID(kind);
            c.setIND(ind);
            c.setTEXT(std::string(text));
        });
    }
    struct Address {
        const char *standard, *type, *street, *number, *city;
    };
    void pdv(const char* key, const char* name, const std::vector<Address>& addresses) {
        // Static, so the keys keep rising through the whole test program. Heads and addresses draw
        // from the same counter, which starts above the small keys set by hand.
        static std::int64_t k = 100;
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo_.db, ++k, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(key);
            h.setNAME(std::string(name));
            h.setFLAG_WF("");
            h.setHORECA_TXT("");
            h.setFRENTE_TXT("");
        });
        int n = 0;
        for (const auto& a : addresses)
            testsupport::deliverRow<SUP_MIRVOPDV_ADDRESS>(mirvo_.db, ++k, [&](SUP_MIRVOPDV_ADDRESS& d) {
                d.setBP_NUMBER(key);
                d.setADDRNUMBER(std::to_string(++n));
                d.setSTANDARDADDRESS(std::string(a.standard));
                d.setSTREET_TYPE(std::string(a.type));
                d.setSTREET(std::string(a.street));
                d.setNUMBER(std::string(a.number));
                d.setCITY(std::string(a.city));
            });
    }
    // OBJ_REF carries the action's id and BP_NUMBER the point of sale's key. Without desc the text
    // is built from the id, as in "Activación L4"; passing one with an existing key changes that
    // activation's text, as a synchronization would.
    void lead(std::int64_t k, const char* id, const char* action, const char* bp, const char* status,
              const std::string& desc = {}) {
        testsupport::deliverRow<SUP_CMKTLEAD>(cmkt_.db, k, [&](SUP_CMKTLEAD& l) {
            l.setLEAD_ID(id);
            l.setOBJ_REF(std::string(action));
            l.setBP_NUMBER(std::string(bp));
            l.setSTATUS(std::string(status));
            l.setLEAD_DESC(desc.empty() ? std::string("Activación ") + id : desc);
        });
    }

    // A screen in a navigation stack on screen, as the detail column holds it.
    template <class Screen>
    Screen* show(Screen* screen, QSize size = QSize(704, 748)) {
        // The column has its size before the screen loads its view in it.
        nav_ = std::make_unique<kit::NavigationController>();
        nav_->view()->resize(size);
        nav_->view()->show();
        // The stack has no parent controller to announce it, so after the push its appearance is
        // begun and ended by hand, without animation.
        nav_->pushViewController(screen, false);
        nav_->beginAppearanceTransition(true, false);
        nav_->endAppearanceTransition();
        // The screens read through the worker: under load a few rounds of events do not bring the rows.
        settle();
        return screen;
    }

    // What the user types into the quick search to make its text `text`: the letters after what stays taken back one
    // by one, then the new ones typed.
    static void typeSearch(ZAccionPrincipal& list, const QString& text) {
        kit::TextField* field = list.barraBusqueda()->searchField();
        field->becomeFirstResponder();
        // From "cat" to "c" the common start is 1 letter: two are deleted and none typed. From an
        // empty field to "cat" three are typed. The field thus goes through each step between the
        // two texts, not just the last one.
        int common = 0;
        while (common < field->text().size() && common < text.size() && field->text()[common] == text[common]) ++common;
        while (field->text().size() > common) field->deleteBackward();
        for (QChar ch : text.mid(common)) field->insertText(QString(ch));
        pump();
    }

    // The activation status view of `action`, shown, fed by an action detail the fixture holds.
    ZAEstado* shownStatusView(const QString& action) {
        // The status view reads its activations through the detail, so the detail has to stay
        // alive beside it: the holder owns it while the view itself goes into nav_.
        // mostrarDetalleAccion() comes before setDataSource(), so the source already knows its
        // action when the view first asks.
        auto* detail = new ZAccionDetalle();
        detail->mostrarDetalleAccion(action);
        detailHolder_ = std::make_unique<kit::NavigationController>(detail);
        auto* status = new ZAEstado();
        status->setDataSource(detail);
        show(status);
        return status;
    }
    std::unique_ptr<kit::NavigationController> detailHolder_;

    static QStringList rowTitles(kit::TableView* t) {
        QStringList out;
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r) {
                // The table has cells for the rows in view, so each row is scrolled there before
                // it is asked for; "?" stands for a row that still has none. The scroll is a side
                // effect: the table is left at its last row, which matters to a test that checks
                // offsets.
                t->scrollToRowAtIndexPath(kit::IndexPath::forRow(r, s), kit::TableViewScrollPosition::Middle, false);
                auto* cell = t->cellForRowAtIndexPath(kit::IndexPath::forRow(r, s));
                out << (cell ? cell->textLabel()->text() : QStringLiteral("?"));
            }
        return out;
    }

    std::unique_ptr<kit::Animation::Instant> instant_;
    testsupport::OpenDb cmkt_, mirvo_;
    // Replaced by each show(), which lets go of the previous stack and its screens. The tests that
    // build a column in a loop reset it themselves, before the column and the detail their screens
    // refer to are gone.
    std::unique_ptr<kit::NavigationController> nav_;
};

// --- action detail and header ------------------------------------------------------------------------------------------

TEST_F(ActionScreensTest, DetailHeaderTextsHeightsAndQuota) {
    auto* detail = show(new ZAccionDetalle());
    kit::TableView* t = detail->tableView();
    EXPECT_TRUE(detail->navigationItem()->hidesBackButton()) << "no action: back button hidden";
    EXPECT_FALSE(detail->cabecera()) << "no action: empty rows";

    detail->mostrarDetalleAccion(QStringLiteral("A1"));
    // The detail's data arrives from a worker, so the header is waited for and not assumed to be
    // there after mostrarDetalleAccion().
    ASSERT_TRUE(settleUntil([detail] { return detail->leida() && detail->cabecera(); }));
    // 440 without channels, 50 more once there are some and 50 for each of A1's two: 590.
    EXPECT_EQ(detail->heightForRowAtIndexPath(t, kit::IndexPath::forRow(0, 0)), 440 + 50 + 2 * 50);
    // The quota rows lie below the row's height: the header scrolls down to them.
    kit::TableView* h0 = detail->cabecera()->tableView();
    EXPECT_TRUE(h0->isScrollEnabled());
    // Row 4 of section 3 is the cost, the last quota row; with channels present the quota is the
    // fourth section.
    const kit::IndexPath cost = kit::IndexPath::forRow(4, 3);
    h0->scrollToRowAtIndexPath(cost, kit::TableViewScrollPosition::Bottom, false);
    EXPECT_TRUE(h0->indexPathsForVisibleRows().contains(cost));
    ZCabeceraAccion* header = detail->cabecera();
    kit::TableView* h = header->tableView();
    ASSERT_EQ(h->numberOfSections(), 4);
    // owned() deletes the cell at the end of the return expression, after the text has been copied
    // out.
    auto detailText = [&](int s, int r) {
        return owned(header->celdaParaFila(kit::IndexPath::forRow(r, s)))->detailTextLabel()->text();
    };
    auto text = [&](int s, int r) { return owned(header->celdaParaFila(kit::IndexPath::forRow(r, s)))->textLabel()->text(); };
    EXPECT_EQ(detailText(0, 0), QStringLiteral("Degustación"));
    EXPECT_EQ(detailText(0, 1), QStringLiteral("01/03/2026"));
    EXPECT_EQ(detailText(0, 2), QString()) << "no end date";
    EXPECT_EQ(detailText(0, 3), QStringLiteral("Activa"));
    EXPECT_EQ(detailText(1, 0), QString()) << "a detail type missing from its list";
    EXPECT_EQ(text(2, 0), QStringLiteral("Bares"));
    EXPECT_EQ(text(2, 1), QStringLiteral("Sin descripción"));
    const QStringList quota{detailText(3, 0), detailText(3, 1), detailText(3, 2), detailText(3, 3), detailText(3, 4)};
    EXPECT_EQ(quota, (QStringList{"10", "5", "3", "2", "12,75 EUR"}));
    saveScreenshot(*nav_->view(), QStringLiteral("actions_detail"));

    // The same detail is given another action: the header must lose the channel section and its
    // height, 590 becoming 440, with nothing of A1 left behind.
    detail->mostrarDetalleAccion(QStringLiteral("A2"));
    ASSERT_TRUE(settleUntil([detail] { return detail->leida() && detail->cabecera(); }));
    ASSERT_EQ(detail->cabecera()->tableView()->numberOfSections(), 3);
    EXPECT_EQ(detail->heightForRowAtIndexPath(t, kit::IndexPath::forRow(0, 0)), 440);
    EXPECT_EQ(owned(detail->cabecera()->celdaParaFila(kit::IndexPath::forRow(0, 0)))->detailTextLabel()->text(), QString())
        << "a type missing from its list";
    // Asked for by quota row and not by index path, as the quota moves from section 3 to section 2
    // when there are no channels. UNIT_COST is set on A2, yet without a quota record its text is
    // empty.
    EXPECT_EQ(owned(detail->cabecera()->celdaParaCupo(4))->detailTextLabel()->text(), QString())
        << "no quota record: no cost either";
    EXPECT_EQ(detail->lecturaComentario()(QStringLiteral("DESC")), QString());

    detail->mostrarDetalleAccion(QStringLiteral("A1"));
    // Back on A1, the reader is used without waiting for the header: it answers for the action
    // just set.
    EXPECT_EQ(detail->lecturaComentario()(QStringLiteral("DESC")), QStringLiteral("Primera línea. Segunda línea."));
    EXPECT_EQ(detail->lecturaComentario()(QStringLiteral("ZRES")), QString());
}

TEST_F(ActionScreensTest, CompactCopyMarksItsGroupingAndReplacesTheGroupingScreen) {
    // The detail column: the home pane, the full detail, the open grouping.
    kit::NavigationController column(new kit::ViewController());
    column.view()->resize(704, 748);
    column.view()->show();
    auto* full = new ZAccionDetalle();
    column.pushViewController(full, false);
    full->mostrarDetalleAccion(QStringLiteral("A1"));
    column.pushViewController(full->pantallaAgrupacion(ZAgrupAccion::Agrupacion::MarcaFormato), false);

    // The compact copy sits in its own stack, 320 wide, and drives the other one: cDetalle() tells
    // it which column its groupings open in, and marcarAgrupacion() which grouping is open there
    // already.
    auto* copy = show(new ZAccionDetalle(), QSize(320, 748));
    copy->mostrarPrincipalAccion(QStringLiteral("A1"));
    copy->cDetalle(&column);
    copy->marcarAgrupacion(kit::IndexPath::forRow(0, 0));
    copy->tableView()->reloadData();
    pump();
    EXPECT_FALSE(copy->navigationItem()->hidesBackButton());
    EXPECT_EQ(copy->heightForRowAtIndexPath(copy->tableView(), kit::IndexPath::forRow(0, 0)), 280);
    EXPECT_EQ(copy->heightForHeaderInSection(copy->tableView(), 0), 80);
    ASSERT_TRUE(copy->agrupacion());
    kit::TableView* groups = copy->agrupacion()->tableView();
    // A marked grouping loses its arrow, the sign that a tap would open something.
    auto marked = owned(copy->agrupacion()->cellForRowAtIndexPath(groups, kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(marked->accessoryType(), kit::TableViewCellAccessoryType::None);
    EXPECT_EQ(owned(copy->agrupacion()->cellForRowAtIndexPath(groups, kit::IndexPath::forRow(0, 1)))->accessoryType(),
              kit::TableViewCellAccessoryType::DisclosureIndicator);

    groups->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    EXPECT_EQ(column.viewControllers().size(), 3) << "tapping the marked grouping only deselects it";
    // The screen on top is exchanged, not stacked: home pane, detail and comments make three
    // again, and the mark moves to section 2.
    copy->navegacionAIndex(kit::IndexPath::forRow(0, 2));
    pump();
    ASSERT_EQ(column.viewControllers().size(), 3);
    EXPECT_TRUE(qobject_cast<ZAComentario*>(column.topViewController())) << "the comments replace the brands";
    EXPECT_EQ(copy->agrupacionMarcada(), kit::IndexPath::forRow(0, 2));
}

// From the actions list, each grouping of the detail opens its own screen in the detail column on the first
// tap, whether the action is new (A2) or not (A1); the compact copy marks it, so tapping it again changes nothing.
TEST_F(ActionScreensTest, EachGroupingOpensItsScreenOnTheFirstTapForNewAndOldActions) {
    using Opens = bool (*)(kit::ViewController*);
    // A grouping's section decides its screen: 0 brands, 1 activations, 2 comments. The checks are
    // captureless lambdas, which convert to plain function pointers and so fit in one vector.
    const std::vector<std::pair<int, Opens>> groupings = {
        {0, [](kit::ViewController* v) { return qobject_cast<ZAMFormato*>(v) != nullptr; }},
        {1, [](kit::ViewController* v) { return qobject_cast<ZAEstado*>(v) != nullptr; }},
        {2, [](kit::ViewController* v) { return qobject_cast<ZAComentario*>(v) != nullptr; }},
    };
    for (const char* id : {"A1", "A2"})
        for (const auto& [section, opens] : groupings) {
            SCOPED_TRACE(std::string(id) + " grouping " + std::to_string(section));
            kit::NavigationController column(new kit::ViewController());
            column.view()->resize(704, 748);
            column.view()->show();
            auto* full = new ZAccionDetalle();
            column.pushViewController(full, false);
            // The list is built with the full detail, so a tap on a row fills that detail in the
            // column and also puts a compact copy on the list's own stack, nav_.
            auto* list = show(new ZAccionPrincipal(full), QSize(320, 704));
            settle();
            ASSERT_TRUE(list->acciones());
            // The row is looked up by id because the list runs from the latest start: A2 comes
            // first, A1 second.
            int row = 0;
            while (row < static_cast<int>(list->acciones()->size()) && list->acciones()->at(row)->ACTION_ID() != id) ++row;
            list->contenedor()->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));
            pump();
            ASSERT_EQ(full->obtenerClaveAccion(), QString::fromLatin1(id));
            ASSERT_TRUE(full->agrupacion());

            full->agrupacion()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, section));
            pump();
            EXPECT_TRUE(opens(column.topViewController())) << "the grouping's screen on the first tap";
            // The grouping was tapped in the full detail, and the mark is looked for on the copy,
            // which must have learned of it. The second tap is made on the copy itself.
            auto* copy = qobject_cast<ZAccionDetalle*>(nav_->topViewController());
            ASSERT_TRUE(copy && copy != full);
            EXPECT_EQ(copy->agrupacionMarcada(), kit::IndexPath::forRow(0, section));
            const auto depth = column.viewControllers().size();
            ASSERT_TRUE(copy->agrupacion());
            copy->agrupacion()->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, section));
            pump();
            EXPECT_EQ(column.viewControllers().size(), depth);
            EXPECT_TRUE(opens(column.topViewController()));
            // The list and the copy refer to the column and the detail in it, which go at the end
            // of this pass, so their stack is dropped first.
            nav_.reset();
            pump();
        }
}

TEST_F(ActionScreensTest, DetailFromAnActivationPushesItsGroupingsWithTheBackButton) {
    auto* detail = show(new ZAccionDetalle());
    // Reached from an activation, the detail has no second column: it pushes its groupings on its
    // own stack, so the back button stays visible there.
    detail->navegacionDesdeActivacion(QStringLiteral("A1"));
    pump();
    EXPECT_FALSE(detail->navigationItem()->hidesBackButton());
    EXPECT_TRUE(detail->esDetalle());
    EXPECT_TRUE(detail->navegacionActivaciones());
    for (int section : {0, 1, 2}) {
        detail->navegacionAIndex(kit::IndexPath::forRow(0, section));
        pump();
        ASSERT_EQ(nav_->viewControllers().size(), 2);
        kit::ViewController* top = nav_->topViewController();
        EXPECT_FALSE(top->navigationItem()->hidesBackButton()) << section;
        // The way back is an interface the screen implements besides being a ViewController, so it
        // is reached by dynamic_cast.
        ZNavegacionDelMaestro* back = dynamic_cast<ZNavegacionDelMaestro*>(top);
        ASSERT_TRUE(back) << "every grouping screen offers the way back";
        nav_->pushViewController(new kit::ViewController(), false);  // a point-of-sale screen on top
        pump();
        // Detail, grouping and the extra screen make three. The way back goes to position 1, the
        // grouping; popping that as well leaves the detail alone for the next pass.
        back->navegacionDelMaestro();
        pump();
        EXPECT_EQ(nav_->viewControllers().size(), 2) << "back to the screen at position 1";
        nav_->popViewController(false);
        pump();
    }
    // pantallaAgrupacion() builds the screen without pushing it, so no stack owns it: the test
    // loads its view, which starts the read, and deletes it at the end.
    auto* brands = qobject_cast<ZAMFormato*>(detail->pantallaAgrupacion(ZAgrupAccion::Agrupacion::MarcaFormato));
    ASSERT_TRUE(brands);
    brands->loadViewIfNeeded();
    ASSERT_TRUE(settleUntil([&] { return brands->leidas(); }));
    EXPECT_TRUE(brands->navigationItem()->hidesBackButton()) << "opened from the grouping list: hidden";
    ASSERT_EQ(brands->tableView()->numberOfSections(), 2);
    auto withId = owned(brands->cellForRowAtIndexPath(brands->tableView(), kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(withId->detailTextLabel()->text(), QStringLiteral("P1"));
    auto withoutId = owned(brands->cellForRowAtIndexPath(brands->tableView(), kit::IndexPath::forRow(0, 1)));
    EXPECT_EQ(withoutId->detailTextLabel()->text(), QString());
    delete brands;
}

// --- activation status view -------------------------------------------------------------------------------------------

// The first list is read off the main thread: the placeholder shows until the read hands its list back.
TEST_F(ActionScreensTest, TheActivationListReadsItsFirstListOnAWorker) {
    // Records where the read ran and what came back. The rows are given by lecturaActivaciones()
    // alone: obtenerActivaciones() returns an empty list, so a list that asked for that one
    // instead would end with 0 rows and not 4.
    struct Source : ZAListaActivacionesDataSource {
        mobile::ObjectList<SUP_CMKTLEAD> obtenerActivaciones() override { return {}; }
        std::function<mobile::ObjectList<SUP_CMKTLEAD>()> lecturaActivaciones() override {
            return [this] {
                readOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
                return SUP_CMKTLEAD::findByActionId(std::string("A1"));
            };
        }
        void activacionesObtenidas(const mobile::ObjectList<SUP_CMKTLEAD>& lista) override { handedBack = lista.size(); }
        // Atomic because the worker writes it and the test reads it. It starts as true, so the
        // check also fails when the read has not run.
        std::atomic<bool> readOnMain{true};
        std::size_t handedBack = 0;
    } source;
    ZAListaActivaciones list(kit::TableViewStyle::Plain);
    list.setDataSource(&source);
    // No events have run since setDataSource(), so the worker's answer cannot have been taken in
    // yet, however fast the read is.
    EXPECT_TRUE(list.estaCalculando());
    list.tableView()->reloadData();
    EXPECT_EQ(rowTitles(list.tableView()), QStringList{"Obteniendo Activaciones ... "});
    ASSERT_TRUE(shelltest::settleUntil([&] { return !list.estaCalculando(); }));
    EXPECT_FALSE(source.readOnMain);
    EXPECT_EQ(source.handedBack, 4u);
    EXPECT_EQ(list.listadoActivaciones().size(), 4u);
}

TEST_F(ActionScreensTest, StatusViewListsAndSearches) {
    auto* detail = new ZAccionDetalle();
    detail->mostrarDetalleAccion(QStringLiteral("A1"));
    kit::NavigationController holder(detail);
    auto* status = new ZAEstado();
    status->setDataSource(detail);
    // The view is loaded before it is shown and without running events, so the first state,
    // placeholder in place and search disabled, can be looked at before the read's answer is taken
    // in.
    status->loadViewIfNeeded();
    ZAListaActivaciones* list = status->contenedor();
    EXPECT_TRUE(list->estaCalculando());
    list->tableView()->reloadData();
    EXPECT_EQ(rowTitles(list->tableView()), QStringList{"Obteniendo Activaciones ... "});
    EXPECT_FALSE(status->buscar()->isEnabled()) << "no search before the list is there";
    show(status);
    ASSERT_TRUE(shelltest::settleUntil([&] { return !list->estaCalculando(); }));
    pump();
    EXPECT_TRUE(status->buscar()->isEnabled());
    // By name; the lead whose point of sale is not on the device last, with its description.
    EXPECT_EQ(rowTitles(list->tableView()), (QStringList{"Bar Sol", "Café Central", "Mesón del Barrio", "Activación L4"}));
    auto subtitle = [&](int row) {
        return owned(list->celdaActivaciones(kit::IndexPath::forRow(row, 0)))->detailTextLabel()->text();
    };
    EXPECT_EQ(subtitle(0), QStringLiteral("CL MAYOR ,Nº 12 en MADRID"));
    EXPECT_EQ(subtitle(1), QStringLiteral("Ubicación desconocida")) << "no standard address";
    EXPECT_EQ(subtitle(2), QStringLiteral("AV PAZ ,Nº 3 en VIGO"));
    saveScreenshot(*nav_->view(), QStringLiteral("actions_status_view"));

    // "Buscar" and "Limpiar filtros" read the names, addresses and statuses they test off the main thread: each tap,
    // until what it started has answered, starts no statement on the main thread.
    const auto tapped = [&](const std::function<void()>& tap) {
        // The counter is made before the tap and lives until settle() returns, so it covers the
        // handler and whatever its answer starts. rowTitles() is called after it has gone: what
        // the cells read while the titles are collected is not counted.
        testsupport::StatementCount mainThread({cmkt_.db.get(), mirvo_.db.get()});
        tap();
        shelltest::settle();
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
    };
    auto search = [&](const char* name, const char* address) {
        // Both fields are set each time, so an empty argument also wipes what an earlier search
        // left in its field.
        status->tNombre()->setText(QString::fromUtf8(name));
        status->tDireccion()->setText(QString::fromUtf8(address));
        tapped([&] { status->buscar()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside); });
        return rowTitles(list->tableView());
    };
    struct Case {
        const char *what, *name, *address;
        QStringList titles;
    };
    // "bar" is found in "Barrio" too, and "vigo" then leaves just that one. "en" hits the fixed
    // word of the address line, as in "CL MAYOR ,Nº 12 en MADRID", so it matches the activations
    // that have a line and drops Café Central, without a standard address, and L4, without a point
    // of sale.
    const Case cases[] = {
        {"name in any case, anywhere", "bar", "", {"Bar Sol", "Mesón del Barrio"}},
        {"name and address must both match", "bar", "vigo", {"Mesón del Barrio"}},
        {"an address search skips leads without an address line", "", "en", {"Bar Sol", "Mesón del Barrio"}},
        {"an accented letter does not match its plain form", "cafe", "", {"No existen Activaciones"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(search(c.name, c.address), c.titles);
        // Cleared after each case, since a search with empty fields would keep the one in force.
        tapped([&] { status->limpiarFiltros(); });
    }
    EXPECT_EQ(search("", ""), (QStringList{"Bar Sol", "Café Central", "Mesón del Barrio", "Activación L4"})) << "nothing given";

    // A status: the button changes at once, the list on "Buscar", read anew from the database.
    status->mostrarOpcionesEstado();
    pump();
    ASSERT_TRUE(status->cEstados());
    auto* statuses = qobject_cast<ZAFiltroEstado*>(status->cEstados()->contentViewController());
    ASSERT_TRUE(statuses);
    ASSERT_TRUE(shelltest::settleUntil([&] { return statuses->leidos(); }));
    EXPECT_EQ(status->cEstados()->popoverContentSize(), QSize(450, 90)) << "a row a status";
    statuses->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    EXPECT_EQ(status->tEstado()->titleForState(kit::ControlState::Normal), QStringLiteral("Abierta"));
    EXPECT_EQ(list->listadoActivaciones().size(), 4u) << "no search yet";
    // Written straight to the database with no notification, so it takes a fresh read to notice.
    // With E1 chosen, L3 now falls out, L2 has E2 and L4 has E7, and L1 of Mesón del Barrio is
    // what remains.
    auto l3 = SUP_CMKTLEAD::findByPrimaryKey("L3");
    l3->setSTATUS(std::string("E2"));
    l3->update();
    EXPECT_EQ(search("", ""), QStringList{"Mesón del Barrio"}) << "Café Central changed its status meanwhile";
    EXPECT_EQ(search("bar", ""), QStringList{"Mesón del Barrio"});
    // L2 of Bar Sol changes to E1, so it must come in beside L1 although the previous "bar" search
    // had left it out.
    auto l2 = SUP_CMKTLEAD::findByPrimaryKey("L2");
    l2->setSTATUS(std::string("E1"));
    l2->update();
    EXPECT_EQ(search("bar", ""), (QStringList{"Bar Sol", "Mesón del Barrio"}))
        << "the name and the status are tested on the same rows, as stored now";
    tapped([&] { status->limpiarFiltro()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside); });
    EXPECT_FALSE(status->supEstado());
    EXPECT_EQ(search("bar", ""), (QStringList{"Bar Sol", "Mesón del Barrio"})) << "the status is forgotten";
}

// The activations follow a synchronization of their package: the whole list before any search, then the search in
// force read again in place, so a lead the run took away is no longer listed, one that now matches comes in, and the
// criteria typed stay in their fields.
TEST_F(ActionScreensTest, StatusViewFollowsASynchronizationWithTheSearchInForce) {
    ZAEstado* status = shownStatusView(QStringLiteral("A1"));
    ZAListaActivaciones* list = status->contenedor();
    ASSERT_TRUE(shelltest::settleUntil([&] { return !list->estaCalculando(); }));
    const auto takeAway = [&](std::int64_t lead) {
        // Rows are removed by row key, not by LEAD_ID: 33 is L4 and 30 is L1. The list hears of it
        // with the notification that synchronized() posts.
        mobile::DeliveredRows rows(cmkt_.db, SUP_CMKTLEAD::metaData());
        rows.remove({mobile::Value(lead)});
        rows.commit();
    };
    const auto synchronized = [&](const QStringList& titles) {
        shelltest::post(CallBackNotifications::kFinSincronizacion);
        // Waits on the titles themselves and gives false when they do not come; the message then
        // shows what the list holds.
        return shelltest::settleUntil([&] { return rowTitles(list->tableView()) == titles; });
    };

    takeAway(33);  // L4
    EXPECT_TRUE(synchronized({"Bar Sol", "Café Central", "Mesón del Barrio"}))
        << rowTitles(list->tableView()).join(", ").toStdString();

    status->tNombre()->setText(QStringLiteral("bar"));
    status->buscar()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    ASSERT_TRUE(shelltest::settleUntil([&] {
        return rowTitles(list->tableView()) == QStringList{"Bar Sol", "Mesón del Barrio"};
    }));
    takeAway(30);  // L1, of Mesón del Barrio
    EXPECT_TRUE(synchronized({"Bar Sol"})) << rowTitles(list->tableView()).join(", ").toStdString();
    EXPECT_EQ(status->tNombre()->text(), QStringLiteral("bar"));
    // "Buscar" with nothing new given keeps the search in force, read as stored now.
    status->tNombre()->setText(QString());
    status->buscar()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    // The titles expected are those already shown, so waiting for them would end at once. settle()
    // lets the read answer before they are compared.
    shelltest::settle();
    EXPECT_EQ(rowTitles(list->tableView()), QStringList{"Bar Sol"});
}

TEST_F(ActionScreensTest, StatusViewOfAnActionWithoutActivations) {
    ZAEstado* status = shownStatusView(QStringLiteral("A2"));
    EXPECT_EQ(rowTitles(status->contenedor()->tableView()), QStringList{"No existen Activaciones"});
    // With nothing to search, the five controls stay disabled after loading as well. The list
    // names its element type because the controls are of different classes and no common one would
    // be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{status->buscar(), status->limpiarFiltro(), status->tEstado(),
                                                      status->tNombre(), status->tDireccion()})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(status->navigationItem()->hidesBackButton());
}

// --- filter form --------------------------------------------------------------------------------------------------------

class Owner : public ZFiltroAccionDelegate {
public:
    void buscarCon(const ZFiltroAccionCriterios& c) override { searches.push_back(c); }
    void limpiarFiltrosDelegado() override { ++clears; }
    // The form hands the channel list over to its delegate, here into a unique_ptr: a second
    // opening deletes the list of the first, so pointers taken from it do not outlast that.
    void mostrarFiltroCanalHoreca(PVHorecaFilter* f) override { horeca.reset(f); }
    std::vector<ZFiltroAccionCriterios> searches;
    int clears = 0;
    std::unique_ptr<PVHorecaFilter> horeca;
};

// The filter's value lists follow a synchronization: a chosen type renamed stays chosen under its new name, one the
// run took away is no longer searched for.
TEST_F(ActionScreensTest, TheFilterFormsListsFollowASynchronizationAndTheChoiceFollowsItsRow) {
    Owner owner;
    auto* form = new ZFiltroAccion(kit::TableViewStyle::Plain);
    form->setDelegado(&owner);
    show(form, QSize(350, 410));
    ASSERT_TRUE(shelltest::settleUntil([&] { return form->listasCargadas(); }));
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    // The first number is the entry, the second the list: entry 1 of list 0, the types, is T2.
    // List 1 holds the statuses.
    form->elementoSeleccionado(1, 0);
    pump();
    ASSERT_EQ(form->descTipo(), QStringLiteral("Visibilidad"));

    // Key 2 is delivered again with a new name and key 5 is new, which makes three types: the size
    // tells that the new lists are in.
    code<SUP_CMKTACTION_TYPE_CUST>(2, [](auto& r) { r.setACTION_TYPE("T2"), r.setTYPE_DESCR("Visibilidad total"); });
    code<SUP_CMKTACTION_TYPE_CUST>(5, [](auto& r) { r.setACTION_TYPE("T3"), r.setTYPE_DESCR("Exposición"); });
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([&] { return form->listaTipos() && form->listaTipos()->size() == 3; }));
    EXPECT_EQ(form->descTipo(), QStringLiteral("Visibilidad total"));
    ASSERT_TRUE(form->criterios().tipo);
    EXPECT_EQ(form->criterios().tipo->TYPE_DESCR(), "Visibilidad total");

    {
        // Now the chosen type itself goes. The form must drop the choice and not keep the old row;
        // its name may come back as missing or as empty.
        mobile::DeliveredRows rows(cmkt_.db, SUP_CMKTACTION_TYPE_CUST::metaData());
        rows.remove({mobile::Value(std::int64_t{2})});
        rows.commit();
    }
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([&] { return form->listaTipos() && form->listaTipos()->size() == 2; }));
    EXPECT_FALSE(form->criterios().tipo) << "a search would ask for a type that is gone";
    EXPECT_EQ(form->descTipo().value_or(QString()), QString());

    // The channel list over the form shows a channel the next run brings.
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 3));
    pump();
    ASSERT_TRUE(owner.horeca);
    ASSERT_TRUE(shelltest::settleUntil([&] { return owner.horeca->loaded(); }));
    const std::size_t channels = owner.horeca->container().size();
    testsupport::deliverRow<SUP_MIRVOHORECA_CHANNEL_CUST>(mirvo_.db, 9, [](auto& r) {
        r.setHORECA_COD("09");
        r.setHORECA_DESC("Terraza");
    });
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([&] { return owner.horeca->container().size() == channels + 1; }));
    EXPECT_EQ(owner.horeca->numberOfRowsInSection(nullptr, 0), static_cast<int>(channels + 1));
}

// The channel list scrolled and two channels marked when a run takes away a marked channel and one above the top row:
// the one left is all that is handed over, and the row at the top stays there.
TEST_F(ActionScreensTest, AChannelARunTakesAwayIsNotHandedOverAndTheListStaysUnderTheUser) {
    // Codes 30 to 49 with row keys of the same number, beside the fixture's 01 and 02: enough rows
    // for a table 300 high to scroll.
    for (int i = 0; i < 20; ++i)
        testsupport::deliverRow<SUP_MIRVOHORECA_CHANNEL_CUST>(mirvo_.db, 30 + i, [i](auto& r) {
            r.setHORECA_COD(QStringLiteral("%1").arg(30 + i).toStdString());
            r.setHORECA_DESC(QStringLiteral("Canal %1").arg(30 + i).toStdString());
        });
    Owner owner;
    auto* form = new ZFiltroAccion(kit::TableViewStyle::Plain);
    form->setDelegado(&owner);
    show(form, QSize(350, 410));
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 3));
    pump();
    ASSERT_TRUE(owner.horeca);
    ASSERT_TRUE(shelltest::settleUntil([&] { return owner.horeca->loaded(); }));
    kit::TableView* table = owner.horeca->tableView();
    table->resize(450, 300);
    table->show();
    table->reloadData();
    const auto rowOf = [&](const char* code) { return table->indexPathForKey(QString::fromLatin1(code)); };
    for (const char* code : {"01", "45"}) {
        ASSERT_TRUE(rowOf(code)) << code;
        table->tapRowAtIndexPath(*rowOf(code));
    }
    // 10 pixels into row 40, so both the row at the top and the part of it already scrolled off
    // can be checked afterwards.
    table->setContentOffset({0, table->rectForRowAtIndexPath(*rowOf("40")).top() + 10});
    const auto topKey = [&] { return table->keyForRow(*table->indexPathForRowAtPoint({10, table->contentOffset().y()})); };
    ASSERT_EQ(topKey(), QStringLiteral("40"));

    {
        mobile::DeliveredRows rows(mirvo_.db, SUP_MIRVOHORECA_CHANNEL_CUST::metaData());
        rows.remove({mobile::Value(std::int64_t{7})});   // "01", marked
        rows.remove({mobile::Value(std::int64_t{35})});  // "35", above the top row
        rows.commit();
    }
    // The list still has the old rows after the commit; it follows with the notification, and two
    // fewer is the sign that it has.
    const std::size_t channels = owner.horeca->container().size();
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([&] { return owner.horeca->container().size() == channels - 2; }));
    EXPECT_EQ(topKey(), QStringLiteral("40")) << "the list moved under the user";
    // Rows removed above shift row 40 up, so the offset has to shrink by their height for the 10
    // pixels to remain.
    EXPECT_EQ(table->contentOffset().y() - table->rectForRowAtIndexPath(*rowOf("40")).top(), 10);
    EXPECT_EQ(table->keysForSelectedRows(), QStringList{QStringLiteral("45")});
    // Going back is what hands the marked channels to the form, so the channel that went must have
    // left the selection by now.
    owner.horeca->backAction();
    pump();
    ASSERT_TRUE(form->listaCanales());
    QStringList handed;
    for (const auto& c : *form->listaCanales()) handed << c.code;
    EXPECT_EQ(handed, QStringList{QStringLiteral("45")}) << "a channel that went still filters";
}

TEST_F(ActionScreensTest, FilterFormListsSizesAndCriteria) {
    Owner owner;
    auto* form = new ZFiltroAccion(kit::TableViewStyle::Plain);
    // The closed size. Opening a list adds the 150 of its footer: 260 + 150 = 410, the size
    // expected below.
    form->setContentSizeForViewInPopover(QSize(350, 260));
    form->setDelegado(&owner);
    show(form, QSize(350, 410));
    kit::TableView* t = form->tableView();
    // The form's rows are told apart by section: 0 type, 1 status, 2 brand, 3 channels.
    auto tap = [&](int section) {
        t->tapRowAtIndexPath(kit::IndexPath::forRow(0, section));
        pump();
    };
    tap(0);
    EXPECT_TRUE(form->tipoSeleccionado());
    EXPECT_EQ(form->preferredContentSize(), QSize(350, 410));
    EXPECT_EQ(form->heightForFooterInSection(t, 0), 150);
    ASSERT_TRUE(shelltest::settleUntil([&] { return form->listasCargadas(); }));
    // The list was opened before its values were waited for; the reload makes the table ask for
    // its footer again, now with entries to show.
    t->reloadData();
    pump();
    ASSERT_TRUE(form->selector());
    EXPECT_EQ(form->selector()->elementos(), (QStringList{"Degustación", "Visibilidad"}));
    EXPECT_EQ(form->selector()->view()->height(), 60);
    saveScreenshot(*nav_->view(), QStringLiteral("actions_filter"));
    tap(1);
    EXPECT_TRUE(form->estatusSeleccionado());
    EXPECT_FALSE(form->tipoSeleccionado());
    EXPECT_EQ(form->preferredContentSize(), QSize(350, 410));
    // Entry 1 of the statuses is S2. A choice closes the list and gives the 150 back, unlike the
    // tap on the brand row further down.
    form->elementoSeleccionado(1, 1);
    pump();
    EXPECT_EQ(form->descEstatus(), QStringLiteral("Cerrada"));
    EXPECT_FALSE(form->estatusSeleccionado());
    EXPECT_EQ(form->preferredContentSize(), QSize(350, 260));
    // The type list was opened but nothing chosen in it, so the criteria carry the status alone.
    form->buscar();
    ASSERT_EQ(owner.searches.size(), 1u);
    EXPECT_FALSE(owner.searches[0].tipo);
    EXPECT_EQ(owner.searches[0].estatus->ACTION_STS_COD(), "S2");
    EXPECT_FALSE(owner.searches[0].marca) << "the brand field was never edited";
    tap(0);
    tap(2);
    EXPECT_FALSE(form->tipoSeleccionado());
    EXPECT_EQ(form->preferredContentSize(), QSize(350, 410)) << "the brand row leaves the size";

    // Channels: chosen, then one taken back in a later opening of the horeca list.
    tap(3);
    ASSERT_TRUE(owner.horeca);
    ASSERT_TRUE(shelltest::settleUntil([&] { return owner.horeca->loaded(); }));
    owner.horeca->loadViewIfNeeded();
    owner.horeca->tableView()->reloadData();
    // The channel list is called as its table would call it. Its rows 0 and 1 are channels 01 and
    // 02; the form shows how many were chosen, not their names.
    owner.horeca->didSelectRowAtIndexPath(owner.horeca->tableView(), kit::IndexPath::forRow(0, 0));
    owner.horeca->didSelectRowAtIndexPath(owner.horeca->tableView(), kit::IndexPath::forRow(1, 0));
    owner.horeca->backAction();
    pump();
    EXPECT_EQ(form->descCanal(), QStringLiteral("2"));
    // This opens a new channel list and deletes the first, so the marks must come from the form:
    // row 0 has to be selected before it is taken back.
    tap(3);
    ASSERT_TRUE(shelltest::settleUntil([&] { return owner.horeca->loaded(); }));
    owner.horeca->loadViewIfNeeded();
    EXPECT_TRUE(owner.horeca->isSelected(owner.horeca->container().at(0)));
    owner.horeca->didDeselectRowAtIndexPath(owner.horeca->tableView(), kit::IndexPath::forRow(0, 0));
    owner.horeca->backAction();
    pump();
    EXPECT_EQ(form->descCanal(), QStringLiteral("1")) << "the channel chosen earlier is left by its code";
    form->marca()->setText(QStringLiteral("aurora"));
    // The field gets the focus as it would from a user's tap; in the first search it had neither
    // text nor focus, and marca was missing.
    form->marca()->becomeFirstResponder();
    form->buscar();
    ASSERT_EQ(owner.searches.size(), 2u);
    ASSERT_TRUE(owner.searches[1].canales);
    ASSERT_EQ(owner.searches[1].canales->size(), 1u);
    EXPECT_EQ(owner.searches[1].canales->at(0).code, QStringLiteral("02"));
    EXPECT_EQ(owner.searches[1].marca, QStringLiteral("aurora"));

    // Clearing empties the form's own fields and also tells the delegate, once, so the actions
    // list can load anew.
    form->limpiarFiltros();
    pump();
    EXPECT_EQ(owner.clears, 1);
    EXPECT_EQ(form->descCanal(), QString());
    EXPECT_EQ(form->marca()->text(), QString());
}

namespace {
// How far apart two colours read, from 1 (the same) to 21 (black on white); 4.5 is what small text needs.
double contrast(const QColor& a, const QColor& b) {
    // Each colour channel is made linear before the weighted sum; black then gives 0 and white 1,
    // so their contrast is (1 + 0.05) / (0 + 0.05) = 21. The lighter colour goes on top, so the
    // order of the arguments does not matter.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double x = luminance(a), y = luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
// `c` drawn over black, as a colour with alpha shows there.
QColor overBlack(const QColor& c) {
    // Black adds nothing, so mixing comes down to each channel times alpha: white at half alpha
    // reads as mid grey. The result is opaque and can go into contrast().
    return QColor::fromRgbF(c.redF() * c.alphaF(), c.greenF() * c.alphaF(), c.blueF() * c.alphaF());
}
}  // namespace

// The type list unfolds on the form's black band: its entries read there in every edition, and as drawn in this one.
TEST_F(ActionScreensTest, TheChoiceListUnderTipoReadsOnItsBand) {
    // Both editions' colours are checked by value; the drawing below covers the edition the test
    // runs with.
    for (const char* edition : {"JOQ", "QELT"}) {
        SCOPED_TRACE(edition);
        EXPECT_GE(contrast(overBlack(ZColorSelector::colorForTextOnDark(edition)), Qt::black), 4.5);
    }
    Owner owner;
    auto* form = new ZFiltroAccion(kit::TableViewStyle::Plain);
    form->setDelegado(&owner);
    show(form, QSize(350, 410));
    ASSERT_TRUE(settleUntil([&] { return form->listasCargadas(); }));
    form->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    ASSERT_TRUE(form->selector());
    kit::TableViewCell* entry = form->selector()->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_TRUE(entry);
    // The brightest pixel of the entry as the band shows it is its text's colour.
    QWidget* band = form->selector()->view()->parentWidget();
    ASSERT_TRUE(band);
    // The band is grabbed and not the entry, so that what lies behind a see-through cell is in the
    // picture; the rectangle is the entry's place in the band's coordinates.
    const QImage drawn = band->grab(QRect(entry->mapTo(band, QPoint(0, 0)), entry->size())).toImage();
    // Smoothed letter edges are mixtures of text and band and so darker than the text; the pixel
    // with the highest contrast to black comes nearest to the text's own colour.
    QColor brightest = Qt::black;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (contrast(drawn.pixelColor(x, y), Qt::black) > contrast(brightest, Qt::black)) brightest = drawn.pixelColor(x, y);
    EXPECT_GE(contrast(brightest, Qt::black), 4.5) << brightest.name().toStdString();
    EXPECT_EQ(drawn.pixelColor(5, drawn.height() / 2), QColor(Qt::black))
        << "the band behind the entry, inside the list's border";
}

// --- comments -----------------------------------------------------------------------------------------------------------

class Texts : public ZAComentarioDelegate {
public:
    bool navegacionActivaciones() const override { return fromActivation; }
    void navegacionDelMaestro() override { ++backs; }
    // The returned function captures nothing, so it can run on another thread and outlive the
    // call. ZRES gives the empty text of a kind without rows.
    std::function<QString(const QString&)> lecturaComentario() const override {
        return [](const QString& id) { return id == QStringLiteral("ZRES") ? QString() : QStringLiteral("Texto ") + id; };
    }
    bool fromActivation = false;
    int backs = 0;
};

TEST_F(ActionScreensTest, CommentTabsFollowThePages) {
    Texts texts;
    auto* screen = new ZAComentario();
    screen->setDelegado(&texts);
    show(screen);
    ASSERT_TRUE(settleUntil([&] { return screen->leidos(); }));
    EXPECT_TRUE(screen->navigationItem()->hidesBackButton());
    EXPECT_EQ(screen->comentarioResponsable(), QString()) << "a kind without rows is an empty page";
    // One sign a tab, in page order: X lit, o unlit, - no button at all.
    auto marks = [&] {
        QString m;
        for (ZUIButton* b : {screen->comGeneral(), screen->comResponsable(), screen->comMA()})
            m += !b ? '-' : b->isHighlighted() ? 'X' : 'o';
        return m;
    };
    EXPECT_EQ(marks(), QStringLiteral("Xoo"));
    saveScreenshot(*nav_->view(), QStringLiteral("actions_comments"));
    // The pages lie inside the column, under its bar.
    const auto faults = testsupport::frameFaults(nav_.get());
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
    // Half a width is where the tab changes: w / 2 - 1 is still page 0 and w / 2 is page 1, on the
    // way there and on the way back. Past -w / 2 the page is -1, for which the screen has no tabs,
    // and coming back to 0 must bring them again.
    const int w = screen->contenedor()->width();
    struct Case {
        int offset;
        const char* marks;
    };
    for (const Case c : {Case{w / 2 - 1, "Xoo"}, Case{w / 2, "oXo"}, Case{w / 2 - 1, "Xoo"}, Case{w + w / 2, "ooX"},
                         Case{-w / 2 - 1, "---"}, Case{0, "Xoo"}}) {
        screen->contenedor()->setContentOffset(QPoint(c.offset, 0));
        // The scroll callback is called by hand after the offset is set, so the check does not
        // depend on the view reporting it.
        screen->scrollViewDidScroll(screen->contenedor());
        pump();
        EXPECT_EQ(marks(), QString::fromLatin1(c.marks)) << c.offset;
    }
    screen->comMA()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    pump();
    EXPECT_EQ(marks(), QStringLiteral("ooX"));
    screen->navegacionDelMaestro();
    EXPECT_EQ(texts.backs, 1);
}

// --- chooser ------------------------------------------------------------------------------------------------------------

class Chosen : public ZContenedorAccionesDelegate {
public:
    // Elemento holds either an action or an activation. It is kept beside the index path so a test
    // can tell whether the row handed over is the one shown there.
    void accionSeleccionada(const kit::IndexPath& ip, const Elemento& elegido) override {
        rows.push_back(ip);
        chosen.push_back(elegido);
    }
    std::vector<kit::IndexPath> rows;
    std::vector<Elemento> chosen;
};

// The row's key as the chooser names it.
QString chosenKey(const ZContenedorAccionesDelegate::Elemento& e) {
    // The prefix keeps an action and an activation with the same id apart. What is not an action
    // is taken as an activation, and std::get would throw if it were of a third kind.
    if (const auto* a = std::get_if<std::shared_ptr<SUP_CMKTACTION>>(&e)) return QString::fromStdString("1/" + (*a)->ACTION_ID());
    return QString::fromStdString("2/" + std::get<std::shared_ptr<SUP_CMKTLEAD>>(e)->LEAD_ID());
}

TEST_F(ActionScreensTest, ChooserRowsAndChoice) {
    Chosen chosen;
    auto* chooser = show(new ZContenedorAcciones(kit::TableViewStyle::Plain));
    chooser->setDelegado(&chosen);
    chooser->tableView()->reloadData();
    pump();
    // The empty chooser still has one row, the placeholder, and a tap on it must not reach the
    // delegate.
    EXPECT_EQ(rowTitles(chooser->tableView()), QStringList{"No existen acciones"});
    chooser->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    EXPECT_TRUE(chosen.rows.empty());
    // Actions and activations share one list, in the order given. An action's detail text is its
    // validity, the start alone as A1 has no end; an activation's is its status, empty for L4's
    // unknown E7.
    chooser->setListadoAcciones(
        {SUP_CMKTACTION::findByPrimaryKey("A1"), SUP_CMKTLEAD::findByPrimaryKey("L4"), SUP_CMKTLEAD::findByPrimaryKey("L1")});
    ASSERT_TRUE(settleUntil([&] { return chooser->tableView()->numberOfRowsInSection(0) == 3; }));
    EXPECT_EQ(owned(chooser->celdaParaAcciones(kit::IndexPath::forRow(0, 0)))->detailTextLabel()->text(),
              QStringLiteral("Fecha inicio validez: 01/03/2026 "));
    EXPECT_EQ(owned(chooser->celdaParaAcciones(kit::IndexPath::forRow(1, 0)))->detailTextLabel()->text(), QString())
        << "status not in the list";
    EXPECT_EQ(owned(chooser->celdaParaAcciones(kit::IndexPath::forRow(2, 0)))->detailTextLabel()->text(),
              QStringLiteral("Abierta"));
    chooser->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(2, 0));
    ASSERT_EQ(chosen.rows.size(), 1u);
    EXPECT_EQ(chosen.rows[0], kit::IndexPath::forRow(2, 0));
    EXPECT_EQ(chosenKey(chosen.chosen[0]), QStringLiteral("2/L1"));
}

// A synchronization ends under the chooser with a row tapped: the rows it took away leave the list, a changed one shows
// its new text, the tapped row keeps its mark on its own row and a tap hands over the row it shows; when the tapped row
// itself goes, its mark goes with it and the user is told that their choice went.
TEST_F(ActionScreensTest, TheChooserFollowsASynchronizationByItsRowsKeys) {
    kit::AlertTestHook::reset();
    Chosen chosen;
    auto* chooser = show(new ZContenedorAcciones(kit::TableViewStyle::Plain));
    chooser->setDelegado(&chosen);
    chooser->setListadoAcciones({SUP_CMKTACTION::findByPrimaryKey("A1"), SUP_CMKTLEAD::findByPrimaryKey("L4"),
                                 SUP_CMKTLEAD::findByPrimaryKey("L1"), SUP_CMKTLEAD::findByPrimaryKey("L3")});
    kit::TableView* table = chooser->tableView();
    ASSERT_TRUE(settleUntil([&] { return table->numberOfRowsInSection(0) == 4; }));
    // Row 2 is L1. It moves to row 1 when A1 goes, which is what tells a mark kept by key from one
    // kept by position.
    table->tapRowAtIndexPath(kit::IndexPath::forRow(2, 0));
    // What the marked rows show: the mark as the user sees it, whatever the key.
    const auto marked = [&] {
        QStringList out;
        for (const kit::IndexPath& ip : table->indexPathsForSelectedRows())
            if (const kit::TableViewCell* cell = table->cellForRowAtIndexPath(ip)) out << cell->textLabel()->text();
        return out;
    };
    ASSERT_EQ(marked(), QStringList{QStringLiteral("Activación L1")});
    const auto syncRemoving = [&](const std::shared_ptr<mobile::Database>& db, const mobile::EntityMetaData& entity,
                                  std::int64_t row) {
        {
            mobile::DeliveredRows rows(db, entity);
            rows.remove({mobile::Value(row)});
            rows.commit();
        }
        // The size is taken after the commit but before the notification, when the chooser still
        // has its old rows; each call removes one, so one fewer ends the wait.
        const std::size_t before = chooser->listadoAcciones().size();
        shelltest::post(CallBackNotifications::kFinSincronizacion);
        return shelltest::settleUntil([&] { return chooser->listadoAcciones().size() == before - 1; });
    };

    // The action above the tapped row goes, and an activation's text changes.
    lead(33, "L4", "A1", "P99", "E7", "Activación L4 (sinc)");
    ASSERT_TRUE(syncRemoving(cmkt_.db, SUP_CMKTACTION::metaData(), 10));
    EXPECT_EQ(rowTitles(table), (QStringList{"Activación L4 (sinc)", "Activación L1", "Activación L3"}));
    EXPECT_EQ(marked(), QStringList{QStringLiteral("Activación L1")}) << "the mark moved with a row number";
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    // Row 2 was L1 before and is L3 now. The tap also makes L3 the marked row, the one that is
    // removed next.
    table->tapRowAtIndexPath(kit::IndexPath::forRow(2, 0));
    ASSERT_EQ(chosen.chosen.size(), 2u);
    EXPECT_EQ(chosenKey(chosen.chosen[1]), QStringLiteral("2/L3")) << "the tap handed over another row than it shows";

    // The tapped row goes: no row is marked in its place, and the user hears that the choice went.
    ASSERT_TRUE(syncRemoving(cmkt_.db, SUP_CMKTLEAD::metaData(), 32));
    EXPECT_EQ(rowTitles(table), (QStringList{"Activación L4 (sinc)", "Activación L1"}));
    EXPECT_TRUE(marked().isEmpty()) << "the mark stayed on another row";
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZContenedorAcciones::kActivacionRetirada);
    kit::AlertTestHook::answerAll(0);
    pump();
}

// --- actions list -------------------------------------------------------------------------------------------------------

TEST_F(ActionScreensTest, ActionsListLoadsSearchesAndFilters) {
    auto* detail = new ZAccionDetalle();
    kit::NavigationController column(detail);
    auto* list = new ZAccionPrincipal(detail);
    EXPECT_EQ(detail->delegado(), list);
    list->view()->resize(320, 704);
    list->loadViewIfNeeded();
    list->contenedor()->reloadData();
    EXPECT_EQ(rowTitles(list->contenedor()), QStringList{"Obteniendo acciones"});
    show(list, QSize(320, 704));
    settle();
    ASSERT_TRUE(list->acciones());
    EXPECT_EQ(list->acciones()->size(), 2u);
    EXPECT_EQ(list->acciones()->at(0)->ACTION_ID(), "A2") << "latest start first";
    saveScreenshot(*nav_->view(), QStringLiteral("actions_list"));

    // "ca" is in "Nueva carta" and not in "Cerveza en terraza". The bar's callback is called
    // directly and the list has changed by the time it returns, with no events run: the search
    // works on rows already read.
    list->textDidChange(list->barraBusqueda(), QStringLiteral("ca"));
    EXPECT_EQ(list->acciones()->size(), 1u);
    list->textDidChange(list->barraBusqueda(), QStringLiteral("cax"));
    EXPECT_TRUE(list->acciones()->empty());
    EXPECT_EQ(rowTitles(list->contenedor()), QStringList{"No existen acciones"});
    // A letter taken back widens the list again.
    list->textDidChange(list->barraBusqueda(), QStringLiteral("ca"));
    EXPECT_EQ(list->acciones()->size(), 1u);
    list->textDidChange(list->barraBusqueda(), QString());
    EXPECT_EQ(list->acciones()->size(), 2u);

    ZFiltroAccionCriterios c;
    c.tipo = SUP_CMKTACTION_TYPE_CUST::findByPrimaryKey("T1");
    list->buscarCon(c);
    // The filter reads on the worker.
    ASSERT_TRUE(settleUntil([&] { return !list->estaCalculando(); }));
    ASSERT_EQ(list->acciones()->size(), 1u);
    EXPECT_EQ(list->acciones()->at(0)->ACTION_ID(), "A1");
    // Criteria without a value start no filter and do not lift the one in force either, so A1
    // stays alone; limpiarFiltrosDelegado() is what lifts it.
    list->buscarCon(ZFiltroAccionCriterios{});
    EXPECT_EQ(list->acciones()->size(), 1u) << "an empty dictionary leaves the list";

    list->contenedor()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    pump();
    EXPECT_EQ(detail->obtenerClaveAccion(), QStringLiteral("A1"));

    list->limpiarFiltrosDelegado();
    // Clearing reads the actions anew, so the placeholder is back until the worker answers.
    EXPECT_EQ(rowTitles(list->contenedor()), QStringList{"Obteniendo acciones"});
    settle();
    EXPECT_EQ(list->acciones()->size(), 2u);
}

// A synchronization that ends while a search or a filter is in force (the text still in the bar, the list scrolled)
// shows the new rows through both: a row the run took away goes, a new one that matches comes, one that does not
// stays out; a letter taken back then widens from the filter's rows as they now are.
TEST_F(ActionScreensTest, TheSearchAndTheFilterInForceOutlastASynchronizationsEnd) {
    struct Case {
        const char* search;
        const char* type;  // the filter's, none for the search alone
        std::set<std::string> before, after;
        // The search then shortened to `widen` (an empty text brings back every action).
        const char* widen;
        std::set<std::string> widened;
    };
    // After the run there are A1, A3 "Cata de verano" and A4 "Carta de invierno". "v" is in all
    // three names, but type T1 keeps A4 out. In the last case "cat" finds nothing until A3
    // arrives, and "c" adds A1 but not A4, since the filter still holds; the empty text lifts it.
    const Case cases[] = {
        {"ca", nullptr, {"A2"}, {"A3", "A4"}, "c", {"A1", "A3", "A4"}},
        {"v", "T1", {"A1"}, {"A1", "A3"}, "", {"A1", "A3", "A4"}},
        {"cat", "T1", {}, {"A3"}, "c", {"A1", "A3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.search) + " / " + (c.type ? c.type : "-"));
        // The fixture's two actions again, as the previous case's run left them.
        action(10, "A1", "Cerveza en terraza", "T1", "S1", "X");
        action(11, "A2", "Nueva carta", "T9", "S2", "");
        // A3 and A4 of the previous case are taken away; in the first case there is nothing to
        // remove, and the calls change nothing.
        for (std::int64_t k : {12, 13}) {
            mobile::DeliveredRows rows(cmkt_.db, SUP_CMKTACTION::metaData());
            rows.remove({mobile::Value(k)});
            rows.commit();
        }
        auto* detail = new ZAccionDetalle();
        kit::NavigationController column(detail);
        auto* list = show(new ZAccionPrincipal(detail), QSize(320, 704));
        ASSERT_TRUE(settleUntil([&] { return !list->estaCalculando() && list->acciones(); }));
        const auto ids = [&] {
            std::set<std::string> out;
            for (const auto& a : *list->acciones()) out.insert(a->ACTION_ID());
            return out;
        };
        if (c.type) {
            ZFiltroAccionCriterios f;
            f.tipo = SUP_CMKTACTION_TYPE_CUST::findByPrimaryKey(c.type);
            list->buscarCon(f);
            ASSERT_TRUE(settleUntil([&] { return !list->estaCalculando(); }));
        }
        typeSearch(*list, QString::fromUtf8(c.search));
        EXPECT_EQ(ids(), c.before);

        // The run takes A2 away and brings A3 (type T1) and A4 (type T9).
        {
            mobile::DeliveredRows rows(cmkt_.db, SUP_CMKTACTION::metaData());
            rows.remove({mobile::Value(std::int64_t{11})});
            rows.commit();
        }
        action(12, "A3", "Cata de verano", "T1", "S1", "");
        action(13, "A4", "Carta de invierno", "T9", "S1", "");
        int reads = 0;
        // When the notification has just been posted the list may not have begun to read, and
        // estaCalculando() would be false then too. Counting the end notices keeps the wait from
        // finishing before a read that came after the post.
        const foundation::ObserverToken heard = foundation::NotificationCenter::defaultCenter().addObserver(
            AccionTextos::kOnAccionesEnd, nullptr, list, [&](const foundation::Notification&) { ++reads; });
        shelltest::post(CallBackNotifications::kFinSincronizacion);
        ASSERT_TRUE(settleUntil([&] { return reads > 0 && !list->estaCalculando(); }));
        EXPECT_EQ(ids(), c.after);
        EXPECT_EQ(list->barraBusqueda()->text(), QString::fromUtf8(c.search));

        typeSearch(*list, QString::fromUtf8(c.widen));
        EXPECT_EQ(ids(), c.widened);
        // The list refers to the detail, which goes with column at the end of this pass.
        nav_.reset();
    }
}

// The search emptied while the filter's read is still on its way brings back every action: the filter's answer, landing
// later, does not bring the filter back.
TEST_F(ActionScreensTest, EmptyingTheSearchWhileTheFilterReadsDropsTheFilter) {
    testsupport::HeldRead held;  // before the list's reads open their connection
    auto* detail = new ZAccionDetalle();
    kit::NavigationController column(detail);
    auto* list = show(new ZAccionPrincipal(detail), QSize(320, 704));
    ASSERT_TRUE(settleUntil([&] { return !list->estaCalculando() && list->acciones(); }));
    ASSERT_EQ(list->acciones()->size(), 2u);
    // "e" is in both names, so the list still has two rows, but there is now a search in force to
    // be emptied later.
    typeSearch(*list, QStringLiteral("e"));
    // The next read of the action table, the filter's, is stopped on its way; waitUntilHeld()
    // makes sure it has started before the search is emptied, which is the order under test.
    held.holdNext(SUP_CMKTACTION::metaData().table());
    ZFiltroAccionCriterios f;
    f.tipo = SUP_CMKTACTION_TYPE_CUST::findByPrimaryKey("T1");
    list->buscarCon(f);
    ASSERT_TRUE(held.waitUntilHeld());
    typeSearch(*list, QString());
    held.release();
    ASSERT_TRUE(settleUntil([&] { return !list->estaCalculando(); }));
    // A last round of events, so that an answer still queued would show in the count: with the
    // filter back there would be A1 alone.
    pump();
    EXPECT_EQ(list->acciones()->size(), 2u) << "the filter came back with its late answer";
}

// The name, type and status lines of an action's row stay apart and above its validity line, whatever the name's
// length (one line, two, shrunk to fit) and whether the type is known.
TEST(ZCeldaAccionCell, LinesOfARowDoNotRunOverEachOther) {
    struct Case {
        const char* nombre;
        std::optional<QString> tipo;
    };
    const Case cases[] = {
        {"Verano Tostada Norte", QStringLiteral("Lanzamiento")},
        {"Primavera Mirvoda Especial de las terrazas del norte", QStringLiteral("Promoción")},
        {"Campaña de verano con degustación en todas las terrazas de la costa y del interior", QStringLiteral("Evento")},
        {"Feria Sierra Clara", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nombre);
        ZCeldaAccionCell cell(kit::TableViewCellStyle::Default, QStringLiteral("IdentificadorCelda"));
        // The height a row has in the actions list, at the list's width of 320, as whether the
        // lines overlap depends on both.
        cell.resize(320, ZAccionPrincipal::kAlturaAccion);
        cell.setNombre(QString::fromUtf8(c.nombre));
        cell.setEstatus(QStringLiteral("Cerrada"));
        cell.setTipo(c.tipo);
        cell.setIntervaloFecha(mobile::Date(2026, 6, 16), mobile::Date(2026, 8, 12));
        cell.show();
        std::vector<testsupport::FrameFault> faults;
        testsupport::framecheck_detail::checkPane(&cell, faults);
        EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
    }
}

TEST_F(ActionScreensTest, AnUnreadableDatabaseEndsTheLoadingWithTheEmptyList) {
    {
        // The writer is used under the database's lock, and the block lets the lock go before the
        // list's worker needs the database.
        std::lock_guard lock(cmkt_.db->dblock());
        cmkt_.db->writer().prepare("DROP TABLE " + SUP_CMKTACTION::metaData().table()).run();
    }
    // Set up before the list exists, so that the message of its first failed read is caught.
    apptest::LogCapture log;
    auto* detail = new ZAccionDetalle();
    kit::NavigationController column(detail);
    auto* list = show(new ZAccionPrincipal(detail), QSize(320, 704));
    settle();
    EXPECT_FALSE(list->estaCalculando());
    // The list must be there but empty: a missing one is what a list still loading has, and the
    // row would not say that there are no actions.
    ASSERT_TRUE(list->acciones());
    EXPECT_TRUE(list->acciones()->empty());
    EXPECT_EQ(rowTitles(list->contenedor()), QStringList{"No existen acciones"});
    EXPECT_TRUE(log.contains("No se pudieron leer los datos de las acciones")) << log.text();
}

}  // namespace
