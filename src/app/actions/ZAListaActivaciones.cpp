/*
 * Shows leads as table rows whose texts were worked out beforehand, away from drawing. Setting the
 * data source takes a read from it, runs that read and textosDe together on a worker, and ends in
 * mostrarListado, which swaps in the list with its texts and leaves the loading state. Owners can
 * also hand mostrarListado a list they have read themselves. The row count, the height and the
 * cell all test the same pair, estaCalculando_ and an empty list, to choose between one tall
 * placeholder and the activation rows.
 */
#include "app/actions/ZAListaActivaciones.h"
#include "app/common/StoredRowKey.h"

#include "app/actions/AccionReglas.h"
#include "app/actions/AccionTextos.h"
#include "app/actions/ZAccionesConsultas.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "foundation/OwnerGuard.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"

ZAListaActivaciones::ZAListaActivaciones(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {
    tableView()->setSeparatorColor(ZColorSelector::colorForText());
    tableView()->setBackgroundColor(kit::Color::white(1.0, 0.3));
    leidas_.onShown([this](const Leidas& leidas) {
        // The data source hears of the list before the table shows it. It is held weakly, so it
        // may be gone by the time the worker ends.
        if (auto* d = dataSource_.get()) d->activacionesObtenidas(leidas.lista);
        mostrarListado(leidas.lista, leidas.textos);
    });
    // The placeholder goes and the rows shown before stay; the notice over them says the read failed.
    leidas_.onFailed([this] { mostrarListado(leidas_.model().lista, leidas_.model().textos); });
}

void ZAListaActivaciones::setDataSource(ZAListaActivacionesDataSource* dataSource) {
    dataSource_ = dataSource;
    // The loading state is set before the read starts. mostrarListado clears it on each way out: a
    // list shown, a failed read, or no read to run.
    estaCalculando_ = true;
    tableView()->setScrollEnabled(false);
    std::function<mobile::ObjectList<SUP_CMKTLEAD>()> lectura;
    if (dataSource) lectura = dataSource->lecturaActivaciones();
    // The function is empty when there is no data source or when it gave no read. The list then
    // shows as empty at once instead of waiting in the loading state.
    if (!lectura) {
        mostrarListado({}, {});
        return;
    }
    // Read on a worker so that the placeholder shows at once.
    leidas_.load([lectura = std::move(lectura)] {
        auto lista = lectura();
        // The name and address lookups are made for each lead, so they belong on the worker too.
        // They need the list before it is moved into the result.
        auto textos = textosDe(lista);
        return Leidas{std::move(lista), std::move(textos)};
    });
}

void ZAListaActivaciones::mostrarListado(const mobile::ObjectList<SUP_CMKTLEAD>& lista, std::vector<TextosFila> textos,
                                         bool enSuSitio) {
    // The list and its texts change together, because celdaActivaciones uses one row number for
    // both.
    listadoActivaciones_ = lista;
    textos_ = std::move(textos);
    estaCalculando_ = false;
    tableView()->setSeparatorColor(kit::Color::clear());
    tableView()->setScrollEnabled(true);
    if (enSuSitio)
        tableView()->reloadDataInPlace();
    else
        tableView()->reloadData();
}

std::vector<ZAListaActivaciones::TextosFila> ZAListaActivaciones::textosDe(const mobile::ObjectList<SUP_CMKTLEAD>& lista) {
    std::vector<TextosFila> out;
    out.reserve(lista.size());
    for (const auto& lead : lista) {
        // A null lead still adds an entry, with empty texts; skipping it would shift the texts of
        // the rows after it.
        TextosFila t;
        if (lead) {
            const auto nombre = ZAccionesConsultas::nombrePdv(lead->BP_NUMBER());
            // An empty name counts as a missing one.
            t.titulo = (nombre && !nombre->isEmpty()) ? *nombre : textOf(lead->LEAD_DESC());
            const auto estandar = obtenerDireccionEstandar(lead->BP_NUMBER());
            // The unknown-location text stands only for a missing standard address. An address
            // that is found but yields no value leaves the text empty.
            t.direccion = estandar ? obtenerValorDireccion(estandar).value_or(QString()) : AccionTextos::kUbicacionDesconocida;
            t.estado = ZAccionesConsultas::textoEstadoLead(lead->STATUS());
        }
        out.push_back(std::move(t));
    }
    return out;
}

std::shared_ptr<SUP_MIRVOPDV_ADDRESS> ZAListaActivaciones::obtenerDireccionEstandar(const std::optional<std::string>& bpNumber) {
    if (!bpNumber) return nullptr;
    // The loop runs to the end instead of stopping at a match: with matches in second and fourth
    // place, the fourth is returned. An address whose flag is not set never matches, since an
    // empty optional differs from one that holds a value.
    std::shared_ptr<SUP_MIRVOPDV_ADDRESS> estandar;
    for (const auto& d : SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(*bpNumber))
        if (d && d->STANDARDADDRESS() == std::optional<std::string>(AccionTextos::kAddressStandarAddress)) estandar = d;
    return estandar;
}

std::optional<QString> ZAListaActivaciones::obtenerValorDireccion(const std::shared_ptr<SUP_MIRVOPDV_ADDRESS>& d) {
    if (!d) return std::nullopt;
    return AccionReglas::lineaDireccion(d->STREET_TYPE(), d->STREET(), d->NUMBER(), d->CITY());
}

int ZAListaActivaciones::numberOfRowsInSection(kit::TableView*, int) {
    // Loading and empty lists both take one row, which celdaDefault fills. This test must stay the
    // same as the one in cellForRowAtIndexPath, or the table could ask for activation row 0 of an
    // empty list.
    if (estaCalculando_ || listadoActivaciones_.empty()) return 1;
    return static_cast<int>(listadoActivaciones_.size());
}

int ZAListaActivaciones::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return (estaCalculando_ || listadoActivaciones_.empty()) ? kAlturaVacia : kAlturaActivacion;
}

int ZAListaActivaciones::heightForHeaderInSection(kit::TableView*, int) { return 0; }

kit::TableViewCell* ZAListaActivaciones::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (estaCalculando_ || listadoActivaciones_.empty()) return celdaDefault();
    return celdaActivaciones(indexPath);
}

kit::RowKey ZAListaActivaciones::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The placeholder has no key, even when loading is over: in an empty list, row 0 already fails
    // the size check.
    if (estaCalculando_ || indexPath.row < 0 || indexPath.row >= static_cast<int>(listadoActivaciones_.size())) return {};
    const auto& lead = listadoActivaciones_[static_cast<std::size_t>(indexPath.row)];
    return lead ? storedRowKey(QString::fromStdString(lead->LEAD_ID()), *lead) : kit::RowKey();
}

void ZAListaActivaciones::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // A tap only clears the highlight; no screen opens from this list.
    table->deselectRowAtIndexPath(indexPath, true);
}

kit::TableViewCell* ZAListaActivaciones::celdaDefault() {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("IdentificadorCelda"));
    cell->textLabel()->setAlignment(Qt::AlignCenter);
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(25));
    cell->setBackgroundColor(kit::Color::clear());
    kit::LayerStyle::of(cell->contentView())->setCornerRadius(5);
    kit::LayerStyle::of(cell)->setBorderWidth(1);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (estaCalculando_) {
        cell->textLabel()->setText(AccionTextos::kObteniendoActivaciones);
        auto* indicador = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::Gray, cell);
        // The spinner sits at the vertical middle of the 500-high placeholder row: 235 + 30 / 2 =
        // 250.
        indicador->setGeometry(155, 235, 30, 30);
        indicador->startAnimating();
    } else {
        cell->textLabel()->setText(AccionTextos::kNoExistenActivaciones);
    }
    return cell;
}

kit::TableViewCell* ZAListaActivaciones::celdaActivaciones(const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("CeldaActivaciones"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    const auto row = static_cast<std::size_t>(indexPath.row);
    // A null lead or a row without texts gives a bare cell, with neither labels filled nor border.
    if (!listadoActivaciones_.at(row) || row >= textos_.size()) return cell;
    const TextosFila& textos = textos_[row];
    cell->textLabel()->setText(textos.titulo);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(25));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->detailTextLabel()->setText(textos.direccion);
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
    // The cell's own two labels hold the name and the address, so the status gets a third one on
    // the right. It spans 20 to 60 of the row's height of 100.
    auto* estado = new kit::Label(cell);
    estado->setGeometry(450, 20, 200, 40);
    estado->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    estado->setFont(ZColorSelector::fontForTextWithSize(20));
    estado->setTextColor(ZColorSelector::colorForText());
    estado->setText(textos.estado);
    estado->show();
    kit::LayerStyle::of(cell)->setBorder(1, ZColor::greenTervalon());
    return cell;
}
