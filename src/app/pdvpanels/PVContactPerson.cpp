/*
 * Gives the contact of a point of sale and that of a distributor one common face, so the form and
 * the list need not know which stored class is behind it. A contact wraps an entity of one class
 * or the other, or none, and each method picks the one that is set. load() fetches an owner's
 * contacts and reread() fetches one again by its numbers. Setting values changes the wrapped
 * entity alone; the caller then runs the create or update operation.
 */
#include "app/pdvpanels/PVContactPerson.h"

#include "app/common/OptionalText.h"
#include "app/pdvpanels/PVPanelCells.h"

#include "SUP_MIRVORESELLER.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

using Field = PVContactPerson::Field;

// One template serves both classes because their accessors have the same names. An absent column
// gives no value, which isPlaceholder() relies on.
template <class C>
std::optional<QString> valueOf(const C& c, Field field) {
    switch (field) {
        case Field::NameFirst:
            return optionalText(c.NAME_FIRST());
        case Field::NameLast:
            return optionalText(c.NAME_LAST());
        case Field::Position:
            return optionalText(c.CP_POSITION());
        case Field::Email:
            return optionalText(c.EMAIL());
        case Field::Phone:
            return optionalText(c.TEL_NUMBER());
        case Field::Mobile:
            return optionalText(c.MOB_NUMBER());
    }
    return std::nullopt;
}

// Overwrites all six columns, empty texts included, so the caller must pass the complete set and
// not just what changed.
template <class C>
void writeValues(C& c, const PVContactPerson::Values& v) {
    auto text = [&v](Field field) { return v[PVContactPerson::slot(field)].toStdString(); };
    c.setTEL_NUMBER(text(Field::Phone));
    c.setNAME_FIRST(text(Field::NameFirst));
    c.setNAME_LAST(text(Field::NameLast));
    c.setCP_POSITION(text(Field::Position));
    c.setEMAIL(text(Field::Email));
    c.setMOB_NUMBER(text(Field::Mobile));
}

}  // namespace FILE_LOCAL
}  // namespace

// These names must match the columns that valueOf() and writeValues() use, or a field would be
// bound to the rules of another column.
std::string_view PVContactPerson::attribute(Field field) {
    switch (field) {
        case Field::NameFirst:
            return "NAME_FIRST";
        case Field::NameLast:
            return "NAME_LAST";
        case Field::Position:
            return "CP_POSITION";
        case Field::Email:
            return "EMAIL";
        case Field::Phone:
            return "TEL_NUMBER";
        case Field::Mobile:
            return "MOB_NUMBER";
    }
    return {};
}

// An empty contact, such as one being created, answers with the point of sale's class.
const mobile::ClassMetaData& PVContactPerson::metaData() const {
    if (reseller_) return SUP_MIRVORESELLER_CONTACT_PERSON::metaData();
    return SUP_MIRVOPDV_CONTACT_PERSON::metaData();
}

mobile::ChangeableEntity* PVContactPerson::entity() const {
    if (pdv_) return pdv_.get();
    return reseller_.get();
}

QString PVContactPerson::cpNumber() const {
    if (pdv_) return QString::fromStdString(pdv_->CP_NUMBER());
    return reseller_ ? QString::fromStdString(reseller_->CP_NUMBER()) : QString();
}

QString PVContactPerson::bpNumber() const {
    if (pdv_) return QString::fromStdString(pdv_->BP_NUMBER());
    return reseller_ ? QString::fromStdString(reseller_->BP_NUMBER()) : QString();
}

std::optional<QString> PVContactPerson::value(Field field) const {
    if (pdv_) return FILE_LOCAL::valueOf(*pdv_, field);
    if (reseller_) return FILE_LOCAL::valueOf(*reseller_, field);
    return std::nullopt;
}

// The entity is reached through its pointer, so a temporary wrapper is enough to fill an entity
// that the caller holds.
void PVContactPerson::setValues(const Values& values) {
    if (pdv_) FILE_LOCAL::writeValues(*pdv_, values);
    if (reseller_) FILE_LOCAL::writeValues(*reseller_, values);
}

// True when none of the form's fields has a value; an empty contact counts as one too.
bool PVContactPerson::isPlaceholder() const {
    return std::none_of(kRows.begin(), kRows.end(), [this](Field field) { return value(field).has_value(); });
}

// Lists the owner's contacts without the deleted ones. Rows with no value in any field are left
// out for a point of sale but kept for a distributor. An unknown distributor gives an empty list.
std::vector<PVContactPerson> PVContactPerson::load(const QString& partner, bool isPdv) {
    std::vector<PVContactPerson> out;
    if (isPdv) {
        for (auto& row : SUP_MIRVOPDV_CONTACT_PERSON::findByBP_NUMBER(partner.toStdString())) {
            PVContactPerson contact(row);
            if (!row->isDeleted() && !contact.isPlaceholder()) out.push_back(contact);
        }
        return out;
    }
    if (auto reseller = SUP_MIRVORESELLER::findByPrimaryKey(partner.toStdString()))
        for (auto& row : reseller->RESELLERCONTACTPERSONs())
            if (!row->isDeleted()) out.emplace_back(row);
    return out;
}

// Looks the contact up again by its two numbers and returns a new wrapper, leaving the one passed
// in unchanged. The result is empty when the row is gone, which the form takes as the sign to
// close.
PVContactPerson PVContactPerson::reread(const PVContactPerson& contact) {
    const std::string cp = contact.cpNumber().toStdString();
    const std::string bp = contact.bpNumber().toStdString();
    if (contact.isPdv()) return PVContactPerson(SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey(cp, bp));
    // A distributor's contact is found by going through its owner's contacts and comparing the
    // contact number, since that number is matched within one owner.
    for (auto& row : SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER(bp))
        if (row->CP_NUMBER() == cp) return PVContactPerson(row);
    return {};
}
