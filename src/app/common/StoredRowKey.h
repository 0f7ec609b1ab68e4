#pragma once
// The key of a table's row that shows a row a package keeps: the screen's own name for it, and the stored row as the
// back end knows it (package, entity and the columns of its back-end key), so that a row a synchronization takes away
// is known for the one that went. A row kept only on the device names none: no synchronization removes it.
#include "kit/table/RowKey.h"
#include "mobile/entity/LocalEntity.h"

kit::StoredRow storedRowOf(const mobile::LocalEntity& row);
// The row of `entity` in `package` whose attributes hold these values (attribute name, value): a row named by what
// identifies it for good, as a row a synchronization brings again keeps it, and not by every value it holds now.
kit::StoredRow storedRowByKey(const mobile::PackageMetaData& package, const mobile::EntityMetaData& entity,
                              const std::vector<std::pair<std::string, QString>>& values);
// Whether the device still holds a row with the key `row` names (a surrogate key only where it names nothing else),
// read with the calling thread's databases. A row it cannot look for (no such package, entity or column, a key value
// its column cannot hold) counts as held: a doubt never drops the user's work.
bool storedRowOnDevice(const kit::StoredRow& row);

inline kit::RowKey storedRowKey(QString text, const mobile::LocalEntity& row) { return {std::move(text), storedRowOf(row)}; }
template <class Entity>
kit::RowKey storedRowKey(QString text, const std::shared_ptr<Entity>& row) {
    return row ? storedRowKey(std::move(text), *row) : kit::RowKey(std::move(text));
}
