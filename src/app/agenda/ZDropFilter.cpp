/*
 * Draws the filter form as a fixed table whose state is `criteria`: the owner may fill it before
 * the form is shown, building a row reads it, and editing a text field or the time segment writes
 * straight back to it. "Buscar" hands that state to the delegate; "Limpiar Filtros" empties it and
 * then tells the delegate. The row layout hangs on gap(), 2 for "GA" and 0 otherwise, which the
 * row count, the field rows and both button rows share.
 */
#include "app/agenda/ZDropFilter.h"

#include "app/common/ColumnRules.h"

#include "kit/controls/Control.h"
#include "kit/controls/SegmentedControl.h"
#include "kit/controls/TextField.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <array>

namespace {

struct FieldRow {
    const char* label;
    int tag;
};

// In row order. A form without the manager's names shows just the first four entries, so those two
// must stay last. Each tag here needs its case in field().
const std::array<FieldRow, 6> kFields{{{"Localidad", ZDropFilter::kLocalidad},
                                       {"Código Postal", ZDropFilter::kCp},
                                       {"Distribuidor", ZDropFilter::kDistrib},
                                       {"Nombre PdV", ZDropFilter::kNomPdv},
                                       {"Nombre Gestor", ZDropFilter::kNomGC},
                                       {"Apellido Gestor", ZDropFilter::kAppGC}}};

}  // namespace

ZDropFilter::ZDropFilter(QString managerType, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), managerType_(std::move(managerType)) {}

void ZDropFilter::viewDidLoad() {
    setPreferredContentSize(QSize(350, managerType_ == QStringLiteral("GC") ? 310 : 390));
    tableView()->setScrollEnabled(false);
}

// With a gap of 2 the fields take rows 0 to 5, the time window 6 and the buttons 7 and 8; with 0
// the fields take 0 to 3, the window 4 and the buttons 5 and 6.
int ZDropFilter::numberOfRowsInSection(kit::TableView*, int) { return gap() == 2 ? 9 : 7; }

// Points into `criteria` itself, so writing through the result changes the form's state. An
// unknown tag gives null, which the edit handler doesn't check for.
std::optional<QString>* ZDropFilter::field(int tag) {
    switch (tag) {
        case kLocalidad:
            return &criteria.localidad;
        case kCp:
            return &criteria.cp;
        case kDistrib:
            return &criteria.distrib;
        case kNomPdv:
            return &criteria.nomPdv;
        case kNomGC:
            return &criteria.nomGC;
        case kAppGC:
            return &criteria.appGC;
        default:
            return nullptr;
    }
}

// Null until the row with this tag has been built.
kit::TextField* ZDropFilter::textField(int tag) const {
    const auto it = fields_.find(tag);
    return it == fields_.end() ? nullptr : it->second;
}

kit::TableViewCell* ZDropFilter::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const int row = indexPath.row;
    const int fieldRows = gap() + 4;
    if (row < fieldRows) {
        const FieldRow& f = kFields[static_cast<std::size_t>(row)];
        cell->textLabel()->setText(QString::fromUtf8(f.label));
        auto* text = new kit::TextField(cell);
        text->setGeometry(120, 0, 350 - 120, 44);
        text->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ColumnRules::criterion(*text);
        if (const auto* value = field(f.tag); value && *value) text->setText(**value);
        const int tag = f.tag;
        // Every edit, including one that empties the field; an emptied field counts as not set.
        text->addTarget([this, tag, text](kit::Control*) { *field(tag) = FilterCriteria::fieldValue(text->text()); },
                        kit::ControlEvent::EditingChanged, this);
        fields_[tag] = text;
    } else if (row == fieldRows) {
        dateControl_ =
            new kit::SegmentedControl({QStringLiteral("Pasado"), QStringLiteral("Sem.Actual"), QStringLiteral("Futuro")}, cell);
        dateControl_->setGeometry(0, 0, 350, 40);
        // The stored value is the segment's index, 0 to 2 from left to right; -1 leaves no segment
        // chosen.
        if (criteria.fecha >= 0) dateControl_->setSelectedSegmentIndex(criteria.fecha);
        dateControl_->addTarget([this](kit::Control*) { criteria.fecha = dateControl_->selectedSegmentIndex(); },
                                kit::ControlEvent::ValueChanged, this);
    } else {
        cell->textLabel()->setText(row == buscarRow() ? QStringLiteral("Buscar") : QStringLiteral("Limpiar Filtros"));
        cell->textLabel()->setAlignment(Qt::AlignCenter);
    }
    return cell;
}

void ZDropFilter::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (indexPath.row == buscarRow()) {
        if (auto* d = delegate_.get()) d->startSearch(criteria);
    } else if (indexPath.row == limpiarRow()) {
        // Emptied before the reload, because the rebuilt cells take their text and segment from
        // it.
        criteria = FilterCriteria{};
        if (dateControl_) dateControl_->setSelectedSegmentIndex(-1);
        if (auto* d = delegate_.get()) d->resetFilters();
        table->reloadData();
    }
}
