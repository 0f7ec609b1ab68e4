#pragma once
// A scrolling list of rows in sections, plain or grouped, fed by a data source and steered by a delegate.
// Cells exist only for the rows on screen: offsets come from the row heights, cells sit in the viewport at
// their offsets and go back to the reuse queue when they leave, so ten thousand rows scroll as smoothly as
// ten. Selection (single, multiple, multiple while editing), editing mode with delete and insert, row
// updates with an animation kind, scrolling to a row, and table header and footer views.
#include "kit/table/FingerScroll.h"
#include "kit/table/IndexPath.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableLayout.h"
#include "kit/table/TableTypes.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <optional>
#include <set>

namespace kit {

class TableViewCell;

class TableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TableView(TableViewStyle style = TableViewStyle::Plain, QWidget* parent = nullptr);
    TableView(const QRect& frame, TableViewStyle style, QWidget* parent = nullptr);
    ~TableView() override;

    TableViewStyle tableStyle() const { return style_; }
    TableViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(TableViewDelegate* delegate);

    // Data.
    void reloadData();
    // Reloads and keeps what the user did, by the keys the data source names: the selected rows (marks), the row
    // offering delete and the scroll place (the row at the top stays at the top); a selected row that is gone takes
    // its selection with it. Editing mode stays. Rows without a key lose their selection, as with reloadData.
    void reloadDataInPlace();
    // As reloadDataInPlace, and a row on screen whose key is still named keeps the cell it had, with what the cell
    // holds (a table of its own, a field being typed): the data source brings those cells up to date itself.
    void reloadDataInPlaceKeepingCells();
    // The key the data source named for a row at the last layout; empty when it named none.
    QString keyForRow(const IndexPath& indexPath) const;
    // The row the data source names `key` now, if any.
    std::optional<IndexPath> indexPathForKey(const QString& key) const;
    // The stored row the data source said the keyed row shows at the last layout; empty when it named none.
    StoredRow storedRowForKey(const QString& key) const { return storedRowOfKey_.value(key); }
    int numberOfSections() const { return layout_.sectionCount(); }
    int numberOfRowsInSection(int section) const { return layout_.rowCount(section); }
    void reloadSections(const QList<int>& sections, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation);
    void insertSections(const QList<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const QList<int>& sections, TableViewRowAnimation animation);
    // Updates between these apply together at endUpdates.
    void beginUpdates();
    void endUpdates();

    // Cells.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
    // The cell of a row on screen, else nothing.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // Points and rectangles are in content coordinates (0 is the top of the table header).
    std::optional<IndexPath> indexPathForRowAtPoint(const QPoint& point) const;
    // The row under a point of the table's own widget, as a gesture's location gives it: the scroll is added.
    std::optional<IndexPath> indexPathForRowAtViewPoint(const QPoint& point) const;
    QRect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    // The row as it shows now, the scroll taken off, in `view`'s coordinates (any widget of the same window):
    // what a popover anchored on the row points at. Empty for a row the table does not have.
    QRect rectForRowAtIndexPath(const IndexPath& indexPath, const QWidget* view) const;
    QRect rectForHeaderInSection(int section) const;
    QWidget* headerViewForSection(int section) const;
    // Cells this table has taken from its data source so far (each counted once).
    int createdCellCount() const { return createdCells_; }

    // Scrolling.
    void scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated);
    QPoint contentOffset() const;
    void setContentOffset(const QPoint& offset, bool animated = false);
    QSize contentSize() const;
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }

    // Selection. A mark (a row selected among several) is held by the row's key: a row the data source names no key
    // for cannot be marked, so a mark never stands for whatever row a number points at after the rows changed. Marks
    // among several are for a KeyedDataSource only: allowing them over another data source is a programming error.
    std::optional<IndexPath> indexPathForSelectedRow() const;
    QList<IndexPath> indexPathsForSelectedRows() const;
    // The keys of the marked rows there are now, in the order they were marked.
    QStringList keysForSelectedRows() const;
    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows);
    bool allowsSelectionDuringEditing() const { return allowsSelectionDuringEditing_; }
    void setAllowsSelectionDuringEditing(bool allows) { allowsSelectionDuringEditing_ = allows; }
    bool allowsMultipleSelectionDuringEditing() const { return allowsMultipleSelectionDuringEditing_; }
    void setAllowsMultipleSelectionDuringEditing(bool allows);

    // Editing.
    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    // Look.
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);
    // -1: the style's default.
    int sectionHeaderHeight() const { return sectionHeaderHeight_; }
    void setSectionHeaderHeight(int height);
    int sectionFooterHeight() const { return sectionFooterHeight_; }
    void setSectionFooterHeight(int height);
    TableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    // A transparent colour clears the separators.
    QColor separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const QColor& color);
    QColor backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const QColor& color);
    // Views the table takes: behind the rows, above the first section, below the last.
    QWidget* backgroundView() const { return backgroundView_; }
    void setBackgroundView(QWidget* view);
    QWidget* tableHeaderView() const { return tableHeaderView_; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return tableFooterView_; }
    void setTableFooterView(QWidget* view);

    // A tap on a row as the user makes it (tests): highlight, selection and the delegate calls.
    void tapRowAtIndexPath(const IndexPath& indexPath);

protected:
    bool viewportEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void rebuildLayout();
    void reloadInPlace(bool keepCells);
    void reloadKeeping(const std::set<IndexPath>& selected, const std::optional<IndexPath>& deleteConfirmation);
    void layoutVisible();
    void placeCell(TableViewCell* cell, const IndexPath& ip);
    TableViewCell* requestCell(const IndexPath& ip);
    void enqueue(TableViewCell* cell);
    void dropAllCells();
    void dropHeaders();
    // Puts `view` over the content as the table's header or footer in `slot`, lets the former one go and lays
    // the table out again; the section headers move only with the table header.
    void replaceTableView(QPointer<QWidget>& slot, QWidget* view, bool headersMove);
    void layoutSections(int top, int bottom);
    void trimReusePool();
    void letGo(TableViewCell* cell);
    void updateScrollRange();
    void refreshCellStates();
    TableViewCell::TableContext contextFor(const IndexPath& ip) const;
    QRect cellRect(const IndexPath& ip) const;
    QWidget* makeSectionView(int section, bool footer);
    int defaultHeaderHeight(int section, const QString& title) const;
    int defaultFooterHeight(int section, const QString& title) const;
    void applyUpdate(const std::function<void()>& change, TableViewRowAnimation animation);
    void remap(const std::function<std::optional<IndexPath>(const IndexPath&)>& map);
    void userTap(const IndexPath& ip, const QPoint& cellPos);
    void userSelect(const IndexPath& ip);
    void userDeselect(const IndexPath& ip);
    void setDeleteConfirmation(std::optional<IndexPath> ip);
    void clearHighlight();
    void handlePress(const QPoint& pos, qint64 timestampMs);
    void handleMove(const QPoint& pos, qint64 timestampMs);
    void handleRelease(const QPoint& pos, qint64 timestampMs);
    bool multipleSelectionActive() const;
    // Whether the row may take a selection now: a row among several must be keyed.
    bool selectable(const IndexPath& ip) const;
    void requireKeysForMarks() const;
    void noteMarked(const IndexPath& ip);

    TableViewStyle style_;
    Weak<TableViewDataSource> dataSource_;
    KeyedDataSource* keyed_ = nullptr;  // the data source as the namer of its rows' keys; read only while it lives
    Weak<TableViewDelegate> delegate_;
    TableLayout layout_;
    QMap<IndexPath, TableViewCell*> visible_;
    QHash<QString, QList<TableViewCell*>> reusePool_;
    QList<TableViewCell*> dequeued_;
    QList<QPointer<TableViewCell>> letGo_;      // let go by the queue, deleted when the event loop comes back
    QHash<TableViewCell*, IndexPath> lastRow_;  // the row each cell was last given
    QMap<int, QPointer<QWidget>> headers_;
    QMap<int, QPointer<QWidget>> footers_;
    std::set<IndexPath> selected_;
    QStringList markOrder_;                      // keys as they were marked; only the selected among them count
    std::vector<std::vector<QString>> rowKeys_;  // by section and row, as the data source named them at the layout
    QHash<QString, IndexPath> rowOfKey_;
    QHash<QString, StoredRow> storedRowOfKey_;
    std::optional<IndexPath> deleteConfirmation_;
    std::optional<IndexPath> highlighted_;
    int createdCells_ = 0;
    int peakShown_ = 0;
    int updateDepth_ = 0;
    bool updatePending_ = false;
    bool laidOut_ = false;
    bool inLayout_ = false;

    bool scrollEnabled_ = true;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    bool allowsSelectionDuringEditing_ = false;
    bool allowsMultipleSelectionDuringEditing_ = false;
    bool editing_ = false;
    int rowHeight_ = 44;
    int sectionHeaderHeight_ = -1;
    int sectionFooterHeight_ = -1;
    TableViewCellSeparatorStyle separatorStyle_ = TableViewCellSeparatorStyle::SingleLine;
    QColor separatorColor_;
    QColor backgroundColor_;
    QPointer<QWidget> backgroundView_;
    QPointer<QWidget> tableHeaderView_;
    QPointer<QWidget> tableFooterView_;

    // Pointer tracking: a press becomes a tap, a drag scroll or a swipe.
    bool pressed_ = false;
    // The press stopped the list coasting: it only holds the list.
    bool stoppedCoast_ = false;
    bool dragging_ = false;
    bool swiped_ = false;
    bool moved_ = false;
    QPoint pressPos_;
    QPoint lastPos_;
    FingerScroll finger_;
};

}  // namespace kit
