/*
 * Every method has a default answer, so a delegate overrides just the questions it cares about.
 * For a tap the table asks shouldHighlightRowAtIndexPath on press, then on release
 * willSelectRowAtIndexPath or willDeselectRowAtIndexPath, and tells the matching did method once
 * its own selection has changed. A swipe to delete asks editingStyleForRowAtIndexPath before
 * willBeginEditingRowAtIndexPath. Rows selected or deselected by code reach none of the selection
 * methods.
 */
#pragma once
// What a table tells and asks its delegate. Every method is optional; heights answer kDefault to leave the
// table's own, header views answer nullptr to leave the title header. Held weakly by the table.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/IndexPath.h"
#include "kit/table/TableTypes.h"

#include <QString>
#include <optional>

class QWidget;

namespace kit {

class TableView;
class TableViewCell;

class TableViewDelegate : public WeakAnchor {
public:
    // Negative, so no real height can be mistaken for it, zero included.
    static constexpr int kDefault = -1;

    virtual int heightForRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
        return kDefault;
    }
    virtual int heightForHeaderInSection(TableView* table, int section) {
        Q_UNUSED(table);
        Q_UNUSED(section);
        return kDefault;
    }
    virtual int heightForFooterInSection(TableView* table, int section) {
        Q_UNUSED(table);
        Q_UNUSED(section);
        return kDefault;
    }
    // A new view each time the section comes on screen; the table takes it.
    virtual QWidget* viewForHeaderInSection(TableView* table, int section) {
        Q_UNUSED(table);
        Q_UNUSED(section);
        return nullptr;
    }
    virtual QWidget* viewForFooterInSection(TableView* table, int section) {
        Q_UNUSED(table);
        Q_UNUSED(section);
        return nullptr;
    }
    virtual void willDisplayCell(TableView* table, TableViewCell* cell, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(cell);
        Q_UNUSED(indexPath);
    }

    // Governs the highlight alone: the release that follows does not look at this answer before it
    // selects.
    virtual bool shouldHighlightRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
        return true;
    }
    // The row to select instead, or nothing to refuse the selection.
    virtual std::optional<IndexPath> willSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        return indexPath;
    }
    virtual void didSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
    }
    // Nothing keeps the row selected. When the user taps a selected row to unmark it, the row
    // answered is the one deselected; when another row takes over the selection, only whether
    // there is an answer counts.
    virtual std::optional<IndexPath> willDeselectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        return indexPath;
    }
    virtual void didDeselectRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
    }
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
    }

    // A swipe opens the delete confirmation only for Delete, and only after the data source has
    // allowed the row to be edited.
    virtual TableViewCellEditingStyle editingStyleForRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
        return TableViewCellEditingStyle::Delete;
    }
    virtual QString titleForDeleteConfirmationButton(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
        return QStringLiteral("Eliminar");
    }
    virtual void willBeginEditingRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
    }
    // Told when the confirmation closes outside editing mode. On a confirmed delete it comes
    // before the data source is asked to commit, so the row is still there.
    virtual void didEndEditingRowAtIndexPath(TableView* table, const IndexPath& indexPath) {
        Q_UNUSED(table);
        Q_UNUSED(indexPath);
    }

    virtual void scrollViewDidScroll(TableView* table) { Q_UNUSED(table); }
};

}  // namespace kit
