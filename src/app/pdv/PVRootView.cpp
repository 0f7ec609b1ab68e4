#include "app/pdv/PVRootView.h"
#include "app/common/StoredRowKey.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "app/common/OptionalText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/Utils.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/config/Edition.h"
#include "app/network/ZNetworkUtils.h"
#include "app/pdv/PVDownload.h"
#include "app/pdv/PVRowRules.h"
#include "app/pdv/PVServerSearch.h"
#include "app/pdv/PVWaitOverlay.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/AppServices.h"
#include "app/shell/PVDetailMenu.h"
#include "app/shell/ShellConstants.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZNavViewController.h"
#include "app/sync/CallBackNotifications.h"
#include "app/web/CuadroDeMandoDelegate.h"
#include "foundation/NotificationCenter.h"
#include "foundation/OwnerGuard.h"
#include "kit/Window.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/controls/Label.h"
#include "kit/controls/Toolbar.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/LongPressGestureRecognizer.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <exception>

namespace {
namespace FILE_LOCAL {

const QColor kGreen(90, 187, 0);

ZLabel* lineLabel(QWidget* parent, const QRect& frame, int size, const QString& value) {
    auto* label = new ZLabel(frame, parent);
    label->setFont(kit::Fonts::system(size));
    label->setTextColor(ZColorSelector::colorForText());
    label->setBackgroundColor(Qt::transparent);
    label->setText(value);
    return label;
}

void alert(const QString& title, const QString& message, const QString& button) {
    kit::AlertView(title, message, nullptr, button).show();
}

}  // namespace FILE_LOCAL
}  // namespace

PVRootView::PVRootView(const PointOfSaleListOptions& options, std::string_view appGes)
    : options_(options),
      appGes_(appGes),
      disappearance_{options.fromRoot, false, false, options.fromBackDetail},
      needToCatch_(options.needToCatch),
      state_(options.syncStart),
      detailNavigation_(options.detailNavigation) {
    list_.onShown([this](const PVListRead& read) { showList(read); });
    list_.onFailed([this] { listReadFailed(); });
    pressed_.onShown([this](const PressedRow& pressed) { mantenerPulsado(pressed.indexPath, pressed.key, pressed.roles); });
    pressed_.onFailed([this] {
        if (pressAsked_) mantenerPulsado(pressAsked_->indexPath, pressAsked_->key, std::nullopt);
    });
    nameSearch_.onShown([this](const std::shared_ptr<PVListRows>& named) { showNamed(named); });
    // A name whose rows cannot be read shows no rows; the worker has logged why.
    nameSearch_.onFailed([this] {
        showEmptyNotice();
        cambiarTituloBotonFiltro();
    });
    // Before the first synchronization there is no database: the list starts empty and the failure is logged.
    askList(PVListRead::ownList(appGes_), PVListRead::Place::First);
    // The menu the shell has just put in the detail column answers to the list from the start: held upright the
    // list's column is hidden and the list does not come on screen, yet the menu's "Menú" popover needs it.
    if (PVDetailMenu* menu = detailMenu()) menu->setPVControllerDelegate(this);
}

PVRootView::~PVRootView() = default;

void PVRootView::setDataSource(std::shared_ptr<PVListRows> rows) {
    dataSource_ = rows ? std::move(rows) : std::make_shared<PVLoadedRows>();
    readPagesOffTheMainThread(dataSource_);
}

void PVRootView::readPagesOffTheMainThread(const std::shared_ptr<PVListRows>& rows) {
    rows->readPagesElsewhere([list = QPointer<PVRootView>(this), asked = std::weak_ptr<PVListRows>(rows)](int page) {
        const auto held = asked.lock();
        if (!list || !held) return;
        PackageDataWorker::run(list, "de la lista de puntos de venta",
                               [list, asked, read = held->pageReader(page)]() -> std::function<void()> {
                                   auto landed = std::make_shared<PVListRows::ReadPage>(read());
                                   return [list, asked, landed] {
                                       if (list) list->landPage(asked, std::move(*landed));
                                   };
                               });
    });
}

void PVRootView::landPage(const std::weak_ptr<PVListRows>& asked, PVListRows::ReadPage page) {
    const auto rows = asked.lock();
    // A later read, a search or a filter has put another list on screen: the page is of no use.
    if (!rows || (rows != dataSource_ && rows != searchResult_)) return;
    const int landed = page.page;
    if (!rows->land(std::move(page)) || !PDVTableView_) return;
    // Only the rows of the page, drawn empty until now: the others keep their cells and what is selected on them.
    QList<kit::IndexPath> drawn;
    for (const kit::IndexPath& ip : PDVTableView_->indexPathsForVisibleRows()) {
        const auto place = listPlace(ip);
        if (place && place->first == rows.get() &&
            place->second / static_cast<std::size_t>(PVListRows::kPageRows) == static_cast<std::size_t>(landed))
            drawn << ip;
    }
    if (!drawn.isEmpty()) PDVTableView_->reloadRowsAtIndexPaths(drawn, kit::TableViewRowAnimation::None);
    markShownRow();
    if (bringBackPending_) bringBack(*std::exchange(bringBackPending_, std::nullopt));
}

void PVRootView::obtenerPuntosVentaOrdenados() { askList(PVListRead::ownList(appGes_), PVListRead::Place::FromTop); }

void PVRootView::askList(PVListRead::Source source, PVListRead::Place place, bool told) {
    shownSource_ = source;
    failureTold_ = told;
    const QString typed = state_.nameSearch() && sb_ ? sb_->text() : QString();
    std::optional<QString> shown;
    if (place == PVListRead::Place::OnShown) shown = shownPdvKey();
    // The list read again keeps its place: the rows there come read with it, not drawn empty until their pages land.
    std::vector<std::size_t> inView;
    if (place == PVListRead::Place::Kept && PDVTableView_)
        for (const kit::IndexPath& ip : PDVTableView_->indexPathsForVisibleRows())
            if (const auto at = listPlace(ip)) inView.push_back(at->second);
    list_.load(PVListRead::of(std::move(source), place, typed, std::move(shown), std::move(inView)));
}

void PVRootView::askListAgain(PVListRead::Place place) {
    // A read still running is run again: what it reads is what the list is to show.
    if (list_.loading()) {
        list_.reload();
        return;
    }
    askList(shownSource_, place);
}

void PVRootView::listReadFailed() {
    // A failed query is not "no matches": the list stays as it was and the user is told.
    if (failureTold_) FILE_LOCAL::alert(kErrorTitulo, kErrorBusqueda, kAceptar);
}

void PVRootView::showList(const PVListRead& read) {
    // A synchronization (a download's too) changes rows, not the user's place: the row at the top stays there, and the
    // point of sale the menu shows stays in view when it was.
    const auto shown = read.place == PVListRead::Place::Kept ? shownRowInView() : std::nullopt;
    bringBackPending_.reset();
    setDataSource(read.rows);
    const QString typed = sb_ ? sb_->text() : QString();
    if (!state_.nameSearch())
        clearSearchResult();
    else if (read.named && read.typed == typed) {
        clearSearchResult();  // a name still being read over the list before is of no use now
        searchResult_ = read.named;
        readPagesOffTheMainThread(searchResult_);
    } else
        // The typed name narrows whatever the list now holds, not the rows it held when the text was typed.
        searchTableView();
    if (!PDVTableView_) {
        cambiarTituloBotonFiltro();
        return;
    }
    switch (read.place) {
        case PVListRead::Place::First:
            drawRead();
            break;
        case PVListRead::Place::FromTop:
            showFromTop();
            avisarNombreSinCoincidencias();
            break;
        case PVListRead::Place::Kept:
            // By the rows' keys: a row taken away or added above the top does not move the list under the user.
            PDVTableView_->reloadDataInPlace();
            showEmptyNotice();
            if (shown && !shownRowInView()) bringBack(*shown);
            markShownRow();
            break;
        case PVListRead::Place::OnShown:
            // The point of sale the menu shows stays there and in view, when the new list holds it.
            if (read.shownAt && read.shownKey == shownPdvKey()) {
                drawRead();
                showAt(*read.shownAt);
            } else {
                showFromTop();
            }
            break;
    }
    cambiarTituloBotonFiltro();
}

void PVRootView::showAt(std::size_t index) {
    if (!PDVTableView_) return;
    if (!state_.nameSearch())
        if (const auto at = sections().locate(static_cast<int>(index)))
            PDVTableView_->scrollToRowAtIndexPath(kit::IndexPath::forRow(at->second, at->first),
                                                  kit::TableViewScrollPosition::Middle, false);
    markShownRow();
}

kit::NavigationController* PVRootView::detailColumn() const { return detailNavigation_; }

PVDetailMenu* PVRootView::detailMenu() const {
    if (!detailNavigation_) return nullptr;
    return dynamic_cast<PVDetailMenu*>(detailNavigation_->topViewController());
}

PVDetailMenu* PVRootView::menuForChoice() {
    if (PVDetailMenu* top = detailMenu()) return top;
    if (!detailNavigation_) return nullptr;
    // A panel of the point of sale chosen before must not stay beside the list over another one.
    const auto stack = detailNavigation_->viewControllers();
    for (auto i = stack.size() - 1; i >= 1; --i)
        if (auto* menu = dynamic_cast<PVDetailMenu*>(stack[i])) {
            detailNavigation_->popToViewController(stack[i], false);
            return menu;
        }
    return nullptr;
}

// --- view ---------------------------------------------------------------------------------------------------

void PVRootView::viewDidLoad() {
    applyPaddedHeader();
    setPreferredContentSize(QSize(320, 450));
    QWidget* root = view();
    PDVTableView_ = new kit::TableView(QRect(0, kHeaderTop + 50, 320, std::max(0, root->height() - kHeaderTop - 55)),
                                       kit::TableViewStyle::Plain, root);
    // The view is not at its final size yet: the list follows it down to the column's bottom.
    kit::Autoresizing::setMask(PDVTableView_, kit::AutoresizingFlag::FlexibleHeight);
    PDVTableView_->setDelegate(this);
    PDVTableView_->setDataSource(this);
    PDVTableView_->setSeparatorColor(Qt::transparent);
    PDVTableView_->setBackgroundColor(Qt::transparent);
    PDVTableView_->setRowHeight(kRowHeight);
    if (appGes_ == "GC") {
        setRightButton(kOtherPDV, [this] { extSearchTest(); });
        instalarSeleccionMultiple();
    }
    changeController_ = std::make_unique<ZChangeController>();
    changeController_->setDelegate(this);
    changeController_->removeAllObservers();
    cambiarTituloBotonFiltro();
}

void PVRootView::applyPaddedHeader() {
    auto* strip = new QWidget(view());
    strip->setGeometry(0, kHeaderTop, 320, 51);
    auto* toolbar = new kit::Toolbar(strip);
    toolbar->setGeometry(0, 0, 320, 55);
    toolbar->setTintColor(ZColorSelector::colorForTitles());
    toolbar->setTranslucent(false);
    filterButton_ = new kit::BarButtonItem(
        QStringLiteral(" Filtros: 0 PdVs"), kit::BarButtonItem::Style::Bordered, [this] { showPopOverWithFilters(); }, this);
    auto* flexible = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::FlexibleSpace, {}, this);
    toolbar->setItems({filterButton_, flexible});
    sb_ = new kit::SearchBar(strip);
    sb_->setGeometry(150, 5, 170, 50);
    // A count of four digits widens the filter button past x 150: the search bar then starts after it, so that
    // it covers no part of the count.
    connect(filterButton_, &kit::BarButtonItem::changed, this, [this, toolbar = QPointer<kit::Toolbar>(toolbar)] {
        QWidget* button = toolbar ? toolbar->viewForItem(filterButton_) : nullptr;
        if (!sb_ || !button) return;
        const int left = std::max(150, button->geometry().right() + 5);
        sb_->setGeometry(left, 5, 320 - left, 50);
    });
    sb_->setTintColor(ZColorSelector::colorForTitles());
    sb_->setDelegate(this);
    clearSearchResult();
    state_.typed(QString());
}

void PVRootView::observeNotifications() {
    observers_.clear();
    auto& center = foundation::NotificationCenter::defaultCenter();
    for (const QString& name : {CallBackNotifications::kPDVChangeFrenteSuccess, CallBackNotifications::kFinSincronizacion})
        observers_.push_back(
            center.addObserver(name, nullptr, this, [this](const foundation::Notification&) { updateListView(); }));
}

void PVRootView::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    setTitle(kRootPDVTitle);
    if (PVDetailMenu* menu = detailMenu(); menu && !popoverCopy_) menu->setPVControllerDelegate(this);
    // Observed every time the list comes on screen, not only until it first leaves it.
    observeNotifications();
    if (changeController_) changeController_->addAllobservers();
    if (needToCatch_) {
        reloadTable();
        if (ZNavViewController* history = AppServices::shared().navViewController()) history->setDelegate(this);
    }
    if (poped_) leaveIfClosedWhileCovered();
}

void PVRootView::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(disappearance_.fromBackDetail ? false : animated);
    setTitle(kBack);
    if (changeController_) changeController_->removeAllObservers();
    doActionForUIInterfaceOrientation(kit::Window::statusBarOrientation());
}

void PVRootView::viewDidDisappear(bool animated) {
    kit::ViewController::viewDidDisappear(disappearance_.fromBackDetail ? false : animated);
    observers_.clear();
}

void PVRootView::doActionForUIInterfaceOrientation(kit::InterfaceOrientation orientation) {
    kit::ViewController* top = detailNavigation_ ? detailNavigation_->topViewController() : nullptr;
    std::optional<bool> cuadroMando;
    if (auto* notices = dynamic_cast<CuadroDeMandoNotices*>(top)) cuadroMando = notices->cuadroMando();
    const auto action = PVDisappearance::decide(disappearance_, kit::isLandscape(orientation), cuadroMando);
    if (!detailNavigation_) return;
    switch (action) {
        case PVDisappearance::Action::Nothing:
            break;
        case PVDisappearance::Action::PopDetailToRoot:
            detailNavigation_->popToRootViewController(false);
            break;
        case PVDisappearance::Action::PopBothToRoot:
            popBothColumnsToRoot();
            break;
        case PVDisappearance::Action::PopDetailTop:
            if (detailNavigation_->viewControllers().size() > 1) detailNavigation_->popViewController(true);
            break;
    }
}

// --- the menu column and the history list ------------------------------------------------------------------

PVRootView::MenuCopyFactory& PVRootView::menuCopyFactory() {
    static MenuCopyFactory factory;
    return factory;
}

void PVRootView::willNavigateWithDetailController(kit::ViewController* detail, const kit::IndexPath& indexPath,
                                                  const QString& pdvKey) {
    disappearance_.detailPushed = true;
    const auto& factory = menuCopyFactory();
    kit::ViewController* copy = factory ? factory(detail, indexPath, pdvKey, detailNavigation_) : nullptr;
    if (!copy) return;
    // Reopened from an activity's detail, the history list keeps its delegate.
    if (!disappearance_.fromBackDetail)
        if (auto* jumps = dynamic_cast<ZNavViewControllerDelegate*>(copy))
            if (ZNavViewController* history = AppServices::shared().navViewController()) history->setDelegate(jumps);
    ShellViews::fadePush(navigationController(), copy);
}

kit::ViewController* PVRootView::getViewForPopOver(kit::NavigationController* detail) {
    disappearance_.inPopController = true;
    PointOfSaleListOptions options;
    options.fromRoot = true;
    auto* list = new PVRootView(options, appGes_);
    list->detailNavigation_ = detail;
    list->disappearance_.inPopController = true;
    list->popoverCopy_ = true;
    return list;
}

void PVRootView::closeModal() {
    if (detailNavigation_) detailNavigation_->popToRootViewController(false);
    if (kit::NavigationController* own = navigationController()) own->popToRootViewController(false);
}

// --- list refresh -------------------------------------------------------------------------------------------

QString PVRootView::filterButtonTitle() const {
    const auto count = state_.nameSearch() ? searchResult_->size() : dataSource_->size();
    return QStringLiteral(" Filtros: %1 PdVs").arg(count);
}

void PVRootView::cambiarTituloBotonFiltro() {
    // The count of a typed name not read yet is not 0: the button keeps the count it shows until the rows land.
    if (nameSearch_.loading()) return;
    if (filterButton_) filterButton_->setTitle(filterButtonTitle());
}

void PVRootView::completeReloadTableView() {
    // The rows of the mode the list is in are read again: a server search's result, a filter and a search stay.
    askListAgain(PVListRead::Place::FromTop);
}

void PVRootView::showFromTop() {
    if (PVDetailMenu* menu = detailMenu()) menu->resetView();
    if (!PDVTableView_) return;
    drawRead();
    if (!state_.nameSearch() && !dataSource_->empty() && PDVTableView_->numberOfSections() > 0 &&
        PDVTableView_->numberOfRowsInSection(0) > 0)
        PDVTableView_->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 0), kit::TableViewScrollPosition::Top, true);
}

void PVRootView::updateListView() {
    // Read off the main thread: the rows of the mode the list is in, a filter and a typed name kept.
    askListAgain(PVListRead::Place::Kept);
}

void PVRootView::reloadOwnList() {
    // A server search's result stays as it is; the own list drops its filter.
    if (state_.serverList())
        askListAgain(PVListRead::Place::Kept);
    else
        askList(PVListRead::ownList(appGes_), PVListRead::Place::Kept);
}

std::optional<PVRootView::PlaceInList> PVRootView::shownRowInView() const {
    const auto key = shownPdvKey();
    if (!PDVTableView_ || !key || key->isEmpty()) return std::nullopt;
    for (const kit::IndexPath& ip : PDVTableView_->indexPathsForVisibleRows()) {
        const auto place = listPlace(ip);
        const PVListRow* row = place ? place->first->at(place->second) : nullptr;
        if (row && textOf(row->PDV_KEY()) == *key) return PlaceInList{*key, place->second};
    }
    return std::nullopt;
}

void PVRootView::bringBack(const PlaceInList& shown) {
    if (state_.nameSearch() || !PDVTableView_) return;
    // A reload moves a row by the few rows it brought or took away: it is looked for near where it was.
    constexpr std::size_t kReach = 50;
    const std::size_t from = shown.index > kReach ? shown.index - kReach : 0;
    const std::size_t to = std::min(dataSource_->size(), shown.index + kReach + 1);
    bool unread = false;
    for (std::size_t i = from; i < to; ++i) {
        const PVListRow* row = dataSource_->at(i);
        // A page still being read: looked for again when it lands.
        unread = unread || !row;
        if (!row || textOf(row->PDV_KEY()) != shown.key) continue;
        if (const auto at = sections().locate(static_cast<int>(i)))
            PDVTableView_->scrollToRowAtIndexPath(kit::IndexPath::forRow(at->second, at->first),
                                                  kit::TableViewScrollPosition::Middle, false);
        markShownRow();
        return;
    }
    if (unread) bringBackPending_ = shown;
}

void PVRootView::searchTableView() {
    clearSearchResult();
    const QString typed = sb_ ? sb_->text() : QString();
    // Counted off the main thread: until the rows land the list shows none, and does not call itself empty.
    nameSearch_.load(PVListRead::nameSearch(*dataSource_, typed));
}

void PVRootView::clearSearchResult() {
    nameSearch_.drop();
    searchResult_ = std::make_shared<PVLoadedRows>();
}

void PVRootView::showNamed(const std::shared_ptr<PVListRows>& named) {
    searchResult_ = named;
    readPagesOffTheMainThread(searchResult_);
    drawRead();
    cambiarTituloBotonFiltro();
    avisarNombreSinCoincidencias();
}

// --- filter ---------------------------------------------------------------------------------------------------

void PVRootView::showPopOverWithFilters() {
    if (popOver_) {
        popOver_->dismissPopover(false);
        popOver_->deleteLater();
    }
    auto* form = new PVFilterContent(kit::TableViewStyle::Plain, appGes_);
    form->setDelegate(this);
    form->showFilter(filter_);
    popOver_ = new kit::PopoverController(form, this);
    // From the filter button itself, whose width follows its count: a fixed rectangle left the arrow off the button.
    popOver_->presentPopoverFromBarButtonItem(filterButton_, kit::PopoverController::ArrowDirection::Any, true);
}

void PVRootView::startSearch(const QVariantMap& filter) {
    if (popOver_ && popOver_->isPopoverVisible()) popOver_->dismissPopover(true);
    state_.filterAsked();
    filter_ = PVFilterValues::fromDictionary(filter);
    if (extended()) {
        showLoadingViewWithText(kSearchingText);
        // A running download then reports failures only; its timer is left to end by itself.
        if (ondTimeout_) forgottenTimeouts_.push_back(std::move(ondTimeout_));
        if (ZNetworkUtils::checkNetwork() && AppServices::shared().connectionStatus() == AppServices::kStatusConnected) {
            extendedSearchInBackground();
        } else {
            FILE_LOCAL::alert(kErrorTitulo, kErrorNoConnect, kOk);
            hideLoadingView();
        }
        cambiarTituloBotonFiltro();
        return;
    }
    MLOG_INFO("Iniciando busqueda local");
    MLOG_INFO("Parámetros:");
    MLOG_INFO("%@", filter_.parametersLine().toStdString());
    MLOG_INFO("%@", filter_.frontsLine().toStdString());
    askList(PVListRead::filtered(appGes_, filter_), PVListRead::Place::FromTop, true);
}

void PVRootView::avisarNombreSinCoincidencias() {
    // The filter found rows but the name typed in the list hides all of them: the list must not look empty.
    // Told once the filter's rows and the name's rows over them have both landed.
    if (list_.loading() || nameSearch_.loading()) return;
    if (!state_.takeFilterReport(dataSource_->empty())) return;
    if (!state_.nameSearch() || !searchResult_->empty()) return;
    FILE_LOCAL::alert(kInformacion, nombreSinCoincidencias(dataSource_->size(), sb_ ? sb_->text() : QString()), kAceptar);
}

QString PVRootView::nombreSinCoincidencias(std::size_t found, const QString& typed) {
    return QStringLiteral(
               "El filtro ha encontrado %1 PdVs, pero ninguno contiene \"%2\" en su nombre. "
               "Borre el texto de búsqueda para verlos.")
        .arg(found)
        .arg(typed);
}

void PVRootView::resetFilters() {
    if (popOver_ && popOver_->isPopoverVisible()) popOver_->dismissPopover(true);
    filter_ = PVFilterValues{};
    state_.filtersReset();
    if (extended()) {
        // In server-search mode the list empties and stays in that mode.
        askList(PVListRead::nothing(), PVListRead::Place::FromTop);
        return;
    }
    if (sb_) sb_->setText(QString());
    clearSearchResult();
    askList(PVListRead::ownList(appGes_), PVListRead::Place::FromTop);
}

// --- table ------------------------------------------------------------------------------------------------------

int PVRootView::numberOfSections(kit::TableView*) {
    if (state_.nameSearch() || showsSyncRow()) return 1;
    return sections().count();
}

int PVRootView::numberOfRowsInSection(kit::TableView*, int section) {
    if (state_.nameSearch()) return static_cast<int>(searchResult_->size());
    if (showsSyncRow()) return 1;
    return sections().rowsIn(section);
}

QString PVRootView::titleForHeaderInSection(kit::TableView*, int section) {
    if (state_.nameSearch() || showsSyncRow()) return {};
    return sections().title(section);
}

QWidget* PVRootView::viewForHeaderInSection(kit::TableView* table, int section) {
    const QString title = titleForHeaderInSection(table, section);
    if (title.isEmpty()) return nullptr;
    return sectionHeader(title);
}

int PVRootView::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kRowHeight; }

std::optional<std::pair<const PVListRows*, std::size_t>> PVRootView::listPlace(const kit::IndexPath& indexPath) const {
    if (state_.nameSearch()) {
        if (indexPath.row < 0) return std::nullopt;
        return std::make_pair(searchResult_.get(), static_cast<std::size_t>(indexPath.row));
    }
    if (showsSyncRow()) return std::nullopt;
    const auto index = sections().listIndex(indexPath.section, indexPath.row);
    if (!index) return std::nullopt;
    return std::make_pair(dataSource_.get(), static_cast<std::size_t>(*index));
}

const PVListRow* PVRootView::rowObject(const kit::IndexPath& indexPath) const {
    const auto place = listPlace(indexPath);
    return place ? place->first->at(place->second) : nullptr;
}

const PVRowFacts* PVRootView::rowFacts(const kit::IndexPath& indexPath) const {
    const auto place = listPlace(indexPath);
    return place ? place->first->facts(place->second) : nullptr;
}

void PVRootView::reloadTable() {
    // Whatever changed since the rows were last drawn shows in the new drawing.
    dataSource_->forgetFacts();
    searchResult_->forgetFacts();
    drawRead();
}

void PVRootView::drawRead() {
    // The facts a read brought are as new as its rows: they are drawn as they came.
    if (PDVTableView_) PDVTableView_->reloadData();
    showEmptyNotice();
}

void PVRootView::showEmptyNotice() {
    if (!PDVTableView_) return;
    int rows = 0;
    for (int section = 0; section < PDVTableView_->numberOfSections(); ++section)
        rows += PDVTableView_->numberOfRowsInSection(section);
    if (rows > 0 || nameSearch_.loading()) {
        PDVTableView_->setBackgroundView(nullptr);
        return;
    }
    if (PDVTableView_->backgroundView()) return;
    auto* empty = new QWidget;
    auto* notice = new kit::Label(kSinResultados, empty);
    notice->setObjectName(QStringLiteral("sinResultados"));
    notice->setFont(ZColorSelector::fontForTextWithSize(17));
    notice->setTextColor(Qt::darkGray);
    notice->setTextAlignment(Qt::AlignHCenter);
    notice->setNumberOfLines(2);
    notice->setGeometry(10, 30, PDVTableView_->width() - 20, 50);
    PDVTableView_->setBackgroundView(empty);
}

kit::TableViewCell* PVRootView::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    const PVRowFacts* facts = rowObject(indexPath) ? rowFacts(indexPath) : nullptr;
    if (facts && facts->downloaded) {
        kit::LayerStyle::of(cell)->setBorder(1, FILE_LOCAL::kGreen);
        cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    }
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    configureCell(cell, indexPath);
    return cell;
}

void PVRootView::configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath) {
    QWidget* content = cell->contentView();
    if (showsSyncRow()) {
        cell->textLabel()->setText(kSincronizando);
        return;
    }
    if (state_.nameSearch()) cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    const auto row = rowObject(indexPath);
    const PVRowFacts* facts = row ? rowFacts(indexPath) : nullptr;
    if (!row || !facts) return;
    // The name's line ends where the key's begins.
    // A name too long for the line at 22 points is drawn smaller rather than cut.
    ZLabel* name = FILE_LOCAL::lineLabel(content, QRect(5, 3, 270, 30), 22, textOf(row->NAME()));
    name->setAdjustsFontSizeToFitWidth(true);
    name->setMinimumFontSize(16);
    FILE_LOCAL::lineLabel(content, QRect(15, 25, 250, 35), 15, QStringLiteral("Id %1").arg(textOf(row->PDV_KEY())));
    FILE_LOCAL::lineLabel(content, QRect(15, 45, 250, 35), 15, QStringLiteral("Localidad %1").arg(textOf(row->CITY())));

    QString frontLine = PVRowRules::frontLine(facts->frontDescription);
    auto* front = FILE_LOCAL::lineLabel(content, QRect(15, 65, 270, 35), 15, frontLine);
    if (Utils::paramBotella_EsDesarrolloBotella(optionalText(row->CLASIFIC_COD()))) {
        const int start = static_cast<int>(frontLine.size()) + 3;
        front->setText(QStringLiteral("%1 / %2").arg(frontLine, PVRowRules::kDesBot));
        front->addAttributedRange({start, static_cast<int>(PVRowRules::kDesBot.size()), QColor(Qt::red), std::nullopt});
    }
    // The front's line ends before the first badge, drawn smaller rather than covered.
    const int badgesStart = addBadges(content, facts->customers);
    constexpr int kBadgeGap = 4;
    if (front->x() + front->width() > badgesStart - kBadgeGap) {
        front->setGeometry(front->x(), front->y(), badgesStart - kBadgeGap - front->x(), front->height());
        front->setAdjustsFontSizeToFitWidth(true);
        front->setMinimumFontSize(11);
    }
}

int PVRootView::addBadges(QWidget* content, const std::vector<PVRowRules::Customer>& customers) {
    // The badges' slots end at the row's content edge, which the disclosure indicator moves in.
    constexpr int kBadgeSize = 30;
    const int slotsEnd = *std::max_element(PVRowRules::kBadgeX.begin(), PVRowRules::kBadgeX.end()) + kBadgeSize;
    const int shift = std::min(0, content->width() - slotsEnd);
    int start = content->width();
    for (const auto& badge : PVRowRules::badges(customers)) {
        start = std::min(start, badge.x + shift);
        auto* label = new kit::Label(badge.text, content);
        label->setGeometry(badge.x + shift, 70, kBadgeSize, kBadgeSize);
        label->setFont(kit::Fonts::bold(15));
        label->setTextColor(Qt::white);
        label->setTextAlignment(Qt::AlignCenter);
        label->setBackgroundColor(badge.background);
    }
    return start;
}

std::optional<QString> PVRootView::shownPdvKey() const {
    if (!detailNavigation_) return std::nullopt;
    const auto stack = detailNavigation_->viewControllers();
    for (auto i = stack.size(); i-- > 0;)
        if (auto* menu = dynamic_cast<PVDetailMenu*>(stack[i])) return menu->shownPdvKey();
    return std::nullopt;
}

void PVRootView::markRow(kit::TableView* table, const kit::IndexPath& indexPath, const std::optional<QString>& shown) {
    const auto row = rowObject(indexPath);
    if (shown && row && textOf(row->PDV_KEY()) == *shown)
        table->selectRowAtIndexPath(indexPath, false, kit::TableViewScrollPosition::None);
    else
        table->deselectRowAtIndexPath(indexPath, false);
}

void PVRootView::willDisplayCell(kit::TableView* table, kit::TableViewCell*, const kit::IndexPath& indexPath) {
    // The multi-selection's marks are the user's own.
    if (!table->isEditing()) markRow(table, indexPath, shownPdvKey());
}

void PVRootView::markShownRow() {
    if (!PDVTableView_ || PDVTableView_->isEditing()) return;
    const auto shown = shownPdvKey();
    for (const kit::IndexPath& ip : PDVTableView_->indexPathsForSelectedRows()) markRow(PDVTableView_, ip, shown);
    for (const kit::IndexPath& ip : PDVTableView_->indexPathsForVisibleRows()) markRow(PDVTableView_, ip, shown);
}

void PVRootView::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (sb_) sb_->clearFocus();
    // Whatever the tap leads to, the mark ends on the row the menu shows.
    struct Remark {
        PVRootView* list;
        ~Remark() { list->markShownRow(); }
    } remark{this};
    const auto row = rowObject(indexPath);
    if (!row) return;  // the synchronizing row
    if (table->isEditing()) {
        if (row->pendingDelete()) {
            table->deselectRowAtIndexPath(indexPath, false);
            FILE_LOCAL::alert(kInformacion, kNoSeleccion, kAceptar);
            return;
        }
        // Every chosen point of sale needs the same team leader, not only the pressed one.
        const QString key = textOf(row->PDV_KEY());
        chosenRoles_.ask(
            this, key, ZSettingController::upperCaseSyncUser(),
            [this, indexPath, key](const PVRoleReads::Roles& roles) { elegirParaDeduplicar(indexPath, key, roles); });
        return;
    }
    if (row->pendingDelete()) {
        FILE_LOCAL::alert(kInformacion, kNoAcceso, kAceptar);
        return;
    }
    if (extended()) {
        selectedExtPdv_ = textOf(row->PDV_KEY());
        if (PVDetailMenu* menu = menuForChoice()) menu->addDataToDetail(*selectedExtPdv_, true);
        hideLoadingView();
        return;
    }
    pdvSelected_ = textOf(row->PDV_KEY());
    selectedExtPdv_.reset();
    if (PVDetailMenu* menu = menuForChoice()) menu->addDataToDetail(*pdvSelected_, false);
}

// --- search bar -------------------------------------------------------------------------------------------------

void PVRootView::textDidChange(kit::SearchBar*, const QString& typed) {
    state_.typed(typed);
    if (state_.nameSearch())
        searchTableView();
    else
        clearSearchResult();
    reloadTable();
    // Another text is another list: it is read from its first row, not from where the last one was left.
    if (PDVTableView_) PDVTableView_->setContentOffset(QPoint(0, 0));
    cambiarTituloBotonFiltro();
}

void PVRootView::searchButtonClicked(kit::SearchBar* bar) { bar->clearFocus(); }

// --- relayed notifications ---------------------------------------------------------------------------------------

void PVRootView::receiveOnSyncSuccess(const QVariant& object) {
    hideLoadingView();
    const QString group = object.toString();
    if (group == QLatin1String(PVServerSearch::kGroup) || group == QLatin1String("extendedSearch")) {
        finishSearchTest();
    } else if (!extended()) {
        reloadOwnList();
    } else {
        // A running server search keeps its results in place.
        finishSearchTest();
    }
    cambiarTituloBotonFiltro();
}

void PVRootView::receiveOnSyncStart(const QVariant& object) {
    if (object.toString() != QLatin1String("SyncGrpPdvData")) return;
    // A server search shows its own rows; the own list waits for the run.
    state_.synchronizationStarted();
    completeReloadTableView();
}

void PVRootView::receiveOnImportSuccess(const QVariant&) {
    if (!pdvSelected_) completeReloadTableView();
}

void PVRootView::receiveOnReplaySuccess(const QVariant& object) {
    if (!pdvSelected_ && !extended()) completeReloadTableView();
    const auto entity = object.value<std::shared_ptr<mobile::LocalEntity>>();
    if (extendedSearch()) {
        const bool serverSearchRow = std::dynamic_pointer_cast<SUP_MIRVOPDV_HEAD_EXT>(entity) != nullptr;
        if (state_.replayed(serverSearchRow) == PVServerSearch::ReplayAnswer::ShowResults) {
            // The search request's answer: the results need not wait for the worker's last synchronization.
            hideLoadingView();
            finishSearchTest();
        }
    } else if (selectedExtPdv_ && !std::dynamic_pointer_cast<SUP_MIRVOPDV_LDCTRL>(entity)) {
        if (PVDetailMenu* menu = detailMenu()) menu->addDataToDetail(*selectedExtPdv_, true);
        selectedExtPdv_.reset();
        hideLoadingView();
        dismissModal();
    }
    cambiarTituloBotonFiltro();
}

void PVRootView::receiveOnSyncOnDemandFinish(const foundation::Notification& notification) {
    const bool ext = notification.userInfo.value(ShellNotification::kObjectKey).toString() == QLatin1String("kSyncAllExt");
    if (PVDetailMenu* menu = detailMenu())
        if (const auto key = pdvToRefresh(ext ? selectedExtPdv_ : pdvSelected_)) menu->addDataToDetail(*key, ext);
    if (ondTimeout_) {
        ondTimeout_->invalidate();
        ondTimeout_.reset();
    }
    hideLoadingView();
    dismissModal();
}

void PVRootView::receiveOnSyncError(const foundation::Notification&) {
    hideLoadingView();
    FILE_LOCAL::alert(kErroTitulo, kErrorServidor, kAceptar);
}

void PVRootView::receiveOnSyncOnChargeCDB(const foundation::Notification&) {
    if (PVDetailMenu* menu = detailMenu())
        if (const auto key = pdvToRefresh(pdvSelected_)) menu->addDataToDetail(*key, false);
    // In name order, as every other reading of the list.
    reloadOwnList();
    hideLoadingView();
    dismissModal();
}

void PVRootView::receiveOnRemoveView(const QVariant&) { hideLoadingView(); }

// --- server search ------------------------------------------------------------------------------------------------

void PVRootView::setRightButton(const QString& title, std::function<void()> action) {
    rightButton_ = new kit::BarButtonItem(title, kit::BarButtonItem::Style::Bordered, std::move(action), this);
    navigationItem()->setRightBarButtonItem(rightButton_);
}

void PVRootView::extSearchTest() {
    if (PDVTableView_ && PDVTableView_->isEditing()) {
        FILE_LOCAL::alert(kErrorTitulo, kDeduplicando, kOk);
        return;
    }
    if (!ZNetworkUtils::checkNetwork()) {
        FILE_LOCAL::alert(kErrorTitulo, kSinServidor, kAceptar);
        return;
    }
    if (AppServices::shared().connectionStatus() != AppServices::kStatusConnected) {
        FILE_LOCAL::alert(kMensaje, kEstableciendo, kAceptar);
        return;
    }
    if (sb_) {
        sb_->clearFocus();
        sb_->setText(QString());
    }
    state_.serverListOpened();
    clearSearchResult();
    // Each list's form shows the filter that list was searched with: the server's starts empty.
    filter_ = PVFilterValues{};
    if (PVDetailMenu* menu = detailMenu()) menu->addDataToDetail(QString(), false);
    setRightButton(kMyPDV, [this] { changetoMyPDV(); });
    askList(PVListRead::nothing(), PVListRead::Place::FromTop);
}

void PVRootView::changetoMyPDV() {
    state_.ownListOpened();
    // The own list comes back whole: the server search's criteria would leak into its form.
    filter_ = PVFilterValues{};
    if (sb_) {
        sb_->clearFocus();
        sb_->setText(QString());
    }
    clearSearchResult();
    navigationItem()->setRightBarButtonItem(nullptr);
    rightButton_ = nullptr;
    // The press stays installed from the view's load; it ignores server-search rows by itself.
    if (appGes_ == "GC") setRightButton(kOtherPDV, [this] { extSearchTest(); });
    // A point of sale just downloaded from the server's list is now in the own one: it stays shown, and the list
    // opens at its row rather than at the first of thousands.
    askList(PVListRead::ownList(appGes_), PVListRead::Place::OnShown);
}

void PVRootView::extendedSearchInBackground() {
    const auto criteria = PVServerSearch::criteria(filter_, Utils::paramBotella_obtenerSingleDesarrolloBotella());
    const std::string user = ZSettingController::upperCaseSyncUser().toStdString();
    state_.serverSearchStarted();
    PackageDataWorker::runWithFailure(
        this, "de la búsqueda en el servidor",
        [this, criteria, user] {
            {
                ZSettingController::AsyncReplayPause pause;
                PVServerSearch::run(criteria, user);
            }
            return std::function<void()>([this] { busquedaExtendidaTerminada(); });
        },
        [this] {
            // A failed search restores the screen: no overlay, no search running, and it says so.
            hideLoadingView();
            state_.serverSearchEnded();
            FILE_LOCAL::alert(kErrorTitulo, kErrorNoConnect, kOk);
        });
}

void PVRootView::busquedaExtendidaTerminada() {
    hideLoadingView();
    finishSearchTest();
    state_.serverSearchEnded();
}

void PVRootView::finishSearchTest() {
    if (extended()) askList(PVListRead::serverResults(), PVListRead::Place::FromTop);
    cambiarTituloBotonFiltro();
}

// --- loading overlay ------------------------------------------------------------------------------------------------

QWidget* PVRootView::overlayHost() const {
    const kit::ViewController* grand = parentViewController() ? parentViewController()->parentViewController() : nullptr;
    return grand ? const_cast<kit::ViewController*>(grand)->view() : const_cast<PVRootView*>(this)->view();
}

void PVRootView::showLoadingViewWithText(const QString& message) { PVWaitOverlay::show(overlayHost(), message); }

void PVRootView::hideLoadingView() {
    PVWaitOverlay::hide(overlayHost());
    reloadTable();
}

// --- on-demand download ---------------------------------------------------------------------------------------------

bool PVRootView::downloadTimeoutRunning() const { return ondTimeout_ && ondTimeout_->isValid(); }

void PVRootView::descargarPdV(const QString& pdvKey) {
    try {
        showLoadingViewWithText(kChargeText);
        const std::string key = pdvKey.toStdString();
        const std::string user = ZSettingController::upperCaseSyncUser().toStdString();
        state_.downloadStarted();
        auto work = [this, key, user]() -> std::function<void()> {
            // Until the answer has been shown (or dropped with the list); a search running meanwhile keeps replay
            // off after it.
            auto pause = std::make_shared<std::optional<ZSettingController::AsyncReplayPause>>(std::in_place);
            bool creationMark = false, loadMark = false;
            std::string rootLogKey;
            try {
                rootLogKey = PVDownload::queueMainRequests(key, user);
            } catch (const std::exception& e) {
                MLOG_ERROR("Error en la creación %@", e.what());
                creationMark = true;
            }
            try {
                PVDownload::queueMarketingRequests(key, user);
            } catch (const std::exception& e) {
                MLOG_INFO("Exception %@", e.what());
                loadMark = true;
            }
            try {
                PVDownload::synchronizeRequests(kAppType);
            } catch (const std::exception& e) {
                MLOG_INFO("Exception %@", e.what());
                loadMark = true;
            }
            try {
                if (PVDownload::withdrawIfPending(key)) creationMark = true;
            } catch (const std::exception& e) {
                MLOG_INFO("%@", e.what());
            }
            std::optional<std::string> refusal;
            try {
                refusal = PVDownload::refusal(rootLogKey);
            } catch (const std::exception& e) {
                MLOG_INFO("%@", e.what());
            }
            bool onDevice = false;
            try {
                onDevice = PVDownload::rootOnDevice(key);
            } catch (const std::exception& e) {
                MLOG_ERROR("No se pudo leer el punto de venta: %@", e.what());
            }
            return [this, key, creationMark, loadMark, refusal, onDevice, pause] {
                hideLoadingView();
                bool timeoutFired = true;
                if (downloadTimeoutRunning()) {
                    ondTimeout_->invalidate();
                    ondTimeout_.reset();
                    timeoutFired = false;
                }
                switch (PVDownload::report(creationMark, loadMark, timeoutFired, onDevice, refusal.has_value())) {
                    case PVDownload::Report::Show:
                        mostrarDatosDetalle();
                        break;
                    case PVDownload::Report::Refused:
                        FILE_LOCAL::alert(kErrorTitulo,
                                          refusal->empty()
                                              ? kDescargaRechazada + QStringLiteral(".")
                                              : kDescargaRechazada + QStringLiteral(": ") + QString::fromStdString(*refusal),
                                          kAceptar);
                        break;
                    case PVDownload::Report::ErrorLost:
                        FILE_LOCAL::alert(kErrorTitulo, kDescargaPerdida, kAceptar);
                        break;
                    case PVDownload::Report::ErrorNotOnDevice:
                        FILE_LOCAL::alert(kErrorTitulo, kDescargaSinPdV, kAceptar);
                        break;
                    case PVDownload::Report::Nothing:
                        break;
                }
                pause->reset();
            };
        };
        // Checked on the main thread, where the list may be closed.
        PackageDataWorker::run(this, "de la descarga del punto de venta", std::move(work), [this] { state_.downloadEnded(); });
        MLOG_INFO("INFO: Arrancando timer para timeout de la descarga onDemand");
        ondTimeout_ = foundation::Timer::scheduledTimer(std::chrono::seconds(PVDownload::kTimeoutSeconds), false, this,
                                                        foundation::guard(this, [this, pdvKey] { launchTimeout(pdvKey); }));
    } catch (const std::exception& e) {
        FILE_LOCAL::alert(kErrorConexion, kErrorExcepcion, kAceptar);
        MLOG_INFO("Exception %@", e.what());
        hideLoadingView();
    }
}

void PVRootView::launchTimeout(const QString& pdvKey) {
    try {
        PVDownload::withdrawIfPending(pdvKey.toStdString());
    } catch (const std::exception& e) {
        MLOG_INFO("%@", e.what());
    }
    if (ondTimeout_) {
        ondTimeout_->invalidate();
        ondTimeout_.reset();
    }
    hideLoadingView();
    FILE_LOCAL::alert(kMensaje, kDescargaTimeout, kAceptar);
}

void PVRootView::mostrarDatosDetalle() {
    if (!detailNavigation_) return;
    const auto stack = detailNavigation_->viewControllers();
    if (stack.size() < 2) return;
    if (stack.size() > 2) detailNavigation_->popToViewController(stack[1], false);
    auto* menu = dynamic_cast<PVDetailMenu*>(stack[1]);
    if (!menu) return;
    // The menu asked for the point of sale it shows, which need not be the last row tapped (a "Ver PdV").
    const std::optional<QString> shown = menu->shownPdvKey();
    if (shown && !shown->isEmpty())
        menu->addDataToDetail(*shown, selectedExtPdv_ == shown);
    else if (selectedExtPdv_)
        menu->addDataToDetail(*selectedExtPdv_, true);
    else if (pdvSelected_)
        menu->addDataToDetail(*pdvSelected_, false);
}

std::optional<QString> PVRootView::pdvToRefresh(const std::optional<QString>& chosen) const {
    // A menu that shows a point of sale is refreshed with it: the row last tapped may be another one.
    if (const auto shown = shownPdvKey(); shown && !shown->isEmpty()) return shown;
    return chosen;
}

// --- deduplication selection ------------------------------------------------------------------------------------------

void PVRootView::didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (!table->isEditing()) return;
    if (const auto row = rowObject(indexPath))
        foundation::NotificationCenter::defaultCenter().post(PVControllerMultiSelect::kRemovePdV, this,
                                                             {{PVControllerMultiSelect::kIdPdV, textOf(row->PDV_KEY())}});
}

void PVRootView::accionMantenerPulsado(const kit::IndexPath& indexPath) {
    if (extended() || !PDVTableView_) return;
    const auto row = rowObject(indexPath);
    if (!row) return;
    const QString key = textOf(row->PDV_KEY());
    pressAsked_ = PressedRow{indexPath, key, {}};
    pressed_.load([indexPath, key, user = ZSettingController::upperCaseSyncUser()] {
        return PressedRow{indexPath, key, PVRoleReads::read(key, user)};
    });
}

void PVRootView::mantenerPulsado(const kit::IndexPath& indexPath, const QString& key, const PVRoleReads::Roles& roles) {
    // The list changed under the finger while the roles were read: the press is for a row no longer there.
    if (extended() || !PDVTableView_ || !rowIs(indexPath, key)) return;
    if (!roles) {
        FILE_LOCAL::alert(kErrorTitulo, kSinPermisos, kAceptar);
        return;
    }
    if (!PVRowRules::soy(0, roles)) {
        FILE_LOCAL::alert(kAdvertencia, kNoJefe, kOk);
        return;
    }
    if (rowObject(indexPath)->pendingDelete()) {
        FILE_LOCAL::alert(kInformacion, kNoSeleccion, kAceptar);
        return;
    }
    if (PDVTableView_->isEditing()) return;
    PDVTableView_->setAllowsMultipleSelectionDuringEditing(true);
    PDVTableView_->setEditing(true, true);
    PDVTableView_->selectRowAtIndexPath(indexPath, true, kit::TableViewScrollPosition::None);
    auto* selection = new PVControllerMultiSelect(key);
    selection->setDelegate(this);
    if (detailNavigation_) {
        auto stack = detailNavigation_->viewControllers();
        stack.append(selection);
        detailNavigation_->setViewControllers(stack, false);
    }
}

void PVRootView::elegirParaDeduplicar(const kit::IndexPath& indexPath, const QString& key, const PVRoleReads::Roles& roles) {
    // The selection ended, or the row was let go again, while its roles were read.
    if (!PDVTableView_ || !PDVTableView_->isEditing() || !rowIs(indexPath, key) ||
        !PDVTableView_->indexPathsForSelectedRows().contains(indexPath))
        return;
    if (!roles || !PVRowRules::soy(0, roles)) {
        PDVTableView_->deselectRowAtIndexPath(indexPath, false);
        if (roles)
            FILE_LOCAL::alert(kAdvertencia, kNoJefe, kOk);
        else
            FILE_LOCAL::alert(kErrorTitulo, kSinPermisos, kAceptar);
        return;
    }
    foundation::NotificationCenter::defaultCenter().post(PVControllerMultiSelect::kAddPdV, this,
                                                         {{PVControllerMultiSelect::kIdPdV, key}});
}

kit::RowKey PVRootView::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A row whose page is not read yet has no name: it cannot be marked until it shows.
    const auto row = rowObject(indexPath);
    return row ? storedRowKey(textOf(row->PDV_KEY()), row->stored()) : kit::RowKey();
}

bool PVRootView::rowIs(const kit::IndexPath& indexPath, const QString& key) const {
    const auto row = rowObject(indexPath);
    return row && textOf(row->PDV_KEY()) == key;
}

bool PVRootView::isInEditingMode() const { return PDVTableView_ && PDVTableView_->isEditing(); }

void PVRootView::exitEditMode() {
    if (PDVTableView_) PDVTableView_->setEditing(false, true);
    if (detailNavigation_ && qobject_cast<PVControllerMultiSelect*>(detailNavigation_->topViewController()))
        detailNavigation_->popViewController(true);
}

void PVRootView::reloadTableView() { reloadTable(); }

void PVRootView::resetDetailView() {
    if (!detailNavigation_) return;
    for (kit::ViewController* c : detailNavigation_->viewControllers())
        if (auto* menu = dynamic_cast<PVDetailMenu*>(c)) menu->resetView();
}

void PVRootView::showAlertDemasiadosPdvDeduplicar(const QVariantMap& info) {
    // The row of that point of sale wherever it is now: the list may have changed since it was marked.
    if (PDVTableView_)
        if (const auto ip = PDVTableView_->indexPathForKey(info.value(PVControllerMultiSelect::kIdPdV).toString()))
            PDVTableView_->deselectRowAtIndexPath(*ip, false);
    FILE_LOCAL::alert(kErrorTitulo, kDemasiados, kOk);
}

// The 2-second press that starts the multi-selection, and the selection's "too many" report.
void PVRootView::instalarSeleccionMultiple() {
    auto* press = new kit::LongPressGestureRecognizer(
        [this](kit::LongPressGestureRecognizer* g) {
            if (g->state() != kit::GestureState::Began || !PDVTableView_) return;
            const auto ip = PDVTableView_->indexPathForRowAtViewPoint(g->locationInView(PDVTableView_).toPoint());
            if (!ip) {
                MLOG_CONSOLE("BEGAN -- long press on table view but not on a row");
                return;
            }
            accionMantenerPulsado(*ip);
        },
        PDVTableView_);
    press->setMinimumPressDuration(2.0);
    kit::addGestureRecognizer(PDVTableView_, press);
    tooMany_ = foundation::NotificationCenter::defaultCenter().addObserver(
        PVControllerMultiSelect::kDemasiados, nullptr, this,
        [this](const foundation::Notification& n) { showAlertDemasiadosPdvDeduplicar(n.userInfo); });
}
