// The volume-potential screen as a user sees it over package data: the title, the own lines (billed first, then
// by container, segment and brand grouping) before the competitor lines, lines without a category or pending
// deletion left out, the totals in exact decimals, the totals panel collapsing, "Atrás" telling the menu.
#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "app/segmentation/SegmentationScreens.h"
#include "app/segmentation/ZVPCalculos.h"
#include "app/segmentation/ZVPLineas.h"
#include "app/common/PdVItemSeleccionado.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "app/segmentation/ZVolumePotential.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "app/common/ZUIButton.h"
#include "kit/table/TableView.h"
#include "support/PackageDb.h"

#include <gtest/gtest.h>

namespace {

using shelltest::pump;
using shelltest::saveScreenshot;

class Menu : public kit::WeakAnchor, public CuadroDeMandoNotices {
public:
    void activarCuadroMando() override { ++activar; }
    void cancelarCuadroMando() override { ++cancelar; }
    bool cuadroMando() const override { return true; }
    int activar = 0, cancelar = 0;
};

class ZVolumePotentialTest : public apptest::SettingsTest {
protected:
    void SetUp() override {
        apptest::SettingsTest::SetUp();
        instant_ = std::make_unique<kit::Animation::Instant>();
        mirvo_ = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path());
        SegmentationScreens::install();
        testsupport::deliverRow<SUP_MIRVOPDV>(mirvo_.db, 10, [](SUP_MIRVOPDV& p) { p.setPDV_KEY("P1"); });
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo_.db, 11, [](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY("P1");
            h.setNAME(std::string("Bar Sol"));
            h.setSTREET("");
            h.setFLAG_WF("");
            h.setHORECA_TXT("");
            h.setFRENTE_TXT("");
        });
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
        ownLine(40, "2", "B1", "0.0625");
        ownLine(41, "1", "L1", "1000.5");
        ownLine(42, "1", "b2", "0.0625");
        ownLine(43, "1", "", "99");  // no category: not a line
        compLine(50, "M1", "F1", "0.12");
        compLine(51, "M1", "", "5");
    }
    void TearDown() override {
        window_.reset();
        ShellScreens::shared().reset();
        pump();
        mirvo_.close();
        apptest::SettingsTest::TearDown();
    }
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
    void ownLine(std::int64_t k, const char* type, const char* cat, const char* vol) {
        testsupport::deliverRow<SUP_MIRVOPDV_VOL_POT_OWN>(mirvo_.db, k, [&](SUP_MIRVOPDV_VOL_POT_OWN& l) {
            l.setPDV_KEY("P1");
            l.setTYPE(type);
            l.setCAT_PROP(cat);
            l.setVOL(mobile::Decimal::fromText(vol));
            l.setPDV1FK(10);
        });
    }
    void compLine(std::int64_t k, const char* mat, const char* format, const char* vol) {
        testsupport::deliverRow<SUP_MIRVOPDV_VOL_POT_COMP>(mirvo_.db, k, [&](SUP_MIRVOPDV_VOL_POT_COMP& l) {
            l.setPDV_KEY("P1");
            l.setCAT_COMP_MAT(mat);
            l.setCAT_COMP_FORMAT(format);
            l.setVOL(mobile::Decimal::fromText(vol));
            l.setPDV1FK(10);
        });
    }
    ZVolumePotential& open() {
        window_ = std::make_unique<kit::Window>();
        window_->show();
        PointOfSaleScreenRequest request;
        request.pdvKey = QStringLiteral("P1");
        screen_ = dynamic_cast<ZVolumePotential*>(ShellScreens::shared().pointOfSaleVolumePotential(request));
        EXPECT_NE(screen_, nullptr);
        screen_->setMaster(&menu_);
        window_->setRootViewController(screen_);
        window_->resize(1024, 748);
        pump();
        return *screen_;
    }

    std::unique_ptr<kit::Animation::Instant> instant_;
    testsupport::OpenDb mirvo_;
    std::unique_ptr<kit::Window> window_;
    ZVolumePotential* screen_ = nullptr;
    Menu menu_;
};

TEST_F(ZVolumePotentialTest, LinesInDisplayOrderWithExactTotals) {
    ZVolumePotential& screen = open();
    EXPECT_EQ(screen.titulo(), QStringLiteral("Volumen Potencial para Bar Sol"));
    ZVTData* table = screen.propias();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->numberOfRowsInSection(table->tableView(), 0), 4);
    const QString billed = ZVPCalculos::kFacturado;
    EXPECT_EQ(table->textos(0), (QStringList{billed, "barril", "Premium", "Marca C", "50 l", "0.06"}));
    EXPECT_EQ(table->textos(1), (QStringList{billed, "Lata", "Premium", "Marca B", "33 cl", "1000.50"}));
    EXPECT_EQ(table->textos(2), (QStringList{"Paralelo", "Barril", "Clásica", "Marca A", "30 l", "0.06"}));
    EXPECT_EQ(table->textos(3), (QStringList{"Competencia", "Botella", "Estándar", "Rival", "1/3", "0.12"}));
    // 1000.625 is 1.000,62 half to even; the overall total adds the shown totals.
    EXPECT_EQ(screen.totales(), (QStringList{"1.000,62", "0,12", "1.000,74"}));
    ZVPTotals* totals = screen.totals();
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ(totals->fila(1), std::make_pair(QStringLiteral("Total Competencia Litros"), QStringLiteral("0,12")));
    saveScreenshot(*window_, QStringLiteral("volume-potential-lines"));

    const int height = table->view()->height();
    totals->changeSize();
    EXPECT_TRUE(totals->isOpen());  // collapsed
    EXPECT_EQ(table->view()->height(), height + 120);
    totals->changeSize();
    EXPECT_EQ(table->view()->height(), height);

    table->tableView()->setEditing(true);
    for (int row : {3, 1}) table->didSelectRowAtIndexPath(table->tableView(), {0, row});
    table->didDeselectRowAtIndexPath(table->tableView(), {0, 3});
    ASSERT_TRUE(table->selectedPath());
    ASSERT_EQ(table->selectedPath()->size(), 1u);
    EXPECT_EQ(table->selectedPath()->front().row, 1);
}

TEST_F(ZVolumePotentialTest, PendingDeletionIsLeftOutAndAtrasTellsTheMenu) {
    auto line = SUP_MIRVOPDV_VOL_POT_OWN::find(41);
    ASSERT_NE(line, nullptr);
    line->delete_();
    ZVolumePotential& screen = open();
    EXPECT_EQ(screen.dProp().size(), 2u);
    EXPECT_EQ(screen.totales()[0], QStringLiteral("0,12"));
    screen.dismissView();
    screen.dismissView();
    EXPECT_EQ(menu_.cancelar, 1);
}

class ZVolumePotentialLinesTest : public ZVolumePotentialTest {
protected:
    void SetUp() override {
        ZVolumePotentialTest::SetUp();
        set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
        joq_ = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path());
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
        PdVItemSeleccionado::getInstance().reset();
        PdVItemSeleccionado::getInstance().update(QStringLiteral("P1"));
    }
    void TearDown() override {
        PdVItemSeleccionado::getInstance().reset();
        ZVolumePotentialTest::TearDown();
        joq_.close();
    }
    testsupport::OpenDb joq_;
};

TEST_F(ZVolumePotentialLinesTest, CreateRefusesDuplicatesAndMissingCategoriesThenShowsTheLine) {
    ZVolumePotential& screen = open();
    ASSERT_TRUE(ZVolumePotential::puedeEditar());
    ZVolumePotential::Resultado own{ZVPLineas::kmFactDist, QStringLiteral("1.234,5"), SUP_MIRVOCATHIER_OWN_CUST::find(21), {}, {}};
    EXPECT_EQ(screen.createItem(own), ZVPLineas::kLineaExiste);  // L1 is already billed through a distributor
    own.tipo = ZVPLineas::kmParalelo;
    EXPECT_EQ(screen.createItem(own), std::nullopt);
    EXPECT_EQ(screen.dProp().size(), 4u);
    ZVolumePotential::Resultado missing{ZVPLineas::kmCompetencia, QStringLiteral("5"), {}, {}, SUP_MIRVOCATHIER_COMP_MAT_CUST::find(30)};
    EXPECT_EQ(screen.createItem(missing), ZVPLineas::kFaltanCampos);
    const auto created = SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->TYPE(), "2");
    EXPECT_EQ(created[0]->VOL(), mobile::Decimal::fromText("1234.5"));
    EXPECT_EQ(created[0]->getLastOperation(), "CREATE_PDV_VOLPOT_OWN");
    EXPECT_EQ(screen.totales()[0], QStringLiteral("2.235,12"));  // 1000.625 + 1234.5
}

TEST_F(ZVolumePotentialLinesTest, UpdateReadsGroupedInputAndDeleteFollowsThePendingState) {
    ZVolumePotential& screen = open();
    screen.editDataAtPath(3);  // the competitor line
    screen.updateItem(QStringLiteral("1.234,5"));
    auto comp = SUP_MIRVOPDV_VOL_POT_COMP::find(50);
    EXPECT_EQ(comp->VOL(), mobile::Decimal::fromText("1234.5"));
    EXPECT_TRUE(comp->isUpdated());  // UPDATE_PDV_VOLPOT_COMP, the class's plain update
    const auto counter = comp->replayCounter();
    screen.editDataAtPath(3);
    screen.updateItem(QStringLiteral("7"));  // pending already: written into the same change
    comp = SUP_MIRVOPDV_VOL_POT_COMP::find(50);
    EXPECT_EQ(comp->VOL(), mobile::Decimal(7));
    EXPECT_TRUE(comp->isUpdated());
    EXPECT_EQ(comp->replayCounter(), counter);  // no second change recorded

    ZVolumePotential::Resultado own{ZVPLineas::kmParalelo, QStringLiteral("3"), SUP_MIRVOCATHIER_OWN_CUST::find(21), {}, {}};
    ASSERT_EQ(screen.createItem(own), std::nullopt);
    ASSERT_EQ(screen.dProp().size(), 4u);
    // Rows: 0 b2, 1 L1, 2 B1 (parallel), 3 L1 (parallel, made here), 4 competitor.
    screen.deleteFor({4, 3, 0});
    EXPECT_EQ(screen.dProp().size(), 2u);
    EXPECT_TRUE(screen.dComp().empty());
    // The plain deletes of the two classes.
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_OWN::find(42)->pendingChange(), u'D');
    EXPECT_EQ(SUP_MIRVOPDV_VOL_POT_COMP::find(50)->pendingChange(), u'D');
    for (const auto& line : SUP_MIRVOPDV_VOL_POT_OWN::getPendingObjects())
        EXPECT_NE(line->CAT_PROP(), "L1") << "the line made here is dropped, not sent";
    EXPECT_EQ(screen.totales()[0], QStringLiteral("1.000,56"));
}

TEST_F(ZVolumePotentialLinesTest, DeleteModeMarksRowsAndAsksBeforeDeleting) {
    ZVolumePotential& screen = open();
    ZVTData* table = screen.propias();
    screen.deleteItem();
    ASSERT_TRUE(table->tableView()->isEditing());
    ASSERT_NE(screen.cancelLine(), nullptr);
    table->didSelectRowAtIndexPath(table->tableView(), {0, 3});
    saveScreenshot(*window_, QStringLiteral("volume-potential-delete-mode"));
    screen.deleteItem();
    pump();
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message(), QStringLiteral("Se eliminarán 1 elementos"));
    kit::AlertTestHook::tap(alerts[0], 1);
    pump();
    EXPECT_FALSE(table->tableView()->isEditing());
    EXPECT_EQ(screen.cancelLine(), nullptr);
    EXPECT_TRUE(screen.dComp().empty());
    EXPECT_EQ(screen.totales()[1], QStringLiteral("0,00"));
}

}  // namespace
