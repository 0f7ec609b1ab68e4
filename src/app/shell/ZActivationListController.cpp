/*
 * Shows a fixed list of activations as cards, one section of one row each, so a section number is
 * also the index into data_. An empty list takes its own path through the same callbacks: one
 * section, a lower row, a message cell and a tap that does nothing. cellForRowAtIndexPath makes
 * the cell, and configureCell fills it with the static text helpers, two of which look up a
 * description by code. A tap passes the activation to the delegate if there is one.
 */
#include "app/shell/ZActivationListController.h"

#include "SUP_CMKTLEAD_STATUS_CUST.h"
#include "SUP_CMKTLEAD_TYPE_CUST.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "app/shell/HomeListCells.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <exception>

// Both members start from the same argument, so numRows_ and data_ agree on whether the list is
// empty.
ZActivationListController::ZActivationListController(kit::TableViewStyle style, const mobile::ObjectList<SUP_CMKTLEAD>& data,
                                                     QObject* parent)
    : kit::TableViewController(style, parent), data_(data), numRows_(static_cast<std::int64_t>(data.size())) {}

QString ZActivationListController::validityText(const std::optional<mobile::Date>& start,
                                                const std::optional<mobile::Date>& end) {
    // Both dates are tested first, so each single-date branch below knows that the other date is
    // missing.
    if (start && end)
        return QStringLiteral("Periodo validez [%1 a %2]  ").arg(HomeListCells::date(start), HomeListCells::date(end));
    if (start) return QStringLiteral("Fecha inicio validez: %1 ").arg(HomeListCells::date(start));
    if (end) return QStringLiteral("Fecha fin validez: %1 ").arg(HomeListCells::date(end));
    return QStringLiteral("Sin periodo de validez ");
}

// Gives the empty text in three cases: no code, no entry for the code, or a lookup that throws.
// The exception is logged and goes no further, so one unreadable entry does not stop the card from
// being built.
QString ZActivationListController::typeText(const SUP_CMKTLEAD& activation) {
    const auto code = activation.LEAD_TYPE();
    if (!code) return {};
    try {
        if (auto entry = SUP_CMKTLEAD_TYPE_CUST::findByPrimaryKey(*code)) return QString::fromStdString(entry->LEAD_TY_DESC());
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el tipo de activacion %@: %@", *code, e.what());
    }
    return {};
}

QString ZActivationListController::statusText(const SUP_CMKTLEAD& activation) {
    const auto code = activation.STATUS();
    if (!code) return {};
    try {
        if (auto entry = SUP_CMKTLEAD_STATUS_CUST::findByPrimaryKey(*code)) return QString::fromStdString(entry->LEAD_STS_DESC());
    } catch (const std::exception& e) {
        MLOG_ERROR("No se pudo leer el estado de activacion %@: %@", *code, e.what());
    }
    return {};
}

void ZActivationListController::viewDidLoad() { tableView()->setBackgroundColor(Qt::black); }

// Zero activations still need one section, or there would be no row for the message.
int ZActivationListController::numberOfSections(kit::TableView*) { return numRows_ > 0 ? static_cast<int>(numRows_) : 1; }

int ZActivationListController::numberOfRowsInSection(kit::TableView*, int) { return 1; }

int ZActivationListController::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    return data_.empty() ? kEmptyHeight : kCardHeight;
}

kit::TableViewCell* ZActivationListController::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A fresh cell per call matters: configureCell adds child widgets without removing earlier
    // ones, so a reused cell would gather a second set.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("CeldaActivaciones"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    if (data_.empty()) {
        cell->textLabel()->setText(kSinActivaciones);
        setPreferredContentSize(QSize(350, 250));
        return cell;
    }
    configureCell(cell, indexPath);
    return cell;
}

void ZActivationListController::configureCell(kit::TableViewCell* cell, const kit::IndexPath& indexPath) {
    const auto& activation = data_.at(static_cast<std::size_t>(indexPath.section));
    kit::LayerStyle* card = kit::LayerStyle::of(cell);
    card->setShadowColor(Qt::black);
    card->setShadowOffset(QPointF(1, 0));
    card->setShadowRadius(5);
    card->setShadowOpacity(0.25);
    QWidget* content = cell->contentView();
    // The rectangles are fitted by hand to kCardHeight: validity starts at 130 and is 40 high,
    // which ends at 170. type spans 45 to 85 and status 75 to 115, so they overlap by 10.
    auto* header = new CustomFlatHeader(QRect(20, 10, 370, 35));
    header->titleLabel()->setText(textOf(activation->LEAD_DESC()));
    header->titleLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    auto* type = new ZLabel(QRect(20, 45, 320, 40), false);
    type->setText(typeText(*activation));
    type->setTextColor(Qt::black);
    auto* status = new ZLabel(QRect(20, 75, 320, 40), false);
    status->setText(statusText(*activation));
    status->setTextColor(Qt::black);
    auto* validity = new ZLabel(QRect(20, 130, 320, 40), false);
    validity->setText(validityText(activation->DATE_INI(), activation->DATE_FIN()));
    validity->setTextAlignment(Qt::AlignRight);
    validity->changeFontSize(15);
    validity->changeFontColor(kit::Color::lightGray());
    // The widgets are made without a parent. setParent makes the content view their owner but
    // leaves them hidden until show(). status comes last, so it lies above type where the two
    // overlap.
    for (QWidget* w : {static_cast<QWidget*>(header), static_cast<QWidget*>(type), static_cast<QWidget*>(validity),
                       static_cast<QWidget*>(status)}) {
        w->setParent(content);
        w->show();
    }
}

void ZActivationListController::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The message row can be tapped too, and its section 0 has no activation behind it.
    if (data_.empty()) return;
    if (auto* d = delegate_.get()) d->activationSelected(data_.at(static_cast<std::size_t>(indexPath.section)));
}
