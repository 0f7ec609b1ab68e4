#include "app/sales/PDVInfoVentasDiarioViewController.h"

#include "app/sales/PDVInfoVentasDiarioNoCervezaView.h"
#include "app/sales/PDVInfoVentasDiarioCervezaView.h"
#include "app/sales/SalesTitle.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

#include <exception>

PDVInfoVentasDiarioViewController::PDVInfoVentasDiarioViewController(const QString& pdvKey, QObject* parent)
    : CuadroMandoViewController(parent), pdvKey_(pdvKey) {}

PDVInfoVentasDiarioViewController::~PDVInfoVentasDiarioViewController() = default;

void PDVInfoVentasDiarioViewController::addChrome() {
    container_ = new QWidget(view());
    container_->setGeometry(11, 48, 1001, 700);
    segment_ = new kit::SegmentedControl(QStringList{kSegmentoCerveza, kSegmentoNoCerveza},
                                         view());
    segment_->setGeometry(804, 7, 210, 30);
    segment_->setSelectedSegmentIndex(0);
    segment_->addTarget([this](kit::Control*) { changeView(segment_->selectedSegmentIndex()); }, kit::ControlEvent::ValueChanged, this);
}

kit::SegmentedControl* PDVInfoVentasDiarioViewController::ibSegControl() {
    loadViewIfNeeded();
    return segment_;
}

QWidget* PDVInfoVentasDiarioViewController::vistaInfV2() {
    loadViewIfNeeded();
    return container_;
}

void PDVInfoVentasDiarioViewController::viewDidAppear(bool animated) {
    CuadroMandoViewController::viewDidAppear(animated);
    ibSegControl()->setSelectedSegmentIndex(0);
    // Fresh tables over the rows of the previous load (none the first time); the new rows replace them.
    if (beer_) delete beer_.data();
    beer_ = new PDVInfoVentasDiarioCervezaView(data_.beer, this);
    beer_->setDelegate(this);
    beer_->view()->setParent(container_);
    beer_->view()->move(0, 0);
    beer_->view()->show();
    if (nonBeer_) delete nonBeer_.data();
    nonBeer_ = new PDVInfoVentasDiarioNoCervezaView(data_.nonBeer, this);
    nonBeer_->setDelegate(this);

    const int ticket = ++loadNumber_;
    const PDVInfoVentasDiarioLoad::Request request{pdvKey_, SalesTitle::today()};
    QPointer<PDVInfoVentasDiarioViewController> self(this);
    loadBehindOverlay([self, ticket, request]() -> std::function<void()> {
        try {
            auto data = std::make_shared<PDVInfoVentasDiarioData>(PDVInfoVentasDiarioLoad::run(request));
            return [self, ticket, data] {
                // An older load that ends after a newer one started hands nothing over.
                if (self && ticket == self->loadNumber_) self->searchFinished(*data);
            };
        } catch (const std::exception& e) {
            MLOG_ERROR("No se pudo leer la información de salidas: %@", e.what());
            return [self, ticket] {
                if (self && ticket == self->loadNumber_) (new kit::AlertView(kError, QString(), nullptr, QStringLiteral("OK")))->show();
            };
        }
    });
}

void PDVInfoVentasDiarioViewController::searchFinished(const PDVInfoVentasDiarioData& data) {
    data_ = data;
    setNavigationBarTitle(data.title);
    if (beer_) {
        beer_->setArrayIV(data.beer);
        beer_->setPeriod(SalesTitle::daily(obtenerCadenaCerv()));
        beer_->tableInfVentas()->reloadData();
    }
    if (nonBeer_) {
        nonBeer_->setArrayIV(data.nonBeer);
        nonBeer_->setPeriod(SalesTitle::daily(obtenerCadenaNoCerv()));
        nonBeer_->tableInfVentas()->reloadData();
    }
}

void PDVInfoVentasDiarioViewController::changeView(int index) {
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

void PDVInfoVentasDiarioViewController::leave(bool chain, void (CuadroDeMandoDelegate::*next)()) {
    kit::Weak<CuadroDeMandoDelegate> owner(delegate());
    leaveFor(false, chain, [owner, next] {
        if (auto* o = owner.get()) (o->*next)();
    });
}

void PDVInfoVentasDiarioViewController::metodoDelegadoInfGeneral() { leave(false, &CuadroDeMandoDelegate::metodoDelegadoInfGeneral); }
void PDVInfoVentasDiarioViewController::metodoDelegadoActividades() { leave(false, &CuadroDeMandoDelegate::metodoDelegadoActividades); }
void PDVInfoVentasDiarioViewController::metodoDelegadoAAEE() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoAAEE); }
void PDVInfoVentasDiarioViewController::metodoDelegadoCondiciones() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoCondiciones); }
void PDVInfoVentasDiarioViewController::metodoDelegadoInstalaciones() {
    leave(true, &CuadroDeMandoDelegate::metodoDelegadoInstalaciones);
}
