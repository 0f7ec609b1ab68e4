#pragma once
// A point of sale's profit-and-loss dashboard: the month table or the year-to-date table, switched by a
// segmented control, each for the latest month stored for the point of sale (the current month without
// any). The latest months are read off the main thread as it appears and again when a synchronization of the main
// package ends; a new month brings new tables, the kind shown staying shown. Opening, leaving (history entry,
// "nomando", the owner's notice) and chaining are the dashboard contract's.
#include "app/common/ScreenModel.h"
#include "app/dashboardbase/CuadroMandoViewController.h"
#include "app/dashboardbase/CuentaResultadoTables.h"
#include "app/finance/PDVCuentaResultadoJOQViewDelegate.h"

#include <QString>

class PDVCuentaResultadoJOQView;
class PDVCuentaResultadoJOQACCUMView;

class PDVCuentaResultadoJOQViewController : public CuadroMandoViewController, public PDVCuentaResultadoJOQACCUMViewDelegate {
    Q_OBJECT
public:
    explicit PDVCuentaResultadoJOQViewController(const QString& codDistrib, QObject* parent = nullptr);
    ~PDVCuentaResultadoJOQViewController() override;

    QString idPdV() const { return idPdV_; }
    QString codigmes() const { return codigmes_; }
    QString codigmesACCUM() const { return codigmesACCUM_; }
    PDVCuentaResultadoJOQView* distribuidorVC() const;
    PDVCuentaResultadoJOQACCUMView* distribuidorACCUMVC() const;
    kit::SegmentedControl* ibSegControl();
    // The table in the placeholder now.
    PDVCuentaResultadoJOQView* shownTable() const;

    // Segment 0 the month, 1 the year to date; the segment already shown starts nothing.
    void changeView(int segment);

    void viewDidAppear(bool animated) override;

    // The tables' protocol.
    void llamarAlDelegadoInfGeneral() override;
    void llamarAlDelegadoAgrupacionMarca() override;
    void setNavigationBarTitle(const QString& title) override { CuadroMandoViewController::setNavigationBarTitle(title); }
    void closeModal() override { CuadroMandoViewController::closeModal(); }
    void metodoDelegadoInfGeneral() override;
    void metodoDelegadoActividades() override;
    void metodoDelegadoAAEE() override;
    void metodoDelegadoCondiciones() override;
    void metodoDelegadoInstalaciones() override;
    void metodoDelegadoInformacionVentas() override;
    void metodoDelegadoInformacionSalidas() override;
    void metodoDelegadoInformacionVentasPorCliente() override;
    void metodoDelegadoCuentasResultado() override;

protected:
    void addChrome() override;

private:
    void leave(bool animated, bool chain, void (CuadroDeMandoDelegate::*next)());
    // The tables for the months read.
    void monthsRead(const CuentaResultadoTables::LatestMonths& read);

    QString idPdV_;
    QString codigmes_;
    QString codigmesACCUM_;
    CuentaResultadoTables tables_;
    ScreenModel<CuentaResultadoTables::LatestMonths> months_;
};
