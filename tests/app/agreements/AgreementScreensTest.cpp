// The special-agreements dashboard as a representative uses it: opened for a point of sale through the shell's
// registry, its live agreements one page each with the summary light, the tabs of a card with their lights,
// the data panel's segments, the condition details, the historical segment, the empty alerts, the latest of
// two quick segment changes, and a jump that hands the navigation back to the owner. Screenshots for review.
#include "app/shell/HomeDataSupport.h"
#include "app/shell/ShellTestSupport.h"

#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_ASOCPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "SUP_MIRVOPDV_GUARANTEE_AAEE_DW.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementScreens.h"
#include "app/agreements/AgreementTab.h"
#include "app/agreements/PDVAAEEController.h"
#include "app/agreements/PDVAAEEDataController.h"
#include "app/agreements/PDVAAEEDataView.h"
#include "app/agreements/PDVAAEEDetails.h"
#include "app/agreements/PDVAAEEDetailsCell.h"
#include "app/agreements/PDVAAEEGeneralInformation.h"
#include "app/agreements/PDVAAEEHeaderController.h"
#include "app/agreements/PDVAAEEHeaderView.h"
#include "app/agreements/PDVAAEEImportes.h"
#include "app/agreements/PDVAAEERentabilidad.h"
#include "app/agreements/PDVAAEEViewController.h"
#include "app/common/ZUIButton.h"
#include "app/sync/CallBackNotifications.h"
#include "kit/KitInput.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/controls/ScrollView.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/trace/Trace.h"

#include <QLayout>

#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace {

using kittest::waitFor;
using mobile::Date;

// A null widget is a fatal failure that returns from this helper alone; the calling test goes on
// with its next line.
void tap(QWidget* w) {
    ASSERT_TRUE(w);
    kittest::click(w, w->rect().center());
}

}  // namespace

// Records the jumps a dashboard asks of its owner, and the notices it sends on leaving.
class AgreementOwner : public CuadroDeMandoDelegate, public CuadroDeMandoNotices {
public:
    // Each jump or notice adds its own word, so the joined list shows what was asked and in which
    // order. cuadroMando() answers false and leaves no trace in the list.
    void activarCuadroMando() override { calls << "activar"; }
    void cancelarCuadroMando() override { calls << "cancelar"; }
    bool cuadroMando() const override { return false; }
    void metodoDelegadoAAEE() override { calls << "AAEE"; }
    void metodoDelegadoCommTerms() override { calls << "CommTerms"; }
    void metodoDelegadoCommTermsMain() override { calls << "CommTermsMain"; }
    void metodoDelegadoActividades() override { calls << "Actividades"; }
    void metodoDelegadoInfGeneral() override { calls << "InfGeneral"; }
    void metodoDelegadoDistribuidor() override { calls << "Distribuidor"; }
    void metodoDelegadoInformacionVentas() override { calls << "InformacionVentas"; }
    void metodoDelegadoInstalacionesBarril() override { calls << "InstalacionesBarril"; }
    void metodoDelegadoInstalaciones() override { calls << "Instalaciones"; }
    void metodoDelegadoCondiciones() override { calls << "Condiciones"; }
    void metodoDelegadoDistribuidorMarca() override { calls << "DistribuidorMarca"; }
    void metodoDelegadoInformacionSalidas() override { calls << "InformacionSalidas"; }
    void metodoDelegadoInformacionVentasPorCliente() override { calls << "InformacionVentasPorCliente"; }
    void metodoDelegadoCuentasResultado() override { calls << "CuentasResultado"; }
    // One list for notices and jumps together, because the tests check their order against each
    // other: "activar" has to come before the name of the area.
    QStringList calls;
};

namespace {

// Counts months in one running number, so going back over a year's end needs no special case. With
// today in March 2025 and n = 4: 2025 * 12 + 2 - 4 = 24298, which gives year 2024 and remainder
// 10, so 1 November 2024. The day is fixed at 1, which exists in every month.
Date monthsBack(int n) {
    const Date t = agreements::today();
    int index = t.year() * 12 + t.month() - 1 - n;
    return Date(index / 12, index % 12 + 1, 1);
}

}  // namespace

// Every test starts from the same delivered rows and opens its screen through the registry. The
// window, the data and the recording owner live in the fixture, so a test that opens several
// screens has to clear the owner's calls itself.
class AgreementScreensTest : public shelltest::ShellFixture {
public:
    // The base goes first because the data is stored under its directory. The registry is shared
    // by the whole process, so it is emptied and the agreement screens are registered again for
    // each test.
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        data = std::make_unique<shelltest::HomeData>(dir_.path());
        ShellScreens::shared().reset();
        AgreementScreens::install();
        // P1: a live "YFPE" in force with an amber provision, a "YPRA" without status with four unpaid
        // instalments (red), and a closed one; P2: nothing.
        agreement(1, "P1", "100", "A", "YFPE", "11999.9", 0, monthsBack(2));
        // The missing status puts this row in both segments: the tests find "101" among the live
        // agreements and among the historical ones.
        agreement(2, "P1", "101", std::nullopt, "YPRA", "100", 4, monthsBack(20));
        agreement(3, "P1", "102", "D", "ZPEX", "500", 0, monthsBack(40));
        // Three monthly lines with keys 13, 12 and 11, oldest month first. The newest, one month
        // back, is the date the profitability tab shows as the last amortization. The 0.04 is
        // small enough to show as "0,0" with one decimal.
        for (int m = 3; m >= 1; --m) profit(10 + m, "100", monthsBack(m), "0.04");
        // The dated guarantee is delivered before the undated one, so the undated one can head the
        // panel's list only if the list is really sorted by date.
        guarantee(20, "100", 1, Date(2027, 3, 31), "1500");
        guarantee(21, "100", 2, std::nullopt, "250");
        for (int i = 0; i < 3; ++i) asociado(30 + i, "100", "P" + std::to_string(7 + i), "Bar " + std::to_string(i));
        // Material 1000101 appears twice under different condition keys, "ZDES" and "ZBON". Both
        // lines must show, so the details count three rows for two materials.
        condition(40, "P1", "100", "1000101", "ZDES", "1234.5", "EUR", std::string("1"));
        condition(41, "P1", "100", "1000102", "ZDES", "5", "%", std::nullopt);
        condition(42, "P1", "100", "1000101", "ZBON", "2", "HL", std::string("0.5"));
    }
    // The base is torn down first and the data released after it, so that what the base still
    // closes does so while the data exists.
    void TearDown() override {
        shelltest::ShellFixture::TearDown();
        data.reset();
    }

    // Stores one agreement. Only the key, owner, code, status, type, provision, unpaid instalments
    // and start vary; the remaining amounts are the same for every agreement, so a difference in
    // lights comes from the varying fields. The end is the first day of the start month four years
    // later, which agrees with the 48 months.
    void agreement(std::int64_t key, const std::string& pdv, const std::string& code, std::optional<std::string> status,
                   const std::string& tipo, const char* impacpro, int unpaid, Date start) {
        data->deliver<SUP_MIRVOPDV_AAEE_DW>(data->mirvo, key, [&](SUP_MIRVOPDV_AAEE_DW& a) {
            a.setID_PDV(pdv);
            a.setCODACUER(code);
            a.setSTAT_ACUER(status);
            a.setTIPO(tipo);
            a.setFECHAINI(start);
            a.setFECHAFIN(Date(start.year() + 4, start.month(), 1));
            a.setNUMMESES(48);
            a.setIMPACUER(mobile::Decimal::fromText("10000"));
            a.setIMPAMORT(mobile::Decimal::fromText("2500.5"));
            a.setIMPAMORTTI(mobile::Decimal::fromText("500"));
            a.setIMPACPRO(mobile::Decimal::fromText(impacpro));
            a.setRENTABILIDAD(mobile::Decimal::fromText("-29.4"));
            a.setLITRPACT(mobile::Decimal::fromText("1000"));
            a.setCONSACUM(mobile::Decimal::fromText("1250.5"));
            a.setCOSTETEO(mobile::Decimal::fromText("12.5"));
            a.setCUOATIMAPG(unpaid);
        });
    }
    void profit(std::int64_t key, const std::string& code, Date mes, const char* consumo) {
        data->deliver<SUP_MIRVOPDV_PROFIT_AAEE_DW>(data->mirvo, key, [&](SUP_MIRVOPDV_PROFIT_AAEE_DW& p) {
            p.setCODACUER(code);
            p.setMES(mes);
            p.setCONSUMO(mobile::Decimal::fromText(consumo));
        });
    }
    // n is the guarantee's number within its agreement, apart from the row key. An end of nullopt
    // stores a guarantee without end date.
    void guarantee(std::int64_t key, const std::string& code, int n, std::optional<Date> end, const char* amount) {
        data->deliver<SUP_MIRVOPDV_GUARANTEE_AAEE_DW>(data->mirvo, key, [&](SUP_MIRVOPDV_GUARANTEE_AAEE_DW& g) {
            g.setCODACUER(code);
            g.setCODGUAR(n);
            g.setTIPO(std::string("A"));
            g.setFECHAFIN(end);
            g.setIMPGUAR(mobile::Decimal::fromText(amount));
        });
    }
    // code is the agreement and pdv the point of sale associated with it, not the one the
    // dashboard is opened for. Rows added later by a test take keys that SetUp leaves free, such
    // as 33 here or 22 for a guarantee.
    void asociado(std::int64_t key, const std::string& code, const std::string& pdv, const std::string& name) {
        data->deliver<SUP_MIRVOPDV_ASOCPDV_AAEE_DW>(data->mirvo, key, [&](SUP_MIRVOPDV_ASOCPDV_AAEE_DW& s) {
            s.setCODACUER(code);
            s.setCODPDV(pdv);
            s.setNOMBRE(name);
        });
    }
    // The description is made from the material code, so the expected texts can be told from the
    // code alone: "1000101" gives "Material 1000101".
    void condition(std::int64_t key, const std::string& pdv, const std::string& code, const std::string& mat,
                   const std::string& clave, const char* amount, const std::string& unit, std::optional<std::string> by) {
        data->deliver<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW>(data->mirvo, key, [&](SUP_MIRVOPDV_COMM_TERMS_AAEE_DW& c) {
            c.setID_PDV(pdv);
            c.setCODACUER(code);
            c.setCODMAT(mat);
            c.setDESMAT(std::string("Material ") + mat);
            c.setAMOUNT(mobile::Decimal::fromText(amount));
            c.setUNIT(unit);
            // Without a value the field is left unset rather than set to zero; the details must
            // then show an empty column, not "0".
            if (by) c.setBYVALUE(mobile::Decimal::fromText(*by));
            c.setMAT_UNIT(std::string("UN"));
            c.setCLAVE_COND(clave);
        });
    }

    // Opens the dashboard of a point of sale as the menu does and waits for its first load.
    PDVAAEEController* open(const QString& key) {
        // Assigning the new window destroys the one of an earlier opening, so pointers to screens
        // of that opening must not be used after this.
        window = std::make_unique<kit::Window>();
        window->show();
        root = new kit::ViewController;
        window->setRootViewController(root);
        PointOfSaleScreenRequest request;
        request.pdvKey = key;
        request.owner = &owner;
        // The registry hands out a general screen type; the cast also proves that the agreements
        // dashboard is what was registered for this entry.
        auto* dashboard = qobject_cast<PDVAAEEController*>(ShellScreens::shared().pointOfSaleAgreements(request));
        EXPECT_TRUE(dashboard);
        // Fatal assertions cannot be used in a function that returns a value, so a failed cast is
        // recorded above and null goes back. That is why each test checks the result with
        // ASSERT_TRUE before using it.
        if (!dashboard) return nullptr;
        EXPECT_EQ(dashboard->delegate(), &owner);
        root->presentViewController(dashboard, false);
        // Two separate waits: the screen being shown, and its first load being over. A test may
        // look at pages, lights or alerts only after both.
        EXPECT_TRUE(waitFor([&] { return dashboard->appearance() == kit::ViewController::Appearance::Appeared; }));
        EXPECT_TRUE(loaded(dashboard));
        return dashboard;
    }
    // Pumps events at each check so that the results of a load can be handled while waiting. A
    // dashboard that is not loading passes straight away, so the action that starts a load has to
    // come before this call.
    bool loaded(PDVAAEEController* d) {
        return waitFor([&] {
            shelltest::pump(1);
            return !d->isLoading();
        });
    }
    // Turns each row into "title=value", with the light's picture in brackets when there is one,
    // as in "Importe no consumido=2.000,5[3ambar.png]". A whole tab, order included, is then
    // compared in one assertion.
    static QStringList rowTexts(AgreementTab* tab) {
        QStringList out;
        for (int r = 0; r < tab->rowCount(); ++r) {
            const auto row = tab->rowAt(r);
            out << row.title + "=" + row.value + (row.light.isEmpty() ? QString() : "[" + row.light + "]");
        }
        return out;
    }

    // Held by pointer so that TearDown decides when it goes, after the base's own teardown.
    std::unique_ptr<shelltest::HomeData> data;
    // Set anew by each opening, and used just to present the screen under test.
    kit::ViewController* root = nullptr;
    // Shared by all the openings of one test: its calls pile up until the test clears them.
    AgreementOwner owner;
};

TEST_F(AgreementScreensTest, LivePagesLightsTabsAndDetails) {
    PDVAAEEController* d = open(QStringLiteral("P1"));
    ASSERT_TRUE(d);
    // "Vivos": the agreement with status "A" and the one without status, one page each.
    ASSERT_EQ(d->headers().size(), 2u);
    EXPECT_EQ(d->headers()[0]->currentAAEE()->CODACUER(), "100");
    EXPECT_EQ(d->headers()[1]->currentAAEE()->CODACUER(), "101");
    // A page is 927 wide: a card of 430 and the data panel to its right. The second page therefore
    // starts at 927, its panel at 927 + 430 = 1357, and two pages make a content width of 1854.
    EXPECT_EQ(d->headers()[1]->view()->geometry(), QRect(927, 0, 430, 600));
    EXPECT_EQ(d->panels()[1]->view()->x(), 927 + 430);
    EXPECT_EQ(d->scrollview()->contentSize(), QSize(1854, 600));
    // The "YPRA" with four unpaid instalments makes the summary red.
    EXPECT_EQ(d->summaryLight(), agreements::kRed);
    // The image's object name carries the picture's file name, which lets the test check the light
    // drawn as well as the level computed.
    EXPECT_EQ(d->summaryImage()->objectName(), QStringLiteral("3rojo.png"));
    // With agreements to show, the alert for a point of sale without any must stay away.
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
    shelltest::saveScreenshot(*window, QStringLiteral("agreements-live"));

    // The card's tabs.
    PDVAAEEHeaderController* card = d->headers()[0];
    // Expected dates are worked out from monthsBack() like the stored ones, so the test holds on
    // whatever day it runs. The theoretical cost shows two decimals, 12.5 as "12,50", unlike the
    // amounts of the next tab, which show one.
    EXPECT_EQ(
        rowTexts(card->generalInformationController()).mid(0, 6),
        (QStringList{"Nº de Acuerdo=100", "Fecha de inicio=" + textOf(agreements::dayMonthYear(monthsBack(2))),
                     "Fecha de Fin=" + textOf(agreements::dayMonthYear(Date(monthsBack(2).year() + 4, monthsBack(2).month(), 1))),
                     "Tipo de Acuerdo=YFPE", "Plazos=48", "Coste Teórico=12,50"}));
    card->goInformacionGeneral();
    EXPECT_EQ(card->currentView(), card->generalInformationController());
    tap(card->impButton());
    ASSERT_TRUE(card->importesController());
    EXPECT_EQ(card->currentView(), card->importesController());
    // The figures follow from the stored amounts: the balance is 10000 - 2500.5 = 7499.5, and the
    // part not consumed equals 2500.5 - 500 = 2000.5. The provision of 11999.9 gives the amber
    // light, which sits on the row of the unconsumed amount.
    EXPECT_EQ(rowTexts(card->importesController()),
              (QStringList{"Importe Acuerdo=10.000,0", "Importe Acumulado Amortizado=2.500,5",
                           "Importe Amortizado=", "Saldo según contrato=7.499,5", "Importe no consumido=2.000,5[3ambar.png]",
                           "Importe acumulado provisionado=11.999,9"}));
    // The light form draws the title beside the light.
    kit::TableViewCell* lit = card->importesController()->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(4, 0));
    ASSERT_TRUE(lit);
    auto* lightLabel = qobject_cast<kit::Label*>(kit::viewWithTag(lit, AgreementTab::kLightLabelTag));
    ASSERT_TRUE(lightLabel);
    EXPECT_EQ(lightLabel->text(), QStringLiteral("Importe no consumido"));
    // The cell's own label has to stay empty, or the title would be drawn twice, once there and
    // once beside the light.
    EXPECT_TRUE(lit->textLabel()->text().isEmpty());
    shelltest::saveScreenshot(*window, QStringLiteral("agreements-importes"));
    tap(card->rentButton());
    EXPECT_EQ(card->currentView(), card->rentabilidadController());
    // The pending litres may go below zero: 1000 agreed less 1250.5 consumed gives -250.5, shown
    // as it is. The date is the latest of the three monthly lines and carries a light of its own.
    EXPECT_EQ(rowTexts(card->rentabilidadController()),
              (QStringList{"Rentabilidad del acuerdo=-29,4[3ambar.png]", "Litros pactados=1.000,0", "Consumo acumulado=1.250,5",
                           "Litros pendientes=-250,5",
                           "F. ult. amortización=" + textOf(agreements::dayMonthYear(monthsBack(1))) + "[3verde.png]"}));
    shelltest::saveScreenshot(*window, QStringLiteral("agreements-rentabilidad"));
    // The second card's "YPRA" without status is not live for its tabs: plain rows, no light.
    PDVAAEEHeaderController* second = d->headers()[1];
    second->goImportes();
    // The fifth row depends on the agreement's type: "YFPE" shows the unconsumed amount there,
    // "YPRA" the unpaid instalments. The text ends without brackets, so the four instalments that
    // turned the summary red light nothing here.
    EXPECT_EQ(rowTexts(second->importesController())[4], QStringLiteral("Cuotas impagadas=4"));

    // The data panel: guarantees by end date, lines by month, the associated points of sale once per choice.
    PDVAAEEDataController* panel = d->panels()[0];
    EXPECT_EQ(panel->table()->numberOfRowsInSection(0), 2);
    // A guarantee without end date sorts first and shows an empty date.
    kit::TableViewCell* g = panel->table()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_TRUE(g);
    // Column labels are found by kValueTag plus the column's number: 1 is the amount, 2 the end
    // date.
    EXPECT_EQ(qobject_cast<kit::Label*>(kit::viewWithTag(g, PDVAAEEDataController::kValueTag + 2))->text(), QString());
    // An amount of money, with its cents.
    EXPECT_EQ(qobject_cast<kit::Label*>(kit::viewWithTag(g, PDVAAEEDataController::kValueTag + 1))->text(),
              QStringLiteral("250,00"));
    g = panel->table()->cellForRowAtIndexPath(kit::IndexPath::forRow(1, 0));
    ASSERT_TRUE(g);
    EXPECT_EQ(qobject_cast<kit::Label*>(kit::viewWithTag(g, PDVAAEEDataController::kValueTag + 1))->text(),
              QStringLiteral("1.500,00"));
    EXPECT_EQ(qobject_cast<kit::Label*>(kit::viewWithTag(g, PDVAAEEDataController::kValueTag + 2))->text(),
              QStringLiteral("31/03/2027"));
    panel->segmentedControl()->setSelectedSegmentIndex(PDVAAEEDataController::kRentabilidad);
    // Setting the index chooses the segment; the event is then sent by hand, to run what a user's
    // touch would run.
    panel->segmentedControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    EXPECT_EQ(panel->table()->numberOfRowsInSection(0), 3);
    kit::TableViewCell* line = panel->table()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_TRUE(line);
    // A consumption of 0.04 rounds to "0,0" at one decimal.
    EXPECT_EQ(qobject_cast<kit::Label*>(kit::viewWithTag(line, PDVAAEEDataController::kValueTag + 1))->text(),
              QStringLiteral("0,0"));
    auto& trace = mobile::Trace::shared();
    trace.setLevel(1);
    // Emptied just before the step under test, so that the reads of the dashboard's own load do
    // not count.
    trace.clear();
    panel->segmentedControl()->setSelectedSegmentIndex(PDVAAEEDataController::kAsociados);
    panel->segmentedControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    // Gives work put off to the event loop its turn before the trace is read, so a late query
    // would be caught too.
    shelltest::pump();
    EXPECT_EQ(panel->table()->numberOfRowsInSection(0), 3);
    // Building the cells is part of the check: a query made while a row is drawn would also show
    // in the trace.
    for (int r = 0; r < 3; ++r) panel->table()->cellForRowAtIndexPath(kit::IndexPath::forRow(r, 0));
    QStringList queried;
    for (const auto& request : trace.requests()) queried << QString::fromStdString(request.className);
    EXPECT_TRUE(queried.isEmpty()) << "the panel draws the rows the dashboard read; a choice of segment reads nothing: "
                                   << queried.join(',').toStdString();
    // The trace is shared by the whole process, so its level and contents are put back before
    // going on.
    trace.setLevel(0);
    trace.clear();
    shelltest::saveScreenshot(*window, QStringLiteral("agreements-asociados"));

    // The condition details of the first agreement.
    tap(card->detButton());
    PDVAAEEDetails* details = nullptr;
    // The details come up some time after the tap. The check stores the pointer on each try and
    // passes only once the screen has fully appeared, so the lines below can use it.
    ASSERT_TRUE(waitFor([&] {
        details = qobject_cast<PDVAAEEDetails*>(card->presentedViewController());
        return details && details->appearance() == kit::ViewController::Appearance::Appeared;
    }));
    EXPECT_EQ(details->title(), QStringLiteral("Condiciones del Acuerdo: 100"));
    EXPECT_EQ(details->detailTableView()->numberOfRowsInSection(0), 3);
    // The amount and its unit share one column, with two decimals and a thousands separator:
    // 1234.5 and "EUR" give "1.234,50 EUR".
    EXPECT_EQ(PDVAAEEDetails::columns(*details->lstAAEEDetailData()[0]),
              (QStringList{"1000101", "Material 1000101", "1.234,50 EUR", "1", "UN"}));
    EXPECT_EQ(PDVAAEEDetails::columns(*details->lstAAEEDetailData()[1])[3], QString());
    auto* header = qobject_cast<PDVAAEEDetailsCell*>(details->viewForHeaderInSection(details->detailTableView(), 0));
    ASSERT_TRUE(header);
    header->resize(700, 44);
    header->contentView()->resize(700, 44);
    // This header was asked for directly and is in no table, so nothing lays it out. It is sized
    // by hand and its layout run at once; at 700 wide the checked columns take 30, 20 and 10 per
    // cent: 210, 140 and 70.
    header->contentView()->layout()->activate();
    EXPECT_EQ(header->label1()->width(), 210);
    EXPECT_EQ(header->label3()->width(), 140);
    EXPECT_EQ(header->label5()->width(), 70);
    // The test asked for this header itself, so it also deletes it.
    delete header;
    shelltest::saveScreenshot(*window, QStringLiteral("agreements-condiciones"));
    details->closeModal();
    EXPECT_TRUE(waitFor([&] { return !card->presentedViewController(); }));
}

TEST_F(AgreementScreensTest, HistoricSegmentKeepsTheSummaryAndTheLatestChoiceWins) {
    PDVAAEEController* d = open(QStringLiteral("P1"));
    ASSERT_TRUE(d);
    kit::SegmentedControl* segments = d->segmentedControl();
    segments->setSelectedSegmentIndex(agreements::kHistoricos);
    segments->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    ASSERT_TRUE(loaded(d));
    // The closed agreement and the one without status; the summary stays as "Vivos" left it.
    ASSERT_EQ(d->headers().size(), 2u);
    EXPECT_EQ(d->headers()[0]->currentAAEE()->CODACUER(), "101");
    EXPECT_EQ(d->headers()[1]->currentAAEE()->CODACUER(), "102");
    EXPECT_EQ(d->summaryLight(), agreements::kRed);
    shelltest::saveScreenshot(*window, QStringLiteral("agreements-historicos"));

    // Two changes in a row: whatever order the loads end in, the page shows the last choice.
    segments->setSelectedSegmentIndex(agreements::kVivos);
    segments->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    segments->setSelectedSegmentIndex(agreements::kHistoricos);
    segments->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    segments->setSelectedSegmentIndex(agreements::kVivos);
    segments->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    ASSERT_TRUE(loaded(d));
    // The dashboard may be done while threads of overtaken loads still run. Waiting for them and
    // pumping once more lets their late results arrive before the pages are checked.
    foundation::waitForBackgroundThreads(std::chrono::seconds(5));
    shelltest::pump();
    ASSERT_EQ(d->headers().size(), 2u);
    EXPECT_EQ(d->headers()[0]->currentAAEE()->CODACUER(), "100");
    EXPECT_EQ(d->headers()[1]->currentAAEE()->CODACUER(), "101");
}

// What a page shows beyond the agreement is read with it: after a synchronization the open page's panel and the
// conditions its detail tab opens are those stored now, each tab opened reading nothing.
TEST_F(AgreementScreensTest, AnOpenPageShowsTheGuaranteesAndConditionsASynchronizationBrought) {
    PDVAAEEController* d = open(QStringLiteral("P1"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->panels()[0]->getGarantias().size(), 2u);
    // The rows change under an open page, which is told nothing until the notification below is
    // posted.
    guarantee(22, "100", 3, Date(2028, 1, 31), "75");
    condition(43, "P1", "100", "1000103", "ZDES", "3", "%", std::nullopt);
    asociado(33, "100", "P10", "Bar 3");
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    // Not loading is no proof by itself, since the new load may not have begun yet, so the third
    // guarantee is awaited as well. The panels are looked up afresh at each try because a reload
    // may replace them.
    ASSERT_TRUE(waitFor([&] {
        shelltest::pump(1);
        return !d->isLoading() && !d->panels().empty() && d->panels()[0] && d->panels()[0]->getGarantias().size() == 3;
    }));
    // Taken only after the reload: a panel or card fetched before it may belong to a page that has
    // been replaced.
    PDVAAEEDataController* panel = d->panels()[0];
    PDVAAEEHeaderController* card = d->headers()[0];
    auto& trace = mobile::Trace::shared();
    trace.setLevel(1);
    trace.clear();
    panel->segmentedControl()->setSelectedSegmentIndex(PDVAAEEDataController::kAsociados);
    panel->segmentedControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    // P7, P8 and P9 from SetUp, and the P10 that came with the synchronization.
    EXPECT_EQ(panel->table()->numberOfRowsInSection(0), 4);
    tap(card->detButton());
    PDVAAEEDetails* details = nullptr;
    ASSERT_TRUE(waitFor([&] {
        details = qobject_cast<PDVAAEEDetails*>(card->presentedViewController());
        return details && details->appearance() == kit::ViewController::Appearance::Appeared;
    }));
    EXPECT_EQ(details->detailTableView()->numberOfRowsInSection(0), 4);
    // Read only once the details are on screen, so one trace covers both the change of segment and
    // the opening of the conditions.
    QStringList queried;
    for (const auto& request : trace.requests()) queried << QString::fromStdString(request.className);
    trace.setLevel(0);
    trace.clear();
    EXPECT_TRUE(queried.isEmpty()) << queried.join(',').toStdString();
    details->closeModal();
    EXPECT_TRUE(waitFor([&] { return !card->presentedViewController(); }));
}

TEST_F(AgreementScreensTest, APointOfSaleWithoutAgreementsSaysSo) {
    PDVAAEEController* d = open(QStringLiteral("P2"));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->headers().empty());
    // No agreement gives grey, a level of its own and not green.
    EXPECT_EQ(d->summaryLight(), agreements::kGrey);
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().title(), QStringLiteral("Información"));
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), QStringLiteral("Este PdV no tiene acuerdos especiales"));
    // The first alert is closed before changing segment; otherwise the count of one below could
    // not tell the new alert from the old.
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    d->segmentedControl()->setSelectedSegmentIndex(agreements::kHistoricos);
    d->segmentedControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    ASSERT_TRUE(loaded(d));
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), QStringLiteral("Este PdV no tiene acuerdos especiales históricos"));
}

TEST_F(AgreementScreensTest, JumpsCloseTheDashboardThenCallTheOwner) {
    // Pairs a jump button's tag with all the owner should hear, joined by commas.
    struct Case {
        int tag;
        QString call;
    };
    // A jump leaves with the chain flag: the owner hears "activar" with the dismissal, then the jump; "Actividades"
    // too, since outside production it presents the commercial terms, which must not go over this dashboard.
    const Case cases[] = {{0, QStringLiteral("activar,InfGeneral")},
                          {2, QStringLiteral("activar,Actividades")},
                          {5, QStringLiteral("activar,Instalaciones")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        owner.calls.clear();
        // A guarded pointer, because the dashboard may be deleted once it is dismissed; the wait
        // below accepts either a deleted or a disappeared one.
        QPointer<PDVAAEEController> d = open(QStringLiteral("P1"));
        ASSERT_TRUE(d);
        tap(d->jumpButton(c.tag));
        ASSERT_TRUE(waitFor([&] {
            shelltest::pump(1);
            return !d || d->appearance() == kit::ViewController::Appearance::Disappeared;
        }));
        // Compares the whole list, so a missing notice, a wrong order or a second jump would each
        // fail.
        EXPECT_EQ(owner.calls.join(','), c.call);
        // The screen of this round goes, and pending events are handled, before the next one
        // opens.
        window.reset();
        shelltest::pump();
    }
    // The sales menu's choices, from the jump menu the button shows (which goes with the choice).
    const std::pair<int, QString> options[] = {{0, QStringLiteral("InformacionVentas")},
                                               {1, QStringLiteral("InformacionSalidas")},
                                               {2, QStringLiteral("CuentasResultado")}};
    for (const auto& [row, call] : options) {
        owner.calls.clear();
        QPointer<PDVAAEEController> d = open(QStringLiteral("P2"));
        ASSERT_TRUE(d);
        // P2 has no agreements, so opening it brings up the alert; it has to be closed before the
        // menu is used.
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
        d->metodoDelegadoCondiciones(nullptr);
        ASSERT_TRUE(d->salesMenuPopover());
        static_cast<InformacionDeVentasDelegate*>(d.data())->selectedOption(row);
        // Checked with no wait in between: the menu must be gone by the time the choice returns.
        EXPECT_FALSE(d->salesMenuPopover());
        // Waits for the two calls themselves rather than for the screen to disappear, since the
        // jump may reach the owner later than the dismissal.
        ASSERT_TRUE(waitFor([&] { return owner.calls.size() == 2; }));
        EXPECT_EQ(owner.calls, (QStringList{"activar", call}));
        window.reset();
        shelltest::pump();
    }
    // "Atrás" leaves without it.
    owner.calls.clear();
    QPointer<PDVAAEEController> d = open(QStringLiteral("P2"));
    ASSERT_TRUE(d);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    d->navBar()->topItem()->leftBarButtonItem()->trigger();
    ASSERT_TRUE(waitFor([&] {
        shelltest::pump(1);
        return !d || d->appearance() == kit::ViewController::Appearance::Disappeared;
    }));
    // Leaving by the back button is a cancel and nothing more: no "activar" and no area.
    EXPECT_EQ(owner.calls, QStringList{"cancelar"});
}

// The earlier card's menu: every row leads where its caption says, and the summary light sits on the agreements'
// row alone.
TEST_F(AgreementScreensTest, EveryMenuRowOfTheEarlierCardLeadsWhereItsCaptionSays) {
    class Jumps : public PDVAAEEHeaderDelegate {
    public:
        void metodoDelegadoAAEE() override { calls << "AAEE"; }
        void metodoDelegadoActividades() override { calls << "Actividades"; }
        void metodoDelegadoInfGeneral() override { calls << "InfGeneral"; }
        void metodoDelegadoDistribuidor() override { calls << "Distribuidor"; }
        void metodoDelegadoInformacionVentas() override { calls << "InformacionVentas"; }
        void metodoDelegadoInstalacionesBarril() override { calls << "InstalacionesBarril"; }
        void setNavigationBarTitle(const QString&) override {}
        QStringList calls;
    } jumps;
    // Maps each caption to the call it must cause. The number of rows is compared with the size of
    // this map, so a row added to the menu needs an entry here.
    const std::map<QString, QString> leadsTo{{"Información General", "InfGeneral"},
                                             {"Actividades", "Actividades"},
                                             {"Acuerdos Especiales", "AAEE"},
                                             {"Información de Ventas", "InformacionVentas"},
                                             {"Información IdB", "InstalacionesBarril"}};
    PDVAAEEHeaderView card(QStringLiteral("P1"));
    card.setDelegate(&jumps);
    card.view();
    kit::TableView* menu = card.tableTwo();
    const int rows = card.numberOfRowsInSection(menu, 0);
    ASSERT_EQ(rows, static_cast<int>(leadsTo.size()));
    QStringList seen;
    for (int r = 0; r < rows; ++r) {
        const kit::IndexPath path = kit::IndexPath::forRow(r, 0);
        // The cell is made by calling the card directly, outside the table, so the test holds and
        // frees it.
        std::unique_ptr<kit::TableViewCell> cell(card.cellForRowAtIndexPath(menu, path));
        auto* caption = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), 10));
        ASSERT_NE(caption, nullptr) << r;
        const QString text = caption->text();
        SCOPED_TRACE(text.toStdString());
        // Stops on an unknown caption, for which leadsTo.at() further down would throw.
        ASSERT_TRUE(leadsTo.count(text));
        seen << text;
        // Compares two truths, so it demands the light on the agreements' row and its absence on
        // the others.
        EXPECT_EQ(kit::viewWithTag(cell.get(), PDVAAEEHeaderView::kSemaforoTag) != nullptr, text == "Acuerdos Especiales");
        jumps.calls.clear();
        card.didSelectRowAtIndexPath(menu, path);
        EXPECT_EQ(jumps.calls, QStringList{leadsTo.at(text)});
    }
    // With as many rows as map entries and each caption found in the map, the lack of repeats
    // means that each entry is shown exactly once.
    seen.removeDuplicates();
    EXPECT_EQ(seen.size(), rows) << "a caption shows twice";
}

TEST_F(AgreementScreensTest, EarlierScreenListsEveryAgreementWithItsAmountLights) {
    data->deliver<SUP_MIRVOPDV_HEAD>(data->mirvo, 90, [](SUP_MIRVOPDV_HEAD& h) {
        h.setPDV_KEY("P1");
        h.setNAME(std::string("BAR LA PLAZA"));
        h.setSTREET("Mayor 1");
    });
    // "P10" would match "P1" by containment: the head is found by equality only.
    window = std::make_unique<kit::Window>();
    window->show();
    root = new kit::ViewController;
    window->setRootViewController(root);
    PointOfSaleScreenRequest request;
    request.pdvKey = QStringLiteral("P1");
    request.owner = &owner;
    auto* screen = qobject_cast<PDVAAEEViewController*>(ShellScreens::shared().pointOfSaleEarlierAgreements(request));
    ASSERT_TRUE(screen);
    root->presentViewController(screen, false);
    // Three things end on their own: the screen appearing, the agreements loading and the card's
    // menu loading. The title and the menu's values are checked only after all three.
    ASSERT_TRUE(waitFor([&] {
        shelltest::pump(1);
        return screen->appearance() == kit::ViewController::Appearance::Appeared && !screen->isLoading() &&
               screen->menuViewController()->loaded();
    }));
    foundation::waitForBackgroundThreads(std::chrono::seconds(5));
    shelltest::pump();
    // Every agreement, whatever its status: pages at 0, 348 and 696.
    ASSERT_EQ(screen->pages().size(), 3u);
    // Pages are 343 wide and placed every 348, which leaves a gap of 5. The third starts at 2 *
    // 348 = 696, and three steps make a content width of 1044.
    EXPECT_EQ(screen->pages()[2]->view()->geometry(), QRect(696, 0, 343, 664));
    EXPECT_EQ(screen->scrollview()->contentSize(), QSize(1044, 664));
    EXPECT_EQ(screen->navigationBarTitle(), QStringLiteral("Acuerdos especiales: BAR LA PLAZA"));
    EXPECT_EQ(screen->menuViewController()->values()[0], QStringLiteral("P1"));
    // 11999.9 counts as 11999: amber, and the worst of the three.
    EXPECT_EQ(screen->menuViewController()->semaforoLevel(), agreements::kAmber);
    PDVAAEEDataView* first = screen->pages()[0];
    EXPECT_EQ(first->amountLight(), agreements::kAmber);
    EXPECT_EQ(first->profitabilityLight(), agreements::kAmber);
    EXPECT_EQ(first->valueAt(PDVAAEEDataView::Dato::Acuerdo), QStringLiteral("100"));
    // This screen shows two decimals where the dashboard's tabs show one: 10000 is "10.000,00"
    // here and "10.000,0" there, and the profitability also gets its percent sign.
    EXPECT_EQ(first->valueAt(PDVAAEEDataView::Dato::Importe), QStringLiteral("10.000,00"));
    EXPECT_EQ(first->valueAt(PDVAAEEDataView::Dato::Rentabilidad), QStringLiteral("-29,40%"));
    shelltest::saveScreenshot(*window, QStringLiteral("agreements-earlier"));

    // The details button opens the conditions read with the agreement, reading nothing on the tap.
    auto& trace = mobile::Trace::shared();
    trace.setLevel(1);
    trace.clear();
    tap(first->ibDetailsBtn());
    PDVAAEEDetails* details = nullptr;
    ASSERT_TRUE(waitFor([&] {
        details = qobject_cast<PDVAAEEDetails*>(first->presentedViewController());
        return details && details->appearance() == kit::ViewController::Appearance::Appeared;
    }));
    EXPECT_EQ(details->detailTableView()->numberOfRowsInSection(0), 3);
    QStringList queried;
    for (const auto& r : trace.requests()) queried << QString::fromStdString(r.className);
    trace.setLevel(0);
    trace.clear();
    EXPECT_TRUE(queried.isEmpty()) << queried.join(',').toStdString();
    details->closeModal();
    // The details must be gone before the menu is used, so that the jump starts from a screen with
    // nothing presented over it.
    ASSERT_TRUE(waitFor([&] { return !first->presentedViewController(); }));

    // The card's menu jumps: the screen closes and the owner opens the area.
    screen->menuViewController()->didSelectRowAtIndexPath(screen->menuViewController()->tableTwo(), kit::IndexPath::forRow(0, 0));
    ASSERT_TRUE(waitFor([&] { return owner.calls.contains("InfGeneral"); }));
    // Row 0 is "Información General". The notice of leaving comes first and the area after it, as
    // with the dashboard's jumps.
    EXPECT_EQ(owner.calls, (QStringList{"activar", "InfGeneral"}));
}

// The user reading the second agreement stays on it at each synchronization's end: one that changed nothing keeps
// the pages as they are (their tabs, their lists), one that changed an agreement's lines brings them in on the page
// the user was reading, with the tab and the segment the user chose there.
TEST_F(AgreementScreensTest, EachSynchronizationsEndKeepsTheAgreementBeingRead) {
    PDVAAEEController* d = open(QStringLiteral("P1"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->headers().size(), 2u);
    // Forty past the start of the second page, on purpose not a page edge: going back to the first
    // page or snapping to the second one's start would both change it.
    const QPoint reading(927 + 40, 0);
    d->scrollview()->setContentOffset(reading);
    // Guarded, since the later synchronization replaces this panel and may delete it.
    QPointer<PDVAAEEDataController> panel = d->panels()[1];
    // Posts the end of a synchronization, waits for any reload and checks that position and
    // agreement are unchanged. A fatal failure in here leaves only this lambda, not the test.
    const auto ended = [&](const char* what) {
        SCOPED_TRACE(what);
        shelltest::post(CallBackNotifications::kFinSincronizacion);
        EXPECT_TRUE(waitFor([&] {
            shelltest::pump(1);
            return !d->isLoading();
        }));
        shelltest::settle();
        EXPECT_EQ(d->scrollview()->contentOffset(), reading);
        ASSERT_EQ(d->headers().size(), 2u);
        EXPECT_EQ(d->headers()[1]->currentAAEE()->CODACUER(), "101");
    };
    ended("nothing changed");
    // Compares the objects, not their contents: a page made again with equal data would still lose
    // the user's choices and places in the lists.
    EXPECT_EQ(d->panels()[1], panel.data()) << "a page was made again for nothing";
    // Both choices differ from what a new page starts with, so they survive the rebuild below only
    // if they are carried over.
    tap(d->headers()[1]->impButton());
    panel->segmentedControl()->setSelectedSegmentIndex(PDVAAEEDataController::kRentabilidad);
    panel->segmentedControl()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    shelltest::settle();
    // Belongs to "101", so of the two pages only the one being read has changed.
    guarantee(23, "101", 1, Date(2029, 1, 31), "90");
    ended("a guarantee of the agreement being read arrived");
    // Checked first, because a missing new panel would also differ from the old one and pass the
    // next comparison.
    ASSERT_TRUE(d->panels()[1]);
    EXPECT_NE(d->panels()[1], panel.data()) << "the page of the changed agreement is made again";
    // "101" had no guarantee in SetUp, so the single one is the row just delivered.
    EXPECT_EQ(d->panels()[1]->getGarantias().size(), 1u);
    EXPECT_EQ(d->panels()[1]->shownSegment(), PDVAAEEDataController::kRentabilidad)
        << "the segment chosen went back to the guarantees";
    // SetUp stores monthly lines for "100" alone, while "101" now has one guarantee. The row count
    // therefore tells whether the table really shows the chosen segment or only marks it.
    EXPECT_EQ(d->panels()[1]->table()->numberOfRowsInSection(0), static_cast<int>(d->panels()[1]->getRentabilidad().size()));
    EXPECT_EQ(d->headers()[1]->shownTab(), PDVAAEEHeaderController::Tab::Importes);
    EXPECT_EQ(d->headers()[1]->currentView(), static_cast<AgreementTab*>(d->headers()[1]->importesController()));
    // Choices are kept page by page: the first agreement's panel still shows its guarantees,
    // although the second one's was moved to profitability.
    EXPECT_EQ(d->panels()[0]->shownSegment(), PDVAAEEDataController::kGarantias) << "a choice moved to another page";
}
