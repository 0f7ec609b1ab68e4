#pragma once
// "Mis Clientes": the representative's points of sale in the menu column, in letter sections with their code,
// town, sales front and non-beer badges, with a name search bar and a filter button. Selecting a row hands its key
// to the point-of-sale menu of the detail column (PVDetailMenu) when one is there; a row waiting for its deletion
// by a deduplication cannot be opened. The rules live in PVSections, PVRowRules and PVListQuery; what the list is
// doing is one PVListState, and every list it shows is a PVListRead made off the main thread.
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/common/AlertTitles.h"
#include "app/common/ButtonTexts.h"
#include "app/common/ScreenModel.h"
#include "app/config/Edition.h"
#include "app/pdv/PVControllerMultiSelect.h"
#include "app/pdv/PVDisappearance.h"
#include "app/pdv/PVFilterContent.h"
#include "app/pdv/PVListRead.h"
#include "app/pdv/PVListRow.h"
#include "app/pdv/PVListRows.h"
#include "app/pdv/PVListState.h"
#include "app/pdv/PVRoleReads.h"
#include "app/pdv/PVRowFacts.h"
#include "app/pdv/PVRowRules.h"
#include "app/pdv/PVSections.h"
#include "app/pdvfilters/PVFilterValues.h"
#include "app/shell/MenuColumnList.h"
#include "app/shell/PVDetailMenu.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ZChangeController.h"
#include "foundation/ObserverToken.h"
#include "foundation/Timer.h"
#include "kit/controller/InterfaceOrientation.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/SearchBar.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <array>
#include <functional>
#include <map>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {
class BarButtonItem;
class NavigationController;
}  // namespace kit

class PVRootView : public MenuColumnList,
                   public kit::TableViewDataSource,
                   public kit::TableViewDelegate,
                   public kit::SearchBarDelegate,
                   public ZChangeControllerDelegate,
                   public PVFilterContentDelegate,
                   public PVControllerDelegate,
                   public PVControllerMultiSelectDelegate,
                   public kit::KeyedDataSource {
    Q_OBJECT
public:
    static inline const QString kRootPDVTitle = QStringLiteral("Mis Clientes");
    static inline const QString kBack = QStringLiteral("Atrás");
    static inline const QString kSincronizando = QStringLiteral("Sincronizando ...");
    static inline const QString kSinResultados = QStringLiteral("No se han encontrado puntos de venta");
    static inline const QString kInformacion = QStringLiteral("Información");
    static inline const QString& kAceptar = ButtonTexts::kAceptar;
    static inline const QString kNoAcceso =
        QStringLiteral("No es posible acceder al PdV seleccionado, se encuentra en proceso de deduplicación.");
    static inline const QString kNoSeleccion =
        QStringLiteral("No es posible seleccionar el PdV, se encuentra en proceso de deduplicación.");
    static inline const QString& kErrorTitulo = AlertTitles::kError;
    static inline const QString kErrorBusqueda = QStringLiteral("No se ha podido realizar la búsqueda");
    static inline const QString kErroTitulo = QStringLiteral("Erro");
    static inline const QString kErrorServidor = QStringLiteral("Se ha producido un error en la comunicación con el servidor");
    static inline const QString kOtherPDV = QStringLiteral("   Otros PdV   ");
    static inline const QString kMyPDV = QStringLiteral("   Mis PdV   ");
    static inline const QString kSearchingText = QStringLiteral("Buscando otros Puntos de Venta");
    static inline const QString kErrorNoConnect = QStringLiteral("No se puede realizar la conexión");
    static inline const QString kOk = QStringLiteral("OK");
    static inline const QString kDeduplicando = QStringLiteral("No puede acceder a otros PdV mientras que se está deduplicando");
    static inline const QString kSinServidor = QStringLiteral("No se puede conectar con el servidor");
    static inline const QString kMensaje = QStringLiteral("Mensaje");
    static inline const QString kEstableciendo = QStringLiteral("La conexión con el servidor se está estableciendo.");
    static inline const QString kChargeText = QStringLiteral("Descargando todos los datos del Punto de Venta");
    static inline const QString kErrorConexion = QStringLiteral("Error de Conexión");
    static inline const QString kErrorExcepcion =
        QStringLiteral("El dispositivo no puede conectar con el servidor, se ha producido una excepción");
    static inline const QString kDescargaPerdida =
        QStringLiteral("No se ha podido completar la descarga. Se ha perdido la conexión");
    static inline const QString kDescargaSinPdV =
        QStringLiteral("No se ha podido completar la descarga del PdV. Se ha perdido la conexión");
    // The back end refused the point of sale; its message follows when it gave one.
    static inline const QString kDescargaRechazada = QStringLiteral("El servidor ha rechazado la descarga del PdV");
    static inline const QString kDescargaTimeout = QStringLiteral(
        "No se ha podido descargar el PdV por el momento. Si pasado unos minutos no le aparece descargado vuelva a intentar la "
        "descarga");
    static constexpr int kLoadingTag = 707000;
    // What the list shows: own list, synchronizing, server, server search running.
    using ListMode = PVListState::Mode;
    static constexpr int kRowHeight = 100;
    // The header strip's top. The design places it 55 points down a view that starts under the translucent
    // navigation bar; here the view starts below the bar, so the strip sits at its top and the table 50 below.
    static constexpr int kHeaderTop = 0;

    // `appGes`: the build's manager type. With "GC" the list offers the server search and the deduplication
    // press; other manager types list only the points of sale of sales front "FA".
    explicit PVRootView(const PointOfSaleListOptions& options = {}, std::string_view appGes = kAppGes);
    ~PVRootView() override;

    // The list (own head rows in literal name order, read by page), the search and the sections.
    const PVListRows& dataSource() const { return *dataSource_; }
    const PVListRows& searchResult() const { return *searchResult_; }
    bool isSearchOn() const { return state_.nameSearch(); }
    const PVSections& sections() const { return dataSource_->sections(); }
    ListMode mode() const { return state_.mode(); }
    const PVListState& state() const { return state_; }
    bool syncStart() const { return state_.synchronizing(); }
    // A read of the list is running (the first, a filter's, a reset's, the server's results, a reading again).
    bool listLoading() const { return list_.loading(); }
    // The rows of the name typed are being read.
    bool nameSearchLoading() const { return nameSearch_.loading(); }
    const std::optional<QString>& pdvSelected() const { return pdvSelected_; }
    const PVFilterValues& filterValues() const { return filter_; }
    kit::TableView* tableView() const { return PDVTableView_; }
    kit::SearchBar* searchBar() const { return sb_; }
    kit::BarButtonItem* filterButton() const { return filterButton_; }
    QString filterButtonTitle() const;
    static QString nombreSinCoincidencias(std::size_t found, const QString& typed);

    // The own list read again off the main thread and shown from its top.
    void obtenerPuntosVentaOrdenados();
    void updateListView();
    void cambiarTituloBotonFiltro();
    void searchTableView();
    // The filter form's search and reset.
    void startSearch(const QVariantMap& filter) override;
    void resetFilters() override;
    // The filter button's action: a new filter form in a popover.
    void showPopOverWithFilters();
    kit::PopoverController* popOver() const { return popOver_; }
    // Server search: the "Otros PdV" button, the return to the own list, the search's end.
    void extSearchTest();
    void changetoMyPDV();
    void busquedaExtendidaTerminada();
    void finishSearchTest();
    bool extended() const { return state_.serverList(); }
    bool extendedSearch() const { return state_.serverSearchRunning(); }
    int replayOnExtSearch() const { return state_.replaysCounted(); }
    const std::optional<QString>& selectedExtPdv() const { return selectedExtPdv_; }
    kit::BarButtonItem* rightButton() const { return rightButton_; }
    // On-demand download of a point of sale (the menu asks for it) with its time-out.
    void descargarPdV(const QString& pdvKey) override;
    void launchTimeout(const QString& pdvKey);
    void mostrarDatosDetalle();
    bool downloadTimeoutRunning() const;
    // The download's worker has ended (for tests and the bench).
    bool downloading() const { return state_.downloading(); }

    // Deduplication: the 2-second press, the multi-selection and its end.
    void accionMantenerPulsado(const kit::IndexPath& indexPath);
    bool isInEditingMode() const override;
    // Rows chosen in the multi-selection whose roles are still being read (for tests).
    std::size_t chosenRowsBeingRead() const { return chosenRoles_.unanswered(); }
    void exitEditMode() override;
    void completeReloadTableView() override;
    void reloadTableView() override;
    void resetDetailView() override;
    void showAlertDemasiadosPdvDeduplicar(const QVariantMap& info);
    static inline const QString kAdvertencia = QStringLiteral("Advertencia");
    static inline const QString kNoJefe = QStringLiteral("No se le permite deduplicar este PdV, no es jefe de equipo");
    static inline const QString kDemasiados = QStringLiteral("No puede seleccionar más de 5 PdVs");
    static inline const QString kSinPermisos = QStringLiteral("No se han podido leer los permisos del usuario en el PdV");

    // The list's place in the menu column, for the point-of-sale menu.
    void viewEnd() override { leaveMenuColumn(); }
    bool lastNavigationObject() override { return topsMenuColumn(); }
    kit::ViewController* getRoot() override { return selfWhileTop(); }
    void popLastObject() override { popOverList(); }
    kit::ViewController* getViewForPopOver(kit::NavigationController* detail) override;
    bool needToCatchNav() override { return needToCatch_; }
    kit::NavigationController* listNavigationController() override { return navigationController(); }
    // The point-of-sale menu opens a panel: the list pushes over itself a master menu with that entry selected,
    // made by the menu's area (root, pushed, the panel and the detail column set); nothing until it fills the slot.
    using MenuCopyFactory = std::function<kit::ViewController*(kit::ViewController* panel, const kit::IndexPath& indexPath,
                                                               const QString& pdvKey, kit::NavigationController* detail)>;
    static MenuCopyFactory& menuCopyFactory();
    void willNavigateWithDetailController(kit::ViewController* detail, const kit::IndexPath& indexPath,
                                          const QString& pdvKey) override;
    bool fromRoot() const { return disappearance_.fromRoot; }
    bool inPopController() const { return disappearance_.inPopController; }
    void closeModal();
    // What leaving the screen does to the detail column in `orientation`.
    void doActionForUIInterfaceOrientation(kit::InterfaceOrientation orientation);

    // The loading overlay over the split view.
    void showLoadingViewWithText(const QString& text);
    void hideLoadingView();
    QWidget* overlayHost() const;

    // The row object of a row on screen, nothing for the synchronizing row.
    const PVListRow* rowObject(const kit::IndexPath& indexPath) const;

    // View life cycle.
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Table.
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    QString titleForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void willDisplayCell(kit::TableView* table, kit::TableViewCell* cell, const kit::IndexPath& indexPath) override;
    // The point of sale the detail column's menu shows, whatever panel covers the menu.
    std::optional<QString> shownPdvKey() const;
    // The point of sale to fill the menu with again: the one it shows, else the one chosen in the list.
    std::optional<QString> pdvToRefresh(const std::optional<QString>& chosen) const;

    // Search bar.
    void textDidChange(kit::SearchBar* bar, const QString& text) override;
    void searchButtonClicked(kit::SearchBar* bar) override;

    // Relayed synchronization notifications.
    void receiveOnImportSuccess(const QVariant& object) override;
    void receiveOnReplaySuccess(const QVariant& object) override;
    void receiveOnSyncSuccess(const QVariant& object) override;
    void receiveOnSyncStart(const QVariant& object) override;
    void receiveOnSyncOnDemandFinish(const foundation::Notification& notification) override;
    void receiveOnSyncError(const foundation::Notification& notification) override;
    void receiveOnSyncOnChargeCDB(const foundation::Notification& notification) override;
    void receiveOnRemoveView(const QVariant& object) override;

protected:
    kit::NavigationController* detailColumn() const override;

private:
    void instalarSeleccionMultiple();
    void applyPaddedHeader();
    // Asks for a read of `source` (the list the screen then shows, read again by a synchronization's end) with the
    // typed name over it, shown at `place`; a failure is told to the user when `told`, else only logged.
    void askList(PVListRead::Source source, PVListRead::Place place, bool told = false);
    // The list last asked for read again, shown at `place`.
    void askListAgain(PVListRead::Place place);
    void showList(const PVListRead& read);
    void listReadFailed();
    void setDataSource(std::shared_ptr<PVListRows> rows);
    // The pages of `rows` not read yet are read by the worker when a row of them is drawn, and drawn when they land.
    void readPagesOffTheMainThread(const std::shared_ptr<PVListRows>& rows);
    void landPage(const std::weak_ptr<PVListRows>& asked, PVListRows::ReadPage page);
    // The own list read anew (a filter is dropped, a search is run again over it), its place kept.
    void reloadOwnList();
    // The row of the point of sale the menu shows, while it is in view: its key and list position.
    struct PlaceInList {
        QString key;
        std::size_t index;
    };
    std::optional<PlaceInList> shownRowInView() const;
    // That row in view again after the list was read anew, when it is still near its place.
    void bringBack(const PlaceInList& shown);
    // The list at the row at `index`, which the menu shows.
    void showAt(std::size_t index);
    // The list as it was just read, from its top, the menu column reset.
    void showFromTop();
    // No rows of a typed name, and none to come from a read still running.
    void clearSearchResult();
    // The rows of the name typed, as they land from their read.
    void showNamed(const std::shared_ptr<PVListRows>& named);
    // A filter's rows all hidden by the name typed in the list: the user is told why the list is empty.
    void avisarNombreSinCoincidencias();
    void extendedSearchInBackground();
    void setRightButton(const QString& title, std::function<void()> action);
    void configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath);
    // Draws the row's badges; returns where the first begins (the content's width without badges).
    int addBadges(QWidget* content, const std::vector<PVRowRules::Customer>& customers);
    // The list a row on screen comes from and its place there; nothing for the synchronizing row.
    std::optional<std::pair<const PVListRows*, std::size_t>> listPlace(const kit::IndexPath& indexPath) const;
    const PVRowFacts* rowFacts(const kit::IndexPath& indexPath) const;
    // The table drawn anew, what its rows show read again.
    void reloadTable();
    // Draws the rows of the read just shown, with the facts it read.
    void drawRead();
    // An empty list says so: a search or filter that finds nothing is not a list still loading.
    void showEmptyNotice();
    void observeNotifications();
    PVDetailMenu* detailMenu() const;
    // One row marked, the one of the point of sale the menu shows, and none while the menu is empty.
    void markShownRow();
    void markRow(kit::TableView* table, const kit::IndexPath& indexPath, const std::optional<QString>& shown);
    // The point-of-sale menu of the detail column brought back on top, whatever panel covered it.
    PVDetailMenu* menuForChoice();
    bool showsSyncRow() const { return state_.showsSyncRow(dataSource_->empty()); }
    // The long press's end, once the user's roles on the pressed point of sale are read.
    void mantenerPulsado(const kit::IndexPath& indexPath, const QString& key, const PVRoleReads::Roles& roles);
    // A row chosen in the multi-selection, once the user's roles on it are read.
    void elegirParaDeduplicar(const kit::IndexPath& indexPath, const QString& key, const PVRoleReads::Roles& roles);
    // The row at `indexPath` is still the point of sale `key`.
    bool rowIs(const kit::IndexPath& indexPath, const QString& key) const;

    PointOfSaleListOptions options_;
    std::string appGes_;
    PVDisappearance::State disappearance_;
    // A list in a menu's popover re-targets that menu; the menu keeps answering to the list of the menu column.
    bool popoverCopy_ = false;
    bool needToCatch_ = false;
    std::shared_ptr<PVListRows> dataSource_ = std::make_shared<PVLoadedRows>();
    std::shared_ptr<PVListRows> searchResult_ = std::make_shared<PVLoadedRows>();
    // Every list the screen shows is read off the main thread through it; the latest asked for wins.
    ScreenModel<PVListRead> list_{this, "de la lista de puntos de venta", ReadFailure::shown()};
    // The rows of a name typed over the list shown, read off the main thread; the text typed last wins.
    ScreenModel<std::shared_ptr<PVListRows>> nameSearch_{this, "de la búsqueda por nombre", ReadFailure::shown()};
    // What the list shown was read from, and whether the read asked for last tells the user when it fails.
    PVListRead::Source shownSource_ = PVListRead::nothing();
    bool failureTold_ = false;
    // The row to bring back into view once the pages near its place have landed.
    std::optional<PlaceInList> bringBackPending_;
    PVFilterValues filter_;
    PVListState state_;
    std::optional<QString> pdvSelected_;
    std::optional<QString> selectedExtPdv_;
    kit::BarButtonItem* rightButton_ = nullptr;
    std::unique_ptr<foundation::Timer> ondTimeout_;
    std::vector<std::unique_ptr<foundation::Timer>> forgottenTimeouts_;  // still running, no longer the download's
    QPointer<kit::TableView> PDVTableView_;
    QPointer<kit::SearchBar> sb_;
    kit::BarButtonItem* filterButton_ = nullptr;
    QPointer<kit::NavigationController> detailNavigation_;
    QPointer<kit::PopoverController> popOver_;
    std::unique_ptr<ZChangeController> changeController_;
    std::vector<foundation::ObserverToken> observers_;
    foundation::ObserverToken tooMany_;
    // The user's roles on the row pressed last, read for the long press: a press meanwhile wins over the one before.
    struct PressedRow {
        kit::IndexPath indexPath;
        QString key;
        std::vector<int> roles;
    };
    ScreenModel<PressedRow> pressed_{this, PVRoleReads::kWhose, ReadFailure::toldByScreen()};
    std::optional<PressedRow> pressAsked_;  // the press whose roles are read, for a failed read
    // The roles on each row chosen in the multi-selection, answered in the order the rows were tapped.
    PVRoleReads chosenRoles_;
};
