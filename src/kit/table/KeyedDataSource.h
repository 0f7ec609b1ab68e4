#pragma once
// The part of a data source that names its rows' keys. Only a table whose data source is one keeps marks, the row
// offering delete and the scroll place across a reload, and only it lets the user mark rows among several: a data
// source that names no keys has no way to offer marks a row number would carry onto another row.
#include "kit/table/IndexPath.h"
#include "kit/table/RowKey.h"

namespace kit {

class TableView;

class KeyedDataSource {
public:
    virtual ~KeyedDataSource() = default;
    // What the row shows, named so that it is known again after a reload (a business key); empty: the row has no
    // name. A row that shows a stored row names it too (StoredRowKey in the application).
    virtual RowKey keyForRowAtIndexPath(TableView* table, const IndexPath& indexPath) = 0;
};

}  // namespace kit
