/*
 * Lists the contact persons of a point of sale or a distributor, with buttons to add and delete.
 * The role given to the constructor fixes which kind is read, edited and sent. Reads fill
 * contactos_, which the table methods use directly, and each new model reloads the table in place.
 * Adding or selecting opens a form sheet with this panel as delegate; deleting changes the model
 * and the table at once and then reads again. When the panel has really left, a background worker
 * waits for queued writes and sends pending contacts.
 */
#include "app/pdvpanels/PVContact.h"

#include "app/common/ButtonTexts.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/RowOrder.h"
#include "app/common/StoredRowKey.h"
#include "app/common/ZLabel.h"
#include "app/pdvpanels/PVContactDetail.h"
#include "app/pdvpanels/PVContactRules.h"
#include "app/pdvpanels/PVGeneralDataSend.h"
#include "app/pdvpanels/PVPanelCells.h"
#include "app/pdvpanels/PVPanelImages.h"
#include "app/pdvpanels/PVPanelRights.h"
#include "kit/alert/AlertView.h"
#include "kit/controls/Button.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QLabel>

#include <array>

namespace {
namespace FILE_LOCAL {

// The add and delete buttons above the list of contacts.
enum class Section { Botones, Contactos };
// The order here is the order on screen: the buttons are section 0 and the contacts section 1.
// kContactos is derived from the array, so the row deletion follows if the order changes.
constexpr std::array kSections{Section::Botones, Section::Contactos};
constexpr int kContactos = rows::indexOf(kSections, Section::Contactos);

}  // namespace FILE_LOCAL
}  // namespace

PVContact::PVContact(kit::TableViewStyle style, const QString& pdvKey, const QString& bpRol, QObject* parent)
    : ZPDVGeneric(style, pdvKey, parent), isPdv_(bpRol == kZPDV) {
    contactos_.onShown([this](const std::vector<PVContactPerson>&) {
        loaded_ = true;
        if (isViewLoaded()) tableView()->reloadDataInPlace();
    });
    contactos_.followSynchronizations({"MIRVO"});
    // The form saves on the lane as it leaves: the list read after it shows what it saved.
    contactos_.readAfterWritesOn(PointOfSaleWrites::kLane);
    // Asked for last, when the handler and the lane rule are already in place. The result may come
    // before the view is loaded; the handler then just sets loaded_.
    loadContactPersons();
}

bool PVContact::mayChange() const {
    // Always the selected point of sale's rights, also for a distributor's contacts.
    const PVPanelRights rights = PVPanelRights::current();
    // The rights are fetched on each call and not kept, so a button built earlier and a later
    // press may get different answers.
    return !rights.soloConsulta && PVContactRules::mayChange(rights.tipologia, rights.teamLeader);
}

void PVContact::loadContactPersons() {
    // The key and the role are copied into the reader, which therefore does not touch the panel
    // while it runs.
    contactos_.load([key = pdvKey(), pdv = isPdv_] { return PVContactPerson::load(key, pdv); });
}

void PVContact::refreshContacPersons() { loadContactPersons(); }

void PVContact::cancelCreation() { setModify(false); }

void PVContact::viewDidLoad() {
    ZPDVGeneric::viewDidLoad();
    setTitle(kTitle);
    tableView()->setScrollEnabled(true);
    tableView()->setSeparatorColor(Qt::transparent);
}

void PVContact::viewWillDisappear(bool animated) {
    // Skipping the base class here does not hold back the sending, which hangs on
    // viewDidDisappear.
    if (masterCuadroMando()) return;
    ZPDVGeneric::viewWillDisappear(animated);
}

void PVContact::viewDidDisappear(bool animated) {
    ZPDVGeneric::viewDidDisappear(animated);
    // Covered by its own form sheet the panel has not left.
    if (presentedViewController()) return;
    sendInBackground();
}

void PVContact::sendInBackground() {
    // Copied so that the worker can finish without the panel.
    const QString key = pdvKey();
    const bool pdv = isPdv_;
    PackageDataWorker::start("de los contactos", [key, pdv] {
        // A contact the form saved as it left is on the lane still: it goes with this sending.
        PointOfSaleWrites::awaitQueued();
        // The check takes no key: a pending contact of another partner of the same kind also lets
        // the sending for this key go ahead.
        const bool pending = pdv ? !SUP_MIRVOPDV_CONTACT_PERSON::getPendingObjects().empty()
                                 : !SUP_MIRVORESELLER_CONTACT_PERSON::getPendingObjects().empty();
        MLOG_INFO("Contactos pendientes: %@", pending ? "si" : "no");
        if (!pending) return;
        PVGeneralDataSend::run(key, pdv ? PVGeneralDataSend::Partner::PointOfSale : PVGeneralDataSend::Partner::Distributor,
                               true);
    });
}

// --- Form ------------------------------------------------------------------------------------------------------

PVContactDetail* PVContact::present(PVContactPerson contact) {
    // An empty contact opens the form for a new one. The delegate, style and size are set before
    // the sheet is presented, so it opens complete.
    auto* form = new PVContactDetail(kit::TableViewStyle::Grouped, std::move(contact), pdvKey(), isPdv_);
    form->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    form->setDelegateContact(this);
    form->setPreferredContentSize(PVContactDetail::kSheetSize);
    presentViewController(form, true);
    return form;
}

PVContactDetail* PVContact::newContactDetail() {
    // Leaves delete mode before the form opens. The flag has to change along with the table: if it
    // stayed true, the next press on delete would flip it to false and the mode would not come on.
    if (enableEdit_) {
        enableEdit_ = false;
        setEditing(false, true);
    }
    return present({});
}

PVContactDetail* PVContact::showContactDetail(const PVContactPerson& contact) { return present(contact); }

void PVContact::editing() {
    // The button's enabled state dates from when its row was built, so the right is tested again
    // at the press.
    if (!mayChange()) {
        setEditing(false, true);
        return;
    }
    enableEdit_ = !enableEdit_;
    setEditing(enableEdit_, true);
}

// Returns false if nothing was removed, because the row is out of range or the contact has a
// change pending. Otherwise the row leaves the list and the result is true.
bool PVContact::deleteRow(int row) {
    auto& contactos = contactos_.model();
    if (row < 0 || row >= static_cast<int>(contactos.size())) return false;
    // The pending state is taken from a fresh read, since the copy in the list may be older. If
    // the reread finds no contact, neither the warning nor a delete operation applies, and the row
    // is simply dropped.
    const PVContactPerson fresh = PVContactPerson::reread(contactos.at(static_cast<std::size_t>(row)));
    if (fresh && !PVContactRules::mayDelete(fresh.entity()->pending())) {
        kit::AlertView(QStringLiteral("Advertencia"), kPending, nullptr, ButtonTexts::kAceptar).show();
        return false;
    }
    try {
        // Only the entity that is set is deleted, with the operation of its own kind. If the
        // operation throws, the error is logged and the row still goes; the read at the end then
        // shows what is stored.
        if (fresh.pdv()) fresh.pdv()->DELETE_PDV_CONTACT_PERSON();
        if (fresh.reseller()) fresh.reseller()->RESELLER_DELETE_CPERSON();
    } catch (const std::exception& e) {
        MLOG_INFO("Error al tratar de eliminar el contacto: %@", e.what());
    }
    // The model must shrink before the table is told, because the table takes its row count from
    // numberOfRowsInSection.
    contactos.erase(contactos.begin() + row);
    if (isViewLoaded()) {
        tableView()->deleteRowsAtIndexPaths({kit::IndexPath::forRow(row, FILE_LOCAL::kContactos)},
                                            kit::TableViewRowAnimation::Fade);
        tableView()->reloadData();
    }
    // A read asked for before the deletion would bring the row back.
    loadContactPersons();
    return true;
}

// --- Table -----------------------------------------------------------------------------------------------------

int PVContact::numberOfSections(kit::TableView*) { return rows::count(FILE_LOCAL::kSections); }

int PVContact::numberOfRowsInSection(kit::TableView*, int section) {
    const auto shown = rows::at(FILE_LOCAL::kSections, section);
    if (shown == FILE_LOCAL::Section::Botones) return 1;
    return shown == FILE_LOCAL::Section::Contactos ? static_cast<int>(contactos().size()) : 0;
}

int PVContact::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    return rows::at(FILE_LOCAL::kSections, indexPath.section) == FILE_LOCAL::Section::Botones ? 80 : 50;
}

int PVContact::heightForHeaderInSection(kit::TableView*, int section) {
    return rows::at(FILE_LOCAL::kSections, section) == FILE_LOCAL::Section::Contactos ? PVPanelCells::kHeaderHeight : 0;
}

QWidget* PVContact::viewForHeaderInSection(kit::TableView*, int section) {
    if (rows::at(FILE_LOCAL::kSections, section) != FILE_LOCAL::Section::Contactos) return nullptr;
    return PVPanelCells::flatHeader(QStringLiteral("Contactos"));
}

// Clears the row except for the cell's own labels and image view, then places two label and button
// pairs. With w = 700 the delete label starts at 430 and its button at 470, the add label at 505
// and its button at 550. Old widgets go through deleteLater, so a button is not destroyed while
// its own press is still being handled.
void PVContact::buildButtons(kit::TableViewCell* cell, int w) {
    // Placed from the row's right edge: built again whenever the table asks for the row at another width.
    for (QWidget* child : cell->contentView()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != cell->textLabel() && child != cell->detailTextLabel() && child != cell->imageView()) child->deleteLater();
    cell->setBackgroundColor(Qt::transparent);
    cell->setBackgroundView(new QWidget);
    const bool enabled = mayChange();
    // A widget added to a parent that is already visible stays hidden until show() is called,
    // hence the last call here and in `button`.
    auto label = [&](const QString& text, int x) {
        auto* l = new ZLabel(QRect(x, 30, 100, 50), cell->contentView());
        l->setText(text);
        l->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->changeFontSize(20);
        l->show();
    };
    auto button = [&](const QString& image, int x, const QString& name, std::function<void()> action) {
        auto* b = new kit::Button(kit::Button::Type::Custom, cell->contentView());
        // Inside the row: ten points above its top would be clipped by the table and miss a tap there.
        b->setGeometry(x, 0, 50, 50);
        b->setBackgroundImage(PVPanelImages::named(image));
        b->setObjectName(name);
        b->setEnabled(enabled);
        b->addTarget([action = std::move(action)](kit::Control*) { action(); }, kit::ControlEvent::TouchUpInside, this);
        b->show();
    };
    label(QStringLiteral("Eliminar"), w - 270);
    button(QStringLiteral("delete_contact.png"), w - 230, QStringLiteral("Eliminar"), [this] { editing(); });
    label(QStringLiteral("Añadir"), w - 195);
    button(QStringLiteral("new_contact.png"), w - 150, QStringLiteral("Añadir"), [this] { newContactDetail(); });
}

kit::TableViewCell* PVContact::cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) {
    if (rows::at(FILE_LOCAL::kSections, indexPath.section) == FILE_LOCAL::Section::Botones) {
        // The button row has its own reuse identifier, so its widgets do not turn up in a contact
        // row. A reused one is built again because the width or the rights may have changed.
        if (kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell0"))) {
            buildButtons(cell, table->width());
            return cell;
        }
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell0"));
        cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
        buildButtons(cell, table->width());
        return cell;
    }
    // Title and detail are both written on each pass, with an empty text for a missing e-mail, so
    // a reused cell keeps nothing of its former contact.
    kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell1"));
    if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell1"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const PVContactPerson& contact = contactos().at(static_cast<std::size_t>(indexPath.row));
    using Field = PVContactPerson::Field;
    PVPanelCells::styleTitle(cell, contact.value(Field::NameFirst).value_or(QString()) + QLatin1Char(' ') +
                                       contact.value(Field::NameLast).value_or(QString()));
    cell->detailTextLabel()->setText(contact.value(Field::Email).value_or(QString()));
    return cell;
}

// Identifies a row by its contact and not by its position, for example "100/7" for partner 100 and
// contact 7, so it stays the same row when others are added or removed above it. The button row
// and rows outside the list get an empty key.
kit::RowKey PVContact::keyForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (rows::at(FILE_LOCAL::kSections, indexPath.section) != FILE_LOCAL::Section::Contactos) return {};
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(contactos().size())) return {};
    const PVContactPerson& contact = contactos().at(static_cast<std::size_t>(indexPath.row));
    // A contact with no number yet has nothing to be known by.
    if (contact.cpNumber().isEmpty() || !contact.entity()) return {};
    return storedRowKey(contact.bpNumber() + QLatin1Char('/') + contact.cpNumber(), *contact.entity());
}

bool PVContact::canEditRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // The button row can't be edited, and without the right to change no contact row can either.
    return rows::at(FILE_LOCAL::kSections, indexPath.section) == FILE_LOCAL::Section::Contactos && mayChange();
}

void PVContact::commitEditingStyle(kit::TableView*, kit::TableViewCellEditingStyle style, const kit::IndexPath& indexPath) {
    if (style != kit::TableViewCellEditingStyle::Delete) return;
    if (rows::at(FILE_LOCAL::kSections, indexPath.section) != FILE_LOCAL::Section::Contactos) return;
    // The result is not needed: when a pending change prevents the deletion, deleteRow has already
    // shown the warning.
    deleteRow(indexPath.row);
}

void PVContact::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    if (rows::at(FILE_LOCAL::kSections, indexPath.section) != FILE_LOCAL::Section::Contactos) return;
    if (indexPath.row >= static_cast<int>(contactos().size())) return;
    // Opening a contact does not depend on mayChange() here. The form receives its own copy, so a
    // later read of the list does not alter what it holds.
    showContactDetail(contactos().at(static_cast<std::size_t>(indexPath.row)));
}
