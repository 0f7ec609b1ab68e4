// A point of sale's commercial terms driven as a representative would, on a device enrolled on the in-process
// stand-in: the point-of-sale menu opens the home as its QELT row rule does outside production, the edit button
// leads to the condition list; lines are composed through the cascade by taps and typing (one within policy, one
// beyond it), ended and deleted in edit mode, one is looked at; leaving sends them and the stand-in replays them,
// keeping the out-of-policy one "F". The thresholds are browsed by front with a comment. In this build's edition
// the menu never opens any of it.
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOCOMMTERMS_DISTYPE_CUST.h"
#include "SUP_MIRVOMATERIAL_CUST.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOTHRSH_COMM_TERMS_CUST.h"
#include "app/agreements/PDVAAEEGeneralInformation.h"
#include "app/common/AlertTitles.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/commterms/CTEnvio.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/CommTermsRules.h"
#include "app/commterms/CommTermsScreens.h"
#include "app/commterms/ZCTContainer.h"
#include "app/commterms/ZCTData.h"
#include "app/commterms/ZCTItem.h"
#include "app/commterms/ZCTMCoCo.h"
#include "app/commterms/ZCTUmbralComment.h"
#include "app/commterms/ZCTUmbrales.h"
#include "app/commterms/ZCommTerms.h"
#include "app/commterms/ZCommTermsMain.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/pdvdetail/PdvDetailScreens.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellTestSupport.h"
#include "app/shell/ZNavViewController.h"
#include "app/sync/CallBackNotifications.h"
#include "foundation/Dates.h"
#include "kit/KitInput.h"
#include "kit/controller/NavigationController.h"
#include "kit/controls/Label.h"
#include "mobile/db/DatabaseScope.h"
#include "support/CommTermsLines.h"
#include "support/PackageDb.h"
#include "support/ReadingCheck.h"
#include "support/StatementCount.h"
#include "support/TextFitCheck.h"
#include "sync/SyncFixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using shelltest::pump;
using shelltest::saveScreenshot;
using testsupport::commterms::compose;
using testsupport::commterms::pick;
using testsupport::commterms::type;

// Services with the shell's history list, which the menu takes over whenever it appears.
class Services : public shelltest::FakeServices {
public:
    ZNavViewController* navViewController() override { return &history; }
    ZNavViewController history;
};

class CommTermsScreens_ : public apptest::SettingsTest {
protected:
    // The list shown in the active window and a new line composed on the representative's own format, as the user
    // has the form before typing into it; null when the format or the form is missing.
    ZCTItem* composeNewLine(ZCommTerms& list) {
        const auto [category, material] = testsupport::commterms::ownFormat("REP01");
        if (!category || !material) return nullptr;
        list.view()->resize(1024, 748);
        list.view()->show();
        list.view()->activateWindow();
        if (!shelltest::settleUntil([&] { return list.loaded(); })) return nullptr;
        list.createNewItem();
        ZCTItem* editor = list.itemNuevo();
        if (editor) compose(*editor, *category, *material, QStringLiteral("Descuento en factura"));
        return editor;
    }

    // The list at the detail column's size, shown, once its lines are read.
    static void showLoaded(ZCommTerms& list) {
        list.view()->resize(1024, 748);
        list.view()->show();
        ASSERT_TRUE(shelltest::settleUntil([&] { return list.loaded(); }));
    }

    void SetUp() override {
        apptest::SettingsTest::SetUp();
        kit::AlertTestHook::reset();
        instant_ = std::make_unique<kit::Animation::Instant>();
        set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
        network_ = std::make_shared<foundation::Reachability>(std::make_shared<foundation::NotificationCenter>());
        network_->setOverride(foundation::NetworkStatus::ReachableViaWiFi);
        ZNetworkUtils::setReachability(network_);
        services_ = std::make_shared<Services>();
        services_->status = AppServices::kStatusConnected;
        AppServices::install(services_);
        standIn_ = std::make_unique<synctest::StandIn>(tmp_ / "server", 8);
        device_ = std::make_unique<synctest::Device>(*standIn_, tmp_ / "device", synctest::kRep01);
        for (const auto& db : {device_->mirvo, device_->joq}) mobile::DatabaseDirectory::setDefault(db->package(), db);
        device_->enrol();
        device_->client()->synchronize();
        device_->client(device_->joq)->subscribe();
        device_->client(device_->joq)->synchronize();
        PdVItemSeleccionado::getInstance().reset();
        PdvDetailScreens::install();
        CommTermsScreens::install();
        // A point of sale held on the device with its head.
        for (const auto& root : SUP_MIRVOPDV::findAll())
            if (SUP_MIRVOPDV_HEAD::findByPrimaryKey(root->PDV_KEY())) {
                key_ = QString::fromStdString(root->PDV_KEY());
                break;
            }
        ASSERT_FALSE(key_.isEmpty());
    }
    void TearDown() override {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        column_.reset();
        pump();
        CTEnvio::esperar();
        ShellScreens::shared().reset();
        PdVItemSeleccionado::getInstance().reset();
        device_.reset();
        standIn_.reset();
        AppServices::install(nullptr);
        ZNetworkUtils::setReachability(nullptr);
        kit::AlertTestHook::reset();
        instant_.reset();
        apptest::SettingsTest::TearDown();
    }

    // The point-of-sale menu in the menu column, on screen.
    PVController& openMenu() {
        auto* menu = new PVController(true, key_);
        column_ = std::make_unique<kit::NavigationController>(menu);
        column_->view()->resize(1024, 748);
        column_->view()->show();
        pump();
        return *menu;
    }
    template <class T>
    T* presented() {
        return dynamic_cast<T*>(column_->presentedViewController());
    }
    static void tap(kit::Button* button) {
        ASSERT_NE(button, nullptr);
        kittest::click(button, button->rect().center());
        pump();
    }
    std::vector<nlohmann::json> serverLines() {
        std::vector<nlohmann::json> out;
        for (const auto& r : standIn_->backend->rows("MIRVO", "PDV_COMM_COND"))
            if (r.value("PDV_KEY", std::string()) == key_.toStdString()) out.push_back(r);
        return out;
    }

    std::filesystem::path tmp_ = dir_.path();
    std::unique_ptr<kit::Animation::Instant> instant_;
    std::shared_ptr<foundation::Reachability> network_;
    std::shared_ptr<Services> services_;
    std::unique_ptr<synctest::StandIn> standIn_;
    std::unique_ptr<synctest::Device> device_;
    std::unique_ptr<kit::NavigationController> column_;
    QString key_;
};

TEST_F(CommTermsScreens_, LinesComposedEndedAndDeletedReachTheStandInWithTheOutOfPolicyOneAwaitingApproval) {
    const QDate hoy = foundation::currentDate().date();
    const auto active =
        SUP_MIRVOPDV_COMM_COND::findActiveCondByPdv(key_.toStdString(), mobile::Date(hoy.year(), hoy.month(), hoy.day()));
    // The format the user's own threshold names exactly (5 %), and one of its materials.
    const auto [category, material] = testsupport::commterms::ownFormat("REP01");
    ASSERT_NE(category, nullptr);
    ASSERT_NE(material, nullptr);

    // The QELT row rule outside production opens the home for the menu's point of sale.
    PVController& menu = openMenu();
    menu.open(PVMenuRules::Handler::CommTerms);
    pump();
    auto* home = presented<ZCommTermsMain>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->pdvKey(), key_);
    ASSERT_TRUE(shelltest::settleUntil([&] { return home->tableCoCo()->loaded(); }));
    EXPECT_TRUE(home->navigationBarTitle().startsWith(QStringLiteral("Condiciones Comerciales para ")));
    EXPECT_EQ(home->tableCoCo()->datos().size(), active.size());
    EXPECT_EQ(ZSettingController::statusNav(), PVController::kMando);
    saveScreenshot(*home->view(), QStringLiteral("commterms-home"));

    // Its edit button leads, through the menu, to the condition list.
    tap(home->detalleCoCo());
    auto* list = presented<ZCommTerms>();
    ASSERT_NE(list, nullptr);
    // The lines are read off the main thread, again after each change the list makes.
    const auto read = [&] { return shelltest::settleUntil([&] { return list->loaded(); }); };
    ASSERT_TRUE(read());
    ASSERT_EQ(list->datos()->datos().size(), active.size());

    // A line within policy: 4 % against the user's 5 %, with units typed in Spanish and a comment.
    tap(list->createLine());
    ZCTItem* editor = list->itemNuevo();
    ASSERT_NE(editor, nullptr);
    compose(*editor, *category, *material, QStringLiteral("Descuento en factura"));
    EXPECT_EQ(editor->descuento()->placeholder(), QStringLiteral("%")) << "the unit is a hint, not the field's text";
    // The form as composed: every field inside its row, every text readable and whole.
    const auto faults = testsupport::screenFaults(editor);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
    EXPECT_EQ(editor->umbral(), QStringLiteral("5,00 %"));
    editor->descuento()->setText(QString());
    type(editor->descuento(), QStringLiteral("4"));
    EXPECT_EQ(editor->estado(), CommTermsRules::kDentro);
    EXPECT_FALSE(editor->unidades()->insertText(QStringLiteral("12.5")));  // a paste that is no Spanish number
    EXPECT_TRUE(editor->unidades()->insertText(QStringLiteral("1.200")));
    editor->comentario()->replaceCharacters({0, 0}, QStringLiteral("Acuerdo verbal"));
    saveScreenshot(*list->view(), QStringLiteral("commterms-editor-composed"));
    editor->crearButton()->trigger();
    pump();
    EXPECT_EQ(list->itemNuevo(), nullptr);
    ASSERT_TRUE(read());
    ASSERT_EQ(list->datos()->datos().size(), active.size() + 1);

    // A line beyond it, with both dates picked: a pasted −6 is out of policy and goes "F".
    tap(list->createLine());
    editor = list->itemNuevo();
    ASSERT_NE(editor, nullptr);
    compose(*editor, *category, *material, QStringLiteral("Descuento por volumen"));
    editor->crearButton()->trigger();  // no dates yet
    pump();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZCTItem::kFaltanCampos);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    editor->container()->tapRowAtIndexPath(ZCTItem::indexPathOf(ZCTItem::Row::FechaInicio));
    pump();
    editor->container()->tapRowAtIndexPath(ZCTItem::indexPathOf(ZCTItem::Row::FechaFin));
    pump();
    ASSERT_TRUE(editor->fechaInicio() && editor->fechaFin());
    // Everything in the field replaced by a paste.
    EXPECT_TRUE(
        editor->descuento()->replaceCharacters({0, static_cast<int>(editor->descuento()->text().size())}, QStringLiteral("-6")));
    editor->crearButton()->trigger();  // the test runs on the field as it is
    pump();
    ASSERT_TRUE(read());
    ASSERT_EQ(list->datos()->datos().size(), active.size() + 2);

    // Delete in edit mode: the line just created (discarded), a stored line that started before today (ended) and the
    // one that starts next month (deleted).
    const auto& shown = list->datos()->datos();
    int created = -1, started = -1, nextMonth = -1;
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        const auto line = SUP_MIRVOPDV_COMM_COND::find(shown[static_cast<std::size_t>(i)].clave);
        ASSERT_TRUE(line);
        const auto& l = *line;
        const QDate ini(l.DATE_INI().year(), l.DATE_INI().month(), l.DATE_INI().day());
        if (l.isCreated() && l.STATUS() != std::optional<std::string>("F"))
            created = i;
        else if (!l.isPending() && l.DISCOUNT_TYPE() == "01" && ini > hoy)
            nextMonth = i;
        else if (!l.isPending() && l.DISCOUNT_TYPE() == "01" && ini < hoy && l.STATUS() != std::optional<std::string>("F"))
            started = i;
    }
    ASSERT_GE(created, 0);
    ASSERT_GE(started, 0);
    ASSERT_GE(nextMonth, 0);
    const std::string startedProduct = shown[static_cast<std::size_t>(started)].linea.productId;
    const mobile::Date startedIni = *shown[static_cast<std::size_t>(started)].linea.dateIni;
    const mobile::Date nextIni = *shown[static_cast<std::size_t>(nextMonth)].linea.dateIni;
    tap(list->deleteLine());
    EXPECT_EQ(list->deleteLine()->titleForState(kit::ControlState::Normal), ZCommTerms::kBorrarSeleccion);
    // Edit mode's three buttons side by side, each title whole inside its button.
    ASSERT_NE(list->cancelLine(), nullptr);
    for (const auto& [a, b] :
         {std::pair{list->deleteLine(), list->cancelLine()}, std::pair{list->createLine(), list->deleteLine()},
          std::pair{list->createLine(), list->cancelLine()}}) {
        EXPECT_FALSE(a->geometry().intersects(b->geometry()))
            << a->currentTitle().toStdString() << " lies under " << b->currentTitle().toStdString();
        EXPECT_LE(QFontMetrics(a->titleLabel()->effectiveFont()).horizontalAdvance(a->currentTitle()), a->width());
    }
    for (int row : {nextMonth, created, started}) list->datos()->tableView()->tapRowAtIndexPath({0, row});
    pump();
    saveScreenshot(*list->view(), QStringLiteral("commterms-list-edit-mode"));
    tap(list->deleteLine());
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), QStringLiteral("Se eliminarán 3 elementos"));
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 1);
    pump();
    EXPECT_EQ(list->datos()->datos().size(), active.size() - 1);
    EXPECT_FALSE(list->datos()->tableView()->isEditing());
    // The lines are taken away off the main thread, then read again.
    ASSERT_TRUE(read());
    EXPECT_EQ(list->datos()->datos().size(), active.size() - 1);

    // Looking at a line: the out-of-policy one shows its size and "Fuera de política".
    int outRow = -1;
    for (int i = 0; i < static_cast<int>(list->datos()->datos().size()); ++i)
        if (SUP_MIRVOPDV_COMM_COND::find(list->datos()->datos()[static_cast<std::size_t>(i)].clave)->isCreated()) outRow = i;
    ASSERT_GE(outRow, 0);
    list->datos()->tableView()->tapRowAtIndexPath({0, outRow});
    pump();
    ASSERT_NE(list->itemNuevo(), nullptr);
    EXPECT_TRUE(list->itemNuevo()->historica());
    {
        // It says against what: the line's threshold with its unit, or that it has none.
        const CTLinea& line = list->datos()->datos()[static_cast<std::size_t>(outRow)].linea;
        const QString umbral = CommTermsRules::umbralDeLinea(line.treshold, line.discountUnit);
        EXPECT_EQ(list->itemNuevo()->detalle(ZCTItem::Row::Umbral), umbral);
        EXPECT_EQ(list->itemNuevo()->detalle(ZCTItem::Row::Politica),
                  CommTermsRules::kFuera +
                      (line.treshold ? QStringLiteral(" (supera %1)").arg(umbral) : QStringLiteral(" (sin umbral definido)")));
    }
    EXPECT_EQ(list->itemNuevo()->cancelarButton()->title(), ZCTItem::kCerrar);
    saveScreenshot(*list->view(), QStringLiteral("commterms-line-view"));
    list->itemNuevo()->cancelarButton()->trigger();
    pump();
    EXPECT_EQ(list->itemNuevo(), nullptr);

    // The historic list holds the ended line.
    list->rightButton()->trigger();
    pump();
    ASSERT_TRUE(read());
    EXPECT_EQ(list->viewStatus(), 1);
    bool endedShown = false;
    for (const CTFila& l : list->datos()->datos())
        endedShown = endedShown || (l.linea.productId == startedProduct && l.linea.dateIni == startedIni);
    EXPECT_TRUE(endedShown);
    EXPECT_FALSE(list->createLine()->isVisible());

    // A line that reaches the list marked within policy although it is beyond the user's threshold (9 % against 5 %).
    list->createItem({{QStringLiteral("PRODUCT_ID"), QString::fromStdString(material->PRODUCT_ID())},
                      {QStringLiteral("COMMENTS"), QString()},
                      {QStringLiteral("DISCOUNT_TYPE"), QStringLiteral("08")},
                      {QStringLiteral("DATE_INI"), hoy},
                      {QStringLiteral("DATE_FIN"), hoy},
                      {QStringLiteral("DISCOUNT"), QStringLiteral("9")},
                      {QStringLiteral("DISCOUNT_UNIT"), QStringLiteral("%")},
                      {QStringLiteral("STATUS"), QString()},
                      {QStringLiteral("ORDER_UNIT"), QString::fromStdString(material->UMEASURE())}});
    ASSERT_TRUE(read());

    // Offline the sending leaves everything pending for a later one.
    const auto pending = SUP_MIRVOPDV_COMM_COND::getPendingObjects().size();
    EXPECT_GE(pending, 4u);
    services_->status = 0;
    EXPECT_EQ(CTEnvio::enviar(key_), CTEnvio::Resultado::SinConexion);
    EXPECT_EQ(SUP_MIRVOPDV_COMM_COND::getPendingObjects().size(), pending);
    services_->status = AppServices::kStatusConnected;

    // "Atrás" leaves for the menu, which sends the pending lines; the next synchronization replays them.
    list->navBar()->topItem()->leftBarButtonItem()->trigger();
    pump();
    CTEnvio::esperar();
    device_->client()->synchronize();
    const auto server = serverLines();
    int beyond = 0, within = 0, judged = 0;
    bool endedOnServer = false, nextMonthGone = true;
    for (const auto& r : server) {
        const std::string product = r.value("PRODUCT_ID", std::string()), type = r.value("DISCOUNT_TYPE", std::string());
        if (product == material->PRODUCT_ID() && type == "03") {
            ++beyond;
            EXPECT_EQ(r.value("STATUS", std::string()), "F");
        }
        if (product == material->PRODUCT_ID() && type == "01" &&
            r.value("DATE_INI", std::string()) == hoy.toString(Qt::ISODate).toStdString())
            ++within;
        if (product == startedProduct && r.value("DATE_INI", std::string()) == startedIni.toString())
            endedOnServer = r.value("DATE_FIN", std::string()) == hoy.addDays(-1).toString(Qt::ISODate).toStdString();
        if (r.value("DATE_INI", std::string()) == nextIni.toString() && type == "01") nextMonthGone = false;
        // The back end judges the policy again, whatever the device said.
        if (product == material->PRODUCT_ID() && type == "08" &&
            r.value("DATE_INI", std::string()) == hoy.toString(Qt::ISODate).toStdString()) {
            ++judged;
            EXPECT_EQ(r.value("STATUS", std::string()), "F");
        }
    }
    EXPECT_EQ(beyond, 1);
    EXPECT_EQ(judged, 1);
    EXPECT_EQ(within, 0);  // discarded before it was sent
    EXPECT_TRUE(endedOnServer);
    EXPECT_TRUE(nextMonthGone);
    EXPECT_TRUE(SUP_MIRVOPDV_COMM_COND::getPendingObjects().empty());
}

TEST_F(CommTermsScreens_, TheEditorsCascadeDateRulesDefaultDiscountAndUnit) {
    // Two formats of the hierarchy with materials: the user's own exact one (5 %) and another.
    std::shared_ptr<SUP_MIRVOCATHIER_OWN_CUST> own, other;
    for (const auto& t : SUP_MIRVOTHRSH_COMM_TERMS_CUST::findAll())
        if (t->MANAGER() == "REP01" && t->FORMAT_ID() != "*") own = SUP_MIRVOCATHIER_OWN_CUST::findByPrimaryKey(t->FORMAT_ID());
    ASSERT_NE(own, nullptr);
    for (const auto& c : SUP_MIRVOCATHIER_OWN_CUST::findAll())
        if (c->CONTAINER() != own->CONTAINER() && !SUP_MIRVOMATERIAL_CUST::findByCategoryId(c->CATEGORY_ID()).empty()) other = c;
    ASSERT_NE(other, nullptr);
    const auto ownMaterial = SUP_MIRVOMATERIAL_CUST::findByCategoryId(own->CATEGORY_ID()).front();
    const auto otherMaterial = SUP_MIRVOMATERIAL_CUST::findByCategoryId(other->CATEGORY_ID()).front();

    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
    ASSERT_NO_FATAL_FAILURE(showLoaded(list));
    list.createNewItem();
    ZCTItem* editor = list.itemNuevo();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(shelltest::settleUntil([&] { return editor->loaded(); }));
    // At the start only the container can be chosen: every other list waits for the level above it.
    EXPECT_TRUE(editor->etiquetaGris(ZCTItem::Row::Segmento));
    for (ZCTItem::Row row : ZCTItem::kRowOrder) {
        if (!ZCTItem::listaDe(row)) continue;
        SCOPED_TRACE(ZCTItem::indexPathOf(row).row);
        editor->container()->tapRowAtIndexPath(ZCTItem::indexPathOf(row));
        pump();
        const bool shown = editor->popOver() && editor->popOver()->isPopoverVisible();
        EXPECT_EQ(shown, row == ZCTItem::Row::Envase);
        if (shown) editor->popOver()->dismissPopover(false);
        pump();
    }

    compose(*editor, *own, *ownMaterial, QStringLiteral("Descuento promocional"));
    // "07": start today, end by default, 12.4 imposed with its decimals, the field closed, the test run at once.
    EXPECT_EQ(editor->descuento()->text(), QStringLiteral("12,4"));
    EXPECT_FALSE(editor->descuento()->isEnabled());
    EXPECT_EQ(editor->umbral(), QStringLiteral("5,00 %"));
    EXPECT_EQ(editor->estado(), CommTermsRules::kFuera);
    EXPECT_FALSE(editor->mostrarFechaIni());
    EXPECT_FALSE(editor->mostrarFechaFin());
    ASSERT_TRUE(editor->fechaInicio() && editor->fechaFin());
    EXPECT_EQ(editor->fechaInicio()->date(), foundation::currentDate().date());

    // The same container again keeps every level below; another empties them and drops the held threshold.
    pick(*editor, ZCTItem::Row::Envase, QString::fromStdString(own->CONTAINER()));
    EXPECT_EQ(editor->material(), QString::fromStdString(ownMaterial->PRODUCT_DESC()));
    EXPECT_TRUE(editor->umbralObj().has_value());
    pick(*editor, ZCTItem::Row::Envase, QString::fromStdString(other->CONTAINER()));
    EXPECT_TRUE(editor->segmento().isEmpty());
    EXPECT_TRUE(editor->material().isEmpty());
    EXPECT_FALSE(editor->umbralObj().has_value());
    pick(*editor, ZCTItem::Row::Segmento, QString::fromStdString(other->SEGMENT()));
    pick(*editor, ZCTItem::Row::Marca, QString::fromStdString(other->MARK()));
    pick(*editor, ZCTItem::Row::Formato, QString::fromStdString(other->CAT_FORMAT()));
    pick(*editor, ZCTItem::Row::Material, QString::fromStdString(otherMaterial->PRODUCT_DESC()));
    // The other product takes its own threshold, not the one held before.
    ASSERT_TRUE(editor->umbralObj().has_value());
    EXPECT_NE(editor->umbralObj()->claves.format, own->CATEGORY_ID());

    // "02": both dates by default, so neither row shows; a discount typed and a switch to euros per litre.
    pick(*editor, ZCTItem::Row::Tipo, QStringLiteral("Rappel anual"));
    EXPECT_FALSE(editor->mostrarFechaIni());
    ASSERT_TRUE(editor->fechaInicio());
    EXPECT_EQ(editor->fechaInicio()->date().month(), 1);
    EXPECT_TRUE(editor->descuento()->isEnabled());
    editor->descuento()->setText(QString());
    type(editor->descuento(), QStringLiteral("3"));
    EXPECT_TRUE(editor->estado().has_value());
    editor->descuentoSc()->setSelectedSegmentIndex(1);
    editor->descuentoSc()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    pump();
    EXPECT_TRUE(editor->descuento()->text().isEmpty());
    EXPECT_EQ(editor->estado(), QString());
    EXPECT_TRUE(editor->umbral()->endsWith(QStringLiteral("€/L")));
    saveScreenshot(*list.view(), QStringLiteral("commterms-editor-euros"));

    // "Limpiar" returns to nothing chosen.
    editor->limpiarButton()->trigger();
    pump();
    EXPECT_TRUE(editor->tEnvase().isEmpty());
    EXPECT_EQ(editor->descuento(), nullptr);
    editor->cancelarButton()->trigger();
    pump();
    EXPECT_FALSE(list.isOpen());

    // A manager that only reads has no delete button; its editor closes with "Cerrar".
    ZCommTerms readOnly(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GA"), QStringLiteral("DEV")});
    readOnly.view()->resize(1024, 748);
    EXPECT_EQ(readOnly.deleteLine(), nullptr);
    // At the right edge, 110 wide so that its title shows whole.
    EXPECT_EQ(readOnly.createLine()->geometry(), QRect(1024 - 120, 80, 110, 30));
    ASSERT_TRUE(shelltest::settleUntil([&] { return readOnly.loaded(); }));
    readOnly.createNewItem();
    ASSERT_NE(readOnly.itemNuevo(), nullptr);
    EXPECT_EQ(readOnly.itemNuevo()->cancelarButton()->title(), ZCTItem::kCerrar);

    // A point of sale whose root is not on the device: "Nueva línea" says so and opens nothing.
    ZCommTerms elsewhere(QStringLiteral("9999999999"));
    elsewhere.view()->resize(1024, 748);
    ASSERT_TRUE(shelltest::settleUntil([&] { return elsewhere.loaded(); }));
    elsewhere.createNewItem();
    EXPECT_EQ(elsewhere.itemNuevo(), nullptr);
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZCommTerms::kSinPdv);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    // Without lines, "Eliminar" says there is nothing to delete.
    elsewhere.deleteItem();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZCommTerms::kSinLineas);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
}

// Another representative's point of sale, found by the server search and downloaded, is for reading only here as on
// its other screens: "Nueva línea" and "Eliminar" are off, and a line composed before a run found it another's is
// refused with a word to the user rather than queued for the back end to refuse.
TEST_F(CommTermsScreens_, AnotherRepresentativesPointOfSaleIsForReadingOnly) {
    const auto pending = [] { return SUP_MIRVOPDV_COMM_COND::getPendingObjects().size(); };
    const std::size_t before = pending();
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("QAS")});
    ASSERT_NO_FATAL_FAILURE(showLoaded(list));
    EXPECT_TRUE(list.createLine()->isEnabled());
    EXPECT_TRUE(list.deleteLine()->isEnabled());
    // The user composes a line; meanwhile a run brings the point of sale as a server search's result.
    list.createNewItem();
    ASSERT_NE(list.itemNuevo(), nullptr);
    testsupport::deliverRow<SUP_MIRVOPDV_HEAD_EXT>(device_->mirvo, 7001, [&](SUP_MIRVOPDV_HEAD_EXT& h) {
        h.setPDV_KEY(key_.toStdString());
        h.setUSERID("REP02");
        h.setNAME(std::string("Otro"));
    });
    shelltest::post(CallBackNotifications::kFinSincronizacion);
    ASSERT_TRUE(shelltest::settleUntil([&] { return list.loaded() && !list.createLine()->isEnabled(); }));
    EXPECT_FALSE(list.deleteLine()->isEnabled());
    const auto told = [] {
        const bool shown = kit::AlertTestHook::visibleAlerts().size() == 1 &&
                           kit::AlertTestHook::topAlert().message() == ZCommTerms::kSoloConsulta;
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        return shown;
    };
    const auto material = SUP_MIRVOMATERIAL_CUST::findAll().front();
    const QDate hoy = foundation::currentDate().date();
    list.createItem({{QStringLiteral("PRODUCT_ID"), QString::fromStdString(material->PRODUCT_ID())},
                     {QStringLiteral("DISCOUNT_TYPE"), QStringLiteral("02")},
                     {QStringLiteral("DATE_INI"), hoy},
                     {QStringLiteral("DATE_FIN"), hoy.addMonths(6)},
                     {QStringLiteral("DISCOUNT"), QStringLiteral("3")},
                     {QStringLiteral("DISCOUNT_UNIT"), QStringLiteral("%")},
                     {QStringLiteral("STATUS"), QString()},
                     {QStringLiteral("ORDER_UNIT"), QString::fromStdString(material->UMEASURE())}});
    EXPECT_TRUE(told());
    EXPECT_EQ(list.itemNuevo(), nullptr);
    // A tap that reaches the list anyway is told too.
    list.createNewItem();
    EXPECT_TRUE(told());
    EXPECT_EQ(list.itemNuevo(), nullptr);
    list.deleteItem();
    EXPECT_TRUE(told());
    EXPECT_FALSE(list.datos()->tableView()->isEditing());
    CTEnvio::esperar();
    ASSERT_TRUE(shelltest::settleUntil([&] { return list.loaded(); }));
    EXPECT_EQ(pending(), before) << "nothing of another's point of sale is queued";
}

// Every discount type the device holds gives a new line a period that outlasts its first day: a default end after the
// start, or an end the editor asks for; the line beyond the threshold says by how much, whole in its row.
TEST_F(CommTermsScreens_, EveryDiscountTypeGivesANewLineAPeriodAndTheOutOfPolicyReasonShowsWhole) {
    const auto [category, material] = testsupport::commterms::ownFormat("REP01");
    ASSERT_TRUE(category && material);
    const auto types = SUP_MIRVOCOMMTERMS_DISTYPE_CUST::findAll();
    ASSERT_GE(types.size(), 4u);
    int asked = 0, byDefault = 0;
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("QAS")});
    ASSERT_NO_FATAL_FAILURE(showLoaded(list));
    for (const auto& t : types) {
        const QString text = QString::fromStdString(t->DISCOUNT_DESC());
        SCOPED_TRACE(text.toStdString());
        list.createNewItem();
        ZCTItem* editor = list.itemNuevo();
        ASSERT_NE(editor, nullptr);
        ASSERT_NO_FATAL_FAILURE(compose(*editor, *category, *material, text));
        if (editor->mostrarFechaFin()) {
            ++asked;
            EXPECT_GT(editor->container()->rectForRowAtIndexPath(ZCTItem::indexPathOf(ZCTItem::Row::FechaFin)).height(), 0)
                << "the end is asked for in its row";
        } else {
            ++byDefault;
            ASSERT_TRUE(editor->fechaInicio() && editor->fechaFin());
            EXPECT_GT(editor->fechaFin()->date(), editor->fechaInicio()->date()) << "the line would end the day it starts";
        }
        // 12 % against the user's 5 %, unless the type imposes its own discount.
        if (editor->descuento()->isEnabled()) {
            editor->descuento()->setText(QString());
            type(editor->descuento(), QStringLiteral("12"));
        }
        ASSERT_EQ(editor->estado(), CommTermsRules::kFuera);
        EXPECT_EQ(editor->detalle(ZCTItem::Row::Politica), QStringLiteral("Fuera de política (supera 5,00 %)"));
        const auto faults = testsupport::screenFaults(editor);
        EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
        editor->cancelarButton()->trigger();
        pump();
    }
    EXPECT_GT(asked, 0);
    EXPECT_GT(byDefault, asked) << "most types give a default end";

    // The longest reason, a stored line beyond no threshold, looked at in the editor.
    CTLinea stored;
    stored.productId = material->PRODUCT_ID();
    stored.discountType = types.front()->DISCOUNT_TYPE();
    stored.discount = mobile::Decimal::fromText("3");
    stored.discountUnit = std::string("%");
    ZCTItem looked(stored, -1, key_);
    looked.view()->resize(ZCTItem::kWidth, 691);
    looked.view()->show();
    ASSERT_TRUE(shelltest::settleUntil([&] { return looked.loaded(); }));
    pump();
    EXPECT_EQ(looked.detalle(ZCTItem::Row::Politica), QStringLiteral("Fuera de política (sin umbral definido)"));
    saveScreenshot(*looked.view(), QStringLiteral("commterms-line-without-threshold"));
    const auto faults = testsupport::screenFaults(&looked);
    EXPECT_TRUE(faults.empty()) << testsupport::describeFaults(faults).toStdString();
}

// The editor covers the right of the list, not the policy state of the lines the user compares it with.
TEST_F(CommTermsScreens_, TheOpenEditorLeavesThePolicyColumnInView) {
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
    ASSERT_NO_FATAL_FAILURE(showLoaded(list));
    ASSERT_FALSE(list.datos()->datos().empty());
    for (bool nueva : {true, false}) {
        SCOPED_TRACE(nueva ? "a new line" : "a line looked at");
        if (nueva)
            list.createNewItem();
        else
            list.datos()->tableView()->tapRowAtIndexPath({0, 0});
        pump();
        ASSERT_NE(list.itemNuevo(), nullptr);
        QWidget* panel = list.itemNuevo()->view();
        const QRect covered(panel->mapTo(list.view(), QPoint(0, 0)), panel->size());
        EXPECT_TRUE(list.view()->rect().contains(covered));
        int shown = 0;
        for (const kit::Label* label : list.view()->findChildren<kit::Label*>()) {
            const QString text = label->text();
            if (panel->isAncestorOf(label) || !label->isVisible() ||
                (text != QStringLiteral("Política") && text != CommTermsRules::kDentro && text != CommTermsRules::kFuera))
                continue;
            ++shown;
            const QRect at(label->mapTo(list.view(), QPoint(0, 0)), label->size());
            EXPECT_FALSE(at.intersects(covered)) << text.toStdString() << " at " << at.x() << ".." << at.right();
        }
        EXPECT_GT(shown, 1);
        list.itemNuevo()->cancelarButton()->trigger();
        pump();
    }
}

// A tap in any field of the form takes the caret there, whichever field had it before: leaving the discount
// reruns the policy test and lays the form out again, which must not drop the field just tapped.
TEST_F(CommTermsScreens_, EachFieldOfTheFormTakesTheTapThatFollowsAnother) {
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
    ZCTItem* editor = composeNewLine(list);
    ASSERT_NE(editor, nullptr);

    struct Field {
        const char* name;
        std::function<QWidget*()> target;  // what a finger lands on
        std::function<bool()> editing;
    };
    const std::vector<Field> fields{
        {"discount", [&] { return editor->descuento()->lineEdit(); }, [&] { return editor->descuento()->isEditing(); }},
        {"units", [&] { return editor->unidades()->lineEdit(); }, [&] { return editor->unidades()->isEditing(); }},
        {"comment", [&] { return editor->comentario()->editor()->viewport(); },
         [&] { return editor->comentario()->isEditing(); }},
    };
    for (const Field& from : fields)
        for (const Field& to : fields) {
            if (&from == &to) continue;
            SCOPED_TRACE(std::string(from.name) + " then " + to.name);
            QWidget* first = from.target();
            kittest::click(first, first->rect().center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
            pump();
            ASSERT_TRUE(from.editing());
            QWidget* second = to.target();
            kittest::click(second, second->rect().center());
            pump();
            EXPECT_TRUE(to.editing());
            EXPECT_TRUE(to.target()->hasFocus() || to.target()->parentWidget()->hasFocus());
        }
}

// The editor reads what its lists offer off the main thread: while it reads its button bar says so and a list
// tapped meanwhile opens when the read answers; a read that fails is told, and the next tap reads again.
TEST_F(CommTermsScreens_, TheEditorSaysWhileItReadsAndAListTappedMeanwhileOpensWhenTheReadAnswers) {
    const std::string table = SUP_MIRVOMATERIAL_CUST::metaData().table();
    const auto rename = [&](const std::string& from, const std::string& to) {
        std::lock_guard lock(device_->mirvo->dblock());
        device_->mirvo->writer().prepare("ALTER TABLE \"" + from + "\" RENAME TO \"" + to + "\"").run();
    };
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
    ASSERT_NO_FATAL_FAILURE(showLoaded(list));
    const auto listShown = [&] { return list.itemNuevo()->popOver() && list.itemNuevo()->popOver()->isPopoverVisible(); };
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "a read that fails" : "a read that answers");
        if (fails) rename(table, table + "_aparte");
        apptest::LogCapture log;
        list.createNewItem();
        ZCTItem* editor = list.itemNuevo();
        ASSERT_NE(editor, nullptr);
        // Nothing has answered yet: the answer reaches the main thread only through its event loop.
        EXPECT_FALSE(editor->loaded());
        EXPECT_EQ(editor->bottomItem()->title(), ZCTItem::kCargando);
        editor->container()->tapRowAtIndexPath(ZCTItem::indexPathOf(ZCTItem::Row::Envase));
        EXPECT_FALSE(listShown());
        if (!fails) {
            ASSERT_TRUE(shelltest::settleUntil(listShown)) << "the list tapped while reading never opened";
            EXPECT_TRUE(editor->bottomItem()->title().isEmpty());
            auto* containers = dynamic_cast<ZCTContainer*>(editor->popOver()->contentViewController());
            ASSERT_NE(containers, nullptr);
            EXPECT_FALSE(containers->datos().empty());
        } else {
            ASSERT_TRUE(shelltest::settleUntil([&] { return editor->bottomItem()->title() == ZCTItem::kErrorLectura; }))
                << editor->bottomItem()->title().toStdString();
            EXPECT_FALSE(listShown());
            EXPECT_TRUE(log.contains("del editor de condiciones")) << log.text();
            // With the table back, a tap reads again and its list opens.
            rename(table + "_aparte", table);
            editor->container()->tapRowAtIndexPath(ZCTItem::indexPathOf(ZCTItem::Row::Envase));
            EXPECT_EQ(editor->bottomItem()->title(), ZCTItem::kCargando);
            ASSERT_TRUE(shelltest::settleUntil(listShown)) << "a tap after the failure did not read again";
            EXPECT_TRUE(editor->bottomItem()->title().isEmpty());
        }
        editor->popOver()->dismissPopover(false);
        editor->cancelarButton()->trigger();
        pump();
    }
}

// The list reads its lines off the main thread behind the dashboard's overlay. A read that fails is told, and the
// lines of the list left are not shown under the title of the one asked for; asking again reads again.
TEST_F(CommTermsScreens_, TheListReadsBehindItsOverlayAndAFailedReadLeavesNoLinesOfTheOtherList) {
    const std::string table = SUP_MIRVOPDV_COMM_COND::metaData().table();
    const auto rename = [&](const std::string& from, const std::string& to) {
        std::lock_guard lock(device_->mirvo->dblock());
        device_->mirvo->writer().prepare("ALTER TABLE \"" + from + "\" RENAME TO \"" + to + "\"").run();
    };
    const QDate hoy = foundation::currentDate().date();
    const auto active =
        SUP_MIRVOPDV_COMM_COND::findActiveCondByPdv(key_.toStdString(), mobile::Date(hoy.year(), hoy.month(), hoy.day()));
    ASSERT_FALSE(active.empty());
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
    list.view()->resize(1024, 748);
    list.view()->show();
    // Nothing has answered yet: the answer reaches the main thread only through its event loop.
    EXPECT_FALSE(list.loaded());
    EXPECT_TRUE(list.loadingShown());
    ASSERT_TRUE(shelltest::settleUntil([&] { return list.loaded(); }));
    EXPECT_FALSE(list.loadingShown());
    EXPECT_EQ(list.datos()->datos().size(), active.size());

    rename(table, table + "_aparte");
    {
        apptest::LogCapture log;
        list.rightButton()->trigger();
        ASSERT_TRUE(shelltest::settleUntil([] { return !kit::AlertTestHook::visibleAlerts().empty(); }));
        EXPECT_EQ(kit::AlertTestHook::topAlert().title(), AlertTitles::kError);
        EXPECT_TRUE(log.contains("de las condiciones comerciales")) << log.text();
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    }
    EXPECT_EQ(list.viewStatus(), 1);
    EXPECT_TRUE(list.datos()->datos().empty()) << "the active lines stayed under the historic list's title";
    EXPECT_FALSE(list.loadingShown());

    rename(table + "_aparte", table);
    list.rightButton()->trigger();
    ASSERT_TRUE(shelltest::settleUntil([&] { return list.loaded(); }));
    EXPECT_EQ(list.viewStatus(), 0);
    EXPECT_EQ(list.datos()->datos().size(), active.size());
}

// The form as a user reads it, composing a line and looking at a stored one: every value it shows or takes is drawn
// at the size of the form's values (14 px, not the 9-11 px of the fields' own font), and the comment stands beside
// its label, its first line level with the label's, not above it.
TEST_F(CommTermsScreens_, TheFormsValuesReadAtTheirSizeAndTheCommentStandsBesideItsLabel) {
    const auto [category, material] = testsupport::commterms::ownFormat("REP01");
    ASSERT_NE(category, nullptr);
    ASSERT_NE(material, nullptr);
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
    ASSERT_NO_FATAL_FAILURE(showLoaded(list));
    ASSERT_FALSE(list.datos()->datos().empty());
    for (bool nueva : {true, false}) {
        SCOPED_TRACE(nueva ? "a line composed" : "a stored line looked at");
        if (nueva) {
            list.createNewItem();
            compose(*list.itemNuevo(), *category, *material, QStringLiteral("Descuento en factura"));
            type(list.itemNuevo()->descuento(), QStringLiteral("4"));
        } else {
            list.datos()->tableView()->tapRowAtIndexPath({0, 0});
            ASSERT_TRUE(shelltest::settleUntil([&] { return list.itemNuevo() && list.itemNuevo()->loaded(); }));
        }
        ZCTItem* editor = list.itemNuevo();
        ASSERT_NE(editor, nullptr);
        kit::TableView* form = editor->container();
        int values = 0;
        for (ZCTItem::Row row : ZCTItem::kRowOrder) {
            kit::TableViewCell* cell = form->cellForRowAtIndexPath(ZCTItem::indexPathOf(row));
            if (!cell || cell->height() == 0) continue;
            SCOPED_TRACE(cell->textLabel()->text().toStdString());
            if (cell->detailTextLabel() && !cell->detailTextLabel()->text().isEmpty()) {
                ++values;
                EXPECT_GE(QFontInfo(cell->detailTextLabel()->font()).pixelSize(), 14);
            }
            for (const kit::TextField* field : cell->findChildren<kit::TextField*>()) {
                ++values;
                EXPECT_GE(QFontInfo(field->lineEdit()->font()).pixelSize(), 14);
            }
            if (row != ZCTItem::Row::Comentario) continue;
            const auto views = cell->contentView()->findChildren<kit::TextView*>();
            ASSERT_EQ(views.size(), 1);
            const QLabel* label = cell->textLabel();
            const QFontMetrics labelFont(label->font());
            const int labelTop =
                label->alignment() & Qt::AlignTop ? label->y() : label->y() + (label->height() - labelFont.height()) / 2;
            const QRect comment = views.front()->geometry();
            const int firstLine = QFontMetrics(views.front()->font()).height();
            EXPECT_GE(comment.left(), label->x() + labelFont.horizontalAdvance(label->text()))
                << "the comment runs over its label";
            EXPECT_GT(comment.top() + firstLine, labelTop) << "the comment's first line stands above its label";
            EXPECT_LT(comment.top(), labelTop + labelFont.height()) << "the comment starts below its label's line";
        }
        EXPECT_GE(values, nueva ? 6 : 5);
        editor->cancelarButton()->trigger();
        pump();
    }
}

// The units field takes a tap wherever a finger lands on it, and a digit typed where the tap put the caret stays
// there: the taps go to whatever is on top at that point, as on the tablet.
TEST_F(CommTermsScreens_, TheUnitsFieldTakesATapAnywhereAndKeepsDigitsTypedInItsMiddle) {
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
    ZCTItem* editor = composeNewLine(list);
    ASSERT_NE(editor, nullptr);
    kit::TextField* field = editor->unidades();
    QLineEdit* units = field->lineEdit();
    QWidget* window = list.view()->window();
    // A tap at `x` of the field's frame, given to what the window shows there.
    const auto tapAt = [&](int x) {
        const QPoint inWindow = field->mapTo(window, QPoint(x, field->height() / 2));
        QWidget* top = window->childAt(inWindow);
        ASSERT_NE(top, nullptr);
        kittest::click(top, top->mapFrom(window, inWindow));
        pump();
    };
    for (int x : {3, field->width() / 4, field->width() / 2, field->width() - 3}) {
        SCOPED_TRACE(x);
        editor->descuento()->becomeFirstResponder();
        pump();
        ASSERT_NO_FATAL_FAILURE(tapAt(x));
        EXPECT_TRUE(editor->unidades()->isEditing()) << "the tap did not reach the field";
    }
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1200"));
    pump();
    ASSERT_EQ(editor->unidades()->text(), QStringLiteral("1200"));
    // A tap between "12" and "00", then a digit.
    int between = -1;
    for (int x = 0; x < units->width() && between < 0; ++x)
        if (units->cursorPositionAt(QPoint(x, units->height() / 2)) == 2) between = x;
    ASSERT_GE(between, 0);
    ASSERT_NO_FATAL_FAILURE(tapAt(units->mapTo(field, QPoint(between, 0)).x()));
    EXPECT_EQ(units->cursorPosition(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    pump();
    EXPECT_EQ(editor->unidades()->text(), QStringLiteral("12500"));
}

TEST_F(CommTermsScreens_, ThresholdsAreBrowsedByFrontWithTheirComment) {
    PVController& menu = openMenu();
    menu.open(PVMenuRules::Handler::CommTerms);
    pump();
    auto* home = presented<ZCommTermsMain>();
    ASSERT_NE(home, nullptr);
    home->umbrales()->trigger();
    pump();
    auto* umbrales = dynamic_cast<ZCTUmbrales*>(home->presentedViewController());
    ASSERT_NE(umbrales, nullptr);
    ASSERT_TRUE(shelltest::settleUntil([&] { return umbrales->loaded(); }));
    const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key_.toStdString());
    const QString own = QString::fromStdString(head->FRENTE_COD().value_or(std::string()));
    const int index = umbrales->model().indiceDe(own);
    ASSERT_GE(index, 0);
    EXPECT_EQ(umbrales->frentes()->selectedSegmentIndex(), index);
    EXPECT_EQ(umbrales->frenteLabel()->text(), own);
    const auto stored = SUP_MIRVOTHRSH_COMM_TERMS_CUST::findByFrente(own.toStdString());
    ASSERT_EQ(umbrales->tableDatos()->numberOfRowsInSection(0), static_cast<int>(stored.size()));
    // Every row shows "*" where a key stands for any value, in the store's order.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const QStringList& cols = umbrales->model().umbrales[i].columnas;
        EXPECT_EQ(umbrales->model().umbrales[i].clave, stored[i]->surrogateKey());
        if (stored[i]->MANAGER() == "*") {
            EXPECT_EQ(cols[0], QStringLiteral("*"));
        }
        if (stored[i]->CONTAINER_ID() == "*") {
            EXPECT_EQ(cols[1], QStringLiteral("*"));
        }
        EXPECT_TRUE(cols[4].endsWith(u'%'));
    }
    umbrales->tableDatos()->tapRowAtIndexPath({0, 0});
    pump();
    ASSERT_NE(umbrales->popOver(), nullptr);
    auto* comment = dynamic_cast<ZCTUmbralComment*>(umbrales->popOver()->contentViewController());
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->comment(), QString::fromStdString(stored[0]->COMMENTS()));
    // It points at the row tapped.
    for (const testsupport::FrameFault& f : testsupport::readingFaults(umbrales))
        EXPECT_NE(f.kind, testsupport::FrameFault::Kind::PickerOffRow) << testsupport::describeFaults({f}).toStdString();
    saveScreenshot(*column_->view(), QStringLiteral("commterms-thresholds-comment"));
    // Another front: its rows, read again.
    const int other = index == 0 ? 1 : 0;
    ASSERT_LT(other, umbrales->frentes()->numberOfSegments());
    umbrales->frentes()->setSelectedSegmentIndex(other);
    umbrales->frentes()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    const QString otherCode = umbrales->model().frentes[static_cast<std::size_t>(other)].codigo;
    ASSERT_TRUE(shelltest::settleUntil([&] { return umbrales->loaded() && umbrales->model().frente == otherCode; }));
    EXPECT_EQ(umbrales->frenteLabel()->text(), otherCode);
    EXPECT_EQ(umbrales->tableDatos()->numberOfRowsInSection(0),
              static_cast<int>(SUP_MIRVOTHRSH_COMM_TERMS_CUST::findByFrente(otherCode.toStdString()).size()));
    tap(umbrales->closeButton());
    EXPECT_EQ(home->presentedViewController(), nullptr);
    // "Atrás" closes the home as every dashboard leaves: its history entry dropped, "nomando".
    const auto entries = ZSettingController::navViewControllers().size();
    home->navBar()->topItem()->leftBarButtonItem()->trigger();
    pump();
    EXPECT_EQ(column_->presentedViewController(), nullptr);
    EXPECT_EQ(ZSettingController::statusNav(), PVController::kNoMando);
    EXPECT_EQ(ZSettingController::navViewControllers().size(), entries - 1);
}

// The home's agreements show their type, status and specific-client mark as the back end stored them, and so
// does the agreement's own general-information tab: one agreement reads the same on both screens.
TEST_F(CommTermsScreens_, TheHomesAgreementsShowTheirCodesAsStoredAsTheAgreementTabDoes) {
    struct Case {
        const char *codigo, *tipo, *cliente, *estado;
    };
    const Case cases[] = {
        {"9000000001", "YFPE", "S", "A"},
        {"9000000002", "ZPEX", nullptr, "B"},
        {"9000000003", "YPRA", "N", ""},
        {"9000000004", "ZDEP", nullptr, "E"},
    };
    std::int64_t k = 8100;
    for (const Case& c : cases)
        testsupport::deliverRow<SUP_MIRVOPDV_AAEE_DW>(device_->mirvo, ++k, [&](SUP_MIRVOPDV_AAEE_DW& a) {
            a.setID_PDV(key_.toStdString());
            a.setCODACUER(c.codigo);
            a.setTIPO(std::string(c.tipo));
            if (c.cliente) a.setCLIESPEC(std::string(c.cliente));
            a.setSTAT_ACUER(std::string(c.estado));
        });
    ZCommTermsMain home(key_);
    home.view()->resize(1024, 748);
    home.view()->show();
    ASSERT_TRUE(shelltest::settleUntil([&] { return home.tableAAEE()->loaded(); }));
    pump();
    kit::TableView* table = home.tableAAEE()->tableView();
    using Fila = PDVAAEEGeneralInformation::Fila;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codigo);
        int row = -1;
        for (int r = 0; r < static_cast<int>(home.tableAAEE()->datos().size()); ++r)
            if (home.tableAAEE()->datos()[static_cast<std::size_t>(r)].codigo == c.codigo) row = r;
        ASSERT_GE(row, 0);
        // The texts as the row draws them, left to right.
        std::unique_ptr<kit::TableViewCell> cell(home.tableAAEE()->cellForRowAtIndexPath(table, {0, row}));
        QList<kit::Label*> labels = cell->findChildren<kit::Label*>();
        std::sort(labels.begin(), labels.end(), [](kit::Label* a, kit::Label* b) { return a->x() < b->x(); });
        QStringList drawn;
        for (kit::Label* l : labels)
            if (l->parentWidget() == cell->contentView()) drawn << l->text();
        ASSERT_EQ(drawn.size(), 9) << drawn.join(" | ").toStdString();
        EXPECT_EQ(drawn[3], QString::fromUtf8(c.tipo));
        EXPECT_EQ(drawn[6], QString::fromUtf8(c.cliente ? c.cliente : ""));
        EXPECT_EQ(drawn[8], QString::fromUtf8(c.estado));

        auto stored = SUP_MIRVOPDV_AAEE_DW::findByPdvKey(key_.toStdString());
        const auto it = std::find_if(stored.begin(), stored.end(), [&](const auto& a) { return a->CODACUER() == c.codigo; });
        ASSERT_NE(it, stored.end());
        PDVAAEEGeneralInformation tab(kit::TableViewStyle::Plain, *it);
        const auto valueOf = [&](Fila f) {
            const auto at = std::find(PDVAAEEGeneralInformation::kFilas.begin(), PDVAAEEGeneralInformation::kFilas.end(), f);
            return tab.rowAt(static_cast<int>(at - PDVAAEEGeneralInformation::kFilas.begin())).value;
        };
        EXPECT_EQ(valueOf(Fila::Tipo), drawn[3]);
        EXPECT_EQ(valueOf(Fila::ClienteEspecifico), drawn[6]);
        EXPECT_EQ(valueOf(Fila::Estado), drawn[8]);
    }
}

// A read of the home's agreements or of the thresholds that fails is told, and what the screen showed stays, under
// the front it belongs to; with the table back, asking again reads again.
TEST_F(CommTermsScreens_, TheAgreementsAndTheThresholdsTellAFailedReadAndKeepWhatTheyShowed) {
    const auto rename = [&](const std::string& from, const std::string& to) {
        std::lock_guard lock(device_->mirvo->dblock());
        device_->mirvo->writer().prepare("ALTER TABLE \"" + from + "\" RENAME TO \"" + to + "\"").run();
    };
    // An "Error" alert is up; it is closed.
    const auto toldError = [] {
        if (!shelltest::settleUntil([] { return !kit::AlertTestHook::visibleAlerts().empty(); })) return false;
        EXPECT_EQ(kit::AlertTestHook::topAlert().title(), AlertTitles::kError);
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
        pump();
        return true;
    };
    {
        SCOPED_TRACE("the home's agreements");
        const std::string table = SUP_MIRVOPDV_AAEE_DW::metaData().table();
        rename(table, table + "_aparte");
        apptest::LogCapture log;
        ZCommTermsMain home(key_);
        home.view()->resize(1024, 748);
        home.view()->show();
        EXPECT_TRUE(toldError()) << "the failed read was not told";
        EXPECT_TRUE(log.contains("de los acuerdos especiales")) << log.text();
        ASSERT_TRUE(shelltest::settleUntil([&] { return home.tableCoCo()->loaded(); }));
        EXPECT_FALSE(home.loadingShown());
        rename(table + "_aparte", table);
    }
    {
        SCOPED_TRACE("the thresholds");
        ZCTUmbrales umbrales(key_);
        umbrales.view()->show();
        ASSERT_TRUE(shelltest::settleUntil([&] { return umbrales.loaded(); }));
        const CTUmbralesModel before = umbrales.model();
        ASSERT_GE(before.frentes.size(), 2u);
        const int shown = before.indiceDe(before.frente), other = shown == 0 ? 1 : 0;
        ASSERT_GE(shown, 0);
        const std::string table = SUP_MIRVOTHRSH_COMM_TERMS_CUST::metaData().table();
        rename(table, table + "_aparte");
        apptest::LogCapture log;
        umbrales.frentes()->setSelectedSegmentIndex(other);
        umbrales.frentes()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
        EXPECT_TRUE(toldError()) << "the failed read was not told";
        EXPECT_TRUE(log.contains("de los umbrales de descuento")) << log.text();
        EXPECT_EQ(umbrales.frentes()->selectedSegmentIndex(), shown) << "the rows shown are not the chosen front's";
        EXPECT_EQ(umbrales.frenteLabel()->text(), before.frente);
        EXPECT_EQ(umbrales.tableDatos()->numberOfRowsInSection(0), static_cast<int>(before.umbrales.size()));

        rename(table + "_aparte", table);
        umbrales.frentes()->setSelectedSegmentIndex(other);
        umbrales.frentes()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
        const QString code = before.frentes[static_cast<std::size_t>(other)].codigo;
        ASSERT_TRUE(shelltest::settleUntil([&] { return umbrales.loaded() && umbrales.model().frente == code; }));
        EXPECT_EQ(umbrales.frenteLabel()->text(), code);
    }
}

// The home's and the list's titles, and whether "Nueva línea" may compose a line, come with the lines read off the
// main thread: opening either screen, its reads answering and the tap start no statement on the main thread. A tap
// before the lines answered waits for them.
TEST_F(CommTermsScreens_, TheTitlesAndTheNewLinesCheckComeWithTheLinesRead) {
    const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key_.toStdString());
    ASSERT_NE(head, nullptr);
    const QString title = CTLookup::kTituloPara.arg(QString::fromStdString(head->NAME().value_or(std::string())));
    const auto mainThread = [&] { return testsupport::StatementCount({device_->mirvo.get(), device_->joq.get()}); };
    {
        SCOPED_TRACE("the home");
        auto statements = mainThread();
        ZCommTermsMain home(key_);
        home.view()->resize(1024, 748);
        home.view()->show();
        ASSERT_TRUE(shelltest::settleUntil([&] { return home.tableCoCo()->loaded() && home.tableAAEE()->loaded(); }));
        pump();
        EXPECT_EQ(home.navigationBarTitle(), title);
        EXPECT_EQ(statements.count(), 0) << statements.first();
    }
    for (bool tapBeforeTheRead : {false, true}) {
        SCOPED_TRACE(tapBeforeTheRead ? "a tap while the lines are read" : "a tap after the lines answered");
        auto statements = mainThread();
        ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
        list.view()->resize(1024, 748);
        list.view()->show();
        if (tapBeforeTheRead) {
            // Nothing has answered yet: the answer reaches the main thread only through its event loop.
            ASSERT_FALSE(list.loaded());
            list.createNewItem();
            EXPECT_EQ(list.itemNuevo(), nullptr) << "the line was composed before it was known whether it can be";
        }
        ASSERT_TRUE(shelltest::settleUntil([&] { return list.loaded(); }));
        EXPECT_EQ(list.navigationBarTitle(), title);
        if (!tapBeforeTheRead) list.createNewItem();
        pump();
        EXPECT_EQ(statements.count(), 0) << statements.first();
        EXPECT_NE(list.itemNuevo(), nullptr) << "\"Nueva línea\" composed no line";
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().empty());
        if (list.itemNuevo()) list.cancel();
        pump();
    }
}

// A composed line created and then taken away again, every tap as the representative makes it: none of them, until
// the list has read its lines again, starts a statement on the main thread. The new line is queued under its point of
// sale's root and shows; taken away before it was sent, its creation is dropped and it leaves the list.
TEST_F(CommTermsScreens_, CreatingAndTakingAwayALineReadNothingOnTheMainThread) {
    ZCommTerms list(key_, CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
    ZCTItem* editor = composeNewLine(list);
    ASSERT_NE(editor, nullptr);
    type(editor->descuento(), QStringLiteral("4"));
    ASSERT_TRUE(editor->unidades()->insertText(QStringLiteral("12")));
    const std::size_t shownBefore = list.datos()->datos().size();
    const auto root = SUP_MIRVOPDV::findByPrimaryKey(key_.toStdString());
    ASSERT_NE(root, nullptr);
    const auto createdLine = [&]() -> std::shared_ptr<SUP_MIRVOPDV_COMM_COND> {
        for (const auto& line : SUP_MIRVOPDV_COMM_COND::getPendingObjects())
            if (line->isCreated() && line->PDV_KEY() == key_.toStdString()) return line;
        return nullptr;
    };
    ASSERT_EQ(createdLine(), nullptr);
    const auto rowOf = [&](std::int64_t clave) {
        const auto& shown = list.datos()->datos();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].clave == clave) return static_cast<int>(i);
        return -1;
    };
    std::int64_t created = -1;
    const struct {
        const char* tap;
        std::function<void()> act;
        std::function<void()> check;
    } steps[] = {
        {"Crear", [&] { editor->crearButton()->trigger(); },
         [&] {
             const auto line = createdLine();
             ASSERT_NE(line, nullptr) << "the composed line was not queued";
             EXPECT_EQ(line->getLastOperation(), "ADD_PDV_COMM_COND");
             EXPECT_EQ(line->PDV1FK(), std::optional<std::int64_t>(root->surrogateKey())) << "not under its root";
             created = line->surrogateKey();
             EXPECT_EQ(list.datos()->datos().size(), shownBefore + 1);
             EXPECT_GE(rowOf(created), 0) << "the new line does not show";
         }},
        {"Eliminar", [&] { tap(list.deleteLine()); }, [&] { EXPECT_TRUE(list.datos()->tableView()->isEditing()); }},
        {"the new line's row",
         [&] {
             list.datos()->tableView()->tapRowAtIndexPath({0, rowOf(created)});
         },
         [&] { EXPECT_EQ(list.datos()->markedLines(), std::vector<std::int64_t>{created}); }},
        {"Borrar Selección", [&] { tap(list.deleteLine()); },
         [&] { EXPECT_EQ(kit::AlertTestHook::topAlert().message(), QStringLiteral("Se eliminará 1 elemento")); }},
        {"Aceptar", [&] { kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 1); },
         [&] {
             EXPECT_EQ(createdLine(), nullptr) << "the creation of the line taken away is still queued";
             EXPECT_EQ(list.datos()->datos().size(), shownBefore);
             EXPECT_LT(rowOf(created), 0);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tap);
        {
            testsupport::StatementCount mainThread({device_->mirvo.get(), device_->joq.get()});
            step.act();
            pump();
            ASSERT_TRUE(shelltest::settleUntil([&] { return list.loaded(); }));
            EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
        }
        step.check();
    }
}

TEST_F(CommTermsScreens_, InThisBuildsEditionTheMenuNeverOpensThem) {
    int opened = 0;
    ShellScreens::shared().pointOfSaleCommTermsMain = [&](const PointOfSaleScreenRequest&) -> kit::ViewController* {
        ++opened;
        return nullptr;
    };
    PVController& menu = openMenu();
    menu.proxyNavigation({2, 0});
    menu.metodoDelegadoCommTermsMain();
    menu.metodoDelegadoActividades();
    pump();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(column_->presentedViewController(), nullptr);
}

}  // namespace
