#include "app/sales/PDVInfoVentasViewController.h"

#include "app/config/Edition.h"
#include "app/sales/PDVInfoVentasNoCervezaView.h"
#include "app/sales/PDVInfoVentasView.h"
#include "app/sales/SalesTitle.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <exception>

PDVInfoVentasViewController::PDVInfoVentasViewController(const QString& pdvKey, std::optional<QString> codigMes, QObject* parent)
    : CuadroMandoViewController(parent), pdvKey_(pdvKey), presetMes_(std::move(codigMes)) {}

PDVInfoVentasViewController::~PDVInfoVentasViewController() = default;

bool PDVInfoVentasViewController::withNonBeer() { return kAppType != "QELT"; }

void PDVInfoVentasViewController::addChrome() {
    container_ = new QWidget(view());
    container_->setGeometry(11, 48, 1001, 700);
    const QStringList segments = showsNonBeer_ ? QStringList{kSegmentoCerveza, kSegmentoNoCerveza}
                                               : QStringList{kSegmentoCerveza};
    segment_ = new kit::SegmentedControl(segments, view());
    segment_->setGeometry(804, 7, 210, 30);
    segment_->setSelectedSegmentIndex(0);
    segment_->addTarget([this](kit::Control*) { changeView(segment_->selectedSegmentIndex()); }, kit::ControlEvent::ValueChanged, this);
    if (!showsNonBeer_) {
        // One table only: the bar's right-hand control goes, "Atrás" stays.
        segment_->hide();
        navBar()->topItem()->setRightBarButtonItem(nullptr);
    }
}

kit::SegmentedControl* PDVInfoVentasViewController::ibSegControl() {
    loadViewIfNeeded();
    return segment_;
}

QWidget* PDVInfoVentasViewController::vistaInfV2() {
    loadViewIfNeeded();
    return container_;
}

void PDVInfoVentasViewController::viewDidAppear(bool animated) {
    CuadroMandoViewController::viewDidAppear(animated);
    ibSegControl()->setSelectedSegmentIndex(0);
    // Fresh tables over the rows of the previous load (none the first time); the new rows replace them.
    if (beer_) delete beer_.data();
    beer_ = new PDVInfoVentasView(data_.beer, this);
    beer_->setDelegate(this);
    beer_->view()->setParent(container_);
    beer_->view()->move(0, 0);
    beer_->view()->show();
    if (nonBeer_) delete nonBeer_.data();
    if (showsNonBeer_) {
        nonBeer_ = new PDVInfoVentasNoCervezaView(data_.nonBeer, this);
        nonBeer_->setDelegate(this);
    }

    const int ticket = ++loadNumber_;
    const PDVInfoVentasLoad::Request request{pdvKey_, showsNonBeer_, SalesTitle::today(), presetMes_};
    QPointer<PDVInfoVentasViewController> self(this);
    loadBehindOverlay([self, ticket, request]() -> std::function<void()> {
        try {
            auto data = std::make_shared<PDVInfoVentasData>(PDVInfoVentasLoad::run(request));
            return [self, ticket, data] {
                // An older load that ends after a newer one started hands nothing over.
                if (self && ticket == self->loadNumber_) self->searchFinished(*data);
            };
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo leer la información de ventas: %@", e.what());
            return [self, ticket] {
                if (self && ticket == self->loadNumber_) (new kit::AlertView(kError, QString(), nullptr, QStringLiteral("OK")))->show();
            };
        }
    });
}

void PDVInfoVentasViewController::searchFinished(const PDVInfoVentasData& data) {
    data_ = data;
    setNavigationBarTitle(data.title);
    if (beer_) {
        beer_->setArrayIV(data.beer);
        beer_->setPeriod(SalesTitle::monthly(data.codigMes));
        beer_->tableInfVentas()->reloadData();
    }
    if (nonBeer_) {
        nonBeer_->setArrayIV(data.nonBeer);
        nonBeer_->setPeriod(SalesTitle::monthly(data.codigMesNoCerv));
        nonBeer_->tableInfVentas()->reloadData();
    }
}

void PDVInfoVentasViewController::changeView(int index) {
    if (!beer_ || !nonBeer_) return;
    QWidget* from = index == 0 ? nonBeer_->view() : beer_->view();
    QWidget* to = index == 0 ? beer_->view() : nonBeer_->view();
    if (from->parentWidget() != container_ || from->isHidden()) return;
    const auto kind = index == 0 ? kit::ViewTransition::Kind::FlipFromRight : kit::ViewTransition::Kind::FlipFromLeft;
    QPointer<QWidget> container(container_);
    kit::ViewTransition::transition(container_, kind, kFlipSeconds, [from, to, container] {
        from->hide();
        to->setParent(container);
        to->move(0, 0);
        to->show();
    });
}

void PDVInfoVentasViewController::leave(bool chain, void (CuadroDeMandoDelegate::*next)()) {
    kit::Weak<CuadroDeMandoDelegate> owner(delegate());
    leaveFor(false, chain, [owner, next] {
        if (auto* o = owner.get()) (o->*next)();
    });
}

void PDVInfoVentasViewController::metodoDelegadoInfGeneral() { leave(false, &CuadroDeMandoDelegate::metodoDelegadoInfGeneral); }
void PDVInfoVentasViewController::metodoDelegadoActividades() { leave(false, &CuadroDeMandoDelegate::metodoDelegadoActividades); }
void PDVInfoVentasViewController::metodoDelegadoInformacionVentas() {
    leave(false, &CuadroDeMandoDelegate::metodoDelegadoInformacionVentas);
}
void PDVInfoVentasViewController::metodoDelegadoInformacionSalidas() {
    leave(true, &CuadroDeMandoDelegate::metodoDelegadoInformacionSalidas);
}
void PDVInfoVentasViewController::metodoDelegadoInformacionVentasPorCliente() {
    leave(true, &CuadroDeMandoDelegate::metodoDelegadoInformacionVentasPorCliente);
}
void PDVInfoVentasViewController::metodoDelegadoCuentasResultado() {
    leave(true, &CuadroDeMandoDelegate::metodoDelegadoCuentasResultado);
}
void PDVInfoVentasViewController::metodoDelegadoAAEE() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoAAEE); }
void PDVInfoVentasViewController::metodoDelegadoCondiciones() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoCondiciones); }
void PDVInfoVentasViewController::metodoDelegadoInstalaciones() {
    leave(true, &CuadroDeMandoDelegate::metodoDelegadoInstalaciones);
}
