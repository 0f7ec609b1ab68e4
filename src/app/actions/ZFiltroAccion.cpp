/*
 * Drives a sectioned table whose section numbers are positions in AccionReglas::kSeccionesFiltro.
 * A tap on a row computes a new estado_, and the footer methods derive from it which value list
 * hangs unfolded under its row. The pick comes back through elementoSeleccionado, channel changes
 * through addHoreca, removeHoreca and updateSelected, and the brand when its field ends editing.
 * Rows are built anew from the desc texts at each reload, so a change must reach those members
 * before reloadData. criterios gathers the chosen objects, the brand and the channels for the
 * owner.
 */
#include "app/actions/ZFiltroAccion.h"

#include "app/common/ColumnRules.h"

#include "app/actions/AccionTextos.h"
#include "app/actions/ZASelector.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "foundation/OwnerGuard.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/drawing/ViewAnimation.h"

#include <QPointer>

#include <algorithm>

namespace {
namespace FILE_LOCAL {

using Seccion = AccionReglas::SeccionFiltro;

}  // namespace FILE_LOCAL
}  // namespace

ZFiltroAccion::ZFiltroAccion(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {
    tableView()->setSeparatorColor(kit::Color::clear());
    tableView()->setBackgroundColor(kit::Color::clear());
    // The callback is registered before load starts, so the first result already finds
    // listasLeidas in place.
    listas_.onShown([this](const Listas&) { listasLeidas(); });
    listas_.followSynchronizations({"CMKT"});
    listas_.load([] { return leerListas(); });
}

void ZFiltroAccion::viewDidLoad() { tableView()->setScrollEnabled(false); }

// Static, so the read cannot touch members of the form; what it finds reaches them through
// listasLeidas.
ZFiltroAccion::Listas ZFiltroAccion::leerListas() {
    Listas listas;
    listas.tipos = std::make_shared<const mobile::ObjectList<SUP_CMKTACTION_TYPE_CUST>>(SUP_CMKTACTION_TYPE_CUST::findAll());
    listas.estatus =
        std::make_shared<const mobile::ObjectList<SUP_CMKTACTION_STATUS_CUST>>(SUP_CMKTACTION_STATUS_CUST::findAll());
    return listas;
}

namespace {
namespace FILE_LOCAL {

// The row of `lista` with the code `elegida` has, none when the list no longer holds it.
template <class Fila, class Codigo>
std::shared_ptr<Fila> mismaFila(const std::shared_ptr<const mobile::ObjectList<Fila>>& lista,
                                const std::shared_ptr<Fila>& elegida, Codigo codigo) {
    // No earlier choice or no list gives no row. Otherwise the first row with an equal code wins,
    // and the caller gets the object from the new list in place of the old one.
    if (!elegida || !lista) return nullptr;
    for (const auto& fila : *lista)
        if (fila && codigo(*fila) == codigo(*elegida)) return fila;
    return nullptr;
}

}  // namespace FILE_LOCAL
}  // namespace

void ZFiltroAccion::listasLeidas() {
    listasLeidas_ = true;
    // The object and its text change together. When the code is gone from the new list, tipo_
    // becomes null and the text empty, so neither the row nor criterios keeps a type that can no
    // longer be chosen.
    if (tipo_) {
        tipo_ = FILE_LOCAL::mismaFila(listaTipos(), tipo_, [](const auto& t) { return t.ACTION_TYPE(); });
        descTipo_ = tipo_ ? QString::fromStdString(tipo_->TYPE_DESCR()) : QString();
    }
    if (estatus_) {
        estatus_ = FILE_LOCAL::mismaFila(listaEstatus(), estatus_, [](const auto& e) { return e.ACTION_STS_COD(); });
        descEstatus_ = estatus_ ? QString::fromStdString(estatus_->ACTION_STS_DESC()) : QString();
    }
    // The choices above are settled even when there is no view yet; only the drawing is left out.
    if (!isViewLoaded()) return;
    if (!listas_.refreshing()) {
        tableView()->reloadData();
        return;
    }
    // A synchronization's refresh brings the type and status lists only: their rows are drawn again, and the brand
    // being typed below them keeps its field.
    QList<kit::IndexPath> filas;
    // The section numbers are looked up rather than written down, so reordering kSeccionesFiltro
    // does not send the redraw to the wrong rows.
    for (const auto seccion : {AccionReglas::SeccionFiltro::Tipo, AccionReglas::SeccionFiltro::Estatus}) {
        const int s =
            static_cast<int>(std::find(AccionReglas::kSeccionesFiltro.begin(), AccionReglas::kSeccionesFiltro.end(), seccion) -
                             AccionReglas::kSeccionesFiltro.begin());
        for (int r = 0; r < tableView()->numberOfRowsInSection(s); ++r) filas.append(kit::IndexPath::forRow(r, s));
    }
    tableView()->reloadRowsAtIndexPaths(filas, kit::TableViewRowAnimation::None);
}

int ZFiltroAccion::numberOfSections(kit::TableView*) { return static_cast<int>(AccionReglas::kSeccionesFiltro.size()); }

int ZFiltroAccion::numberOfRowsInSection(kit::TableView*, int) { return 1; }

int ZFiltroAccion::heightForHeaderInSection(kit::TableView*, int) { return 0; }

// The footer is the space a value list unfolds into, and 0 keeps it folded. estado_.abierta holds
// one value, so the type and status lists are never open together. A section number without a
// Seccion equals neither case and also gets 0.
int ZFiltroAccion::heightForFooterInSection(kit::TableView*, int section) {
    using S = FILE_LOCAL::Seccion;
    const auto s = AccionReglas::seccionFiltro(section);
    if (s == S::Tipo && tipoSeleccionado()) return 150;
    if (s == S::Estatus && estatusSeleccionado()) return 160;
    return 0;
}

QStringList ZFiltroAccion::entradas(int section) const {
    using S = FILE_LOCAL::Seccion;
    const auto seccion = AccionReglas::seccionFiltro(section);
    QStringList out;
    if (seccion == S::Tipo) {
        // A list that has not arrived yet gives no texts, so the selector would open empty rather
        // than fail.
        if (const auto tipos = listaTipos())
            for (const auto& t : *tipos)
                if (t) out << QString::fromStdString(t->TYPE_DESCR());
    } else if (seccion == S::Estatus) {
        if (const auto estatus = listaEstatus())
            for (const auto& e : *estatus)
                if (e) out << QString::fromStdString(e->ACTION_STS_DESC());
    }
    return out;
}

QWidget* ZFiltroAccion::viewForFooterInSection(kit::TableView*, int section) {
    using S = FILE_LOCAL::Seccion;
    const auto seccion = AccionReglas::seccionFiltro(section);
    // pieSeleccionado_ keeps the last opened section even after its list has folded, so it is not
    // enough by itself: the next check asks estado_ whether that list is still open.
    if (!pieSeleccionado_ || *pieSeleccionado_ != section) return nullptr;
    if ((seccion == S::Tipo && !tipoSeleccionado()) || (seccion == S::Estatus && !estatusSeleccionado())) return nullptr;
    auto* pie = new QWidget();
    pie->resize(350, 150);
    kit::LayerStyle::of(pie)->setBackgroundColor(Qt::black);
    // deleteLater keeps the previous selector alive until control is back in the event loop, so a
    // call of its own that is still running can finish. selector_ then points to the new one.
    if (selector_) selector_->deleteLater();
    selector_ = new ZASelector(kit::TableViewStyle::Plain, this);
    QWidget* lista = selector_->view();
    kit::LayerStyle::of(lista)->setCornerRadius(5);
    kit::LayerStyle::of(lista)->setBorder(1, ZColor::greenTervalon());
    selector_->setDelegado(this);
    const QStringList textos = entradas(section);
    selector_->setElementos(textos);
    // The section number goes along as the selector's fila; elementoSeleccionado turns that value
    // back into a Seccion to know which list the pick belongs to.
    selector_->setFila(section);
    const int h = AccionReglas::alturaSelector(static_cast<int>(textos.size()));
    lista->setParent(pie);
    // A width of 330 at x = 10 leaves 10 on each side of the 350 wide footer.
    lista->setGeometry(10, seccion == S::Tipo ? 15 : 5, 330, h);
    lista->show();
    selector_->tableView()->reloadData();
    return pie;
}

kit::TableViewCell* ZFiltroAccion::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    using S = FILE_LOCAL::Seccion;
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1);
    const auto seccion = AccionReglas::seccionFiltro(indexPath.section);
    // A section number outside the form's sections gets a bare cell, and the optional is not
    // dereferenced.
    if (!seccion) return cell;
    const S s = *seccion;
    // Button rows return early, before the border, fonts and selection style of the value rows are
    // applied.
    if (s == S::Limpiar || s == S::Buscar) {
        cell->setBackgroundColor(kit::Color::clear());
        kit::LayerStyle::of(cell)->setBorderColor(kit::Color::clear());
        ZUIButton* boton = ZColorSelector::createFlatButton(cell);
        boton->setGeometry(5, 5, 340, 35);
        boton->setTitle(s == S::Limpiar ? AccionTextos::kLimpiarFiltros : AccionTextos::kBuscar);
        if (s == S::Limpiar)
            boton->addTarget(this, &ZFiltroAccion::limpiarFiltros, kit::ControlEvent::TouchUpInside);
        else
            boton->addTarget(this, &ZFiltroAccion::buscar, kit::ControlEvent::TouchUpInside);
        boton->show();
        return cell;
    }
    cell->setBackgroundView(CustomCellBackground::withBorderColor(ZColor::greenTervalon()));
    kit::LayerStyle::of(cell)->setBorder(1, ZColor::greenTervalon());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    kit::setTextColor(cell->detailTextLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(15));
    switch (s) {
        case S::Tipo:
            cell->textLabel()->setText(QStringLiteral("Tipo"));
            cell->detailTextLabel()->setText(descTipo_.value_or(QString()));
            cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
            break;
        case S::Estatus:
            cell->textLabel()->setText(QStringLiteral("Estatus"));
            cell->detailTextLabel()->setText(descEstatus_.value_or(QString()));
            cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
            break;
        case S::Marca: {
            cell->textLabel()->setText(QStringLiteral("Marca"));
            // The field of the last built row is the one "Buscar" reads.
            marca_ = new kit::TextField(cell->contentView());
            marca_->setGeometry(0, 0, 340, 40);
            ColumnRules::criterion(*marca_);
            marca_->setDelegate(this);
            marca_->setBackgroundColor(kit::Color::clear());
            marca_->setTextColor(ZColorSelector::colorForText());
            marca_->setFont(ZColorSelector::fontForTextWithSize(15));
            marca_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            marca_->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
            // A rebuilt field starts from descMarca_, so a brand whose editing has ended survives
            // every reload of the table.
            if (descMarca_) marca_->setText(*descMarca_);
            marca_->show();
            break;
        }
        case S::Canal:
            cell->textLabel()->setText(QStringLiteral("Canal"));
            cell->detailTextLabel()->setText(descCanal_.value_or(QString()));
            break;
        // Both sections have returned above; the cases are here so that the switch names each
        // Seccion.
        case S::Limpiar:
        case S::Buscar:
            break;
    }
    return cell;
}

// The state and the popover size computed with it are set together, so the popover fits the list
// that is open.
void ZFiltroAccion::aplicar(const AccionReglas::EstadoFiltro& nuevo) {
    estado_ = nuevo;
    setContentSizeForViewInPopover(nuevo.tamano);
}

void ZFiltroAccion::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    using S = FILE_LOCAL::Seccion;
    table->deselectRowAtIndexPath(indexPath, true);
    const auto s = AccionReglas::seccionFiltro(indexPath.section);
    // The buttons' rows act through their buttons only.
    if (s && *s != S::Limpiar && *s != S::Buscar) {
        const auto nuevo = AccionReglas::tocarFila(estado_, *s);
        // Set only when the tap leaves a list open; viewForFooterInSection needs it to place the
        // selector under this row.
        if (nuevo.abierta != AccionReglas::ListaAbierta::Ninguna) pieSeleccionado_ = indexPath.section;
        aplicar(nuevo);
    }
    if (s == S::Marca && marca_) marca_->becomeFirstResponder();
    if (s == S::Canal) {
        // The horeca list starts from the channels chosen so far. It passes to the owner with the
        // call; with no owner nobody would take it, so it is deleted here.
        auto* horeca = new PVHorecaFilter(std::nullopt, listaCanales_);
        horeca->setDelegate(this);
        if (auto* d = delegado_.get())
            d->mostrarFiltroCanalHoreca(horeca);
        else
            delete horeca;
    }
    kit::TableView* tabla = tableView();
    // The empty update pair changes no rows; the new footer heights come from estado_, already set
    // above. The completion runs after the half second, when the form may be gone, hence the guard
    // on this.
    kit::ViewAnimation::animate(
        0.5,
        [tabla] {
            tabla->beginUpdates();
            tabla->endUpdates();
        },
        foundation::guard(this, [this](bool) { tableView()->reloadData(); }));
}

void ZFiltroAccion::elementoSeleccionado(int indice, int fila) {
    using S = FILE_LOCAL::Seccion;
    const auto seccion = AccionReglas::seccionFiltro(fila);
    if (seccion == S::Tipo) {
        // The index is checked against the list as it is now, which a synchronization may have
        // replaced since the selector was filled. With 4 types, index 4 is refused and the earlier
        // choice stays.
        if (const auto tipos = listaTipos(); tipos && indice >= 0 && indice < static_cast<int>(tipos->size())) {
            tipo_ = tipos->at(static_cast<std::size_t>(indice));
            descTipo_ = tipo_ ? QString::fromStdString(tipo_->TYPE_DESCR()) : QString();
        }
    } else if (seccion == S::Estatus) {
        if (const auto estatus = listaEstatus(); estatus && indice >= 0 && indice < static_cast<int>(estatus->size())) {
            estatus_ = estatus->at(static_cast<std::size_t>(indice));
            descEstatus_ = estatus_ ? QString::fromStdString(estatus_->ACTION_STS_DESC()) : QString();
        }
    }
    aplicar(AccionReglas::elegir(estado_));
    tableView()->beginUpdates();
    tableView()->endUpdates();
    tableView()->reloadData();
}

// Only the list changes here and in removeHoreca; the row's text and the table wait for
// updateSelected.
void ZFiltroAccion::addHoreca(const PVFilterForm::Channel& channel) {
    if (!listaCanales_) listaCanales_.emplace();
    listaCanales_->push_back(channel);
}

// An emptied list stays set instead of going back to nullopt. Two channels added and both removed
// leave a size of 0, which updateSelected writes as "0" and criterios reads as no channel
// criterion.
void ZFiltroAccion::removeHoreca(const PVFilterForm::Channel& channel) {
    // By code: the horeca list hands over rows it read anew, also for channels chosen in an earlier opening.
    if (listaCanales_) std::erase_if(*listaCanales_, [&](const auto& c) { return c.code == channel.code; });
}

void ZFiltroAccion::updateSelected() {
    if (!listaCanales_) return;
    descCanal_ = QString::number(listaCanales_->size());
    tableView()->reloadData();
}

// Giving up the focus ends the editing, which is what stores the brand through
// textFieldDidEndEditing.
bool ZFiltroAccion::textFieldShouldReturn(kit::TextField* field) {
    field->resignFirstResponder();
    return false;
}

void ZFiltroAccion::textFieldDidEndEditing(kit::TextField* field) { descMarca_ = field->text(); }

void ZFiltroAccion::limpiarFiltros() {
    estado_.abierta = AccionReglas::ListaAbierta::Ninguna;
    descEstatus_ = QString();
    descTipo_ = QString();
    descMarca_ = QString();
    descCanal_ = QString();
    tableView()->reloadData();
    if (auto* d = delegado_.get()) d->limpiarFiltrosDelegado();
}

ZFiltroAccionCriterios ZFiltroAccion::criterios() const {
    ZFiltroAccionCriterios c;
    c.tipo = tipo_;
    c.marca = descMarca_;
    // The channels go along only once updateSelected has written a count other than "0"; until its
    // first call descCanal_ is unset and they stay out.
    if (descCanal_ && *descCanal_ != QStringLiteral("0") && listaCanales_) c.canales = listaCanales_;
    c.estatus = estatus_;
    return c;
}

void ZFiltroAccion::buscar() {
    // This must come before criterios: ending the edit copies the typed brand into descMarca_, and
    // a search started while still typing would otherwise miss it.
    if (marca_) marca_->resignFirstResponder();
    const ZFiltroAccionCriterios c = criterios();
    if (auto* d = delegado_.get()) d->buscarCon(c);
}
