// The segmentation's walks: its rows and the volume potential.
#include "../WalkFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "app/common/DCRoundSwitch.h"
#include "app/segmentation/ZSegmentacion.h"
#include "app/segmentation/ZVPItem.h"
#include "app/segmentation/ZVolumePotential.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/PopoverView.h"

#include <QTest>

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kSegmentationRoads[] = {
    {"*", "*", "*", "ZFrenteSegmentationNC/button:Modificar", "Modificar", "ZCambioFrenteNC", Rows::No},
    {"*", "*", "*", "ZCambioFrenteNC/button:Confirmar", "Confirmar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZSegmentacion/button:Segmentador", "Segmentador", "PVSegmSimulation", Rows::No},
    {"*", "*", "*", "ZVolumePotential/button:Ocultar", "Ocultar", kShowsInPlace, Rows::No},

    // The segmentation's rows once the walk's user leads the client point of sale: the establishment type and the
    // image level open their choosers; O/P/B and the banner open theirs in the JOQ edition's commercial managers'
    // build only, the one its authorizations are for; the seasonality's switch turns its rows on, whose dates open the
    // date picker and whose kind its chooser.
    // The area and field managers' walked point of sale has the front "FA", where the client's choosers are a
    // team leader's of typology 2 or 3 only.
    {"*", "GA", "*", "pdv:Segmentación/TipoEstablecimiento", "Tipo Establecimiento", kActsInPlace, Rows::No},
    {"*", "FA", "*", "pdv:Segmentación/TipoEstablecimiento", "Tipo Establecimiento", kActsInPlace, Rows::No},
    {"*", "GA", "*", "pdv:Segmentación/Imagen", "Imagen", kActsInPlace, Rows::No},
    {"*", "FA", "*", "pdv:Segmentación/Imagen", "Imagen", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Segmentación/TipoEstablecimiento", "Tipo Establecimiento", "TipoEstablecimiento", Rows::Yes},
    {"*", "*", "*", "pdv:Segmentación/Imagen", "Imagen", "NivelImagen", Rows::Yes},
    {"JOQ", "GC", "*", "pdv:Segmentación/OPB", "O/P/B", "ZCustoSelect", Rows::Yes},
    {"*", "*", "*", "pdv:Segmentación/OPB", "O/P/B", kActsInPlace, Rows::No},
    {"JOQ", "GC", "*", "pdv:Segmentación/Ensena", "Enseña", "ZCustoSelect", Rows::Yes},
    {"*", "*", "*", "pdv:Segmentación/Ensena", "Enseña", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Segmentación/Temporalidad", "Temporalidad", kShowsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Segmentación/FechaInicio", "Fecha inicio cierre", "ZPickerViewController", Rows::No},
    {"*", "*", "*", "pdv:Segmentación/FechaFin", "Fecha fin cierre", "ZPickerViewController", Rows::No},
    {"*", "*", "*", "pdv:Segmentación/TipoTemporalidad", "Tipo", "ZCustoSelectTemporalidad", Rows::Yes},

    // The volume potential once the walk's user may change it: "Nueva línea" slides the line editor in, whose first
    // row shows its chooser; "Eliminar" marks lines for deletion in place; the bar's "Informe Ventas" turns to the report.
    {"*", "*", "*", "ZVolumePotential/button:Nueva línea", "Nueva línea", "=ZVPItem", Rows::Yes},
    {"*", "*", "*", "ZVolumePotential/button:Eliminar", "Eliminar", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Volumen Potencial/linea:0", nullptr, "ZVContainer", Rows::Yes},

    // The line editor's "Crear" keeps the line it composed (UserActions.h says what it must leave at the back end).
    {"*", "*", "*", "pdv:Volumen Potencial/crear", "Crear", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Volumen Potencial/informe", "Informe Ventas", "=ZVTInforme", Rows::Yes},

    {"*", "*", "*", "ZVolumePotential/field:Volumen Litros/Año:", "Volumen Litros/Año:", kEditsInPlace, Rows::No},
};
const RoadTable segmentationRoadTable("segmentation", kSegmentationRoads);

}  // namespace

void NavigationWalkTest::authorizeSegmentation() {
    // The walk's user is authorized for every characteristic of its point of sale's front: the authorizations
    // are for the JOQ edition's commercial managers, the demo draws them at random.
    const auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(pointKey);
    ASSERT_TRUE(head && head->FRENTE_COD());
    std::vector<nlohmann::json> rows;
    for (const QString& c : {ZSegmentacion::kTipoEstab, ZSegmentacion::kNivelImg, ZSegmentacion::kOPB, ZSegmentacion::kTematico})
        rows.push_back({{"CARACTERISTICA", c.toStdString()},
                        {"FRENTE", *head->FRENTE_COD()},
                        {"RLTYP", ZSegmentacionRules::kRelacion.toStdString()},
                        {"AUTORIZACION", ZSegmentacionRules::kAutorizado.toStdString()}});
    standIn->backend->upsertRows("MIRVO", "SEG_ATTRIB_AUTH_CUST", rows);
    device->client()->synchronize();
    NavigationWalk::settle();
}

void NavigationWalkTest::walkSegmentation() {
    SCOPED_TRACE("segmentation");
    ensureMaster();
    tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
    NavigationWalk::settle();
    authorizeSegmentation();
    auto* seg = qobject_cast<ZSegmentacion*>(walker->enter(pdvRoad(kit::IndexPath{0, 1}), "ZSegmentacion", [this] {
        tapPdvEntry(kit::IndexPath{0, 1}, std::nullopt);
    }));
    ASSERT_NE(seg, nullptr);
    kit::TableView* t = seg->tableView();
    for (int sec = 0; sec < t->numberOfSections(); ++sec)
        for (int r = 0; r < t->numberOfRowsInSection(sec); ++r) {
            const kit::IndexPath row{sec, r};
            const QString path = pdvRoad(kit::IndexPath{0, 1}) + segmentationRow(row);
            const auto* sw = [&]() -> DCRoundSwitch* {
                kit::TableViewCell* cell = t->cellForRowAtIndexPath(row);
                return cell ? qobject_cast<DCRoundSwitch*>(cell->accessoryView()) : nullptr;
            }();
            if (sw) {
                step(path, rowText(t, row), [t, row] {
                    if (auto* s = qobject_cast<DCRoundSwitch*>(t->cellForRowAtIndexPath(row)->accessoryView()))
                        s->setOn(true, false, false);
                });
                const auto alerts = kit::AlertTestHook::visibleAlerts();
                EXPECT_TRUE(!alerts.isEmpty() && alerts.front().message() == ZSegmentacion::kAvisoFechas)
                    << "the seasonality turned on without dates says nothing";
                for (const kit::AlertView& alert : alerts) kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
                continue;
            }
            step(path, rowText(t, row), [t, row] { t->tapRowAtIndexPath(row); });
        }
    detailColumn()->popViewController(false);
    NavigationWalk::settle();
}

void NavigationWalkTest::walkVolumePotential() {
    SCOPED_TRACE("volume");
    ensureMaster();
    tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
    NavigationWalk::settle();
    auto* volume = qobject_cast<ZVolumePotential*>(walker->enter(pdvRoad(kit::IndexPath{0, 2}), "ZVolumePotential", [this] {
        tapPdvEntry(kit::IndexPath{0, 2}, std::nullopt);
    }));
    ASSERT_NE(volume, nullptr);
    ZVPItem* editor = volume->createIt();
    ASSERT_NE(editor, nullptr) << "\"Nueva línea\" showed no line editor";
    step(pdvRoad(kit::IndexPath{0, 2}) + QStringLiteral("/linea:0"), [editor] {
        editor->container()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    });
    // A line composed in the editor reaches the back end.
    QPointer<ZVPItem> held(editor);
    const QString create = editor->nb() && editor->nb()->topItem() && editor->nb()->topItem()->rightBarButtonItem()
                               ? editor->nb()->topItem()->rightBarButtonItem()->title()
                               : QString();
    step(pdvRoad(kit::IndexPath{0, 2}) + QStringLiteral("/crear"), create, [] {});
    doWork("pdv:Volumen Potencial/crear",
           [&] { createVolumeLine(*editor, *volume, *standIn->backend, pointKey, [this] { sendPending(); }); });
    if (held && volume->createIt() == held) held->cancel();
    NavigationWalk::settle();
    kit::BarButtonItem* report = volume->nb()->topItem()->rightBarButtonItem();
    ASSERT_NE(report, nullptr);
    step(pdvRoad(kit::IndexPath{0, 2}) + QStringLiteral("/informe"), report->title(), [report] { report->trigger(); });
    volume->dismissView();
    NavigationWalk::settle();
}

namespace {

// A tap of the finger at a widget's middle, through the window.
void tapThroughWindow(kit::Window& window, const QWidget* w) {
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(&window, w->rect().center()));
}

kit::PopoverView* shownPopover(kit::Window& window) {
    for (kit::PopoverView* v : window.findChildren<kit::PopoverView*>())
        if (v->isVisible()) return v;
    return nullptr;
}

}  // namespace

void NavigationWalkTest::walkSegmentationPickerUpright() {
    ASSERT_NE(openPointOfSale(), nullptr);
    ensureMaster();
    tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
    NavigationWalk::settle();
    // Only a client's team leader may change the O/P/B.
    leadAClientPointOfSale("REP01");
    authorizeSegmentation();
    tapPdvEntry(kit::IndexPath{0, 1}, std::nullopt);
    NavigationWalk::settle();
    auto* seg = qobject_cast<ZSegmentacion*>(detailColumn()->topViewController());
    ASSERT_NE(seg, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController());
    kit::TableView* t = seg->tableView();
    std::optional<kit::IndexPath> opb;
    for (int sec = 0; sec < t->numberOfSections() && !opb; ++sec)
        for (int r = 0; r < t->numberOfRowsInSection(sec); ++r)
            if (rowText(t, kit::IndexPath{sec, r}) == QStringLiteral("O/P/B")) opb = kit::IndexPath{sec, r};
    ASSERT_TRUE(opb) << "the segmentation shows no O/P/B row";
    const auto valueShown = [&] {
        kit::TableViewCell* cell = t->cellForRowAtIndexPath(*opb);
        return cell && cell->detailTextLabel() ? cell->detailTextLabel()->text() : QString();
    };
    ASSERT_TRUE(shelltest::waitUntil([&] {
        kit::TableViewCell* cell = t->cellForRowAtIndexPath(*opb);
        return cell && cell->accessoryType() == kit::TableViewCellAccessoryType::DisclosureIndicator;
    })) << "the team leader may not change the O/P/B";
    const QString before = valueShown();
    instant.reset();  // from here on with the animations a user sees
    // "Menú" shows the point of sale's menu, and a tap outside closes it, before the picker and after it.
    const auto menuAnswers = [&](const char* when) {
        kit::BarButtonItem* item = menuItemOf(seg);
        ASSERT_TRUE(item && item->placedView()) << "the segmentation offers no Menú button held upright";
        tapThroughWindow(*window, item->placedView());
        EXPECT_TRUE(shelltest::waitUntil([&] { return menuInPopover<PVController>() != nullptr; }, 5000))
            << "Menú does not answer " << when;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(window->width() / 2, window->height() - 40));
        EXPECT_TRUE(shelltest::waitUntil([&] { return shownPopover(*window) == nullptr; }, 5000))
            << "the menu stays open " << when;
    };
    menuAnswers("before");

    tapThroughWindow(*window, t->cellForRowAtIndexPath(*opb));
    ASSERT_TRUE(shelltest::waitUntil([&] { return shownPopover(*window) != nullptr; })) << "the O/P/B row opens no picker";
    QTest::qWait(2 * kit::Animation::milliseconds(kit::Animation::kPopover));  // faded in
    kit::PopoverView* popover = shownPopover(*window);
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(window->rect().contains(QRect(popover->mapTo(window.get(), QPoint()), popover->size())))
        << "the picker runs off the upright window";
    const QList<kit::TableView*> lists = popover->findChildren<kit::TableView*>();
    ASSERT_EQ(lists.size(), 1);
    kit::TableView* values = lists.first();
    EXPECT_GE(values->width(), 200) << "the picker opens as a sliver";
    // A value other than the one shown, tapped where the user sees it.
    std::optional<kit::IndexPath> pick;
    for (int r = 0; r < values->numberOfRowsInSection(0) && !pick; ++r)
        if (rowText(values, kit::IndexPath{0, r}) != before) pick = kit::IndexPath{0, r};
    ASSERT_TRUE(pick) << "the picker offers no other value";
    const QString picked = rowText(values, *pick);
    tapThroughWindow(*window, values->cellForRowAtIndexPath(*pick));
    ASSERT_TRUE(shelltest::waitUntil([&] { return shownPopover(*window) == nullptr; }, 5000))
        << "the pick leaves the picker open";
    EXPECT_EQ(valueShown(), picked) << "the picked value is not taken";

    menuAnswers("after");
    for (kit::PopoverController* shown : kit::PopoverController::visiblePopovers()) shown->dismissPopover(false);
    NavigationWalk::settle();
}

}  // namespace walk
