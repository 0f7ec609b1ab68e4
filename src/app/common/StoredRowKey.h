#pragma once
// The key of a table's row that shows a row a package keeps: the screen's own name for it, and the stored row as the
// back end knows it (package, entity and the columns of its back-end key), so that a row a synchronization takes away
// is known for the one that went. A row kept only on the device names none: no synchronization removes it.
#include "kit/table/RowKey.h"
#include "mobile/entity/LocalEntity.h"

kit::StoredRow storedRowOf(const mobile::LocalEntity& row);

inline kit::RowKey storedRowKey(QString text, const mobile::LocalEntity& row) { return {std::move(text), storedRowOf(row)}; }
template <class Entity>
kit::RowKey storedRowKey(QString text, const std::shared_ptr<Entity>& row) {
    return row ? storedRowKey(std::move(text), *row) : kit::RowKey(std::move(text));
}
