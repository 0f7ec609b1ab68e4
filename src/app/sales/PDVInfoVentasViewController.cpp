/*
 * Connects the monthly load to the beer table and, where shown, the non-beer table. startLoad()
 * packs the point of sale, the non-beer choice, today and the preset month into a request, and
 * searchFinished() stores the result in data_ and passes the rows to the tables that exist. Tables
 * created afterwards start from data_. The last four methods hand the jump menu's choices to the
 * owner through leave().
 */
#include "app/sales/PDVInfoVentasViewController.h"

#include "app/config/Edition.h"
#include "app/sales/PDVInfoVentasNoCervezaView.h"
#include "app/sales/PDVInfoVentasView.h"

PDVInfoVentasViewController::PDVInfoVentasViewController(const QString& pdvKey, std::optional<QString> codigMes, QObject* parent)
    : SalesDashboardViewController(pdvKey, parent),
      presetMes_(std::move(codigMes)),
      load_(this, "de las ventas", ReadFailure::toldByScreen()) {
    // load_ is declared after data_, so it is destroyed before the data_ its callback writes to.
    load_.onShown([this](const PDVInfoVentasData& data) { searchFinished(data); });
    load_.followSynchronizations({"MIRVO"});
}

PDVInfoVentasViewController::~PDVInfoVentasViewController() = default;

bool PDVInfoVentasViewController::withNonBeer() { return kAppType != "QELT"; }

PDVInfoVentasView* PDVInfoVentasViewController::vistaCuadroInfV2() const { return static_cast<PDVInfoVentasView*>(beerTable()); }

PDVInfoVentasNoCervezaView* PDVInfoVentasViewController::vistaCuadroInfVDiario() const {
    return static_cast<PDVInfoVentasNoCervezaView*>(nonBeerTable());
}

SalesTableView* PDVInfoVentasViewController::newBeerTable() { return new PDVInfoVentasView(data_.beer, this); }

SalesTableView* PDVInfoVentasViewController::newNonBeerTable() {
    // Null means no second table; searchFinished() then finds none and skips it.
    return showsNonBeer_ ? new PDVInfoVentasNoCervezaView(data_.nonBeer, this) : nullptr;
}

void PDVInfoVentasViewController::startLoad() {
    const PDVInfoVentasLoad::Request request{pdvKey(), showsNonBeer_, SalesTitle::today(), presetMes_};
    // The request is a copy, so a later setShowsNonBeer() does not change a load already started.
    loadRows(load_, [request] { return PDVInfoVentasLoad::run(request); });
}

void PDVInfoVentasViewController::searchFinished(const PDVInfoVentasData& data) {
    data_ = data;
    setNavigationBarTitle(data.title);
    if (auto* beer = vistaCuadroInfV2()) beer->setArrayIV(data.beer);
    if (auto* nonBeer = vistaCuadroInfVDiario()) nonBeer->setArrayIV(data.nonBeer);
    // codigMesNoCerv is empty when the load left non-beer out.
    showPeriods(SalesTitle::monthly(data.codigMes), SalesTitle::monthly(data.codigMesNoCerv));
}

void PDVInfoVentasViewController::metodoDelegadoInformacionVentas() {
    // The only one of the four that passes false to leave().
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
