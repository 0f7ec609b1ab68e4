/*
 * Shows one distributor's purchases by brand. Each appearance puts up a new table view and starts
 * a read behind an overlay; the read collects month, title and rows in one Purchases value, which
 * the callback registered in the constructor hands to the table. The read works from a copy of
 * codigmes_, and the callback then updates the member by the same monthToShow() rule.
 */
#include "app/dashboards/DISTAgrupacionMarcaViewController.h"

#include "app/dashboards/DISTAgrupacionMarcaView.h"
#include "app/dashboards/DISTCuentaResultadoViewController.h"
#include "app/dashboards/DISTDashboardData.h"
#include "foundation/Dates.h"
#include "kit/controls/SegmentedControl.h"

// The result of one read, carried whole to the callback so that title, month and rows change
// together.
struct DISTAgrupacionMarcaViewController::Purchases {
    std::optional<std::string> latestMonth;
    QString title;
    std::vector<DISTAgrupacionMarcaRules::Row> rows;
};

DISTAgrupacionMarcaViewController::DISTAgrupacionMarcaViewController(const QString& parametro, QObject* parent)
    : DISTCuadroMandoViewController(parent), load_(this, "de las compras del distribuidor", ReadFailure::toldByScreen()) {
    load_.onShown([this](const Purchases& read) {
        // This must come before setMonth(), which takes the codigmes_ it updates; otherwise the
        // former month's titles would stand over the new rows.
        checkLastMonthData(read.latestMonth);
        setNavigationBarTitle(read.title);
        if (table_) {
            table_->setMonth(codigmes_);
            table_->setRows(read.rows);
        }
    });
    load_.followSynchronizations({"MIRVO"});
    setDistKey(parametro);
    setTitle(kTituloPantalla);
}

DISTAgrupacionMarcaViewController::DISTAgrupacionMarcaViewController(const QString& parametro, const QString& parametro2,
                                                                     QObject* parent)
    : DISTAgrupacionMarcaViewController(parametro, parent) {
    // Only a starting value: once a read finds a stored month, that one replaces it.
    codigmes_ = parametro2;
}

void DISTAgrupacionMarcaViewController::addChrome() {
    DISTCuadroMandoViewController::addChrome();
    vistaDA2_ = new QWidget(view());
    vistaDA2_->setGeometry(10, 50, 1004, 620);
}

// Out of line: the view's class is only declared in the header.
DISTAgrupacionMarcaView* DISTAgrupacionMarcaViewController::vistaCuadroDA2() const { return table_; }

void DISTAgrupacionMarcaViewController::checkLastMonthData(const std::optional<std::string>& latest) {
    codigmes_ = DISTCuentaResultadoRules::monthToShow(latest, codigmes_, foundation::today());
}

void DISTAgrupacionMarcaViewController::viewDidAppear(bool animated) {
    DISTCuadroMandoViewController::viewDidAppear(animated);
    // A screen on its way out gets neither a new table nor a read.
    if (leaving()) return;
    if (table_) {
        table_->removeFromParentViewController();
        if (table_->isViewLoaded()) table_->view()->hide();
    }
    table_ = new DISTAgrupacionMarcaView;
    table_->setDashboard(this);
    addChildViewController(table_);
    table_->view()->setParent(vistaDA2_);
    table_->view()->setGeometry(vistaDA2_->rect());
    // Titles a month already known at once, without waiting for the read.
    if (!codigmes_.isEmpty()) table_->setMonth(codigmes_);
    table_->view()->show();

    // The read captures copies of the key and the month, not this screen, so it uses none of its
    // members.
    const std::string key = distKey().toStdString();
    const QString had = codigmes_;
    loadBehindOverlay(load_, [key, had] {
        Purchases read;
        // The month and its brands in one read: brands of a month a synchronization replaced are never shown.
        read.latestMonth = DISTDashboardData::latestMonth("DIST_MARCA_DW", key);
        // Both purchase reads use this one month: with "201612" stored and "201611" shown before,
        // both blocks are read for "201612".
        const std::string month = DISTCuentaResultadoRules::monthToShow(read.latestMonth, had, foundation::today()).toStdString();
        read.title = DISTAgrupacionMarcaRules::title(DISTDashboardData::distributorName(key));
        // Only the month lines need the total moved last, as the year-to-date lines are matched by
        // brand and their order does not set that of the rows.
        read.rows =
            DISTAgrupacionMarcaRules::rows(DISTAgrupacionMarcaRules::totalLast(DISTDashboardData::purchases(false, key, month)),
                                           DISTDashboardData::purchases(true, key, month));
        return read;
    });
}

void DISTAgrupacionMarcaViewController::metodoDelegadoInstalaciones() {
    // The step passed to leaveFor() holds a weak copy of the delegate instead of this screen, so
    // it does not need the screen alive and does nothing once the delegate is gone.
    kit::Weak<CuadroDeMandoDelegate> owner = delegate();
    leaveFor(false, false, [owner] {
        if (auto* d = owner.get()) d->metodoDelegadoInstalaciones();
    });
}
