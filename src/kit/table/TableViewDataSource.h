#pragma once
// What a table asks of its data source. Held weakly by the table: a destroyed data source is never called. A data
// source that also names its rows' keys is a KeyedDataSource as well.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"
#include "kit/table/TableTypes.h"

#include <QString>

namespace kit {

class TableView;
class TableViewCell;

class TableViewDataSource : public WeakAnchor {
public:
    virtual int numberOfSections(TableView* table) {
        Q_UNUSED(table);
        return 1;
    }
    virtual int numberOfRowsInSection(TableView* table, int section) = 0;
    // A cell for a row coming on screen: usually dequeueReusableCellWithIdentifier(), else a new one. The
    // table takes the cell.
    virtual TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& indexPath) = 0;

    virtual QString titleForHeaderInSection(TableView* table, int section) {
        Q_UNUSED(table);
        Q_UNUSED(section);
        return {};
    }
    virtual QString titleForFooterInSection(TableView* table, int section) {
        Q_UNUSED(table);
        Q_UNUSED(section);
        return {};
    }

    virtual bool canEditRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
        return true;
    }
    virtual void commitEditingStyle(TableView* table, TableViewCellEditingStyle style, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(style);
        Q_UNUSED(indexPath);
    }
    // Whether commitEditingStyle is answered: only then does a swipe over a row offer to delete it.
    virtual bool respondsToCommitEditingStyle() const { return false; }

    virtual bool canMoveRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
        return false;
    }
    virtual void moveRowAtIndexPath(TableView* table, const IndexPath& from, const IndexPath& to) {
        Q_UNUSED(table);
        Q_UNUSED(from);
        Q_UNUSED(to);
    }
};

}  // namespace kit
