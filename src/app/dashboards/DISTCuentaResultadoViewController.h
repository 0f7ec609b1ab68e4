#pragma once
// The distributor profit-and-loss dashboard: the month table or the year-to-date table, switched by a
// segmented control, each for the latest month stored for the distributor (the current month without any). The
// latest months are read off the main thread as it appears and again when a synchronization of the main package
// ends; a new month brings new tables, the kind shown staying shown. Opening, leaving, chaining and the tab strip
// are the dashboard contract's.
#include "app/common/ScreenModel.h"
#include "app/dashboardbase/CuentaResultadoTables.h"
#include "app/dashboards/DISTCuadroMandoViewController.h"

#include <QString>

class DISTCuentaResultadoView;
class DISTCuentaResultadoACCUMView;

class DISTCuentaResultadoViewController : public DISTCuadroMandoViewController {
    Q_OBJECT
public:
    explicit DISTCuentaResultadoViewController(const QString& codDistrib, QObject* parent = nullptr);
    DISTCuentaResultadoViewController(const QString& codDistrib, const QString& codigMes, QObject* parent = nullptr);

    QString coddistrib() const { return distKey(); }
    QString codigmes() const { return codigmes_; }
    QString codigmesACCUM() const { return codigmesACCUM_; }
    DISTCuentaResultadoView* distribuidorVC() const;
    DISTCuentaResultadoACCUMView* distribuidorACCUMVC() const;
    kit::SegmentedControl* ibSegControl() const { return tables_.segments(); }
    // The table shown now.
    DISTCuentaResultadoView* shownTable() const;

    // Segment 0 the month, 1 the year to date.
    void changeView(int segment);

    // The tables' callbacks: each closes the dashboard (with the chain flag) and asks the owner.
    void llamarAlDelegadoInfGeneral();
    void llamarAlDelegadoAgrupacionMarca();

    void viewDidAppear(bool animated) override;

protected:
    void addChrome() override;

private:
    // The tables for the months read.
    void monthsRead(const CuentaResultadoTables::LatestMonths& read);

    QString codigmes_;
    QString codigmesACCUM_;
    CuentaResultadoTables tables_;
    ScreenModel<CuentaResultadoTables::LatestMonths> months_;
};
