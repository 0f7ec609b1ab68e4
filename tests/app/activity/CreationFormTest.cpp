// The activity-creation form as a representative uses it in its popover: the agenda's type list, a point of
// sale found by the search and chosen, the date, objectives picked in the selector, "Crear Actividad"; the
// checks and their alerts; the partner-mode lists; a creation that fails writes nothing and can be retried.
// Screenshots for review.
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_PROCDUR_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESPONSIBLE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/AppTestSupport.h"
#include "app/activity/ActivityArea.h"
#include "app/activity/ActivityWindowTest.h"
#include "app/activity/CreationRules.h"
#include "app/activity/CreationTexts.h"
#include "app/activity/ZCreacionActividad.h"
#include "app/activity/ZObjectiveSelector.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "foundation/Dates.h"
#include "foundation/Dispatch.h"
#include "kit/KitInput.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/DatePicker.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/ClockAt.h"
#include "support/PackageDb.h"
#include "support/RefusedWrites.h"

#include <QDate>

#include <map>

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;

// Counts how often the form reports to its delegate that activity data changed. Tests read the
// count to tell a finished creation (1) from a failed one (0); a cancelled question adds nothing
// to it either.
class Refresh : public ZCreacionActividadDelegado {
public:
    void refrescoDatosActividad() override { ++count; }
    int count = 0;
};

// The form is shown in a popover over an empty root view, on freshly made databases holding just
// the rows that SetUp delivers. Its lists and its creation work partly in the background, so the
// helpers below settle or pump the event loop after each action, before the test looks at the
// result.
class CreationFormTest : public activitytest::ActivityWindowTest {
protected:
    void SetUp() override {
        activitytest::ActivityWindowTest::SetUp();
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
        joq = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path() / "db");
        // One counter serves two loops: the types take keys 1 to 6 and the objectives go on with 7
        // to 9. Rows added by hand use 20, 40 and up, 50 and 60, so a new list fed from this
        // counter has to stay below those.
        std::int64_t key = 1;
        // Tests tap types by position, so the order counts: row 0 is ZS10 and row 4 is ZG01. Row 4
        // holds only because the agenda leaves out ZS61, which is here to show that it does.
        for (const auto& [code, text] : std::vector<std::pair<std::string, std::string>>{{"ZS10", "Visita PdV"},
                                                                                         {"ZS20", "Visita potencial"},
                                                                                         {"ZS30", "Visita distribuidor"},
                                                                                         {"ZS40", "Gestión"},
                                                                                         {"ZS61", "Visita AM"},
                                                                                         {"ZG01", "Establecimiento"}})
            testsupport::deliverRow<SUP_MIRVOACTVT_TYPE_CUST>(mirvo.db, key++, [&](SUP_MIRVOACTVT_TYPE_CUST& t) {
                t.setACTVT_TYPE(code);
                t.setACTVT_TY_DESC(text);
            });
        // ZS10 is the one type with a duration, 30 minutes. The end times expected below come from
        // it: a start at 10:00 ends at 10:30, one at 10:20 ends at 10:50.
        testsupport::deliverRow<SUP_MIRVOACTVT_PROCDUR_CUST>(mirvo.db, 20, [](SUP_MIRVOACTVT_PROCDUR_CUST& d) {
            d.setPROCESS_TYPE("ZS10");
            d.setDURATION(mobile::Decimal::fromText("30"));
        });
        // Two objectives share the group VENTAS and one stands in another group, so the selector
        // must build two lists from three rows, and a mark can be set and taken back within one
        // group.
        const std::vector<std::array<std::string, 3>> objectives = {
            {"0010", "ZO100010", "VENTAS"}, {"0020", "ZO100010", "VENTAS"}, {"0030", "ZO200010", "IMAGEN DE MARCA"}};
        for (const auto& o : objectives)
            testsupport::deliverRow<SUP_MIRVOACTVT_OBJECTIVE_CUST>(mirvo.db, key++, [&](SUP_MIRVOACTVT_OBJECTIVE_CUST& x) {
                x.setACTVT_TYPE("ZS10");
                x.setOBJECTIVE_CODE(o[0]);
                x.setCODEGRUPPE(o[1]);
                x.setGRUPPE_DESC(o[2]);
                x.setOBJECTIVE_DESC("Objetivo " + o[0]);
            });
        // The fronts decide what each test sees. For ZS10 the form lists FA and RF, so P1 and P2
        // appear, while P3 with FC and P4 without a front do not. In partner mode FC leads to
        // ZS20, and P4 leads to the error alert.
        head(40, "P1", "Bar Uno", "FA");
        head(41, "P2", "bar dos", "RF");
        head(42, "P3", "Café Tres", "FC");
        head(43, "P4", "Sin frente", "");
        testsupport::deliverRow<SUP_MIRVORESELLER>(mirvo.db, 50, [](SUP_MIRVORESELLER& r) {
            r.setRESLLER_NUM("D1");
            r.setNAME(std::string("Bebidas del Sur"));
        });
        window = std::make_unique<kit::Window>();
        root = new kit::ViewController;
        window->setRootViewController(root);
        window->show();
    }
    // The order matters: open alerts go first, then background work is given up to five seconds to
    // end, then pump() delivers what that work posted. Only after that may the form go, because a
    // late result would otherwise arrive for a form that is no longer there.
    void TearDown() override {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        shelltest::pump();
        // The popover was presented from the root view, so it is dropped while the window and the
        // base fixture's state still stand.
        popover.reset();
        activitytest::ActivityWindowTest::TearDown();
    }

    // Delivers one point of sale. An empty front or town leaves the column unset instead of
    // storing empty text, which is how P4 comes to have no front at all.
    void head(std::int64_t key, const std::string& pdv, const std::string& name, const std::string& front,
              const std::string& town = {}) {
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, key, [&](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY(pdv);
            h.setNAME(name);
            if (!front.empty()) h.setFRENTE_COD(front);
            if (!town.empty()) h.setCITY(town);
        });
    }
    // Shows the form in a popover, as the openers do.
    ZCreacionActividad* show(ZCreacionActividad* form) {
        // The delegate is set before the form appears, so no report can be missed. Settling
        // afterwards lets the first lists fill before the test reads them. Showing another form
        // replaces the popover held here, and no test touches a form once its popover has been
        // reset.
        form->setDelegado(&refresh);
        popover = std::make_unique<kit::PopoverController>(form);
        popover->presentPopoverFromRect(QRect(500, 100, 10, 10), root->view(), kit::PopoverController::ArrowDirection::Up, false);
        shelltest::settle();
        return form;
    }
    // The assertion leaves only this helper, not the calling test, which goes on after a null
    // table. Settling is part of the tap because choosing a type starts a read whose rows arrive
    // later; a test that needs the moment in between has to tap the table directly.
    static void tapRow(kit::TableView* table, int row) {
        ASSERT_TRUE(table);
        table->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        shelltest::settle();
    }
    // Reads the text of each row as displayed. Every row is scrolled into view before its cell is
    // asked for, and a row that yields no cell is left out, so a missing cell shows up as a
    // shorter list. A null table gives an empty list. Reading moves the table's scroll position.
    static QStringList labels(kit::TableView* table) {
        QStringList out;
        for (int row = 0; table && row < table->numberOfRowsInSection(0); ++row) {
            table->scrollToRowAtIndexPath(kit::IndexPath::forRow(row, 0), kit::TableViewScrollPosition::None, false);
            if (auto* cell = table->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0))) out << cell->textLabel()->text();
        }
        return out;
    }
    // Finds the first row whose label matches exactly, including case and inner spaces. The result
    // is -1 if there is none.
    static int rowOf(kit::TableView* table, const QString& label) { return static_cast<int>(labels(table).indexOf(label)); }
    // The next weekday at 10:00, chosen on the picker as the user does.
    void chooseWeekday(ZCreacionActividad* form) {
        // The picker exists only once its row has been tapped, hence the check that follows.
        // ChecksAndTheirAlerts calls this again with the picker already open, and it must still be
        // there after that second tap.
        tapRow(form->contenedor(), rowOf(form->contenedor(), QStringLiteral("Fecha y Hora")));
        ASSERT_TRUE(form->tomaFechas());
        // Starting from tomorrow keeps 10:00 in the future at whatever hour the tests run. Qt
        // numbers Saturday 6 and Sunday 7, so on a Friday the loop passes both and stops at
        // Monday.
        QDate day = foundation::today().addDays(1);
        while (day.dayOfWeek() >= 6) day = day.addDays(1);
        form->tomaFechas()->setDate(QDateTime(day, QTime(10, 0)));
        // The value is set by code, so the event that a user's turn of the picker would cause is
        // sent by hand; the form takes over the date on that event.
        form->tomaFechas()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    }
    // For creations expected to run through without a question. It waits until the form no longer
    // reports a creation in progress, then pumps so that the delegate call or the error alert has
    // arrived before the test checks it. A path that asks for confirmation first has to click and
    // answer by itself.
    void create(ZCreacionActividad* form) {
        kittest::click(form->crearActividad(), form->crearActividad()->rect().center());
        ASSERT_TRUE(kittest::waitFor([&] { return !form->creando(); }));
        shelltest::pump();
    }
    // Gives the message of the alert shown last, or an empty string when none is visible, so that
    // a missing alert fails the comparison instead of reading the back of an empty list.
    QString topAlertMessage() {
        kit::AlertTestHook::processEvents();
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        return alerts.isEmpty() ? QString() : alerts.back().message();
    }
    // Closes each visible alert with button 0, the cancelling one. Tests call it between two
    // checks, since an alert left open could be taken for the answer to the next click.
    void dismissAlerts() {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        shelltest::pump();
    }

    kit::ViewController* root = nullptr;
    std::unique_ptr<kit::PopoverController> popover;
    // Forms keep a pointer to this object. It is declared after the popover and is therefore
    // destroyed before it, which makes the popover reset in TearDown necessary and not merely
    // tidy.
    Refresh refresh;
};

// Follows one creation through the form's stages, checking the size at each: type list, partner
// search, remaining fields, open date picker. The second half reads the written rows back and
// compares them with what was chosen.
TEST_F(CreationFormTest, AgendaModeFromTypeToCreatedVisit) {
    auto* form = show(new ZCreacionActividad);
    // The ZS types less the AM visits, then the ZG types.
    EXPECT_EQ(labels(form->contenedorTipo()),
              (QStringList{"Visita PdV", "Visita potencial", "Visita distribuidor", "Gestión", "Establecimiento"}));
    // The height for five types, the same value that CreationRules::alturaTipos(5) gives; with
    // ZS61 let in there would be six.
    EXPECT_EQ(form->preferredContentSize(), QSize(320, 300));
    shelltest::saveScreenshot(*window, QStringLiteral("activity-creation-types"));

    tapRow(form->contenedorTipo(), 0);
    EXPECT_EQ(form->preferredContentSize(), QSize(320, 650));
    EXPECT_EQ(labels(form->contenedorBP()), (QStringList{"Bar Uno", "bar dos"})) << "sorted by name as stored";
    kit::TextField* search = form->barraBusqueda()->searchField();
    search->insertText(QStringLiteral("BAR U"));
    EXPECT_EQ(labels(form->contenedorBP()), QStringList{"Bar Uno"});
    // Taking the U away leaves "BAR " with a space at its end. That still finds both names,
    // because case and outer spaces are ignored.
    search->deleteBackward();
    EXPECT_EQ(labels(form->contenedorBP()), (QStringList{"Bar Uno", "bar dos"})) << "deleting widens again";
    search->clearText();
    search->insertText(QStringLiteral("  bar dos "));
    EXPECT_EQ(labels(form->contenedorBP()), QStringList{"bar dos"}) << "the spaces around the text count for nothing";
    search->clearText();
    search->insertText(QStringLiteral("dos"));
    // Row 0 of the filtered list, not of the full one: with "dos" typed it is P2, while unfiltered
    // it would be P1. The check on the key shows that the tap is resolved against the rows on
    // screen.
    tapRow(form->contenedorBP(), 0);
    EXPECT_EQ(form->cabeceraPdV()->key, "P2");
    EXPECT_EQ(form->preferredContentSize(), QSize(320, 210));
    EXPECT_EQ(labels(form->contenedor()), (QStringList{"Fecha y Hora", "Objetivos"}));

    chooseWeekday(form);
    // The open picker adds 220 to the 210 of the closed form.
    EXPECT_EQ(form->preferredContentSize(), QSize(320, 430));
    EXPECT_TRUE(form->planificacion());

    // Two objectives marked, one of them unmarked again: one is written.
    form->mostrarFormularioObjetivos();
    shelltest::settle();
    // The cast gives null if nothing or another controller was presented, so the check after it
    // covers both cases.
    auto* selector = qobject_cast<ZObjectiveSelector*>(form->presentedViewController());
    ASSERT_TRUE(selector);
    ASSERT_EQ(selector->controllers().size(), 2);
    EXPECT_EQ(selector->categs()[1].title, "VENTAS");
    shelltest::saveScreenshot(*window, QStringLiteral("activity-objective-selector"));
    // The taps mark 0010, mark 0020 and unmark 0010. Index 1 is the VENTAS group, although its
    // rows were delivered first.
    tapRow(selector->controllers()[1], 0);
    tapRow(selector->controllers()[1], 1);
    tapRow(selector->controllers()[1], 0);
    EXPECT_EQ(form->objetivosElegidos(), 1u);
    // Closes the selector and keeps the marks, whatever its name suggests: objective 0020 is still
    // written by the creation below.
    selector->cancelSelection();
    shelltest::pump();
    shelltest::saveScreenshot(*window, QStringLiteral("activity-creation-form"));

    create(form);
    EXPECT_EQ(refresh.count, 1);
    const auto made = A::findByBuinessPartner("P2");
    // The size is asserted, not just expected, because front() on an empty result would be
    // undefined.
    ASSERT_EQ(made.size(), 1u);
    const auto& a = made.front();
    EXPECT_EQ(a->ACTVT_DESC(), "Visita PdV en bar dos");
    EXPECT_EQ(a->BP_ROL(), "ZCRPDV");
    EXPECT_EQ(a->ACTVT_CAT(), "ZP2");
    EXPECT_EQ(a->TIME_FIN(), mobile::Time(10, 30, 0));
    EXPECT_EQ(a->getLastOperation(), "CREATE_ACTVT");
    // The identifier is made on the device and has ten characters. It is also what ties the
    // objective and the responsible row to the activity in the lookups that follow.
    EXPECT_EQ(a->ACTVT_ID().size(), 10u);
    const auto objectives = SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID(a->ACTVT_ID());
    ASSERT_EQ(objectives.size(), 1u);
    EXPECT_EQ(objectives.front()->OBJECTIVE_CODE(), "0020");
    // The counter is stored as text and starts from zero, so the only objective written carries
    // "0".
    EXPECT_EQ(objectives.front()->COUNTER(), "0");
    EXPECT_EQ(SUP_MIRVOA_ACTVT_RESPONSIBLE::findByACTVT_ID(a->ACTVT_ID()).size(), 1u);
}

// Points of sale of one name are told apart where the user picks one: by the town, and by the key where the town is
// shared too; a name of its own shows nothing beside it. The row tapped is the one its town named.
TEST_F(CreationFormTest, CandidatesOfOneNameAreToldApartByTownThenKey) {
    // P5 and P7 have the same town in different case, which must count as one town, so both also
    // need their key. P6 differs from them in case and by a double space, yet counts as the same
    // name; its town is its own and is enough.
    head(44, "P5", "Asador Casa Paco", "FA", "MADRID");
    head(45, "P6", "asador casa  paco", "FA", "TOLEDO");
    head(46, "P7", "Asador Casa Paco", "FA", "Madrid");
    auto* form = show(new ZCreacionActividad);
    tapRow(form->contenedorTipo(), 0);
    std::map<QString, QString> shown;  // what is beside the name, by name and key
    kit::TableView* list = form->contenedorBP();
    for (int row = 0; row < list->numberOfRowsInSection(0); ++row) {
        list->scrollToRowAtIndexPath(kit::IndexPath::forRow(row, 0), kit::TableViewScrollPosition::None, false);
        kit::TableViewCell* cell = list->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        // The key is taken from PDV() at the same index as the table row, so this also relies on
        // the two staying in step. Putting it into the map key keeps P5 and P7 apart, whose names
        // are identical.
        shown[cell->textLabel()->text() + "/" + QString::fromStdString(form->PDV().at(static_cast<std::size_t>(row)).key)] =
            cell->detailTextLabel()->text();
    }
    const std::map<QString, QString> expected = {
        {"Bar Uno/P1", ""},
        {"bar dos/P2", ""},
        {"Asador Casa Paco/P5", "MADRID · P5"},
        {"asador casa  paco/P6", "TOLEDO"},
        {"Asador Casa Paco/P7", "Madrid · P7"},
    };
    EXPECT_EQ(shown, expected);
    shelltest::saveScreenshot(*window, QStringLiteral("activity-creation-same-names"));

    // The label has both spaces, and the lookup is exact, so it can only mean P6.
    tapRow(list, rowOf(list, QStringLiteral("asador casa  paco")));
    ASSERT_TRUE(form->cabeceraPdV());
    EXPECT_EQ(form->cabeceraPdV()->key, "P6");
}

// A visit whose start the user left as offered starts at the next step after "Crear" is pressed, not at the moment
// the form showed it: a form left open a quarter of an hour does not make a visit already past.
TEST_F(CreationFormTest, AnUnpickedStartIsTakenWhenCrearIsPressed) {
    // A weekday is needed because a creation on a weekend is refused. It is worked out from the
    // real date, before the clock is set.
    QDate day = foundation::today().addDays(1);
    while (day.dayOfWeek() >= 6) day = day.addDays(1);
    testsupport::ClockAt opened(QDateTime(day, QTime(10, 2, 0)));
    auto* form = show(new ZCreacionActividad);
    tapRow(form->contenedorTipo(), 0);
    form->barraBusqueda()->searchField()->insertText(QStringLiteral("dos"));
    tapRow(form->contenedorBP(), 0);
    // The date row is only looked up, not tapped: a start chosen on the picker would no longer be
    // the offered one that this test is about.
    ASSERT_EQ(rowOf(form->contenedor(), QStringLiteral("Fecha y Hora")), 0);
    ASSERT_TRUE(form->planificacion());
    EXPECT_EQ(form->planificacion()->time(), mobile::Time(10, 5, 0)) << "offered: the next step";

    // The clock moves on by about a quarter of an hour while the form stays open. From 10:17:40
    // the next five-minute step is 10:20, and the 30 minutes of ZS10 end it at 10:50; keeping the
    // offered 10:05 would put the visit in the past.
    testsupport::ClockAt pressed(QDateTime(day, QTime(10, 17, 40)));
    create(form);
    const auto made = A::findByBuinessPartner("P2");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->DATE_INI(), mobile::Date(day.year(), day.month(), day.day()));
    EXPECT_EQ(made.front()->TIME_INI(), mobile::Time(10, 20, 0));
    EXPECT_EQ(made.front()->TIME_FIN(), mobile::Time(10, 50, 0));
}

// An empty partner list says why: a name outside the user's points of sale, or no point of sale at all for the type.
TEST_F(CreationFormTest, AnEmptyPartnerListSaysWhy) {
    auto* form = show(new ZCreacionActividad);
    tapRow(form->contenedorTipo(), 0);
    EXPECT_EQ(form->avisoInterlocutores(), QString()) << "the user's points of sale are listed";
    kit::TextField* search = form->barraBusqueda()->searchField();
    // P3 exists but its front is not one listed for ZS10. The space at the end is typed on
    // purpose: the notice must quote the name without it.
    search->insertText(QStringLiteral("Café Tres "));
    EXPECT_TRUE(labels(form->contenedorBP()).isEmpty()) << "another representative's point of sale";
    EXPECT_EQ(form->avisoInterlocutores(), CreationTexts::kNingunPuntoVenta.arg(QStringLiteral("Café Tres")));
    search->clearText();
    EXPECT_EQ(form->avisoInterlocutores(), QString()) << "gone with the list's rows";
    tapRow(form->contenedorBP(), 0);
    EXPECT_EQ(form->avisoInterlocutores(), QString()) << "a chosen partner shows no notice";

    // Kind 0 is a point of sale and kind 1 a distributor. The flag says whether there were
    // partners before the search: without any, the notice speaks of the type and ignores the
    // search text; with some, it quotes the trimmed text, here "Sur".
    const struct {
        int kind;
        bool any;
        QString expected;
    } cases[] = {{0, false, CreationTexts::kSinPuntosVenta},
                 {1, false, CreationTexts::kSinDistribuidores},
                 {1, true, CreationTexts::kNingunDistribuidor.arg(QStringLiteral("Sur"))}};
    for (const auto& c : cases)
        EXPECT_EQ(CreationRules::avisoSinInterlocutores(c.kind, c.any, QStringLiteral(" Sur ")), c.expected) << c.kind;
}

// The partners of a type are read after it is chosen; what is typed in the search meanwhile applies to them.
TEST_F(CreationFormTest, ASearchTypedWhileThePartnersAreReadApplies) {
    auto* form = show(new ZCreacionActividad);
    // Taps the table directly, because tapRow would settle and the partners would already be read.
    // The search field has to be there at once, and its text has to be applied when the rows
    // arrive.
    form->contenedorTipo()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_TRUE(form->barraBusqueda());
    form->barraBusqueda()->searchField()->insertText(QStringLiteral("dos"));
    shelltest::settle();
    EXPECT_EQ(labels(form->contenedorBP()), QStringList{"bar dos"});
}

TEST_F(CreationFormTest, ChecksAndTheirAlerts) {
    auto* form = show(new ZCreacionActividad);
    // Clicked directly and not through create(), since these clicks should end in an alert and
    // start no creation.
    kittest::click(form->crearActividad(), form->crearActividad()->rect().center());
    EXPECT_EQ(topAlertMessage(), "Debe informar todos los campos obligatorios");
    dismissAlerts();

    // ZG01 with an address and no postal code; a letter is refused by the postal-code field.
    tapRow(form->contenedorTipo(), 4);
    EXPECT_EQ(form->preferredContentSize(), QSize(320, 290));
    tapRow(form->contenedor(), rowOf(form->contenedor(), QStringLiteral("Dirección")));
    form->campoTexto(QStringLiteral("Dirección"))->insertText(QStringLiteral("Calle Mayor 1"));
    tapRow(form->contenedor(), rowOf(form->contenedor(), QStringLiteral("Código Postal")));
    // insertText reports whether the field accepted the text, so a refused letter shows as false.
    EXPECT_FALSE(form->campoTexto(QStringLiteral("Código Postal"))->insertText(QStringLiteral("a")));
    // With the date set, the missing postal code is the only reason left for the alert that
    // follows.
    chooseWeekday(form);
    kittest::click(form->crearActividad(), form->crearActividad()->rect().center());
    EXPECT_EQ(topAlertMessage(), "Debe informar todos los campos obligatorios");
    dismissAlerts();
    form->campoTexto(QStringLiteral("Código Postal"))->insertText(QStringLiteral("28001"));
    // A Saturday.
    QDate saturday = foundation::today().addDays(1);
    while (saturday.dayOfWeek() != 6) saturday = saturday.addDays(1);
    // The picker is still open from before and accepts a Saturday; the weekend is refused only
    // when the button is pressed. All required fields are filled by now, so this check is the one
    // that answers.
    form->tomaFechas()->setDate(QDateTime(saturday, QTime(10, 0)));
    form->tomaFechas()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    kittest::click(form->crearActividad(), form->crearActividad()->rect().center());
    EXPECT_EQ(topAlertMessage(), "No está permitida la creación de actividades para los días Sabado y Domingo");
    dismissAlerts();
    chooseWeekday(form);
    create(form);
    const auto made = A::findAll();
    // A single row also proves that the three refused attempts before it wrote nothing.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->STREET(), "Calle Mayor 1");
    EXPECT_EQ(made.front()->POST_CODE(), "28001");
    EXPECT_EQ(made.front()->COMPANY_NAME(), "");
    // A ZG01 activity has no partner, so the role is stored as empty text.
    EXPECT_EQ(made.front()->BP_ROL(), "");
}

// Opens the form for a given partner, where the front or the role decides the types and the list
// shrinks to one row. The second part goes through the question asked when the partner already has
// a pending visit: asked once, cancelled, asked again, accepted.
TEST_F(CreationFormTest, PartnerModeAndAnExistingActivity) {
    struct Case {
        const char* what;
        QString partner, role;
        bool indirect;
        QStringList types;
    };
    const std::vector<Case> cases = {
        {"point of sale of front RF", "P2", "P", false, {"Tipo Actividad"}},
        {"point of sale of front FC", "P3", "P", false, {"Tipo Actividad"}},
        {"indirect point of sale", "P1", "P", true, {"Tipo Actividad"}},
        {"distributor", "D1", "D", false, {"Tipo Actividad"}},
    };
    // Matched to the cases by index, so both lists must be kept in the same order. P1 gets ZS30
    // despite its front FA, because opening it as indirect outranks the front.
    const std::vector<std::vector<std::string>> expected = {{"ZS10"}, {"ZS20"}, {"ZS30"}, {"ZS30", "ZS40"}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto* form = cases[i].indirect ? ZCreacionActividad::initVistaIndirecto(cases[i].partner, cases[i].role)
                                       : ZCreacionActividad::initConInterlocutor(cases[i].partner, cases[i].role);
        show(form);
        std::vector<std::string> codes;
        for (const auto& t : form->tiposActividad()) codes.push_back(t.code);
        EXPECT_EQ(codes, expected[i]);
        EXPECT_EQ(labels(form->contenedorTipo()), cases[i].types);
        tapRow(form->contenedorTipo(), 0);  // no reaction in partner mode
        EXPECT_EQ(labels(form->contenedorTipo()), cases[i].types);
        // Each form is taken down before the next one is built, so no two of them are on screen
        // together.
        popover.reset();
        shelltest::pump();
    }

    // No front: the error instead of the form.
    auto* empty = show(ZCreacionActividad::initConInterlocutor(QStringLiteral("P4"), QStringLiteral("P")));
    EXPECT_EQ(topAlertMessage(),
              "No está informado el frente, no se puede establecer los tipos de actividad para la "
              "creación. Agende la actividad desde la Agenda.");
    EXPECT_EQ(empty->preferredContentSize(), QSize(320, 140));
    EXPECT_FALSE(empty->crearActividad());
    dismissAlerts();
    popover.reset();

    // The shell's slot opens the same form; a planned visit of the partner asks for confirmation.
    ActivityArea::install();
    // A pending visit for P1, placed there so that the next creation has something to ask about.
    testsupport::deliverRow<A>(mirvo.db, 60, [](A& a) {
        a.setACTVT_ID("4000000001");
        a.setSTATUS(std::string("E0001"));
        a.setBP_NUMBER(std::string("P1"));
        a.setCOMPANY_NAME("");
        a.setSTREET("");
        a.setPOST_CODE("");
    });
    auto* made = ShellScreens::shared().activityCreation(QStringLiteral("P1"), QStringLiteral("P"));
    auto* form = show(qobject_cast<ZCreacionActividad*>(made));
    ASSERT_TRUE(form);
    // No type is tapped: front FA leaves just one type for P1, and the form uses it without a
    // choice.
    chooseWeekday(form);
    shelltest::saveScreenshot(*window, QStringLiteral("activity-creation-partner"));
    // The partner's activities are read after the tap: a second tap meanwhile asks nothing more.
    kittest::click(form->crearActividad(), form->crearActividad()->rect().center());
    kittest::click(form->crearActividad(), form->crearActividad()->rect().center());
    shelltest::settle();
    // Exactly one alert, so the second click during the read neither asked again nor started a
    // creation.
    EXPECT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(topAlertMessage(),
              "Ya existe una actividad en estado pendiente para Bar Uno. ¿Está seguro de crear esta nueva actividad?");
    // Capturing starts before the tap, since the line is logged while the cancellation is handled.
    apptest::LogCapture log;
    kit::AlertTestHook::tap(kit::AlertTestHook::visibleAlerts().back(), 0);  // "Cancelar"
    shelltest::pump();
    EXPECT_TRUE(log.contains("El usuario ha cancelado la creación"));
    EXPECT_EQ(A::findByBuinessPartner("P1").size(), 1u);
    kittest::click(form->crearActividad(), form->crearActividad()->rect().center());
    shelltest::settle();
    kit::AlertTestHook::tap(kit::AlertTestHook::visibleAlerts().back(), 1);  // "Crear"
    EXPECT_FALSE(form->crearActividad()->isEnabled()) << "off while the creation runs, on this path too";
    ASSERT_TRUE(kittest::waitFor([&] { return !form->creando(); }));
    shelltest::pump();
    // The delivered visit and the new one. The delegate count of 1 below shows that the cancelled
    // round reported nothing.
    EXPECT_EQ(A::findByBuinessPartner("P1").size(), 2u);
    EXPECT_EQ(refresh.count, 1);
}

TEST_F(CreationFormTest, AFailedCreationWritesNothingAndIsReported) {
    // Refuses inserts into the activity table only. The tables of objectives and responsibles
    // would still accept rows, so finding them empty shows that the creation is undone as a whole.
    testsupport::RefusedWrites refused(*mirvo.db, {"mirvo_1_0_actvt_active"}, {testsupport::RefusedWrites::Kind::Insert});
    auto* form = show(ZCreacionActividad::initConInterlocutor(QStringLiteral("P1"), QStringLiteral("P")));
    chooseWeekday(form);
    // Added directly, without the selector, so that the failing creation has a child row that
    // could be left behind.
    form->addObjetivo(SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE("ZS10").front());
    create(form);
    EXPECT_EQ(topAlertMessage(), "Error al llamar la operacion de creación");
    EXPECT_TRUE(A::findAll().empty());
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_OBJECTIVES::findAll().empty()) << "no orphaned children";
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_RESPONSIBLE::findAll().empty());
    EXPECT_TRUE(form->crearActividad()->isEnabled()) << "the representative may try again";
    EXPECT_EQ(refresh.count, 0);
    dismissAlerts();
    // Inserts work again from here. The same form is sent once more without new input, and the one
    // objective found afterwards shows that it kept its date and its objective through the
    // failure.
    refused.release();
    create(form);
    EXPECT_EQ(A::findAll().size(), 1u);
    EXPECT_EQ(SUP_MIRVOA_ACTVT_OBJECTIVES::findAll().size(), 1u);
    EXPECT_EQ(refresh.count, 1);
}

}  // namespace FILE_LOCAL
}  // namespace
