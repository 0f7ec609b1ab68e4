#pragma once
// What the monthly and the daily sales dashboards of a point of sale share: the beer and non-beer tables in
// one container, flipped by a segment; each appearance makes fresh tables and starts a load of which only the
// latest hands its rows over; the tables' tabs leave for another area of the point of sale through the owner.
#include "app/common/AlertTitles.h"
#include "app/dashboardbase/CuadroMandoViewController.h"
#include "app/sales/SalesTableViewDelegate.h"
#include "app/sales/SalesTitle.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace kit {
class SegmentedControl;
}
class SalesTableView;

class SalesDashboardViewController : public CuadroMandoViewController, public SalesTableViewDelegate {
    Q_OBJECT
public:
    static inline const QString kSegmentoCerveza = QStringLiteral("Cerveza");
    static inline const QString kSegmentoNoCerveza = QStringLiteral("No Cerveza");
    static inline const QString& kError = AlertTitles::kError;
    // The tables turn over each other when the segment changes.
    static constexpr double kFlipSeconds = 1.0;

    ~SalesDashboardViewController() override;

    const QString& pdvKey() const { return pdvKey_; }
    // Whether this dashboard has a non-beer table to flip to.
    virtual bool showsNonBeer() const { return true; }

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

protected:
    explicit SalesDashboardViewController(const QString& pdvKey, QObject* parent = nullptr);

    void addChrome() override;

    // A new table over the rows of the last load (none before the first); no non-beer one while it is not
    // shown.
    virtual SalesTableView* newBeerTable() = 0;
    virtual SalesTableView* newNonBeerTable() = 0;
    SalesTableView* beerTable() const { return beer_; }
    SalesTableView* nonBeerTable() const { return nonBeer_; }
    // Starts this appearance's load (through loadRows).
    virtual void startLoad() = 0;

    // Reads `model` behind the overlay (its rows reach the tables through the model's own onShown); only the
    // latest read hands its rows over, a failure is told as "Error". The model follows the synchronizations of
    // the point of sale's package.
    template <class Data>
    void loadRows(ScreenModel<Data>& model, typename ScreenModel<Data>::Read run) {
        const bool overlay = ++loadNumber_ == 1 || overlayOnEveryAppearance();
        loadBehindOverlay(model, std::move(run), overlay);
    }
    // Whether every appearance's load puts the overlay up, or only the first.
    virtual bool overlayOnEveryAppearance() const { return true; }
    // The rows are in the tables: each table takes its period's titles and is reloaded.
    void showPeriods(const SalesTitle::Period& beer, const SalesTitle::Period& nonBeer);
    void leave(bool chain, void (CuadroDeMandoDelegate::*next)());

private:
    QString pdvKey_;
    QPointer<QWidget> container_;
    QPointer<kit::SegmentedControl> segment_;
    QPointer<SalesTableView> beer_;
    QPointer<SalesTableView> nonBeer_;
    int loadNumber_ = 0;
};
