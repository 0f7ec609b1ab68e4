/*
 * Builds the parts the finance screens share: title bands, heading strips, bordered grid cells,
 * back button handling and sheet placement. It keeps no state; what it makes hangs on the parent
 * or cell passed in. A grid takes one column list for both gridStrip and gridCell, which step
 * through the widths in the same way, so that headings stand exactly over their values. Cell
 * labels are found again by tag when a cell is reused.
 */
#include "app/finance/FinanceChrome.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "kit/Window.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/controller/ViewController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>
#include <QLinearGradient>

#include <algorithm>

CustomFlatHeader* FinanceChrome::band(QWidget* parent, const QRect& frame, const QString& title) {
    auto* header = new CustomFlatHeader(frame, parent);
    TableUtils::tituloTab(header->titleLabel(), kAppType);
    header->titleLabel()->setTextColor(Qt::white);
    header->titleLabel()->setText(title);
    header->update();
    return header;
}

// Each heading's x counts from the strip's left edge, not the parent's, and its label takes the
// strip's full height with room for two lines of text.
QWidget* FinanceChrome::strip(QWidget* parent, const QRect& frame, const std::vector<Heading>& headings) {
    auto* strip = new QWidget(parent);
    strip->setGeometry(frame);
    QLinearGradient gradient(0, 0, 0, frame.height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(169, 169, 169));
    kit::LayerStyle::of(strip)->setBackground(QBrush(gradient));
    kit::LayerStyle::of(strip)->setCornerRadius(5);
    for (const Heading& h : headings) {
        auto* label = new kit::Label(strip);
        label->setGeometry(h.x, 0, h.width, frame.height());
        TableUtils::subtituloTab(label);
        label->setNumberOfLines(2);
        kit::LayerStyle::of(label)->setBorder(0.8, Qt::gray);
        label->setText(h.text);
    }
    return strip;
}

void FinanceChrome::styleTexts(kit::TableViewCell* cell, const QFont& font) {
    const auto paint = [&font](QLabel* label, const QColor& color) {
        // A cell may come without one of the two labels, such as the detail label; that one is
        // skipped.
        if (!label) return;
        label->setFont(font);
        kit::setTextColor(label, color);
        label->setAutoFillBackground(false);
    };
    paint(cell->textLabel(), ZColorSelector::colorForText());
    paint(cell->detailTextLabel(), Qt::black);
}

kit::Label* FinanceChrome::gridLabel(QWidget* parent, const QRect& frame, int tag, const QFont& font) {
    auto* label = new kit::Label(parent);
    label->setGeometry(frame);
    TableUtils::labelsTabForData(label);
    // Set after the shared label style, so the caller's font stands whatever that style chose.
    label->setFont(font);
    label->setAdjustsFontSizeToFitWidth(true);
    kit::LayerStyle::of(label)->setBorder(1, Qt::gray);
    kit::setTag(label, tag);
    return label;
}

QWidget* FinanceChrome::gridStrip(QWidget* parent, const QRect& frame, const std::vector<GridColumn>& columns) {
    std::vector<Heading> headings;
    int x = 0;
    for (const GridColumn& c : columns) {
        headings.push_back({x, c.width, c.heading});
        // One less than the width, so that neighbours overlap by a pixel and their borders read as
        // a single line: widths 77, 204 and 81 start at 0, 76 and 279. gridCell must step the same
        // way.
        x += c.width - 1;
    }
    return strip(parent, frame, headings);
}

// Position, height, font and alignment are set only when a cell is first made; a reused cell gets
// new texts and nothing else. A table must therefore pass the same columns, height and font on
// every call, or its older cells keep the former layout.
kit::TableViewCell* FinanceChrome::gridCell(kit::TableView* table, const std::vector<GridColumn>& columns, int height,
                                            const QFont& font, const QStringList& texts) {
    static const QString kId = QStringLiteral("GridCell");
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kId);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, kId);
        int x = 0;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            // Tags run from 10 in column order, and the text loop below looks the labels up by the
            // same sum.
            kit::Label* l = gridLabel(cell->contentView(), QRect(x, 0, columns[i].width, height), 10 + static_cast<int>(i), font);
            l->setTextAlignment(columns[i].alignment);
            // gridLabel turns shrinking on for every label; the column's own setting replaces that
            // here.
            l->setAdjustsFontSizeToFitWidth(columns[i].shrinks);
            x += columns[i].width - 1;
        }
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        cell->setBackgroundView(new CustomCellBackground());
    }
    // value(i) gives an empty string past the end of the list, so a short or empty list blanks the
    // remaining labels instead of leaving the texts of the row shown before.
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        if (auto* l = qobject_cast<kit::Label*>(kit::viewWithTag(cell->contentView(), 10 + i))) l->setText(texts.value(i));
    return cell;
}

// Goes back to the second controller of the stack, not just one step: from a stack of four, the
// controllers at 2 and 3 are left. With fewer than two there is no index 1, and nothing happens.
void FinanceChrome::navigateBack(kit::ViewController* screen) {
    kit::NavigationController* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation || navigation->viewControllers().size() < 2) return;
    navigation->popToIndex(1, true);
}

// The orientation is read once, at the call, so a screen that should follow a turn of the device
// has to call this again.
void FinanceChrome::showBackHeldUpright(kit::ViewController* screen) {
    if (!screen) return;
    const bool upright = kit::isPortrait(kit::Window::statusBarOrientation());
    screen->navigationItem()->setHidesBackButton(!upright);
    screen->navigationItem()->setLeftItemsSupplementBackButton(upright);
}

// Needs a sheet already presented: the view's parent is taken as the sheet's frame and the frame's
// parent as its host, and without either nothing is moved.
void FinanceChrome::placeSheet(kit::ViewController* sheet, const QRect& inWindow) {
    if (!sheet || !sheet->isViewLoaded()) return;
    QWidget* frame = sheet->view()->parentWidget();
    QWidget* host = frame ? frame->parentWidget() : nullptr;
    if (!host) return;
    // The frame is the screen's, status strip included; the sheet's host starts below the strip.
    QRect r(host->mapFrom(host->window(), inWindow.topLeft()), inWindow.size().boundedTo(host->size()));
    // In a window narrower than its place (the tablet held upright) the sheet moves in whole rather than be cut.
    r.moveLeft(std::clamp(r.left(), 0, host->width() - r.width()));
    // The size was cut to the host's above, so neither upper limit falls below 0, which std::clamp
    // requires. For example, a sheet 700 wide wanted at 200 in a host 768 wide moves left to 68.
    r.moveTop(std::clamp(r.top(), 0, host->height() - r.height()));
    frame->setGeometry(r);
}
