#pragma once
// "Mis Distribuidores": every distributor on the device in the menu column, in name order and sections by
// initial, with a name search and a filter popover. Choosing a row loads the distributor into the detail shell of
// the detail column; the shell asks the list (DSTRBDetailDelegate) to put the distributor's menu over it.
// The list is read off the main thread (again after a filter and when a synchronization ends); sections are
// computed once per change of the list; the search runs over the names in memory.
#include "SUP_MIRVORESELLER.h"
#include "app/common/ScreenModel.h"
#include "app/distributors/DSTRBDetailDelegate.h"
#include "app/distributors/DSTRBFilter.h"
#include "app/distributors/DistributorRules.h"
#include "app/shell/MenuColumnList.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ZChangeController.h"
#include "kit/controller/InterfaceOrientation.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/SearchBar.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace kit {
class BarButtonItem;
}  // namespace kit

class DSTBRootView : public MenuColumnList,
                     public kit::TableViewDataSource,
                     public kit::TableViewDelegate,
                     public kit::SearchBarDelegate,
                     public ZChangeControllerDelegate,
                     public DSTRBFilterContentDelegate,
                     public DSTRBDetailDelegate,
                     public kit::KeyedDataSource {
    Q_OBJECT
public:
    static inline const QString kTitle = QStringLiteral("Mis Distribuidores");
    static inline const QString kAtras = QStringLiteral("Atrás");
    static inline const QString kFiltros = QStringLiteral("    Filtros    ");
    static constexpr int kRowHeight = 100;

    // One distributor of the list, with its name as the list compares it.
    struct Row {
        std::shared_ptr<SUP_MIRVORESELLER> reseller;
        QString name;
    };

    // `options.detailNavigation`: the detail column (its top screen, the distributor shell, gets the list as its
    // delegate); none for a popover copy.
    explicit DSTBRootView(const DistributorListOptions& options = {}, QObject* parent = nullptr);
    ~DSTBRootView() override;

    const std::vector<Row>& dataSource() const { return model_.model(); }
    // The list asked for last has been read and is shown.
    bool loaded() const { return model_.shown(); }
    const std::vector<DistributorRules::Section>& sections() const { return sections_; }
    bool isSearchOn() const { return isSearchOn_; }
    std::size_t searchCount() const { return searchResult_.size(); }
    bool fromRoot() const { return fromRoot_; }
    bool inPopController() const { return inPopController_; }
    bool fromBackDetail() const { return fromBackDetail_; }
    bool syncStart() const { return syncStart_; }
    bool detailPushed() const { return detailPushed_; }
    void setFromRoot(bool v) { fromRoot_ = v; }
    void setSyncStart(bool v) { syncStart_ = v; }
    void setFromBackDetail(bool v) { fromBackDetail_ = v; }
    void setInPopController(bool v) { inPopController_ = v; }
    void setDetailController(kit::NavigationController* navigation) { detailController_ = navigation; }
    kit::NavigationController* detailController() const { return detailController_; }
    kit::TableView* tableView() const { return table_; }
    kit::SearchBar* searchBar() const { return sb_; }
    kit::PopoverController* popOver() const { return popOver_; }
    ZChangeController* changeController() const { return changeController_.get(); }
    const std::optional<QString>& fNombre() const { return fNombre_; }

    // The distributor a row on screen shows (search mode or section), nothing outside the list.
    const Row* rowObject(const kit::IndexPath& indexPath) const;
    // Every distributor, in name order.
    static std::vector<Row> getPDVHeadValues();
    static void sortByName(std::vector<Row>& rows);
    // The filter's query: every distributor when no value is given.
    static std::vector<Row> dinamicQueryWith(const std::optional<QString>& nombre, const std::optional<QString>& localidad,
                                             const std::optional<QString>& codigo, const std::optional<QString>& tipo);

    void showPopOverWithFilters();
    void getSections();
    void searchTableView();
    void completeReloadTableView();
    void doActionForUIInterfaceOrientation(kit::InterfaceOrientation orientation);

    // DSTRBFilterContentDelegate.
    void startSearch(const QVariantMap& values) override;
    void resetFilters() override;
    // DSTRBDetailDelegate.
    void viewEnd() override { leaveMenuColumn(); }
    void willNavigateWithDetailController(kit::ViewController* detail, const kit::IndexPath& indexPath,
                                          const QString& distKey) override;
    bool lastNavigationObject() override { return topsMenuColumn(); }
    void popLastObject() override { popOverList(); }
    kit::ViewController* getViewForPopOver() override;
    kit::ViewController* getRoot() override { return selfWhileTop(); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    QString titleForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

    void textDidChange(kit::SearchBar* bar, const QString& text) override;
    void searchButtonClicked(kit::SearchBar* bar) override;

    void receiveOnImportSuccess(const QVariant& object) override;
    void receiveOnReplaySuccess(const QVariant& object) override;
    void receiveOnSyncSuccess(const QVariant& object) override;
    void receiveOnSyncStart(const QVariant& object) override;
    void receiveOnSyncOnDemandFinish(const foundation::Notification& notification) override;
    void receiveOnSyncError(const foundation::Notification& notification) override;
    void receiveOnSyncOnChargeCDB(const foundation::Notification& notification) override;
    void receiveOnRemoveView(const QVariant& object) override;

protected:
    kit::NavigationController* detailColumn() const override { return detailController_; }

private:
    void applyPaddedHeader();
    // Reads the list again under the filter given last (every distributor when none).
    void reloadAll();

    std::vector<DistributorRules::Section> sections_;
    std::vector<Row> searchResult_;
    bool isSearchOn_ = false;
    bool canSelectRow_ = true;
    bool fromRoot_ = false;
    bool inPopController_ = false;
    bool fromBackDetail_ = false;
    bool detailPushed_ = false;
    bool syncStart_ = false;
    bool filterAsked_ = false;  // the read under way was asked by the filter form
    std::optional<QString> fNombre_, fLocalidad_, fCodigo_, fTipo_;
    QPointer<kit::NavigationController> detailController_;
    QPointer<kit::TableView> table_;
    QPointer<kit::SearchBar> sb_;
    QPointer<kit::PopoverController> popOver_;
    QPointer<kit::BarButtonItem> filterButton_;
    std::unique_ptr<ZChangeController> changeController_;
    ScreenModel<std::vector<Row>> model_;
};
