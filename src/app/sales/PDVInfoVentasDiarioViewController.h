#pragma once
// The daily sales dashboard of a point of sale: the beer and non-beer tables of each one's latest delivery
// day, flipped by a segment; their tabs leave for another area of the point of sale through the owner. Each
// appearance starts a load; only the latest load hands its rows over.
#include "app/dashboards/CuadroMandoViewController.h"
#include "app/sales/PDVInfoVentasDiarioLoad.h"
#include "app/sales/SalesTableViewDelegate.h"

#include <QPointer>

namespace kit {
class SegmentedControl;
}
class PDVInfoVentasDiarioCervezaView;
class PDVInfoVentasDiarioNoCervezaView;

class PDVInfoVentasDiarioViewController : public CuadroMandoViewController, public SalesTableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kSegmentoCerveza = QStringLiteral("Cerveza");
    static inline const QString kSegmentoNoCerveza = QStringLiteral("No Cerveza");
    static inline const QString kError = QStringLiteral("Error");
    // The tables turn over each other when the segment changes.
    static constexpr double kFlipSeconds = 1.0;

    explicit PDVInfoVentasDiarioViewController(const QString& pdvKey, QObject* parent = nullptr);
    ~PDVInfoVentasDiarioViewController() override;

    const QString& pdvKey() const { return pdvKey_; }
    // The latest days shown, "yyyyMMdd".
    QString obtenerCadenaCerv() const { return data_.codigMes + data_.codigDia; }
    QString obtenerCadenaNoCerv() const { return data_.codigMesNoCerv + data_.codigDiaNoCerv; }

    PDVInfoVentasDiarioCervezaView* vistaCuadroInfV2() const { return beer_; }
    PDVInfoVentasDiarioNoCervezaView* vistaCuadroInfVDiario() const { return nonBeer_; }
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

    // The load's rows reach the tables (main thread).
    void searchFinished(const PDVInfoVentasDiarioData& data);

protected:
    void addChrome() override;

private:
    void leave(bool chain, void (CuadroDeMandoDelegate::*next)());

    QString pdvKey_;
    PDVInfoVentasDiarioData data_;
    QPointer<QWidget> container_;
    QPointer<kit::SegmentedControl> segment_;
    QPointer<PDVInfoVentasDiarioCervezaView> beer_;
    QPointer<PDVInfoVentasDiarioNoCervezaView> nonBeer_;
    int loadNumber_ = 0;
};
