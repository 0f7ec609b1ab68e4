/*
 * Runs the screen that holds a beer and a non-beer sales table in one container and flips between
 * them. Each appearance selects the beer segment, replaces both tables, puts the beer one on show
 * and then starts the load; showPeriods titles and redraws the tables once their rows are in. The
 * non-beer view enters the container at the first flip. Tab presses come back through the delegate
 * methods and end in leave(), which passes them to the owner.
 */
#include "app/sales/SalesDashboardViewController.h"

#include "app/sales/SalesTableView.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTransition.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/table/TableView.h"
#include "mobile/log/Logger.h"

SalesDashboardViewController::SalesDashboardViewController(const QString& pdvKey, QObject* parent)
    : CuadroMandoViewController(parent), pdvKey_(pdvKey) {}

SalesDashboardViewController::~SalesDashboardViewController() = default;

void SalesDashboardViewController::addChrome() {
    container_ = new QWidget(view());
    container_->setGeometry(11, 48, 1001, 700);
    const QStringList segments =
        showsNonBeer() ? QStringList{kSegmentoCerveza, kSegmentoNoCerveza} : QStringList{kSegmentoCerveza};
    segment_ = new kit::SegmentedControl(segments, view());
    segment_->setGeometry(804, 7, 210, 30);
    segment_->setSelectedSegmentIndex(0);
    // Added after the first selection, so setting index 0 above cannot reach changeView. The
    // segment order matters: changeView reads 0 as beer and any other index as non-beer.
    segment_->addTarget([this](kit::Control*) { changeView(segment_->selectedSegmentIndex()); }, kit::ControlEvent::ValueChanged,
                        this);
    // The control is hidden but still created, because viewDidAppear selects its first segment
    // without a null check.
    if (!showsNonBeer()) {
        // One table only: the bar's right-hand control goes, "Atrás" stays.
        segment_->hide();
        navBar()->topItem()->setRightBarButtonItem(nullptr);
    }
}

kit::SegmentedControl* SalesDashboardViewController::ibSegControl() {
    loadViewIfNeeded();
    return segment_;
}

QWidget* SalesDashboardViewController::vistaInfV2() {
    loadViewIfNeeded();
    return container_;
}

void SalesDashboardViewController::viewDidAppear(bool animated) {
    CuadroMandoViewController::viewDidAppear(animated);
    // ibSegControl() loads the view if needed, so container_ exists before the beer table is
    // placed in it.
    ibSegControl()->setSelectedSegmentIndex(0);
    // Fresh tables over the rows of the previous load (none the first time); the new rows replace them.
    if (beer_) delete beer_.data();
    beer_ = newBeerTable();
    beer_->setDelegate(this);
    beer_->view()->setParent(container_);
    beer_->view()->move(0, 0);
    beer_->view()->show();
    if (nonBeer_) delete nonBeer_.data();
    nonBeer_ = newNonBeerTable();
    if (nonBeer_) nonBeer_->setDelegate(this);
    // Comes last so that a load which finishes at once already finds both tables and their
    // delegates in place.
    startLoad();
}

// Each table is checked on its own, since the non-beer one may not exist. Titles are set before
// the reload, and both calls load the table's view if needed.
void SalesDashboardViewController::showPeriods(const SalesTitle::Period& beer, const SalesTitle::Period& nonBeer) {
    if (beer_) {
        beer_->setPeriod(beer);
        beer_->tableInfVentas()->reloadData();
    }
    if (nonBeer_) {
        nonBeer_->setPeriod(nonBeer);
        nonBeer_->tableInfVentas()->reloadData();
    }
}

void SalesDashboardViewController::changeView(int index) {
    if (!beer_ || !nonBeer_) return;
    QWidget* from = index == 0 ? nonBeer_->view() : beer_->view();
    QWidget* to = index == 0 ? beer_->view() : nonBeer_->view();
    // Flips only away from the table now on show. Right after an appearance the non-beer view is
    // not in the container, so a change to index 0 does nothing.
    if (from->parentWidget() != container_ || from->isHidden()) return;
    const auto kind = index == 0 ? kit::ViewTransition::Kind::FlipFromRight : kit::ViewTransition::Kind::FlipFromLeft;
    QPointer<QWidget> container(container_);
    // The outgoing view is hidden before the other enters. setParent() hides a widget, so the
    // show() after it is required.
    kit::ViewTransition::transition(container_, kind, kFlipSeconds, [from, to, container] {
        from->hide();
        to->setParent(container);
        to->move(0, 0);
        to->show();
    });
}

void SalesDashboardViewController::leave(bool chain, void (CuadroDeMandoDelegate::*next)()) {
    // The owner is held weakly and looked up when the callback runs; if it is gone by then,
    // nothing is called.
    kit::Weak<CuadroDeMandoDelegate> owner(delegate());
    leaveFor(false, chain, [owner, next] {
        if (auto* o = owner.get()) (o->*next)();
    });
}

void SalesDashboardViewController::metodoDelegadoInfGeneral() { leave(false, &CuadroDeMandoDelegate::metodoDelegadoInfGeneral); }
void SalesDashboardViewController::metodoDelegadoActividades() {
    leave(false, &CuadroDeMandoDelegate::metodoDelegadoActividades);
}
// This area, Condiciones and Instalaciones pass chain as true; the two above pass false.
void SalesDashboardViewController::metodoDelegadoAAEE() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoAAEE); }
void SalesDashboardViewController::metodoDelegadoCondiciones() { leave(true, &CuadroDeMandoDelegate::metodoDelegadoCondiciones); }
void SalesDashboardViewController::metodoDelegadoInstalaciones() {
    leave(true, &CuadroDeMandoDelegate::metodoDelegadoInstalaciones);
}
