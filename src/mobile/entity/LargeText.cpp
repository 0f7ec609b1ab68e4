/*
 * Reads one text column of an entity's pending row on first use and caches it, null included,
 * until `forget` is called. `setValue` writes the row first and the cache last, so a failed write
 * leaves the cached text as it was. The owner is held by reference and must outlive this object.
 */
#include "mobile/entity/LargeText.h"

#include "mobile/entity/ChangeableEntity.h"
#include "mobile/meta/SqlRules.h"

namespace mobile {

LargeText::LargeText(ChangeableEntity& owner, int attribute, int lengthAttribute)
    : owner_(owner), attribute_(attribute), lengthAttribute_(lengthAttribute) {}

const std::string& LargeText::table() const { return owner_.metaData().table(); }
const std::string& LargeText::column() const { return owner_.metaData().attribute(attribute_).column(); }
const std::string& LargeText::attributeName() const { return owner_.metaData().attribute(attribute_).name(); }

void LargeText::load() {
    if (loaded_) return;
    loaded_ = true;
    text_.reset();
    // Only a stored pending version carries a text; the length says whether there is one at all.
    if (owner_.isNew() || !owner_.pending()) return;
    // An index below 0 means there is no length column, and the query has to find out.
    if (lengthAttribute_ >= 0 && owner_.valueAt(lengthAttribute_).asLong() == 0) return;
    const auto& m = owner_.metaData();
    const Database::ReadInFlight reading(*owner_.database());
    auto s = owner_.database()->reader().prepare("SELECT " + sqlrules::quote(column()) + " FROM " + sqlrules::quote(m.table()) +
                                                 " WHERE " + sqlrules::quote(m.attribute(m.keys().front()).column()) +
                                                 " = ? AND \"pending\" = 1");
    s.bind(1, owner_.keyValue());
    if (s.step() && !s.isNull(0)) text_ = s.text(0);
}

bool LargeText::isNull() {
    load();
    return !text_.has_value();
}

std::optional<std::string> LargeText::value() {
    load();
    return text_;
}

void LargeText::setValue(std::optional<std::string> text) {
    const auto& m = owner_.metaData();
    // Counted in bytes, not characters; null and an empty text both give 0.
    const std::int64_t length = text ? static_cast<std::int64_t>(text->size()) : 0;
    if (!owner_.isNew() && owner_.pending()) {
        Transaction tx(owner_.database(), Transaction::Inner::Savepoints, Transaction::Nested::Joined);  // one write
        // Text and length go in one statement, so that neither is stored without the other.
        std::string sql = "UPDATE " + sqlrules::quote(m.table()) + " SET " + sqlrules::quote(column()) + " = ?";
        if (lengthAttribute_ >= 0) sql += ", " + sqlrules::quote(m.attribute(lengthAttribute_).column()) + " = ?";
        sql += " WHERE " + sqlrules::quote(m.attribute(m.keys().front()).column()) + " = ? AND \"pending\" = 1";
        auto s = owner_.database()->writer().prepare(sql);
        // Placeholders follow the SQL: with a length column the text is 1, the length 2 and the
        // key 3; without one the key is 2.
        int p = 1;
        s.bind(p++, text ? Value(*text) : Value());
        if (lengthAttribute_ >= 0) s.bindInt64(p++, length);
        s.bind(p, owner_.keyValue());
        s.run();
        tx.commit();
    }
    if (lengthAttribute_ >= 0) owner_.setSystem(lengthAttribute_, length);
    assume(std::move(text));
}

}  // namespace mobile
