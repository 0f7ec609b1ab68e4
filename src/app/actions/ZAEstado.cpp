/*
 * Filters an action's activations by point-of-sale name, address and status, and shows the result
 * in an embedded list. The data source hands over a reader function; lecturaCon wraps it with the
 * criteria into a job that filters, sorts and prepares the row texts, and listado_ runs that job
 * and passes the result to the list through onShown. vigentes_ holds the criteria of the search in
 * force, whereas the fields and supEstado_ hold what the user has entered since, which counts once
 * realizarBusqueda runs. The search controls are enabled when a non-empty list of activations has
 * arrived.
 */
#include "app/actions/ZAEstado.h"

#include "app/common/ColumnRules.h"

#include "app/actions/AccionReglas.h"
#include "app/actions/AccionTextos.h"
#include "app/actions/ZAFiltroEstado.h"
#include "app/actions/ZAListaActivaciones.h"
#include "app/actions/ZAccionesConsultas.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/controls/TextField.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"

#include <algorithm>

ZAEstado::ZAEstado(QObject* parent) : kit::ViewController(parent) {
    listado_.onShown([this](const Listado& listado) {
        // A synchronization's read again keeps the list's place and leaves the keyboard and the popover as they are.
        const bool enSuSitio = listado_.refreshing();
        if (contenedor_) contenedor_->mostrarListado(listado.lista, listado.textos, enSuSitio);
        // deBusqueda stays set when a synchronization repeats a search, hence the second test. The
        // fields need no null test below, because the mark comes from realizarBusqueda, which has
        // read them itself.
        if (!listado.deBusqueda || enSuSitio) return;
        tNombre_->resignFirstResponder();
        tDireccion_->resignFirstResponder();
        if (cEstados_) cEstados_->dismissPopover(true);
    });
    // The leads come from the action's package, their points of sale's names and addresses from the device's.
    listado_.followSynchronizations({"CMKT", "MIRVO"});
}

void ZAEstado::setDeActivacion(bool deActivacion) {
    deActivacion_ = deActivacion;
    if (deActivacion) navigationItem()->setHidesBackButton(false);
}

void ZAEstado::navegacionDelMaestro() {
    if (auto* d = dataSource_.get()) d->navegacionDelMaestro();
}

void ZAEstado::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    // This can hide the button but not show it: when the data source reports
    // navegacionActivaciones, the state left by setDeActivacion stands.
    if (!dataSource_ || !dataSource_->navegacionActivaciones()) navigationItem()->setHidesBackButton(true);
}

void ZAEstado::viewDidLoad() {
    setTitle(AccionTextos::kEstatusActivaciones);
    creacionCabecera();
    contenedor_ = new ZAListaActivaciones(kit::TableViewStyle::Plain, this);
    QWidget* lista = contenedor_->view();
    // The list starts at 280, 30 below the header's end at 40 + 210. In a view 900 high it gets
    // 900 - 290 = 610 and ends 10 above the bottom; a view lower than 290 gives height 0, not a
    // negative one.
    lista->setParent(view());
    // The designed 725x990 runs past the detail column: the list takes the room below the header and follows the
    // column's size.
    kit::Autoresizing::setFrame(lista, QRect(10, 280, std::max(0, view()->width() - 20), std::max(0, view()->height() - 290)));
    kit::Autoresizing::setMask(lista, kit::Autoresizing::kFlexibleSize);
    kit::LayerStyle::of(lista)->setBorder(1, ZColor::lightGray());
    kit::LayerStyle::of(lista)->setCornerRadius(10);
    contenedor_->setDataSource(this);
    lista->show();
}

kit::TextField* ZAEstado::campo(const QRect& marco) {
    auto* f = new kit::TextField(cabecera_);
    f->setGeometry(marco);
    f->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
    ColumnRules::criterion(*f);
    kit::LayerStyle::of(f)->setBorder(1, ZColor::lightGray());
    kit::LayerStyle::of(f)->setCornerRadius(5);
    return f;
}

void ZAEstado::creacionCabecera() {
    cabecera_ = new QWidget(view());
    cabecera_->setGeometry(10, 40, 680, 210);
    kit::LayerStyle::of(cabecera_)->setCornerRadius(10);
    kit::LayerStyle::of(cabecera_)->setBackgroundColor(kit::Color::white(1.0, 0.4));
    kit::LayerStyle::of(cabecera_)->setBorder(1, ZColor::lightGray());
    auto* lNombre = new ZLabel(QRect(10, 40, 200, 30), cabecera_);
    lNombre->setText(QStringLiteral("Nombre PdV"));
    tNombre_ = campo(QRect(220, 40, 450, 30));
    auto* lDireccion = new ZLabel(QRect(10, 75, 200, 30), cabecera_);
    lDireccion->setText(QStringLiteral("Direccion PdV"));
    tDireccion_ = campo(QRect(220, 75, 450, 30));
    auto* lEstado = new ZLabel(QRect(10, 110, 200, 30), cabecera_);
    lEstado->setText(QStringLiteral("Estado"));
    tEstado_ = new kit::Button(kit::Button::Type::Custom, cabecera_);
    tEstado_->setGeometry(220, 110, 450, 30);
    tEstado_->setBackgroundColor(kit::Color::clear());
    tEstado_->setContentHorizontalAlignment(kit::Button::ContentAlignment::Right);
    tEstado_->setTitleColor(ZColorSelector::colorForText());
    kit::LayerStyle::of(tEstado_)->setBorder(1, ZColor::lightGray());
    kit::LayerStyle::of(tEstado_)->setCornerRadius(5);
    tEstado_->addTarget(this, &ZAEstado::mostrarOpcionesEstado, kit::ControlEvent::TouchUpInside);
    buscar_ = ZColorSelector::createFlatButton(cabecera_);
    buscar_->setGeometry(255, 160, 200, 35);
    buscar_->setTitle(AccionTextos::kBuscar);
    buscar_->addTarget(this, &ZAEstado::realizarBusqueda, kit::ControlEvent::TouchUpInside);
    limpiarFiltro_ = ZColorSelector::createFlatButton(cabecera_);
    limpiarFiltro_->setGeometry(465, 160, 200, 35);
    limpiarFiltro_->setTitle(AccionTextos::kLimpiarFiltros);
    limpiarFiltro_->addTarget(this, &ZAEstado::limpiarFiltros, kit::ControlEvent::TouchUpInside);
    // Activations may have arrived before the header was built, when habilitarControles found no
    // widgets to enable; the cache makes up for that here. Without activations the controls start
    // disabled.
    habilitarControles(cacheActivaciones_ && !cacheActivaciones_->empty());
    cabecera_->show();
}

void ZAEstado::habilitarControles(bool habilitar) {
    for (QWidget* w : std::initializer_list<QWidget*>{buscar_, limpiarFiltro_, tEstado_, tDireccion_, tNombre_})
        if (w) w->setEnabled(habilitar);
}

mobile::ObjectList<SUP_CMKTLEAD> ZAEstado::obtenerActivaciones() {
    // Runs the reader at once on the calling thread, unlike the searches, which go through
    // listado_. An empty result leaves the controls as they are.
    cacheActivaciones_ = lecturaActivaciones()();
    if (!cacheActivaciones_->empty()) habilitarControles(true);
    return *cacheActivaciones_;
}

std::function<mobile::ObjectList<SUP_CMKTLEAD>()> ZAEstado::lecturaActivaciones() {
    if (!dataSource_) return [] { return mobile::ObjectList<SUP_CMKTLEAD>{}; };
    return dataSource_->lecturaActivaciones();
}

void ZAEstado::activacionesObtenidas(const mobile::ObjectList<SUP_CMKTLEAD>& lista) {
    cacheActivaciones_ = lista;
    if (!cacheActivaciones_->empty()) habilitarControles(true);
    // Until a search is asked for, a synchronization reads the whole list again.
    if (!listado_.held() && !listado_.loading()) listado_.setRead(lecturaCon(vigentes_, false));
}

void ZAEstado::mostrarOpcionesEstado() {
    if (tEstado_) {
        kit::Button* b = tEstado_;
        kit::ViewAnimation::animate(
            0.1, 0, kit::ViewAnimation::Curve::EaseOut,
            [b] { kit::ViewAnimation::setBackgroundColor(b, ZColor::greenTervalon()); },
            [b](bool) {
                kit::ViewAnimation::animate(0.1, 0, kit::ViewAnimation::Curve::EaseOut,
                                            [b] { kit::ViewAnimation::setBackgroundColor(b, kit::Color::clear()); });
            });
    }
    // Built on the first tap and kept for later ones, so the filter table inside is the same
    // object each time.
    if (!cEstados_) {
        auto* filtro = new ZAFiltroEstado(kit::TableViewStyle::Plain);
        filtro->setDelegate(this);
        cEstados_ = new kit::PopoverController(filtro, this);
    }
    if (!cEstados_->isPopoverVisible())
        cEstados_->presentPopoverFromRect(tEstado_->geometry(), cabecera_, kit::PopoverController::ArrowDirection::Up, true);
}

// Only notes the choice; the list changes when a search is asked for. A null estado drops the
// status criterion and empties the title.
void ZAEstado::filtroSeleccionado(const std::shared_ptr<SUP_CMKTLEAD_STATUS_CUST>& estado) {
    if (cEstados_) cEstados_->dismissPopover(true);
    kit::LayerStyle::of(tEstado_)->setBorderColor(ZColor::greenTervalon());
    supEstado_ = estado;
    tEstado_->setTitle(estado ? QString::fromStdString(estado->LEAD_STS_DESC()) : QString());
}

// After a search for "bar", emptying the field and tapping the button gives empty dados, so
// vigentes_ keeps "bar" and that search runs again; limpiarFiltros is the way back to the whole
// list.
void ZAEstado::realizarBusqueda() {
    Criterios dados{tNombre_->text(), tDireccion_->text(),
                    supEstado_ ? std::optional<std::string>(supEstado_->LEAD_STS_COD()) : std::nullopt};
    // With no criterion given, the rows shown stay: the search in force is read again.
    if (!dados.vacios()) vigentes_ = std::move(dados);
    listado_.load(lecturaCon(vigentes_, true));
}

// The lambda holds copies of the criteria and the reader and does not capture this, so later edits
// of the fields cannot change a read already set up.
ScreenModel<ZAEstado::Listado>::Read ZAEstado::lecturaCon(const Criterios& criterios, bool deBusqueda) {
    // One read of the action's activations as they are stored now, tested for every criterion given.
    return [criterios, deBusqueda, lectura = lecturaActivaciones()] {
        auto r = lectura();
        const auto direccionDe = [](const std::shared_ptr<SUP_CMKTLEAD>& l) {
            return ZAListaActivaciones::obtenerValorDireccion(ZAListaActivaciones::obtenerDireccionEstandar(l->BP_NUMBER()));
        };
        // Without criteria the list passes through in the reader's order, null entries included.
        // With criteria, null entries go and the rest is sorted by name.
        if (!criterios.vacios()) {
            std::erase_if(r, [&](const std::shared_ptr<SUP_CMKTLEAD>& l) {
                if (!l) return true;
                // Every criterion given must hold. Name and address are looked up only when their
                // field was filled, and match by part, ignoring case: "bar" keeps "BAR CENTRAL".
                // The status code has to be equal.
                if (!criterios.nombre.isEmpty() &&
                    !AccionReglas::contiene(ZAccionesConsultas::nombrePdv(l->BP_NUMBER()), criterios.nombre))
                    return true;
                if (!criterios.direccion.isEmpty() && !AccionReglas::contiene(direccionDe(l), criterios.direccion)) return true;
                return criterios.codigo && l->STATUS() != criterios.codigo;
            });
            r = ZAccionesConsultas::ordenarPorNombre(r);
        }
        // Made after filtering and sorting, so the texts belong to the final rows, and before r is
        // moved from in the next line.
        auto textos = ZAListaActivaciones::textosDe(r);
        return Listado{std::move(r), std::move(textos), deBusqueda};
    };
}

void ZAEstado::limpiarFiltros() {
    tDireccion_->setText(QString());
    tNombre_->setText(QString());
    tEstado_->setTitle(QString());
    kit::LayerStyle::of(tEstado_)->setBorderColor(ZColor::lightGray());
    supEstado_.reset();
    // Has to be emptied before lecturaCon copies it, or the old search would be read again. The
    // read is not marked as a search, so showing it leaves the keyboard and the popover alone.
    vigentes_ = {};
    // The whole list again, with its rows' texts read off the main thread.
    listado_.load(lecturaCon(vigentes_, false));
}
