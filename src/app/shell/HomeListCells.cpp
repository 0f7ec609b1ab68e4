/*
 * Gives the home lists a common cell look and turns store values into the texts of their rows. The
 * work falls into two halves: the text helpers query the store while a list reads its rows, and
 * the cell functions only put finished texts on a cell. Fixed styling is applied once when a cell
 * is created, while whatever differs between rows is set again at each fill.
 */
#include "app/shell/HomeListCells.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/common/CustomCellBackground.h"
#include "app/common/ZColorSelector.h"
#include "app/shell/ShellConstants.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

kit::TableViewCell* HomeListCells::cell(kit::TableView* table, const QString& identifier) {
    kit::TableViewCell* c = table->dequeueReusableCellWithIdentifier(identifier);
    // A reused cell keeps the styling it got when created, along with its previous row's texts
    // until it is filled.
    if (c) return c;
    c = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, identifier);
    c->setBackgroundView(new CustomCellBackground);
    c->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    c->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
    // The labels paint no background of their own, so the drawn cell background shows behind the
    // text.
    c->textLabel()->setAutoFillBackground(false);
    c->detailTextLabel()->setAutoFillBackground(false);
    kit::setTextColor(c->textLabel(), ZColorSelector::colorForText());
    kit::setTextColor(c->detailTextLabel(), QColor(90, 90, 90));
    c->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(14));
    return c;
}

void HomeListCells::fill(kit::TableViewCell* cell, const QString& title, const QString& detail, bool emphasised) {
    QFont font = ZColorSelector::fontForTextWithSize(17);
    // Set for both values, or a cell reused from an emphasised row would stay bold.
    font.setBold(emphasised);
    cell->textLabel()->setFont(font);
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setText(detail);
}

QString HomeListCells::date(const std::optional<mobile::Date>& value) {
    if (!value) return {};
    // Pads with zeros: day 5, month 3, year 2024 gives "05/03/2024".
    return QStringLiteral("%1/%2/%3")
        .arg(value->day(), 2, 10, QLatin1Char('0'))
        .arg(value->month(), 2, 10, QLatin1Char('0'))
        .arg(value->year(), 4, 10, QLatin1Char('0'));
}

QString HomeListCells::partnerAndExpiry(const std::optional<std::string>& number, const std::optional<std::string>& role,
                                        const std::optional<mobile::Date>& expiry) {
    QString detail = partnerName(number, role);
    // Without an expiry the detail is the partner's name alone.
    if (const QString day = date(expiry); !day.isEmpty()) detail += QStringLiteral("  ·  Vence el %1").arg(day);
    return detail;
}

QString HomeListCells::partnerName(const std::optional<std::string>& number, const std::optional<std::string>& role) {
    if (!number) return {};
    if (role && QString::fromStdString(*role) == kZPDV) {
        if (auto head = SUP_MIRVOPDV_HEAD::findByPrimaryKey(*number))
            if (auto name = head->NAME(); name && !name->empty()) return QString::fromStdString(*name);
    } else if (role) {
        // Any other role names a distributor.
        if (auto reseller = SUP_MIRVORESELLER::findByPrimaryKey(*number))
            if (auto name = reseller->NAME(); name && !name->empty()) return QString::fromStdString(*name);
    }
    // Reached when the role is missing, the record is not found or its name is empty, so a partner
    // with a number has that number as its text.
    return QString::fromStdString(*number);
}
