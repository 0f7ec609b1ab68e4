#pragma once
// The menu column, root of the split view's master column: a grid of picture buttons that opens the modules
// (points of sale, agenda, distributors, actions, web pages), the hub of the flows that cross both columns
// (agenda, activities, home-pane lists), the navigation-history jumps, and the loading overlay of the start-up
// synchronization with its progress bar and success banner.
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/ZLabel.h"
#include "kit/controls/ProgressView.h"

#include <QTimer>
#include "app/shell/AgendaReturn.h"
#include "app/shell/ZActivityRef.h"
#include "app/shell/ZChangeControllerDelegate.h"
#include "app/shell/ZNavViewControllerDelegate.h"
#include "app/shell/ZWeekProtocol.h"
#include "foundation/ObserverToken.h"
#include "kit/alert/AlertView.h"
#include "kit/table/TableViewController.h"

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class DetailViewController;
class ZChangeController;

namespace kit {
class Button;
class NavigationController;
class ProgressView;
}  // namespace kit

class RootViewController : public kit::TableViewController,
                           public ZChangeControllerDelegate,
                           public ZNavViewControllerDelegate,
                           public ZWeekProtocol,
                           public kit::AlertViewDelegate {
    Q_OBJECT
public:
    // One button of the menu.
    struct MenuEntry {
        enum class Action { Navigate, WorkFlow, AltaPDV };
        QString normalImage;
        QString pressedImage;
        int tag = 0;
        Action action = Action::Navigate;
        QString caption;
        QPoint captionPosition;
        QRect frame;
        bool operator==(const MenuEntry&) const = default;
    };

    static inline const QString kMenu = QStringLiteral("Menú");
    static inline const QString kAtras = QStringLiteral("Atrás");
    static inline const QString& kError = AlertTitles::kError;
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static inline const QString kUsuarioIncorrecto = QStringLiteral("Nombre de Usuario/Contraseña incorrecto");
    static inline const QString kErrorSincronizacion =
        QStringLiteral("Se ha producido un error en la sincronización. Contacte con el administrador");
    static inline const QString kCancelada = QStringLiteral(
        "Se ha detectado un error de comunicación con el servidor, la sincronización diaria se ha cancelado. Se "
        "intentará realizar una sincronización la proxima vez que inicie la aplicación");
    static inline const QString kSincronizacionCorrecta = QStringLiteral("Se ha realizado la sincronización correctamente");
    static inline const QString kErrorNavegacion =
        QStringLiteral("Error en la navegación hacía el detalle del cliente USERID = NULL");
    static inline const QString kSyncGrpPdvData = QStringLiteral("SyncGrpPdvData");
    static inline const QString kInitSync = QStringLiteral("initSync");
    static inline const QString kSi = QStringLiteral("Si");
    static constexpr int kMenuHeight = 500;
    static constexpr float kProgressStep = 0.45F;
    static constexpr double kBannerInSeconds = 5.0;
    static constexpr double kBannerOutSeconds = 2.0;

    explicit RootViewController(QObject* parent = nullptr);
    ~RootViewController() override;

    // The entries of the menu for an edition and a manager type, in order, with their frames.
    static QList<MenuEntry> menuEntries(std::string_view appType, std::string_view appGes);

    // --- Properties -----------------------------------------------------------------------------------------
    DetailViewController* detailViewController() const;
    void setDetailViewController(DetailViewController* pane);
    ZChangeController* changeController() const { return changeController_.get(); }
    const std::optional<ZActivityRef>& actActvSelected() const { return actActvSelected_; }
    const std::optional<ZActivityRef>& cloActvSelected() const { return cloActvSelected_; }
    // The agenda comes back when this column's root reappears.
    bool fromActivities() const { return agendaReturn_.due(); }
    // The home pane's lists are opening a partner or an activity.
    bool fromAlertDetail() const { return agendaReturn_.homePaneTrip(); }
    // The activity open came from the home pane's task list.
    bool fromTaskDetail() const { return agendaReturn_.taskTrip(); }
    // The home pane opens a partner or (`task`) its task list's activity between these two calls.
    void beginHomePaneTrip(bool task) { agendaReturn_.beginHomePaneTrip(task); }
    void endHomePaneTrip() { agendaReturn_.endHomePaneTrip(); }
    bool onSync() const { return onSync_; }
    bool actvtToPdV() const { return actvtToPdV_; }
    kit::ProgressView* pView() const { return pView_; }
    QTimer* dailySync() const { return dailySync_; }
    void setDailySync(QTimer* timer);
    ZLabel* needResync() const { return needResync_; }
    void setNeedResync(ZLabel* label) { needResync_ = label; }
    QWidget* loadingView() const { return loadingView_; }
    bool showingView() const { return showingView_; }

    // --- Life cycle and table -----------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void initialSetupLeftMenu(kit::TableViewCell* cell);
    void setBackground();

    // --- Module navigation ----------------------------------------------------------------------------------------
    void navigate(kit::Button* button);
    // Presents `screen` over the whole split view.
    void presentOverShell(kit::ViewController* screen);
    void mostrarWorkFlow();
    void mostrarAltaPDV();
    QString urlWorkFlow() const;
    QString urlAltaPdv() const;
    void showAgenda();
    bool checkStatus() const { return true; }

    // The agenda's calls.
    void navigateToActivity(const ZActivityRef& activity, bool fromActivitiesFlag) override;
    void navigateToInter(const QString& number, const QString& role) override;
    void cancelFromActivities() override;
    void askForSync() override;
    // The activity detail's and the activity menu's calls.
    // `activity` is the one the detail shows, as its last read found it: the way back to it.
    void selectedNavigateToPDV(const QString& number, const QString& role, const ZActivityRef& activity);
    void exit();
    void resetearDesdeActividades() { agendaReturn_.expect(); }
    void changeFromActivities() { agendaReturn_.expect(); }
    QString generacionIdVirtual() const;

    // ZNavViewControllerDelegate: the history jump.
    void navigateToIndex(std::int64_t index) override;
    void closeView() override;

    // --- Loading overlay, progress and banner -------------------------------------------------------------------
    void showLoadingViewWithText(const QString& text);
    void showInitCharge();
    void showLoadingView();
    void hideLoadingView();
    void cancelLoadingView();
    void errorInSync();
    void updateProgressBar();
    void updateProgressBarB(float value);
    void invalidateDailySyncTimer();
    void showSyncMessage();
    void sincronizacionCompletada() { showSyncMessage(); }
    void clickedButtonAtIndex(kit::AlertView& alert, int index) override;

    // ZChangeControllerDelegate
    void receiveOnImportSuccess(const QVariant&) override {}
    void receiveOnReplaySuccess(const QVariant&) override {}
    void receiveOnSyncSuccess(const QVariant& object) override;
    void receiveOnSyncStart(const QVariant& object) override;
    void receiveOnSyncOnDemandFinish(const foundation::Notification&) override {}
    void receiveOnSyncError(const foundation::Notification& notification) override;
    void receiveOnSyncOnChargeCDB(const foundation::Notification&) override {}
    void receiveOnRemoveView(const QVariant& object) override;

private:
    kit::NavigationController* detailNavigation() const;
    kit::SplitViewController* split() const;
    void openPointOfSaleList(bool needToCatch, std::optional<bool> mostrarPrimerPDV, bool fromBackDetail);
    void openDistributorList(bool fromBackDetail);
    void presentWebPage(const QString& url, int tipo);
    void observe(const QString& name, void (RootViewController::*handler)(), foundation::ObserverToken* into);
    void dismissModal();
    QWidget* overlayOnSplit() const;

    QPointer<DetailViewController> detailViewController_;
    std::unique_ptr<ZChangeController> changeController_;
    std::optional<ZActivityRef> actActvSelected_;
    std::optional<ZActivityRef> cloActvSelected_;
    AgendaReturn agendaReturn_;
    bool actvtToPdV_ = false;
    bool onSync_ = false;
    bool showingView_ = false;
    // The bar is made with the first overlay of the run only.
    bool progressBarMade_ = false;
    QPointer<QWidget> loadingView_;
    QPointer<kit::ProgressView> pView_;
    QPointer<QTimer> dailySync_;
    QPointer<ZLabel> needResync_;
    QPointer<QTimer> connectionWait_;
    std::vector<foundation::ObserverToken> tokens_;
    foundation::ObserverToken initChargeToken_;
    foundation::ObserverToken dailyErrorToken_;
    foundation::ObserverToken progressToken_;
};
