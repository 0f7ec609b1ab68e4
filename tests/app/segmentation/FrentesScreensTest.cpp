// The front screens as a user drives them: the non-beer fronts panel from the menu's slot with its change
// screen (choices, releases, "Confirmar", the queued creation and what the panel shows after it), the beer
// front change request with its comment stage, the header's recording of that request, the establishment-type
// simulator opened by "Segmentador", and the general information opening the segmentation panel.
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_JOQ00VAL_CLASIF_NC.h"
#include "SUP_JOQ00VAL_FRENTE_NC.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "app/common/AppNotifications.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZUIButton.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/pdvpanels/PVGIHeader.h"
#include "app/pdvpanels/PVGeneralInformation.h"
#include "app/segmentation/PVSegmSimulation.h"
#include "app/segmentation/SegmentationScreenTest.h"
#include "app/segmentation/SegmentationScreens.h"
#include "app/segmentation/ZCambioFrente.h"
#include "app/segmentation/ZCambioFrenteNC.h"
#include "app/segmentation/ZFrenteSegmentationNC.h"
#include "app/segmentation/ZSegmentacion.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/ZFrenteSegmentationNCDelegate.h"
#include "foundation/NotificationCenter.h"
#include "kit/KitInput.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controls/ProgressView.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

namespace {

using shelltest::pump;
using shelltest::saveScreenshot;

// ASSERT_NE leaves only this helper, since a fatal assertion returns from the function it stands
// in. The calling test goes on with the failure recorded, so a test that needs the button
// afterwards asserts it for itself first. The tap is a real click in the middle of the widget, so
// it works on a disabled button too, which then simply does not react.
void tocar(QWidget* button) {
    ASSERT_NE(button, nullptr);
    kittest::click(button, button->rect().center());
    shelltest::settle();  // what the tap wrote has answered
}

// The change screen once its lists are read.
bool leida(ZCambioFrenteNC* change) {
    // The null check comes first, so a panel that opened no change screen gives false instead of a
    // crash. Callers wrap this in ASSERT_TRUE, which also covers the dereferences that follow it.
    return change && shelltest::settleUntil([change] { return change->loaded(); });
}

// isVisible() alone is not enough: a view faded out to alpha 0 is still a shown widget for Qt.
// Both conditions have to hold for the user to see it.
bool visible(QWidget* w) { return w && w->isVisible() && kit::ViewAnimation::alpha(w) > 0; }

// Takes the place of the panel's owner and counts how often it is told that a change was queued.
// The fixture holds it as a member and gtest builds a new fixture for each test, so the count
// starts at 0 every time.
class InitSaveCounter : public ZFrenteSegmentationNCDelegate {
public:
    void initSave() override { ++calls; }
    int calls = 0;
};

// Plays the owner of the beer front request. It answers which front is current from `actual` and
// keeps the arguments of the last request, while `calls` goes on adding up. One recorder can
// therefore serve several screens in a row, as long as the test keeps in mind that the count spans
// them.
class FrontRequestRecorder : public ZCambioFrenteDelegado {
public:
    void cambiarFrente(const std::optional<QString>& frente, bool conWF, const std::optional<QString>& comentario) override {
        ++calls;
        // The parameters hide the members of the same names, so `this->` is what makes these lines
        // store anything.
        this->frente = frente;
        this->conWF = conWF;
        this->comentario = comentario;
    }
    std::optional<QString> obtenerFrenteActual() const override { return actual; }

    // A test sets this before it opens the screen, because the offered targets depend on it: from
    // "RC" the list leaves "RC" itself out.
    std::optional<QString> actual;
    int calls = 0;
    std::optional<QString> frente, comentario;
    bool conWF = false;
};

// Each test starts from one point of sale, P1, with the client C1, the coffee front C1 rated O and
// the wine front V1 rated P, and without an indirect front. Roles and typology are not part of the
// setup: they decide which change buttons appear, so each test delivers its own.
class FrentesScreensTest : public segtest::SegmentationScreenTest {
protected:
    void SetUp() override {
        // The inherited setup goes first, because everything below writes into the inherited
        // mirvo_ and joq_ databases.
        segtest::SegmentationScreenTest::SetUp();
        pointOfSale("RC");
        // One counter runs through the three lists, so the keys follow from the order of the
        // entries: beer fronts 20 to 24 (FA, FC, RF, RC, RP), non-beer fronts 25 to 29 (C1, C2,
        // V1, M1, I1) and O, P, B 30 to 32. Tests rename and remove rows by these numbers, 26 for
        // C2 for instance, so an entry added in the middle shifts the rows they hit.
        std::int64_t k = 20;
        for (const auto& [code, text] : {std::pair{"FA", "Franquicia Activa"},
                                         {"FC", "Franquicia Colaboradora"},
                                         {"RF", "Reparto Fijo"},
                                         {"RC", "Reparto Colaborador"},
                                         {"RP", "Reparto Puntual"}})
            testsupport::deliverRow<SUP_MIRVOFRENTE_VENTAS_CUST>(mirvo_.db, k++, [&](SUP_MIRVOFRENTE_VENTAS_CUST& f) {
                f.setFRENTE_COD(code);
                f.setFRENTE_DESC(text);
            });
        struct Front {
            const char* tipo;
            const char* frente;
            const char* texto;
        };
        // "CI" puts M1 in two lists: the coffee change offers C1, C2 and M1, the indirect one I1
        // and M1. The row counts 3 and 2 in the tests rest on this.
        for (const Front& f : {Front{"C", "C1", "Café Premium"}, Front{"C", "C2", "Café Básico"}, Front{"V", "V1", "Vino Tinto"},
                               Front{"CI", "M1", "Mixto"}, Front{"I", "I1", "Indirecto Hostelería"}})
            testsupport::deliverRow<SUP_JOQ00VAL_FRENTE_NC>(joq_.db, k++, [&](SUP_JOQ00VAL_FRENTE_NC& v) {
                v.setTIPO_FRENTE(f.tipo);
                v.setFRENTE(f.frente);
                v.setDESCRI(f.texto);
            });
        for (const auto& [code, text] : {std::pair{"O", "Oro"}, {"P", "Plata"}, {"B", "Bronce"}})
            testsupport::deliverRow<SUP_JOQ00VAL_CLASIF_NC>(joq_.db, k++, [&](SUP_JOQ00VAL_CLASIF_NC& v) {
                v.setCLASIFICACION(code);
                v.setDESCRIPCION(text);
            });
        // Key 51 is the one a test removes to take the client away. The sales area given here,
        // "ES01" with "10" and "01", matches the one on the segmentation rows, and its "ES01" is
        // expected again in the queued creation.
        testsupport::deliverRow<SUP_JOQ00CLIE_ACTIVOS>(joq_.db, 51, [](SUP_JOQ00CLIE_ACTIVOS& c) {
            c.setPDV("P1");
            c.setCODCLIE("C1");
            c.setDISTRIBUIDOR("D01");
            c.setVKORG("ES01");
            c.setVTWEG("10");
            c.setSPART("01");
        });
        front(60, "C", "C1", "O");
        front(61, "V", "V1", "P");
    }
    // Delivering under a key that is already there replaces that row. A test changes the coffee
    // front by calling this again with key 60, and adds a front by using a new key.
    void front(std::int64_t key, const char* tipo, const char* frente, const char* opb) {
        testsupport::deliverRow<SUP_JOQ00CLIE_SEGMENTACION>(joq_.db, key, [&](SUP_JOQ00CLIE_SEGMENTACION& s) {
            s.setCODCLIE("C1");
            s.setTIPO_FRENTE(tipo);
            s.setFRENTE(frente);
            s.setCLASIFICACION(opb);
            s.setVKORG("ES01");
            s.setVTWEG("10");
            s.setSPART("01");
        });
    }
    // The default user REP01 is the one the screens run as. Passing another user, such as "REP07",
    // puts a colleague's role on the same point of sale, and that can take a button away from
    // REP01.
    void relation(std::int64_t key, const char* reltyp, const char* user = "REP01") {
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ_REL>(joq_.db, key, [&](SUP_JOQ00PDV_JOQ_REL& r) {
            r.setPDV("P1");
            r.setUSERID(user);
            r.setRELTYP(reltyp);
        });
    }
    // The key is fixed, so a second call replaces the typology instead of adding another row.
    void typology(const char* tipologia) {
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ>(joq_.db, 70, [&](SUP_JOQ00PDV_JOQ& r) {
            r.setPDV("P1");
            r.setUSERID("REP01");
            r.setTIPOLOGIA(tipologia);
        });
    }

    // Opens the panel the way the shell does, through its point-of-sale slot. The point of sale is
    // selected first because the panel takes its client from that selection. The checks are EXPECT
    // and not ASSERT, since gtest's fatal assertions cannot be used in a function that returns a
    // value.
    ZFrenteSegmentationNC& openPanel() {
        PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
        stack();
        PointOfSaleScreenRequest request;
        request.pdvKey = QStringLiteral("P1");
        request.frontDelegate = &initSaves_;
        auto* panel = dynamic_cast<ZFrenteSegmentationNC*>(ShellScreens::shared().pointOfSaleNonBeerFronts(request));
        EXPECT_NE(panel, nullptr);
        stack_->pushViewController(panel, false);
        pump();
        // The panel is on the stack before its reads have answered, so its rows and buttons mean
        // something only once leidos() is true.
        EXPECT_TRUE(shelltest::settleUntil([panel] { return panel->leidos(); }));
        return *panel;
    }
    static QString shown(ZFrenteSegmentationNC& panel, int section, int row) {
        auto* cell = panel.tableView()->cellForRowAtIndexPath({section, row});
        return cell ? cell->detailTextLabel()->text() : QStringLiteral("<none>");
    }
    // Asks the table's own selection and not how a cell looks, so it also answers for rows that
    // are scrolled out of view.
    static bool chosen(kit::TableView* table, int section, int row) {
        return table->indexPathsForSelectedRows().contains(kit::IndexPath{section, row});
    }
    // The screen gets the address of the recorder, so the recorder has to outlive it. Tests
    // declare it ahead of the screen and fill in `actual` before this call.
    ZCambioFrente& openRequest(FrontRequestRecorder& owner) {
        stack();
        auto* screen = new ZCambioFrente;
        screen->setDelegado(&owner);
        screen->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
        stack_->presentViewController(screen, true);
        pump();
        EXPECT_TRUE(shelltest::settleUntil([screen] { return screen->loaded(); }));
        return *screen;
    }

    InitSaveCounter initSaves_;
};

// Goes through a whole change twice on one panel, first coffee and then wine. The second round
// shows that the first left the panel usable and did not add its observers again.
TEST_F(FrentesScreensTest, TeamLeaderChangesTheCoffeeFrontAndThePanelShowsTheQueuedChange) {
    typology("01");
    relation(50, "ZPDVJE");
    ZFrenteSegmentationNC& panel = openPanel();
    EXPECT_EQ(panel.title(), QStringLiteral("Frentes y Segmentación de No Cerveza"));
    EXPECT_EQ(shown(panel, 0, 0), QStringLiteral("Café Premium"));
    EXPECT_EQ(shown(panel, 0, 1), QStringLiteral("Oro"));
    EXPECT_EQ(shown(panel, 1, 0), QStringLiteral("Vino Tinto"));
    EXPECT_EQ(shown(panel, 1, 1), QStringLiteral("Plata"));
    EXPECT_EQ(shown(panel, 2, 0), QString());
    // No specialists: the team leader changes coffee and wine; indirect needs typology 3.
    EXPECT_NE(panel.botonModificar(0), nullptr);
    EXPECT_NE(panel.botonModificar(1), nullptr);
    EXPECT_EQ(panel.botonModificar(2), nullptr);
    saveScreenshot(*stack_->view(), QStringLiteral("nonbeer-fronts-panel"));

    // The observer is in place before the change screen opens, so whichever step posts the
    // notification is counted. The count is compared once the change has been confirmed.
    int inits = 0;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("PDVCHangeFrenteNCInit"), nullptr, nullptr, [&inits](const foundation::Notification&) { ++inits; });
    tocar(panel.botonModificar(0));
    ZCambioFrenteNC* change = panel.cambioFrente();
    ASSERT_TRUE(leida(change));
    EXPECT_EQ(panel.presentedViewController(), change);
    // Kinds and sections are numbered apart: coffee is section 0 of the panel but kind 1 here.
    EXPECT_EQ(change->tipoFrente(), 1);
    // The client already has a coffee front, so this is a change. The indirect front, which has no
    // row, opens the same screen as new.
    EXPECT_FALSE(change->isNew());
    kit::TableView* table = change->contenedor();
    // Coffee fronts only, a front of two kinds among them; the current rows come chosen and "Confirmar" is on.
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->textLabel()->text(), QStringLiteral("Mixto"));
    // In the change screen section 0 lists the fronts and section 1 the O/P/B values. C1 and O,
    // the current pair, are row 0 of each.
    EXPECT_TRUE(chosen(table, 0, 0));
    EXPECT_TRUE(chosen(table, 1, 0));
    EXPECT_TRUE(change->confirmar()->isEnabled());

    table->tapRowAtIndexPath({0, 1});  // another front: the first is released, the O/P/B stays
    EXPECT_FALSE(chosen(table, 0, 0));
    EXPECT_TRUE(chosen(table, 0, 1));
    EXPECT_TRUE(chosen(table, 1, 0));
    table->tapRowAtIndexPath({1, 0});  // a second tap releases the O/P/B: nothing to confirm
    EXPECT_FALSE(change->confirmar()->isEnabled());
    // The disabled button is tapped on purpose: the missing queue entry shows that the state has
    // an effect and is not just drawn.
    tocar(change->confirmar());
    EXPECT_TRUE(SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().empty());
    // Row 1 is "P". With C2 still chosen from before, both sections have a choice again and the
    // button comes back.
    table->tapRowAtIndexPath({1, 1});
    EXPECT_TRUE(change->confirmar()->isEnabled());
    saveScreenshot(*change->view(), QStringLiteral("nonbeer-front-change"));
    tocar(change->confirmar());

    EXPECT_EQ(panel.presentedViewController(), nullptr);
    const auto pending = SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects();
    // Fatal, because the lines below take the first element.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_TRUE(pending.front()->isCreated());
    // The values come from three places: the client and "ES01" from the active client's row, C2
    // and P from the rows tapped, and the type "C" from the kind the screen was opened for. They
    // are the arguments of the create call, kept with the pending row until it is sent.
    EXPECT_EQ(pending.front()->CLIE_SEGMENTACION_CREATEIM_CODCLIE(), std::optional<std::string>("C1"));
    EXPECT_EQ(pending.front()->CLIE_SEGMENTACION_CREATEIM_FRENTE(), std::optional<std::string>("C2"));
    EXPECT_EQ(pending.front()->CLIE_SEGMENTACION_CREATEIM_CLASIFICACION(), std::optional<std::string>("P"));
    EXPECT_EQ(pending.front()->CLIE_SEGMENTACION_CREATEIM_TIPO_FRENTE(), std::optional<std::string>("C"));
    EXPECT_EQ(pending.front()->CLIE_SEGMENTACION_CREATEIM_VKORG(), std::optional<std::string>("ES01"));
    // One confirmation tells both listeners exactly once: the delegate through initSave() and
    // everybody else through the notification.
    EXPECT_EQ(initSaves_.calls, 1);
    EXPECT_EQ(inits, 1);
    // The panel's current front is compared before the wait for leidos(), the texts of its rows
    // after it.
    EXPECT_EQ(panel.frenteActual(), QStringLiteral("C2"));
    ASSERT_TRUE(shelltest::settleUntil([&] { return panel.leidos(); }));  // the panel reads what was queued
    EXPECT_EQ(shown(panel, 0, 0), QStringLiteral("Café Básico"));
    EXPECT_EQ(shown(panel, 0, 1), QStringLiteral("Plata"));
    // The wine section keeps its text: a coffee change touches no other kind.
    EXPECT_EQ(shown(panel, 1, 0), QStringLiteral("Vino Tinto"));

    // A second change in the same visit: one pair of outcome observers all the same.
    tocar(panel.botonModificar(1));
    ASSERT_TRUE(leida(panel.cambioFrente()));
    // Only the O/P/B is tapped. V1 came chosen with the screen, so the pair is complete and
    // "Confirmar" is on without touching the front.
    panel.cambioFrente()->contenedor()->tapRowAtIndexPath({1, 2});
    tocar(panel.cambioFrente()->confirmar());
    ASSERT_TRUE(shelltest::settleUntil([&] { return panel.leidos(); }));  // the panel reads what was queued
    EXPECT_EQ(shown(panel, 1, 1), QStringLiteral("Bronce"));
    // One observer for success and one for failure make 2. Registering again with each change
    // would give 4 here, and one outcome would then be handled twice.
    EXPECT_EQ(panel.registrosResultado(), 2);
    // The outcome is posted by hand, as no server answers in the test.
    shelltest::post(QStringLiteral("PDVChangeFrenteNCSuccess"));
    EXPECT_EQ(panel.registrosResultado(), 0);  // confirmed: the panel stops listening
    saveScreenshot(*stack_->view(), QStringLiteral("nonbeer-fronts-after-change"));
}

// The point of sale loses its active client while the change screen is open (a synchronization re-read it): the
// change has no client to be recorded on, the user is told so, and the panel is drawn without its buttons.
TEST_F(FrentesScreensTest, AChangeForAPointOfSaleThatLostItsClientIsRefusedAloud) {
    typology("01");
    relation(50, "ZPDVJE");
    // The alert hook is shared by the whole process. Clearing it here lets the size check below
    // count the alerts of this test alone.
    kit::AlertTestHook::reset();
    ZFrenteSegmentationNC& panel = openPanel();
    tocar(panel.botonModificar(0));
    ZCambioFrenteNC* change = panel.cambioFrente();
    ASSERT_TRUE(leida(change));
    {
        mobile::DeliveredRows rows(joq_.db, SUP_JOQ00CLIE_ACTIVOS::metaData());
        // 51 is the key under which SetUp delivered the active client. The removal counts only
        // from commit() on, and the change screen stays open over it.
        rows.remove({mobile::Value(std::int64_t{51})});
        rows.commit();
    }
    // Selecting the same point of sale again makes the shared selection read its client anew, and
    // it finds none. The open change screen keeps its choices meanwhile.
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    // C2 is chosen and O is still chosen from before, so "Confirmar" is on. The refusal therefore
    // comes from recording the change and not from an incomplete choice.
    change->contenedor()->tapRowAtIndexPath({0, 1});
    tocar(change->confirmar());
    EXPECT_TRUE(SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().empty());
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    // Compared with the class's own constant, so a new wording needs no change here.
    EXPECT_EQ(alerts[0].message(), ZFrenteSegmentationNC::kSinClienteActivo);
    kit::AlertTestHook::tap(alerts[0], 0);
    // A refused change leaves no trace: the delegate is not told and the panel does not take C2 as
    // its front.
    EXPECT_EQ(initSaves_.calls, 0);
    EXPECT_NE(panel.frenteActual(), QStringLiteral("C2"));
    ASSERT_TRUE(shelltest::settleUntil([&] { return panel.leidos(); }));
    EXPECT_EQ(panel.botonModificar(0), nullptr);
    EXPECT_EQ(shown(panel, 0, 0), QString());
}

// Typology "03" is what opens the indirect kind, and the client has no indirect front yet. The
// screen therefore starts with nothing chosen, and "Confirmar" needs a front and an O/P/B.
TEST_F(FrentesScreensTest, NewIndirectFrontNeedsBothChoicesAndCerrarHandsNothing) {
    typology("03");
    relation(50, "ZPDVJE");
    relation(52, "ZPDVE1", "REP07");  // another coffee specialist on the point of sale: the team leader steps aside there
    ZFrenteSegmentationNC& panel = openPanel();
    EXPECT_EQ(panel.botonModificar(0), nullptr);
    ASSERT_NE(panel.botonModificar(2), nullptr);
    tocar(panel.botonModificar(2));
    ZCambioFrenteNC* change = panel.cambioFrente();
    ASSERT_TRUE(leida(change));
    EXPECT_TRUE(change->isNew());
    EXPECT_EQ(change->contenedor()->numberOfRowsInSection(0), 2);  // "I" and "CI"
    EXPECT_FALSE(change->confirmar()->isEnabled());
    // A front alone is half of the pair, so the button has to stay off until the tap in section 1.
    change->contenedor()->tapRowAtIndexPath({0, 1});
    EXPECT_FALSE(change->confirmar()->isEnabled());
    change->contenedor()->tapRowAtIndexPath({1, 0});
    EXPECT_TRUE(change->confirmar()->isEnabled());
    // "Cerrar" is a bar button item and not a widget, so it is triggered directly instead of going
    // through tocar(). Both choices are made at this point, so the empty queue afterwards shows
    // that closing discards them.
    change->botonCerrar()->trigger();
    pump();
    EXPECT_EQ(panel.presentedViewController(), nullptr);
    EXPECT_TRUE(SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().empty());
    EXPECT_EQ(initSaves_.calls, 0);
}

// A team leader who is also a kind's specialist modifies that kind as its specialist; the other kind, with a
// specialist of its own, stays that specialist's.
TEST_F(FrentesScreensTest, ATeamLeaderWhoIsAlsoTheSpecialistModifiesTheSpecialistsKind) {
    // Section and kind are separate fields because their numbers differ. `otherRole` goes to
    // REP07, so the other kind has a specialist who is not the user.
    struct Case {
        const char* specialistRole;
        int ownSection;
        int ownKind;
        int otherSection;
        const char* otherRole;
    };
    // First case: REP01 is team leader and "ZPDVE1" while REP07 is "ZPDVE2", so section 0 has its
    // button and section 1 has none. The second case is the mirror image.
    const Case cases[] = {
        {"ZPDVE1", 0, ZFrenteSegmentationNCRules::kCafe, 1, "ZPDVE2"},
        {"ZPDVE2", 1, ZFrenteSegmentationNCRules::kVino, 0, "ZPDVE1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.specialistRole);
        typology("01");
        // Each pass delivers under the same keys 50, 52 and 53, so the roles of the pass before
        // are replaced. With new keys REP01 would keep "ZPDVE1" in the second case and be the
        // specialist of both kinds.
        relation(50, "ZPDVJE");
        relation(52, c.specialistRole);
        relation(53, c.otherRole, "REP07");
        ZFrenteSegmentationNC& panel = openPanel();
        ASSERT_NE(panel.botonModificar(c.ownSection), nullptr);
        EXPECT_EQ(panel.botonModificar(c.otherSection), nullptr);
        tocar(panel.botonModificar(c.ownSection));
        ASSERT_NE(panel.cambioFrente(), nullptr);
        EXPECT_EQ(panel.cambioFrente()->tipoFrente(), c.ownKind);
        // The screen is closed before the next pass opens its own panel, so no modal is left over
        // from one case to the next.
        panel.cambioFrente()->botonCerrar()->trigger();
        pump();
    }
}

TEST_F(FrentesScreensTest, AFrontCodeWithoutItsRowOffersNoConfirmar) {
    typology("01");
    relation(50, "ZPDVJE");
    // "ZZ" is the front of the client's row but is missing from the front values delivered in
    // SetUp, as happens when a value is withdrawn while clients still carry it.
    front(62, "I", "ZZ", "O");
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    stack();
    // Built directly with the kind, the front code and the O/P/B code, so no panel stands behind
    // it. "O" finds its row in section 1, "ZZ" finds none in section 0.
    auto* change = new ZCambioFrenteNC(2, QStringLiteral("ZZ"), QStringLiteral("O"));
    stack_->presentViewController(change, false);
    pump();
    ASSERT_TRUE(leida(change));
    EXPECT_TRUE(chosen(change->contenedor(), 1, 0));
    EXPECT_FALSE(change->confirmar()->isEnabled());  // the front has no row to hand over
    // Calls the handler past the disabled button, which shows that the handler checks the choice
    // itself and does not rely on the button being off.
    change->cambiarFrente();
    EXPECT_EQ(stack_->presentedViewController(), change);  // nothing handed over, still open
}

// The open panel reads again when a run of the client package ends: each step changes what the device holds
// under it, and the panel shows what the run left (steps build on the ones before).
TEST_F(FrentesScreensTest, TheOpenPanelShowsTheFrontsASynchronizationLeaves) {
    typology("01");
    relation(50, "ZPDVJE");
    // `run` changes the device's tables and does nothing to the panel. The panel hears of it only
    // through the notification posted in the loop.
    struct Step {
        const char* name;
        std::function<void()> run;
        std::array<const char*, 4> shown;  // coffee front and O/P/B, wine front and O/P/B
    };
    const Step steps[] = {
        {"the coffee front changes", [this] { front(60, "C", "C2", "P"); }, {"Café Básico", "Plata", "Vino Tinto", "Plata"}},
        {"the coffee front's text changes",
         [this] {
             // Key 26 is the row of C2. The client's own row is left alone, so the new text can
             // reach the panel only if it reads the value list again too.
             testsupport::deliverRow<SUP_JOQ00VAL_FRENTE_NC>(joq_.db, 26, [](SUP_JOQ00VAL_FRENTE_NC& v) {
                 v.setTIPO_FRENTE("C");
                 v.setFRENTE("C2");
                 v.setDESCRI("Café Renombrado");
             });
         },
         {"Café Renombrado", "Plata", "Vino Tinto", "Plata"}},
        {"the wine front goes",
         [this] {
             mobile::DeliveredRows rows(joq_.db, SUP_JOQ00CLIE_SEGMENTACION::metaData());
             rows.remove({mobile::Value(std::int64_t{61})});
             rows.commit();
         },
         {"Café Renombrado", "Plata", "", ""}},
    };
    // The panel is opened once and stays open through the steps. The table above holds only
    // functions, so nothing has changed yet and the first front is still "Café Premium".
    ZFrenteSegmentationNC& panel = openPanel();
    ASSERT_EQ(shown(panel, 0, 0), QStringLiteral("Café Premium"));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // The end of a run is announced with the package it was for. The panel's data belongs to
        // the client package, so that is the one named here.
        shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("JOQ00:1.0")}});
        ASSERT_TRUE(shelltest::settleUntil([&] { return panel.leidos(); }));
        // The four texts are compared as one list, so a failure prints the whole state of the
        // panel.
        const QStringList drawn{shown(panel, 0, 0), shown(panel, 0, 1), shown(panel, 1, 0), shown(panel, 1, 1)};
        EXPECT_EQ(drawn, (QStringList{QString::fromUtf8(step.shown[0]), QString::fromUtf8(step.shown[1]),
                                      QString::fromUtf8(step.shown[2]), QString::fromUtf8(step.shown[3])}));
    }
}

// A synchronization under the open change screen: the lists are read again, each choice stays on its code's row
// wherever the rows above it went, a renamed row keeps its choice, a removed one is no longer chosen.
TEST_F(FrentesScreensTest, TheChangeScreensChoicesFollowTheirCodesThroughARead) {
    // `written` is also the expected state of the button: null means "Confirmar" is off and
    // nothing may be queued.
    struct Case {
        const char* name;
        std::vector<std::int64_t> removed;  // value rows the run takes away (fronts 25-29, O/P/B 30-32)
        bool frontKept;                     // C2 is still chosen after the run
        bool rowsMoved;                     // the chosen rows are drawn higher than where they were tapped
        const char* written;                // the front "Confirmar" then writes; none: it is off
    };
    // First case: without 26 the coffee list is C1 and M1, P stays chosen alone and the pair is
    // incomplete. Second case: without 25 (C1) and 30 (O), C2 and P both move up a row and stay
    // chosen.
    const Case cases[] = {
        // Nothing is written here, so it goes before the case that writes.
        {"the chosen front goes", {26}, false, false, nullptr},
        {"the rows above both choices go", {25, 30}, true, true, "C2"},
    };
    typology("01");
    relation(50, "ZPDVJE");
    // Serves two purposes under the same key: it puts C2 back at the start of a case and renames
    // it during the run.
    const auto c2Como = [this](const char* texto) {
        testsupport::deliverRow<SUP_JOQ00VAL_FRENTE_NC>(joq_.db, 26, [texto](SUP_JOQ00VAL_FRENTE_NC& v) {
            v.setTIPO_FRENTE("C");
            v.setFRENTE("C2");
            v.setDESCRI(texto);
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c2Como("Café Básico");  // back if the case before took it away
        ZFrenteSegmentationNC& panel = openPanel();
        tocar(panel.botonModificar(0));
        ZCambioFrenteNC* change = panel.cambioFrente();
        ASSERT_TRUE(leida(change));
        kit::TableView* table = change->contenedor();
        // The rows are looked up by code because the cases change the lists, so fixed numbers
        // would not hold from one to the next. A code without a row gives a negative number, which
        // the two assertions below rule out.
        const int c2 = change->opciones().filaDeFrente(QStringLiteral("C2"));
        const int p = change->opciones().filaDeClasificacion(QStringLiteral("P"));
        ASSERT_GE(c2, 0);
        ASSERT_GE(p, 0);
        table->tapRowAtIndexPath({0, c2});  // C2 for C1
        table->tapRowAtIndexPath({1, p});   // P for O
        ASSERT_TRUE(chosen(table, 0, c2) && chosen(table, 1, p));

        // The rename goes ahead of the removals. In the case that removes 26 the row ends up gone;
        // in the other one the new text stays and is checked further down.
        c2Como("Café Renombrado");
        for (std::int64_t key : c.removed) {
            // Below 30 are the fronts and from 30 on the O/P/B values, so the key alone tells the
            // table: of {25, 30} the first goes from the fronts and the second from the
            // classifications.
            const bool front = key < 30;
            mobile::DeliveredRows rows(joq_.db, front ? SUP_JOQ00VAL_FRENTE_NC::metaData() : SUP_JOQ00VAL_CLASIF_NC::metaData());
            rows.remove({mobile::Value(key)});
            rows.commit();
        }
        // Three coffee fronts less the removed ones, which gives 2 in both cases. The screen held
        // 3 until now, so waiting for this number cannot end before the new read is in. A case
        // that removes no front would need another sign to wait for.
        const std::size_t fronts = 3 - std::count_if(c.removed.begin(), c.removed.end(), [](std::int64_t k) { return k < 30; });
        shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("JOQ00:1.0")}});
        ASSERT_TRUE(shelltest::settleUntil([&] { return change->opciones().frentes.size() == fronts; }));

        const int c2Now = change->opciones().filaDeFrente(QStringLiteral("C2"));
        const int pNow = change->opciones().filaDeClasificacion(QStringLiteral("P"));
        EXPECT_EQ(c2Now >= 0, c.frontKept);
        if (c.rowsMoved) {
            EXPECT_LT(c2Now, c2);
            EXPECT_LT(pNow, p);
        }
        // Every row of both sections is compared, so a choice left behind on an old row shows up
        // as well. For a removed front the expected row is -1, which no row equals, so nothing in
        // that section may be chosen.
        for (int section : {0, 1}) {
            const int expected = section == 0 ? c2Now : pNow;
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row)
                EXPECT_EQ(chosen(table, section, row), row == expected) << "section " << section << ", row " << row;
        }
        if (c2Now >= 0) {
            EXPECT_EQ(table->cellForRowAtIndexPath({0, c2Now})->textLabel()->text(), QStringLiteral("Café Renombrado"));
        }
        EXPECT_EQ(change->confirmar()->isEnabled(), c.written != nullptr);
        // Tapped in both cases: where the button is off, the empty queue below shows that the tap
        // did nothing.
        tocar(change->confirmar());
        const auto pending = SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects();
        if (!c.written) {
            EXPECT_TRUE(pending.empty());
            // Nothing was confirmed, so the screen is still open and has to be closed before the
            // next case. In the other branch "Confirmar" has closed it.
            change->botonCerrar()->trigger();
            pump();
        } else {
            ASSERT_EQ(pending.size(), 1u);
            EXPECT_EQ(pending.front()->CLIE_SEGMENTACION_CREATEIM_FRENTE(), std::optional<std::string>(c.written));
            EXPECT_EQ(pending.front()->CLIE_SEGMENTACION_CREATEIM_CLASIFICACION(), std::optional<std::string>("P"));
            EXPECT_EQ(pending.front()->CLIE_SEGMENTACION_CREATEIM_TIPO_FRENTE(), std::optional<std::string>("C"));
        }
    }
}

TEST_F(FrentesScreensTest, WithoutAClientNoSectionHasAHeader) {
    typology("01");
    relation(50, "ZPDVJE");
    // The roles are in place and only the selected client is missing, so the missing headers come
    // from that alone. openPanel() cannot be used here, as it selects P1.
    PdVItemSeleccionado::getInstance().reset();
    stack();
    auto* panel = new ZFrenteSegmentationNC(kit::TableViewStyle::Grouped, QStringLiteral("P1"));
    stack_->pushViewController(panel, false);
    pump();
    for (int s = 0; s < 3; ++s) EXPECT_EQ(panel->viewForHeaderInSection(panel->tableView(), s), nullptr);
    // Asking for a detail without a client has to give an empty text and not fail.
    EXPECT_EQ(panel->obtenerCampoDetalle({0, 0}), QString());
}

// From "RC" the choice between "FA" and "RF" shows both paths: "RF" can be confirmed at once,
// while "FA" requires approval and goes through a comment stage first.
TEST_F(FrentesScreensTest, BeerFrontRequestWithApprovalAsksForAComment) {
    FrontRequestRecorder owner;
    owner.actual = QStringLiteral("RC");
    ZCambioFrente& screen = openRequest(owner);
    kit::TableView* table = screen.contenedor();
    // Five fronts are delivered and three are offered: the current "RC" is left out, and so is
    // "FC".
    ASSERT_EQ(table->numberOfRowsInSection(1), 3);
    // Section 0 holds the current front and section 1 the targets, so both helpers look at section
    // 1. The detail text marks the targets that require approval.
    const auto text = [table](int row) { return table->cellForRowAtIndexPath({1, row})->textLabel()->text(); };
    const auto mark = [table](int row) { return table->cellForRowAtIndexPath({1, row})->detailTextLabel()->text(); };
    EXPECT_EQ(text(0), QStringLiteral("Franquicia Activa"));
    EXPECT_EQ(text(1), QStringLiteral("Reparto Fijo"));
    EXPECT_EQ(text(2), QStringLiteral("Reparto Puntual"));
    EXPECT_EQ(mark(0), QStringLiteral("Requiere Aprobación"));
    EXPECT_EQ(mark(1), QString());
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 0})->textLabel()->text(), QStringLiteral("Reparto Colaborador"));
    EXPECT_FALSE(visible(screen.confirmar()));

    table->tapRowAtIndexPath({0, 0});  // the current front cannot be chosen
    EXPECT_EQ(screen.estado(), ZCambioFrente::Estado::Eligiendo);
    table->tapRowAtIndexPath({1, 1});
    EXPECT_EQ(screen.estado(), ZCambioFrente::Estado::Elegido);
    EXPECT_TRUE(visible(screen.confirmar()));
    table->tapRowAtIndexPath({1, 1});  // released: the button goes
    EXPECT_EQ(screen.estado(), ZCambioFrente::Estado::Eligiendo);
    EXPECT_FALSE(visible(screen.confirmar()));

    table->tapRowAtIndexPath({1, 0});  // "FA": the comment stage
    EXPECT_EQ(screen.estado(), ZCambioFrente::Estado::Comentario);
    // The two stages use two tables in turn: the list of fronts is hidden while the table with the
    // comment is shown.
    EXPECT_FALSE(visible(table));
    ASSERT_TRUE(visible(screen.contenedorComentario()));
    EXPECT_EQ(screen.contenedorComentario()->cellForRowAtIndexPath({0, 0})->textLabel()->text(),
              QStringLiteral("Cambio de Frente Reparto Colaborador a Franquicia Activa"));
    ASSERT_NE(screen.comentario(), nullptr);
    // The hint is ordinary text in the field, so text() returns it until the field gets the focus.
    // Code that reads the comment has to tell the hint from what the user typed.
    EXPECT_EQ(screen.comentario()->text(), ZCambioFrente::kPista);
    ASSERT_TRUE(screen.comentario()->becomeFirstResponder());
    EXPECT_EQ(screen.comentario()->text(), QString());  // the hint goes at the first tap
    // The keys go to the editor inside the field, which is the widget that takes the input.
    kittest::typeText(screen.comentario()->editor(), QStringLiteral("Cliente nuevo"));
    pump();
    EXPECT_EQ(screen.comentario()->text(), QStringLiteral("Cliente nuevo"));
    saveScreenshot(*screen.view(), QStringLiteral("beer-front-request-comment"));

    // Back to the choice: nothing chosen; the same target again shows the comment typed before.
    ASSERT_NE(screen.botonModificarPeticion(), nullptr);
    screen.botonModificarPeticion()->trigger();
    pump();
    EXPECT_EQ(screen.estado(), ZCambioFrente::Estado::Eligiendo);
    EXPECT_TRUE(visible(table));
    EXPECT_FALSE(visible(screen.confirmar()));
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
    table->tapRowAtIndexPath({1, 0});
    EXPECT_EQ(screen.comentario()->text(), QStringLiteral("Cliente nuevo"));
    // The comment typed before going back is what gets handed over. It was not typed again, so it
    // has to survive the return to the choice.
    tocar(screen.confirmar());
    EXPECT_EQ(owner.calls, 1);
    EXPECT_EQ(owner.frente, QStringLiteral("FA"));
    EXPECT_TRUE(owner.conWF);
    EXPECT_EQ(owner.comentario, QStringLiteral("Cliente nuevo"));
    EXPECT_EQ(stack_->presentedViewController(), nullptr);
}

// One recorder serves three screens. The first two confirm and the third is closed, so the count
// ends at 2. Every confirmation closes its screen, and the blocks keep the reference to a closed
// one from being used further on.
TEST_F(FrentesScreensTest, BeerFrontRequestWithoutApprovalAndWithoutTargets) {
    FrontRequestRecorder owner;
    owner.actual = QStringLiteral("RF");
    {
        ZCambioFrente& screen = openRequest(owner);
        screen.contenedor()->tapRowAtIndexPath({1, 1});  // "RC"
        EXPECT_EQ(screen.estado(), ZCambioFrente::Estado::Elegido);
        tocar(screen.confirmar());
        EXPECT_EQ(owner.frente, QStringLiteral("RC"));
        EXPECT_FALSE(owner.conWF);
        // No comment at all, as opposed to the empty one below: without approval there is no
        // comment stage, while an approval request whose field was left alone hands over an empty
        // string. An empty optional does not compare equal to QString(), so the two checks really
        // differ.
        EXPECT_EQ(owner.comentario, std::nullopt);
    }
    owner.actual = QStringLiteral("FA");
    {
        ZCambioFrente& screen = openRequest(owner);
        screen.contenedor()->tapRowAtIndexPath({1, 0});  // "RF" from "FA": approval, comment never begun
        tocar(screen.confirmar());
        EXPECT_EQ(owner.frente, QStringLiteral("RF"));
        EXPECT_TRUE(owner.conWF);
        EXPECT_EQ(owner.comentario, QString());  // the hint is no comment
    }
    // "RA" is not among the delivered fronts and has no targets, so the list is empty and only
    // "Cerrar" is left.
    owner.actual = QStringLiteral("RA");
    ZCambioFrente& screen = openRequest(owner);
    EXPECT_EQ(screen.contenedor()->numberOfRowsInSection(1), 0);
    screen.botonCerrar()->trigger();
    pump();
    EXPECT_EQ(owner.calls, 2);
    EXPECT_EQ(stack_->presentedViewController(), nullptr);
}

// The beer front request holds its target by code through a synchronization: a renamed target stays chosen under its
// new name, one that moves stays chosen on its new row, and one the run removed is dropped, back to the choice with
// nothing to confirm. Drawing the request reads nothing on the main thread.
TEST_F(FrentesScreensTest, TheBeerFrontRequestFollowsItsTargetThroughARun) {
    // `renamedTo` and `removed` describe the run, `written` its result. Null in `written` means
    // the target was lost, so the screen has to be back at the choice.
    struct Case {
        const char* name;
        const char* chosen;                 // among FA, RF, RP, the targets from RC
        std::vector<std::int64_t> removed;  // value rows the run takes away (FA 20, RF 22, RP 24)
        const char* renamedTo;              // the run's new text for the chosen target; none: unchanged
        const char* written;                // what "Confirmar" then hands over; none: nothing is chosen
    };
    // The targets from "RC" are FA, RF and RP in rows 0 to 2. Renaming RF moves nothing. Without
    // FA, the chosen RP goes from row 2 to row 1. Losing FA itself happens in the comment stage,
    // so the screen also has to leave that stage.
    const Case cases[] = {
        {"the chosen target renamed", "RF", {}, "Reparto Fijo Semanal", "RF"},
        {"the row above the chosen target goes", "RP", {20}, nullptr, "RP"},
        {"the chosen target goes, in the comment stage", "FA", {20}, nullptr, nullptr},
    };
    // The order is that of SetUp, so an entry's key is 20 plus its position. Both the restoring
    // loop and the rename below count on it.
    const std::pair<const char*, const char*> fronts[] = {{"FA", "Franquicia Activa"},
                                                          {"FC", "Franquicia Colaboradora"},
                                                          {"RF", "Reparto Fijo"},
                                                          {"RC", "Reparto Colaborador"},
                                                          {"RP", "Reparto Puntual"}};
    const auto deliverFront = [this](std::int64_t key, const char* code, const char* text) {
        testsupport::deliverRow<SUP_MIRVOFRENTE_VENTAS_CUST>(mirvo_.db, key, [&](SUP_MIRVOFRENTE_VENTAS_CUST& f) {
            f.setFRENTE_COD(code);
            f.setFRENTE_DESC(text);
        });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t key = 20;
        for (const auto& [code, text] : fronts) deliverFront(key++, code, text);  // back as the case before found them
        FrontRequestRecorder owner;
        owner.actual = QStringLiteral("RC");
        ZCambioFrente& screen = openRequest(owner);
        kit::TableView* table = screen.contenedor();
        // A target's position in frentesPosibles() is its row in section 1. The list is asked for
        // on each call, because a run replaces it. -1 means that the code is no longer offered.
        const auto rowOf = [&](const char* code) {
            const auto& targets = screen.frentesPosibles();
            for (std::size_t i = 0; i < targets.size(); ++i)
                if (targets[i].codigo == QLatin1String(code)) return static_cast<int>(i);
            return -1;
        };
        const int tapped = rowOf(c.chosen);
        ASSERT_GE(tapped, 0);
        table->tapRowAtIndexPath({1, tapped});
        pump();
        // True only for "FA", the one target here that requires approval. Text is typed there so
        // that the request has something to lose when its target goes.
        const bool comentario = screen.estado() == ZCambioFrente::Estado::Comentario;
        if (comentario) {
            ASSERT_TRUE(screen.comentario()->becomeFirstResponder());
            kittest::typeText(screen.comentario()->editor(), QStringLiteral("Cliente nuevo"));
            pump();
        }

        for (std::int64_t gone : c.removed) {
            mobile::DeliveredRows rows(mirvo_.db, SUP_MIRVOFRENTE_VENTAS_CUST::metaData());
            rows.remove({mobile::Value(gone)});
            rows.commit();
        }
        if (c.renamedTo) {
            // Finds the key of the chosen front: "RF" is at position 2, so its row is 22. The
            // std::string makes the comparison go by text; two char pointers would be compared by
            // address.
            const auto at = std::find_if(std::begin(fronts), std::end(fronts),
                                         [&](const auto& f) { return std::string(f.first) == c.chosen; });
            deliverFront(20 + (at - std::begin(fronts)), c.chosen, c.renamedTo);
        }
        shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("MIRVO:1.0")}});
        const std::size_t targets = 3 - c.removed.size();
        ASSERT_TRUE(shelltest::settleUntil([&] {
            // A rename leaves the count at 3 as before, so the count alone would be satisfied at
            // once; the new text has to be awaited too. The size is tested first, and the renaming
            // case removes no row, so `tapped` is a valid index.
            return screen.frentesPosibles().size() == targets &&
                   (!c.renamedTo || screen.frentesPosibles()[tapped].descripcion == c.renamedTo);
        }));
        pump();

        const int now = rowOf(c.chosen);
        if (c.written) {
            ASSERT_GE(now, 0);
            // The screen keeps its own record of the choice beside the table's selection. Both are
            // checked, because they can drift apart when the rows move.
            EXPECT_EQ(screen.pSeleccionado(), (kit::IndexPath{1, now}));
            EXPECT_EQ(table->indexPathsForSelectedRows(), (QList<kit::IndexPath>{{1, now}})) << "another row is drawn chosen";
            EXPECT_TRUE(visible(screen.confirmar()));
            if (c.renamedTo) {
                EXPECT_EQ(table->cellForRowAtIndexPath({1, now})->textLabel()->text(), QString::fromUtf8(c.renamedTo));
            }
        } else {
            EXPECT_EQ(now, -1);
            EXPECT_EQ(screen.pSeleccionado(), std::nullopt);
            EXPECT_EQ(screen.estado(), ZCambioFrente::Estado::Eligiendo);
            EXPECT_TRUE(visible(table)) << "the request of a front the run removed is still shown";
            EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
            EXPECT_FALSE(visible(screen.confirmar()));
        }

        // Counting starts here, after the new read has settled, so only what drawing itself starts
        // on either database is counted.
        testsupport::StatementCount statements({mirvo_.db.get(), joq_.db.get()});
        screen.view()->grab();
        // grab() paints only what is in view, so each cell is also asked for directly. The
        // unique_ptr takes over the cell it gets and frees it at the end of the statement.
        for (int section = 0; section < table->numberOfSections(); ++section)
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row)
                std::unique_ptr<kit::TableViewCell>(screen.cellForRowAtIndexPath(table, {section, row}));
        EXPECT_EQ(statements.count(), 0) << "statements started on the main thread while drawing: " << statements.first();

        // Called directly because the button is hidden when the target is gone. The handler itself
        // must then hand nothing over and leave the screen open, which is why that branch closes
        // it with "Cerrar".
        screen.cambiarFrente();
        pump();
        EXPECT_EQ(owner.calls, c.written ? 1 : 0);
        if (c.written) {
            EXPECT_EQ(owner.frente, QString::fromUtf8(c.written));
        } else {
            screen.botonCerrar()->trigger();
            pump();
        }
        EXPECT_EQ(stack_->presentedViewController(), nullptr);
    }
}

// The request is queued off the main thread: each call, until what it started has answered, starts no statement
// on the main thread.
TEST_F(FrentesScreensTest, TheHeaderRecordsTheBeerFrontRequestOnTheHeadItShows) {
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    PVHeaderController header(kit::TableViewStyle::Plain, QStringLiteral("P1"), false);
    ASSERT_TRUE(shelltest::settleUntil([&] { return header.loaded(); }));
    EXPECT_EQ(header.obtenerFrenteActual(), QStringLiteral("RC"));
    // A new counter for each call measures that call alone. It is read after settle(), so
    // statements started by the answers count as well as those started by the call.
    const auto request = [&](PVHeaderController& card, const std::optional<QString>& frente, bool conWF,
                             const std::optional<QString>& comentario) {
        testsupport::StatementCount mainThread({mirvo_.db.get(), joq_.db.get()});
        card.cambiarFrente(frente, conWF, comentario);
        shelltest::settle();
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
    };
    // No front means there is nothing to request, so no head may become pending.
    request(header, std::nullopt, false, std::nullopt);
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::getPendingObjects().empty());

    request(header, QStringLiteral("FA"), true, QStringLiteral("Cliente nuevo"));
    auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey("P1");
    // Fatal because the head is dereferenced below; the null check comes first in the condition.
    ASSERT_TRUE(head && head->isPending());
    EXPECT_TRUE(head->isSubmitted());
    // "X" marks a request that requires approval. The new front and the comment travel as
    // arguments of the approval call, so the head's own front code stays as it was.
    EXPECT_EQ(head->FLAG_WF(), "X");
    EXPECT_EQ(head->FRENTE_COD(), std::optional<std::string>("RC"));  // unchanged until approved
    EXPECT_EQ(head->PDV_HEAD_CHANGE_FRENTE_WFIM_FRENTE_COD(), std::optional<std::string>("FA"));
    EXPECT_EQ(head->PDV_HEAD_CHANGE_FRENTE_WFIM_COMMENT(), std::optional<std::string>("Cliente nuevo"));
    // The card reads the head again and shows the request pending.
    EXPECT_TRUE(shelltest::settleUntil([&] { return header.pdvHead() && header.pdvHead()->pending; }));

    // A point of sale known from the server search only; without its row the request is refused.
    PVHeaderController searched(kit::TableViewStyle::Plain, QStringLiteral("P9"), true);
    request(searched, QStringLiteral("RP"), false, std::nullopt);
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    // Fatal, since the alert is indexed in the next lines. P9 has no row yet, and the user is told
    // instead of the request being dropped in silence.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].message(), QStringLiteral("No se puede modificar el frente del PdV seleccionado"));
    kit::AlertTestHook::tap(alerts[0], 0);
    testsupport::deliverRow<SUP_MIRVOPDV_HEAD_EXT>(mirvo_.db, 90, [](SUP_MIRVOPDV_HEAD_EXT& e) {
        e.setPDV_KEY("P9");
        // Delivered without a user, so "REP01" further down can only have been written by the
        // request.
        e.setUSERID("");
        e.setFRENTE_COD(std::string("RC"));
    });
    // The same call on the same header, and now it succeeds: the missing row was the only
    // obstacle, and the header need not be built again.
    request(searched, QStringLiteral("RP"), false, std::nullopt);
    const auto ext = SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY("P9");
    ASSERT_EQ(ext.size(), 1u);
    EXPECT_TRUE(ext.front()->isPending());
    EXPECT_EQ(ext.front()->USERID(), "REP01");
    // Without approval the front is changed on the row itself and the flag stays empty, the
    // opposite of the request on P1 above.
    EXPECT_EQ(ext.front()->FRENTE_COD(), std::optional<std::string>("RP"));
    EXPECT_EQ(ext.front()->FLAG_WF(), std::optional<std::string>(""));
}

TEST_F(FrentesScreensTest, SegmentadorOpensTheSimulatorAndItsOutcomeIsRecorded) {
    typology("01");
    relation(50, "ZPDVJE");
    auto& context = PdVItemSeleccionado::getInstance();
    context.update(QStringLiteral("P1"));
    // Set after the point of sale is selected and before the panel is built, so the panel finds
    // the beer front already in the context.
    context.setCodFrenteCerveza(QStringLiteral("RF"));
    stack();
    auto* panel = new ZSegmentacion(kit::TableViewStyle::Grouped, QStringLiteral("P1"));
    stack_->pushViewController(panel, false);
    shelltest::settle();
    ASSERT_TRUE(panel->debeMostrarSegmentador());
    ASSERT_NE(panel->botonSegmentador(), nullptr);
    tocar(panel->botonSegmentador());
    PVSegmSimulation* simulator = panel->segmentador();
    ASSERT_NE(simulator, nullptr);
    EXPECT_EQ(panel->presentedViewController(), simulator);
    EXPECT_FLOAT_EQ(simulator->progress()->progress(), 0.0f);
    EXPECT_EQ(simulator->yesButton()->currentTitle(), QStringLiteral("SI"));
    EXPECT_FALSE(simulator->otherButton()->isVisible());
    EXPECT_TRUE(simulator->shownText().startsWith(QStringLiteral("¿Es normalmente comer o cenar")));

    tocar(simulator->noButton());
    // "No" to the opening question leads to question 2 at 0.3 of the bar. "Sí" there ends the
    // simulation: the outcome takes the place of the question, the bar is full and both answer
    // buttons go.
    EXPECT_EQ(simulator->indexQuestion(), 2);
    EXPECT_FLOAT_EQ(simulator->progress()->progress(), 0.3f);
    tocar(simulator->yesButton());
    EXPECT_EQ(simulator->shownText(), QStringLiteral("Noche"));
    EXPECT_FLOAT_EQ(simulator->progress()->progress(), 1.0f);
    EXPECT_FALSE(simulator->yesButton()->isVisible());
    EXPECT_FALSE(simulator->noButton()->isVisible());
    saveScreenshot(*simulator->view(), QStringLiteral("segmentation-simulator-outcome"));
    // The records are looked up after the simulator is closed with its outcome showing. The second
    // visit below closes it without one.
    tocar(simulator->closeButton());
    EXPECT_EQ(panel->presentedViewController(), nullptr);

    // "Noche": the establishment type recorded and the image level emptied on the client's records.
    const auto type = SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey("C1");
    ASSERT_TRUE(type && type->isPending());
    EXPECT_EQ(type->COD_TIPOEST(), "40");
    const auto image = SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey("C1");
    ASSERT_TRUE(image && image->isPending());
    // An empty code is the expected content here: the record exists and is pending, with its level
    // emptied.
    EXPECT_EQ(image->COD_IMAGEN(), "");

    // Closing at once reports nothing: nothing else is recorded.
    tocar(panel->botonSegmentador());
    // Fetched again from the panel, because the simulator used before has been closed.
    ASSERT_NE(panel->segmentador(), nullptr);
    tocar(panel->segmentador()->closeButton());
    EXPECT_EQ(SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey("C1")->COD_TIPOEST(), "40");
}

TEST_F(FrentesScreensTest, GeneralInformationOpensTheSegmentationPanel) {
    PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    stack();
    auto* info = new PVGeneralInformation(kit::TableViewStyle::Plain, QStringLiteral("P1"));
    stack_->pushViewController(info, false);
    pump();
    // The control that leads nowhere is tried first, while the general information is still on
    // top. The next one, {0, 0}, opens the panel on the same stack.
    info->controlDidSelected({1, 0});
    pump();
    EXPECT_EQ(stack_->topViewController(), info);
    info->controlDidSelected({0, 0});
    pump();
    // The cast gives null for any other kind of screen, so the assertion checks which screen was
    // opened and not merely that one was.
    auto* panel = dynamic_cast<ZSegmentacion*>(stack_->topViewController());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->master(), nullptr);
}

}  // namespace
