#pragma once
// The daily sales dashboard of a point of sale: the beer and non-beer tables of each one's latest delivery
// day, flipped by a segment; their tabs leave for another area of the point of sale through the owner. Each
// appearance starts a load; only the latest load hands its rows over.
#include "app/sales/PDVInfoVentasDiarioLoad.h"
#include "app/sales/SalesDashboardViewController.h"

class PDVInfoVentasDiarioCervezaView;
class PDVInfoVentasDiarioNoCervezaView;

class PDVInfoVentasDiarioViewController : public SalesDashboardViewController {
    Q_OBJECT
public:
    explicit PDVInfoVentasDiarioViewController(const QString& pdvKey, QObject* parent = nullptr);
    ~PDVInfoVentasDiarioViewController() override;

    // The latest days shown, "yyyyMMdd".
    QString obtenerCadenaCerv() const { return data_.codigMes + data_.codigDia; }
    QString obtenerCadenaNoCerv() const { return data_.codigMesNoCerv + data_.codigDiaNoCerv; }

    PDVInfoVentasDiarioCervezaView* vistaCuadroInfV2() const;
    PDVInfoVentasDiarioNoCervezaView* vistaCuadroInfVDiario() const;

    // The load's rows reach the tables (main thread).
    void searchFinished(const PDVInfoVentasDiarioData& data);

protected:
    bool closesAnimated() const override { return false; }
    SalesTableView* newBeerTable() override;
    SalesTableView* newNonBeerTable() override;
    void startLoad() override;

private:
    PDVInfoVentasDiarioData data_;
    ScreenModel<PDVInfoVentasDiarioData> load_;
};
