#include "app/agenda/ZDropCalendar.h"

#include "app/agenda/PendingRow.h"
#include "app/common/ZLabel.h"
#include "app/config/Edition.h"
#include "kit/controller/PopoverController.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

// The pending list: what it shows of the unplanned activities, its table, and the filters that narrow it.

void ZDropCalendar::updateSrcData(std::vector<PendingItem> items) {
    allPending_ = std::move(items);
    srcDataArrived_ = true;
    if (loadingView_) {
        loadingView_->deleteLater();
        loadingView_ = nullptr;
    }
    showPending(true);
}

void ZDropCalendar::showPending(bool inPlace) {
    if (applied_) {
        std::vector<PendingCandidate> facts;
        facts.reserve(allPending_.size());
        for (const auto& item : allPending_) facts.push_back(item.facts);
        std::vector<PendingItem> shown;
        for (const std::size_t i : PendingFilter::apply(facts, *applied_, initialDate_, endDate_, mobile::DateTime::now()))
            shown.push_back(allPending_[i]);
        srcData_ = std::move(shown);
    } else {
        srcData_ = allPending_;
    }
    if (srcTable_) inPlace ? srcTable_->reloadDataInPlace() : srcTable_->reloadData();
    reportPendingCount();
}

void ZDropCalendar::reportPendingCount() {
    // Every unplanned activity counts, whatever the filter shows: a search or a reset leaves the count as it is.
    if (auto* d = delegate_.get()) d->setPendientesText(QString::number(allPending_.size()));
}

// --- pending table ---

int ZDropCalendar::numberOfRowsInSection(kit::TableView*, int) { return static_cast<int>(srcData_.size()); }

int ZDropCalendar::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return PendingRow::kHeight; }

kit::RowKey ZDropCalendar::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto row = static_cast<std::size_t>(indexPath.row);
    if (row >= srcData_.size()) return {};
    return {QString::fromStdString(srcData_[row].activity.id), srcData_[row].activity.stored};
}

kit::TableViewCell* ZDropCalendar::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("DropTableCell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const PendingRowLook look = PendingRow::of(srcData_.at(static_cast<std::size_t>(indexPath.row)), *lookups_);
    QWidget* content = cell->contentView();
    const auto label = [content](const QRect& frame, int size, const QString& text) {
        auto* l = new ZLabel(frame, content);
        l->setFont(kit::Fonts::system(size));
        l->setTextColor(Qt::white);
        l->setBackgroundColor(Qt::transparent);
        l->setText(text);
        // A name or distributor longer than its line is drawn smaller until it shows whole; only past the
        // smallest readable size does it end in an ellipsis.
        l->setMinimumFontSize(10);
        l->setAdjustsFontSizeToFitWidth(true);
        return l;
    };
    // The name's line (20 points of font) is taller than the 20 points the row gives it, and the row is narrower
    // than the labels: the name keeps its centre and gets the height of its line, and every label ends short of
    // the row's edge.
    const int rowWidth = table ? table->width() : 270;
    label(QRect(15, 3, std::min(250, rowWidth - 20), 24), 20, look.title);
    // Between the type and the dates there is room for one line only: a longer distributor is drawn smaller
    // instead of lines cut in half.
    if (look.reseller) label(QRect(27, 45, std::min(200, rowWidth - 32), 20), 14, *look.reseller);
    label(QRect(27, 25, std::min(250, rowWidth - 32), 20), 14, look.type);
    label(QRect(27, 65, 190, 20), 14, look.range)->setTextAlignment(Qt::AlignRight);
    auto* background = new QWidget;
    const BlockColor& c = look.background;
    kit::LayerStyle::of(background)->setBackgroundColor(QColor(c.red, c.green, c.blue, static_cast<int>(c.alpha * 255)));
    kit::LayerStyle::of(background)->setBorder(1, Qt::black);
    cell->setBackgroundView(background);
    return cell;
}

// --- filters ---

void ZDropCalendar::showPopOverWithFilters() {
    if (popOver_ && popOver_->isPopoverVisible()) return;
    auto* form = new ZDropFilter(QString::fromUtf8(kAppGes.data(), static_cast<qsizetype>(kAppGes.size())));
    form->setDelegate(this);
    // The form opens with what narrows the list now: a "Buscar" pressed again keeps every criterion.
    form->criteria = criteria_;
    popOver_ = std::make_unique<kit::PopoverController>(form, this);
    popOver_->presentPopoverFromBarButtonItem(filterItem_, kit::PopoverController::ArrowDirection::Up, true);
}

ZDropFilter* ZDropCalendar::filterForm() const {
    return popOver_ ? qobject_cast<ZDropFilter*>(popOver_->contentViewController()) : nullptr;
}

void ZDropCalendar::startSearch(const FilterCriteria& criteria) {
    if (popOver_) popOver_->dismissPopover(true);
    criteria_ = criteria.normalized();
    if (criteria_.anySet()) {
        searchTableViewWithFilters();
        return;
    }
    // The form opened with the criteria in force: emptied, it narrows by nothing, now and at later reads.
    applied_.reset();
    showPending();
}

// The list the agenda reads (at the start, after each change and at each synchronization's end) is narrowed in
// place: no read on the tap, and rows that come later meet the same criteria.
void ZDropCalendar::searchTableViewWithFilters() {
    applied_ = criteria_;
    showPending();
}

void ZDropCalendar::resetFilters() {
    // Every criterion goes, the names too: the form opens empty and a later "Buscar" narrows by nothing.
    criteria_ = FilterCriteria{};
    applied_.reset();
    if (popOver_) popOver_->dismissPopover(true);
    showPending();
}
