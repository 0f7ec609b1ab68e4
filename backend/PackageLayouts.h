#pragma once
// Table layouts from a package's metadata, so the stand-in serves exactly the tables and columns the
// device's packages declare. What the device's metadata does not say (which column names a row's user,
// which rows the back end hands out only on request) follows fixed rules, adjustable with hints:
// - columns: the stored data attributes under their JSON names (system attributes, surrogate keys,
//   foreign keys of device ids and generated values stay on the device);
// - key: the attributes of the index "findByPrimaryKeyIndex", else the declared key;
// - a row belongs to the user named in its "USERID" column (or the hinted one); else to whoever sees its
//   parent (a parent reference that copies a key attribute from the parent); else, for an entity the
//   device synchronizes with parameters (it has a pull query), to the users the back end assigns it to;
//   else to everyone (value lists).
#include "backend/TableLayout.h"
#include "mobile/meta/PackageMetaData.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace backend {

struct LayoutHints {
    std::map<std::string, std::string> userColumns;  // entity -> column naming the user
    std::set<std::string> onRequest;                 // entities handed out only on request
    std::string userParameter = "SyncpUserid";       // "pUserId" in package JOQ00
};

struct PackageLayouts {
    std::vector<TableLayout> layouts;  // parents before their children
    std::vector<std::string> skipped;  // "ENTITY: reason"
};

PackageLayouts layoutsFromPackage(const mobile::PackageMetaData& package, const LayoutHints& hints = {});

// The operations a device may send for the entity, as its model declares them: its named back-end operations of
// the three kinds; the plain "create", "update" and "delete" where the model does not refuse them (an entity
// with named operations sends a plain one only for a kind it has a default, parameterless operation of); and
// "" for a composite root, whose children's changes travel with it. None for an entity that is not changeable
// and none for a child of a composite root (it travels inside its root's record).
std::vector<DeclaredOperation> declaredOperations(const mobile::PackageMetaData& package, const mobile::EntityMetaData& e);

// The runtime's bookkeeping attributes (pending state, operation headers), which never leave the device. The
// surrogate key is not one of them: layouts keyed by it keep it.
bool isBookkeepingAttribute(const mobile::AttributeMetaData& a);

// The start of an area's own layout of an entity: package, entity, table, group, changeable, and the entity's
// stored scalar attributes but the bookkeeping ones, typed with the model's character counts. `nullable` says
// whether a column accepts null, or leaves it out with nothing. Key, owner and parent are the caller's.
TableLayout entityLayout(const mobile::PackageMetaData& package, const mobile::EntityMetaData& e,
                         const std::function<std::optional<bool>(const mobile::AttributeMetaData&)>& nullable);

// An area's layout keyed by the back end's natural key columns (never null). The surrogate key and the parent's
// device link (foreign key and validity flag) stay on the device: a parent link goes by key columns.
TableLayout naturallyKeyedLayout(const mobile::PackageMetaData& package, const mobile::EntityMetaData& e,
                                 const std::vector<std::string>& key);

// An area's layout keyed by the surrogate key alone, which the back end hands out from a range of its own.
TableLayout surrogateKeyedLayout(const mobile::PackageMetaData& package, const mobile::EntityMetaData& e);

}  // namespace backend
