// The activity detail as the shell opens it: the header, the sections, the comments written when it is left,
// the next visit and "Finalizar" with its test and a deferred close with the follow-up; a closed activity
// read only. Screenshot for review.
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOC_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/AppTestSupport.h"
#include "app/activity/ActivityArea.h"
#include "app/activity/ActivityWindowTest.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZActivityDetail.h"
#include "app/settings/PendingClosings.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "foundation/Dispatch.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/InterfaceOrientation.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/PackageDb.h"

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;

// Opens the detail on a navigation stack in a real window, over two package databases: one for the
// activities and their customizing, the other for the actions and leads that a result can refer
// to. The tests act through the detail's own views and then read the database to see what was
// saved.
class ActivityDetailTest : public activitytest::ActivityWindowTest {
protected:
    void SetUp() override {
        activitytest::ActivityWindowTest::SetUp();
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
        cmkt = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(dir_.path() / "db");
        ActivityArea::install();
        // The activity row holds the type code alone; the text "Visita PdV" in the header comes
        // from this row.
        testsupport::deliverRow<SUP_MIRVOACTVT_TYPE_CUST>(mirvo.db, 1, [](SUP_MIRVOACTVT_TYPE_CUST& t) {
            t.setACTVT_TYPE("ZS10");
            t.setACTVT_TY_DESC("Visita PdV");
        });
        // A result is found here by its type, code and group. The group's description decides how
        // it is shown: "VENTAS" is a plain result, whose line has no detail text.
        testsupport::deliverRow<SUP_MIRVOACTVT_RESULT_CUST>(mirvo.db, 2, [](SUP_MIRVOACTVT_RESULT_CUST& r) {
            r.setACTVT_TYPE("ZS10");
            r.setRESULT_CODE("0010");
            r.setRESULT_DESC("Pedido realizado");
            r.setCODEGRUPPE("ZR100010");
            r.setGRUPPE_DESC("VENTAS");
        });
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, 3, [](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY("P1");
            h.setNAME(std::string("Bar Uno"));
        });
        // The 10 is the visit's surrogate key. Results refer to it in their foreign key, and a
        // later delivery under the same key replaces this row. The rows are in place before the
        // window is shown.
        planned = plannedVisit(10);
        root = showWithNavigation();
    }
    // Gets the detail from the shell's screens, as the application does, and pushes it without
    // animation. Settling afterwards lets the read off the main thread finish, so the caller sees
    // loaded rows. The result is null if the shell returns another kind of screen. The callers
    // pass kind 1 for open visits and 0 for closed ones.
    ZActivityDetail* open(const ZActivityRef& ref, int kind) {
        auto screens = ShellScreens::shared().activity(ref, kind, nullptr, root);
        auto* detail = qobject_cast<ZActivityDetail*>(screens.detail);
        root->pushViewController(detail, false);
        shelltest::settle();
        return detail;
    }
    // Returns a section's rows as "title=detail", so a whole section compares with one list. A row
    // without a detail label gives an empty right side, as in "Pedido realizado=". A row without a
    // cell is left out, which shows up as a shorter list.
    static QStringList sectionLabels(ZActivityDetail* d, int section) {
        QStringList out;
        auto* table = d->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            // The table may have no cell for a row that is off the screen, so the row is brought
            // into view before its cell is asked for.
            table->scrollToRowAtIndexPath(kit::IndexPath::forRow(row, section), kit::TableViewScrollPosition::None, false);
            if (auto* cell = table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, section)))
                out << cell->textLabel()->text() + "=" + (cell->detailTextLabel() ? cell->detailTextLabel()->text() : QString());
        }
        return out;
    }
    // What the last tap showed, once what it asked of the worker has answered.
    QString topAlertMessage() {
        shelltest::settle();
        kit::AlertTestHook::processEvents();
        // The last alert in the list is the one on top. An empty string means that none is
        // showing, which is how a test checks that a step was accepted.
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        return alerts.isEmpty() ? QString() : alerts.back().message();
    }
    void dismissAlerts() {
        // The loop gives constant handles, so a copy is made to call the dismissal, which acts on
        // the same alert. Without this, a later topAlertMessage could report an alert that was
        // already checked.
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        shelltest::pump();
    }

    // The open visit that most tests show: id 4000000001 under surrogate key 10.
    std::shared_ptr<A> planned;
    // The stack that open() pushes onto, null until the end of SetUp.
    kit::NavigationController* root = nullptr;
};

// Tries to finish one visit three times: without results, with a next visit that lacks its
// comment, and with everything filled in. The first two must be refused with their own message and
// leave the detail editable for the next try.
TEST_F(ActivityDetailTest, OpenCommentNextVisitAndClose) {
    auto* d = open(ZActivityRef{planned, QStringLiteral("4000000001"), true, QStringLiteral("E0002")}, 1);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mode(), ZActivityDetail::Mode::Editable);
    EXPECT_EQ(d->title(), "Actividad en Bar Uno");
    EXPECT_EQ(d->tableView()->numberOfSections(), 4);
    // Covers the turning of codes into text: status E0002 reads "Planificada", and date and time
    // are joined in one row.
    EXPECT_EQ(sectionLabels(d, 0), (QStringList{"Tipo de Actividad=Visita PdV", "Cuenta=P1", "Estado=Planificada",
                                                "Fecha y Hora=10/03/2026 a las 09:30", "Gestor Principal=REP01"}));
    ASSERT_TRUE(d->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(d->navigationItem()->rightBarButtonItem()->title(), "Finalizar");

    // Without results the visit cannot be closed.
    d->finalizarDesdeDetalle();
    EXPECT_EQ(topAlertMessage(), "Es obligatorio informar los resultados");
    dismissAlerts();

    // A result, the result comment typed, a next visit without its comment: refused; with it, closed.
    testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESULTS>(mirvo.db, 20, [](SUP_MIRVOA_ACTVT_RESULTS& r) {
        r.setACTVT_ID("4000000001");
        r.setRESULT_CODE("0010");
        r.setCODEGRUPPE("ZR100010");
        r.setCOUNTER("0");
        // Hangs the result under the visit by its surrogate key; the id alone is not the link
        // between the rows.
        r.setACTVTACTIVE1FK(10);
    });
    // The result arrived after the detail had read its rows, so the detail has to read them again
    // before it can show it or accept it.
    d->load();
    shelltest::settle();
    EXPECT_EQ(sectionLabels(d, 2).front(), "Pedido realizado=");
    // With one result, the section's row 1 is the result comment. Its text view can be asked for
    // once the row has been on the screen.
    d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(1, 2), kit::TableViewScrollPosition::None, false);
    ASSERT_TRUE(d->textoComentario("ZP02"));
    d->textoComentario("ZP02")->replaceCharacters(kit::TextRange{0, 0}, QStringLiteral("Pedido tomado"));
    // From here on a next visit is planned, and its comment becomes obligatory too.
    d->changeDate(QDateTime(QDate(2026, 3, 24), QTime(9, 0)));
    d->finalizarDesdeDetalle();
    EXPECT_EQ(topAlertMessage(), "Es obligatorio informar todos los datos para la próxima visita");
    dismissAlerts();
    // In the next visit's section row 0 is the date and row 1 the comment.
    d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(1, 3), kit::TableViewScrollPosition::None, false);
    ASSERT_TRUE(d->textoComentario("ZP03"));
    d->textoComentario("ZP03")->replaceCharacters(kit::TextRange{0, 0}, QStringLiteral("Volver con el catálogo"));
    shelltest::saveScreenshot(*window, QStringLiteral("activity-detail"));
    d->finalizarDesdeDetalle();
    EXPECT_EQ(topAlertMessage(), "");
    shelltest::settle();

    // The typed comment is a pending child: the close waits for the synchronization.
    auto after = A::findByPrimaryKey("4000000001");
    // The row keeps its planned status because the close is deferred: the visit is in the
    // pending-close list, and the check after a synchronization closes it. The detail already
    // treats it as finished, so it turns read only and shows "Finalizada" further down.
    EXPECT_EQ(after->STATUS(), "E0002");
    EXPECT_TRUE(ZActivityControl::estaPendienteCerrar("4000000001"));
    EXPECT_EQ(after->NEXT_VISIT_DATE_INI(), mobile::Date(2026, 3, 24));
    const auto result = SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId("4000000001", "ZP02");
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.front()->ACTVT_UPSERT_COMMENTIM_TEXT(), "Pedido tomado");
    // The planned visit and its follow-up, both for customer P1. The follow-up is made at once and
    // does not wait for the deferred close.
    EXPECT_EQ(A::findByBuinessPartner("P1").size(), 2u) << "the follow-up visit";
    EXPECT_EQ(d->mode(), ZActivityDetail::Mode::ReadOnly);
    EXPECT_FALSE(d->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(sectionLabels(d, 0)[2], "Estado=Finalizada");
}

// The next visit's date is the user's work from the moment it is picked: a detail made again for the visit (after the
// agenda was used, or the application ended) shows it and closes with it.
// The object in hand is older than its stored row: the back end gave the visit its own key since. The detail,
// read off the main thread, shows the stored row under its new key and writes its comments there.
TEST_F(ActivityDetailTest, ADetailOnAVisitTheBackEndGaveANewKeyShowsTheStoredRow) {
    // Fetched before the new delivery, so this object goes on holding the old id.
    const auto inHand = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey("4000000001");
    ASSERT_TRUE(inHand);
    // Delivered under surrogate key 10 again, so it replaces the visit's row and does not add a
    // second one. The id changes from 4000000001 to 4000000777.
    testsupport::deliverRow<SUP_MIRVOACTVT_ACTIVE>(mirvo.db, 10, [](SUP_MIRVOACTVT_ACTIVE& a) {
        a.setACTVT_ID("4000000777");
        a.setACTVT_TYPE(std::string("ZS10"));
        a.setACTVT_DESC(std::string("Visita renombrada en el servidor"));
        a.setSTATUS(std::string("E0002"));
        a.setBP_NUMBER(std::string("P1"));
        a.setBP_ROL(std::string("ZCRPDV"));
        a.setDATE_INI(mobile::Date(2026, 3, 10));
        a.setTIME_INI(mobile::Time(9, 30, 0));
    });
    // The old id now leads nowhere. A detail that looked its visit up by the id in the reference
    // would find nothing.
    ASSERT_FALSE(SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey("4000000001"));
    // Both the object and the id in the reference are the outdated ones, as a list that was read
    // earlier would pass them.
    auto* d = open(ZActivityRef{inHand, QStringLiteral("4000000001"), true, QStringLiteral("E0002")}, 1);
    ASSERT_TRUE(d && d->loaded());
    EXPECT_EQ(d->campos().id, "4000000777");
    EXPECT_EQ(d->campos().description, std::optional<std::string>("Visita renombrada en el servidor"));
    ASSERT_TRUE(d->actividadAbierta());
    // The activity that the detail works with from now on is the stored one, so what it writes
    // goes under the new id.
    EXPECT_EQ(d->actividadAbierta()->ACTVT_ID(), "4000000777");
}

// Nothing is finished or saved explicitly here: picking the date must be enough to keep it.
TEST_F(ActivityDetailTest, APickedNextVisitOutlivesTheScreen) {
    const ZActivityRef ref{planned, QStringLiteral("4000000001"), true, QStringLiteral("E0002")};
    auto* first = open(ref, 1);
    ASSERT_TRUE(first);
    first->changeDate(QDateTime(QDate(2026, 3, 24), QTime(9, 0)));
    // Leaves the first detail, so the second one cannot take the date from a screen still on the
    // stack.
    root->popViewController(false);
    shelltest::settle();
    auto* again = open(ref, 1);
    ASSERT_TRUE(again);
    // Stops the test before the value is read below, since reading an empty optional is undefined.
    ASSERT_TRUE(again->nextVisitDate().has_value()) << "the picked date was lost with its screen";
    EXPECT_EQ(*again->nextVisitDate(), mobile::DateTime(mobile::Date(2026, 3, 24), mobile::Time(9, 0, 0)));
}

// In landscape the master column beside the detail is the way out: the column's back button, which would pop the
// detail alone, is hidden; in portrait, with no master column on screen, it is not. Decided at each appearance.
TEST_F(ActivityDetailTest, TheColumnsBackButtonShowsInPortraitOnly) {
    // The orientation is shared by the whole process. The destructor puts it back even when an
    // ASSERT leaves the test early, so later tests start in landscape.
    struct Restore {
        ~Restore() { kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::LandscapeRight); }
    } restore;
    // Portrait stands between the two landscape cases, so the button has to change in both
    // directions and a choice left over from the appearance before would be noticed.
    const struct {
        kit::InterfaceOrientation orientation;
        bool backShown;
    } cases[] = {
        {kit::InterfaceOrientation::LandscapeRight, false},
        {kit::InterfaceOrientation::Portrait, true},
        {kit::InterfaceOrientation::LandscapeLeft, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.orientation));
        // Set before the detail is opened, because the detail decides on the button when it
        // appears.
        kit::Window::setStatusBarOrientation(c.orientation);
        auto* d = open(ZActivityRef{planned, QStringLiteral("4000000001"), true, QStringLiteral("E0002")}, 1);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->navigationItem()->hidesBackButton(), !c.backShown);
        // Back to the root alone, so that the next case pushes a new detail with its own
        // appearance.
        root->popToRootViewController(false);
        shelltest::pump();
    }
}

// The next visit's date picker opens inside the window, held sideways and upright: upright the detail starts at
// the window's left edge, where a popover left of the whole row has no room.
TEST_F(ActivityDetailTest, TheNextVisitsDatePickerOpensInsideTheWindow) {
    struct Restore {
        ~Restore() { kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::LandscapeRight); }
    } restore;
    for (const auto orientation : {kit::InterfaceOrientation::LandscapeRight, kit::InterfaceOrientation::Portrait}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        kit::Window::setStatusBarOrientation(orientation);
        auto* d = open(ZActivityRef{planned, QStringLiteral("4000000001"), true, QStringLiteral("E0002")}, 1);
        ASSERT_TRUE(d);
        // Row 0 of the next visit's section, the one that opens the date picker.
        const kit::IndexPath date = kit::IndexPath::forRow(0, 3);
        // The row is brought on screen before the tap, since the popover is placed beside it.
        d->tableView()->scrollToRowAtIndexPath(date, kit::TableViewScrollPosition::None, false);
        shelltest::pump();
        d->tableView()->tapRowAtIndexPath(date);
        shelltest::pump();
        const auto shown = kit::PopoverController::visiblePopovers();
        // Exactly one popover, which also shows that the round before closed its own.
        ASSERT_EQ(shown.size(), 1);
        QWidget* picker = shown.front()->contentViewController()->view();
        // The picker's corner is translated into the window's coordinates; only then can its frame
        // be compared with the window's rectangle.
        const QRect frame(picker->mapTo(window.get(), QPoint()), picker->size());
        EXPECT_TRUE(window->rect().contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        // A picker squeezed to fit would also lie inside the window, so its width is checked as
        // well.
        EXPECT_GE(frame.width(), 320);
        // Closed without animation, so that the next orientation starts with no popover showing.
        shown.front()->dismissPopover(false);
        root->popToRootViewController(false);
        shelltest::pump();
    }
}

// The first half types a comment and goes back without finishing, which must be enough to save it.
// The second half opens a visit from the closed activities, which offers no "Finalizar".
TEST_F(ActivityDetailTest, CommentsAreWrittenWhenTheDetailIsLeftAndAClosedOneIsReadOnly) {
    auto* d = open(ZActivityRef{planned, QStringLiteral("4000000001"), true, QStringLiteral("E0002")}, 1);
    d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 1), kit::TableViewScrollPosition::None, false);
    ASSERT_TRUE(d->textoComentario("ZP01"));
    d->textoComentario("ZP01")->replaceCharacters(kit::TextRange{0, 0}, QStringLiteral("Presentar novedades"));
    // Leaving the detail is what starts the write; nothing has been stored up to here.
    root->popViewController(false);
    shelltest::pump();
    // The write runs on the activity's own queue. Without this wait the search below could run
    // first and find no line.
    ActivityCommentWriter("4000000001", mirvo.db).esperarEscrituras();  // the activity's queue, whoever asks
    const auto lines = SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId("4000000001", "ZP01");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->ACTVT_UPSERT_COMMENTIM_TEXT(), "Presentar novedades");

    auto closed = testsupport::deliverRow<SUP_MIRVOACTVT_CLOSED>(mirvo.db, 30, [](SUP_MIRVOACTVT_CLOSED& c) {
        c.setACTVT_ID("3000000001");
        c.setACTVT_TYPE(std::string("ZS10"));
        c.setSTATUS(std::string("E0003"));
        c.setBP_NUMBER(std::string("P1"));
        c.setBP_ROL(std::string("ZCRPDV"));
    });
    // A closed activity comes with the reference's flag off and no status; "Finalizada" then comes
    // from the row's own E0003.
    auto* history = open(ZActivityRef{closed, QStringLiteral("3000000001"), false, std::nullopt}, 0);
    EXPECT_EQ(history->mode(), ZActivityDetail::Mode::ReadOnly);
    EXPECT_FALSE(history->navigationItem()->rightBarButtonItem());
    EXPECT_EQ(sectionLabels(history, 0)[2], "Estado=Finalizada");
}

// A closed general activity: its address rows, and every responsible not marked main as a secondary, in order.
TEST_F(ActivityDetailTest, AClosedGeneralActivityShowsItsAddressAndEveryManager) {
    auto closed = testsupport::deliverRow<SUP_MIRVOACTVT_CLOSED>(mirvo.db, 40, [](SUP_MIRVOACTVT_CLOSED& c) {
        c.setACTVT_ID("3000000002");
        c.setACTVT_TYPE(std::string("ZG01"));
        c.setSTATUS(std::string("E0003"));
        c.setSTREET("Calle de la Peña 3");
        c.setPOST_CODE("28001");
        c.setCOMPANY_NAME("Mesón Núñez");
        c.setDATE_INI(mobile::Date(2026, 4, 2));
        c.setTIME_INI(mobile::Time(17, 5, 0));
    });
    struct Responsible {
        const char* isMain;
        const char* first;
        const char* last;
    };
    // The main responsible is delivered second on purpose. It must still be shown first, as
    // "Gestor Principal", and the other two follow in the order in which they were delivered.
    const Responsible responsibles[] = {{"", "Lucía", "Ibáñez"}, {"X", "Ana", "Gil"}, {"", "José", "Peña"}};
    std::int64_t key = 41;
    for (const auto& r : responsibles)
        testsupport::deliverRow<SUP_MIRVOC_ACTVT_RESPONSIBLE>(mirvo.db, key++, [&](SUP_MIRVOC_ACTVT_RESPONSIBLE& row) {
            row.setACTVT_ID("3000000002");
            // The key has already gone up when this runs, because the call's arguments are
            // evaluated before its body. The row with key 41 therefore gets user "U42".
            row.setRESP_USERID("U" + std::to_string(key));
            row.setISMAIN(std::string(r.isMain));
            row.setNAME_FIRST(std::string(r.first));
            row.setNAME_LAST(std::string(r.last));
            // The surrogate key of the closed activity delivered above.
            row.setACTVTCLOSED1FK(40);
        });
    auto* history = open(ZActivityRef{closed, QStringLiteral("3000000002"), false, std::nullopt}, 0);
    // No customizing row exists for type ZG01, so the type's text is empty. The address rows stand
    // where a visit shows its customer in "Cuenta".
    EXPECT_EQ(sectionLabels(history, 0),
              (QStringList{"Tipo de Actividad=", "Dirección=Calle de la Peña 3", "Codigo Postal=28001", "Nombre PdV=Mesón Núñez",
                           "Estado=Finalizada", "Fecha y Hora=02/04/2026 a las 17:05", "Gestor Principal=Ana Gil",
                           "Gestor Secundario=Lucía Ibáñez", "Gestor Secundario=José Peña"}));
}

// The detail reads its rows again after the form's changes; what is typed in a comment and not yet written stays.
TEST_F(ActivityDetailTest, ACommentBeingTypedOutlivesTheReadAfterAChange) {
    auto* d = open(ZActivityRef{planned, QStringLiteral("4000000001"), true, QStringLiteral("E0002")}, 1);
    // Taken from the detail's own enumeration, so the test follows if the sections are reordered.
    const int objectives = static_cast<int>(ZActivityDetail::Section::Objectives);
    d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, objectives), kit::TableViewScrollPosition::None, false);
    ASSERT_TRUE(d->textoComentario("ZP01"));
    d->textoComentario("ZP01")->replaceCharacters(kit::TextRange{0, 0}, QStringLiteral("Presentar novedades"));
    // Reads the rows again while the comment exists nowhere but in the text view. Without special
    // care the stored, still empty text would replace what was typed.
    d->updateView();
    shelltest::settle();
    // The new read may have replaced the cells, so the row is shown again and its text view asked
    // for anew.
    d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, objectives), kit::TableViewScrollPosition::None, false);
    ASSERT_TRUE(d->textoComentario("ZP01"));
    EXPECT_EQ(d->textoComentario("ZP01")->text(), "Presentar novedades");
}

// A result the type files under "ACTIVACION" shows the action or the activation it answers, by its kind; a plain
// result, or one that names nothing, shows its description alone.
TEST_F(ActivityDetailTest, AnActivationResultShowsWhatItAnswers) {
    testsupport::deliverRow<SUP_MIRVOACTVT_RESULT_CUST>(mirvo.db, 4, [](SUP_MIRVOACTVT_RESULT_CUST& r) {
        r.setACTVT_TYPE("ZS10");
        r.setRESULT_CODE("0020");
        r.setRESULT_DESC("Activación propuesta");
        r.setCODEGRUPPE("ZR200010");
        // This description, and not the result code, marks the results of the group as answers to
        // an action or an activation.
        r.setGRUPPE_DESC("ACTIVACION");
    });
    // Actions and leads live in the other package's database, so the detail has to combine both to
    // show these lines.
    testsupport::deliverRow<SUP_CMKTACTION>(cmkt.db, 5, [](SUP_CMKTACTION& a) {
        a.setACTION_ID("AC1");
        a.setDESCRIPTION(std::string("Verano en terraza"));
    });
    testsupport::deliverRow<SUP_CMKTLEAD>(cmkt.db, 6, [](SUP_CMKTLEAD& l) {
        l.setLEAD_ID("L1");
        l.setLEAD_DESC(std::string("Nevera nueva"));
    });
    // An object type of "1" points to an action and "2" to a lead. The first line names the same
    // action as the second but belongs to a plain group, so it must not show it. The last has a
    // type without an id and must show its description with nothing beside it.
    const struct {
        const char* code;
        const char* group;
        std::optional<std::string> objType, objId;
    } lines[] = {
        {"0010", "ZR100010", std::string("1"), std::string("AC1")},  // not an activation result: nothing answered
        {"0020", "ZR200010", std::string("1"), std::string("AC1")},
        {"0020", "ZR200010", std::string("2"), std::string("L1")},
        {"0020", "ZR200010", std::string("2"), std::nullopt},
    };
    std::int64_t key = 20;
    for (const auto& line : lines)
        testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESULTS>(mirvo.db, key, [&](SUP_MIRVOA_ACTVT_RESULTS& r) {
            r.setACTVT_ID("4000000001");
            r.setRESULT_CODE(line.code);
            r.setCODEGRUPPE(line.group);
            // The key goes up here, inside the row's own filling, so the row with key 20 has
            // counter "20" and the next line is delivered under 21.
            r.setCOUNTER(std::to_string(key++));
            r.setOBJ_TYPE(line.objType);
            r.setOBJ_ID(line.objId);
            r.setACTVTACTIVE1FK(10);
        });
    auto* d = open(ZActivityRef{planned, QStringLiteral("4000000001"), true, QStringLiteral("E0002")}, 1);
    ASSERT_TRUE(d);
    QStringList shown = sectionLabels(d, static_cast<int>(ZActivityDetail::Section::Results));
    // The section ends with the comment row, which is not a result; taking it off leaves the four
    // lines in the order delivered.
    shown.removeLast();  // the comment
    EXPECT_EQ(shown, (QStringList{"Pedido realizado=", "Activación propuesta=Verano en terraza",
                                  "Activación propuesta=Nevera nueva", "Activación propuesta="}));
}

}  // namespace FILE_LOCAL
}  // namespace
