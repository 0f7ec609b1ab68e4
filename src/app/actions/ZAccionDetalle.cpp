/*
 * Shows one action as a header row and a groupings row, and supplies the data for the screens that
 * the groupings open. The three ways in set claveAccion_, start the header's read and redraw the
 * table; the header stays empty until the model holds that same key. The flag esDetalle_ and the
 * delegate decide where a tap on a grouping leads: to the delegate, onto this screen's own
 * navigation stack, or onto the one in nuevoDetalle_. The reads given to those screens carry a
 * copy of the key and do not reach back into this object.
 */
#include "app/actions/ZAccionDetalle.h"

#include "app/actions/AccionReglas.h"
#include "app/actions/AccionTextos.h"
#include "app/actions/ZAComentario.h"
#include "app/actions/ZAEstado.h"
#include "app/actions/ZAMFormato.h"
#include "app/actions/ZAccionesConsultas.h"
#include "app/actions/ZAgrupAccion.h"
#include "app/actions/ZCabeceraAccion.h"
#include "app/common/RowOrder.h"
#include "app/common/StoredText.h"
#include "app/shell/HiddenColumnMenu.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTransition.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/ViewAnimation.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTACTION_COMMENTS_DATA.h"

ZAccionDetalle::ZAccionDetalle(QObject* parent) : kit::TableViewController(kit::TableViewStyle::Plain, parent) {
    cabeceraLeida_.onShown([this](const AccionCabecera& leida) {
        if (!isViewLoaded()) return;
        // A synchronization's refresh of the same action updates its header where it stands: the groupings below it
        // and the place the user scrolled to stay. Only a header of another height lays the rows out again.
        if (cabeceraLeida_.refreshing() && cabecera_ && cabecera_->accion().canales.size() == leida.canales.size()) {
            // The channel counts are compared because heightForRowAtIndexPath works out the
            // header's height from them.
            cabecera_->mostrar(leida);
            return;
        }
        tableView()->reloadData();
    });
    // The action and its quota come from the marketing package, its channels' names from the main one.
    cabeceraLeida_.followSynchronizations({"CMKT", "MIRVO"});
}

void ZAccionDetalle::leerCabecera() {
    if (!claveAccion_) return;
    // The key is copied into the read, so choosing another action meanwhile does not change which
    // one is being read.
    cabeceraLeida_.load([clave = *claveAccion_] { return AccionCabecera::leer(clave); });
}

bool ZAccionDetalle::leida() const {
    // The model can still hold the previous action: with A held and B just chosen, this is false
    // until B's header arrives.
    return claveAccion_ && cabeceraLeida_.held() && cabeceraLeida_.model().clave == *claveAccion_;
}

void ZAccionDetalle::viewDidLoad() {
    tableView()->setBackgroundColor(kit::Color::clear());
    tableView()->setSeparatorColor(kit::Color::clear());
    setTitle(AccionTextos::kInformacionAccion);
}

void ZAccionDetalle::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    // Held upright the action list stands in the hidden menu column: without this button the screen is a dead end.
    navigationItem()->setRightBarButtonItem(HiddenColumnMenu::item(this));
    // navegacionDesdeActivacion sets esDetalle_ as well but wants the back button shown, so this
    // test must come before the one that hides it.
    if (navegacionActivacion_) return;
    if (esDetalle_ || !claveAccion_) mostrarBotonAtras(false);
}

void ZAccionDetalle::viewWillDisappear(bool animated) {
    kit::TableViewController::viewWillDisappear(animated);
    // The compact copy going back to the action list takes the grouping screen away with it (not the full
    // detail, when the grouping opened nothing).
    if (esDetalle_ || !claveAccion_ || !nuevoDetalle_) return;
    kit::ViewController* arriba = nuevoDetalle_->topViewController();
    // Another action detail on top means that no grouping is open, and a stack of one has nothing
    // to go back to.
    if (arriba && !qobject_cast<ZAccionDetalle*>(arriba) && nuevoDetalle_->viewControllers().size() > 1)
        nuevoDetalle_->popViewController(true);
}

void ZAccionDetalle::mostrarBotonAtras(bool mostrar) { navigationItem()->setHidesBackButton(!mostrar); }

void ZAccionDetalle::mostrarDetalleAccion(const QString& actionId) {
    mostrarBotonAtras(false);
    claveAccion_ = actionId;
    esDetalle_ = true;
    leerCabecera();
    QWidget* tabla = tableView();
    kit::ViewAnimation::animate(0.5, 0, kit::ViewAnimation::Curve::EaseOut, [tabla] { kit::ViewAnimation::setAlpha(tabla, 0); });
    // The reload does not wait for the new header. If its read is not in yet, the former action's
    // header goes and the row stays empty until the read arrives and reloads the table.
    tableView()->reloadData();
    tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 0), kit::TableViewScrollPosition::Top, false);
    kit::ViewAnimation::animate(0.5, 0, kit::ViewAnimation::Curve::EaseOut, [tabla] { kit::ViewAnimation::setAlpha(tabla, 1); });
}

// Shows the compact form: the header's height is asked for with a channel count of 0, a gap stands
// above the rows, and without a delegate the groupings open in nuevoDetalle_.
void ZAccionDetalle::mostrarPrincipalAccion(const QString& actionId) {
    mostrarBotonAtras(true);
    claveAccion_ = actionId;
    esDetalle_ = false;
    leerCabecera();
    if (isViewLoaded()) tableView()->reloadData();
}

void ZAccionDetalle::navegacionDesdeActivacion(const QString& actionId) {
    // Without a delegate, navegacionAIndex pushes the grouping's screen itself.
    delegado_ = nullptr;
    esDetalle_ = true;
    navegacionActivacion_ = true;
    claveAccion_ = actionId;
    leerCabecera();
    mostrarBotonAtras(true);
    if (isViewLoaded()) tableView()->reloadData();
}

void ZAccionDetalle::navegacionDelMaestro() {
    // Index 1 is the second screen of the stack; a stack of one stays as it is.
    if (kit::NavigationController* nav = navigationController())
        if (nav->viewControllers().size() > 1) nav->popToIndex(1, true);
}

// --- table -----------------------------------------------------------------------------------------------------------

int ZAccionDetalle::numberOfRowsInSection(kit::TableView*, int) { return rows::count(kFilas); }

int ZAccionDetalle::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto fila = rows::at(kFilas, indexPath.row);
    // Only the full detail counts channels. Until the header is read it counts 0, and the reload
    // on arrival asks for the height again.
    if (fila == Fila::Cabecera)
        return AccionReglas::alturaCabecera(esDetalle_,
                                            esDetalle_ && leida() ? static_cast<int>(cabeceraLeida().canales.size()) : 0);
    if (fila == Fila::Agrupaciones) return kAlturaAgrupaciones;
    return 0;
}

int ZAccionDetalle::heightForHeaderInSection(kit::TableView*, int) { return esDetalle_ ? 0 : 80; }

QWidget* ZAccionDetalle::viewForHeaderInSection(kit::TableView*, int) {
    auto* vista = new QWidget();
    vista->resize(350, 50);
    return vista;
}

kit::TableViewCell* ZAccionDetalle::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("IdentificadorCelda"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(kit::Color::clear());
    if (!claveAccion_) return cell;
    // The height comes from the method the table itself asks, so the embedded view fills its row
    // exactly.
    const QRect marco(0, 0, table->viewport()->width(), heightForRowAtIndexPath(table, indexPath));
    const auto fila = rows::at(kFilas, indexPath.row);
    if (fila == Fila::Cabecera) {
        // Each reload builds a new header controller. The old one has this screen as its parent
        // and would otherwise stay alive as long as the screen does.
        if (cabecera_) cabecera_->deleteLater();
        // Until the action shown is read its header row stays empty, rather than show another action's.
        if (!leida()) return cell;
        cabecera_ = new ZCabeceraAccion(kit::TableViewStyle::Grouped, cabeceraLeida(), this);
        cabecera_->setDelegado(this);
        cabecera_->view()->setParent(cell->contentView());
        cabecera_->view()->setGeometry(marco);
        // In Qt, setParent hides a widget, so the view has to be shown again after moving into the
        // cell.
        cabecera_->view()->show();
        cabecera_->tableView()->reloadData();
    } else if (fila == Fila::Agrupaciones) {
        // deleteLater keeps the old list alive until the event loop runs. That matters when a tap
        // in that list led here, since navegacionAIndex ends in a reload.
        if (agrupacion_) agrupacion_->deleteLater();
        agrupacion_ = new ZAgrupAccion(kit::TableViewStyle::Grouped, this);
        agrupacion_->view()->setParent(cell->contentView());
        agrupacion_->view()->setGeometry(marco);
        agrupacion_->setDelegate(this);
        // The new list knows nothing of an earlier choice, so the mark is put back before it is
        // drawn.
        if (agrupacionMarcada_) agrupacion_->seleccionada(*agrupacionMarcada_);
        agrupacion_->view()->show();
        agrupacion_->tableView()->reloadData();
    }
    return cell;
}

// --- groupings -------------------------------------------------------------------------------------------------------

kit::ViewController* ZAccionDetalle::pantallaAgrupacion(ZAgrupAccion::Agrupacion agrupacion) {
    using A = ZAgrupAccion::Agrupacion;
    // The screens are made without a parent, so the caller has to push the result or delete it.
    switch (agrupacion) {
        case A::MarcaFormato: {
            auto* formato = new ZAMFormato(kit::TableViewStyle::Grouped);
            formato->setDatasource(this);
            return formato;
        }
        case A::Estatus: {
            auto* estado = new ZAEstado();
            estado->setDataSource(this);
            return estado;
        }
        case A::Comentario: {
            auto* comentario = new ZAComentario();
            comentario->setDelegado(this);
            return comentario;
        }
    }
    return nullptr;
}

kit::ViewController* ZAccionDetalle::pantallaAgrupacion(const kit::IndexPath& indexPath) {
    const auto agrupacion = ZAgrupAccion::agrupacionEn(indexPath);
    // An index path that stands for no grouping gives null, which navegacionAIndex tests before it
    // pushes.
    return agrupacion ? pantallaAgrupacion(*agrupacion) : nullptr;
}

void ZAccionDetalle::navegacionAIndex(const kit::IndexPath& indexPath) {
    // A delegate takes over the tap entirely: with one set, no screen is pushed here, and in the
    // compact form or without a key nothing happens.
    if (auto* d = delegado_.get()) {
        if (esDetalle_ && claveAccion_) d->navegacionHaciaAgrupacion(indexPath, *claveAccion_, navigationController());
        return;
    }
    if (esDetalle_) {
        kit::ViewController* pantalla = pantallaAgrupacion(indexPath);
        if (!pantalla) return;
        // At most one of the three casts succeeds. The flag is set before the push; for ZAMFormato
        // it brings back the back button that its constructor hid.
        if (auto* f = qobject_cast<ZAMFormato*>(pantalla)) f->setDeActivacion(true);
        if (auto* e = qobject_cast<ZAEstado*>(pantalla)) e->setDeActivacion(true);
        if (auto* c = qobject_cast<ZAComentario*>(pantalla)) c->setDeActivacion(true);
        kit::NavigationController* nav = navigationController();
        if (!nav) {
            // With no stack to take it, the new screen has no owner and is deleted here.
            delete pantalla;
            return;
        }
        if (nav->isViewLoaded()) kit::ViewTransition::fade(nav->view(), 0.3);
        nav->pushViewController(pantalla, false);
        return;
    }
    if (!nuevoDetalle_) return;
    // Cutting the stack back to two screens first makes groupings replace one another instead of
    // piling up: a stack of three drops to two and grows to three again with the new screen.
    if (nuevoDetalle_->viewControllers().size() > 1) nuevoDetalle_->popToIndex(1, false);
    kit::ViewController* pantalla = pantallaAgrupacion(indexPath);
    if (!pantalla) return;
    if (nuevoDetalle_->isViewLoaded()) kit::ViewTransition::fade(nuevoDetalle_->view(), 0.3);
    nuevoDetalle_->pushViewController(pantalla, false);
    // The mark is kept only once the screen is pushed. The reload then builds a grouping list that
    // shows it.
    agrupacionMarcada_ = indexPath;
    tableView()->reloadData();
}

// --- data ------------------------------------------------------------------------------------------------------------

std::function<std::vector<MarcaFormato>()> ZAccionDetalle::lecturaMarcas() const {
    // The read runs off the main thread, so it works on its own copy of the key. Without a key, or
    // when no action is found, it returns an empty list.
    return [clave = claveAccion_] {
        std::vector<MarcaFormato> marcas;
        const auto accion = clave ? SUP_CMKTACTION::findByPrimaryKey(clave->toStdString()) : nullptr;
        if (!accion) return marcas;
        for (const auto& p : accion->ACTIONPRODDATAs())
            if (p) marcas.push_back({QString::fromStdString(p->PRODUCT_DESCR()), QString::fromStdString(p->PRODUCT_ID())});
        return marcas;
    };
}

// Makes the read and runs it at once on the caller's thread, which waits for the result.
mobile::ObjectList<SUP_CMKTLEAD> ZAccionDetalle::activaciones() { return lecturaActivaciones()(); }

std::function<mobile::ObjectList<SUP_CMKTLEAD>()> ZAccionDetalle::lecturaActivaciones() const {
    return [clave = claveAccion_]() -> mobile::ObjectList<SUP_CMKTLEAD> {
        if (!clave) return {};
        return ZAccionesConsultas::activacionesOrdenadas(*clave);
    };
}

std::function<QString(const QString& textId)> ZAccionDetalle::lecturaComentario() const {
    // The key is fixed when the read is made, while the text id comes with each call, so one read
    // can serve several texts of the same action.
    return [clave = claveAccion_](const QString& textId) -> QString {
        if (!clave) return {};
        std::vector<std::string> filas;
        // Rows that count as gone are left out; a row without text goes in as an empty string.
        for (const auto& fila : SUP_CMKTACTION_COMMENTS_DATA::findByTextId(clave->toStdString(), textId.toStdString()))
            if (fila && !StoredText::gone(*fila)) filas.push_back(fila->TEXT().value_or(std::string()));
        // The back end writes each sentence of an action's texts in a row of its own: joined without a blank, the
        // end of one would run into the next ("habitual.Colocar").
        return StoredText::joined(filas, " ");
    };
}
