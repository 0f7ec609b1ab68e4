#pragma once
// The distributor purchases-by-brand dashboard: the brands bought in the latest month stored for the
// distributor beside their year to date, the total last. The month and its brands are read together off the main
// thread as it appears, and again when a synchronization of the main package ends. Opening, leaving, chaining and
// the tab strip are the dashboard contract's; it gives its owner no notice.
#include "app/common/ScreenModel.h"
#include "app/dashboards/DISTCuadroMandoViewController.h"

#include <QPointer>
#include <QString>

class DISTAgrupacionMarcaView;

class DISTAgrupacionMarcaViewController : public DISTCuadroMandoViewController {
    Q_OBJECT
public:
    static inline const QString kTituloPantalla = QStringLiteral("Cuadro Mando de Distribuidor Agrupación");

    explicit DISTAgrupacionMarcaViewController(const QString& parametro, QObject* parent = nullptr);
    DISTAgrupacionMarcaViewController(const QString& parametro, const QString& parametro2, QObject* parent = nullptr);

    QString coddistrib() const { return distKey(); }
    QString codigmes() const { return codigmes_; }
    DISTAgrupacionMarcaView* vistaCuadroDA2() const;

    // The month shown from the latest one read: the latest stored, else the one it had, else the current one.
    void checkLastMonthData(const std::optional<std::string>& latest);
    // Dismisses without animation and asks the owner for its installations (nothing on this screen calls it).
    void metodoDelegadoInstalaciones();

    void viewDidAppear(bool animated) override;

protected:
    bool sendsOwnerNotice() const override { return false; }
    bool usesChainFlag() const override { return false; }
    void addChrome() override;

private:
    struct Purchases;  // the title and the rows of one read

    QString codigmes_;
    QPointer<QWidget> vistaDA2_;
    QPointer<DISTAgrupacionMarcaView> table_;
    ScreenModel<Purchases> load_;
};
