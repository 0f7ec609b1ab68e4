// The segmentation panel as a user drives it over package databases filled as a synchronization delivers them:
// the main-package values of a front "FA" point of sale written when the panel is left, the back-end client's
// establishment type and image level recorded at the moment of the choice, and the panel in the menu's slot.
// The panels that save when they are left, after every kind of screen presented over them has gone.
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_JOQ00VAL_NIVELIMAGEN.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "SUP_MIRVOCRM_SEG_ATTRIB_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEG_ATTRIB_AUTH_CUST.h"
#include "SUP_MIRVOTEMPORALIDAD_CUST.h"
#include "app/AppTestSupport.h"
#include "app/common/AppNotifications.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/ZCustoSelect.h"
#include "app/dashboardbase/CuadroMandoViewController.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/pdvpanels/PVComment.h"
#include "app/pdvpanels/PVOther.h"
#include "app/pdvpanels/PVOtherForm.h"
#include "app/pdvpanels/PdvPanelScreens.h"
#include "app/segmentation/NivelImagen.h"
#include "app/segmentation/SegmentationScreenTest.h"
#include "app/segmentation/SegmentationScreens.h"
#include "app/segmentation/TipoEstablecimiento.h"
#include "app/segmentation/ZSegmentacion.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "foundation/NotificationCenter.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/Gate.h"
#include "support/MainThreadWrites.h"
#include "support/PackageDb.h"
#include "support/RefusedWrites.h"
#include "support/StatementCount.h"

#include <QLabel>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

using shelltest::pump;
using shelltest::saveScreenshot;
using shelltest::settle;

// Gives each test a point of sale P1 with front FA, a team leader and an active client, delivered
// as package rows. Tests add a typology, and seasonality where they need it, before open(), since
// the panel reads its data on opening. Then they drive the panel by row index: section 0 holds
// type, image, O/P/B and banner, and section 1 the seasonality.
class ZSegmentacionTest : public segtest::SegmentationScreenTest {
protected:
    // The inherited set-up comes first, because the rows below go into the inherited mirvo_ and
    // joq_ databases. The number passed with each delivered row is its key, so delivering again
    // with the same number changes that row instead of adding another.
    void SetUp() override {
        segtest::SegmentationScreenTest::SetUp();
        pointOfSale("FA");
        testsupport::deliverRow<SUP_MIRVOSEGMENTATION>(mirvo_.db, 12, [](SUP_MIRVOSEGMENTATION& s) {
            s.setPDV_KEY("P1");
            s.setZGC_OPB("O1");
            s.setZGC_TIPOESTAB("T1");
        });
        // The panel shows the text of the value whose name and code match the segmentation row:
        // ZGC_OPB with O1 reads "Ocio". There are two O/P/B values, so the picker has a second row
        // to change to.
        value(20, "ZGC_OPB", "O1", "Ocio");
        value(21, "ZGC_OPB", "O2", "Profesional");
        value(22, "ZGC_TIPOESTAB", "T1", "Bar de tapas");
        // O/P/B is the one characteristic with an authorization row, which is why the banner in
        // row 3 can't be opened in the same panel. The code "03" authorizes because the front is
        // FA.
        testsupport::deliverRow<SUP_MIRVOSEG_ATTRIB_AUTH_CUST>(mirvo_.db, 30, [](SUP_MIRVOSEG_ATTRIB_AUTH_CUST& a) {
            a.setCARACTERISTICA("ZGC_OPB");
            a.setFRENTE("FA");
            a.setRLTYP("ZSGJOQ");
            a.setAUTORIZACION("03");
        });
        // The codes are offered in this order, so picker row 0 is "01" and row 1 is "02" in the
        // client record tests.
        testsupport::deliverRow<SUP_JOQ00VAL_TIPOESTABLECIM>(joq_.db, 40, [](SUP_JOQ00VAL_TIPOESTABLECIM& v) {
            v.setCOD_TIPOEST("01");
            v.setDESCRIPCION("Cafetería");
        });
        testsupport::deliverRow<SUP_JOQ00VAL_TIPOESTABLECIM>(joq_.db, 41, [](SUP_JOQ00VAL_TIPOESTABLECIM& v) {
            v.setCOD_TIPOEST("02");
            v.setDESCRIPCION("Restaurante");
        });
        // Level "1" is the one that the panel refuses to take and "2" the one that it accepts, so
        // the two rows cover both answers of the image picker.
        testsupport::deliverRow<SUP_JOQ00VAL_NIVELIMAGEN>(joq_.db, 42, [](SUP_JOQ00VAL_NIVELIMAGEN& v) {
            v.setCOD_IMAGEN("1");
            v.setDESCRIPCION("Imagen");
        });
        testsupport::deliverRow<SUP_JOQ00VAL_NIVELIMAGEN>(joq_.db, 43, [](SUP_JOQ00VAL_NIVELIMAGEN& v) {
            v.setCOD_IMAGEN("2");
            v.setDESCRIPCION("Estándar");
        });
        // The relation type ZPDVJE makes REP01 the team leader of P1. The test of a user who is
        // not the leader overwrites this same row with another type.
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ_REL>(joq_.db, 50, [](SUP_JOQ00PDV_JOQ_REL& r) {
            r.setPDV("P1");
            r.setUSERID("REP01");
            r.setRELTYP("ZPDVJE");
        });
        // The active client sends fronts other than FA to the client's own records. Its code is
        // the key of those records, and its sales area is expected again in the record that the
        // panel creates.
        testsupport::deliverRow<SUP_JOQ00CLIE_ACTIVOS>(joq_.db, 51, [](SUP_JOQ00CLIE_ACTIVOS& c) {
            c.setPDV("P1");
            c.setCODCLIE("C1");
            c.setDISTRIBUIDOR("D01");
            c.setVKORG("ES01");
            c.setVTWEG("10");
            c.setSPART("01");
        });
    }
    void value(std::int64_t k, const char* name, const char* v, const char* text) {
        testsupport::deliverRow<SUP_MIRVOCRM_SEG_ATTRIB_CUST>(mirvo_.db, k, [&](SUP_MIRVOCRM_SEG_ATTRIB_CUST& a) {
            a.setSEG_NAME(name);
            a.setSEG_VALUE(v);
            a.setSEG_TEXT(text);
        });
    }
    // Not part of SetUp because the typology decides what can be changed: with front FA, "01" lets
    // the team leader edit the seasonality and "02" leaves it read-only.
    void typology(const char* tipologia) {
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ>(joq_.db, 60, [&](SUP_JOQ00PDV_JOQ& r) {
            r.setPDV("P1");
            r.setUSERID("REP01");
            r.setTIPOLOGIA(tipologia);
        });
    }

    // Stores the other-data row of P1, with flag "X" for a seasonal point of sale and "" for one
    // that is not, plus the two season types whose texts the panel shows. An absent date stays
    // absent in the row, and that is what raises the notice about dates.
    void other(const char* flag, std::optional<mobile::Date> ini, std::optional<mobile::Date> fin, const char* tipo) {
        testsupport::deliverRow<SUP_MIRVOOTHER_DATA>(mirvo_.db, 70, [&](SUP_MIRVOOTHER_DATA& o) {
            o.setPDV_KEY("P1");
            o.setAPERTURE_TIME(std::string(flag));
            o.setAPERTURE_DATE_INI(ini);
            o.setAPERTURE_DATE_FIN(fin);
            o.setTIPO_TEMPORALIDAD(std::string(tipo));
            o.setPDV1FK(10);
        });
        testsupport::deliverRow<SUP_MIRVOTEMPORALIDAD_CUST>(mirvo_.db, 71, [](SUP_MIRVOTEMPORALIDAD_CUST& t) {
            t.setVALUE("V");
            t.setTEXTO("Verano");
        });
        testsupport::deliverRow<SUP_MIRVOTEMPORALIDAD_CUST>(mirvo_.db, 72, [](SUP_MIRVOTEMPORALIDAD_CUST& t) {
            t.setVALUE("I");
            t.setTEXTO("Invierno");
        });
    }
    // Taps the first button of every visible alert. Tests call it between two steps so that a
    // later count sees just the alerts raised since.
    static void cerrarAvisos() {
        for (const auto& a : kit::AlertTestHook::visibleAlerts()) kit::AlertTestHook::tap(a, 0);
        pump();
    }
    // Counts by message text, so an alert about something else, such as a refused write, does not
    // add to the number.
    static int avisos() {
        int n = 0;
        for (const auto& a : kit::AlertTestHook::visibleAlerts())
            if (a.message() == ZSegmentacion::kAvisoFechas) ++n;
        return n;
    }

    // The panel as the menu's slot builds it, pushed over a first screen of the detail column.
    ZSegmentacion& open(const char* frente) {
        // The shared selection is set before the screen is built, since the front is handed over
        // there and not in the request, which carries just the key of the point of sale.
        auto& context = PdVItemSeleccionado::getInstance();
        context.update(QStringLiteral("P1"));
        context.setCodFrenteCerveza(QString::fromLatin1(frente));
        stack();
        PointOfSaleScreenRequest request;
        request.pdvKey = QStringLiteral("P1");
        auto* panel = dynamic_cast<ZSegmentacion*>(ShellScreens::shared().pointOfSaleSegmentation(request));
        // EXPECT is used because a function that returns a value can't use ASSERT.
        EXPECT_NE(panel, nullptr);
        stack_->pushViewController(panel, false);
        // Waits for the panel's first read, so that callers can check the rows at once.
        settle();
        return *panel;
    }
    static QString shown(ZSegmentacion& panel, int row, int section = 0) {
        auto* cell = panel.tableView()->cellForRowAtIndexPath({section, row});
        return cell ? cell->detailTextLabel()->text() : QStringLiteral("<none>");
    }
    static kit::TableViewCellAccessoryType accessory(ZSegmentacion& panel, int row) {
        auto* cell = panel.tableView()->cellForRowAtIndexPath({0, row});
        // Checkmark stands for a missing cell: the tests expect a disclosure indicator or none, so
        // a missing row fails either check.
        return cell ? cell->accessoryType() : kit::TableViewCellAccessoryType::Checkmark;
    }
    // Taps a row of whatever picker the popover holds and waits until the resulting work is done.
    // For a client record this includes the write; for O/P/B nothing is written yet. A failed
    // ASSERT leaves this helper alone, and the calling test goes on.
    static void choose(kit::PopoverController* popover, int row) {
        ASSERT_NE(popover, nullptr);
        auto* picker = dynamic_cast<kit::TableViewController*>(popover->contentViewController());
        ASSERT_NE(picker, nullptr);
        picker->didSelectRowAtIndexPath(picker->tableView(), {0, row});
        settle();
    }
    // O/P/B "Profesional" chosen from its picker, in memory until the panel is left.
    static void chooseOPB(ZSegmentacion& panel) {
        // Row 2 is O/P/B, and picker row 1 is the value O2 delivered in SetUp. The helper ends by
        // settling, so it must be called before the lane is held.
        panel.didSelectRowAtIndexPath(panel.tableView(), {0, 2});
        pump();
        choose(panel.contenedor(), 1);
    }
    // The point of sale's write lane held behind a write given before, until the gate opens. Nothing may settle
    // meanwhile: settling waits for the lane.
    static void holdTheLane(testsupport::Gate& gate) {
        // The queued task keeps a reference to the gate, so the gate must outlive it, and the test
        // must open it before it settles or ends.
        PackageDataWorker::inOrder(PointOfSaleWrites::kLane, "de la prueba", [&gate] { gate.wait(); });
    }
    // Popped from the stack; its writes have landed.
    void leave() {
        stack_->popViewController(false);
        settle();
    }
};

// Follows one edit through its stages: the choice changes the row on screen, the store stays
// untouched, and leaving the panel queues two updates, one for the segmentation and one for the
// point of sale's root row.
TEST_F(ZSegmentacionTest, FrontFATeamLeaderChangesOPBAndLeavingWritesTheSegmentation) {
    typology("01");
    ZSegmentacion& panel = open("FA");
    EXPECT_EQ(panel.title(), QStringLiteral("Segmentación"));
    EXPECT_EQ(shown(panel, 0), QStringLiteral("Bar de tapas"));
    EXPECT_EQ(shown(panel, 2), QStringLiteral("Ocio"));
    // "03" on front FA authorizes; the banner has no authorization row.
    EXPECT_EQ(accessory(panel, 2), kit::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(accessory(panel, 3), kit::TableViewCellAccessoryType::None);

    panel.didSelectRowAtIndexPath(panel.tableView(), {0, 3});
    EXPECT_EQ(panel.contenedor(), nullptr);  // not authorized: nothing opens
    panel.didSelectRowAtIndexPath(panel.tableView(), {0, 2});
    pump();
    ASSERT_NE(panel.contenedor(), nullptr);
    EXPECT_TRUE(panel.contenedor()->isPopoverVisible());
    auto* picker = dynamic_cast<ZCustoSelect*>(panel.contenedor()->contentViewController());
    ASSERT_NE(picker, nullptr);
    // Two entries, O1 and O2: the establishment type delivered in the same table under another
    // name must be filtered out.
    EXPECT_EQ(picker->custom().size(), 2u);
    saveScreenshot(*stack_->view(), QStringLiteral("segmentation-opb-picker"));
    choose(panel.contenedor(), 1);
    EXPECT_FALSE(panel.contenedor()->isPopoverVisible());
    EXPECT_EQ(shown(panel, 2), QStringLiteral("Profesional"));
    EXPECT_TRUE(SUP_MIRVOSEGMENTATION::getPendingObjects().empty());  // only in memory until the panel is left
    saveScreenshot(*stack_->view(), QStringLiteral("segmentation-front-fa"));

    leave();
    const auto segmentation = SUP_MIRVOSEGMENTATION::findByPrimaryKey("P1");
    // Both the existence and the pending state are asserted before the row is used, so a write
    // that was not queued stops the test here and not at a null pointer.
    ASSERT_TRUE(segmentation && segmentation->isPending());
    EXPECT_EQ(segmentation->ZGC_OPB(), "O2");
    EXPECT_TRUE(segmentation->isUpdated());  // UPDATE_PDV_SEGMENTATION is the plain update
    // The change sits in the segmentation row, yet the root has to be pending too, since leaving
    // with a change queues the general data along with it.
    const auto root = SUP_MIRVOPDV::findByPrimaryKey("P1");
    ASSERT_TRUE(root && root->isPending());
    EXPECT_TRUE(root->isUpdated());  // UPDATE_PDV_GEN_DATA
}

// The panel reads again whenever it appears and after every client record it writes: an O/P/B chosen while such a
// read is in flight is still shown once it has answered, and is what leaving writes.
TEST_F(ZSegmentacionTest, AChoiceMadeWhileAReadIsInFlightOutlivesTheRead) {
    typology("01");
    ZSegmentacion& panel = open("FA");
    panel.viewWillAppear(false);  // back from under a cover: a read in flight
    // Nothing pumps or settles between the read's start and this tap. Letting the read finish
    // first would remove the overlap that the test is about.
    panel.didSelectRowAtIndexPath(panel.tableView(), {0, 2});
    auto* picker = dynamic_cast<ZCustoSelect*>(panel.contenedor()->contentViewController());
    ASSERT_NE(picker, nullptr);
    // The picker is tapped directly and not through choose(), which settles and would let the read
    // answer before the choice.
    picker->didSelectRowAtIndexPath(picker->tableView(), {0, 1});
    EXPECT_EQ(shown(panel, 2), QStringLiteral("Profesional"));
    panel.changeSuccessNC();  // and another read
    settle();
    // Both reads have answered by now with the stored O1, so "Profesional" shows that they did not
    // overwrite the choice held in memory.
    EXPECT_EQ(shown(panel, 2), QStringLiteral("Profesional"));
    leave();
    const auto segmentation = SUP_MIRVOSEGMENTATION::findByPrimaryKey("P1");
    ASSERT_TRUE(segmentation && segmentation->isPending());
    EXPECT_EQ(segmentation->ZGC_OPB(), "O2");
}

// Each panel that saves on leaving, after each kind of screen presented over the shell has gone: opened after it,
// or edited and then covered by it. Leaving the panel afterwards saves; under a cover it has not left yet.
TEST_F(ZSegmentacionTest, PanelsLeftAfterAnyPresentedScreenHasGoneSave) {
    typology("01");
    // Gives the other-data panel a stored row to edit, with no seasonality, so that no notice
    // about dates gets in the way.
    other("", std::nullopt, std::nullopt, "");
    // Installing the panel screens comes before the table below takes its factories from the
    // shell.
    PdvPanelScreens::install();
    ShellScreens& screens = ShellScreens::shared();
    // A page opened without an owner, as the header's workflow page is: it tells nobody when it goes.
    screens.webPageWithRequest = [](const WebPageScreenRequest&) -> kit::ViewController* { return new kit::ViewController; };
    // The owner becomes the board's delegate, so closing the board reports back to the menu. The
    // test checks afterwards that the menu no longer holds it.
    screens.pointOfSaleProfitAndLoss = [](const PointOfSaleScreenRequest& r) -> kit::ViewController* {
        auto* board = new CuadroMandoViewController;
        board->setDelegate(r.owner);
        return board;
    };
    // present() opens the screen over the split view and returns what is really presented there,
    // so a kind that fails to open yields null and is caught in cover.
    struct Kind {
        const char* name;
        std::function<kit::ViewController*(PVController&, kit::SplitViewController&)> present;
    };
    const std::vector<Kind> kinds = {
        {"web page",
         [](PVController& menu, kit::SplitViewController& split) {
             menu.navegacionWorkFlow();
             return split.presentedViewController();
         }},
        {"dashboard",
         [](PVController& menu, kit::SplitViewController& split) {
             menu.open(PVMenuRules::Handler::CuentaResultado);
             return split.presentedViewController();
         }},
        {"form sheet",
         [](PVController&, kit::SplitViewController& split) {
             auto* sheet = new kit::ViewController;
             sheet->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
             split.presentViewController(sheet, false);
             return split.presentedViewController();
         }},
    };
    // edit makes one change through the panel's own controls, and saved asks the store and not the
    // panel whether that change is queued.
    struct Panel {
        const char* name;
        PointOfSaleScreenFactory factory;
        std::function<void(kit::ViewController*)> edit;
        std::function<bool()> saved;
    };
    const std::vector<Panel> panels = {
        {"segmentation", screens.pointOfSaleSegmentation,
         [](kit::ViewController* shown) {
             auto* panel = dynamic_cast<ZSegmentacion*>(shown);
             ASSERT_NE(panel, nullptr);
             panel->didSelectRowAtIndexPath(panel->tableView(), {0, 2});
             pump();
             choose(panel->contenedor(), 1);
         },
         [] {
             const auto s = SUP_MIRVOSEGMENTATION::findByPrimaryKey("P1");
             return s && s->isPending() && s->ZGC_OPB() == "O2";
         }},
        {"other data", screens.pointOfSaleOther,
         [](kit::ViewController* shown) {
             auto* field = qobject_cast<kit::TextField*>(
                 kit::ViewTag::find(shown->view(), PVOtherForm::tagOfField(PVOtherForm::Field::Email)));
             ASSERT_NE(field, nullptr);
             field->becomeFirstResponder();
             field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())},
                                      QStringLiteral("pedidos@bar-sol.es"));
         },
         [] {
             const auto o = SUP_MIRVOOTHER_DATA::findByPrimaryKey("P1");
             return o && o->isPending();
         }},
    };
    // Two orders, two panels and three kinds of cover give twelve passes. Each builds its own
    // window but works on the same databases, so each must undo its writes.
    for (const bool openedAfter : {true, false})
        for (const Panel& panel : panels) {
            for (const Kind& kind : kinds) {
                SCOPED_TRACE(std::string(panel.name) + (openedAfter ? " opened after a " : " edited under a ") + kind.name);
                auto& context = PdVItemSeleccionado::getInstance();
                context.update(QStringLiteral("P1"));
                context.setCodFrenteCerveza(QStringLiteral("FA"));
                // The shell's columns: the point of sale's menu, and the detail column with the panel it opened.
                window_ = std::make_unique<kit::Window>();
                auto* split = new kit::SplitViewController;
                auto* menu = new PVController(true, QStringLiteral("P1"));
                // The detail column starts with an empty controller, so the panel lies on top of
                // something and can be popped.
                auto* detail = new kit::NavigationController(new kit::ViewController);
                split->setViewControllers({new kit::NavigationController(menu), detail});
                window_->setRootViewController(split);
                window_->resize(1024, 768);
                window_->show();
                pump();
                // Presents the screen, checks that the panel has not saved, and takes the screen
                // away again. When the panel was edited first, this is where a save made on being
                // covered, and not on being left, would show.
                const auto cover = [&] {
                    kit::ViewController* screen = kind.present(*menu, *split);
                    ASSERT_NE(screen, nullptr);
                    pump();
                    EXPECT_FALSE(panel.saved()) << "covered, not left";
                    // The dashboard is closed through its own closeModal, the route that involves
                    // its delegate. The other two are dismissed as plain presented controllers.
                    if (auto* board = qobject_cast<CuadroMandoViewController*>(screen))
                        board->closeModal(false);
                    else
                        screen->dismissViewController(false);
                    pump();
                    EXPECT_FALSE(menu->cuadroMando());
                };
                // Here cover runs before the panel exists; in the other order it runs below, after
                // the edit. What must hold is the same for both: the later pop saves.
                if (openedAfter) cover();
                PointOfSaleScreenRequest request;
                request.pdvKey = QStringLiteral("P1");
                request.menu = menu;
                request.owner = menu;
                kit::ViewController* shown = panel.factory(request);
                ASSERT_NE(shown, nullptr);
                detail->pushViewController(shown, false);
                settle();
                panel.edit(shown);
                if (!openedAfter) cover();

                detail->popViewController(false);
                settle();
                EXPECT_TRUE(panel.saved());
                // The pending rows are cancelled because saved() looks for exactly these: left in
                // place, they would make the next pass look saved before its panel was left.
                for (const auto& o : SUP_MIRVOSEGMENTATION::getPendingObjects()) o->cancelPending();
                for (const auto& o : SUP_MIRVOOTHER_DATA::getPendingObjects()) o->cancelPending();
                for (const auto& o : SUP_MIRVOPDV::getPendingObjects()) o->cancelPending();
                window_.reset();
                pump();
            }
        }
}

// Closing the application and leaving the panel each go through saving, and with no change neither
// may queue the segmentation or the root. The check after closing comes first, so a row queued
// there is not blamed on the leaving.
TEST_F(ZSegmentacionTest, LeavingWithoutAChangeQueuesNothingAndExitAppOnlyWrites) {
    typology("01");
    ZSegmentacion& panel = open("FA");
    panel.cerrandoAplicacion();
    settle();
    EXPECT_TRUE(SUP_MIRVOSEGMENTATION::getPendingObjects().empty());
    EXPECT_TRUE(SUP_MIRVOPDV::getPendingObjects().empty());
    leave();
    EXPECT_TRUE(SUP_MIRVOSEGMENTATION::getPendingObjects().empty());
    EXPECT_TRUE(SUP_MIRVOPDV::getPendingObjects().empty());
}

// On front RF the first two rows edit records of client C1 and not the segmentation. The test
// creates the type record, tries a refused and an accepted image level, then changes the type
// again and expects the same record with a new code.
TEST_F(ZSegmentacionTest, ClientRecordsAreRecordedAtTheChoiceCreatedOnceThenUpdated) {
    typology("01");
    ZSegmentacion& panel = open("RF");  // another front with an active client: the client's records
    apptest::LogCapture log;
    // Empty although the segmentation row holds T1: on this front the row shows the client's
    // record, and C1 has none yet.
    EXPECT_EQ(shown(panel, 0), QString());
    EXPECT_EQ(shown(panel, 2), QStringLiteral("Ocio"));  // O/P/B is shown for every front
    panel.didSelectRowAtIndexPath(panel.tableView(), {0, 0});
    pump();
    ASSERT_NE(dynamic_cast<TipoEstablecimiento*>(panel.contenedor()->contentViewController()), nullptr);
    EXPECT_TRUE(log.contains("BUSCANDO TIPO DE ESTABLECIMIENTO EN SUP_JOQ00VAL_TIPOESTABLECIM")) << log.text();
    choose(panel.contenedor(), 1);
    // Read while the panel is still open: a client record is written at the choice and does not
    // wait for the panel to be left.
    auto record = SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey("C1");
    ASSERT_TRUE(record && record->isPending());
    EXPECT_TRUE(record->isCreated());  // CLIE_TIPOEST_CREATE is the class's plain create
    EXPECT_EQ(record->COD_TIPOEST(), "02");
    // The three sales area fields must equal those of the active client's row, as the user's
    // choice supplies nothing but the type code.
    EXPECT_EQ(record->VKORG(), "ES01");
    EXPECT_EQ(record->VTWEG(), "10");
    EXPECT_EQ(record->SPART(), "01");
    EXPECT_EQ(shown(panel, 0), QStringLiteral("Restaurante"));  // a pending create shows its code

    // Image level "1" cannot be chosen: nothing changes and the popover stays open.
    panel.didSelectRowAtIndexPath(panel.tableView(), {0, 1});
    pump();
    ASSERT_NE(dynamic_cast<NivelImagen*>(panel.contenedor()->contentViewController()), nullptr);
    EXPECT_TRUE(log.contains("BUSCANDO NIVEL DE IMAGEN EN SUP_JOQ00VAL_NIVELIMAGEN")) << log.text();
    choose(panel.contenedor(), 0);
    EXPECT_TRUE(panel.contenedor()->isPopoverVisible());
    EXPECT_EQ(SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey("C1"), nullptr);
    // The same popover takes the second tap, because the refused level left it open.
    choose(panel.contenedor(), 1);
    EXPECT_EQ(shown(panel, 1), QStringLiteral("Estándar"));
    saveScreenshot(*stack_->view(), QStringLiteral("segmentation-client-records"));

    // The simulator's answer on a panel that never loaded the record updates the same record.
    panel.setTypeSeg(QStringLiteral("01"), std::nullopt);
    settle();
    EXPECT_EQ(SUP_JOQ00CLIE_TIPOEST::findAll().size(), 1u);
    // Choosing again changes the code from "02" to "01" in the record that is already queued.
    EXPECT_EQ(SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey("C1")->COD_TIPOEST(), "01");
    EXPECT_TRUE(SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey("C1")->isCreated());  // still one create, with the new code
}

TEST_F(ZSegmentacionTest, NotTeamLeaderSeesTheClientValuesGreyedAndCannotTap) {
    typology("01");
    // Delivers the relation row of SetUp again under the same key with type ZPDVE1, so the user
    // keeps a relation with P1 but not the one of team leader.
    testsupport::deliverRow<SUP_JOQ00PDV_JOQ_REL>(joq_.db, 50, [](SUP_JOQ00PDV_JOQ_REL& r) {
        r.setPDV("P1");
        r.setUSERID("REP01");
        r.setRELTYP("ZPDVE1");
    });
    ZSegmentacion& panel = open("RF");
    EXPECT_FALSE(panel.debeMostrarSegmentador());
    EXPECT_EQ(accessory(panel, 0), kit::TableViewCellAccessoryType::None);
    panel.didSelectRowAtIndexPath(panel.tableView(), {0, 0});
    // No popover was created at all, so the tap was stopped before a picker was built.
    EXPECT_EQ(panel.contenedor(), nullptr);
}

TEST_F(ZSegmentacionTest, SeasonalPointOfSaleWithoutDatesWarnsOnceAndTheSwitchClearsTheSection) {
    typology("01");
    // The end date is there and the start date is missing: one absent date is enough for the
    // notice.
    other("X", std::nullopt, mobile::Date(2026, 9, 30), "V");
    ZSegmentacion& panel = open("FA");
    EXPECT_EQ(panel.temporalidad(), QStringLiteral("X"));
    EXPECT_EQ(avisos(), 1);
    EXPECT_FALSE(panel.isModify());  // being shown changes nothing
    EXPECT_EQ(shown(panel, 3, 1), QStringLiteral("Verano"));
    EXPECT_EQ(panel.fechaFinTemp(), QStringLiteral("30/09/2026"));
    saveScreenshot(*stack_->view(), QStringLiteral("segmentation-seasonality"));
    // Closes the first notice, so that the count after the switch is turned on again covers the
    // new one alone.
    cerrarAvisos();

    // Turning the switch off clears the whole section: flag and dates become empty texts, the type
    // becomes no value, and the panel counts as modified. The old end date 30/09/2026 does not
    // return when the switch goes back on.
    panel.cambioSeleccion(false);
    EXPECT_EQ(panel.temporalidad(), QStringLiteral(""));
    EXPECT_EQ(panel.fechaFinTemp(), QStringLiteral(""));
    EXPECT_EQ(panel.tipoTemporalidad(), std::nullopt);
    EXPECT_TRUE(panel.isModify());
    panel.cambioSeleccion(true);
    EXPECT_EQ(avisos(), 1);  // on again with empty dates: the notice again

    // The date picker fills the start date; the end date stays cleared; both are written on leaving.
    panel.didSelectRowAtIndexPath(panel.tableView(), {1, 1});
    pump();
    ASSERT_NE(panel.popoverController(), nullptr);
    // The time 9:30 is dropped: the panel keeps the date as the text 05/08/2026, and the store
    // gets that day alone.
    panel.changeDate(QDateTime(QDate(2026, 8, 5), QTime(9, 30)));
    EXPECT_EQ(panel.fechaIniTemp(), QStringLiteral("05/08/2026"));
    leave();
    const auto stored = SUP_MIRVOOTHER_DATA::findByPrimaryKey("P1");
    ASSERT_TRUE(stored && stored->isPending());
    EXPECT_EQ(stored->APERTURE_TIME(), std::optional<std::string>("X"));
    EXPECT_EQ(stored->APERTURE_DATE_INI(), mobile::Date(2026, 8, 5));
    // A cleared date is written as the epoch, which the store keeps as no date.
    EXPECT_FALSE(stored->APERTURE_DATE_FIN().has_value());
    // Turning the text back into a date and time gives noon of that day, not midnight.
    EXPECT_EQ(ZSegmentacion::fechaDesdeTexto(QStringLiteral("05/08/2026")).time(), QTime(12, 0));
}

// Both closing dates stored: no notice when the panel opens, and the notice once a date is cleared.
TEST_F(ZSegmentacionTest, SeasonalPointOfSaleWithBothDatesWarnsOnlyOnceADateIsCleared) {
    typology("01");
    other("X", mobile::Date(2026, 6, 1), mobile::Date(2026, 9, 30), "V");
    ZSegmentacion& panel = open("FA");
    EXPECT_EQ(panel.temporalidad(), QStringLiteral("X"));
    EXPECT_EQ(avisos(), 0);
    // Clearing the start date leaves a seasonal point of sale with one date, which raises the
    // notice although the switch was not touched.
    panel.cleanFechaIniTemp();
    pump();
    EXPECT_EQ(avisos(), 1);
    cerrarAvisos();
    panel.cleanFechaFinTemp();
    pump();
    // Clearing the second date adds no notice, because one has already been given since the switch
    // was last on.
    EXPECT_EQ(avisos(), 0) << "once until the switch is next turned off";
}

// A stored date's clear button stands inside its row, where a tap reaches it.
TEST_F(ZSegmentacionTest, TheClosingDatesClearButtonsLieInsideTheirRows) {
    typology("01");
    other("X", mobile::Date(2026, 6, 1), mobile::Date(2026, 9, 30), "V");
    ZSegmentacion& panel = open("FA");
    // Rows 1 and 2 are the start and end dates. Both have a stored date here, which is what puts a
    // clear button in them.
    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        kit::TableViewCell* cell = panel.tableView()->cellForRowAtIndexPath({1, row});
        ASSERT_NE(cell, nullptr);
        const auto buttons = cell->findChildren<kit::Button*>();
        ASSERT_EQ(buttons.size(), 1);
        // contains() asks for the button's whole rectangle within the row's area, so a button that
        // sticks out by a part fails as well.
        EXPECT_TRUE(cell->rect().contains(buttons.front()->geometry()))
            << buttons.front()->y() << "+" << buttons.front()->height() << " in a row " << cell->height() << " high";
    }
}

TEST_F(ZSegmentacionTest, SeasonalityIsReadOnlyOutsideTypologyOneTeamLeader) {
    typology("02");
    other("X", mobile::Date(2026, 6, 1), mobile::Date(2026, 9, 30), "V");
    ZSegmentacion& panel = open("FA");
    // The user is team leader and the front is FA, as in the editable case; typology "02" alone
    // makes the difference.
    EXPECT_FALSE(panel.puedeCambiarTemporalidad());
    EXPECT_EQ(shown(panel, 0, 1), QStringLiteral("Si"));
    EXPECT_EQ(avisos(), 0);
    // Tries the type row, which would open a value picker, and then the start date, which would
    // open the date picker. Both holders are checked below.
    panel.didSelectRowAtIndexPath(panel.tableView(), {1, 3});
    panel.didSelectRowAtIndexPath(panel.tableView(), {1, 1});
    EXPECT_EQ(panel.contenedor(), nullptr);
    EXPECT_EQ(panel.popoverController(), nullptr);
    leave();
    EXPECT_FALSE(SUP_MIRVOOTHER_DATA::findByPrimaryKey("P1")->isPending());
}

// Each panel of the point of sale that saves when it is left, left with a change while an earlier write holds
// the lane and opened again at once: leaving reads and writes nothing on the main thread, and the new panel's read
// waits for the leaving's write, so it shows the change.
TEST_F(ZSegmentacionTest, APanelOpenedAgainBeforeItsLeavingWriteRanShowsTheChange) {
    typology("01");
    other("", std::nullopt, std::nullopt, "");
    PdvPanelScreens::install();
    ShellScreens& screens = ShellScreens::shared();
    const QString email = QStringLiteral("pedidos@bar-sol.es");
    const QString comment = QStringLiteral("Abre a las ocho; la dueña pide señalización nueva");
    // showsTheChange looks at the reopened panel and stored at the database, so a change that was
    // written but not read again, or shown but not written, fails.
    struct Panel {
        const char* name;
        PointOfSaleScreenFactory factory;
        std::function<void(kit::ViewController*)> edit;
        std::function<bool(kit::ViewController*)> showsTheChange;
        std::function<bool()> stored;
    };
    const std::vector<Panel> panels = {
        {"segmentation", screens.pointOfSaleSegmentation,
         [](kit::ViewController* shown) { chooseOPB(*dynamic_cast<ZSegmentacion*>(shown)); },
         [](kit::ViewController* shown) {
             auto* panel = dynamic_cast<ZSegmentacion*>(shown);
             // loaded() is asked first: a panel whose read has not answered has nothing to compare
             // yet.
             return panel->loaded() && ZSegmentacionTest::shown(*panel, 2) == QStringLiteral("Profesional");
         },
         [] { return SUP_MIRVOSEGMENTATION::findByPrimaryKey("P1")->ZGC_OPB() == "O2"; }},
        {"other data", screens.pointOfSaleOther,
         [&](kit::ViewController* shown) {
             auto* field = qobject_cast<kit::TextField*>(
                 kit::ViewTag::find(shown->view(), PVOtherForm::tagOfField(PVOtherForm::Field::Email)));
             ASSERT_NE(field, nullptr);
             field->becomeFirstResponder();
             field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())}, email);
         },
         [&](kit::ViewController* shown) {
             auto* panel = dynamic_cast<PVOther*>(shown);
             return panel->loaded() && panel->formValue(PVOtherForm::Field::Email) == email;
         },
         [&] { return SUP_MIRVOOTHER_DATA::findByPrimaryKey("P1")->SMT_ADR() == email.toStdString(); }},
        {"comment", screens.pointOfSaleComment,
         [&](kit::ViewController* shown) {
             kit::TextView* text = dynamic_cast<PVComment*>(shown)->textView();
             ASSERT_NE(text, nullptr);
             text->replaceCharacters(kit::TextRange{0, static_cast<int>(text->text().size())}, comment);
         },
         [&](kit::ViewController* shown) {
             auto* panel = dynamic_cast<PVComment*>(shown);
             return panel->loaded() && panel->textView() && panel->textView()->text() == comment;
         },
         [&] { return PVComment::textShown(QStringLiteral("P1")) == comment; }},
    };
    for (const Panel& panel : panels) {
        SCOPED_TRACE(panel.name);
        auto& context = PdVItemSeleccionado::getInstance();
        context.update(QStringLiteral("P1"));
        context.setCodFrenteCerveza(QStringLiteral("FA"));
        stack();
        PointOfSaleScreenRequest request;
        request.pdvKey = QStringLiteral("P1");
        kit::ViewController* shown = panel.factory(request);
        ASSERT_NE(shown, nullptr);
        stack_->pushViewController(shown, false);
        // The first panel's read ends before the edit and before the lane is held, so what waits
        // in the lane afterwards comes from the leaving and the reopening.
        settle();
        panel.edit(shown);
        testsupport::Gate gate;
        holdTheLane(gate);
        {
            // Both databases are watched during the pop, from before it until the events it causes
            // have run. The block ends the watching before the second panel starts to read.
            mobile::Database* const dbs[] = {mirvo_.db.get(), joq_.db.get()};
            testsupport::StatementCount reads(dbs);
            testsupport::MainThreadWrites writes(dbs);
            stack_->popViewController(false);
            // pump() runs the pending events without waiting for the lane. settle() would wait for
            // a lane that the closed gate still blocks.
            pump();
            EXPECT_EQ(reads.count(), 0) << reads.first();
            EXPECT_EQ(writes.count(), 0) << writes.first();
        }
        // Built while the gate is closed, so its read joins the lane behind the write of the
        // leaving. Once the gate opens, the order is write, then read.
        kit::ViewController* again = panel.factory(request);
        ASSERT_NE(again, nullptr);
        stack_->pushViewController(again, false);
        pump();
        gate.open();
        settle();
        EXPECT_TRUE(panel.showsTheChange(again));
        EXPECT_TRUE(panel.stored());
        window_.reset();
        pump();
    }
}

// The application closing while the panel is shown: its choices and seasonality are queued as it closes and are
// written although the panel and its window are gone before the write runs.
TEST_F(ZSegmentacionTest, ClosingTheApplicationKeepsTheChoicesStillQueued) {
    typology("01");
    other("", std::nullopt, std::nullopt, "");
    ZSegmentacion& panel = open("FA");
    // The choice and the seasonality go to different rows, segmentation and other data, so the end
    // of the test can show that both writes were queued. The choice is made before the lane is
    // held because its helper settles.
    chooseOPB(panel);
    panel.cambioSeleccion(true);
    ASSERT_TRUE(panel.isModify());
    // Turning the switch on without dates raised the notice, which is closed before the
    // application ends.
    cerrarAvisos();
    testsupport::Gate gate;
    holdTheLane(gate);
    foundation::NotificationCenter::defaultCenter().post(AppNotifications::kExitApp);
    // QPointer turns null when the panel is destroyed, so it can be asked after the window has
    // gone, when the plain reference can't be used.
    const QPointer<ZSegmentacion> alive(&panel);
    window_.reset();
    pump();
    EXPECT_FALSE(alive) << "the panel outlived its window";
    // The queued writes run now, with the panel already destroyed, so they must carry their values
    // themselves and not read them from the panel.
    gate.open();
    settle();
    const auto segmentation = SUP_MIRVOSEGMENTATION::findByPrimaryKey("P1");
    ASSERT_TRUE(segmentation && segmentation->isPending());
    EXPECT_EQ(segmentation->ZGC_OPB(), "O2");
    const auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey("P1");
    ASSERT_TRUE(other && other->isPending());
    EXPECT_EQ(other->APERTURE_TIME(), std::optional<std::string>("X"));
}

// Each write of the panel that the database refuses is told with its text. The choices of a leaving (here the
// closing, with the panel still shown) stay, and its next leaving writes them once the database takes them; a
// client record is written at the choice, so the user chooses again.
TEST_F(ZSegmentacionTest, AWriteTheDatabaseRefusesIsToldAndTheLeavingsChoicesStay) {
    // table names the table whose writes are refused, change makes the edit, told is the alert
    // expected and written asks the store. writtenOnLeaving separates the two kinds: an edit kept
    // in memory until the leaving, and a client record written at once.
    struct Case {
        const char* name;
        const char* front;
        std::function<std::string()> table;
        mobile::Database* db;
        std::function<void(ZSegmentacion&)> change;
        bool writtenOnLeaving;
        QString told;
        std::function<bool()> written;
    };
    const std::vector<Case> cases = {
        {"O/P/B", "FA", [] { return SUP_MIRVOSEGMENTATION::metaData().table(); }, mirvo_.db.get(), chooseOPB, true,
         PointOfSaleWrites::kSegmentationBlocked,
         [] { return SUP_MIRVOSEGMENTATION::findByPrimaryKey("P1")->ZGC_OPB() == "O2"; }},
        {"seasonality", "FA", [] { return SUP_MIRVOOTHER_DATA::metaData().table(); }, mirvo_.db.get(),
         [](ZSegmentacion& panel) { panel.cambioSeleccion(true); }, true, PointOfSaleWrites::kOtherDataBlocked,
         [] { return SUP_MIRVOOTHER_DATA::findByPrimaryKey("P1")->APERTURE_TIME() == std::optional<std::string>("X"); }},
        {"establishment type", "RF", [] { return SUP_JOQ00CLIE_TIPOEST::metaData().table(); }, joq_.db.get(),
         [](ZSegmentacion& panel) { panel.modificarTipoEstablecimiento(QStringLiteral("02")); }, false,
         ZSegmentacion::kTipoRechazado, [] { return SUP_JOQ00CLIE_TIPOEST::findByPrimaryKey("C1") != nullptr; }},
        {"image level", "RF", [] { return SUP_JOQ00CLIE_IMAGEN::metaData().table(); }, joq_.db.get(),
         [](ZSegmentacion& panel) { panel.modificarImagen(QStringLiteral("2")); }, false, ZSegmentacion::kImagenRechazada,
         [] { return SUP_JOQ00CLIE_IMAGEN::findByPrimaryKey("C1") != nullptr; }},
    };
    typology("01");
    other("", std::nullopt, std::nullopt, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The refusal is in place before the panel opens and covers the one table of this case,
        // until release() lifts it.
        testsupport::RefusedWrites refused(*c.db, {c.table()});
        ZSegmentacion& panel = open(c.front);
        c.change(panel);
        // The seasonality case raises the notice about dates, which is closed here so that the
        // count below finds the refusal alone.
        cerrarAvisos();
        // Saves as the application's closing does but leaves the panel in place, so the kept
        // choice can be tried again from the same panel.
        if (c.writtenOnLeaving) panel.cerrandoAplicacion();
        settle();
        auto alerts = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first().title(), QStringLiteral("Error"));
        EXPECT_EQ(alerts.first().message(), c.told);
        kit::AlertTestHook::tap(alerts.first(), 0);
        EXPECT_FALSE(c.written());

        refused.release();
        // An edit of the panel's own is not repeated: it must still be in memory for leave() to
        // write. A client record has no such second chance, so the choice is made again.
        if (!c.writtenOnLeaving) c.change(panel);
        leave();
        // With the writes accepted, the second try must end without an alert, and the stored value
        // must now be the one that was missing after the refusal.
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        EXPECT_TRUE(c.written());
        window_.reset();
        pump();
    }
}

}  // namespace
