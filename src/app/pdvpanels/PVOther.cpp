/*
 * Shows and edits the record over two parallel arrays indexed by Field: read_ holds what each
 * field stands for, values_ the typed text that differs from it. A read reaches both through
 * show(), keystrokes go through store() into values_, and leaving the panel queues a save built
 * from the two. Cells are built from the arrays, so a table reload keeps stored typing. Loads wait
 * for queued writes before reading, and the constructor takes back the draft of a refused save.
 * The form stays read-only while there is no record.
 */
#include "app/pdvpanels/PVOther.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPackage.h"
#include "app/common/StoredRowKey.h"

#include "app/common/AlertTitles.h"
#include "app/common/ColumnRules.h"
#include "app/common/KeptEdit.h"

#include "app/common/ButtonTexts.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/OptionalText.h"
#include "app/common/RowOrder.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/pdvpanels/PVGeneralDataSend.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "app/pdvpanels/PVPanelRights.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/ViewTag.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include "SUP_MIRVOPDV.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>

PVOtherData PVOtherData::read(const std::string& pdvKey) {
    using Field = PVOtherForm::Field;
    PVOtherData data;
    const auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey(pdvKey);
    // With no record, hasRecord stays false and the eight texts stay empty; formKind() then
    // answers ReadOnly whatever the user's rights.
    if (!other) return data;
    data.hasRecord = true;
    // The enum's numeric value is the slot, here as in read_, values_ and the field tags, so
    // reordering Field moves all of them together.
    auto set = [&data](Field field, QString text) { data.values.at(static_cast<std::size_t>(field)) = std::move(text); };
    set(Field::Temporalidad, textOf(other->APERTURE_TIME()));
    set(Field::FechaInicioCierre, PVPanelCells::dateText(other->APERTURE_DATE_INI()));
    set(Field::FechaFinCierre, PVPanelCells::dateText(other->APERTURE_DATE_FIN()));
    set(Field::OtrosTelefonos, textOf(other->TEL_NUMBER()));
    set(Field::Email, textOf(other->SMT_ADR()));
    set(Field::Web, textOf(other->URL_WEB()));
    set(Field::FestivoSemanal, textOf(other->REST_DAY()));
    set(Field::HorarioApertura, textOf(other->APERTURE_COMMENT()));
    return data;
}

PVOther::PVOther(kit::TableViewStyle style, const QString& pdvKey, QObject* parent) : ZPDVGeneric(style, pdvKey, parent) {
    // A save refused after the panel had gone left what was typed: it is the user's edit again.
    if (const auto draft = TypedDrafts::fieldsOf(kDrafts, pdvKey, this); draft && draft->size() == values_.size()) {
        // The size test above keeps this copy inside the fixed array: a draft with another number
        // of fields is ignored as a whole.
        std::copy(draft->begin(), draft->end(), values_.begin());
        // read_ is still empty at this point, so the first show() would take every non-empty
        // record value for a change made meanwhile. The flag suppresses that one notice.
        fromDraft_ = true;
    }
    record_.onShown([this](const PVOtherData& data) { show(data); });
    record_.followSynchronizations({"MIRVO"});
}

// Merges a fresh read into the form, slot by slot, without disturbing the field being typed into.
// It runs after the first load, after a synchronization and after a written save, so it must cope
// with edits in any slot and with a view that is not loaded yet.
void PVOther::show(const PVOtherData& data) {
    loaded_ = true;
    QList<kit::TextField*> fields;
    if (isViewLoaded()) fields = view()->findChildren<kit::TextField*>();
    const auto fieldFor = [&fields](std::size_t slot) -> kit::TextField* {
        for (kit::TextField* f : fields)
            if (PVOtherForm::fieldOfTag(kit::ViewTag::of(f)) == static_cast<PVOtherForm::Field>(slot)) return f;
        return nullptr;
    };
    bool editing = false;
    for (std::size_t i = 0; i < read_.size(); ++i) {
        const QString& value = data.values.at(i);
        kit::TextField* field = fieldFor(i);
        if (field && field->isEditing()) {
            // The field being typed keeps its text; its helper tells of a newer value and takes it on leaving.
            editing = true;
            // read_ is deliberately left alone for this slot: left() updates it from the helper
            // once the user leaves the field.
            ReadField::of(field)->show(value);
            continue;
        }
        auto& typed = values_.at(i);
        // If "600" was typed and the record now brings "600", the edit is dropped and the field
        // counts as unchanged. This is how a written save clears its own edits.
        if (typed && *typed == value) typed.reset();  // the record holds what was typed
        // Compares with the previous read, so it has to come before read_ is overwritten on the
        // next line. A read that brings the same value again is not told.
        if (typed && !fromDraft_ && value != read_.at(i)) KeptEdit::tell(value);
        read_.at(i) = value;
    }
    fromDraft_ = false;
    // Computed after the loop because edits may just have been dropped, which can leave the panel
    // with nothing to save.
    setModify(anyChanged());
    if (!isViewLoaded()) return;
    if (!editing) {
        // With no editor open the whole table can be rebuilt, which also switches between the two
        // forms if formKind() has changed. A reload during typing would replace the cell that
        // holds the editor.
        tableView()->reloadData();
        return;
    }
    // A field being typed into keeps its editor: the others take their text in place.
    for (kit::TextField* field : fields) {
        const auto shown = PVOtherForm::fieldOfTag(kit::ViewTag::of(field));
        if (!shown || field->isEditing()) continue;
        const auto slot = static_cast<std::size_t>(*shown);
        // Passes both the value read and the typed text, so an edited field keeps its text and
        // still learns what the record holds.
        KeptEdit::show(*ReadField::of(field), read_.at(slot), values_.at(slot));
    }
}

// The missing record is tested first, then consultation-only access; the typology and the
// specialist role count only after both. The rights are asked for anew on each call, so the answer
// can change between two reloads.
PVOtherForm::Kind PVOther::formKind() const {
    if (!record_.model().hasRecord) return PVOtherForm::Kind::ReadOnly;
    const PVPanelRights rights = PVPanelRights::current();
    if (rights.soloConsulta) return PVOtherForm::Kind::ReadOnly;
    return PVOtherForm::kindFor(rights.tipologia, rights.especialistaIndirecto);
}

void PVOther::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
}

void PVOther::viewWillAppear(bool animated) {
    // After the writes given before it: opened again before its last save ran, the panel shows what it saved.
    record_.load([key = pdvKey().toStdString()] {
        PointOfSaleWrites::awaitQueued();
        return PVOtherData::read(key);
    });
    ZPDVGeneric::viewWillAppear(animated);
}

void PVOther::viewWillDisappear(bool animated) {
    // Under a dashboard of the menu the panel is only covered: it neither leaves nor saves.
    if (masterCuadroMando()) return;
    ZPDVGeneric::viewWillDisappear(animated);
    // Saves on the way out; tratarOtrosDatos() returns at once when nothing differs, so leaving an
    // untouched panel writes nothing.
    tratarOtrosDatos();
}

// --- Form values -----------------------------------------------------------------------------------------------

QString PVOther::seeded(PVOtherForm::Field field) const {
    const auto slot = static_cast<std::size_t>(field);
    // Typed text wins even when it is empty: a field the user has cleared holds an empty string,
    // not nullopt, and so does not fall back to the value read.
    return values_.at(slot).value_or(read_.at(slot));
}

std::optional<QString> PVOther::formValue(PVOtherForm::Field field) const {
    const auto slot = static_cast<std::size_t>(field);
    if (values_.at(slot)) return values_.at(slot);
    // Nullopt means that nothing was typed and no record exists, which is different from a record
    // whose text is empty.
    if (!record_.model().hasRecord) return std::nullopt;
    return read_.at(slot);
}

bool PVOther::anyChanged() const {
    return std::any_of(values_.begin(), values_.end(), [](const auto& v) { return v.has_value(); });
}

void PVOther::store(kit::TextField* field) {
    // Only the editable form's fields are typed into.
    const auto edited = PVOtherForm::fieldOfTag(kit::ViewTag::of(field));
    // Tags outside the form, and fields shown only by the read-only form such as Temporalidad, are
    // turned away here, before values_ is touched.
    if (!edited || rows::indexOf(PVOtherForm::rows(PVOtherForm::Kind::Editable), *edited) < 0) return;
    const auto slot = static_cast<std::size_t>(*edited);
    // Against what the field started from: a newer value waiting in its helper is not what the user saw.
    const QString& from = ReadField::of(field)->read();
    // Typing "a" after "600" stores "600a"; deleting it again resets the slot, so the panel no
    // longer counts as changed on its account.
    if (field->text() != from)
        values_.at(slot) = field->text();
    else
        values_.at(slot).reset();
    setModify(anyChanged());
}

// Moves the field's base value forward before judging its text. If a newer value arrived during
// typing, read_ must take it from the helper first, or the slot would go on standing for the older
// one.
void PVOther::left(kit::TextField* field) {
    const auto edited = PVOtherForm::fieldOfTag(kit::ViewTag::of(field));
    if (!edited) return;
    read_.at(static_cast<std::size_t>(*edited)) = ReadField::of(field)->read();
    store(field);
}

void PVOther::textFieldDidBeginEditing(kit::TextField*) {}

void PVOther::textFieldDidEndEditing(kit::TextField* field) {
    store(field);
    // The check only warns: the text has already been stored above, and leaving the panel saves it
    // even if the address is refused here.
    if (PVOtherForm::fieldOfTag(kit::ViewTag::of(field)) == PVOtherForm::Field::Email && !validEmail(field->text()))
        kit::AlertView(AlertTitles::kError, QStringLiteral("La dirección de mail %1 no es valida.").arg(field->text()), nullptr,
                       ButtonTexts::kAceptar)
            .show();
}

// --- Save ------------------------------------------------------------------------------------------------------

static std::optional<std::string> otherText(const std::optional<QString>& v) {
    // Keeps an absent value apart from an empty one, so the write can tell them apart.
    return v ? std::optional(v->toStdString()) : std::nullopt;
}

// Queues one save of all five editable fields, typed or not, since formValue() fills the untouched
// ones from the last read. The values are listed in the member order of OtherDataWrite, where
// opening hours come before the rest day, unlike in the form's rows.
void PVOther::tratarOtrosDatos() {
    if (!isModify() || !anyChanged()) return;
    using Field = PVOtherForm::Field;
    // What the form holds, as plain values: the write runs on the point of sale's lane, after the panel has gone.
    const OtherDataWrite values{otherText(formValue(Field::OtrosTelefonos)), otherText(formValue(Field::Email)),
                                otherText(formValue(Field::Web)), otherText(formValue(Field::HorarioApertura)),
                                otherText(formValue(Field::FestivoSemanal))};
    // Cleared before queuing, so a second call while the write is pending returns at the top
    // instead of queuing the same save twice.
    setModify(false);
    const TypedDrafts::Fields typed(values_.begin(), values_.end());
    // The draft is kept before the write is queued, because a refusal may come when this panel no
    // longer exists; the next panel for the same key then finds it.
    TypedDrafts::keep(kDrafts, pdvKey(), typed,
                      storedRowByKey(SUP_MIRVOPackage::metaData(), SUP_MIRVOOTHER_DATA::metaData(), {{"PDV_KEY", pdvKey()}}));
    PointOfSaleWrites::queue(
        this, "de los otros datos",
        [key = pdvKey(), values, typed] {
            // Works only on captured copies and a static method, since the panel may be gone by
            // now. The draft is marked as saved after the write, so a write that throws leaves it
            // in place.
            write(key, values);
            TypedDrafts::saved(kDrafts, key, typed);
        },
        kBlockedKept,
        [this](bool written) {
            // Refused: what was typed stays for the next try. Written: what was not typed again takes the record.
            if (!written) {
                // values_ still holds the typed text; raising the flag again is what lets the next
                // leave retry the save.
                setModify(true);
                return;
            }
            // Reading back lets show() drop the edits that the record now holds, while text typed
            // since the save was queued still differs and stays.
            record_.load([key = pdvKey().toStdString()] {
                PointOfSaleWrites::awaitQueued();
                return PVOtherData::read(key);
            });
        });
}

void PVOther::write(const QString& pdvKey, const OtherDataWrite& values) {
    const std::string key = pdvKey.toStdString();
    auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey(key);
    auto pdv = SUP_MIRVOPDV::findByPrimaryKey(key);
    // Both rows are looked up afresh by key on the write lane. If either is missing, no column is
    // set and no update is made.
    if (other && pdv) {
        other->setTEL_NUMBER(values.phones);
        other->setSMT_ADR(values.email);
        other->setURL_WEB(values.web);
        other->setAPERTURE_COMMENT(values.openingHours);
        other->setREST_DAY(values.restDay);
        // The link to the point of sale is set along with the columns, before the update call.
        other->setPDV1(pdv);
        other->UPDATE_PDV_OTHER_DATA();
    }
    // After the record, on the same lane: the point of sale is sent with it.
    PVGeneralDataSend::run(pdvKey, PVGeneralDataSend::Partner::PointOfSale, true);
}

// --- Table -----------------------------------------------------------------------------------------------------

int PVOther::numberOfSections(kit::TableView*) { return 1; }

// Both forms show five rows, so the count does not depend on formKind().
int PVOther::numberOfRowsInSection(kit::TableView*, int) { return PVOtherForm::kRows; }

int PVOther::heightForHeaderInSection(kit::TableView*, int) { return PVPanelCells::kHeaderHeight; }

QWidget* PVOther::viewForHeaderInSection(kit::TableView*, int) { return PVPanelCells::flatHeader(kTitle); }

kit::TableViewCell* PVOther::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // Decided for each cell as it is built, so the reload that follows the first read can turn a
    // read-only table into an editable one.
    const bool readOnly = formKind() == PVOtherForm::Kind::ReadOnly;
    auto* cell = new kit::TableViewCell(readOnly ? kit::TableViewCellStyle::Value1 : kit::TableViewCellStyle::Default,
                                        QStringLiteral("Cell"));
    if (readOnly)
        setCellFieldTitleDeshabilitado(cell, indexPath.row);
    else
        setCellFieldTitle(cell, indexPath.row);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    return cell;
}

void PVOther::setCellFieldTitleDeshabilitado(kit::TableViewCell* cell, int row) {
    const auto field = PVOtherForm::fieldOfRow(PVOtherForm::Kind::ReadOnly, row);
    if (!field) return;
    PVPanelCells::styleTitle(cell, QString::fromUtf8(PVOtherForm::text(*field).title));
    const QString value = seeded(*field);
    // Seasonality is drawn as a disabled switch instead of text: "X" shows "Si", and any other
    // value, an empty one included, shows "No".
    if (field == PVOtherForm::Field::Temporalidad) {
        auto* seasonal = new DCRoundSwitch(QRect(385, 10, 75, 30));
        seasonal->setOnText(QStringLiteral("Si"));
        seasonal->setOffText(QStringLiteral("No"));
        seasonal->setOnTintColor(ZColorSelector::colorForTitles());
        seasonal->setOn(value == QStringLiteral("X"));
        seasonal->setEnabled(false);
        cell->setAccessoryView(seasonal);
        return;
    }
    QLabel* detail = cell->detailTextLabel();
    detail->setText(value);
    kit::setTextColor(detail, ZColorSelector::colorForText());
}

void PVOther::setCellFieldTitle(kit::TableViewCell* cell, int row) {
    const auto field = PVOtherForm::fieldOfRow(PVOtherForm::Kind::Editable, row);
    if (!field) return;
    PVPanelCells::styleTitle(cell, QString::fromUtf8(PVOtherForm::text(*field).title));
    const bool wide = !isViewLoaded() || view()->width() > 320;
    auto* text = new kit::TextField(cell->contentView());
    text->setGeometry(TableUtils::fieldInRow(wide ? QRect(200, 12, 450, 48) : QRect(100, 10, 200, 48), tableView()->rowHeight()));
    text->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
    text->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setFont(ZColorSelector::fontForTextWithSize(18));
    const auto slot = static_cast<std::size_t>(*field);
    // Seeds the new field from the arrays, so a cell rebuilt by a reload shows stored typing
    // again.
    KeptEdit::show(*ReadField::of(text), read_.at(slot), values_.at(slot));
    ColumnRules::bind(*text, SUP_MIRVOOTHER_DATA::metaData(), PVOtherForm::text(*field).attribute);
    // The tag is the way back from a text field to its slot: show(), store(), left() and the row
    // selection all depend on it.
    kit::ViewTag::set(text, PVOtherForm::tagOfField(*field));
    text->setDelegate(this);
    // Every keystroke reaches the form, so a panel left mid-edit saves what was typed.
    connect(text, &kit::TextField::textChanged, this, [this, text] {
        if (text->isEditing()) store(text);
    });
    // After the helper's own leaving, which may have given an untouched field a newer value.
    text->addTarget([this, text](kit::Control*) { left(text); }, kit::ControlEvent::EditingDidEnd, text);
    text->show();
}

void PVOther::didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    // Read-only cells contain no text field to focus.
    if (formKind() == PVOtherForm::Kind::ReadOnly) return;
    kit::TableViewCell* cell = table->cellForRowAtIndexPath(indexPath);
    if (!cell) return;
    const auto edited = PVOtherForm::fieldOfRow(PVOtherForm::Kind::Editable, indexPath.row);
    if (!edited) return;
    const int tag = PVOtherForm::tagOfField(*edited);
    // A tap anywhere in the row starts editing: the field is found by its tag inside the cell, and
    // a failed lookup does nothing.
    if (auto* field = qobject_cast<kit::TextField*>(kit::ViewTag::find(cell->contentView(), tag))) field->becomeFirstResponder();
}
