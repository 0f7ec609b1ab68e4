/*
 * Shows one agreement's three lists in a single table, with a segmented control choosing which.
 * The selected index is the only state that decides the content: row count, row height and cell
 * text each read it when the table asks, so changing the segment means setting the index and then
 * reloading. The data is handed in at construction and not read again here, and the control must
 * exist before the table's callbacks run.
 */
#include "app/agreements/PDVAAEEDataController.h"

#include "app/agreements/AgreementReading.h"
#include "app/agreements/AgreementTexts.h"
#include "app/agreements/CustomCellBackgroundView.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

// Only stores the data. The control and the table stay null until viewDidLoad, which is why the
// methods that can be called earlier check for them or load the view first.
PDVAAEEDataController::PDVAAEEDataController(std::shared_ptr<SUP_MIRVOPDV_AAEE_DW> aaee, agreements::AgreementPage page,
                                             QObject* parent)
    : kit::ViewController(parent), aaee_(std::move(aaee)), page_(std::move(page)) {}

void PDVAAEEDataController::loadView() {
    auto* v = new QWidget;
    // Wide enough for the table, which reaches past the panel's 430 points into the gap before the next page.
    v->resize(497, 600);
    setView(v);
}

void PDVAAEEDataController::viewDidLoad() {
    segmented_ = new kit::SegmentedControl(
        {agreements::texts::kGarantias, agreements::texts::kTabRentabilidad, agreements::texts::kPdVsAsoc}, view());
    segmented_->setSelected(true);
    kit::setTag(segmented_, 1100);
    segmented_->setGeometry(25, 37, 430, 40);
    segmented_->setSegmentedControlStyle(kit::SegmentedControl::Style::Bar);
    segmented_->setTintColor(ZColor::greenTervalon());
    // Selected before the target is attached: the handler uses table_, which is still null at this
    // point.
    segmented_->setSelectedSegmentIndex(kGarantias);
    segmented_->addTarget(this, &PDVAAEEDataController::segmentedControlIndexChanged, kit::ControlEvent::ValueChanged);
    table_ = new kit::TableView(QRect(10, 80, 490, 400), kit::TableViewStyle::Grouped, view());
    table_->setSeparatorColor(Qt::transparent);
    table_->setBackgroundView(nullptr);
    table_->setBackgroundColor(Qt::white);
    // Connected only now that segmented_ exists, since the row callbacks dereference it without a
    // check.
    table_->setDataSource(this);
    table_->setDelegate(this);
    table_->reloadData();
}

// The table has a single section of interest, 0; reloading it makes the table ask again for
// counts, heights and cells, which then follow the new index.
void PDVAAEEDataController::segmentedControlIndexChanged() { table_->reloadSections({0}, kit::TableViewRowAnimation::None); }

PDVAAEEDataController::Segment PDVAAEEDataController::shownSegment() const {
    // Before the view is loaded there is no control to ask, so the answer is the segment that
    // viewDidLoad selects.
    return segmented_ ? static_cast<Segment>(segmented_->selectedSegmentIndex()) : kGarantias;
}

void PDVAAEEDataController::setShownSegment(Segment segment) {
    // May be called on a page whose view has not been loaded yet; this creates the control and the
    // table used below.
    loadViewIfNeeded();
    // Nothing is reloaded when the segment is already the one shown.
    if (segmented_->selectedSegmentIndex() == segment) return;
    segmented_->setSelectedSegmentIndex(segment);
    table_->reloadData();
}

int PDVAAEEDataController::numberOfRowsInSection(kit::TableView*, int) {
    // Without an agreement the table is empty, whatever lists the page holds.
    if (!aaee_) return 0;
    switch (segmented_->selectedSegmentIndex()) {
        case kGarantias:
            return static_cast<int>(getGarantias().size());
        case kRentabilidad:
            return static_cast<int>(getRentabilidad().size());
        case kAsociados:
            return static_cast<int>(getAsociados().size());
    }
    return 0;
}

// Each height leaves room for the value labels that cellForRowAtIndexPath places, which are 35
// high. The last one ends at 50 + 35 = 85 of 90 for guarantees, 130 + 35 = 165 of 180 for
// profitability and 25 + 35 = 60 of 60 for associates. Moving a line or adding one means checking
// the height here.
int PDVAAEEDataController::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    switch (segmented_->selectedSegmentIndex()) {
        case kGarantias:
            return 90;
        case kRentabilidad:
            return 180;
        case kAsociados:
            return 60;
    }
    return 44;
}

int PDVAAEEDataController::heightForHeaderInSection(kit::TableView*, int) { return 0; }

// Builds a new cell on every call, so nothing is left over from another row or segment. The
// captions go as one wrapped text into the cell's own label; the values are first collected as
// lines and then turned into right-aligned labels beside it.
kit::TableViewCell* PDVAAEEDataController::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    cell->setBackgroundColor(Qt::transparent);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setWordWrap(true);
    const auto row = static_cast<std::size_t>(indexPath.row);
    struct Line {
        int y = 0, size = 0;
        QString text;
    };
    std::vector<Line> values;
    auto line = [&](int y, int size, const QString& text) { values.push_back(Line{y, size, text}); };
    switch (segmented_->selectedSegmentIndex()) {
        case kGarantias: {
            const auto& list = getGarantias();
            // A row past the end of the list gives a styled but blank cell instead of an access
            // outside the list. The other two cases do the same.
            if (row >= list.size()) return cell;
            const auto& g = *list[row];
            cell->textLabel()->setText(agreements::texts::kGarantiaCaptions);
            line(8, 16, textOf(g.TIPO()));
            line(30, 16, textOf(agreements::twoDecimals(g.IMPGUAR())));  // an amount of money: cents
            line(50, 16, textOf(agreements::dayMonthYear(g.FECHAFIN())));
            break;
        }
        case kRentabilidad: {
            const auto& list = getRentabilidad();
            if (row >= list.size()) return cell;
            const auto& p = *list[row];
            cell->textLabel()->setText(agreements::texts::kRentabilidadCaptions);
            // Six values at a step of 22, from 20 to 130, in the order of the captions; both must
            // change together.
            line(20, 16, textOf(agreements::dayMonthYear(p.MES())));
            line(42, 16, textOf(agreements::oneDecimal(p.CONSUMO())));
            line(64, 16, textOf(agreements::oneDecimal(p.CANTAMORCO())));
            line(86, 16, textOf(agreements::oneDecimal(p.CANTAMOREF())));
            line(108, 16, textOf(agreements::oneDecimal(p.CANTAMORTI())));
            line(130, 16, textOf(agreements::oneDecimal(p.PORDESVTI())));
            break;
        }
        case kAsociados: {
            const auto& list = getAsociados();
            if (row >= list.size()) return cell;
            const auto& s = *list[row];
            cell->textLabel()->setText(agreements::texts::kAsociadoCaptions);
            line(0, 14, textOf(s.CODPDV()));
            line(25, 14, textOf(s.NOMBRE()));
            // Only the associates have a drawn background. Each row is a group of its own, hence
            // the position with all four corners rounded.
            auto* background = new CustomCellBackgroundView;
            background->setBorderColor(Qt::gray);
            background->setFillColor(Qt::white);
            background->setPosition(CustomCellBackgroundView::kSingle);
            cell->setBackgroundView(background);
            break;
        }
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto* label = new ZLabel(QRect(250, values[i].y, 200, 35), cell->contentView());
        label->changeFontSize(values[i].size);
        label->changeFontColor(Qt::black);
        label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setText(values[i].text);
        // The tag follows the order in which the lines were added, so the third value of a
        // guarantee, its end date, carries 4202. Inserting a line shifts the tags of those after
        // it.
        kit::setTag(label, kValueTag + static_cast<int>(i));
    }
    return cell;
}
