#pragma once
// The monthly sales dashboard of a point of sale: the latest month's beer table and, in the edition that has
// it, the non-beer table, flipped by a segment; their tabs leave for another area of the point of sale
// through the owner. Each appearance starts a load; only the latest load hands its rows over.
#include "app/sales/PDVInfoVentasLoad.h"
#include "app/sales/SalesDashboardViewController.h"

class PDVInfoVentasView;
class PDVInfoVentasNoCervezaView;

class PDVInfoVentasViewController : public SalesDashboardViewController {
    Q_OBJECT
public:
    explicit PDVInfoVentasViewController(const QString& pdvKey, std::optional<QString> codigMes = std::nullopt,
                                         QObject* parent = nullptr);
    ~PDVInfoVentasViewController() override;

    const QString& codigMes() const { return data_.codigMes; }
    const QString& codigMesNoCerv() const { return data_.codigMesNoCerv; }
    // The edition shows the non-beer table.
    static bool withNonBeer();
    // This dashboard shows it: the edition's choice unless set otherwise before the view loads. Without it
    // the bar keeps only "Atrás" and the segment has nothing to flip to.
    bool showsNonBeer() const override { return showsNonBeer_; }
    void setShowsNonBeer(bool shown) { showsNonBeer_ = shown; }

    PDVInfoVentasView* vistaCuadroInfV2() const;
    PDVInfoVentasNoCervezaView* vistaCuadroInfVDiario() const;

    // The owner's sales screens, from the beer table's jump menu.
    void metodoDelegadoInformacionVentas() override;
    void metodoDelegadoInformacionSalidas() override;
    void metodoDelegadoInformacionVentasPorCliente();
    void metodoDelegadoCuentasResultado() override;

    // The load's rows reach the tables (main thread).
    void searchFinished(const PDVInfoVentasData& data);

protected:
    // The overlay shows on the first appearance only.
    bool overlayOnEveryAppearance() const override { return false; }
    SalesTableView* newBeerTable() override;
    SalesTableView* newNonBeerTable() override;
    void startLoad() override;

private:
    std::optional<QString> presetMes_;
    PDVInfoVentasData data_;
    ScreenModel<PDVInfoVentasData> load_;
    bool showsNonBeer_ = withNonBeer();
};
