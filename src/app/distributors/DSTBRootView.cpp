/*
 * Keeps the distributors in memory as name-sorted rows and shows them in one of two modes:
 * sections holding positions in the model's list, or a flat list of search results. Reads go
 * through model_, whose callback searches again when needed, rebuilds the sections and reloads the
 * table. The filter form leaves its values here and starts a new read, while synchronization
 * notices refresh or redraw the list. Cells, row keys and selection find their distributor through
 * rowObject. A chosen row goes to the shell on top of the detail column, and a few flags decide
 * what becomes of that column when the list leaves the screen.
 */
#include "app/distributors/DSTBRootView.h"
#include "app/common/StoredRowKey.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/distributors/DSTRBDetail.h"
#include "app/shell/AppServices.h"
#include "app/shell/ShellViews.h"
#include "app/shell/ZNavViewController.h"
#include "kit/Window.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controls/Toolbar.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableViewCell.h"

#include <algorithm>
#include <utility>

namespace {
namespace FILE_LOCAL {

QFont corporate(int size) {
    QFont font(ZColorSelector::kCorporateFontFamily);
    font.setPixelSize(size);
    return font;
}

ZLabel* rowLabel(QWidget* parent, const QRect& frame, int size, const QString& value) {
    auto* label = new ZLabel(frame, parent);
    label->setFont(corporate(size));
    label->setTextColor(ZColorSelector::colorForText());
    label->setBackgroundColor(Qt::transparent);
    label->setText(value);
    return label;
}

std::vector<DSTBRootView::Row> rowsOf(const mobile::ObjectList<SUP_MIRVORESELLER>& list) {
    std::vector<DSTBRootView::Row> rows;
    rows.reserve(list.size());
    // Composing gives one spelling to names stored in different ways: "e" followed by U+0301
    // becomes U+00E9, so both forms of "é" sort together.
    for (const auto& r : list) rows.push_back({r, textOf(r->NAME()).normalized(QString::NormalizationForm_C)});
    DSTBRootView::sortByName(rows);
    return rows;
}

}  // namespace FILE_LOCAL
}  // namespace

DSTBRootView::DSTBRootView(const DistributorListOptions& options, QObject* parent)
    : MenuColumnList(parent),
      fromRoot_(options.fromRoot),
      fromBackDetail_(options.fromBackDetail),
      syncStart_(options.syncStart),
      detailController_(options.detailNavigation),
      model_(this, "de los distribuidores", ReadFailure::shown()) {
    if (detailController_)
        if (auto* shell = dynamic_cast<DSTRBDetail*>(detailController_->topViewController())) shell->setDelegate(this);
    // Registered before reloadAll asks for the first read, so that its result also comes through
    // here.
    model_.onShown([this](const std::vector<Row>&) {
        // Typed search results are taken again from a list read again (a synchronization may have removed what
        // they showed); a new filter leaves them as they are.
        const bool filtered = std::exchange(filterAsked_, false);
        // The exchange above clears the flag with each list shown, so a filter exempts one list
        // from the new search; the list of a later synchronization is searched again.
        if (isSearchOn_ && !filtered) searchTableView();
        completeReloadTableView();
    });
    model_.followSynchronizations({"MIRVO"});
    reloadAll();
    setPreferredContentSize(QSize(320, 450));
    // This runs viewDidLoad while the constructor is still at work: the members are ready, but an
    // override in a derived class would not be reached.
    loadViewIfNeeded();
    setPreferredContentSize(QSize(320, 500));
}

DSTBRootView::~DSTBRootView() = default;

// The comparison goes by UTF-16 code units, not by locale: "Zeta" comes before "alfa", and "Ángel"
// (U+00C1) after "Zeta". The sort is stable, so distributors with equal names keep the order in
// which they were read.
void DSTBRootView::sortByName(std::vector<Row>& rows) {
    // Names are kept composed, so comparing them is the name order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.name < b.name; });
}

std::vector<DSTBRootView::Row> DSTBRootView::getPDVHeadValues() {
    // A failed read goes to the model: the list keeps what it showed and says the read failed.
    return FILE_LOCAL::rowsOf(SUP_MIRVORESELLER::findAll());
}

std::vector<DSTBRootView::Row> DSTBRootView::dinamicQueryWith(const std::optional<QString>& nombre,
                                                              const std::optional<QString>& localidad,
                                                              const std::optional<QString>& codigo,
                                                              const std::optional<QString>& tipo) {
    const auto query = DistributorRules::dinamicQueryWith(nombre, localidad, codigo, tipo);
    if (!query) return FILE_LOCAL::rowsOf(SUP_MIRVORESELLER::findAll());
    return FILE_LOCAL::rowsOf(SUP_MIRVORESELLER::findWithQuery(*query));
}

// --- view -----------------------------------------------------------------------------------------------------

void DSTBRootView::viewDidLoad() {
    kit::ViewController::viewDidLoad();
    applyPaddedHeader();
    QWidget* root = view();
    // The header strip sits at the top of the view (it starts below the navigation bar), the table under it.
    table_ = new kit::TableView(QRect(0, 51, 320, std::max(0, root->height() - 51)), kit::TableViewStyle::Plain, root);
    // The view is not at its final size yet: the list follows it down to the column's bottom.
    kit::Autoresizing::setMask(table_, kit::AutoresizingFlag::FlexibleHeight);
    table_->setDelegate(this);
    table_->setDataSource(this);
    table_->setBackgroundColor(Qt::transparent);
    table_->setSeparatorColor(Qt::transparent);
    table_->setRowHeight(kRowHeight);
    changeController_ = std::make_unique<ZChangeController>();
    changeController_->setDelegate(this);
    // The read asked for in the constructor may still be under way; the sections are taken from
    // what the model holds now and rebuilt when the result is shown.
    getSections();
    poped_ = false;
}

void DSTBRootView::applyPaddedHeader() {
    auto* strip = new QWidget(view());
    // The height of 51 is also the table's top in viewDidLoad; changing one alone leaves a gap or
    // an overlap.
    strip->setGeometry(0, 0, 320, 51);
    auto* toolbar = new kit::Toolbar(strip);
    toolbar->setGeometry(0, 0, 320, 51);
    toolbar->setTranslucent(false);
    toolbar->setTintColor(ZColorSelector::colorForTitles());
    filterButton_ = new kit::BarButtonItem(
        kFiltros, kit::BarButtonItem::Style::Bordered, [this] { showPopOverWithFilters(); }, this);
    auto* flexible = new kit::BarButtonItem(kit::BarButtonItem::SystemItem::FlexibleSpace, {}, this);
    toolbar->setItems({filterButton_.data(), flexible});
    // The search bar is no toolbar item: it lies over the toolbar from x = 150 to 150 + 170 = 320,
    // the strip's right edge. Created after the toolbar, it is stacked above it.
    sb_ = new kit::SearchBar(strip);
    sb_->setGeometry(150, 5, 170, 50);
    sb_->setTintColor(ZColorSelector::colorForTitles());
    sb_->setDelegate(this);
    searchResult_.clear();
    isSearchOn_ = false;
    canSelectRow_ = true;
}

void DSTBRootView::viewWillAppear(bool animated) {
    kit::ViewController::viewWillAppear(animated);
    setTitle(kTitle);
    // If the flag stayed set from an earlier push, the next departure would return early and leave
    // the detail column untrimmed.
    detailPushed_ = false;
    // Observed every time the list is on screen, not only until it first leaves.
    if (changeController_) changeController_->addAllobservers();
    if (poped_ && navigationController()) leaveIfClosedWhileCovered();
    // willNavigateWithDetailController hands the history to the menu it pushes; the list takes it
    // back here on its return.
    if (ZNavViewController* history = AppServices::shared().navViewController()) history->setDelegate(this);
}

void DSTBRootView::viewWillDisappear(bool animated) {
    kit::ViewController::viewWillDisappear(animated);
    setTitle(kAtras);
    if (changeController_) changeController_->removeAllObservers();
    doActionForUIInterfaceOrientation(kit::Window::statusBarOrientation());
}

// Decides what leaving the list does to the detail column. The checks run in order and the first
// that applies ends the matter: a shell with cuadroMando, a popover, a detail just pushed, then a
// list opened from the root or without a detail column. Otherwise both columns go back to their
// root, or one detail screen is popped.
void DSTBRootView::doActionForUIInterfaceOrientation(kit::InterfaceOrientation orientation) {
    if (kit::isLandscape(orientation)) {
        // Cleared ahead of the checks, so in landscape neither flag protects the detail column,
        // and both stay cleared after a turn back to portrait.
        fromRoot_ = false;
        inPopController_ = false;
    }
    kit::ViewController* top = detailController_ ? detailController_->topViewController() : nullptr;
    auto* shell = dynamic_cast<DSTRBDetail*>(top);
    if (shell && shell->cuadroMando()) return;
    if (inPopController_) return;
    if (detailPushed_) {
        detailPushed_ = false;
        return;
    }
    if (fromRoot_ || !detailController_) return;
    if (fromBackDetail_) {
        popBothColumnsToRoot();
        return;
    }
    // The column's last screen is kept: two controllers become one, and a single one is left
    // alone.
    if (detailController_->viewControllers().size() > 1) detailController_->popViewController(shell == nullptr);
}

// --- list -----------------------------------------------------------------------------------------------------

void DSTBRootView::getSections() {
    QStringList names;
    names.reserve(static_cast<int>(model_.model().size()));
    // The names go in the model's order, because the sections store positions: index 3 in a
    // section means model_.model()[3]. The sections therefore fit just the list they were built
    // from.
    for (const Row& r : model_.model()) names << r.name;
    sections_ = DistributorRules::sections(names);
}

void DSTBRootView::completeReloadTableView() {
    // The sections come first, since the table's questions during a reload are answered from them.
    getSections();
    if (!table_) return;
    // A synchronization's refresh keeps the place on its distributor, by number.
    if (model_.refreshing())
        table_->reloadDataInPlace();
    else
        table_->reloadData();
}

void DSTBRootView::reloadAll() {
    // Copies for the reading function, which runs off the main thread: a filter changed meanwhile
    // does not reach a read already started.
    const auto nombre = fNombre_, localidad = fLocalidad_, codigo = fCodigo_, tipo = fTipo_;
    if (!nombre && !localidad && !codigo && !tipo) {
        model_.load([] { return getPDVHeadValues(); });
        return;
    }
    // A failed query leaves the list as it was.
    model_.load([nombre, localidad, codigo, tipo] { return dinamicQueryWith(nombre, localidad, codigo, tipo); });
}

void DSTBRootView::searchTableView() {
    // The results are copies of the rows that share ownership of their distributors, so they
    // remain usable after the model has replaced its list.
    searchResult_.clear();
    // The text may stand anywhere in the name: "jose" finds "San JOSE" but not "José". An empty
    // text matches every name.
    const QString typed = sb_ ? sb_->text() : QString();
    // Case is ignored, accents are not; the text is used as typed, spaces included.
    for (const Row& r : model_.model())
        if (r.name.contains(typed, Qt::CaseInsensitive)) searchResult_.push_back(r);
}

void DSTBRootView::textDidChange(kit::SearchBar*, const QString& typed) {
    searchResult_.clear();
    // The sections are kept during a search, so emptying the box brings them back without another
    // read.
    isSearchOn_ = !typed.isEmpty();
    canSelectRow_ = true;
    if (isSearchOn_) searchTableView();
    if (table_) {
        table_->setScrollEnabled(true);
        table_->reloadData();
    }
}

void DSTBRootView::searchButtonClicked(kit::SearchBar* bar) {
    // Only the results are renewed here; the mode stays as textDidChange left it, so pressing
    // search on an empty box still shows the sections.
    searchTableView();
    bar->clearFocus();
}

// In section mode the position is resolved in two steps: with sections_[1].rows holding {3, 4},
// section 1 row 0 gives index 3, the model's fourth row. The pointer leads into searchResult_ or
// the model's list and must not be kept once either changes.
const DSTBRootView::Row* DSTBRootView::rowObject(const kit::IndexPath& indexPath) const {
    if (isSearchOn_) {
        constexpr int kResultsSection = 0;  // the results are one section
        if (indexPath.section != kResultsSection || indexPath.row < 0 || indexPath.row >= static_cast<int>(searchResult_.size()))
            return nullptr;
        return &searchResult_[static_cast<std::size_t>(indexPath.row)];
    }
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(sections_.size())) return nullptr;
    const auto& rows = sections_[static_cast<std::size_t>(indexPath.section)].rows;
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(rows.size())) return nullptr;
    const int at = rows[static_cast<std::size_t>(indexPath.row)];
    // An index left from a longer list gives null instead of reading past the end of the model.
    return at < static_cast<int>(model_.model().size()) ? &model_.model()[static_cast<std::size_t>(at)] : nullptr;
}

// --- filter -----------------------------------------------------------------------------------------------------

void DSTBRootView::showPopOverWithFilters() {
    if (popOver_ && popOver_->isPopoverVisible()) return;
    // A closed popover is kept until the next opening, then deleted from the event loop rather
    // than in the middle of this call.
    if (popOver_) popOver_->deleteLater();
    auto* form = new DSTRBFilter(kit::TableViewStyle::Plain);
    form->setDelegate(this);
    // The form opens with the filter in force, so the user adjusts it instead of typing it again.
    form->setNombre(fNombre_);
    form->setLocalidad(fLocalidad_);
    form->setCodigo(fCodigo_);
    form->setTipo(fTipo_);
    popOver_ = new kit::PopoverController(form, this);
    // From the filter button itself: a fixed rectangle left the arrow off the button.
    if (filterButton_) popOver_->presentPopoverFromBarButtonItem(filterButton_, kit::PopoverController::ArrowDirection::Up, true);
}

void DSTBRootView::startSearch(const QVariantMap& values) {
    if (popOver_ && popOver_->isPopoverVisible()) popOver_->dismissPopover(true);
    auto value = [&](const QString& key) -> std::optional<QString> {
        // A missing key drops its criterion. A key present with empty text is still a value, so
        // reloadAll then takes the query path and not the plain read.
        if (!values.contains(key)) return std::nullopt;
        return values.value(key).toString();
    };
    fNombre_ = value(DSTRBFilter::kNombre);
    fLocalidad_ = value(DSTRBFilter::kLocalidad);
    fTipo_ = value(DSTRBFilter::kTipo);
    fCodigo_ = value(DSTRBFilter::kCodigo);
    // Set before the read is asked for, so that the callback finds it when the list arrives.
    filterAsked_ = true;
    reloadAll();
}

void DSTBRootView::resetFilters() {
    // Search mode ends together with the filter. With the four values below cleared, reloadAll
    // takes the unfiltered read, and the table is reloaded when that list is shown.
    isSearchOn_ = false;
    canSelectRow_ = true;
    searchResult_.clear();
    fNombre_.reset();
    fLocalidad_.reset();
    fCodigo_.reset();
    fTipo_.reset();
    reloadAll();
}

// --- table --------------------------------------------------------------------------------------------------------

int DSTBRootView::numberOfSections(kit::TableView*) {
    if (isSearchOn_) return 1;
    return static_cast<int>(sections_.size());
}

int DSTBRootView::numberOfRowsInSection(kit::TableView*, int section) {
    if (isSearchOn_) return static_cast<int>(searchResult_.size());
    if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
    return static_cast<int>(sections_[static_cast<std::size_t>(section)].rows.size());
}

QString DSTBRootView::titleForHeaderInSection(kit::TableView*, int section) {
    if (isSearchOn_ || section < 0 || section >= static_cast<int>(sections_.size())) return {};
    return sections_[static_cast<std::size_t>(section)].title;
}

QWidget* DSTBRootView::viewForHeaderInSection(kit::TableView* table, int section) {
    if (isSearchOn_) return nullptr;
    return sectionHeader(titleForHeaderInSection(table, section));
}

int DSTBRootView::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return kRowHeight; }

kit::TableViewCell* DSTBRootView::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectedBackgroundView(new CustomCellBackground);
    cell->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    kit::LayerStyle::of(cell)->setBorder(1, Qt::black);
    const Row* row = rowObject(indexPath);
    // A position outside the list still gets a styled, empty cell, so the table is never handed
    // null.
    if (!row) return cell;
    QWidget* content = cell->contentView();
    const SUP_MIRVORESELLER& r = *row->reseller;
    // The name's line ends where the key's begins.
    // A name too long for the line at 22 points is drawn smaller rather than cut.
    ZLabel* name = FILE_LOCAL::rowLabel(content, QRect(5, 3, 270, 30), 22, textOf(r.NAME()));
    name->setAdjustsFontSizeToFitWidth(true);
    name->setMinimumFontSize(16);
    FILE_LOCAL::rowLabel(content, QRect(15, 25, 250, 35), 15,
                         QStringLiteral("Id %1").arg(QString::fromStdString(r.RESLLER_NUM())));
    // The lines are 35 high but start 20 apart (25, 45, 65), so their frames overlap and depend on
    // the labels' transparent background. The last ends at 65 + 35 = 100, which is kRowHeight.
    FILE_LOCAL::rowLabel(content, QRect(15, 45, 250, 35), 15, QStringLiteral("Localidad %1").arg(textOf(r.CITY())));
    FILE_LOCAL::rowLabel(content, QRect(15, 65, 250, 35), 15, QStringLiteral("Tipo %1").arg(textOf(r.TYPE())));
    return cell;
}

kit::RowKey DSTBRootView::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const Row* row = rowObject(indexPath);
    if (!row || !row->reseller) return {};
    // The key comes from the distributor and not from its position, so one that a refresh moves
    // from row 4 to row 6 can still be found.
    return storedRowKey(QString::fromStdString(row->reseller->RESLLER_NUM()), *row->reseller);
}

void DSTBRootView::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (!canSelectRow_) return;
    table->deselectRowAtIndexPath(indexPath, true);
    if (sb_) sb_->clearFocus();
    const Row* row = rowObject(indexPath);
    // Without a detail column, as in a popover copy, choosing a row loads nothing.
    if (!row || !detailController_) return;
    if (auto* shell = dynamic_cast<DSTRBDetail*>(detailController_->topViewController()))
        shell->addDataToDetail(QString::fromStdString(row->reseller->RESLLER_NUM()));
}

// --- the detail shell ----------------------------------------------------------------------------------------------

void DSTBRootView::willNavigateWithDetailController(kit::ViewController* detail, const kit::IndexPath& indexPath,
                                                    const QString& distKey) {
    // Must precede the push: covering the list runs viewWillDisappear, and this flag then keeps
    // the detail column from being popped under the new menu.
    detailPushed_ = true;
    auto* copy = new DSTRBDetail(true, distKey);
    if (ZNavViewController* history = AppServices::shared().navViewController()) history->setDelegate(copy);
    copy->setIsPushed(true);
    copy->setIsRoot(true);
    copy->setSelectedPath(indexPath);
    copy->setDetailController(detail);
    copy->setDetailNavigationController(detailController_);
    ShellViews::fadePush(navigationController(), copy);
}

kit::ViewController* DSTBRootView::getViewForPopOver() {
    // This list is marked as well as the copy, so in portrait its own departure leaves the detail
    // column as it is.
    inPopController_ = true;
    DistributorListOptions options;
    options.fromRoot = true;
    auto* list = new DSTBRootView(options);
    list->setInPopController(true);
    return list;
}

// --- relayed notifications -------------------------------------------------------------------------------------------

void DSTBRootView::receiveOnImportSuccess(const QVariant&) { completeReloadTableView(); }

// Redraws from the rows in memory; reading them again is left to receiveOnSyncSuccess.
void DSTBRootView::receiveOnReplaySuccess(const QVariant&) { completeReloadTableView(); }

// The list as last filtered, read again: the user keeps the place.
void DSTBRootView::receiveOnSyncSuccess(const QVariant&) { model_.refresh(); }

void DSTBRootView::receiveOnSyncStart(const QVariant& object) {
    // The start of any other synchronization is ignored. Once set, syncStart_ stays so until
    // setSyncStart changes it.
    if (object.toString() != QLatin1String("SyncGrpPdvData")) return;
    syncStart_ = true;
    completeReloadTableView();
}

void DSTBRootView::receiveOnSyncOnDemandFinish(const foundation::Notification&) { dismissModal(); }

// A failed synchronization leaves the rows on screen as they were.
void DSTBRootView::receiveOnSyncError(const foundation::Notification&) {}

void DSTBRootView::receiveOnSyncOnChargeCDB(const foundation::Notification&) {
    // Takes the same path as an ordinary synchronization, so filter and place are kept; the
    // refresh is asked for before the modal goes.
    receiveOnSyncSuccess(QVariant());
    dismissModal();
}

void DSTBRootView::receiveOnRemoveView(const QVariant&) {}
