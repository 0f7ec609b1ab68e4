/*
 * Lays a distributor's data out as table sections and lets the user edit one value, the e-mail, in
 * a text field laid over its row. What it shows comes from the model given at construction; a
 * later read reaches it only as an address through showEmail. Leaving the field only checks the
 * address; saving happens when the header disappears or its owner asks, through saveEmailIfEdited.
 * That method keeps a draft, queues the write and updates the field once the write has landed.
 * enCamino_, isModify_ and the value held by ReadField together decide whether there is anything
 * to send.
 */
#include "app/distributors/DSTRBDHeader.h"
#include "app/common/StoredRowKey.h"

#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPackage.h"
#include "SUP_MIRVORESELLER.h"
#include "app/common/ColumnRules.h"
#include "app/common/CustomFlatHeader.h"
#include "app/common/KeptEdit.h"
#include "app/common/OptionalText.h"
#include "app/common/PackageDataWorker.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/ReadField.h"
#include "app/common/RowOrder.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/distributors/DistributorRules.h"
#include "app/network/ZNetworkUtils.h"
#include "app/shell/AppServices.h"
#include "app/sync/ZSyncParameter.h"
#include "kit/alert/AlertView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

#include <exception>

DSTRBDHeader::DSTRBDHeader(kit::TableViewStyle style, const DistributorHeaderModel& shown, QObject* parent)
    : kit::TableViewController(style, parent),
      distKey_(shown.distKey),
      dist_(shown.dist),
      managerList_(shown.managers),
      stores_(shown.stores),
      mainAddress_(shown.mainAddress),
      savedEmail_(shown.email) {}

// Street type "CL" and street "Mayor" give "CL Mayor"; with either one missing the whole text is
// empty, not half an address.
QString DSTRBDHeader::addressText(const std::optional<std::string>& streetType, const std::optional<std::string>& street) {
    if (!streetType || !street) return {};
    return QStringLiteral("%1 %2").arg(QString::fromStdString(*streetType), QString::fromStdString(*street));
}

void DSTRBDHeader::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setBackgroundView(new QWidget);
    tableView()->setScrollEnabled(false);
    // The mail field has a fixed frame of its own, so eventFilter has to hear of each resize to
    // place it again.
    view()->installEventFilter(this);
}

// The last two sections exist only when they have rows, so a section number is not a Kind: without
// managers the store addresses are section 2, with them section 3. Whoever gets a section number
// has to look it up in this list.
std::vector<DSTRBDHeader::Kind> DSTRBDHeader::sectionKinds() const {
    std::vector<Kind> kinds{Kind::Identity, Kind::General};
    if (!managerList_.empty()) kinds.push_back(Kind::Managers);
    if (!stores_.empty()) kinds.push_back(Kind::StoreAddresses);
    return kinds;
}

int DSTRBDHeader::numberOfSections(kit::TableView*) { return static_cast<int>(sectionKinds().size()); }

int DSTRBDHeader::numberOfRowsInSection(kit::TableView*, int section) {
    const auto kinds = sectionKinds();
    if (section < 0 || section >= static_cast<int>(kinds.size())) return 0;
    switch (kinds[static_cast<std::size_t>(section)]) {
        case Kind::Identity:
            return rows::count(kIdentity);
        case Kind::General:
            return rows::count(kGeneralRows);
        case Kind::Managers:
            return static_cast<int>(managerList_.size());
        case Kind::StoreAddresses:
            return static_cast<int>(stores_.size());
    }
    return 0;
}

int DSTRBDHeader::heightForHeaderInSection(kit::TableView*, int) { return kHeaderHeight; }

QWidget* DSTRBDHeader::viewForHeaderInSection(kit::TableView*, int section) {
    const auto kinds = sectionKinds();
    if (section < 0 || section >= static_cast<int>(kinds.size())) return nullptr;
    auto* header = new CustomFlatHeader;
    QString title;
    switch (kinds[static_cast<std::size_t>(section)]) {
        case Kind::Identity:
            title = dist_ ? textOf(dist_->NAME()) : QString();
            break;
        case Kind::General:
            title = kGeneral;
            break;
        case Kind::Managers:
            title = kGestores;
            break;
        case Kind::StoreAddresses:
            title = kDirecciones;
            break;
    }
    // A narrow menu copy cannot hold "Información General del Distribuidor" on one line at a readable size.
    header->titleLabel()->setNumberOfLines(2);
    header->titleLabel()->setText(title);
    return header;
}

std::pair<QString, QString> DSTRBDHeader::rowTexts(const kit::IndexPath& indexPath) const {
    const auto kinds = sectionKinds();
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(kinds.size())) return {};
    // A negative row turns into a huge unsigned number here, so the single "row >= size" test of
    // the two list sections rejects it too.
    const auto row = static_cast<std::size_t>(indexPath.row);
    switch (kinds[static_cast<std::size_t>(indexPath.section)]) {
        case Kind::Identity: {
            const auto field = rows::at(kIdentity, indexPath.row);
            if (!field) return {};
            QString title;
            std::optional<std::string> value;
            switch (*field) {
                case Identity::Cif:
                    title = QStringLiteral("CIF");
                    if (dist_) value = dist_->TAXNUM();
                    break;
                case Identity::Codigo:
                    title = QStringLiteral("Código");
                    if (dist_) value = dist_->RESLLER_NUM();
                    break;
                case Identity::Localidad:
                    title = QStringLiteral("Localidad");
                    if (dist_) value = dist_->CITY();
                    break;
                case Identity::Tipo:
                    title = QStringLiteral("Tipo");
                    if (dist_) value = dist_->TYPE();
                    break;
            }
            return {title, textOf(value)};
        }
        case Kind::General: {
            const auto field = rows::at(kGeneralRows, indexPath.row);
            if (!field) return {};
            switch (*field) {
                case General::Direccion:
                    return {QStringLiteral("Dirección Principal"), mainAddress_};
                case General::Email:
                    // The field over the row shows the address.
                    return {QStringLiteral("Email"), QString()};
                case General::Telefono:
                    return {QStringLiteral("Teléfono"), dist_ ? textOf(dist_->TEL_NUMBER()) : QString()};
            }
            return {};
        }
        case Kind::Managers: {
            if (row >= managerList_.size()) return {};
            const auto& m = *managerList_[row];
            // Both names are needed: a manager with only a first name shows as "N/A".
            const QString title = (m.GC_FNAME() && m.GC_LNAME())
                                      ? QStringLiteral("%1 %2").arg(textOf(m.GC_FNAME()), textOf(m.GC_LNAME()))
                                      : QStringLiteral("N/A");
            return {title, textOf(m.IS_FROM_ZI1()) == QLatin1String("X") ? QStringLiteral("ZI1") : QString()};
        }
        case Kind::StoreAddresses:
            if (row >= stores_.size()) return {};
            return {QStringLiteral("Dirección nave"), addressText(stores_[row]->STREET_TYPE(), stores_[row]->STREET())};
    }
    return {};
}

kit::TableViewCell* DSTRBDHeader::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::None);
    const auto [title, value] = rowTexts(indexPath);
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForText());
    cell->textLabel()->setText(title);
    cell->detailTextLabel()->setFont(ZColorSelector::fontForTextWithSize(18));
    kit::setTextColor(cell->detailTextLabel(), Qt::black);
    cell->detailTextLabel()->setText(value);
    // The row's own value text is empty, so nothing lies under the field placed here.
    if (isEmailRow(indexPath)) {
        // The field is made once per header and moves to whichever cell shows the e-mail row.
        if (!resellerMail_) {
            resellerMail_ = new kit::TextField;
            // A save refused after the header had gone left the address typed: it is the user's edit again.
            auto draft = TypedDrafts::of(kDrafts, distKey_, this);
            // A kept draft wins over the address the previous header was saving. Both are looked
            // at only when the field is made, so takeEmailBeingSaved has to be called before the
            // e-mail row is first drawn.
            if (!draft) draft = replacedSave_;
            KeptEdit::show(*ReadField::of(resellerMail_), savedEmail_.value_or(QString()), draft);
            // A restored address counts as an edit although the user has not entered the field in
            // this header; without the flag the next disappearance would not send it again.
            if (draft) isModify_ = true;
            resellerMail_->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            resellerMail_->setFont(ZColorSelector::fontForTextWithSize(18));
            resellerMail_->setKeyboardType(kit::TextField::KeyboardType::ASCIICapable);
            ColumnRules::bind(*resellerMail_, SUP_MIRVORESELLER::metaData(), "EMAIL");
            resellerMail_->setDelegate(this);
        }
        // The cell becomes the field's Qt parent, so a cell destroyed while it still holds the
        // field takes it along. resellerMail_ is a QPointer and then reads null, which the other
        // methods test before using it.
        resellerMail_->setParent(cell);
        placeMailField();
        // Qt hides a widget when its parent changes, so the field has to be shown again after each
        // move.
        resellerMail_->show();
    }
    return cell;
}

void DSTRBDHeader::placeMailField() {
    if (!resellerMail_) return;
    // In the narrow column the field starts after its title, so the address is never drawn over "Email".
    const int afterTitle = 20 + QFontMetrics(ZColorSelector::fontForTextWithSize(18)).horizontalAdvance(QStringLiteral("Email"));
    // and ends inside the row of a menu copy narrower than the column.
    const int end = std::min(310, view()->width() - 10);
    // A view 305 wide ends the field at min(310, 295) = 295; at exactly 320 it ends at 310. From
    // 321 on the fixed frame applies, starting at 200 whatever the width of the title.
    const QRect frame = view()->width() > 320 ? QRect(200, 12, 450, 48) : QRect(afterTitle, 12, end - afterTitle, 48);
    resellerMail_->setGeometry(TableUtils::fieldInRow(frame, tableView()->rowHeight()));
}

bool DSTRBDHeader::eventFilter(QObject* watched, QEvent* event) {
    // The resize is only observed: the base class still gets the event and decides whether it goes
    // on.
    if (watched == view() && event->type() == QEvent::Resize) placeMailField();
    return kit::TableViewController::eventFilter(watched, event);
}

bool DSTRBDHeader::isEmailRow(const kit::IndexPath& indexPath) const {
    // The section is matched through sectionKinds and the row through kGeneralRows, so moving the
    // e-mail row in that array moves the field with it.
    return rows::at(sectionKinds(), indexPath.section) == Kind::General &&
           rows::at(kGeneralRows, indexPath.row) == General::Email;
}

void DSTRBDHeader::didSelectRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    // A tap anywhere on the row, its title included, puts the cursor in the field. Other rows do
    // nothing.
    if (isEmailRow(indexPath) && resellerMail_) resellerMail_->becomeFirstResponder();
}

// Set on entering the field, not on typing, and not cleared again in this class. Whether the text
// really differs is therefore left to the comparison in saveEmailIfEdited.
void DSTRBDHeader::textFieldDidBeginEditing(kit::TextField*) { isModify_ = true; }

void DSTRBDHeader::textFieldDidEndEditing(kit::TextField* field) {
    // An invalid address is reported but stays in the field and does not stop the user from
    // leaving. The callback runs after the alert has been asked for, valid or not, because the
    // owner may be waiting with a redraw.
    if (!DistributorRules::validEmail(field->text())) kit::AlertView(kError, kEmailInvalido, nullptr, kAceptar).show();
    if (onEmailLeft_) onEmailLeft_();
}

void DSTRBDHeader::showEmail(const std::optional<QString>& email) {
    if (resellerMail_) ReadField::of(resellerMail_)->show(email.value_or(QString()));
}

void DSTRBDHeader::viewDidDisappear(bool animated) {
    kit::TableViewController::viewDidDisappear(animated);
    saveEmailIfEdited();
}

// May be called several times for one edit: by the header's own disappearance, by the owner's, and
// before the owner replaces the header or changes distributor. Without a field, which exists only
// once the e-mail row has been drawn, or without a distributor there is nothing to save.
void DSTRBDHeader::saveEmailIfEdited() {
    if (!resellerMail_ || !dist_) return;
    // An invalid, untouched or unchanged address sends nothing; the stored one stays. Unchanged is against what was
    // read last: a field only looked into while a synchronization brought another address writes nothing back.
    const auto email = DistributorRules::emailToSave(ReadField::of(resellerMail_)->read(), resellerMail_->text(), isModify_);
    // The same address is not queued twice while its save is on its way; a different one typed
    // meanwhile goes through and takes its place in enCamino_.
    if (!email || email == enCamino_) return;
    enCamino_ = email;
    // The draft is kept before the write is queued, so a refusal leaves the address on hand for a
    // header opened later. The job drops it only after actualizarEmail has returned; an exception
    // skips that step.
    TypedDrafts::keep(kDrafts, distKey_, *email,
                      storedRowByKey(SUP_MIRVOPackage::metaData(), SUP_MIRVORESELLER::metaData(), {{"RESLLER_NUM", distKey_}}));
    // The save carries on when the header goes.
    PointOfSaleWrites::queue(
        this, "del correo del distribuidor",
        [key = distKey_, value = *email] {
            // Key and address were copied into the job, which touches no member of the header and
            // can therefore run after the header has been destroyed.
            actualizarEmail(key, value);
            TypedDrafts::saved(kDrafts, key, value);
        },
        kEmailBloqueado,
        [this, value = *email](bool written) {
            // Cleared after a refusal too. Otherwise the test against enCamino_ would keep the
            // same address from being queued at the next leaving.
            enCamino_.reset();
            if (!written) return;
            // From here savedEmail and the value held by ReadField agree with what was written, so
            // a further call with the same text finds no change.
            savedEmail_ = value;
            // What is saved is what the field now stands for; while the user is still in it, their text is that
            // already.
            if (resellerMail_ && !resellerMail_->isEditing()) ReadField::of(resellerMail_)->show(value);
            if (onEmailSaved_) onEmailSaved_(value);
        });
}

void DSTRBDHeader::actualizarEmail(const QString& distKey, const QString& email) {
    auto dist = SUP_MIRVORESELLER::findByPrimaryKey(distKey.toStdString());
    if (!dist) return;
    dist->setEMAIL(email.toStdString());
    // The operation and its submission run between beginDurableUnit and finish. An exception from
    // either one leaves before finish and reaches the caller, so neither the sending below nor the
    // removal of the draft takes place.
    auto unit = SUP_MIRVOMIRVODB::beginDurableUnit();
    dist->RESELLER_UPDATE_EMAIL();
    dist->submitPending();
    unit.finish();
    // Offline the method still returns normally: a landed save means the change is recorded on the
    // device, not that it has been sent.
    if (!AppServices::shared().connected() || !ZNetworkUtils::checkNetwork()) return;
    // The sending does not hold the lane's next saves.
    PackageDataWorker::start("del envío del correo del distribuidor", [] {
        // By now the save has succeeded, so a failed sending is only logged here. It does not
        // reach the queued job, and the user is not told that the save was refused.
        try {
            ZSyncParameter::sincronizarCambios();
        } catch (const std::exception& e) {
            MLOG_ERROR("Excepcion %@", e.what());
        }
    });
}
