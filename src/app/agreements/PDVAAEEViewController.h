#pragma once
// The earlier special-agreements screen of one point of sale: a header card with the point of sale's data, a
// menu of five areas and the summary light, beside a row of pages, one per agreement (every status).
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "app/agreements/PDVAAEEHeaderDelegate.h"
#include "app/dashboardbase/CuadroMandoViewController.h"

#include <QPointer>

#include <vector>

class PDVAAEEDataView;
class PDVAAEEHeaderView;
namespace kit {
class ScrollView;
}

class PDVAAEEViewController : public CuadroMandoViewController, public PDVAAEEHeaderDelegate {
    Q_OBJECT
public:
    static constexpr int kPageStride = 348;

    explicit PDVAAEEViewController(const QString& pdvKey, QObject* parent = nullptr);

    QString pdvKey() const { return pdvKey_; }
    PDVAAEEHeaderView* menuViewController() const { return menu_; }
    kit::ScrollView* scrollview() const { return scrollview_; }
    const mobile::ObjectList<SUP_MIRVOPDV_AAEE_DW>& acciones() const { return load_.model().list; }
    const std::vector<QPointer<PDVAAEEDataView>>& pages() const { return pages_; }
    bool isLoading() const { return load_.loading(); }

    void searchFinished();
    void setSemaforos();
    bool checkOld(const SUP_MIRVOPDV_AAEE_DW& a) const;

    void metodoDelegadoAAEE() override;
    void metodoDelegadoActividades() override;
    void metodoDelegadoInfGeneral() override;
    void metodoDelegadoDistribuidor() override;
    void metodoDelegadoInformacionVentas() override;
    void metodoDelegadoInstalacionesBarril() override;
    void setNavigationBarTitle(const QString& title) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    // One load's agreements, each with the conditions its page's details button opens.
    struct Loaded {
        mobile::ObjectList<SUP_MIRVOPDV_AAEE_DW> list;
        std::vector<mobile::ObjectList<SUP_MIRVOPDV_COMM_TERMS_AAEE_DW>> condiciones;  // one per agreement
    };
    void leaveTo(void (CuadroDeMandoDelegate::*jump)());

    QString pdvKey_;
    PDVAAEEHeaderView* menu_ = nullptr;
    kit::ScrollView* scrollview_ = nullptr;
    std::vector<QPointer<PDVAAEEDataView>> pages_;
    ScreenModel<Loaded> load_;
};
