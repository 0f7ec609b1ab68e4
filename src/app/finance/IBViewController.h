#pragma once
// The installed-base dashboard of a point of sale: its draught installations, other assets and preventive and
// breakdown visits on one page, jump buttons to other areas, and for the team leader of a point of sale of
// typology 1 the order form of a chosen reason. Opening, leaving and chaining are the dashboard contract's; the
// order form covers the dashboard without making it leave.
#include "app/dashboardbase/CuadroMandoViewController.h"
#include "app/dashboardbase/InformacionDeVentasDelegate.h"
#include "app/finance/IBView.h"
#include "app/finance/IBViewDelegate.h"
#include "app/finance/LinksNavegacionDelegado.h"
#include "kit/controller/PopoverController.h"

#include <QPointer>
#include <QString>

#include <array>
#include <vector>

namespace kit {
class BarButtonItem;
class Button;
}  // namespace kit

class ZIBLinks;

class IBViewController : public CuadroMandoViewController,
                         public IBViewDelegate,
                         public LinksNavegacionDelegado,
                         public InformacionDeVentasDelegate {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("Información IdB");
    static inline const QString kCrearOrden = QStringLiteral("Crear Orden IB");

    IBViewController(const QString& pdvKey, const QString& parametro2 = QString(), QObject* parent = nullptr);
    ~IBViewController() override;

    QString pdvKey() const { return pdvKey_; }
    IBView* vistaCuadro() const { return vistaCuadro_; }
    // The "Crear Orden IB" button; null while the value lists are unread or when it is not built.
    kit::BarButtonItem* boton() const { return boton_; }
    kit::PopoverController* pop() const { return pop_; }
    ZIBLinks* links() const;
    kit::Button* jumpButton(int tag) const;
    // Loads finished so far.
    int loadsDone() const { return loadsDone_; }

    // IBViewDelegate and the jumps.
    void metodoDelegadoInfGeneral() override;
    void metodoDelegadoActividades() override;
    void metodoDelegadoAAEE() override;
    void metodoDelegadoCondiciones() override {}
    void metodoDelegadoInstalaciones() override;
    void closeModal() override { CuadroMandoViewController::closeModal(); }
    // The sales jump menu at the button.
    void metodoDelegadoCondiciones(kit::Button* sender);
    void selectedOption(int option) override;

    // LinksNavegacionDelegado.
    const FinanceRules::DatosOrden& datosOrden() override;
    bool tieneBaseInstalada() override;
    void mostrarFormularioConMotivo(const QString& categoria) override;

    void mostrarLinks();
    // The back end's order form: the sign-in servlet of the configured server.
    static QString obtenerURLPeticion();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void loadView() override;

private:
    void getIBdata();
    // The order button as the value lists just read and the selected point of sale's role say.
    void ponerBotonOrden(const FinanceRules::DatosOrden& orden);
    void leave(bool chain, void (CuadroDeMandoDelegate::*next)());

    QString pdvKey_;
    QPointer<QWidget> vistaView_;
    QPointer<IBView> vistaCuadro_;
    QPointer<kit::BarButtonItem> boton_;
    QPointer<kit::PopoverController> pop_;
    QPointer<kit::PopoverController> popoverControl_;
    std::vector<QPointer<kit::Button>> jumps_;
    bool formShown_ = false;  // the order form covers the dashboard
    int loadsDone_ = 0;       // reads shown so far
    ScreenModel<IBView::Loaded> load_;
};
