#pragma once
// The menu of one point of sale: a spacer, its header card and its grouped menu (or, when the point of sale is not
// on the device, the button that downloads it). The summary menu in the detail column follows the list's choice;
// the master menu in the menu column opens the sub-areas in the detail column; menu copies show in the panels'
// "Menú" popovers. It answers the dashboards it presents and, while a point of sale is open, the history menu. What
// it draws of the point of sale is read off the main thread, and again when a synchronization ends.
#include "app/common/ButtonTexts.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/RowOnDevice.h"
#include "app/common/ScreenModel.h"
#include "app/dashboardbase/InformacionDeVentasDelegate.h"
#include "app/pdvdetail/PVAgrupController.h"
#include "app/pdvdetail/PVAgrupControllerDelegate.h"
#include "app/pdvdetail/PVHeadFacts.h"
#include "app/pdvdetail/PVHeaderControllerDelegate.h"
#include "app/pdvdetail/PVHistoryJump.h"
#include "app/pdvdetail/PVMenuRules.h"
#include "app/shell/HeaderMenuController.h"
#include "app/shell/PVDetailMenu.h"
#include "app/shell/PVGeneralInformationProtocol.h"
#include "app/shell/ZFrenteSegmentationNCDelegate.h"
#include "app/shell/ZPDVGenericDelegate.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "foundation/ObserverToken.h"
#include "kit/alert/AlertView.h"
#include "kit/controls/Button.h"

#include <QPointer>

#include <cstdint>
#include <optional>

class PVAgrupController;
class PVHeaderController;
struct PointOfSaleScreenRequest;
struct WebPageScreenRequest;

class PVController : public HeaderMenuController,
                     public PVDetailMenu,
                     public PVHeaderControllerDelegate,
                     public PVAgrupControllerDelegate,
                     public CuadroDeMandoDelegate,
                     public CuadroDeMandoNotices,
                     public ZFrenteSegmentationNCDelegate,
                     public ZPDVGenericDelegate,
                     public PVGeneralInformationProtocol,
                     public PVActivitiesProtocol,
                     public ZPopOverContent,
                     public InformacionDeVentasDelegate,
                     public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTitulo = QStringLiteral("PVCONTROLLER");
    static inline const QString kTituloVisible = QStringLiteral("Información PdV");
    static inline const QString kDescargar = QStringLiteral("Descargar información PdV");
    static inline const QString kErrorConexion = QStringLiteral("Error de Conexión");
    static inline const QString kSinServidor = QStringLiteral("El dispositivo no puede conectar con el servidor");
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static inline const QString& kCancelar = ButtonTexts::kCancelar;
    static inline const QString kMensaje = QStringLiteral("Mensaje");
    static inline const QString kConfirmarDescarga = QStringLiteral("Esta seguro que quiere descargar el PdV: %1");
    static inline const QString kMasTarde = QStringLiteral("Pruebe la descarga unos segundos más tarde");
    static inline const QString kRetirado =
        QStringLiteral("El punto de venta ya no está en el dispositivo: la sincronización lo ha retirado.");
    static constexpr int kDescargaTag = 989000;
    static constexpr int kLoadingTag = 707000;
    static constexpr int kBackgroundTag = 9898;

    // The summary menu (no key, not a root).
    PVController();
    PVController(bool isRoot, const std::optional<QString>& pdvKey);
    PVController(bool isRoot, const std::optional<QString>& pdvKey, bool extended);
    ~PVController() override;

    // --- Properties ---------------------------------------------------------------------------------------
    PVHeaderController* header() const;
    PVAgrupController* agrup() const { return agrup_; }
    PVControllerDelegate* delegate() const;
    void setDelegate(PVControllerDelegate* delegate);
    void setPVControllerDelegate(PVControllerDelegate* delegate) override { setDelegate(delegate); }
    bool rotated() const { return rotated_; }
    void setRotated(bool v) { rotated_ = v; }
    void setPile(bool v) { pile_ = v; }
    bool cuadroMando() const override { return cuadroMando_; }
    void setCuadroMando(bool v) { cuadroMando_ = v; }
    bool extended() const { return extended_; }
    void setExtended(bool v) { extended_ = v; }
    bool popShow() const { return popShow_; }
    void setPopShow(bool v) { popShow_ = v; }
    QString pdvKey() const override { return pdvKey_.value_or(QString()); }
    const std::optional<QString>& key() const { return pdvKey_; }
    bool existePDV() const { return existePDV_; }
    int popCounter() const { return popCounter_; }
    // The download button, when the third row shows it.
    kit::Button* downloadButton() const { return downloadButton_; }

    // What the menu draws of the point of sale it shows, read off the main thread and again when a synchronization
    // ends: whether it is still on the device, the selected point of sale's context it installs, and the head its
    // front rules read (the server-search row when `extended`).
    struct Facts {
        QString pdvKey;
        bool extended = false;
        bool present = false;  // its root
        int held = PVHeadFacts::kNothingHeld;
        PdVItemSeleccionado context;
        std::optional<PVHeadFacts> head;

        static Facts read(const QString& pdvKey, bool extended);
    };
    const Facts& facts() const { return facts_.model(); }
    // The facts of the point of sale shown now have been read.
    bool loaded() const;

    // --- Table --------------------------------------------------------------------------------------------
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath);
    // The heights' inputs as they stand now.
    PVMenuRules::Layout layout() const;

    // --- View life ----------------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void finishViewActions();

    // --- Popover and copies -------------------------------------------------------------------------------
    void itsPopOver() override { popShow_ = true; }
    PVController* getRoot();
    // The menus the general information and the activities summary show in their "Menú" popover, held upright.
    PVController* getRootView() override { return getRoot(); }
    void setPopOverConfiguration() override {}
    PVController* getRootViewForActivities() override { return getRoot(); }
    PVController* getRootViewForGeneric() override;

    // --- Re-targeting ---------------------------------------------------------------------------------------
    void addDataToDetail(const QString& pdvKey, bool forPdvHeadType) override;
    void resetView() override;
    std::optional<QString> shownPdvKey() const override { return pdvKey_; }
    // A synchronization took the point of sale shown off the device: the user is told, the panels opened over the
    // menu close and the menu shows none.
    void puntoDeVentaRetirado();
    void initSave() override;

    // --- Header card, loading overlay, workflow page --------------------------------------------------------
    void showLoadingViewWithText(const QString& text) override;
    void hideLoadingView() override;
    bool puedeModificarFrente(const QString& frente) override;
    bool flagWFActivo() override;
    std::optional<QString> obtenerFrentePdV();
    void mostrarWorkFlow() override;
    void cardRead(const QString& pdvKey, int held) override;
    void navegacionWorkFlow();

    // --- Download ---------------------------------------------------------------------------------------------
    void descargarPdV();
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

    // --- Navigation from the menu -----------------------------------------------------------------------------
    void proxyNavigation(const kit::IndexPath& indexPath);
    void selectRowForJOQ(const kit::IndexPath& indexPath) override;
    void selectRowForQELT(const kit::IndexPath& indexPath) override;
    // The same with the environment given: outside production the agreements row opens the commercial terms.
    void selectRowForQELT(const kit::IndexPath& indexPath, bool production);
    // The screen a handler opens, with the menu entry it belongs to.
    void open(PVMenuRules::Handler handler, const kit::IndexPath& indexPath);
    // A dashboard's button: the screen it names, wherever the edition's menu holds it.
    void openFromDashboard(PVMenuRules::Handler handler);
    void openFromDashboard(PVMenuRules::Handler handler, bool qelt, bool production);
    // The screen of a handler from the entry that opens it.
    void open(PVMenuRules::Handler handler);
    void configurarNavegacion();
    void selectedOption(int option) override { (void)option; }

    // --- Dashboards -------------------------------------------------------------------------------------------
    void metodoDelegadoAAEE() override;
    void metodoDelegadoCommTerms() override;
    void metodoDelegadoCommTermsMain() override;
    void metodoDelegadoActividades() override;
    void metodoDelegadoInfGeneral() override;
    void metodoDelegadoDistribuidor() override;
    void metodoDelegadoInformacionVentas() override;
    void metodoDelegadoInstalacionesBarril() override;
    void metodoDelegadoInstalaciones() override;
    void metodoDelegadoCondiciones() override;
    void metodoDelegadoDistribuidorMarca() override;
    void metodoDelegadoInformacionSalidas() override;
    void metodoDelegadoInformacionVentasPorCliente() override;
    void metodoDelegadoCuentasResultado() override;
    void activarCuadroMando() override { cuadroMando_ = true; }
    void cancelarCuadroMando() override { cuadroMando_ = false; }

    // --- History ------------------------------------------------------------------------------------------------
    void navigateToIndex(std::int64_t index) override;
    // Opens a panel of the master menu on the detail column, in place of the general information when that is on top.
    void setLastController(kit::NavigationController* navigation, kit::ViewController* panel);
    // The detail column back to its point-of-sale menu (never past its root) with `panel` over it, in one step.
    void pushOverMenu(kit::NavigationController* navigation, kit::ViewController* panel);

protected:
    // The "Menú" popover's list, from the list this menu answers to.
    kit::ViewController* listForPopOver() override;

private:
    void setUp(bool isRoot, const std::optional<QString>& pdvKey);
    static bool existsOnDevice(const std::optional<QString>& pdvKey);
    PointOfSaleScreenRequest request() const;
    // The menu the screens this one opens answer to: the master menu for a popover's copy.
    PVController* answering() const;
    // A panel of the detail column: from the summary menu (the list is told, the panel goes on this menu's own
    // column) or from the master menu (on the detail column).
    void pushFromSummary(kit::ViewController* panel, const kit::IndexPath& indexPath, bool record);
    void selectAndReload(const kit::IndexPath& indexPath);
    void present(kit::ViewController* screen, bool catchNavigation);
    void presentDashboard(const std::function<kit::ViewController*(const PointOfSaleScreenRequest&)>& factory, const char* name,
                          bool catchNavigation, bool ownerIsMenu);
    void openWebPage(const WebPageScreenRequest& request, bool catchNavigation);
    // A panel of the detail column, as its entry says it comes up.
    void openPanel(const PVMenuEntries::Panel& entry, const kit::IndexPath& indexPath);
    // The web page an entry opens: a sales report of the client, or the actions page of the point of sale.
    WebPageScreenRequest pageOf(const PVMenuEntries::WebPage& entry) const;
    void removeOwnHistoryEntry();
    void applyJumpStep(const PVHistoryJump::Step& step);
    void settlePile();

    // The menu a popover's copy stands for: the copy lives as long as its popover, the panels it opens answer to
    // the menu that stays, which follows the entry chosen in the copy.
    QPointer<PVController> origin_;
    QPointer<PVHeaderController> header_;
    QPointer<PVAgrupController> agrup_;
    ScreenModel<Facts> facts_{this, "del punto de venta", ReadFailure::shown()};
    void followSynchronizations();
    // A read of `pdvKey` found `held` of it on the device: true when it left since an earlier read found more, and
    // the user was told.
    bool leftTheDevice(const QString& pdvKey, int held);
    // Reads the facts of the point of sale shown now; the synchronizations' ends read them again.
    void followOnDevice();
    // Makes the point of sale shown, as last read, the selected one.
    void selectShown();
    PVControllerDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateObject_;  // the list as an object: once it is gone the menu has no delegate
    bool delegateIsObject_ = false;
    bool rotated_ = false;
    bool cuadroMando_ = false;
    bool extended_ = false;
    bool popShow_ = false;
    std::optional<QString> pdvKey_;
    bool existePDV_ = false;  // as the last read of the facts found it, false until then
    RowOnDevice<QString> onDevice_;
    std::int32_t popCounter_ = 0;
    QPointer<kit::Button> downloadButton_;
};
