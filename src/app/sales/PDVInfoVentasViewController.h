#pragma once
// The monthly sales dashboard of a point of sale: the latest month's beer table and, in the edition that has
// it, the non-beer table, flipped by a segment; their tabs leave for another area of the point of sale through
// the owner. Each appearance starts a load; only the latest load hands its rows over.
#include "app/dashboards/CuadroMandoViewController.h"
#include "app/sales/PDVInfoVentasLoad.h"
#include "app/sales/SalesTableViewDelegate.h"

#include <QPointer>

namespace kit {
class SegmentedControl;
}
class PDVInfoVentasView;
class PDVInfoVentasNoCervezaView;

class PDVInfoVentasViewController : public CuadroMandoViewController, public SalesTableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kSegmentoCerveza = QStringLiteral("Cerveza");
    static inline const QString kSegmentoNoCerveza = QStringLiteral("No Cerveza");
    static inline const QString kError = QStringLiteral("Error");
    // The tables turn over each other when the segment changes.
    static constexpr double kFlipSeconds = 1.0;

    explicit PDVInfoVentasViewController(const QString& pdvKey, std::optional<QString> codigMes = std::nullopt,
                                         QObject* parent = nullptr);
    ~PDVInfoVentasViewController() override;

    const QString& pdvKey() const { return pdvKey_; }
    const QString& codigMes() const { return data_.codigMes; }
    const QString& codigMesNoCerv() const { return data_.codigMesNoCerv; }
    // The edition shows the non-beer table.
    static bool withNonBeer();
    // This dashboard shows it: the edition's choice unless set otherwise before the view loads. Without it the
    // bar keeps only "Atrás" and the segment has nothing to flip to.
    bool showsNonBeer() const { return showsNonBeer_; }
    void setShowsNonBeer(bool shown) { showsNonBeer_ = shown; }

    PDVInfoVentasView* vistaCuadroInfV2() const { return beer_; }
    PDVInfoVentasNoCervezaView* vistaCuadroInfVDiario() const { return nonBeer_; }
    kit::SegmentedControl* ibSegControl();
    QWidget* vistaInfV2();
    void changeView(int index);
    // Loads started so far; a finished load hands its rows over only while it is the latest.
    int loadNumber() const { return loadNumber_; }

    void viewDidAppear(bool animated) override;

    // SalesTableViewDelegate and the owner's areas.
    void closeModal() override { CuadroMandoViewController::closeModal(); }
    void metodoDelegadoInfGeneral() override;
    void metodoDelegadoActividades() override;
    void metodoDelegadoAAEE() override;
    void metodoDelegadoCondiciones() override;
    void metodoDelegadoInstalaciones() override;
    void metodoDelegadoInformacionVentas() override;
    void metodoDelegadoInformacionSalidas() override;
    void metodoDelegadoInformacionVentasPorCliente();
    void metodoDelegadoCuentasResultado() override;

    // The load's rows reach the tables (main thread).
    void searchFinished(const PDVInfoVentasData& data);

protected:
    void addChrome() override;

private:
    void leave(bool chain, void (CuadroDeMandoDelegate::*next)());

    QString pdvKey_;
    std::optional<QString> presetMes_;
    PDVInfoVentasData data_;
    QPointer<QWidget> container_;
    QPointer<kit::SegmentedControl> segment_;
    QPointer<PDVInfoVentasView> beer_;
    QPointer<PDVInfoVentasNoCervezaView> nonBeer_;
    int loadNumber_ = 0;
    bool showsNonBeer_ = withNonBeer();
};
