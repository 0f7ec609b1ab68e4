#pragma once
// The home pane, root of the detail column: the edition's title, the "Alertas", "Tareas" and "Avisos" tabs
// with their badges over the three lists, navigation from a row to its point of sale, distributor or activity,
// the pushes of the module screens the menu column asks for, the status strip and the drop-down status panel
// that follow the connection and synchronization, the support and resynchronization screens, and the restart.
#include "app/common/AlertTitles.h"
#include "app/common/AwaitedTap.h"
#include "app/common/ButtonTexts.h"
#include "app/common/ZLabel.h"
#include "app/common/ZUIButton.h"
#include "app/shell/ZStatusConnect.h"
#include "app/shell/ZStatusControlView.h"
#include "kit/controls/BadgeView.h"
#include "kit/gesture/GestureRecognizer.h"

#include <QTimer>
#include "app/shell/ZDetailViewController.h"
#include "app/shell/ZStatusControllerConnectionUpdater.h"
#include "app/shell/ZTareaListDelegate.h"
#include "app/shell/navigateMainTableProtocol.h"
#include "foundation/ObserverToken.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/SplitViewController.h"

#include <QPointer>
#include <QRect>

#include <array>
#include <memory>
#include <vector>

class HomePaneList;
class RootViewController;

namespace kit {
class BadgeView;
class Button;
class GestureRecognizer;
}  // namespace kit

class DetailViewController : public ZDetailViewController,
                             public kit::SplitViewControllerDelegate,
                             public kit::PopoverControllerDelegate,
                             public navigateMainTableProtocol,
                             public ZTareaListDelegate,
                             public ZStatusControllerConnectionUpdater {
    Q_OBJECT
public:
    enum class Tab { Alertas, Tareas, Avisos };
    // The tabs in their order, the alerts first.
    static constexpr std::array<Tab, 3> kTabs{Tab::Alertas, Tab::Tareas, Tab::Avisos};

    // Texts.
    static inline const QString kAlertas = QStringLiteral("Alertas");
    static inline const QString kTareas = QStringLiteral("Tareas");
    static inline const QString kAvisos = QStringLiteral("Avisos");
    static inline const QString kTituloJOQ = QStringLiteral("JOQ+");
    static inline const QString kTituloQELT = QStringLiteral("Mirvoda");
    static inline const QString kAtras = QStringLiteral("Atrás");
    static inline const QString kMenu = QStringLiteral("Menú");
    static inline const QString& kError = AlertTitles::kError;
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static inline const QString kNoExisteInterlocutor = QStringLiteral("No existe datos para ese interlocutor comercial");
    static inline const QString kNoExisteActividad = QStringLiteral("No existen datos para la actividad de la tarea");
    static inline const QString kSinConexion = QStringLiteral("Sin conexión, no tiene red 3G/Wifi");
    static inline const QString kConectado = QStringLiteral("Conectado con servidor OnLine");
    static inline const QString kUsuarioIncorrectoAparicion = QStringLiteral("Usuario/Contraseña Incorrecto");
    static inline const QString kUsuarioIncorrecto = QStringLiteral("Usuario/Contraseña incorrecto");
    static inline const QString kEstableciendo = QStringLiteral("Estableciendo conexión con el servidor");
    static inline const QString kDesconectado = QStringLiteral("Desconectado");
    static inline const QString kAutenticado = QStringLiteral("Autenticado, realizando suscripción");
    static inline const QString kIniciandoDiaria = QStringLiteral("Iniciando sincronización diaria");
    static inline const QString kActualizar = QStringLiteral("Es necesario actualizar MirvodaJOQ");
    static inline const QString kConexionTimeout = QStringLiteral("Conexión Timeout");
    static inline const QString kConexionEstablecida = QStringLiteral("Conexión establecida");
    static inline const QString kReiniciando =
        QStringLiteral("Reiniciando aplicación. Cuando finalice el proceso se cerrará la aplicación.");
    static inline const QString kQeltLogo = QStringLiteral("Logo_mirvoda_50px.png");

    static constexpr double kTabFadeSeconds = 0.5;
    static constexpr double kPanelSeconds = 0.5;
    static constexpr int kChangeBackSeconds = 15;
    static inline const QRect kStatusStripFrame{90, 650, 520, 48};
    // The strip's place in a pane of `height` points: as far from its bottom as in the sideways pane, so that held
    // upright it stays under the lists, which grow with the pane.
    static QRect statusStripFrame(int height) { return kStatusStripFrame.translated(0, height - 704); }

    explicit DetailViewController(QObject* parent = nullptr);
    ~DetailViewController() override;

    // --- Life cycle ------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // --- Tabs and lists --------------------------------------------------------------------------------------
    void createAlertasView();
    void createTareasView();
    void createAvisosView();
    void changeViewToAlert();
    void changeViewToTareas();
    void changeViewToAvisos();
    void updateAlertView();
    void updateTaskView();
    void recibidoAviso();
    void refrescoAlertasTerminado();
    // The active tab: the highlighted button, tested alerts first; notices when neither is.
    Tab activeTab() const;
    HomePaneList* mAlerts() const { return mAlerts_.get(); }
    HomePaneList* mTareas() const { return mTareas_.get(); }
    HomePaneList* mAvisos() const { return mAvisos_.get(); }
    ZUIButton* button(Tab tab) const;
    // The badge of a tab's button (null when its count is 0).
    kit::BadgeView* badge(Tab tab) const;
    QWidget* listView(Tab tab) const;
    bool alertCreated() const { return alertCreated_; }

    // navigateMainTableProtocol / ZTareaListDelegate. The partner is looked up off the main thread; its screens, or
    // the error, come when the look-up answers.
    void navigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) override;
    void updateForFinal() override;
    void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) override;
    void dNavigateToACTVT(const std::optional<QString>& activityId) override;
    void updateForFinalTask() override;
    void recibidoTask() override;
    void updateOnMainThread() override;

    // --- Detail stack (the menu column and the loading overlay ask for these) --------------------------------
    void pushViewController(kit::Button* button);
    void pushViewController(int tag);
    void pushViewControllerAndDelegate(kit::Button* button, QObject* delegate);
    void pushViewControllerWithTag(int tag, const QString& bpNumber);
    void navigateToActivityDetail(kit::ViewController* detail);
    void popToRootViewController();
    void removeFromViewWithTag(int tag);
    void addSyncView(QWidget* view);
    void removeSyncView(QWidget* view);

    // --- Split view and background -----------------------------------------------------------------------------
    void willHideViewController(kit::SplitViewController* split, kit::ViewController* master, kit::BarButtonItem* item,
                                kit::PopoverController* popover) override;
    void willShowViewController(kit::SplitViewController* split, kit::ViewController* master, kit::BarButtonItem* item) override;
    void setInitialBackground(kit::InterfaceOrientation orientation);
    void changeBack();
    bool changed() const { return changed_; }
    int counter() const { return counter_; }
    kit::PopoverController* popoverController() const { return popoverController_; }
    QTimer* chagenBackTrigger() const { return chagenBackTrigger_; }
    QImage imageWithImage(const QImage& image, const QSize& size) const;
    void formatTitleLabelforRect(const QRect& rect);

    // --- Connection, synchronization, status panel, restart ----------------------------------------------------
    void createStatusBarController();
    ZStatusConnect* statusConnect() const { return statusConnect_; }
    ZLabel* conexion() const { return conexion_; }
    ZStatusControlView* tableViewController() const { return tableViewController_; }
    RootViewController* controlador() const;
    void setControlador(RootViewController* column);
    void showAppearanceStatus();
    void showSuscribed();
    void showFailureOnConnect();
    void showErrorInLogin();
    void showLogged();
    void showInitDailySync();
    void versionIncompatible();
    void onConnectionTimeout();
    void onConnectSuccess();
    void crearObservadores();
    void notificacionConectado();
    void notificacionNoConectado();
    void notificacionInicioSincronizacion();
    void notificacionFinSincronizacion();
    void showStats();
    void hideStats();
    // Whether the panel is open, or opening: a stroke while it moves is taken once the move ends.
    bool opened() const { return opened_; }
    bool inAnimation() const { return inAnimation_; }
    bool onlineLogin() const { return onlineLogin_; }
    void setOnlineLogin(bool on) { onlineLogin_ = on; }
    bool conectado() const { return conectado_; }
    bool sincronizando() const { return sincronizando_; }
    // ZStatusControllerConnectionUpdater
    void updateConnectionStatus(const QString& code) override;
    void mostrarPantallaReinicio() override;
    void accionSalvame() override {}
    void accionGrabar() override {}
    void mostrarVentanaSoporte() override;
    bool existeConexion() override { return conectado_; }
    bool estaSincronizando() override { return sincronizando_; }
    void realizarSincronizacion() override;
    bool estaMostrando() override { return opened_; }
    // The support screen's answer.
    void reiniciarAplicacion();
    // The resynchronization screen's answers (from its worker thread).
    void sincronizacionCompletada(bool error);
    void actualizarElementosPortada();
    void actualizarEstadoBotonSincronizacion() {}
    // The restart's worker (also run by tests on their own thread).
    void reinicio();
    void addGradient(QWidget* view);

private:
    // Every screen a row of the menu opens in the detail column goes this way.
    void pushMenuRowScreen(int tag);
    struct TabParts;
    static const TabParts& parts(Tab tab);
    QRect listFrame(Tab tab);
    // The tab's list made anew, its view loaded.
    void makeList(Tab tab);
    // The tab's list, its button and the list in its place.
    void createTabView(Tab tab);
    HomePaneList* paneList(Tab tab) const;
    // The tab's button with the count of its list.
    ZUIButton* createButton(Tab tab, bool highlighted);
    // The tab's list reads its rows again, then its button is made with the new count.
    void refreshButton(Tab tab, bool highlighted);
    // The tasks or notices tab comes forward with its list read again.
    void changeViewToRefreshed(Tab tab);
    // A task or notice arrived: the tab's button is remade with the new count, as highlighted as it was.
    void recibido(Tab tab);
    void removeButton(Tab tab);
    kit::BadgeView* makeBadge(ZUIButton* button, int count);
    // The tab's badge shows its list's count as last loaded; none at zero.
    void recountBadge(Tab tab);
    void removeAllButtons();
    void placeList(HomePaneList* list, const QRect& frame, bool visible);
    void removeAlertList();
    void showOnly(Tab tab);
    // Hides the lists faded out: left shown at alpha 0 they still drew through the translucent bars over them.
    void hideListsBut(Tab tab);
    // Fades the tab's list in and the others out.
    void fadeToTab(Tab tab);
    void setEditionTitle();
    kit::NavigationController* menuNavigation() const;
    RootViewController* menuRoot() const;
    void showError(const QString& message);
    // What navigateToBP found of the partner: its screens, or the error.
    void openPartner(const QString& number, const QString& role, bool found);
    void presentFormSheet(kit::ViewController* screen);
    void observe(const QString& name, void (DetailViewController::*handler)());
    QList<QWidget*> tabViews(Tab tab) const;
    bool statusPanelShown();

    bool opened_ = false;
    bool changed_ = false;
    int counter_ = 0;
    bool inAnimation_ = false;
    bool onlineLogin_ = false;
    bool alertCreated_ = false;
    // Rebuilds of the alert summary may overlap (a closing reports twice); only the latest one rebuilds.
    int alertRebuild_ = 0;
    bool conectado_ = false;
    bool sincronizando_ = false;
    AwaitedTap partnerLookUp_;
    QPointer<ZLabel> titleLabel_;
    QPointer<ZLabel> conexion_;
    QPointer<kit::PopoverController> popoverController_;
    QPointer<ZStatusControlView> tableViewController_;
    std::unique_ptr<HomePaneList> mAlerts_;
    std::unique_ptr<HomePaneList> mTareas_;
    std::unique_ptr<HomePaneList> mAvisos_;
    QPointer<ZUIButton> bAlerts_;
    QPointer<ZUIButton> bTareas_;
    QPointer<ZUIButton> bAvisos_;
    QPointer<kit::BadgeView> alertBadge_;
    QPointer<kit::BadgeView> tareaBadge_;
    QPointer<kit::BadgeView> avisoBadge_;
    QPointer<ZStatusConnect> statusConnect_;
    QPointer<RootViewController> controlador_;
    QPointer<QTimer> chagenBackTrigger_;
    QPointer<kit::GestureRecognizer> swipeDown_;
    QPointer<kit::GestureRecognizer> swipeUp_;
    std::vector<foundation::ObserverToken> tokens_;
    foundation::ObserverToken connectSuccessToken_;
    foundation::ObserverToken connectFailureToken_;
};
