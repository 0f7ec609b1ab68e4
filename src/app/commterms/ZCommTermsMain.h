#pragma once
// The commercial-terms home of a point of sale: under its name, its live special agreements and its active
// conditions, with the ways to the agreements dashboard, the editable condition list, the discount thresholds and,
// through the tab bar, other areas of the point-of-sale menu. It opens, records, leaves and chains as every
// dashboard does: each jump closes it first (chain flag set) and then asks the owner.
#include "app/dashboardbase/CuadroMandoViewController.h"

#include "app/commterms/ZCTMAAEE.h"
#include "app/commterms/ZCTMCoCo.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controls/Button.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <vector>

class ZCommTermsMain : public CuadroMandoViewController {
    Q_OBJECT
public:
    static inline const QString kUmbrales = QStringLiteral("Umbrales Descuento");
    static inline const QString kAcuerdos = QStringLiteral("Acuerdos Especiales");
    static inline const QString kCondiciones = QStringLiteral("Condiciones Comerciales");

    // An empty key is the instance only the navigation history records.
    explicit ZCommTermsMain(const QString& pdvKey = QString(), QObject* parent = nullptr);
    ~ZCommTermsMain() override;

    const QString& pdvKey() const { return pdvKey_; }
    ZCTMAAEE* tableAAEE() const { return tableAAEE_; }
    ZCTMCoCo* tableCoCo() const { return tableCoCo_; }
    kit::Button* detalleAAEE() const { return detalleAAEE_; }
    kit::Button* detalleCoCo() const { return detalleCoCo_; }
    kit::BarButtonItem* umbrales() const { return umbrales_; }
    // The tab bar's buttons, 0 to 4.
    kit::Button* tab(int index) const;
    // Every way on from the home, in order: the agreements' and the conditions' band buttons, then the tabs.
    QList<kit::Button*> ways() const;
    // The tab bar's first x for a main screen `width` wide.
    static int tabOrigin(int width) { return static_cast<int>(width - 887) / 2; }

    void dismissView() { closeModal(true); }
    void navigateToAAEE();
    void navigateToCommTerms();
    void showUmbrales();
    void metodoDelegadoInfGeneral();
    void metodoDelegadoActividades();
    void metodoDelegadoAAEE();
    void metodoDelegadoInstalacionesBarril();
    void metodoDelegadoCondiciones();

    void viewDidLoad() override;

private:
    void jump(void (CuadroDeMandoDelegate::*next)());

    QString pdvKey_;
    QPointer<ZCTMAAEE> tableAAEE_;
    QPointer<ZCTMCoCo> tableCoCo_;
    QPointer<kit::Button> detalleAAEE_;
    QPointer<kit::Button> detalleCoCo_;
    QPointer<kit::BarButtonItem> umbrales_;
    std::vector<QPointer<kit::Button>> tabs_;
};
