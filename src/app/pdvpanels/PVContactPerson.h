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
    // The six data attributes, in the form's row order.
    enum class Field { NameFirst, NameLast, Position, Email, Phone, Mobile };
    static constexpr int kFields = 6;
    static constexpr std::array<Field, kFields> kRows{Field::NameFirst, Field::NameLast, Field::Position,
                                                      Field::Email,     Field::Phone,    Field::Mobile};
    // The form's values, one a field.
    using Values = std::array<QString, kFields>;
    static std::size_t slot(Field field) { return static_cast<std::size_t>(field); }
    // The attribute a field writes.
    static std::string_view attribute(Field field);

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
    // The attribute of a field, absent when not set.
    std::optional<QString> value(Field field) const;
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
