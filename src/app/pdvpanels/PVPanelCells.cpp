/*
 * Builds the pieces that the panels' rows and headers have in common, so titles, values and dates
 * look alike across them. The methods keep no state: each works on the cell passed in or returns a
 * new widget or text.
 */
#include "app/pdvpanels/PVPanelCells.h"

#include "app/common/CustomFlatHeader.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableViewCell.h"

#include <QDate>
#include <QLabel>

void PVPanelCells::styleTitle(kit::TableViewCell* cell, const QString& title) {
    QLabel* label = cell->textLabel();
    label->setText(title);
    label->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(label, ZColorSelector::colorForText());
}

ZLabel* PVPanelCells::addValueLabel(kit::TableViewCell* cell, int panelWidth, const QString& value) {
    const QRect frame = panelWidth > 320 ? QRect(440, 5, 200, 35) : QRect(100, 0, 200, 35);
    // The cell's content view is the parent and so owns the label; callers need not delete the
    // pointer they get back.
    auto* label = new ZLabel(frame, cell->contentView());
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->changeFontColor(Qt::black);
    label->setText(value);
    label->show();
    return label;
}

QWidget* PVPanelCells::flatHeader(const QString& title, int height) {
    auto* header = new CustomFlatHeader(QRect(0, 0, 320, height));
    header->titleLabel()->setText(title);
    return header;
}

QString PVPanelCells::dateText(const std::optional<mobile::Date>& date) {
    // An absent date and 1 January 1970 both become an empty text, so a row shows a blank value.
    if (!date || *date == mobile::Date(1970, 1, 1)) return {};
    // 5 March 2024 becomes "05/03/2024", with both zeros kept.
    return QDate(date->year(), date->month(), date->day()).toString(QStringLiteral("dd/MM/yyyy"));
}
