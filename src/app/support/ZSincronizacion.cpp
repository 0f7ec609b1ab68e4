/*
 * Builds the resynchronization screen, starts its runs and shows their progress. Loading the view
 * creates the controls, the status table and a repeating timer; the button then hands a run to a
 * background worker. Changes come back by separate paths: the process is given a Vista to act on
 * the controls, while the byte counters call an observer that posts to the main thread. The
 * table's cells leave pointers to their detail labels, and later updates write straight to those
 * labels instead of reloading the table. The controls are held by QPointer, so an update for one
 * that does not exist yet, or no longer does, is skipped.
 */
#include "app/support/ZSincronizacion.h"
#include "app/common/PackageDataWorker.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/SectionRows.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "app/sync/RefusalNotice.h"
#include "foundation/Dispatch.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/Images.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/ViewAnimation.h"
#include "kit/table/TableViewCell.h"
#include "mobile/core/Format.h"
#include "mobile/log/Logger.h"

#include <array>

namespace {
namespace FILE_LOCAL {

// The connection first, then the bytes the synchronization moved.
enum class Fila { TipoConexion, FuerzaSenyal, BytesEnviados, BytesRecibidos };
// Each inner array is a table section and its entries are the rows: section 1, row 0 is
// BytesEnviados. The section count, the row counts and the cell contents all come from this table,
// so rows are added or moved here, with a case in celdaParaContenedor for a new one.
constexpr std::array<std::array<Fila, 2>, 2> kFilas{
    {{Fila::TipoConexion, Fila::FuerzaSenyal}, {Fila::BytesEnviados, Fila::BytesRecibidos}}};

// A detail label grows with its text only when its cell lays it out again.
void ponerDetalle(QLabel* label, const QString& texto) {
    // The label is null until its cell has been built. A dropped update is not lost, since the
    // cell reads the current value when it is created.
    if (!label) return;
    label->setText(texto);
    // Climbs through the parents because the label need not be a direct child of the cell; outside
    // a cell the text is set and no layout follows.
    for (QWidget* w = label->parentWidget(); w; w = w->parentWidget()) {
        if (auto* cell = dynamic_cast<kit::TableViewCell*>(w)) {
            cell->layoutSubviews();
            return;
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace

// The run's view of the screen: lives exactly as long as the screen, and is only used on the main thread.
class ZSincronizacion::Vista : public ZSincronizacionVista {
public:
    explicit Vista(ZSincronizacion* pantalla) : p_(pantalla) {}
    void habilitarBoton(bool habilitado) override {
        if (p_->botonSincronizacion_) p_->botonSincronizacion_->setEnabled(habilitado);
    }
    void mostrarTexto(const QString& texto) override {
        if (p_->texto_) p_->texto_->setText(texto);
    }
    void animarIndicador(bool animando) override {
        if (!p_->indicadorActividad_) return;
        if (animando)
            p_->indicadorActividad_->startAnimating();
        else
            p_->indicadorActividad_->stopAnimating();
    }
    void mostrarBarra(bool visible) override {
        if (p_->barraProgreso_) kit::ViewAnimation::setAlpha(p_->barraProgreso_, visible ? 1 : 0);
    }
    void cerrarTrasExito() override { p_->esperarCierreVista(); }
    void mostrarRechazos(const QString& resumen) override {
        if (p_->texto_) p_->texto_->setText(resumen);
        // The shell's notice may have told them already, at the end of the package that refused them.
        RefusalNotice::showUnshown();
    }
    void finalizarBoton() override {
        if (!p_->botonSincronizacion_) return;
        kit::ViewAnimation::setAlpha(p_->botonSincronizacion_, 0);
        p_->botonSincronizacion_->setEnabled(true);
    }

private:
    ZSincronizacion* p_;
};

// Vista only stores the pointer here. Its methods read the screen's members, so it must not be
// called before construction has finished.
ZSincronizacion::ZSincronizacion(std::shared_ptr<ZSincronizacionServicios> servicios)
    : servicios_(servicios ? std::move(servicios) : ZSincronizacionServicios::shared()), vista_(std::make_shared<Vista>(this)) {}

ZSincronizacion::~ZSincronizacion() {
    // A run in progress goes on without the screen; its pending changes find no view.
    vista_.reset();
    // The counters can outlive the screen, because a run in progress was given them too. An
    // observer call already posted to the main thread still runs, but finds its pointer to the
    // screen null.
    contadores_->setObservador(nullptr);
    // Null when viewDidLoad never ran.
    if (refresco_) refresco_->invalidate();
}

void ZSincronizacion::viewDidLoad() {
    crearVista();
    crearContenedor();
    iniciarRefresco();
}

void ZSincronizacion::crearVista() {
    // Header.
    barra_ = new kit::NavigationBar(view());
    barra_->setGeometry(5, 5, 530, 50);
    kit::LayerStyle::of(barra_)->setBorder(1, Qt::black);
    kit::LayerStyle::of(barra_)->setCornerRadius(1);
    barra_->setTintColor(ZColor::greenTervalon());
    item_ = new kit::NavigationItem(kTitulo, this);
    auto* cerrar = new kit::BarButtonItem(kCerrar, kit::BarButtonItem::Style::Done, [this] { cerrarVista(); });
    cerrar->setStyle(kit::BarButtonItem::Style::Bordered);
    item_->setRightBarButtonItem(cerrar);
    barra_->pushNavigationItem(item_, false);
    barra_->setTintColor(ZColor::greenTervalon());

    // Background.
    const QString fondo = kAppType == "QELT" ? QStringLiteral("expandList.png") : QStringLiteral("Fondo_land_JOQ.png");
    kit::LayerStyle::of(view())->setBackground(QBrush(kit::Images::named(fondo)));

    // Progress bar, hidden until a run starts.
    barraProgreso_ = new kit::ProgressView(kit::ProgressView::Style::Bar, view());
    barraProgreso_->setGeometry(5, 550, 530, 50);
    barraProgreso_->setProgressTintColor(Qt::white);
    // Hidden through its alpha, which is also what mostrarBarra and realizarSincronizacion change
    // to show it.
    kit::ViewAnimation::setAlpha(barraProgreso_, 0);
    barraProgreso_->setProgress(0);
    // Shared by the notification handler and the counters' observer below, which can be called on
    // other threads. They carry this pointer along and it is tested only on the main thread, since
    // the screen may be destroyed before the posted call runs.
    QPointer<ZSincronizacion> self(this);
    // The token keeps the observation in place; updateProgressBarB gives it up once the bar is
    // full.
    progreso_ = foundation::NotificationCenter::defaultCenter().addObserver(
        kUpdateProgressBar, nullptr, this, [self](const foundation::Notification&) {
            // Posted from the replay's thread.
            foundation::mainAsync(foundation::guard(self, &ZSincronizacion::updateProgressBar));
        });

    // Status line with the spinner.
    texto_ = new ZLabel(QRect(0, 570, 540, 50), false, view());
    texto_->setTextColor(Qt::white);
    texto_->setBackgroundColor(Qt::black);
    texto_->setTextAlignment(Qt::AlignCenter);
    // Before the first recorded run the date is empty and only the words in front of it appear.
    texto_->setText(
        QString::fromStdString(mobile::format(kUltimaSincronizacion.toStdString(), fechaUltimaSincronizacion().toStdString())));
    // A child of the status line, so the geometry below is relative to that label and not to the
    // screen.
    indicadorActividad_ = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, texto_);
    kit::LayerStyle::of(indicadorActividad_)->setBackgroundColor(Qt::black);
    indicadorActividad_->setGeometry(10, 5, 35, 35);
    kit::Autoresizing::setMask(indicadorActividad_, kit::Autoresizing::kFlexibleMargins);

    // Button.
    botonSincronizacion_ = ZColorSelector::createFlatButton(view());
    kit::LayerStyle::of(botonSincronizacion_)->setCornerRadius(4);
    kit::LayerStyle::of(botonSincronizacion_)->setBorder(2, Qt::black);
    botonSincronizacion_->setGeometry(120, 290, 300, 50);
    botonSincronizacion_->setTitle(kSincronizar);
    botonSincronizacion_->addTarget(this, &ZSincronizacion::realizarSincronizacion, kit::ControlEvent::TouchUpInside);
    botonSincronizacion_->raise();

    // The text arrives by reference and is valid only during this call, so the posted lambda takes
    // its own copy.
    contadores_->setObservador([self](ZSincContadores::Campo campo, const QString& texto) {
        foundation::mainAsync([self, campo, texto] {
            if (self) self->mostrarContador(campo, texto);
        });
    });
}

void ZSincronizacion::crearContenedor() {
    // The height is the exact sum of the contents: four rows of 50 and two headers of 5 make 210.
    // Scrolling is off, so a further row or a taller one needs a larger table, and the button
    // below it starts at 290.
    contenedor_ = new kit::TableView(QRect(10, 60, 520, 210), kit::TableViewStyle::Plain, view());
    contenedor_->setBackgroundView(new QWidget());
    contenedor_->setBackgroundColor(Qt::transparent);
    contenedor_->setSeparatorColor(Qt::transparent);
    contenedor_->setScrollEnabled(false);
    contenedor_->setDataSource(this);
    contenedor_->setDelegate(this);
    contenedor_->show();
}

void ZSincronizacion::iniciarRefresco() {
    // Repeats every 3 seconds until cerrarVista or the destructor invalidates it. The first ticks
    // may come before the signal cell exists; ponerDetalle then does nothing.
    refresco_ = foundation::Timer::scheduledTimer(kRefresco, true, this,
                                                  foundation::guard(this, &ZSincronizacion::actualizarLabelSenyal));
}

std::int64_t ZSincronizacion::obtenerFuerza() const { return 0; }

QString ZSincronizacion::textoSenyal(std::int64_t fuerza) {
    // The doubled percent sign in the format prints as one, so a strength of 0 reads "0 %".
    return QString::fromStdString(mobile::format(kFormatoSenyal, fuerza));
}

void ZSincronizacion::actualizarLabelSenyal() { FILE_LOCAL::ponerDetalle(labelSenyal_, textoSenyal(obtenerFuerza())); }

void ZSincronizacion::mostrarContador(ZSincContadores::Campo campo, const QString& texto) {
    switch (campo) {
        case ZSincContadores::Campo::MBO:
            if (texto_) texto_->setText(texto);
            if (indicadorActividad_) {
                // Stopped before it is started, so that the spinner begins afresh with each
                // business object.
                indicadorActividad_->stopAnimating();
                indicadorActividad_->startAnimating();
            }
            break;
        case ZSincContadores::Campo::Recibidos:
            FILE_LOCAL::ponerDetalle(labelRecibidos_, texto);
            break;
        case ZSincContadores::Campo::Enviados:
            FILE_LOCAL::ponerDetalle(labelEnviados_, texto);
            break;
    }
}

void ZSincronizacion::realizarSincronizacion() {
    // proceso_ stays set after a run has ended, so its state decides here and not the mere
    // presence of a process.
    if (proceso_ && proceso_->enCurso()) return;  // one run at a time
    if (barraProgreso_) {
        kit::ViewAnimation::setAlpha(barraProgreso_, 1);
        // A first step of 0.1 shows that the run has begun; the notification handler later moves
        // the bar to 0.45.
        barraProgreso_->setProgress(0.1f, true);
    }
    if (indicadorActividad_) indicadorActividad_->startAnimating();
    // Each run gets a new process but the same counters: after a run that received 100 bytes, 50
    // more show as 150.
    proceso_ = std::make_shared<ZSincronizacionProceso>(servicios_, vista_, delegado_, contadores_);
    // Called on this thread before the worker is started, so what it sets is in place when
    // ejecutar begins.
    proceso_->marcarInicio();
    // The lambda shares ownership of the process, which lets the run finish even when the screen
    // is destroyed meanwhile.
    PackageDataWorker::start("de la sincronización", [proceso = proceso_] { proceso->ejecutar(); });
}

QString ZSincronizacion::fechaUltimaSincronizacion() { return ResincronizacionPaquetes::fechaUltimaSincronizacion(); }

void ZSincronizacion::updateProgressBar() { updateProgressBarB(0.45); }

void ZSincronizacion::updateProgressBarB(double valor) {
    if (!barraProgreso_) return;
    // Values below 1, such as the 0.45 of updateProgressBar, only move the bar and keep the
    // observation. From 1 upwards the bar is set to exactly 1 and the token is released, so a late
    // notification cannot pull it back to 0.45.
    if (valor < 1) {
        barraProgreso_->setProgress(static_cast<float>(valor));
        return;
    }
    barraProgreso_->setProgress(1);
    progreso_.reset();
}

void ZSincronizacion::esperarCierreVista() {
    // The 2 seconds leave the final text readable. The call goes through cerrarVista and so
    // repeats its check: if packages are synchronizing by then, the screen stays open.
    foundation::Timer::singleShot(kEsperaCierre, this, foundation::guard(this, &ZSincronizacion::cerrarVista));
}

void ZSincronizacion::cerrarVista() {
    // Tests sincronizando and not enCurso, the condition that blocks a second run, so a run in
    // progress outside its package phase does not hold the screen open.
    if (sincronizando()) return;
    // Stopped here as well as in the destructor, because the screen object may live on after it is
    // dismissed. No refresh is needed from then on.
    if (refresco_) refresco_->invalidate();
    dismissViewController(true);
}

bool ZSincronizacion::shouldAutorotateToInterfaceOrientation(kit::InterfaceOrientation o) const {
    return o == kit::InterfaceOrientation::LandscapeLeft || o == kit::InterfaceOrientation::LandscapeRight;
}

// The item is created in viewDidLoad; until then the title is empty.
QString ZSincronizacion::tituloCabecera() const { return item_ ? item_->title() : QString(); }

// --- Status table ---------------------------------------------------------------------------------------------------

int ZSincronizacion::numberOfSections(kit::TableView* table) {
    return table == contenedor_ ? rows::count(FILE_LOCAL::kFilas) : 0;
}

int ZSincronizacion::numberOfRowsInSection(kit::TableView* table, int section) {
    return table == contenedor_ ? rows::countIn(FILE_LOCAL::kFilas, section) : 0;
}

int ZSincronizacion::heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) {
    return table == contenedor_ ? 50 : 70;
}

int ZSincronizacion::heightForHeaderInSection(kit::TableView*, int) { return 5; }

QWidget* ZSincronizacion::viewForHeaderInSection(kit::TableView*, int) {
    auto* cabecera = new QWidget();
    cabecera->resize(560, 20);
    kit::LayerStyle::of(cabecera)->setBackgroundColor(ZColorSelector::colorForText());
    return cabecera;
}

kit::TableViewCell* ZSincronizacion::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& ip) {
    // Built anew for each request, with no reuse. When the table asks for a row again, the stored
    // label pointers move on to the newest cell, and updates go there.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Celda"));
    celdaParaContenedor(cell, ip);
    return cell;
}

void ZSincronizacion::celdaParaContenedor(kit::TableViewCell* cell, const kit::IndexPath& ip) {
    cell->setBackgroundView(CustomCellBackground::withBorderColor(ZColor::greenTervalon()));
    cell->textLabel()->setStyleSheet(
        QStringLiteral("background: transparent; color: %1;").arg(ZColorSelector::colorForText().name()));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    cell->textLabel()->setWordWrap(true);
    cell->detailTextLabel()->setStyleSheet(QStringLiteral("background: transparent; color: black;"));
    QFont detalle = cell->detailTextLabel()->font();
    detalle.setPixelSize(18);
    cell->detailTextLabel()->setFont(detalle);
    kit::LayerStyle::of(cell)->setBorder(1, Qt::lightGray);
    kit::LayerStyle::of(cell)->setCornerRadius(1);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // The styling above is done for every path; one that matches no entry of kFilas leaves a
    // styled cell without text.
    const auto fila = rows::atPath(FILE_LOCAL::kFilas, ip);
    if (!fila) return;
    switch (*fila) {
        case FILE_LOCAL::Fila::TipoConexion:
            cell->textLabel()->setText(kTipoConexion);
            // Read once, when the cell is built; the timer refreshes only the signal row.
            cell->detailTextLabel()->setText(servicios_->tipoConexion());
            break;
        case FILE_LOCAL::Fila::FuerzaSenyal:
            cell->textLabel()->setText(kFuerzaSenyal);
            // Stored before the call, because actualizarLabelSenyal writes through this pointer.
            // In the other order the first text would be dropped or go to an earlier cell's label.
            labelSenyal_ = cell->detailTextLabel();
            actualizarLabelSenyal();
            break;
        case FILE_LOCAL::Fila::BytesEnviados:
            cell->textLabel()->setText(kBytesEnviados);
            // Starts from the running total, so a cell built in the middle of a run is right at
            // once. The same formatting function serves the observer's later texts, so the look of
            // the number does not change.
            cell->detailTextLabel()->setText(ZSincContadores::textoBytes(contadores_->enviados()));
            labelEnviados_ = cell->detailTextLabel();
            break;
        case FILE_LOCAL::Fila::BytesRecibidos:
            cell->textLabel()->setText(kBytesRecibidos);
            cell->detailTextLabel()->setText(ZSincContadores::textoBytes(contadores_->recibidos()));
            labelRecibidos_ = cell->detailTextLabel();
            break;
    }
}

void ZSincronizacion::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& ip) {
    // The rows only display values, so a tap leaves none selected.
    table->deselectRowAtIndexPath(ip, true);
}
