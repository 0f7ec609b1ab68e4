/*
 * Lays three read-only texts side by side in a paging scroll view and keeps a row of tab buttons
 * in step with it. Texts reach the pages on two paths: viewDidLoad takes what the model already
 * holds, and the model's callback fills the text views when a read finishes later. A tap scrolls
 * the container, and the scroll callback replaces the tabs according to the offset. The tabs are
 * therefore held in QPointers and tested before use.
 */
#include "app/actions/ZAComentario.h"

#include "app/actions/AccionReglas.h"
#include "app/actions/AccionTextos.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZUIButton.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controls/TextView.h"
#include "kit/drawing/LayerStyle.h"

#include <algorithm>

ZAComentario::ZAComentario(QObject* parent) : kit::ViewController(parent) {
    // paginas_ is empty until viewDidLoad has run; a text that arrives earlier is not lost,
    // because viewDidLoad takes it from the model.
    textos_.onShown([this](const Textos& t) {
        const QString* textos[] = {&t.general, &t.responsable, &t.mas};
        for (int k = 0; k < 3; ++k)
            if (paginas_[k]) paginas_[k]->setText(*textos[k]);
    });
    textos_.followSynchronizations({"CMKT"});
}

// The reader function is fetched here and captured by value, so the read touches neither this
// screen nor the delegate. A null delegate starts no read and leaves the texts as they are.
void ZAComentario::setDelegado(ZAComentarioDelegate* delegado) {
    delegado_ = delegado;
    if (!delegado) return;
    textos_.load([leer = delegado->lecturaComentario()] {
        return Textos{leer(QStringLiteral("DESC")), leer(QStringLiteral("ZRES")), leer(QStringLiteral("ZAMS"))};
    });
}

void ZAComentario::setDeActivacion(bool deActivacion) {
    deActivacion_ = deActivacion;
    if (deActivacion) navigationItem()->setHidesBackButton(false);
}

void ZAComentario::navegacionDelMaestro() {
    if (auto* d = delegado_.get()) d->navegacionDelMaestro();
}

void ZAComentario::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    // Decided anew at each appearance from the delegate alone, so it overrides what
    // setDeActivacion set; without a delegate the back button is hidden.
    const bool mostrar = delegado_ && delegado_->navegacionActivaciones();
    navigationItem()->setHidesBackButton(!mostrar);
}

void ZAComentario::viewDidLoad() {
    setTitle(AccionTextos::kComentario);
    contenedor_ = new kit::ScrollView(view());
    // The column's size under its bar: the view itself takes it only once it is laid out in the column.
    kit::NavigationController* columna = navigationController();
    QSize vista = view()->size();
    if (columna && columna->isViewLoaded())
        vista = QSize(columna->view()->width(),
                      columna->view()->height() - (columna->isNavigationBarHidden() ? 0 : kit::NavigationBar::kHeight));
    // Inside the view with a margin of 10 on either side, 690 high where the view has room: the view's whole width
    // from 10 in ran the pages off the column's edge, and 690 from 30 down ran them past its bottom.
    contenedor_->setGeometry(10, 30, vista.width() - 20, std::min(690, vista.height() - 40));
    contenedor_->setDelegate(this);
    kit::LayerStyle::of(contenedor_)->setCornerRadius(5);
    contenedor_->setBackgroundColor(kit::Color::hsb(0, 0, 0, 0.1));
    contenedor_->setPagingEnabled(true);
    contenedor_->setScrollEnabled(true);
    contenedor_->setShowsHorizontalScrollIndicator(false);
    const int ancho = contenedor_->width();
    int suma = 0;
    const QString* textos[] = {&comentarioGeneral(), &comentarioResponsable(), &comentarioMAs()};
    QRect* rects[] = {&rectCG_, &rectRA_, &rectMA_};
    // Each page takes exactly one container width, margins included, so that paging stops on it.
    // With a container of 700 the pages are 680 wide at x 10, 710 and 1410, and suma ends at 2100,
    // the content width.
    for (int k = 0; k < 3; ++k) {
        const int x = k == 0 ? 10 : suma + 10;
        const QRect marco(x, 60, ancho - 20, std::min(620, contenedor_->height() - 70));
        *rects[k] = marco;
        auto* pagina = new QWidget();
        pagina->setGeometry(marco);
        kit::LayerStyle::of(pagina)->setCornerRadius(5);
        const QRect marcoTexto(10, 10, std::min(640, marco.width() - 20), marco.height() - 10);
        kit::TextView* texto = crearComentario(marcoTexto, *textos[k]);
        paginas_[k] = texto;
        // QWidget::setParent moves a widget to the origin of its new parent, so the geometry is
        // set once more afterwards.
        texto->setParent(pagina);
        texto->setGeometry(marcoTexto);
        contenedor_->addSubview(pagina);
        suma += marco.width() + 20;
    }
    contenedor_->setContentSize(QSize(suma, contenedor_->height()));
    contenedor_->show();
    // The tabs belong to the view, not to the container, so they stay put while the pages scroll.
    // Created after the container, they lie above it where the two overlap, from 30 to 60 down.
    crearBotonComGeneral(true);
    crearBotonComMA(false);
    crearBotonComResponsable(false);
}

kit::TextView* ZAComentario::crearComentario(const QRect& marco, const QString& texto) {
    auto* vista = new kit::TextView();
    vista->setGeometry(marco);
    vista->setBackgroundColor(kit::Color::white(1.0, 0.7));
    kit::LayerStyle::of(vista)->setCornerRadius(5);
    kit::LayerStyle::of(vista)->setBorder(1, ZColor::lightGray());
    vista->setEditable(false);
    vista->setScrollEnabled(true);
    vista->setFont(ZColorSelector::fontForTextWithSize(18));
    vista->setText(texto);
    return vista;
}

ZUIButton* ZAComentario::crearBoton(QPointer<ZUIButton>& boton, const QString& titulo, const QRect& marco, bool resaltado,
                                    void (ZAComentario::*accion)()) {
    quitar(boton);
    boton = ZColorSelector::createFlatButton(view());
    boton->setGeometry(marco);
    boton->setTitle(titulo);
    boton->setHighlighted(resaltado);
    boton->addTarget([this, accion](kit::Control*) { (this->*accion)(); }, kit::ControlEvent::TouchUpInside, this);
    boton->show();
    return boton;
}

void ZAComentario::crearBotonComGeneral(bool r) {
    crearBoton(comGeneral_, QStringLiteral("General"), QRect(40, 20, 180, 40), r, &ZAComentario::mostrarComGeneral);
}
void ZAComentario::crearBotonComResponsable(bool r) {
    crearBoton(comResponsable_, QStringLiteral("Responsable Acción"), QRect(240, 20, 220, 40), r,
               &ZAComentario::mostrarComResponsable);
}
void ZAComentario::crearBotonComMA(bool r) {
    crearBoton(comMA_, QStringLiteral("Comentario de MAs"), QRect(480, 20, 180, 40), r, &ZAComentario::mostrarComMA);
}

void ZAComentario::quitar(QPointer<ZUIButton>& boton) {
    if (!boton) return;
    // The button may be the one whose tap is being handled right now, so it is hidden at once and
    // destroyed only when control is back in the event loop.
    boton->hide();
    boton->deleteLater();
    boton = nullptr;
}

bool ZAComentario::resaltado(const QPointer<ZUIButton>& boton) { return boton && boton->isHighlighted(); }

void ZAComentario::mostrarComGeneral() {
    crearBotonComGeneral(true);
    contenedor_->scrollRectToVisible(rectCG_.translated(-10, 0), true);
    if (comResponsable_) comResponsable_->setHighlighted(false);
    if (comMA_) comMA_->setHighlighted(false);
}

void ZAComentario::mostrarComResponsable() {
    // The rectangle depends on which page is marked when the tab is tapped.
    QRect destino;
    // Tested before the highlights are cleared below, since they tell from which page the user
    // comes. With neither marked, as when this tab is tapped while it is the marked one, destino
    // stays a null rectangle.
    if (resaltado(comGeneral_))
        destino = QRect(700, rectRA_.y(), rectRA_.width(), rectRA_.height());
    else if (resaltado(comMA_))
        destino = QRect(680, rectRA_.y(), rectRA_.width(), rectRA_.height());
    crearBotonComResponsable(true);
    contenedor_->scrollRectToVisible(destino, true);
    if (comGeneral_) comGeneral_->setHighlighted(false);
    if (comMA_) comMA_->setHighlighted(false);
}

void ZAComentario::mostrarComMA() {
    crearBotonComMA(true);
    contenedor_->scrollRectToVisible(QRect(1400, rectMA_.y(), rectMA_.width(), rectMA_.height()), true);
    if (comGeneral_) comGeneral_->setHighlighted(false);
    if (comResponsable_) comResponsable_->setHighlighted(false);
}

void ZAComentario::scrollViewDidScroll(kit::ScrollView* scrollView) {
    if (scrollView != contenedor_) return;
    const int pagina = AccionReglas::paginaComentario(contenedor_->contentOffset().x(), contenedor_->width());
    // All three tabs are rebuilt on every scroll step; a page number outside 0 to 2 leaves none.
    quitar(comGeneral_);
    quitar(comResponsable_);
    quitar(comMA_);
    if (pagina < 0 || pagina > 2) return;
    crearBotonComGeneral(pagina == 0);
    crearBotonComResponsable(pagina == 1);
    crearBotonComMA(pagina == 2);
}
