/*
 * Groups the objectives of an activity type by their group description and shows each group as its
 * own table, in two columns. The grouping is done once in the constructor, and from then on a
 * table is matched to its group through its tag, which the row, header and selection methods all
 * rely on. The chosen objectives are not kept here: the delegate is asked which rows to mark when
 * the tables are built, and is told of each selection and deselection as it happens. Closing the
 * sheet therefore has nothing left to hand over.
 */
#include "app/activity/ZObjectiveSelector.h"
#include "app/common/StoredRowKey.h"

#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "app/activity/ActivityBars.h"
#include "app/activity/CategoryTables.h"
#include "app/common/ButtonTexts.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QPalette>

namespace {
namespace FILE_LOCAL {

constexpr int kTableWidth = 300;
// Six rows need 6 * 40 + 31 = 271 and fit; seven would need 311, so from there on the table stays
// at 305 and does not show all its rows at once.
constexpr int kMaxTableHeight = 305;
constexpr int kHeaderHeight = 31;
constexpr int kRowHeight = 40;

QString selectorText(const std::string& s) { return QString::fromStdString(s); }

}  // namespace FILE_LOCAL
}  // namespace

// Categories keep the order in which their titles first occur in the entries, and that position
// later decides both the tag and the place of the table. No entries means no categories and a
// sheet without tables.
ZObjectiveSelector::ZObjectiveSelector(const std::vector<Entry>& all, QObject* parent) : kit::ViewController(parent) {
    for (const auto& title : createTitles(all)) categs_.push_back(createCompDataForCateg(title, all));
}

std::vector<ZObjectiveSelector::Entry> ZObjectiveSelector::read(const std::string& actvtType) {
    std::vector<Entry> all;
    for (const auto& e : SUP_MIRVOACTVT_OBJECTIVE_CUST::findByACTVT_TYPE(actvtType)) all.push_back(e);
    return all;
}

// Collects each group description once, in order of first appearance: entries of groups A, B, A
// give A, B.
QStringList ZObjectiveSelector::createTitles(const std::vector<Entry>& entries) {
    QStringList titles;
    for (const auto& e : entries) {
        const QString t = FILE_LOCAL::selectorText(e->GRUPPE_DESC());
        if (!titles.contains(t)) titles << t;
    }
    return titles;
}

// Entries are matched by the description and not by CODEGRUPPE, so two group codes with the same
// description share one table.
ZObjectiveSelector::Category ZObjectiveSelector::createCompDataForCateg(const QString& title, const std::vector<Entry>& entries) {
    Category c{title, {}};
    for (const auto& e : entries)
        if (FILE_LOCAL::selectorText(e->GRUPPE_DESC()) == title) c.elements.push_back(e);
    return c;
}

// The pointer leads into categs_ and holds only as long as that vector is unchanged. A table that
// belongs to no category gives null, which the callers check.
const std::vector<ZObjectiveSelector::Entry>* ZObjectiveSelector::getDataForTableView(kit::TableView* table) const {
    const Category* category = CategoryTables::categoryOf(categs_, table, kFirstTag);
    return category ? &category->elements : nullptr;
}

// Both codes have to agree, since an objective code is compared only together with its group. A
// null entry equals nothing, not even another null.
bool ZObjectiveSelector::objectiveIsEqualTo(const Entry& a, const Entry& b) {
    return a && b && a->OBJECTIVE_CODE() == b->OBJECTIVE_CODE() && a->CODEGRUPPE() == b->CODEGRUPPE();
}

// Three entries give 3 * 40 + 31 = 151. An empty category would still have its header's 31.
int ZObjectiveSelector::heightForTable(std::size_t entries) {
    return std::min(static_cast<int>(entries) * FILE_LOCAL::kRowHeight + FILE_LOCAL::kHeaderHeight, FILE_LOCAL::kMaxTableHeight);
}

// Even positions go to the left column and odd ones to the right. The heights of the earlier
// tables must already be known: with 151 for table 0, table 2 starts at 70 + 20 + 151 = 241.
QRect ZObjectiveSelector::frameForTable(int index, const std::vector<int>& heights) {
    const int x = index % 2 == 0 ? 20 : 340;
    // Each table sits under the one above it in its column; a fifth or later category keeps going down the
    // column instead of overlapping it.
    int y = 70;
    for (int above = index - 2; above >= 0; above -= 2) y += 20 + heights[static_cast<std::size_t>(above)];
    return {x, y, FILE_LOCAL::kTableWidth, heights[static_cast<std::size_t>(index)]};
}

QString ZObjectiveSelector::capitalized(const QString& title) { return CategoryTables::capitalized(title); }

// Serves the accept button too. It only closes the sheet, because the delegate already knows every
// change.
void ZObjectiveSelector::cancelSelection() { dismissViewController(true); }

void ZObjectiveSelector::viewDidLoad() {
    QPalette palette = view()->palette();
    palette.setBrush(QPalette::Window, ZColorSelector::backgroundDetailColorImage());
    view()->setPalette(palette);
    // A plain QWidget paints its palette's window brush only with this switched on.
    view()->setAutoFillBackground(true);
}

void ZObjectiveSelector::viewWillAppear(bool animated) {
    Q_UNUSED(animated);
    // Built once: appearing again after a sheet above it keeps the tables and their marks.
    if (built_) return;
    built_ = view();
    createTitleBar();
    createContainerView();
    createFormTableView();
}

void ZObjectiveSelector::createTitleBar() {
    kit::NavigationItem* item = nullptr;
    // The title bar hands back its navigation item through the last argument, and the accept
    // button needs it both as parent and as the place to be shown.
    ActivityBars::titleBar(view(), QRect(0, 0, 660, 45), QStringLiteral("Selección de objetivos"), &item);
    auto* accept = new kit::BarButtonItem(ButtonTexts::kAceptar, kit::BarButtonItem::Style::Bordered,
                                          foundation::guard(this, &ZObjectiveSelector::cancelSelection), item);
    item->setRightBarButtonItem(accept);
}

void ZObjectiveSelector::createContainerView() {
    auto* panel = new QWidget(view());
    // The height covers one or two rows of tables. Two full tables in a column end at 70 + 305 +
    // 20 + 305 = 700, and the panel then ends at 710; with a single row the ends are 375 and 390.
    panel->setGeometry(10, 60, 640, categs_.size() <= 2 ? 330 : 650);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(QStringLiteral("background-color: rgba(0, 0, 0, 26);"));
    kit::LayerStyle::of(panel)->setBorder(1, Qt::lightGray);
    kit::LayerStyle::of(panel)->setCornerRadius(5);
    // The panel is a sibling of the tables, not their parent, so it is put behind them.
    panel->lower();
}

void ZObjectiveSelector::createFormTableView() {
    std::vector<int> heights;
    // All heights are computed first, as frameForTable adds up those of the tables above.
    for (const auto& c : categs_) heights.push_back(heightForTable(c.elements.size()));
    for (int i = 0; i < static_cast<int>(categs_.size()); ++i) {
        auto* table = new kit::TableView(frameForTable(i, heights), kit::TableViewStyle::Plain, view());
        CategoryTables::prepare(table, kFirstTag, i, Qt::transparent, true, this, this, controllers_);
        // The form's current choice, marked.
        const auto& elements = categs_[static_cast<std::size_t>(i)].elements;
        CategoryTables::markRows(
            table, elements.size(), [&](std::size_t row) { return delegate_ && delegate_->estaSeleccionado(elements[row]); },
            kit::TableViewScrollPosition::Top);
    }
}

int ZObjectiveSelector::numberOfRowsInSection(kit::TableView* table, int) {
    const auto* data = getDataForTableView(table);
    return data ? static_cast<int>(data->size()) : 0;
}

kit::TableViewCell* ZObjectiveSelector::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = CategoryTables::cell();
    const auto* data = getDataForTableView(table);
    if (data && indexPath.row < static_cast<int>(data->size()))
        cell->textLabel()->setText(FILE_LOCAL::selectorText((*data)[static_cast<std::size_t>(indexPath.row)]->OBJECTIVE_DESC()));
    return cell;
}

kit::RowKey ZObjectiveSelector::keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const auto* data = getDataForTableView(table);
    if (!data || indexPath.row < 0 || indexPath.row >= static_cast<int>(data->size())) return {};
    const auto& o = (*data)[static_cast<std::size_t>(indexPath.row)];
    // Uses the same pair of codes as objectiveIsEqualTo, so group G1 with objective 02 gives
    // "G1/02" and does not clash with an 02 in another group.
    return storedRowKey(QString::fromStdString(o->CODEGRUPPE() + '/' + o->OBJECTIVE_CODE()), o);
}

int ZObjectiveSelector::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return FILE_LOCAL::kRowHeight; }
int ZObjectiveSelector::heightForHeaderInSection(kit::TableView*, int) { return FILE_LOCAL::kHeaderHeight; }

QWidget* ZObjectiveSelector::viewForHeaderInSection(kit::TableView* table, int) {
    const Category* category = CategoryTables::categoryOf(categs_, table, kFirstTag);
    return category ? CategoryTables::header(category->title, FILE_LOCAL::kTableWidth, FILE_LOCAL::kHeaderHeight) : nullptr;
}

void ZObjectiveSelector::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const auto* data = getDataForTableView(table);
    // The choice goes to the delegate at once. Without a delegate, or for a row outside the
    // category, the tap has no effect beyond the table itself.
    if (data && delegate_ && indexPath.row < static_cast<int>(data->size()))
        delegate_->addObjetivo((*data)[static_cast<std::size_t>(indexPath.row)]);
}

void ZObjectiveSelector::didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const auto* data = getDataForTableView(table);
    // Counterpart of the selection: the same entry is withdrawn, under the same conditions.
    if (data && delegate_ && indexPath.row < static_cast<int>(data->size()))
        delegate_->removeObjetivo((*data)[static_cast<std::size_t>(indexPath.row)]);
}

kit::TableViewCellEditingStyle ZObjectiveSelector::editingStyleForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return kit::TableViewCellEditingStyle::InsertAndDelete;
}
