/*
 * Connects the daily load to the two daily tables. startLoad() has PDVInfoVentasDiarioLoad::run()
 * do the reading, and searchFinished() keeps the result in data_ and passes the rows to the tables
 * that exist. A table created later takes its rows from data_, so it does not matter whether the
 * load or the table comes first.
 */
#include "app/sales/PDVInfoVentasDiarioViewController.h"

#include "app/sales/PDVInfoVentasDiarioCervezaView.h"
#include "app/sales/PDVInfoVentasDiarioNoCervezaView.h"

PDVInfoVentasDiarioViewController::PDVInfoVentasDiarioViewController(const QString& pdvKey, QObject* parent)
    : SalesDashboardViewController(pdvKey, parent), load_(this, "de las salidas", ReadFailure::toldByScreen()) {
    load_.onShown([this](const PDVInfoVentasDiarioData& data) { searchFinished(data); });
    load_.followSynchronizations({"MIRVO"});
}

PDVInfoVentasDiarioViewController::~PDVInfoVentasDiarioViewController() = default;

// The cast holds because newBeerTable() creates this type. A null table stays null, and
// searchFinished() tests for that.
PDVInfoVentasDiarioCervezaView* PDVInfoVentasDiarioViewController::vistaCuadroInfV2() const {
    return static_cast<PDVInfoVentasDiarioCervezaView*>(beerTable());
}

PDVInfoVentasDiarioNoCervezaView* PDVInfoVentasDiarioViewController::vistaCuadroInfVDiario() const {
    return static_cast<PDVInfoVentasDiarioNoCervezaView*>(nonBeerTable());
}

SalesTableView* PDVInfoVentasDiarioViewController::newBeerTable() { return new PDVInfoVentasDiarioCervezaView(data_.beer, this); }

SalesTableView* PDVInfoVentasDiarioViewController::newNonBeerTable() {
    return new PDVInfoVentasDiarioNoCervezaView(data_.nonBeer, this);
}

void PDVInfoVentasDiarioViewController::startLoad() {
    const PDVInfoVentasDiarioLoad::Request request{pdvKey(), SalesTitle::today()};
    // The request is captured by value, so the worker thread touches no member of the controller.
    loadRows(load_, [request] { return PDVInfoVentasDiarioLoad::run(request); });
}

void PDVInfoVentasDiarioViewController::searchFinished(const PDVInfoVentasDiarioData& data) {
    // Stored first: obtenerCadenaCerv() and obtenerCadenaNoCerv() below read data_, not the
    // argument.
    data_ = data;
    setNavigationBarTitle(data.title);
    if (auto* beer = vistaCuadroInfV2()) beer->setArrayIV(data.beer);
    if (auto* nonBeer = vistaCuadroInfVDiario()) nonBeer->setArrayIV(data.nonBeer);
    showPeriods(SalesTitle::daily(obtenerCadenaCerv()), SalesTitle::daily(obtenerCadenaNoCerv()));
}
