/*
 * Shows the alert summary as a table with one section per priority that has alerts, each holding a
 * single row with a horizontal strip of cards. A read builds a whole AlertSummaryModel, and when
 * it arrives the table is reloaded from it. Two numberings meet here: the table's section, which
 * counts only the priorities shown, and the priority number, which indexes the model's arrays;
 * `existence_` translates the first into the second and must be refreshed before it is used.
 * Strips, expanded lists and this screen share the arrays by pointer.
 */
#include "app/alerts/MainTableViewController.h"

#include "app/alerts/AlertCardFacts.h"
#include "app/alerts/AlertCardPage.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/AlertSheetFrames.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/MultipleListViewController.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAlertExpandList.h"
#include "app/common/ZColor.h"
#include "app/shell/ShellConstants.h"
#include "foundation/Dispatch.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/Autoresizing.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <exception>

// Every array exists from the start, if empty, so the rest of the code can dereference them
// without a null check, even before a read has arrived.
AlertSummaryModel::AlertSummaryModel() : facts(std::make_shared<AlertCardFacts>()) {
    for (auto& a : arrays) a = std::make_shared<mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>>();
}

// `arrays` holds just the first cards of each priority while `counts` holds how many alerts there
// are, so a count can exceed the size of its array. Anything shown as a total must come from
// `counts`.
AlertSummaryModel AlertSummaryModel::read() {
    AlertSummaryModel model;
    const auto& table = AlertRules::priorities();
    AlertCardFacts::Alerts all;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // A failed read is the summary's failure, never a summary without alerts.
        const std::string priority = table[i].priority.toStdString();
        *model.arrays[i] = AlertCardPage::firstCards(priority);
        // Fewer than a run are all there are; only a longer strip is counted.
        const int read = static_cast<int>(model.arrays[i]->size());
        model.counts[i] = read < AlertCardPage::kCards ? read : AlertCardPage::count(priority);
        all.insert(all.end(), model.arrays[i]->begin(), model.arrays[i]->end());
    }
    // Every card's partner, category and results in one read of each, so that drawing a strip reads nothing.
    model.facts->prepare(all);
    return model;
}

MainTableViewController::MainTableViewController(navigateMainTableProtocol* delegate, kit::TableViewStyle style, QObject* parent)
    : kit::TableViewController(style, parent), delegate_(delegate), model_(this, "del resumen de alertas", ReadFailure::shown()) {
    // A read can arrive before the view is loaded; the table is then left alone, and viewDidLoad
    // reloads it from the model already held.
    model_.onShown([this](const AlertSummaryModel&) {
        if (isViewLoaded()) tableView()->reloadData();
        reloaded();
    });
    model_.followSynchronizations({"MIRVO"});
    createArrays();
}

void MainTableViewController::createArrays() {
    // Fresh arrays each read: strips and lists opened earlier keep the ones they were given.
    model_.load([] { return AlertSummaryModel::read(); });
}

// Erases in place, so strips and lists that hold the same array lose the closed alerts too.
void MainTableViewController::cleanArrayFromClosed(mobile::ObjectList<SUP_MIRVOALERT_ACTIVE>& array) {
    const std::string closed = kStatusFinal.toStdString();
    array.erase(std::remove_if(array.begin(), array.end(), [&](const auto& a) { return a->STATUS() == closed; }), array.end());
}

void MainTableViewController::updateAlertList() { createArrays(); }

// Not a plain getter: it removes closed alerts from the shared arrays and lowers the model's
// counts before adding them up.
int MainTableViewController::contadorElementos() {
    int count = 0;
    auto& model = model_.model();
    for (std::size_t i = 0; i < model.arrays.size(); ++i) {
        // An alert closed here since the read no longer counts.
        const auto before = model.arrays[i]->size();
        cleanArrayFromClosed(*model.arrays[i]);
        // Subtracts what was removed instead of taking the array's size, which covers only the
        // first cards: a count of 120 with 2 closed among the loaded cards becomes 118.
        model.counts[i] -= static_cast<int>(before - model.arrays[i]->size());
        count += model.counts[i];
    }
    return count;
}

// Also refreshes `existence_`, which titleForSection and createTableForIndexPath read. It works
// from the counts, so a priority without alerts can shift the sections after it.
int MainTableViewController::getCurrentSections() {
    std::array<int, 4> sizes{};
    for (std::size_t i = 0; i < 4; ++i) sizes[i] = model_.model().counts[i];
    existence_ = AlertRules::sectionCodes(sizes);
    return static_cast<int>(existence_.size());
}

QString MainTableViewController::titleForSection(int section) {
    getCurrentSections();
    return AlertRules::sectionTitle(existence_, section);
}

// Null when no strip was made for this section or when the strip has gone with its cell;
// tapInSection then does nothing.
AlertArray MainTableViewController::datosParaSeccion(int section) const {
    auto it = controllers_.find(section);
    if (it == controllers_.end() || !it->second) return nullptr;
    return it->second->list();
}

MultipleListViewController* MainTableViewController::stripOfSection(int section) const {
    auto it = controllers_.find(section);
    return it == controllers_.end() ? nullptr : it->second.data();
}

void MainTableViewController::viewDidLoad() {
    tableView()->setSeparatorColor(Qt::transparent);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->reloadData();
}

// At least one section even without alerts: max(1, 0) gives one, and its row is the bare cell that
// cellForRowAtIndexPath returns early.
int MainTableViewController::numberOfSections(kit::TableView*) { return std::max(1, getCurrentSections()); }

int MainTableViewController::numberOfRowsInSection(kit::TableView*, int) { return 1; }

int MainTableViewController::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 100; }

int MainTableViewController::heightForHeaderInSection(kit::TableView*, int) { return 30; }

// The section travels in the header's tag: section 2 is stored as kHeaderTagBase + 2, and the tap
// subtracts the base again. Both places must use the same base.
QWidget* MainTableViewController::viewForHeaderInSection(kit::TableView*, int section) {
    auto* header = new QWidget;
    header->setGeometry(0, 0, 720, 30);
    kit::ViewTag::set(header, kHeaderTagBase + section);
    auto* bar = new kit::NavigationBar(header);
    bar->setGeometry(0, 0, 720, 30);
    // The table gives the header its own width.
    kit::Autoresizing::setMask(bar, kit::AutoresizingFlag::FlexibleWidth);
    kit::LayerStyle::of(bar)->setCornerRadius(1);
    bar->setTintColor(ZColor::greenTervalon());
    auto* item = new kit::NavigationItem(titleForSection(section), header);  // the bar does not own its item
    bar->pushNavigationItem(item, false);
    // The guard covers this screen and the QPointer covers the header, which may be destroyed
    // separately when the table reloads.
    QPointer<QWidget> tapped(header);
    auto* tap = new kit::TapGestureRecognizer(foundation::guard(this, [this, tapped](kit::TapGestureRecognizer*) {
        if (tapped) tapInSection(kit::ViewTag::of(tapped) - kHeaderTagBase);
    }));
    kit::addGestureRecognizer(header, tap);
    return header;
}

kit::TableViewCell* MainTableViewController::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    // Besides catching the empty summary, this call brings `existence_` up to date for
    // createTableForIndexPath below.
    if (getCurrentSections() == 0) return cell;
    // Sized before the strip is made, because the strip's frame is taken from the cell.
    cell->resize(tableView()->width(), 100);
    MultipleListViewController* strip = createTableForIndexPath(indexPath, QRect(0, 0, cell->width(), cell->height()));
    if (!strip) return cell;
    // The strip lives with the cell that shows it.
    strip->setParent(cell);
    QWidget* v = strip->view();
    v->setParent(cell->contentView());
    v->setGeometry(0, 0, cell->width(), cell->height());
    v->setAutoFillBackground(false);
    auto* background = new QWidget;
    background->setAutoFillBackground(true);
    QPalette p = background->palette();
    // Black at alpha 51 of 255, that is 20 percent; it shows through because the strip's own
    // background is not filled.
    p.setColor(QPalette::Window, QColor(0, 0, 0, 51));
    background->setPalette(p);
    cell->setBackgroundView(background);
    v->show();
    return cell;
}

// Needs a fresh `existence_`; a section without a priority gives null. The strip gets the full
// count beside the array, as the array may hold fewer cards.
MultipleListViewController* MainTableViewController::createTableForIndexPath(const kit::IndexPath& path, const QRect& frame) {
    const auto number = AlertRules::priorityOfSection(existence_, path.section);
    if (!number) return nullptr;
    const auto& p = AlertRules::priorities()[static_cast<std::size_t>(*number)];
    const AlertArray& array = arrays()[static_cast<std::size_t>(*number)];
    auto* strip =
        new MultipleListViewController(model_.model().counts[static_cast<std::size_t>(*number)], frame, array, p.colour);
    // The strip keeps the priority number, whereas `controllers_` below is keyed by the table's
    // section; the two differ as soon as an earlier priority is not shown.
    strip->setSection(*number);
    strip->setDelegate(this);
    strip->setFacts(model_.model().facts);
    kit::LayerStyle::of(strip->view())->setBorder(1, Qt::black);
    controllers_[path.section] = strip;
    return strip;
}

// Here `path.section` indexes the arrays directly, so it is a priority number from 0 to 3 and not
// a section of the table. The range checks cover a card that has meanwhile left the array. The
// detail receives the alert's id, not the object.
void MainTableViewController::showDetailForPath(const kit::IndexPath& path) {
    if (path.section < 0 || path.section >= static_cast<int>(arrays().size())) return;
    const AlertArray& array = arrays()[static_cast<std::size_t>(path.section)];
    if (path.row < 0 || path.row >= static_cast<int>(array->size())) return;
    const auto& alert = array->at(static_cast<std::size_t>(path.row));
    auto* detail = new ZAlertDetail(alert->ALERT_ID(), ZAlertDetail::kAALERT);
    detail->setDelegate(this);
    FormSheets::present(this, detail, AlertSheetFrames::current().sheet);
}

// Takes the table's section, from the header's tag, and finds the strip through it; the priority
// value then comes from the number the strip keeps.
void MainTableViewController::tapInSection(int section) {
    AlertArray array = datosParaSeccion(section);
    if (!array) return;
    auto* strip = stripOfSection(section);
    const auto priority = strip ? AlertRules::priorities()[static_cast<std::size_t>(strip->section())].priority : QString();
    auto* list = new ZAlertExpandList(array, priority.toStdString());
    list->setDelegate(this);
    list->setHome(delegate_.get());
    FormSheets::present(this, list, QSize(700, 720));
}

void MainTableViewController::dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) {
    if (auto* d = delegate_.get()) d->navigateToBP(number, role);
}

// Put off to the main queue, so the home page is not updated within the caller's own call. If this
// screen or its delegate has gone by then, nothing happens.
void MainTableViewController::updateForFinalize() {
    foundation::mainAsync(foundation::guard(this, [this] {
        if (auto* d = delegate_.get()) d->updateForFinal();
    }));
}
