#include "app/pdvpanels/PVContactPerson.h"

#include "app/common/OptionalText.h"
#include "app/pdvpanels/PVPanelCells.h"

#include "SUP_MIRVORESELLER.h"

namespace pvcontactperson_detail {

template <class C>
std::optional<QString> valueOf(const C& c, int row) {
    switch (row) {
        case 0:
            return optionalText(c.NAME_FIRST());
        case 1:
            return optionalText(c.NAME_LAST());
        case 2:
            return optionalText(c.CP_POSITION());
        case 3:
            return optionalText(c.EMAIL());
        case 4:
            return optionalText(c.TEL_NUMBER());
        case 5:
            return optionalText(c.MOB_NUMBER());
        default:
            return std::nullopt;
    }
}

template <class C>
void writeValues(C& c, const PVContactPerson::Values& v) {
    c.setTEL_NUMBER(v[4].toStdString());
    c.setNAME_FIRST(v[0].toStdString());
    c.setNAME_LAST(v[1].toStdString());
    c.setCP_POSITION(v[2].toStdString());
    c.setEMAIL(v[3].toStdString());
    c.setMOB_NUMBER(v[5].toStdString());
}

}  // namespace pvcontactperson_detail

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

std::optional<QString> PVContactPerson::value(int row) const {
    namespace detail = pvcontactperson_detail;
    if (pdv_) return detail::valueOf(*pdv_, row);
    if (reseller_) return detail::valueOf(*reseller_, row);
    return std::nullopt;
}

void PVContactPerson::setValues(const Values& values) {
    namespace detail = pvcontactperson_detail;
    if (pdv_) detail::writeValues(*pdv_, values);
    if (reseller_) detail::writeValues(*reseller_, values);
}

bool PVContactPerson::isPlaceholder() const {
    for (int row = 0; row < 6; ++row)
        if (value(row)) return false;
    return true;
}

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

PVContactPerson PVContactPerson::reread(const PVContactPerson& contact) {
    const std::string cp = contact.cpNumber().toStdString();
    const std::string bp = contact.bpNumber().toStdString();
    if (contact.isPdv()) return PVContactPerson(SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey(cp, bp));
    for (auto& row : SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER(bp))
        if (row->CP_NUMBER() == cp) return PVContactPerson(row);
    return {};
}
