/*
 * Loads the marketing actions with their status and type texts in one read, narrows them in two
 * steps and shows them as table rows. obtenerAcciones starts the read with the filter in force,
 * accionesLeidas stores its result, and mostrarAcciones derives the visible list acciones_ from
 * base_ and the search text. Typing narrows lists already in memory, while applying a filter goes
 * through a new read. A tapped row goes to the action detail, which calls back through
 * navegacionHaciaAgrupacion to open a grouping in both columns. The flag navegacionDelante_ tells
 * that step forward from a return to the menu.
 */
#include "app/actions/ZAccionPrincipal.h"
#include "app/common/StoredRowKey.h"

#include "app/actions/AccionTextos.h"
#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZAccionesConsultas.h"
#include "app/actions/ZCeldaAccionCell.h"
#include "app/actions/ZFiltroAccion.h"
#include "app/common/OptionalText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/pdvfilters/PVHorecaFilter.h"
#include "foundation/NotificationCenter.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/TextField.h"
#include "kit/controls/Toolbar.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/drawing/ViewAnimation.h"

#include <QImage>

namespace {
namespace FILE_LOCAL {

// Gives the first non-null row the predicate accepts, or null when there is none; with duplicate
// codes the earlier row wins. Callers must name T explicitly, because a lambda is not a
// std::function and T cannot be deduced from it.
template <class T>
std::shared_ptr<T> primeroCon(const mobile::ObjectList<T>& filas, const std::function<bool(const T&)>& es) {
    for (const auto& f : filas)
        if (f && es(*f)) return f;
    return nullptr;
}

}  // namespace FILE_LOCAL
}  // namespace

ZAccionPrincipal::ZAccionPrincipal(ZAccionDetalle* detalle, QObject* parent) : kit::ViewController(parent), detalle_(detalle) {
    if (detalle) detalle->setDelegado(this);
    // The callbacks are in place before viewDidLoad asks for the first read, so no result can land
    // without a receiver.
    lectura_.onShown([this](const AccionesLeidas& leidas) { accionesLeidas(leidas); });
    // A failed read ends the loading; the list keeps the actions it showed (none before a first read), under the
    // notice of the failure.
    lectura_.onFailed([this] {
        // Cleared before the redraw, because celdaDefault picks its text by this flag: after a
        // failed first read the empty list says there are no actions instead of still loading.
        estaCalculando_ = false;
        mostrarAcciones(true);
        foundation::NotificationCenter::defaultCenter().post(AccionTextos::kOnAccionesEnd, nullptr);
    });
    lectura_.followSynchronizations({"CMKT"});
}

void ZAccionPrincipal::viewDidLoad() {
    creacionBarraBusqueda();
    // The table does not exist yet at this point. That is fine because mostrarAcciones stores the
    // list first and skips the reload while contenedor_ is null; the table then picks the list up
    // from its data source.
    obtenerAcciones();
    creacionContenedor();
    view()->setAutoFillBackground(false);
}

void ZAccionPrincipal::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    // Back from a grouping's compact copy, the next departure counts as backwards again unless
    // another grouping is opened.
    navegacionDelante_ = false;
    setTitle(AccionTextos::kMisAcciones);
}

void ZAccionPrincipal::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    navegacionAtrasDetalle();
    setTitle(AccionTextos::kAtras);
}

void ZAccionPrincipal::navegacionAtrasDetalle() {
    // Opening a grouping also makes this list disappear, but then the detail column must keep the
    // action detail under the grouping's screen.
    if (navegacionDelante_) return;
    // Leaving backwards, to the menu: the action detail leaves the detail column with this list.
    kit::SplitViewController* split = splitViewController();
    auto* detalle = split ? qobject_cast<kit::NavigationController*>(split->detailViewController()) : nullptr;
    // The bottom screen of the detail column is never popped: with two screens one goes, with one
    // nothing happens.
    if (detalle && detalle->viewControllers().size() > 1) detalle->popViewController(true);
}

// --- loading ---------------------------------------------------------------------------------------------------------

void ZAccionPrincipal::obtenerAcciones() {
    // Rows already shown stay during a new read; the flag changes only the text of the placeholder
    // row.
    estaCalculando_ = true;
    // obtenerAcciones runs again for each filter change, so the observer is registered once; a
    // second registration would redraw the table twice for one notification.
    if (!observador_.isActive())
        observador_ = foundation::NotificationCenter::defaultCenter().addObserver(
            AccionTextos::kOnAccionesEnd, nullptr, this, [this](const foundation::Notification&) { actualizarAcciones(); });
    // The criteria go with the read, so that a synchronization's read again filters as the user asked.
    lectura_.load(lecturaCon(criterios_));
}

ScreenModel<ZAccionPrincipal::AccionesLeidas>::Read ZAccionPrincipal::lecturaCon(
    std::optional<ZAccionesConsultas::Criterios> criterios) {
    // The criteria are captured by value and no member is touched, so the read can run on the
    // worker while the user changes criterios_ on this screen.
    return [criterios] {
        AccionesLeidas leidas{ZAccionesConsultas::accionesPorFecha(), std::nullopt, SUP_CMKTACTION_STATUS_CUST::findAll(),
                              SUP_CMKTACTION_TYPE_CUST::findAll()};
        if (criterios) leidas.filtradas = ZAccionesConsultas::filtrar(*criterios);
        return leidas;
    };
}

void ZAccionPrincipal::accionesLeidas(const AccionesLeidas& leidas) {
    todas_ = leidas.acciones;
    // A filter that matched nothing yields an empty list, not an absent one, so value_or keeps it
    // empty; every action is used only when the read carried no filter.
    base_ = leidas.filtradas.value_or(leidas.acciones);
    // The code texts must be stored before mostrarAcciones, since the cells it causes to be drawn
    // look their status and type up in these lists.
    datosEstatus_ = leidas.estatus;
    datosTipo_ = leidas.tipos;
    estaCalculando_ = false;
    mostrarAcciones(lectura_.refreshing());
    foundation::NotificationCenter::defaultCenter().post(AccionTextos::kOnAccionesEnd, nullptr);
}

void ZAccionPrincipal::mostrarAcciones(bool enSuSitio) {
    mobile::ObjectList<SUP_CMKTACTION> quedan;
    // Null entries are dropped here, and matching ignores case anywhere in the description:
    // searching "ver" keeps "Promo Verano". Starting from base_ each time, not from acciones_,
    // lets a shortened text bring rows back.
    for (const auto& a : base_)
        if (a && (busqueda_.isEmpty() || textOf(a->DESCRIPTION()).contains(busqueda_, Qt::CaseInsensitive))) quedan.push_back(a);
    acciones_ = std::move(quedan);
    if (!contenedor_) return;
    if (enSuSitio)
        contenedor_->reloadDataInPlace();
    else
        contenedor_->reloadData();
}

void ZAccionPrincipal::actualizarAcciones() {
    // The rows drawn again as they stand: the action the user marked and the place in the list stay.
    if (contenedor_) contenedor_->reloadDataInPlace();
}

// --- building ---------------------------------------------------------------------------------------------------------

void ZAccionPrincipal::creacionBarraBusqueda() {
    auto* contenedor = new QWidget(view());
    contenedor->setGeometry(0, 0, 320, 51);
    barra_ = new kit::Toolbar(contenedor);
    barra_->setGeometry(0, 0, 320, 51);
    barra_->setTintColor(ZColorSelector::colorForTitles());
    botonFiltros_ = new kit::BarButtonItem(
        AccionTextos::kFilterText, kit::BarButtonItem::Style::Bordered, [this] { mostrarFiltros(); }, this);
    auto* espacio = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::FlexibleSpace, {}, this);
    barra_->setItems({botonFiltros_, espacio});
    barraBusqueda_ = new kit::SearchBar(contenedor);
    // The field starts at 100 and is 220 wide, which ends it at the column's 320 and leaves the
    // first 100 to the filter button.
    barraBusqueda_->setGeometry(100, 1, 220, 51);
    barraBusqueda_->setDelegate(this);
    barraBusqueda_->setTintColor(ZColorSelector::colorForTitles());
    // Only the field shows: the bar's own background is see-through over the toolbar.
    QImage transparente(barraBusqueda_->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage of this kind holds uninitialized pixels, so the fill is required. The image
    // takes the bar's size, hence it comes after setGeometry.
    transparente.fill(Qt::transparent);
    barraBusqueda_->setBackgroundImage(transparente);
    contenedor->show();
}

void ZAccionPrincipal::creacionContenedor() {
    // The list fills the column under the bar, however tall the column is.
    contenedor_ = new kit::TableView(QRect(0, 51, 320, std::max(0, view()->height() - 51)), kit::TableViewStyle::Plain, view());
    kit::Autoresizing::setMask(contenedor_, kit::AutoresizingFlag::FlexibleHeight);
    contenedor_->setDataSource(this);
    contenedor_->setDelegate(this);
    contenedor_->setSeparatorColor(kit::Color::clear());
    contenedor_->setBackgroundColor(kit::Color::clear());
    contenedor_->show();
}

// --- table -----------------------------------------------------------------------------------------------------------

int ZAccionPrincipal::numberOfRowsInSection(kit::TableView*, int) {
    // With no actions there is still one row, the placeholder that celdaDefault draws. The height,
    // cell, key and tap methods test the same hayAcciones, and must keep agreeing with this count.
    return hayAcciones() ? static_cast<int>(acciones_->size()) : 1;
}

int ZAccionPrincipal::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return hayAcciones() ? kAlturaAccion : kAlturaVacia;
}

kit::TableViewCell* ZAccionPrincipal::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return hayAcciones() ? celdaAcciones(indexPath) : celdaDefault();
}

kit::TableViewCell* ZAccionPrincipal::celdaDefault() {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("IdentificadorCelda"));
    cell->textLabel()->setAlignment(Qt::AlignCenter);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(25));
    kit::setTextColor(cell->textLabel(), Qt::white);
    kit::ViewAnimation::setAlpha(cell->contentView(), 0.6);
    kit::LayerStyle::of(cell->contentView())->setBackgroundColor(ZColor::lightGray());
    kit::LayerStyle::of(cell->contentView())->setCornerRadius(5);
    kit::LayerStyle::of(cell)->setBorderWidth(1);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    if (estaCalculando_) {
        cell->textLabel()->setText(AccionTextos::kObteniendoAcciones);
        auto* indicador = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::Gray, cell);
        // Centred vertically in the placeholder row: 325 plus half of its 20 is 335, half of
        // kAlturaVacia.
        indicador->setGeometry(25, 325, 20, 20);
        indicador->startAnimating();
    } else {
        cell->textLabel()->setText(AccionTextos::kNoExistenAcciones);
    }
    return cell;
}

kit::TableViewCell* ZAccionPrincipal::celdaAcciones(const kit::IndexPath& indexPath) {
    auto* cell = new ZCeldaAccionCell(kit::TableViewCellStyle::Default, QStringLiteral("IdentificadorCelda"));
    kit::LayerStyle::of(cell)->setBorder(1, Qt::black);
    // at() throws on a row outside the list, so acciones_ must not change without a reload of the
    // table after it.
    const auto& accion = acciones_->at(static_cast<std::size_t>(indexPath.row));
    if (accion) {
        cell->setNombre(optionalText(accion->DESCRIPTION()));
        cell->setEstatus(obtenerDescripcionParaEstado(accion->STATUS()));
        cell->setTipo(obtenerDescripcionParaTipo(accion->ACTION_TYPE()));
        cell->setIntervaloFecha(accion->PLANNED_START_DATE(), accion->PLANNED_END_DATE());
    }
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    return cell;
}

kit::RowKey ZAccionPrincipal::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The placeholder row and rows outside the list get an empty key, so they are not tied to an
    // action.
    if (!hayAcciones() || indexPath.row < 0 || indexPath.row >= static_cast<int>(acciones_->size())) return {};
    const auto& accion = acciones_->at(static_cast<std::size_t>(indexPath.row));
    return accion ? storedRowKey(QString::fromStdString(accion->ACTION_ID()), *accion) : kit::RowKey();
}

void ZAccionPrincipal::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // The keyboard focus is given up before the check, so a tap on the placeholder row also ends
    // the typing.
    if (barraBusqueda_) barraBusqueda_->resignFirstResponder();
    if (!hayAcciones()) return;
    table->deselectRowAtIndexPath(indexPath, true);
    const auto& accion = acciones_->at(static_cast<std::size_t>(indexPath.row));
    if (accion && detalle_) detalle_->mostrarDetalleAccion(QString::fromStdString(accion->ACTION_ID()));
}

// --- code texts ------------------------------------------------------------------------------------------------------

QString ZAccionPrincipal::obtenerDescripcionParaEstado(const std::optional<std::string>& codigo) {
    // An action without a code, or with one the table of statuses lacks, gets an empty text. The
    // type lookup below follows the same rule.
    const auto fila = FILE_LOCAL::primeroCon<SUP_CMKTACTION_STATUS_CUST>(
        datosEstatus_, [&](const auto& f) { return codigo && f.ACTION_STS_COD() == *codigo; });
    return fila ? QString::fromStdString(fila->ACTION_STS_DESC()) : QString();
}

QString ZAccionPrincipal::obtenerDescripcionParaTipo(const std::optional<std::string>& codigo) {
    const auto fila = FILE_LOCAL::primeroCon<SUP_CMKTACTION_TYPE_CUST>(
        datosTipo_, [&](const auto& f) { return codigo && f.ACTION_TYPE() == *codigo; });
    return fila ? QString::fromStdString(fila->TYPE_DESCR()) : QString();
}

// --- search and filter -------------------------------------------------------------------------------------------------

void ZAccionPrincipal::textDidChange(kit::SearchBar*, const QString& text) { busquedaRapidaPorNombre(text); }

void ZAccionPrincipal::busquedaRapidaPorNombre(const QString& texto) {
    busqueda_ = texto;
    // With a filter in force, emptying the text drops the filter too; going from "ver" to "ve"
    // keeps it and only narrows base_ again.
    if (texto.isEmpty() && criterios_) {
        // Only an empty text brings back every action: the filter goes with it, for the reads to come too.
        criterios_.reset();
        base_ = todas_;
        // A filtered read still on its way must not bring the filter back when it lands.
        if (lectura_.loading())
            obtenerAcciones();
        else
            lectura_.setRead(lecturaCon(std::nullopt));
    }
    // Before the first read there is nothing to narrow: the read narrows by the text when it lands.
    if (lectura_.held()) mostrarAcciones();
}

void ZAccionPrincipal::mostrarFiltros() {
    // A second tap while the popover is open leaves the form and what was chosen in it alone.
    if (filtros_ && filtros_->isPopoverVisible()) return;
    auto* form = new ZFiltroAccion(kit::TableViewStyle::Plain);
    form->setContentSizeForViewInPopover(AccionReglas::kTamanoCerrado);
    form->setDelegado(this);
    if (filtros_)
        filtros_->setContentViewController(form);
    else
        filtros_ = new kit::PopoverController(form, this);
    if (filtros_->isPopoverVisible()) return;
    if (QWidget* boton = barra_ ? barra_->viewForItem(botonFiltros_) : nullptr)
        filtros_->presentPopoverFromRect(boton->rect(), boton, kit::PopoverController::ArrowDirection::Up, true);
    else
        filtros_->presentPopoverFromBarButtonItem(botonFiltros_, kit::PopoverController::ArrowDirection::Up, true);
}

void ZAccionPrincipal::buscarCon(const ZFiltroAccionCriterios& criterios) {
    if (filtros_) filtros_->dismissPopover(true);
    ZAccionesConsultas::Criterios c;
    if (criterios.tipo) c.tipo = criterios.tipo->ACTION_TYPE();
    if (criterios.estatus) c.estado = criterios.estatus->ACTION_STS_COD();
    c.marca = criterios.marca;
    if (criterios.canales) {
        std::vector<QString> codigos;
        // Only the channel codes go into the criteria; an absent channel choice stays absent and
        // is not turned into an empty list.
        for (const auto& canal : *criterios.canales) codigos.push_back(canal.code);
        c.canales = std::move(codigos);
    }
    // No criterion leaves the list as it is.
    if (c.vacios()) return;
    // The new criteria replace the old ones as a whole, they are not merged. The searched text is
    // untouched and goes on narrowing the filtered list when it arrives.
    criterios_ = std::move(c);
    obtenerAcciones();
}

void ZAccionPrincipal::limpiarFiltrosDelegado() {
    if (filtros_) filtros_->dismissPopover(true);
    // Reset before the bar's text is emptied, so that a text change reported by the bar would find
    // no filter and start no read of its own.
    criterios_.reset();
    // Every criterion goes, the text searched too: the whole list comes back.
    if (barraBusqueda_) barraBusqueda_->setText(QString());
    busqueda_.clear();
    acciones_.reset();
    obtenerAcciones();
    // Reloads after obtenerAcciones has set estaCalculando_: with acciones_ reset the table falls
    // to its placeholder row, which then says the actions are being fetched rather than that none
    // exist.
    if (contenedor_) contenedor_->reloadData();
}

// Presents the channel filter from this screen as a form sheet; filtros_ is not touched here, and
// a null filter is ignored.
void ZAccionPrincipal::mostrarFiltroCanalHoreca(PVHorecaFilter* filtro) {
    if (!filtro) return;
    filtro->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    filtro->setModalTransitionStyle(kit::ModalTransitionStyle::CrossDissolve);
    presentViewController(filtro, true);
    filtro->setPreferredContentSize(QSize(320, 700));
}

// --- groupings ---------------------------------------------------------------------------------------------------------

void ZAccionPrincipal::navegacionHaciaAgrupacion(const kit::IndexPath& indexPath, const QString& actionId,
                                                 kit::NavigationController* cDetalle) {
    auto* copia = new ZAccionDetalle();
    copia->mostrarPrincipalAccion(actionId);
    copia->cDetalle(cDetalle);
    // Must be set before the push below: the push makes this list disappear, and viewWillDisappear
    // would otherwise pop the action detail from the detail column.
    navegacionDelante_ = true;
    copia->marcarAgrupacion(indexPath);
    if (kit::NavigationController* menu = navigationController()) {
        if (menu->isViewLoaded()) kit::ViewTransition::fade(menu->view(), 0.3);
        menu->pushViewController(copia, true);
    }
    // Every grouping opens its own screen, for a new action as for an old one: the compact copy marks the
    // tapped grouping, so a grouping left unopened here could not be opened from it either.
    kit::ViewController* pantalla = copia->pantallaAgrupacion(indexPath);
    // Without a detail column to push to, the screen just built has no taker and is deleted here;
    // deleting null, for a path that names no grouping, does nothing. The compact copy stays in
    // the menu column in both cases.
    if (!pantalla || !cDetalle) {
        delete pantalla;
        return;
    }
    if (cDetalle->isViewLoaded()) kit::ViewTransition::fade(cDetalle->view(), 0.3);
    cDetalle->pushViewController(pantalla, false);
}
