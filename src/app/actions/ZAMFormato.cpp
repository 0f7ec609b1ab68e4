/*
 * Maps a list of products onto table sections, using the section number directly as the index into
 * the list for both the header and the cell. The data source gives a read function rather than the
 * products themselves; the screen model runs it, and the table reloads when the result is shown.
 * Going back to the master is passed on to the data source.
 */
#include "app/actions/ZAMFormato.h"

#include "app/actions/AccionTextos.h"
#include "app/common/CustomFlatHeader.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/ViewAnimation.h"

ZAMFormato::ZAMFormato(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {
    navigationItem()->setHidesBackButton(true);
    marcas_.onShown([this](const std::vector<MarcaFormato>&) {
        // A data source may be set before the view is loaded, so a read can end with no table to
        // refresh yet.
        if (isViewLoaded()) tableView()->reloadData();
    });
    marcas_.followSynchronizations({"CMKT"});
}

void ZAMFormato::setDatasource(ZAMFormatoDataSource* datasource) {
    datasource_ = datasource;
    // Without a data source an empty list is loaded, which replaces the products of an earlier
    // one.
    if (datasource)
        marcas_.load(datasource->lecturaMarcas());
    else
        marcas_.load([] { return std::vector<MarcaFormato>{}; });
}

void ZAMFormato::setDeActivacion(bool deActivacion) {
    deActivacion_ = deActivacion;
    // True undoes the hiding done in the constructor; false leaves the button as it is.
    if (deActivacion) navigationItem()->setHidesBackButton(false);
}

void ZAMFormato::navegacionDelMaestro() {
    if (auto* d = datasource_.get()) d->navegacionDelMaestro();
}

void ZAMFormato::viewDidLoad() {
    setTitle(AccionTextos::kMarcaFormato);
    tableView()->setBackgroundView(new QWidget());
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setScrollEnabled(true);
    // The transparent header view only keeps a gap of 40 above the first section.
    auto* cabecera = new QWidget();
    cabecera->resize(500, 40);
    kit::ViewAnimation::setAlpha(cabecera, 0);
    tableView()->setTableHeaderView(cabecera);
}

int ZAMFormato::numberOfSections(kit::TableView*) { return static_cast<int>(marcas().size()); }

int ZAMFormato::numberOfRowsInSection(kit::TableView*, int) { return 1; }

int ZAMFormato::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZAMFormato::viewForHeaderInSection(kit::TableView*, int section) {
    auto* header = new CustomFlatHeader();
    header->titleLabel()->setText(marcas().at(static_cast<std::size_t>(section)).descripcion);
    return header;
}

kit::TableViewCell* ZAMFormato::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("CeldaMF"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const MarcaFormato& p = marcas().at(static_cast<std::size_t>(indexPath.section));
    // A product without an id keeps its section and title, over a blank row.
    if (!p.producto.isEmpty()) {
        cell->textLabel()->setText(QString());
        cell->detailTextLabel()->setText(p.producto);
    }
    return cell;
}
