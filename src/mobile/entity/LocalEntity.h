#pragma once
// The base of every class with a table: an object bound to the package database it came from (or
// the current one when made new), identified by its key, with child lists and parent references.
// Without pending state, save() writes the row directly (downloaded and device-only objects).
#include "mobile/db/Database.h"
#include "mobile/entity/Structure.h"
#include "mobile/meta/EntityMetaData.h"

#include <variant>

namespace mobile {

class Statement;
class LocalEntity;

using EntityList = std::vector<std::shared_ptr<LocalEntity>>;
// What a relationship attribute holds: a parent object, a child list, or nothing.
using ObjectValue = std::variant<std::monostate, std::shared_ptr<LocalEntity>, EntityList>;

class LocalEntity : public Structure {
public:
    const EntityMetaData& metaData() const { return static_cast<const EntityMetaData&>(getClassMetaData()); }
    const std::shared_ptr<Database>& database() const { return db_; }

    // The key attributes' values in key order; the key as one value (single keys); its text form.
    std::vector<Value> keyValues() const;
    const Value& keyValue() const;
    std::string keyText() const;

    // Inserts a new object or updates a dirty one, filling generated keys on insert.
    virtual void save();
    // Reloads the object's visible row; ObjectNotFoundError when it is gone.
    virtual void refresh();
    // Removes the object's row (objects without pending state).
    virtual void delete_();

    // Drops cached child lists (reloaded on next use) and resolved parents (the foreign key stays).
    virtual void clearRelationshipObjects();
    // Relationship attributes by id: with `load` a child list is loaded when needed; without it the
    // cached list or nothing.
    ObjectValue getAttributeObject(std::int32_t id, bool load);
    void setAttributeObject(std::int32_t id, ObjectValue value);

    // Fills the object from a row whose columns are this class's selected columns, in order.
    // The object is then stored: not new, not dirty.
    virtual void loadRow(const Statement& row);

protected:
    LocalEntity(const EntityMetaData& meta, std::shared_ptr<Database> db, ValuePlace place = {});
    void markChanged(const AttributeMetaData& attribute) override;

    // Relationships for generated accessors (rel = position in the metadata's relationship list).
    const EntityList& childList(int rel);
    bool childListLoaded(int rel) const;
    void setChildList(int rel, EntityList list);
    // Takes `children`, read on another thread from another copy of this row, as the loaded list `rel`, so that
    // its first use here (a child linked to this object) starts no statement. A list already loaded stays, since
    // it may hold children linked since; children of another row or class are refused. True when taken.
    bool adoptChildList(int rel, EntityList children);
    std::shared_ptr<LocalEntity> parentObject(int rel);
    // Sets a parent reference: foreign key, copied attribute, validity. Unless `attached` (the
    // parent is loading its own list) the parent is marked dirty and takes the child into its list,
    // so that the parent's next save reaches the child.
    void setParentObject(int rel, const std::shared_ptr<LocalEntity>& parent, bool attached);
    // Loaded children of the cascading lists (composite roots).
    EntityList loadedCascadeChildren() const;

    // Writes the row: insert (with generated keys) or update by key.
    void insertRow();
    void updateRow();
    void fillGeneratedKeys();
    std::shared_ptr<LocalEntity> self() { return std::static_pointer_cast<LocalEntity>(shared_from_this()); }

private:
    friend class ChangeableEntity;
    // Made on first use: most objects of a list never touch a relationship.
    std::optional<EntityList>& listSlot(int rel);
    std::weak_ptr<LocalEntity>& parentSlot(int rel);
    void makeRelationshipSlots();
    // The child class of list `rel` and the index of its reference back to this class.
    std::pair<const EntityMetaData*, int> childSide(int rel) const;
    // Makes `list` the loaded list `rel`, its children pointing back to this object.
    const EntityList& holdChildren(int rel, int childRel, EntityList list);
    std::shared_ptr<Database> db_;
    // Per relationship, the child list held and the parent looked up; made when first asked for, so that an
    // object of a list that never follows one carries a single pointer.
    struct RelationshipSlot {
        std::optional<EntityList> list;
        std::weak_ptr<LocalEntity> parent;
    };
    std::unique_ptr<RelationshipSlot[]> slots_;
};

// Read-only rows (replay records, pull queries): the same as a local entity; the kind is kept for
// the metadata and for code that tells them apart.
class ReadOnlyEntity : public LocalEntity {
protected:
    using LocalEntity::LocalEntity;
};

}  // namespace mobile
