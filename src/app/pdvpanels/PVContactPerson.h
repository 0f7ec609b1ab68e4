#pragma once
// A contact person of a point of sale or of a distributor: the two business objects carry the same attributes,
// and the contact screens read and write them through this one handle.
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVORESELLER_CONTACT_PERSON.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <string_view>

class PVContactPerson {
public:
    // The six form values in row order: first name, surname, position, e-mail, phone, mobile.
    using Values = std::array<QString, 6>;
    // The attribute each form row writes.
    static constexpr std::array<std::string_view, 6> kAttributes{"NAME_FIRST", "NAME_LAST",  "CP_POSITION",
                                                                 "EMAIL",      "TEL_NUMBER", "MOB_NUMBER"};

    PVContactPerson() = default;
    explicit PVContactPerson(std::shared_ptr<SUP_MIRVOPDV_CONTACT_PERSON> pdv) : pdv_(std::move(pdv)) {}
    explicit PVContactPerson(std::shared_ptr<SUP_MIRVORESELLER_CONTACT_PERSON> reseller) : reseller_(std::move(reseller)) {}

    explicit operator bool() const { return pdv_ || reseller_; }
    bool isPdv() const { return static_cast<bool>(pdv_); }
    mobile::ChangeableEntity* entity() const;
    // The metadata of the contact's class (a point of sale's when there is no contact yet).
    const mobile::ClassMetaData& metaData() const;
    const std::shared_ptr<SUP_MIRVOPDV_CONTACT_PERSON>& pdv() const { return pdv_; }
    const std::shared_ptr<SUP_MIRVORESELLER_CONTACT_PERSON>& reseller() const { return reseller_; }

    QString cpNumber() const;
    QString bpNumber() const;
    // The attribute of a form row (0 to 5), absent when not set.
    std::optional<QString> value(int row) const;
    void setValues(const Values& values);
    // Only the placeholder of an on-demand download: none of the six data attributes set.
    bool isPlaceholder() const;

    // The visible contacts of the partner, deleted ones left out (and, for a point of sale, placeholders).
    static std::vector<PVContactPerson> load(const QString& partner, bool isPdv);
    // Read again from the database, for a point of sale by its key, for a distributor among its contacts.
    static PVContactPerson reread(const PVContactPerson& contact);

private:
    std::shared_ptr<SUP_MIRVOPDV_CONTACT_PERSON> pdv_;
    std::shared_ptr<SUP_MIRVORESELLER_CONTACT_PERSON> reseller_;
};
