/*
 * Maps objects to table rows through their metadata: one row is loaded, inserted, updated or
 * deleted by key, and parents and children are linked. The new and dirty flags decide what `save`
 * does, and the writes here change the flags after their commit, so a failed write leaves them as
 * they were. Child lists are cached with strong pointers and parents with weak ones, so the two
 * don't keep each other alive. A parent reference also has a foreign key and a valid flag among
 * the object's values, and these must change together with the cached parent.
 */
#include "mobile/entity/LocalEntity.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/entity/Finder.h"
#include "mobile/entity/RowBinding.h"

#include <algorithm>

namespace mobile {

LocalEntity::LocalEntity(const EntityMetaData& meta, std::shared_ptr<Database> db, ValuePlace place)
    : Structure(meta, place, place.forRow ? &meta.unreadAttributes() : nullptr), db_(std::move(db)) {
    if (!db_) throw PersistenceError(errc::kDatabaseMissing, "an entity needs its package database", {meta.className()});
}

void LocalEntity::makeRelationshipSlots() {
    // Slots start without a list, which is not the same as a loaded list that is empty.
    if (!slots_) slots_ = std::make_unique<RelationshipSlot[]>(metaData().relationships().size());
}

std::optional<EntityList>& LocalEntity::listSlot(int rel) {
    makeRelationshipSlots();
    return slots_[static_cast<std::size_t>(rel)].list;
}

std::weak_ptr<LocalEntity>& LocalEntity::parentSlot(int rel) {
    makeRelationshipSlots();
    return slots_[static_cast<std::size_t>(rel)].parent;
}

// A changed key makes the object new, so that `save` inserts under that key; an update would
// search by the new key, as the old one isn't kept.
void LocalEntity::markChanged(const AttributeMetaData& attribute) {
    if (attribute.isKey())
        setIsNew(true);
    else
        setIsDirty(true);
}

std::vector<Value> LocalEntity::keyValues() const {
    std::vector<Value> out;
    for (int i : metaData().keys()) out.push_back(valueAt(i));
    return out;
}

const Value& LocalEntity::keyValue() const {
    static const Value kNone;
    // A class without keys gives a shared null, static so that the reference stays good; one with
    // several keys gives the first.
    return metaData().keys().empty() ? kNone : valueAt(metaData().keys().front());
}

// Joined by commas in key order: keys 12 and 7 give "12,7".
std::string LocalEntity::keyText() const {
    std::string out;
    for (std::size_t k = 0; k < metaData().keys().size(); ++k) {
        if (k) out += ',';
        out += valueAt(metaData().keys()[k]).toText();
    }
    return out;
}

void LocalEntity::loadRow(const Statement& row) {
    // Read once: the values written below could otherwise be taken to change them.
    const auto& columns = metaData().readColumns();
    const EntityMetaData::ReadColumn* const plan = columns.data();
    const AttributeMetaData* const attributes = metaData().attributes().data();
    Value* const values = values_.data();
    const int count = static_cast<int>(columns.size());
    // Statement column c lands where the plan says: if plan[0].value is 4, the first column fills
    // values[4]. A select in another order would fill the wrong attributes.
    for (int c = 0; c < count; ++c) row.readInto(c, plan[c].base, attributes[plan[c].value].dataType(), values[plan[c].value]);
    setIsNew(false);
    setIsDirty(false);
    setIsDeleted(false);
}

// Fills just what is still 0 or empty, so a key already given stays: a parent that got one in
// `setParentObject` keeps it through `insertRow`.
void LocalEntity::fillGeneratedKeys() {
    for (const auto& a : metaData().attributes()) {
        auto& v = values_[static_cast<std::size_t>(a.index())];
        switch (a.generationScheme()) {
            case 1:
                if (v.asLong() == 0) v = db_->generateServerId();
                break;
            case 2:
                if (v.asLong() == 0) v = db_->generateLocalId();
                break;
            case 3:
                if (v.string().empty()) v = Database::generateGuid();
                break;
            default:
                break;
        }
    }
}

// One write each (and a key reservation): no savepoint of their own inside another transaction.
void LocalEntity::insertRow() {
    // Opened before the keys are generated, so that the reservation and the insert belong to one
    // transaction.
    Transaction tx(db_, Transaction::Inner::Savepoints, Transaction::Nested::Joined);
    fillGeneratedKeys();
    auto s = db_->writer().prepare(metaData().sql().insert);
    rowbinding::bindAttributes(s, metaData(), values_, metaData().storedAttributes(), 1);
    s.run();
    tx.commit();
    setIsNew(false);
    setIsDirty(false);
}

void LocalEntity::updateRow() {
    if (metaData().sql().updateByKey.empty()) return;  // nothing but the key is stored
    Transaction tx(db_, Transaction::Inner::Savepoints, Transaction::Nested::Joined);
    auto s = db_->writer().prepare(metaData().sql().updateByKey);
    // The key placeholders follow the updated attributes: with five of those, the key starts at 6.
    int next = rowbinding::bindAttributes(s, metaData(), values_, metaData().updatedAttributes(), 1);
    rowbinding::bindAttributes(s, metaData(), values_, metaData().keys(), next);
    s.run();
    tx.commit();
    setIsDirty(false);
}

// New wins over dirty, as a new object has no row to update; an object that is neither writes
// nothing.
void LocalEntity::save() {
    if (isNew())
        insertRow();
    else if (isDirty())
        updateRow();
}

void LocalEntity::refresh() {
    // A new object has no row to reload; callers refresh "the row found, else a new object" alike.
    if (isNew()) return;
    bool found = false;
    Finder::run(*db_, metaData().sql().findByKey, keyValues(), 0, 1, [&](const Statement& row) {
        loadRow(row);
        found = true;
    });
    if (!found) throw ObjectNotFoundError(metaData().name(), keyText());
    // Cached lists and parents may no longer match the row just read.
    clearRelationshipObjects();
}

void LocalEntity::delete_() {
    if (isNew()) throw PersistenceError(errc::kDeleteNonExistent, "attempt to delete non-existent row", {});
    Transaction tx(db_, Transaction::Inner::Savepoints, Transaction::Nested::Joined);
    auto s = db_->writer().prepare(metaData().sql().deleteByKey);
    rowbinding::bindAttributes(s, metaData(), values_, metaData().keys(), 1);
    s.run();
    tx.commit();
    setIsDeleted(true);
    // Neither new nor dirty, so a later `save` doesn't try to update the removed row.
    setIsDirty(false);
}

// Empties the slots without making them. With the valid flag false, `parentObject` goes back to
// the foreign key on its next call.
void LocalEntity::clearRelationshipObjects() {
    for (std::size_t r = 0; r < metaData().relationships().size(); ++r) {
        if (slots_) {
            slots_[r].list.reset();
            slots_[r].parent.reset();
        }
        const auto& rel = metaData().relationships()[r];
        if (!rel.isList) values_[static_cast<std::size_t>(rel.valid)] = false;
    }
}

// The index returned counts in the child's relationships, not in this class's, so it must not be
// used with this object's slots.
std::pair<const EntityMetaData*, int> LocalEntity::childSide(int rel) const {
    const auto& r = metaData().relationships()[static_cast<std::size_t>(rel)];
    const EntityMetaData* child = db_->package().entity(r.target);
    if (!child) throw PersistenceError(errc::kUnrecognizedRequest, "child class is not registered", {r.target});
    const int childRel = child->relationshipIndex(r.inverseAttribute);
    if (childRel < 0)
        throw PersistenceError(errc::kUnrecognizedRequest, "child has no such parent reference", {r.inverseAttribute});
    return {child, childRel};
}

// The list goes into its slot before the children are linked. Passing true for `attached` keeps
// `setParentObject` from marking this object dirty and from joining each child to the list again.
const EntityList& LocalEntity::holdChildren(int rel, int childRel, EntityList list) {
    auto& slot = listSlot(rel);
    slot = std::move(list);
    auto me = self();
    for (auto& c : *slot) c->setParentObject(childRel, me, true);
    return *slot;
}

const EntityList& LocalEntity::childList(int rel) {
    if (auto& slot = listSlot(rel)) return *slot;
    const auto [child, childRel] = childSide(rel);
    EntityList list;
    // A new object has no stored children: it gets an empty list without a query, and that list
    // counts as loaded from then on.
    if (!isNew()) {
        const auto& r = metaData().relationships()[static_cast<std::size_t>(rel)];
        list = Finder::listEntities(db_, *child, child->sql().children[static_cast<std::size_t>(childRel)].byParent, {keyValue()},
                                    Finder::factoryFor(db_, r.target));
    }
    return holdChildren(rel, childRel, std::move(list));
}

bool LocalEntity::adoptChildList(int rel, EntityList children) {
    if (childListLoaded(rel)) return false;
    const auto [child, childRel] = childSide(rel);
    // Built the way `setParentObject` builds the foreign key, so that the two compare alike. For a
    // new object it is null, which refuses a list with children, while an empty list is still
    // taken.
    const Value key = isNew() || keyValue().isNull() ? Value() : Value(keyValue().asLong());
    const auto& back = child->relationships()[static_cast<std::size_t>(childRel)];
    // The whole list is checked before a child is linked, so a refusal leaves the children
    // unchanged.
    for (const auto& c : children)
        if (!c || &c->metaData() != child || c->database() != db_ || key.isNull() || c->valueAt(back.foreignKey) != key)
            return false;
    holdChildren(rel, childRel, std::move(children));
    return true;
}

// Looks without making the slots. A negative `rel` becomes a huge unsigned number and gives false
// as well.
bool LocalEntity::childListLoaded(int rel) const {
    return slots_ && static_cast<std::size_t>(rel) < metaData().relationships().size() &&
           slots_[static_cast<std::size_t>(rel)].list.has_value();
}

// Takes the list as it is: unlike `holdChildren`, it doesn't point the children back to this
// object.
void LocalEntity::setChildList(int rel, EntityList list) { listSlot(rel) = std::move(list); }

std::shared_ptr<LocalEntity> LocalEntity::parentObject(int rel) {
    const auto& r = metaData().relationships()[static_cast<std::size_t>(rel)];
    auto& held = parentSlot(rel);
    const Value& fk = valueAt(r.foreignKey);
    // While the flag is false the held parent is passed over, even if alive. A true flag with a
    // null foreign key means there is no parent, and no query is needed.
    if (valueAt(r.valid).asBool()) {
        if (auto p = held.lock()) return p;
        if (fk.isNull()) return nullptr;
        // The held parent is gone (never owned): look it up again below.
    }
    std::shared_ptr<LocalEntity> parent;
    if (!fk.isNull()) {
        const EntityMetaData* pm = db_->package().entity(r.target);
        if (!pm) throw PersistenceError(errc::kUnrecognizedRequest, "parent class is not registered", {r.target});
        parent = Finder::findEntity(db_, *pm, {fk}, Finder::factoryFor(db_, r.target));
    }
    // Held weakly: unless the caller or another owner keeps the parent, the next call looks it up
    // again.
    held = parent;
    values_[static_cast<std::size_t>(r.valid)] = true;
    return parent;
}

void LocalEntity::setParentObject(int rel, const std::shared_ptr<LocalEntity>& parent, bool attached) {
    const auto& r = metaData().relationships()[static_cast<std::size_t>(rel)];
    // A parent not stored yet takes its generated key now (its insert keeps it): children linked and
    // stored before it would otherwise hold no key and never reach it.
    if (parent && parent->isNew()) parent->fillGeneratedKeys();
    auto& held = parentSlot(rel);
    auto current = held.lock();
    // Replacing a live parent, by another or by null, is a change to this row.
    if (current && parent != current) setIsDirty(true);
    if (parent) {
        if (!attached) parent->setIsDirty(true);
        // A null key stays null instead of passing through `asLong`.
        setValueAt(r.foreignKey, parent->keyValue().isNull() ? Value() : Value(parent->keyValue().asLong()));
        if (!r.copyTo.empty()) {
            int from = parent->metaData().attributeIndex(r.copyFrom);
            int to = metaData().attributeIndex(r.copyTo);
            // Skipped when either class lacks the named attribute (index below 0).
            if (from >= 0 && to >= 0) values_[static_cast<std::size_t>(to)] = parent->valueAt(from);
        }
    } else {
        setValueAt(r.foreignKey, Value());
    }
    held = parent;
    // Set for a null parent too, so that `parentObject` answers null without a lookup.
    values_[static_cast<std::size_t>(r.valid)] = true;
    if (parent && !attached) {
        // The child joins the parent's list, so that the parent's save reaches it.
        int prel = parent->metaData().relationshipIndex(r.inverseAttribute);
        if (prel >= 0) {
            auto me = self();
            EntityList list = parent->childList(prel);
            // The parent's list may have been read from the database just now and hold another
            // copy of this child. That copy is replaced, so that the parent saves this object and
            // not both: stored children 5 and 7 with this object as 7 become 5 and this object.
            // New objects match by identity alone.
            auto same = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<LocalEntity>& e) {
                return e == me || (!isNew() && !e->isNew() && e->keyValues() == keyValues());
            });
            if (same == list.end())
                list.push_back(me);
            else
                *same = me;
            parent->setChildList(prel, std::move(list));
        }
    }
}

// Walks lists already loaded and starts no query; without slots the loop ends at once.
EntityList LocalEntity::loadedCascadeChildren() const {
    EntityList out;
    for (std::size_t r = 0; slots_ && r < metaData().relationships().size(); ++r) {
        const auto& rel = metaData().relationships()[r];
        if (!rel.isList || !rel.cascades() || !slots_[r].list) continue;
        for (const auto& c : *slots_[r].list)
            if (c) out.push_back(c);
    }
    return out;
}

ObjectValue LocalEntity::getAttributeObject(std::int32_t id, bool load) {
    const AttributeMetaData* a = metaData().attributeById(id);
    // The id leads to an attribute and its name to the relationship; an unknown id or a plain
    // attribute gives -1 and throws.
    int rel = a ? metaData().relationshipIndex(a->name()) : -1;
    if (rel < 0) throw UnrecognizedRequestError(metaData().className(), "getAttributeObject " + std::to_string(id));
    const auto& r = metaData().relationships()[static_cast<std::size_t>(rel)];
    if (r.isList) {
        if (load) return childList(rel);
        // A loaded list comes back even when empty; one not loaded gives monostate.
        if (const auto& list = listSlot(rel)) return *list;
        return std::monostate{};
    }
    // Without `load`, a parent is found just while something else keeps it alive.
    auto p = load ? parentObject(rel) : parentSlot(rel).lock();
    if (!p) return std::monostate{};
    return p;
}

void LocalEntity::setAttributeObject(std::int32_t id, ObjectValue value) {
    const AttributeMetaData* a = metaData().attributeById(id);
    int rel = a ? metaData().relationshipIndex(a->name()) : -1;
    if (rel < 0) throw UnrecognizedRequestError(metaData().className(), "setAttributeObject " + std::to_string(id));
    const auto& r = metaData().relationships()[static_cast<std::size_t>(rel)];
    if (r.isList) {
        // A value that isn't a list drops the cached one, so the next `childList` reads it again;
        // the stored children aren't touched.
        if (auto* l = std::get_if<EntityList>(&value))
            setChildList(rel, *l);
        else
            listSlot(rel).reset();
    } else {
        auto* p = std::get_if<std::shared_ptr<LocalEntity>>(&value);
        // A value that isn't a parent object clears the reference. Otherwise the parent becomes
        // dirty and takes this object into its list.
        setParentObject(rel, p ? *p : nullptr, false);
    }
}

}  // namespace mobile
