/*
 * Shows an alert as a table with an information section and a comment section, and collects the
 * user's edits to both. show() brings in what was read, while the delegate's answers, through
 * editable() and expiry(), decide which rows appear and what can be changed. A typed comment stays
 * in sComment_ until reportChanges hands it to the delegate. A commitment date goes into the alert
 * and to the write queue at once, and reportChanges then just tells the delegate that it changed.
 */
#include "app/alerts/ZHDetail.h"

#include "app/common/ReadField.h"

#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "app/alerts/AlertLookups.h"
#include "app/alerts/AlertRules.h"
#include "app/alerts/AlertSheetWrites.h"
#include "app/alerts/ZAlertRespon.h"
#include "app/common/ColumnRules.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColor.h"
#include "app/common/ZColorSelector.h"
#include "app/common/ZLabel.h"
#include "foundation/Dates.h"
#include "foundation/OwnerGuard.h"
#include "kit/controller/PopoverController.h"
#include "kit/controls/Button.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESPONSIBLE.h"

#include <QLabel>

#include <exception>

ZHDetail::ZHDetail(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert, QObject* parent)
    : kit::TableViewController(style, parent), alert_(std::move(alert)) {}

// Without an alert or a delegate the answer is no, so callers that got true may use alert_ without
// testing it again.
bool ZHDetail::editable() {
    auto* d = delegate_.get();
    return alert_ && d && d->puedeEditar();
}

bool ZHDetail::expiry() {
    auto* d = delegate_.get();
    return d && d->esAlertaVencimiento();
}

// Can be called before the view exists: the fields are then filled and viewDidLoad draws them. A
// model without an alert leaves everything as it was.
void ZHDetail::show(const AlertDetailModel& model) {
    if (!model.alert) return;
    alert_ = model.alert;
    readComment_ = model.comment;
    // Typed text wins over a newer read. If the user typed "abc" while the stored comment went
    // from "x" to "y", readComment_ becomes "y" and sComment_ stays "abc".
    if (!isModify_) sComment_ = model.comment;
    facts_ = model.facts;
    responsibles_ = model.responsibles;
    loaded_ = true;
    if (!isViewLoaded()) return;
    // A full reload is needed while there is no comment view yet or the table's section count
    // differs from kSections, because the partial reload further down relies on both.
    if (!comment_ || tableView()->numberOfSections() != rows::count(kSections)) {
        tableView()->reloadData();
        return;
    }
    // The comment keeps its view, the user may be in it: what they typed stays, a newer comment is told.
    ReadField::of(comment_)->show(model.comment);
    // The comment section is not reloaded here, so its cell is not rebuilt and a change in the
    // right to edit has to be set on the existing view.
    comment_->setEditable(editable());
    tableView()->reloadSections({rows::indexOf(kSections, Section::Informacion)}, kit::TableViewRowAnimation::None);
}

std::optional<QString> ZHDetail::getUltimaAmortizacion() { return facts_.lastAmortisation; }

void ZHDetail::viewDidLoad() {
    // Both flags start clear, so reportChanges has nothing to tell until the user edits something.
    isModify_ = false;
    isModifyFVenc_ = false;
    tableView()->setScrollEnabled(false);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->setBackgroundView(new QWidget);
    tableView()->reloadData();
}

// cellForRowAtIndexPath takes an empty result to mean the comment row. The information section
// must therefore be counted with the same expiry() answer that is used here, as
// numberOfRowsInSection does.
std::optional<ZHDetail::HeaderRow> ZHDetail::rowAt(const kit::IndexPath& indexPath) {
    if (rows::at(kSections, indexPath.section) != Section::Informacion) return std::nullopt;
    return AlertRules::headerRow(expiry(), indexPath.row);
}

int ZHDetail::numberOfRowsInSection(kit::TableView*, int section) {
    const auto shown = rows::at(kSections, section);
    if (shown == Section::Comentario) return 1;
    // A section index that kSections does not hold has no rows.
    return shown ? AlertRules::headerRowCount(expiry()) : 0;
}

int ZHDetail::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The comment's text view starts at 5 and is 115 high, so it ends at 120 and leaves 10 points
    // below it in a row of 130.
    return rows::at(kSections, indexPath.section) == Section::Comentario ? 130 : 50;
}

int ZHDetail::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZHDetail::viewForHeaderInSection(kit::TableView*, int section) {
    auto* header = new CustomFlatHeader(QRect(0, 0, 460, 90));
    QString title = QStringLiteral("Comentario");
    // The category is the title when there is one; without an alert or a category the general text
    // is used.
    if (rows::at(kSections, section) == Section::Informacion)
        title = (alert_ ? facts_.category : std::nullopt).value_or(QStringLiteral("Información de la Alerta"));
    header->titleLabel()->setText(title);
    return header;
}

QString ZHDetail::labelOfRow(HeaderRow row) {
    switch (row) {
        case HeaderRow::Prioridad:
            return QStringLiteral("Prioridad");
        case HeaderRow::Titulo:
            return QStringLiteral("Titulo de la Alerta");
        case HeaderRow::FechaCreacion:
            return QStringLiteral("Fecha de Creación");
        case HeaderRow::Fecha:
            // The same row carries different dates, so its label depends on the kind of alert and
            // its category. valueOfRow must choose its date by the same expiry() answer.
            return AlertRules::dateRowLabel(expiry(), alert_ ? optionalText(alert_->ALERT_CAT()) : std::nullopt);
        case HeaderRow::Gestor:
            return QStringLiteral("Gestor Principal");
        case HeaderRow::Estado:
            return QStringLiteral("Estado");
        case HeaderRow::UltimaAmortizacion:
            return QStringLiteral("Fecha última Amortización");
    }
    return {};
}

QString ZHDetail::valueOfRow(HeaderRow row) {
    if (!alert_) return {};
    switch (row) {
        case HeaderRow::Prioridad:
            return AlertRules::priorityValue(optionalText(alert_->PRIORITY()));
        case HeaderRow::Titulo:
            return textOf(alert_->ALERT_DESC());
        case HeaderRow::FechaCreacion:
            return AlertLookups::date(alert_->INIT_DATE());
        case HeaderRow::Fecha:
            // An expiry alert shows the commitment date, which is the one the user can change;
            // other alerts show their expiry date.
            return AlertLookups::date(expiry() ? alert_->COMPRO_DATE() : alert_->EXPIRY_DATE());
        case HeaderRow::Gestor:
            return facts_.manager;
        case HeaderRow::Estado:
            return facts_.status;
        case HeaderRow::UltimaAmortizacion:
            return getUltimaAmortizacion().value_or(QString());
    }
    return {};
}

kit::TableViewCell* ZHDetail::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    const auto row = rowAt(indexPath);
    // Each full reload builds a new text view, so the comment has to be restored from the fields
    // and comment_ pointed at the new view.
    if (!row) {
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        auto* text = new kit::TextView(cell->contentView());
        text->setGeometry(5, 5, 445, 115);
        text->setFont(ZColorSelector::fontForTextWithSize(18));
        text->setTextColor(Qt::blue);
        text->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
        // The stored comment goes in first, as the text that was read, and the user's own text is
        // laid over it if it differs. Typed text thus survives the reload that follows a change of
        // date.
        ReadField::of(text)->show(readComment_);
        if (sComment_ != readComment_) text->setText(sComment_);
        ColumnRules::bindParameter(*text, SUP_MIRVOA_ALERT_COMMENTS::metaData(), "ALERT_UPDATE_COMMENTS", "IM_TEXT");
        text->setEditable(editable());
        // Set after the texts above, so that filling the view does not reach textViewDidChange and
        // mark the comment as edited.
        text->setDelegate(this);
        comment_ = text;
        return cell;
    }
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(row == HeaderRow::Gestor ? kit::TableViewCellSelectionStyle::Gray
                                                     : kit::TableViewCellSelectionStyle::None);
    cell->textLabel()->setText(labelOfRow(*row));
    QFont title = ZColorSelector::fontForTextWithSize(18);
    cell->textLabel()->setFont(title);
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(14));
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    cell->detailTextLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // An editable date row has two forms: with a date, the date and a cross to clear it; without
    // one, a disclosure button that opens the picker. The label ends at x 430 (330 + 100), where
    // the cross begins.
    const bool dateRowEditable = row == HeaderRow::Fecha && expiry() && editable();
    if (dateRowEditable) {
        if (alert_->COMPRO_DATE()) {
            auto* date = new ZLabel(QRect(330, 0, 100, 50), cell->contentView());
            date->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            date->changeFontSize(14);
            date->changeFontColor(Qt::black);
            date->setText(AlertLookups::date(alert_->COMPRO_DATE()));
            auto* clear = new kit::Button(kit::Button::Type::Custom, cell->contentView());
            clear->setGeometry(430, 11, 35, 35);
            // No close image ships with the application: a green cross stands in for it.
            clear->setTitle(QStringLiteral("✕"));
            clear->setTitleColor(ZColor::greenTervalon());
            clear->setTitleFont(ZColorSelector::fontForTextWithSize(22));
            clear->setObjectName(QStringLiteral("cleanFechaCompromiso"));
            clear->addTarget(this, &ZHDetail::cleanFechaCompromiso, kit::ControlEvent::TouchUpInside);
        } else {
            cell->setAccessoryType(kit::TableViewCellAccessoryType::DetailDisclosureButton);
        }
    } else {
        cell->detailTextLabel()->setText(valueOfRow(*row));
    }
    if (row == HeaderRow::Gestor) cell->setAccessoryType(kit::TableViewCellAccessoryType::DetailDisclosureButton);
    return cell;
}

void ZHDetail::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // Taken in the table view's own coordinates, because both popovers are presented from that
    // view and point at this row.
    const QRect frame = table->rectForRowAtIndexPath(indexPath, tableView());
    const auto row = rowAt(indexPath);
    // The same condition as for the editable date cell: on a read-only alert, or one that is not
    // an expiry alert, a tap on the date opens nothing.
    if (row == HeaderRow::Fecha && editable() && expiry())
        showPopOverDate(frame);
    else if (row == HeaderRow::Gestor)
        showResponInFrame(frame);
    table->deselectRowAtIndexPath(indexPath, true);
}

void ZHDetail::accessoryButtonTappedForRowWithIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    didSelectRowAtIndexPath(table, indexPath);
}

void ZHDetail::textViewDidChange(kit::TextView* textView) {
    // Stays set even if the user types the original text back, so the comment is still reported
    // then.
    isModify_ = true;
    sComment_ = textView->text();
}

void ZHDetail::showPopOverDate(const QRect& rect) {
    if (!alert_) return;
    // An open popover gives way to the date picker, whereas showResponInFrame leaves an open one
    // in place and does nothing.
    if (popOver_ && popOver_->isPopoverVisible()) popOver_->dismissPopover(true);
    // A missing date stays missing, so pickerBounds can tell it from a real one.
    auto toQ = [](const std::optional<mobile::Date>& d) -> std::optional<QDate> {
        return d ? std::optional<QDate>(QDate(d->year(), d->month(), d->day())) : std::nullopt;
    };
    const auto bounds = AlertRules::pickerBounds(toQ(alert_->INIT_DATE()), toQ(alert_->COMPRO_DATE()),
                                                 optionalText(alert_->ALERT_CAT()), foundation::currentDate());
    auto* picker = ZPickerViewController::initWithDate(bounds.first, bounds.minimum, bounds.maximum);
    picker->setDatePickerMode(ZPickerViewController::kModeDate);
    picker->setDelegate(this);
    // Deletion waits for the event loop, since the old popover may still be closing with its
    // animation.
    if (popOver_) popOver_->deleteLater();
    popOver_ = new kit::PopoverController(picker, this);
    popOver_->setPopoverContentSize(QSize(320, 220), true);
    popOver_->presentPopoverFromRect(rect, tableView(), kit::PopoverController::ArrowDirection::Left, true);
}

// Ignores a pick that falls on the stored day. With 10 May stored, a result of 10 May changes
// nothing, while 11 May sets the flag, updates the alert, queues the write and redraws the row.
void ZHDetail::changeDate(const QDateTime& date) {
    if (!alert_) return;
    const QDateTime noon = AlertRules::commitmentAtNoon(date);
    const auto stored = alert_->COMPRO_DATE();
    if (stored && QDate(stored->year(), stored->month(), stored->day()) == noon.date()) return;
    isModifyFVenc_ = true;
    // Shown from the sheet's alert, kept in the store off the main thread.
    const mobile::Date day(noon.date().year(), noon.date().month(), noon.date().day());
    alert_->setCOMPRO_DATE(day);
    AlertSheetWrites::keepCommitmentDate(alert_->ALERT_ID(), day);
    tableView()->reloadData();
}

// A missing date means there is nothing to clear, so no write is queued and no change is reported.
// Otherwise an empty date takes the same path as a new one, and the reload brings back the
// disclosure button.
void ZHDetail::cleanFechaCompromiso() {
    if (!alert_ || !alert_->COMPRO_DATE()) return;
    isModifyFVenc_ = true;
    alert_->setCOMPRO_DATE(std::nullopt);
    AlertSheetWrites::keepCommitmentDate(alert_->ALERT_ID(), std::nullopt);
    tableView()->reloadData();
}

void ZHDetail::showResponInFrame(const QRect& rect) {
    if (!alert_) return;
    if (popOver_ && popOver_->isPopoverVisible()) return;
    // The responsibles as the detail last read them.
    const auto& list = responsibles_;
    auto* respon = new ZAlertRespon(kit::TableViewStyle::Grouped, list);
    if (popOver_) popOver_->deleteLater();
    popOver_ = new kit::PopoverController(respon, this);
    // The height is 50 plus 100 for each responsible: three give 350, and an empty list gives 50.
    popOver_->setPopoverContentSize(QSize(420, 50 + 100 * static_cast<int>(list.size())), true);
    popOver_->presentPopoverFromRect(rect, tableView(), kit::PopoverController::ArrowDirection::Left, true);
}

// The comment travels with its text because it has not been written yet; the date is already
// queued, so the delegate just gets the notice. Neither flag is cleared here, so a second call
// reports the same changes again. Without a delegate nothing is reported.
void ZHDetail::reportChanges() {
    auto* d = delegate_.get();
    if (!d) return;
    if (isModify()) d->createComment(sComment_);
    if (isModifyFVenc_) d->updateFechaCompromiso();
}
