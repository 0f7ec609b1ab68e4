/*
 * Draws one notice as a fixed table of label and value rows. NoticeRules decides from the notice's
 * decision how many rows there are and which one stands at each index; labelOfRow and valueOfRow
 * then give the two texts of a cell. The table starts with the notice passed to the constructor,
 * and show() later replaces that notice together with the creator and status texts.
 */
#include "app/alerts/ZHAviso.h"

#include "app/alerts/AlertLookups.h"
#include "app/alerts/NoticeRules.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/OptionalText.h"
#include "app/common/ZColorSelector.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>

// The notice must not be null: the row count and the cells read it without a check. Until show()
// is called, the creator and status rows have empty values.
ZHAviso::ZHAviso(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVONOTIFICATION> aviso, QObject* parent)
    : kit::TableViewController(style, parent), aviso_(std::move(aviso)) {}

void ZHAviso::viewDidLoad() {
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(false);
    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->reloadData();
}

// The three fields are replaced together, so that the creator and status texts belong to the
// notice on screen.
void ZHAviso::show(const NoticeDetailModel& model) {
    if (!model.aviso) return;
    aviso_ = model.aviso;
    creadoPor_ = model.creadoPor;
    estado_ = model.estado;
    if (isViewLoaded()) tableView()->reloadData();
}

// The count and the lookup in cellForRowAtIndexPath must use the same decision, or a row would
// come out blank. optionalText keeps a missing decision apart from an empty one: missing still
// gets its row, empty does not.
int ZHAviso::numberOfRowsInSection(kit::TableView*, int) { return NoticeRules::headerRowCount(optionalText(aviso_->DECISION())); }

// Scrolling is off, so the heights must fit the owner's frame: a header of 50 and six rows of 50
// make 350. A taller row would push the last one out of sight.
int ZHAviso::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 50; }

int ZHAviso::heightForHeaderInSection(kit::TableView*, int) { return 50; }

QWidget* ZHAviso::viewForHeaderInSection(kit::TableView*, int) {
    auto* header = new CustomFlatHeader(QRect(0, 0, 460, 90));
    header->titleLabel()->setText(QStringLiteral("Información del Aviso"));
    return header;
}

QString ZHAviso::labelOfRow(NoticeRules::HeaderRow row) const {
    using Row = NoticeRules::HeaderRow;
    // There is no default case, so a compiler that checks enum switches can point out a new row
    // that has no label here.
    switch (row) {
        case Row::Titulo:
            return QStringLiteral("Título");
        case Row::Fecha:
            return QStringLiteral("Fecha");
        case Row::Hora:
            return QStringLiteral("Hora");
        case Row::CreadoPor:
            return QStringLiteral("Creado por");
        case Row::Estado:
            return QStringLiteral("Estado");
        case Row::Decision:
            return QStringLiteral("Decisión");
    }
    return {};
}

QString ZHAviso::valueOfRow(NoticeRules::HeaderRow row) const {
    using Row = NoticeRules::HeaderRow;
    switch (row) {
        case Row::Titulo:
            return QString::fromStdString(aviso_->NOTIF_DESC());
        case Row::Fecha:
            return AlertLookups::date(aviso_->CREA_DATE());
        case Row::Hora:
            return AlertLookups::time(aviso_->CREA_TIME());
        case Row::CreadoPor:
            return creadoPor_;
        case Row::Estado:
            return estado_;
        case Row::Decision:
            return NoticeRules::decisionText(optionalText(aviso_->DECISION()));
    }
    return {};
}

kit::TableViewCell* ZHAviso::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto row = NoticeRules::headerRow(optionalText(aviso_->DECISION()), indexPath.row);
    // An index with no row behind it gives a blank cell.
    if (!row) return cell;
    cell->textLabel()->setText(labelOfRow(*row));
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(14));
    cell->detailTextLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    cell->detailTextLabel()->setText(valueOfRow(*row));
    return cell;
}
