/*
 * Shows one contact in a table of fields and turns what was typed into a queued create or update.
 * The constructor restores any kept draft, then reads an existing contact again; the fields not
 * yet touched follow that reading. Text moves from a field through store() into values_, with
 * touched_ marking what the user entered, and both are indexed by the field's slot, which is also
 * its row. Closing only dismisses the sheet: the recording starts in viewDidDisappear(), which
 * calls tratarContacto(), which queues write(). The modified flag decides whether anything is
 * recorded, so it has to be right before the sheet is dismissed.
 */
#include "app/pdvpanels/PVContactDetail.h"
#include "SUP_MIRVOPackage.h"
#include "app/common/StoredRowKey.h"

#include "app/common/ColumnRules.h"
#include "app/common/PointOfSaleWrites.h"

#include "app/common/ButtonTexts.h"
#include "app/common/GoneNotice.h"
#include "app/common/RowOrder.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/pdvpanels/PVOtherForm.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "app/pdvpanels/PVPanelRights.h"
#include "kit/alert/AlertView.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Button.h"
#include "kit/table/TableViewCell.h"
#include "mobile/core/Clock.h"
#include "mobile/values/DateTime.h"

#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVORESELLER.h"

#include <QLabel>

namespace {
namespace FILE_LOCAL {

// A distributor contact's number: the local day and time as ddMMHHmmss, moved on past the numbers the
// distributor's contacts already hold.
std::string newResellerNumber(const std::string& reseller) {
    const auto now = mobile::DateTime::fromSystemTime(mobile::Clock::current().now());
    // Each step shifts two decimal digits to make room for the next part: 5 March at 14:07:09
    // gives 503, 50314, 5031407 and finally 503140709.
    long long n =
        ((((now.date().day() * 100LL + now.date().month()) * 100 + now.time().hour()) * 100 + now.time().minute()) * 100) +
        now.time().second();
    const auto taken = SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER(reseller);
    auto used = [&](const std::string& number) {
        return std::any_of(taken.begin(), taken.end(), [&](const auto& c) { return c->CP_NUMBER() == number; });
    };
    // A number already held moves on by one, so 0503140709 becomes 0503140710. The modulo wraps
    // after 9999999999, which keeps the result at ten digits.
    for (;; n = (n + 1) % 10'000'000'000LL) {
        char text[24];
        // The padding restores the leading zero that days 1 to 9 lose in the arithmetic: 503140709
        // is written as 0503140709.
        std::snprintf(text, sizeof text, "%010lld", n);
        if (!used(text)) return text;
    }
}  // namespace FILE_LOCAL
}  // namespace FILE_LOCAL

}  // namespace

// An empty contact means a creation. The draft is put back before the stored contact is read, so
// its fields are already marked as touched when showStored() runs and keep the typed text.
PVContactDetail::PVContactDetail(kit::TableViewStyle style, PVContactPerson contact, const QString& pdvKey, bool isPdv,
                                 QObject* parent)
    : ZPDVGeneric(style, pdvKey, parent), contact_(std::move(contact)), isNew_(!contact_), isPdv_(isPdv) {
    setPreferredContentSize(kSheetSize);
    // A save refused after the sheet had gone left what was typed: it is the user's edit again.
    if (const auto draft = TypedDrafts::fieldsOf(kDrafts, draftKey(), this); draft && draft->size() == values_.size()) {
        for (std::size_t slot = 0; slot < values_.size(); ++slot)
            if (draft->at(slot)) {
                values_.at(slot) = draft->at(slot);
                touched_.at(slot) = true;
            }
        // The restored text counts as a change, so leaving the sheet queues it again even if the
        // user edits nothing more.
        setModify(true);
    }
    if (isNew_) return;
    stored_.onShown([this](const PVContactPerson& stored) { showStored(stored); });
    stored_.followSynchronizations({"MIRVO"});
    // Opened again before its last save ran, the sheet shows what it saved.
    stored_.readAfterWritesOn(PointOfSaleWrites::kLane);
    // The reading works on its own copy of the contact, taken now, and not on the member that
    // showStored() replaces.
    stored_.load([contact = contact_] { return PVContactPerson::reread(contact); });
}

// Takes over a fresh reading of the contact. An empty one means that the row no longer exists and
// closes the sheet; otherwise contact_ is replaced first, because shownValue() below reads from
// it.
void PVContactDetail::showStored(const PVContactPerson& stored) {
    if (!stored) {
        contactGone();
        return;
    }
    contact_ = stored;
    for (const Field field : PVContactPerson::kRows) {
        const std::size_t slot = PVContactPerson::slot(field);
        if (touched_.at(slot)) continue;
        // Emptying the slot makes shownValue() fetch the value from the new contact_; without this
        // it would return the text cached from the previous reading.
        values_.at(slot).reset();
        if (!isViewLoaded()) continue;
        // The row's cell was filled when it was made: its value is put in place.
        const int row = static_cast<int>(slot);
        // Called for its side effect too: it fills the slot again, so formValues() carries the new
        // stored value. An editable row has a tagged text field to update, a read-only one just
        // its detail label.
        const QString value = shownValue(field);
        if (auto* text = qobject_cast<kit::TextField*>(kit::ViewTag::find(view(), kTagBase + row)))
            text->setText(value);
        else if (kit::TableViewCell* cell = tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0)))
            if (cell->detailTextLabel()) cell->detailTextLabel()->setText(value);
    }
}

// Names the stored row that a draft belongs to. An existing contact is found by owner and contact
// number together; a new one has no row yet, so the owner's row stands in for it.
kit::StoredRow PVContactDetail::draftRow() const {
    const mobile::PackageMetaData& package = SUP_MIRVOPackage::metaData();
    // A new contact's draft goes with its owner.
    if (isNew_)
        return isPdv_ ? storedRowByKey(package, SUP_MIRVOPDV::metaData(), {{"PDV_KEY", pdvKey()}})
                      : storedRowByKey(package, SUP_MIRVORESELLER::metaData(), {{"RESLLER_NUM", pdvKey()}});
    const std::vector<std::pair<std::string, QString>> key{{"BP_NUMBER", pdvKey()}, {"CP_NUMBER", contact_.cpNumber()}};
    return isPdv_ ? storedRowByKey(package, SUP_MIRVOPDV_CONTACT_PERSON::metaData(), key)
                  : storedRowByKey(package, SUP_MIRVORESELLER_CONTACT_PERSON::metaData(), key);
}

QString PVContactDetail::draftKey() const {
    // No contact number is empty: a contact not created yet has its own place within its owner.
    return TypedDrafts::keyWithin(pdvKey(), isNew_ ? QString() : contact_.cpNumber());
}

// Closes the sheet in whichever way it was shown: dismissed if it was presented, popped if it sits
// on a navigation stack.
void PVContactDetail::contactGone() {
    TypedDrafts::forgetRow(draftKey());
    // Nothing is recorded for what is no longer there; what the user typed is told instead.
    GoneNotice::show(QString(), kContactoRetirado, rowLeft());
    if (presentingViewController())
        dismissViewController(true);
    else if (navigationController())
        navigationController()->popViewController(true);
}

void PVContactDetail::loadView() {
    ZPDVGeneric::loadView();
    installHeaderBar();
}

QString PVContactDetail::rowTitle(Field field) {
    switch (field) {
        case Field::NameFirst:
            return QStringLiteral("Nombre");
        case Field::NameLast:
            return QStringLiteral("Apellido");
        case Field::Position:
            return QStringLiteral("Cargo");
        case Field::Email:
            return QStringLiteral("Email");
        case Field::Phone:
            return QStringLiteral("Teléfono");
        case Field::Mobile:
            return QStringLiteral("Móvil");
    }
    return {};
}

// Both conditions must hold: the user is not limited to consultation, and the contact rules admit
// the user's type and team leader state. The cells ask this each time one is requested.
bool PVContactDetail::mayChange() const {
    const PVPanelRights rights = PVPanelRights::current();
    return !rights.soloConsulta && PVContactRules::mayChange(rights.tipologia, rights.teamLeader);
}

void PVContactDetail::installHeaderBar() {
    auto* bar = new QWidget;
    bar->setGeometry(0, 0, kSheetSize.width(), 50);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, ZColorSelector::brandGreen());
    bar->setPalette(palette);
    auto* done = new kit::Button(kit::Button::Type::Custom, bar);
    done->setGeometry(400, 10, 60, 30);
    done->setTitle(QStringLiteral("Hecho"));
    done->setObjectName(QStringLiteral("Hecho"));
    done->addTarget(this, &PVContactDetail::closeModal, kit::ControlEvent::TouchUpInside);
    // Cancelling is offered just for a creation. An existing contact has the one button, which
    // goes through the checks of closeModal() once something was modified.
    if (isNew_) {
        auto* cancel = new kit::Button(kit::Button::Type::Custom, bar);
        cancel->setGeometry(0, 10, 90, 30);
        cancel->setTitle(ButtonTexts::kCancelar);
        cancel->setObjectName(ButtonTexts::kCancelar);
        cancel->addTarget(this, &PVContactDetail::closeModalOnly, kit::ControlEvent::TouchUpInside);
    }
    tableView()->setTableHeaderView(bar);
}

void PVContactDetail::viewDidLoad() {
    // The sheet has its own bar in place of the panels' spacer band.
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundColor(Qt::transparent);
    setTitle(kTitle);
}

// --- Values ----------------------------------------------------------------------------------------------------

QStringList PVContactDetail::unsentTyped() {
    QStringList unsent;
    for (const Field field : PVContactPerson::kRows) {
        const int row = static_cast<int>(PVContactPerson::slot(field));
        // A read-only row has no text field under its tag, so the lookup gives null and the row is
        // skipped. A stored value that is absent compares as empty text.
        const auto* text = qobject_cast<kit::TextField*>(kit::ViewTag::find(view(), kTagBase + row));
        if (text && text->text() != contact_.value(field).value_or(QString())) unsent << text->text();
    }
    return unsent;
}

// Answers the slot's text if it has one, else the stored value, else empty text, and keeps the
// answer in the slot. It leaves touched_ alone, so a value that was merely shown is still replaced
// by the next reading and stays out of the draft.
QString PVContactDetail::shownValue(Field field) {
    auto& value = values_.at(PVContactPerson::slot(field));
    if (value) return *value;
    if (auto stored = contact_.value(field)) {
        value = *stored;
        return *stored;
    }
    value = QString();
    return {};
}

// Takes the field's text into its slot and marks it as the user's. The row comes from the tag: tag
// 103 less the base of 100 is row 3. A tag that matches no row is ignored.
void PVContactDetail::store(kit::TextField* field) {
    // A field's tag is its row's.
    const auto typed = rows::at(PVContactPerson::kRows, kit::ViewTag::of(field) - kTagBase);
    if (!typed) return;
    values_.at(PVContactPerson::slot(*typed)) = field->text();
    touched_.at(PVContactPerson::slot(*typed)) = true;
}

// Entering a field is enough to mark the form as modified and the field as touched, before a
// character is typed. From then on a synchronization leaves that field as it is.
void PVContactDetail::textFieldDidBeginEditing(kit::TextField* field) {
    setModify(true);
    store(field);
}

void PVContactDetail::textFieldDidEndEditing(kit::TextField* field) {
    setModify(true);
    store(field);
}

// Gives the full set of values, touched or not, because write() sets all the columns at once. A
// slot without a value becomes empty text.
PVContactPerson::Values PVContactDetail::formValues() const {
    PVContactPerson::Values values;
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = values_[i].value_or(QString());
    return values;
}

bool PVContactDetail::validEmail(const QString& text) { return PVOtherForm::validEmail(text); }

void PVContactDetail::warn(const QString& message) {
    kit::AlertView(QStringLiteral("Advertencia"), message, nullptr, ButtonTexts::kAceptar).show();
}

// --- Closing ---------------------------------------------------------------------------------------------------

void PVContactDetail::closeModal() {
    // The field still being edited counts: its text is taken before the checks.
    if (isViewLoaded())
        for (auto* field : view()->findChildren<kit::TextField*>())
            if (field->isEditing()) {
                setModify(true);
                store(field);
            }
    // An unmodified form closes without the checks, so a new contact left blank is neither refused
    // nor recorded.
    if (!isModify()) {
        dismissViewController(true);
        return;
    }
    // The first name is the one required field. A failed check leaves the sheet open with its text
    // and its modified flag, so the user can correct it and press the button again.
    if (formValue(Field::NameFirst).value_or(QString()).isEmpty()) {
        warn(QStringLiteral("Debe indicar el nombre del contacto"));
        return;
    }
    // An empty e-mail is accepted; the format is checked when there is some text.
    const QString email = formValue(Field::Email).value_or(QString());
    if (!email.isEmpty() && !validEmail(email)) {
        warn(QStringLiteral("El email no es correcto"));
        return;
    }
    dismissViewController(true);
}

void PVContactDetail::closeModalOnly() {
    // Must come before the dismissal: viewDidDisappear() calls tratarContacto(), which would
    // otherwise record the creation that is being cancelled.
    setModify(false);
    // What the user threw away is not offered again.
    TypedDrafts::forgetRow(draftKey());
    if (auto* owner = delegateContact_.get()) owner->cancelCreation();
    dismissViewController(true);
}

// Both ways of closing end here. After a cancelled creation tratarContacto() returns at once, and
// the list is still asked to refresh. The owner is held weakly, so it may be gone by now.
void PVContactDetail::viewDidDisappear(bool animated) {
    ZPDVGeneric::viewDidDisappear(animated);
    tratarContacto();
    // The list reads after the lane's writes: it shows what this one recorded.
    if (auto* owner = delegateContact_.get()) owner->refreshContacPersons();
}

void PVContactDetail::tratarContacto() {
    if (!isModify()) return;
    // Cleared before queueing, so a second disappearance does not record the same change twice.
    // The completion below sets it again if the write was refused.
    setModify(false);
    // Only what the user typed is kept: the other fields show what is stored when the sheet opens again.
    TypedDrafts::Fields typed;
    for (std::size_t slot = 0; slot < values_.size(); ++slot)
        typed.push_back(touched_.at(slot) ? values_.at(slot) : std::nullopt);
    // The draft is kept before the write is queued, so the typed text is already held if the write
    // is refused after the sheet has gone.
    TypedDrafts::keep(kDrafts, draftKey(), typed, draftRow());
    // The work captures copies and not the sheet, which may be destroyed before the lane gets to
    // it. The draft is marked as saved after write() returns; if write() throws, that line is not
    // reached and the draft stays.
    PointOfSaleWrites::queue(
        this, "del contacto",
        [key = pdvKey().toStdString(), isPdv = isPdv_, isNew = isNew_, contact = contact_, values = formValues(),
         draftKey = draftKey(), typed] {
            write(key, isPdv, isNew, contact, values);
            TypedDrafts::saved(kDrafts, draftKey, typed);
        },
        kNoGuardadoConservado,
        [this](bool written) {
            // Refused while the sheet is still there: what was typed stays, and the next leaving tries again.
            if (!written) setModify(true);
        });
}

// Creates the contact, or applies the form to the one stored, choosing the operation by its
// pending state. The two halves do the same for a point of sale and for a distributor. If an
// existing contact has disappeared since it was shown, the reading is empty, neither half finds an
// entity and nothing is written.
void PVContactDetail::write(const std::string& key, bool isPdv, bool isNew, const PVContactPerson& shown,
                            const PVContactPerson::Values& values) {
    // The contact as stored now: its pending state decides the step, not the state it had when it was shown.
    PVContactPerson contact = isNew ? PVContactPerson() : PVContactPerson::reread(shown);
    if (isPdv) {
        auto pdv = SUP_MIRVOPDV::findByPrimaryKey(key);
        auto attach = [&](SUP_MIRVOPDV_CONTACT_PERSON& c) {
            c.setBP_NUMBER(key);
            if (pdv) c.setPDV1(pdv);
        };
        if (isNew) {
            auto created = SUP_MIRVOPDV_CONTACT_PERSON::new_();
            created->setCP_NUMBER(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER(key));
            PVContactPerson(created).setValues(values);
            attach(*created);
            created->CREATE_PDV_CONTACT_PERSON();
        } else if (auto stored = contact.pdv()) {
            contact.setValues(values);
            attach(*stored);
            switch (
                PVContactRules::stepFor(stored->pending(), stored->replayPending(), static_cast<char>(stored->pendingChange()))) {
                case PVContactRules::Step::Recreate: {
                    // The number is copied before the pending creation is cancelled, because the
                    // fresh entity that replaces this one has to carry the same number.
                    const std::string number = stored->CP_NUMBER();
                    stored->cancelPending();
                    auto again = SUP_MIRVOPDV_CONTACT_PERSON::new_();
                    again->setCP_NUMBER(number);
                    PVContactPerson(again).setValues(values);
                    attach(*again);
                    again->CREATE_PDV_CONTACT_PERSON();
                    break;
                }
                case PVContactRules::Step::ReUpdate:
                    // Values and owner are set once more after the cancel, so the update carries
                    // the form's text whatever the cancel put back in the entity.
                    stored->cancelPending();
                    contact.setValues(values);
                    attach(*stored);
                    stored->UPDATE_PDV_CONTACT_PERSON();
                    break;
                case PVContactRules::Step::Update:
                    stored->UPDATE_PDV_CONTACT_PERSON();
                    break;
                // The rules ask for no operation, so the values set above stay in this entity
                // object and none is called.
                case PVContactRules::Step::Nothing:
                    break;
            }
        }
        return;
    }
    auto reseller = SUP_MIRVORESELLER::findByPrimaryKey(key);
    auto attach = [&](SUP_MIRVORESELLER_CONTACT_PERSON& c) {
        if (!reseller) return;
        c.setBP_NUMBER(reseller->RESLLER_NUM());
        c.setRESELLER1(reseller);
    };
    if (isNew) {
        auto created = SUP_MIRVORESELLER_CONTACT_PERSON::new_();
        // The number is chosen here, when the queued work runs, and not when the sheet opens, so
        // contacts stored in between are taken into account.
        created->setCP_NUMBER(FILE_LOCAL::newResellerNumber(key));
        PVContactPerson(created).setValues(values);
        attach(*created);
        created->RESELLER_CREATE_CPERSON();
    } else if (auto stored = contact.reseller()) {
        contact.setValues(values);
        attach(*stored);
        switch (PVContactRules::stepFor(stored->pending(), stored->replayPending(), static_cast<char>(stored->pendingChange()))) {
            case PVContactRules::Step::Recreate:
                // Unlike the point of sale's case, the same entity is used again after the cancel,
                // so its values and owner are set anew before it is created.
                stored->cancelPending();
                contact.setValues(values);
                attach(*stored);
                stored->RESELLER_CREATE_CPERSON();
                break;
            case PVContactRules::Step::ReUpdate:
                stored->cancelPending();
                contact.setValues(values);
                attach(*stored);
                stored->RESELLER_UPDATE_CPERSON();
                break;
            case PVContactRules::Step::Update:
                stored->RESELLER_UPDATE_CPERSON();
                break;
            case PVContactRules::Step::Nothing:
                break;
        }
    }
}

// --- Table -----------------------------------------------------------------------------------------------------

int PVContactDetail::numberOfSections(kit::TableView*) { return 1; }

int PVContactDetail::numberOfRowsInSection(kit::TableView*, int) { return rows::count(PVContactPerson::kRows); }

int PVContactDetail::heightForHeaderInSection(kit::TableView*, int) { return 0; }

// Builds an editable row with a text field or a read-only one with a detail label, depending on
// the user's rights. A row outside the list of fields gets a blank cell.
kit::TableViewCell* PVContactDetail::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    const int row = indexPath.row;
    const auto shown = rows::at(PVContactPerson::kRows, row);
    if (!shown) return new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    const bool editable = mayChange();
    // A cell is filled once, when it is made: a row takes back only its own cell, never another row's.
    const QString identifier = QStringLiteral("Cell%1%2").arg(row).arg(editable ? 'E' : 'V');
    if (kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(identifier)) return cell;
    auto* cell =
        new kit::TableViewCell(editable ? kit::TableViewCellStyle::Default : kit::TableViewCellStyle::Value1, identifier);
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    PVPanelCells::styleTitle(cell, rowTitle(*shown));
    const QString value = shownValue(*shown);
    if (!editable) {
        cell->detailTextLabel()->setText(value);
        return cell;
    }
    auto* field = new kit::TextField(cell->contentView());
    field->setGeometry(TableUtils::fieldInRow(QRect(120, 11, 330, 35), table->rowHeight()));
    field->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFont(ZColorSelector::fontForTextWithSize(18));
    field->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
    field->setText(value);
    // Ties the field to the column it is saved in, looked up by attribute name in the metadata of
    // the contact's own class.
    ColumnRules::bind(*field, contact_.metaData(), PVContactPerson::attribute(*shown));
    // The tag is how store(), showStored() and unsentTyped() get from a field to its row and back,
    // so it must stay the base plus the row.
    kit::ViewTag::set(field, kTagBase + row);
    field->setDelegate(this);
    field->show();
    return cell;
}
