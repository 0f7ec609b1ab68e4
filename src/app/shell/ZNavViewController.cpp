/*
 * Lists recorded screens as table rows, one section per entry, and turns a tap into a delegate
 * call. control_ holds the list's own copy of the entries, which must be filled before the view
 * loads, since viewDidLoad trims it once. Titles come from matching each entry's kind against an
 * ordered table. A tap compares the section with the stored history in ZSettingController, not
 * with control_, so both must run in the same order from the oldest entry on.
 */
#include "app/shell/ZNavViewController.h"

#include "app/common/ZColorSelector.h"
#include "app/settings/ZSettingController.h"
#include "kit/controller/Theme.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/TextColor.h"

#include <utility>
#include <vector>

namespace {
namespace FILE_LOCAL {

// Screen kinds and their titles, in test order.
const std::vector<std::pair<QString, QString>>& titles() {
    // Order matters: the lookup takes the first row whose kind the screen is or derives from, so a
    // derived kind must stand above its base to keep its own title.
    static const std::vector<std::pair<QString, QString>> table = {
        {ScreenKindRegistry::kNavigationController, QStringLiteral("Pantalla de inicio")},
        {QStringLiteral("PVController"), QStringLiteral("Información PdV")},
        {QStringLiteral("ZWeekCalendar"), QStringLiteral("Agenda")},
        {QStringLiteral("PVGeneralInformation"), QStringLiteral("Información General")},
        {QStringLiteral("DSTRBDetail"), QStringLiteral("Información Distribuidor")},
        {QStringLiteral("DSTRBComment"), QStringLiteral("Comentario de Distribuidor")},
        {QStringLiteral("PVComment"), QStringLiteral("Comentario")},
        {QStringLiteral("PVOther"), QStringLiteral("Otros datos")},
        {QStringLiteral("PVStatus"), QStringLiteral("Estado PdV")},
        {QStringLiteral("PVOrigin"), QStringLiteral("Origenes")},
        {QStringLiteral("PVContact"), QStringLiteral("Personas de Contacto")},
        {QStringLiteral("PVActivities"), QStringLiteral("Actividades")},
        {QStringLiteral("PVActivityHistory"), QStringLiteral("Historial")},
        {QStringLiteral("PDVAAEEController"), QStringLiteral("Acuerdos Especiales")},
        {QStringLiteral("PDVInfoVentasViewController"), QStringLiteral("Información de Ventas")},
        {QStringLiteral("PDVInfoVentasDiarioViewController"), QStringLiteral("Información de Salidas")},
        {QStringLiteral("CondicionesComercialesViewController"), QStringLiteral("Condiciones Comerciales")},
        {QStringLiteral("SituacionFinancieraViewController"), QStringLiteral("Situación Financiera")},
        {QStringLiteral("rutasFrecuenciasViewController"), QStringLiteral("Rutas y Frecuencias")},
        {QStringLiteral("pagosBloqueosViewController"), QStringLiteral("Condiciones de Pago y Bloqueos")},
        {QStringLiteral("RappelViewController"), QStringLiteral("Rappeles")},
        {QStringLiteral("IBViewController"), QStringLiteral("Información IdB")},
        {ScreenKindRegistry::kActivityDetail, QStringLiteral("Detalle de Actividad")},
        {QStringLiteral("DSTRBLogic"), QStringLiteral("Datos Logísticos")},
        {QStringLiteral("DISTCuentaResultadoViewController"), QStringLiteral("Cuenta de Resultado")},
        {QStringLiteral("DISTAgrupacionMarcaViewController"), QStringLiteral("Informe de Compras distribuidor")},
        {QStringLiteral("ZVolumePotential"), QStringLiteral("Volumen Potencial")},
    };
    return table;
}

}  // namespace FILE_LOCAL
}  // namespace

ZNavViewController::ZNavViewController(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

QString ZNavViewController::titleForViewController(const ScreenDescriptor& screen) {
    const ScreenKindRegistry& kinds = ScreenKindRegistry::shared();
    for (const auto& [kind, title] : FILE_LOCAL::titles())
        if (kinds.isKindOf(screen.kind, kind)) return title;
    // A screen without a match still has its row in the list, just without text.
    return {};
}

void ZNavViewController::viewDidLoad() {
    setPreferredContentSize(QSize(350, 350));
    kit::TableView* table = tableView();
    table->setBackgroundView(new QWidget);
    table->setBackgroundColor(kit::Theme::groupedBackground());
    table->setSeparatorColor(kit::Color::clear());
    // Two activity details in a row would list the same activity twice; the newest is left out.
    int details = 0;
    for (const ScreenDescriptor& entry : control_.viewControllers())
        if (ScreenKindRegistry::shared().isKindOf(entry.kind, ScreenKindRegistry::kActivityDetail)) ++details;
    // Only control_ loses its last entry; the stored history is not touched. Since the cut is at
    // the end, the remaining section numbers still equal the stored indexes: with five stored,
    // sections 0 to 3 still mean entries 0 to 3.
    if (details == 2) control_.removeViewController();
}

// The section number doubles as the history index handed to the delegate.
int ZNavViewController::numberOfSections(kit::TableView*) { return control_.countOfViewControllers(); }

int ZNavViewController::numberOfRowsInSection(kit::TableView*, int) { return 1; }

kit::TableViewCell* ZNavViewController::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // A dequeued cell may carry the title of another entry, so the text is set again on each call,
    // even when the new title is empty.
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    // value() gives a default-constructed entry for a section past the end instead of failing.
    cell->textLabel()->setText(titleForViewController(control_.viewControllers().value(indexPath.section)));
    return cell;
}

void ZNavViewController::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    ZNavViewControllerDelegate* d = delegate_.get();
    // With five entries stored, section 4 closes the list and sections 0 to 3 navigate. When
    // viewDidLoad has dropped the newest entry, no row leads to the closing branch.
    if (!d) return;
    // The newest stored entry is the screen now showing.
    if (indexPath.section == ZSettingController::navViewControllers().size() - 1)
        d->closeView();
    else
        d->navigateToIndex(indexPath.section);
}
