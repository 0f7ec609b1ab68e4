/*
 * Builds a popover-sized table from a fixed list of texts. The constructor measures the texts once
 * to set the preferred size; after that the table asks for rows and cells, and a tap reaches the
 * derived menu through report() unless optionDisabled() refuses the row. The same test greys the
 * text, so what looks disabled also ignores taps.
 */
#include "app/dashboardbase/InformacionDeVentasMenu.h"

#include "app/common/ZColorSelector.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationController.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

InformacionDeVentasMenu::InformacionDeVentasMenu(QStringList options)
    : kit::TableViewController(kit::TableViewStyle::Plain), optionsNames_(std::move(options)) {
    // A virtual call made in a constructor does not reach a derived class, so a row height
    // overridden in a derived menu would not count here.
    int rowHeight = heightForRowAtIndexPath(nullptr, kit::IndexPath{0, 0});
    if (rowHeight <= 0) rowHeight = kAltoFilaPorDefecto;
    QFont bold;
    bold.setPixelSize(18);
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int widest = 0;
    for (const auto& option : optionsNames_) widest = std::max(widest, metrics.horizontalAdvance(option));
    // With five options and the default row height of 44 the menu is 220 high.
    setPreferredContentSize(QSize(widest + 100, static_cast<int>(optionsNames_.size()) * rowHeight));
}

void InformacionDeVentasMenu::viewWillAppear(bool animated) {
    kit::TableViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController()) navigation->navigationBar()->setTintColor(QColor(255, 0, 0));
}

int InformacionDeVentasMenu::numberOfRowsInSection(kit::TableView*, int) {
    MLOG_CONSOLE("Total opciones %lu", optionsNames_.size());
    return static_cast<int>(optionsNames_.size());
}

kit::TableViewCell* InformacionDeVentasMenu::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    auto* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    // Text, font and colour are set on each call because a reused cell still carries those of its
    // former row.
    cell->textLabel()->setText(optionsNames_.value(indexPath.row));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    const QColor color = optionDisabled(indexPath.row) ? QColor(Qt::gray) : ZColorSelector::colorForText();
    kit::setTextColor(cell->textLabel(), color);
    return cell;
}

void InformacionDeVentasMenu::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (optionDisabled(indexPath.row)) return;
    report(indexPath.row);
}
