/*
 * Shows rows in sections on a scroll area and keeps cell widgets for the rows in sight. Heights
 * and row names are read from the data source and delegate into the layout; each scroll then works
 * out the visible band, queues the cells that left it and requests cells for the rows that
 * entered. Reloading starts over and forgets the selection, while inserts, deletes and partial
 * reloads move the kept cells and marks to their new index paths and then lay out again. Content
 * coordinates less the scroll offset give a widget's place in the viewport.
 */
#include "kit/table/TableView.h"

#include "kit/controller/Animation.h"
#include "kit/controller/Theme.h"
#include "kit/controller/ViewTransition.h"
#include "kit/table/TableSectionView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/log/Logger.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace kit {

// The two functions given to the finger scroller read and set this table's offset, so a drag takes
// the same path as any other scroll.
TableView::TableView(TableViewStyle style, QWidget* parent)
    : QAbstractScrollArea(parent),
      style_(style),
      separatorColor_(Theme::separator()),
      backgroundColor_(style == TableViewStyle::Grouped ? Theme::groupedBackground() : QColor(Qt::white)),
      finger_(
          Qt::Vertical, [this] { return contentOffset().y(); }, [this](int y) { setContentOffset(QPoint(0, y)); }) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    // Views placed in the table draw their text with WindowText, as everywhere else: a scroll area's
    // viewport has the Base background role, which would give its children the Text foreground.
    viewport()->setBackgroundRole(QPalette::Window);
    setBackgroundColor(backgroundColor_);
    resize(320, 480);
}

TableView::TableView(const QRect& frame, TableViewStyle style, QWidget* parent) : TableView(style, parent) { setGeometry(frame); }

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    // Found by a cast, so a data source gains keyed rows simply by also deriving from
    // KeyedDataSource; for any other, and for null, there are no keys.
    keyed_ = dynamic_cast<KeyedDataSource*>(dataSource);
    requireKeysForMarks();
    // A table already on screen loads at once even if it was never laid out; a hidden one waits
    // for its first load.
    if (laidOut_ || isVisible()) reloadData();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    delegate_ = delegate;
    if (laidOut_) reloadData();
}

// ---- data -------------------------------------------------------------------------------------------

int TableView::defaultHeaderHeight(int, const QString& title) const {
    // A height of 0 is a real setting; a negative one means none was set, and the title is
    // measured at the present width.
    if (sectionHeaderHeight_ >= 0) return sectionHeaderHeight_;
    return TableSectionView::heightFor(title, style_, false, width());
}

int TableView::defaultFooterHeight(int, const QString& title) const {
    if (sectionFooterHeight_ >= 0) return sectionFooterHeight_;
    return TableSectionView::heightFor(title, style_, true, width());
}

// Asks for all counts, titles, keys and heights again and builds the layout from them. Cells,
// selection and scroll range are left alone, so callers update the range and lay out the visible
// rows afterwards.
void TableView::rebuildLayout() {
    TableViewDataSource* ds = dataSource_.get();
    std::vector<TableLayout::SectionSpec> specs;
    const int sections = ds ? std::max(0, ds->numberOfSections(this)) : 0;
    specs.reserve(size_t(sections));
    rowKeys_.assign(size_t(sections), {});
    rowOfKey_.clear();
    storedRowOfKey_.clear();
    // The data source is tested again at each step because the calls in this loop run outside
    // code, during which it may go away.
    for (int s = 0; s < sections && dataSource_; ++s) {
        TableLayout::SectionSpec spec;
        const int rows = std::max(0, dataSource_->numberOfRowsInSection(this, s));
        int header = delegate_ ? delegate_->heightForHeaderInSection(this, s) : TableViewDelegate::kDefault;
        // Any negative answer of the delegate, not just its default constant, leaves the height to
        // the table.
        if (header < 0) header = defaultHeaderHeight(s, dataSource_ ? dataSource_->titleForHeaderInSection(this, s) : QString());
        int footer = delegate_ ? delegate_->heightForFooterInSection(this, s) : TableViewDelegate::kDefault;
        if (footer < 0) footer = defaultFooterHeight(s, dataSource_ ? dataSource_->titleForFooterInSection(this, s) : QString());
        spec.headerHeight = header;
        spec.footerHeight = footer;
        spec.rowHeights.assign(size_t(rows), rowHeight_);
        // Named now, while the data source still holds these rows: a reload in place finds them again by name
        // after the data source has moved on.
        std::vector<QString>& keys = rowKeys_[size_t(s)];
        keys.resize(size_t(rows));
        for (int r = 0; r < rows && dataSource_ && keyed_; ++r) {
            RowKey key = keyed_->keyForRowAtIndexPath(this, IndexPath{s, r});
            keys[size_t(r)] = key.text;
            // The first row with a name owns it: if rows 2 and 5 are both called "A", a lookup
            // finds row 2. A row without a name keeps an empty entry, so the list still lines up
            // with the row numbers.
            if (key.text.isEmpty() || rowOfKey_.contains(key.text)) continue;
            rowOfKey_.insert(key.text, IndexPath{s, r});
            if (!key.stored.isEmpty()) storedRowOfKey_.insert(key.text, std::move(key.stored));
        }
        if (TableViewDelegate* del = delegate_.get()) {
            for (int r = 0; r < rows; ++r) {
                const int h = del->heightForRowAtIndexPath(this, IndexPath{s, r});
                // A negative height keeps the common row height assigned above; 0 is taken as
                // given and hides the row.
                if (h >= 0) spec.rowHeights[size_t(r)] = h;
            }
        }
        specs.push_back(std::move(spec));
    }
    // The header and footer views count with the height they have now, so resizing one later has
    // no effect on the rows until the next rebuild.
    layout_.build(tableHeaderView_ ? tableHeaderView_->height() : 0, std::move(specs),
                  tableFooterView_ ? tableFooterView_->height() : 0);
}

// The order matters: cells go to the queue before the data source is asked for new ones, so it can
// reuse them, and the scroll range is set before the visible band is read, since it may pull the
// offset back.
void TableView::reloadData() {
    laidOut_ = true;
    dropAllCells();
    dropHeaders();
    selected_.clear();
    deleteConfirmation_.reset();
    highlighted_.reset();
    rebuildLayout();
    updateScrollRange();
    layoutVisible();
}

void TableView::updateScrollRange() {
    QScrollBar* bar = verticalScrollBar();
    const int max = std::max(0, layout_.contentHeight() - height());
    // Setting the range can change the value, and the signal for that would lay out rows and call
    // the delegate halfway through an update. Callers lay out themselves afterwards. With 900 of
    // content in a height of 480 the range ends at 420.
    const bool blocked = bar->blockSignals(true);
    bar->setRange(0, max);
    bar->setPageStep(std::max(1, height()));
    bar->blockSignals(blocked);
}

void TableView::dropAllCells() {
    for (TableViewCell* cell : std::as_const(visible_)) enqueue(cell);
    visible_.clear();
}

void TableView::dropHeaders() {
    for (auto* map : {&headers_, &footers_}) {
        for (const auto& w : std::as_const(*map))
            if (w) {
                w->hide();
                w->deleteLater();
            }
        map->clear();
    }
}

// Hides a cell that lost its row and keeps it for reuse under its identifier. Without an
// identifier it could not be asked for again, so it is deleted, and its entry in lastRow_ goes
// first so that no pointer to it stays behind.
void TableView::enqueue(TableViewCell* cell) {
    if (!cell) return;
    cell->hide();
    cell->setHighlighted(false);
    if (cell->reuseIdentifier().isEmpty()) {
        lastRow_.remove(cell);
        cell->deleteLater();
        return;
    }
    QList<TableViewCell*>& queue = reusePool_[cell->reuseIdentifier()];
    // A cell listed twice could be handed out for two rows at once.
    if (!queue.contains(cell)) queue.append(cell);
}

// A data source that makes its cells anew instead of dequeuing them would otherwise leave every former cell alive
// in the queue; each kind keeps at most as many as the table has shown at once.
void TableView::trimReusePool() {
    // Entries whose cell has since been deleted have turned null and are cleared out here.
    letGo_.removeAll(nullptr);
    // The oldest go first, while dequeuing takes the newest. With a peak of 12 and 15 cells
    // queued, the first 3 are let go.
    for (QList<TableViewCell*>& queue : reusePool_)
        while (queue.size() > peakShown_) letGo(queue.takeFirst());
}

// Deleted when the event loop comes back, so that a data source that keeps it can still hand it back.
void TableView::letGo(TableViewCell* cell) {
    lastRow_.remove(cell);
    cell->deleteLater();
    letGo_.append(cell);
}

// Null tells the data source to create a cell itself. Cells handed out are noted, so that
// requestCell can return to the queue those the data source took but did not give back.
TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier) {
    auto it = reusePool_.find(identifier);
    if (it == reusePool_.end() || it->isEmpty()) return nullptr;
    TableViewCell* cell = it->takeLast();
    cell->prepareForReuse();
    dequeued_.append(cell);
    return cell;
}

// Gets a row's cell and makes it ready to show. The data source may return a dequeued cell, a new
// one or one it keeps for itself, and the queue, the deletion list and the visible map are put
// right for each case. The caller enters the result in visible_.
TableViewCell* TableView::requestCell(const IndexPath& ip) {
    if (!dataSource_) return nullptr;
    dequeued_.clear();
    TableViewCell* cell = dataSource_->cellForRowAtIndexPath(this, ip);
    // Cells taken from the queue but not returned go back to it.
    for (TableViewCell* c : std::as_const(dequeued_))
        if (c != cell) reusePool_[c->reuseIdentifier()].append(c);
    // Read before the list is cleared, as the step for cells made anew below depends on it.
    const bool dequeued = dequeued_.contains(cell);
    dequeued_.clear();
    if (!cell) {
        MLOG_ERROR("kit: the data source gave no cell for row %d of section %d", ip.row, ip.section);
        // An empty cell stands in, so the row still has a widget to place and the layout goes on.
        cell = new TableViewCell;
    }
    // A cell the data source keeps and hands back without dequeuing is on screen, no longer free.
    if (auto it = reusePool_.find(cell->reuseIdentifier()); it != reusePool_.end()) it->removeAll(cell);
    // Kept by the data source after the queue let it go: it stays alive.
    if (letGo_.removeAll(cell) > 0) QCoreApplication::removePostedEvents(cell, QEvent::DeferredDelete);
    // A row given a cell made anew leaves the queued cell that showed it with nothing to show. Queued cells of rows
    // not asked for again stay: a screen may still reach into them.
    if (!dequeued)
        for (QList<TableViewCell*>& queue : reusePool_)
            for (qsizetype i = queue.size() - 1; i >= 0; --i)
                if (TableViewCell* c = queue.at(i); c != cell && lastRow_.value(c, IndexPath{-1, -1}) == ip) {
                    // The index runs downwards, so removing an entry does not shift those still to
                    // be looked at. The default of -1, -1 matches no real row.
                    queue.removeAt(i);
                    letGo(c);
                }
    lastRow_.insert(cell, ip);
    // True when the cell first comes to this table, so reusing it does not raise the count.
    if (cell->table_ != this) {
        cell->table_ = this;
        ++createdCells_;
    }
    // A widget can show one row at a time: if the cell is still entered for another row, that
    // entry goes. The loop stops there because erasing invalidates its iterator.
    for (auto it = visible_.begin(); it != visible_.end(); ++it)
        if (it.value() == cell && it.key() != ip) {
            visible_.erase(it);
            break;
        }
    // Changing the parent hides a widget, which is one reason show() comes last.
    if (cell->parentWidget() != viewport()) cell->setParent(viewport());
    cell->setTableContext(contextFor(ip));
    cell->setSelected(selected_.count(ip) > 0);
    cell->setHighlighted(false);
    placeCell(cell, ip);
    // Laid out from what the data source put in its labels (texts and fonts set after the cell was sized), not
    // only when its size changes.
    cell->layoutSubviews();
    if (delegate_) delegate_->willDisplayCell(this, cell, ip);
    cell->show();
    return cell;
}

// Collects what a cell has to know of its surroundings: place in the group, separator, editing
// control and delete button. It is worked out anew on each call, since a neighbour's insertion or
// a change of mode can alter all of it.
TableViewCell::TableContext TableView::contextFor(const IndexPath& ip) const {
    TableViewCell::TableContext ctx;
    ctx.grouped = style_ == TableViewStyle::Grouped;
    if (ctx.grouped) {
        const int rows = layout_.rowCount(ip.section);
        using P = TableViewCell::GroupPosition;
        // The single row is tested first, as row 0 would otherwise count as Top and lose its lower
        // corners. Of three rows, 0 is Top, 1 Middle and 2 Bottom.
        ctx.position = rows <= 1 ? P::Single : ip.row == 0 ? P::Top : ip.row == rows - 1 ? P::Bottom : P::Middle;
    }
    ctx.separator = separatorStyle_ != TableViewCellSeparatorStyle::None && separatorColor_.alpha() > 0;
    ctx.separatorColor = separatorColor_;
    if (editing_) {
        // The callbacks take a table they may change, while this method is const.
        auto* self = const_cast<TableView*>(this);
        const bool editable = dataSource_ ? dataSource_->canEditRowAtIndexPath(self, ip) : false;
        ctx.editing = editable;
        if (editable) {
            // Marking several rows overrides the delegate's choice of control; with no delegate,
            // an editable row offers Delete.
            ctx.editingControl = multipleSelectionActive() ? TableViewCellEditingStyle::InsertAndDelete
                                                           : (delegate_ ? delegate_->editingStyleForRowAtIndexPath(self, ip)
                                                                        : TableViewCellEditingStyle::Delete);
        }
    }
    // Outside the test for editing mode, so a single row can show its delete button while the
    // table is not being edited.
    if (deleteConfirmation_ && *deleteConfirmation_ == ip) {
        ctx.deleteConfirmation = true;
        auto* self = const_cast<TableView*>(this);
        ctx.deleteTitle = delegate_ ? delegate_->titleForDeleteConfirmationButton(self, ip) : QStringLiteral("Eliminar");
    }
    return ctx;
}

QRect TableView::cellRect(const IndexPath& ip) const {
    // Rows run edge to edge in both styles on the supported systems: screens lay their cells out on the full width.
    return QRect(0, layout_.rowTop(ip), width(), layout_.rowHeight(ip));
}

void TableView::placeCell(TableViewCell* cell, const IndexPath& ip) {
    // A row at 500 in the content, seen at offset 460, lands at 40 in the viewport.
    cell->setGeometry(cellRect(ip).translated(0, -contentOffset().y()));
}

// Brings the widgets in line with the present offset. It runs after each scroll, resize and change
// of data, keeps the cells whose rows stay in sight and requests the others.
void TableView::layoutVisible() {
    // The calls below reach the data source and delegate; if one of them scrolls or reloads the
    // table, the nested layout returns here instead of changing the map being worked on.
    if (inLayout_) return;
    inLayout_ = true;
    const int top = contentOffset().y();
    const int bottom = top + height();
    const std::vector<IndexPath> rows = layout_.rowsBetween(top, bottom);
    const QSet<IndexPath> wanted(rows.begin(), rows.end());
    // Cells out of sight are queued before new rows are requested, so a row scrolling in can take
    // the cell of one that just left.
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!wanted.contains(it.key())) {
            enqueue(it.value());
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    // Walks the list of rows, not visible_, because requestCell may erase an entry from that map.
    for (const IndexPath& ip : rows) {
        if (visible_.contains(ip)) continue;
        if (TableViewCell* cell = requestCell(ip)) visible_.insert(ip, cell);
    }
    // Kept cells move too, since their place in the viewport depends on the offset.
    for (auto it = visible_.begin(); it != visible_.end(); ++it) placeCell(it.value(), it.key());
    // Raised before trimming, so the queue may hold as many cells of a kind as this layout shows.
    peakShown_ = std::max(peakShown_, int(visible_.size()));
    trimReusePool();
    layoutSections(top, bottom);
    const int w = width();
    if (tableHeaderView_) {
        tableHeaderView_->setGeometry(0, -top, w, tableHeaderView_->height());
        // Done after the section views, so the table's header lies above a floating section header
        // as well as above the rows.
        tableHeaderView_->raise();
    }
    if (tableFooterView_) {
        tableFooterView_->setGeometry(0, layout_.tableFooterTop() - top, w, tableFooterView_->height());
        tableFooterView_->raise();
    }
    if (backgroundView_) {
        // No offset is applied: the background stands still while the rows scroll over it.
        backgroundView_->setGeometry(rect());
        backgroundView_->lower();
    }
    inLayout_ = false;
}

// Drops the header and footer views of sections out of sight and makes those now needed. Unlike
// cells, these views are not reused.
void TableView::layoutSections(int top, int bottom) {
    const std::vector<int> sections = layout_.sectionsBetween(top, bottom);
    const QSet<int> wanted(sections.begin(), sections.end());
    for (auto* map : {&headers_, &footers_}) {
        for (auto it = map->begin(); it != map->end();) {
            // An entry without a view is dropped as well, so that section is asked for its view
            // again at the next layout.
            if (!wanted.contains(it.key()) || !it.value()) {
                if (it.value()) {
                    it.value()->hide();
                    it.value()->deleteLater();
                }
                it = map->erase(it);
            } else {
                ++it;
            }
        }
    }
    const int w = width();
    for (int s : sections) {
        const int hh = layout_.headerHeight(s);
        if (hh > 0) {
            if (!headers_.contains(s)) headers_.insert(s, makeSectionView(s, false));
            if (QWidget* view = headers_.value(s)) {
                // In a plain table with a section from 100 to 500 and a header of 24, the header
                // sits at 100 at first, at 300 when the offset is 300, and at 476 when it is 490:
                // the section's end pushes it out of sight.
                int y = layout_.sectionTop(s);
                // Plain headers float at the top while their section scrolls under them.
                if (style_ == TableViewStyle::Plain) y = std::min(std::max(y, top), layout_.sectionBottom(s) - hh);
                view->setGeometry(0, y - top, w, hh);
                view->raise();
            }
        }
        const int fh = layout_.footerHeight(s);
        if (fh > 0) {
            if (!footers_.contains(s)) footers_.insert(s, makeSectionView(s, true));
            if (QWidget* view = footers_.value(s)) view->setGeometry(0, layout_.footerTop(s) - top, w, fh);
        }
    }
}

// The delegate's view of a section's header or footer, else one showing the data source's title; none without.
QWidget* TableView::makeSectionView(int section, bool footer) {
    QWidget* view = nullptr;
    if (delegate_)
        view = footer ? delegate_->viewForFooterInSection(this, section) : delegate_->viewForHeaderInSection(this, section);
    if (!view && dataSource_) {
        const QString title =
            footer ? dataSource_->titleForFooterInSection(this, section) : dataSource_->titleForHeaderInSection(this, section);
        if (!title.isEmpty()) view = new TableSectionView(title, style_, footer);
    }
    if (view) {
        view->setParent(viewport());
        // A child added to a parent already on screen stays hidden until it is shown.
        view->show();
    }
    return view;
}

// Updates the cells on screen in place, without requesting them again; their content stays as the
// data source last filled it.
void TableView::refreshCellStates() {
    for (auto it = visible_.begin(); it != visible_.end(); ++it) {
        it.value()->setTableContext(contextFor(it.key()));
        it.value()->setSelected(selected_.count(it.key()) > 0);
    }
}

// ---- updates ----------------------------------------------------------------------------------------

void TableView::remap(const std::function<std::optional<IndexPath>(const IndexPath&)>& map) {
    // Filled as a new map because keys overlap while rows move: when row 3 becomes row 4, the old
    // row 4 is still entered there.
    QMap<IndexPath, TableViewCell*> cells;
    for (auto it = visible_.begin(); it != visible_.end(); ++it) {
        // A row with no new place gives up its cell. If the index path still exists, the next
        // layout finds it without a cell and requests one.
        if (auto to = map(it.key()))
            cells.insert(*to, it.value());
        else
            enqueue(it.value());
    }
    visible_ = cells;
    std::set<IndexPath> selected;
    for (const IndexPath& ip : selected_)
        if (auto to = map(ip)) selected.insert(*to);
    selected_ = selected;
    // An open delete button and a highlight are dropped, not carried to the new index path.
    deleteConfirmation_.reset();
    highlighted_.reset();
}

// The change to cells and marks is made at once, but between beginUpdates and endUpdates the
// layout waits and is done once at the end. By the time it runs, the data source must already hold
// the new rows, as all counts are read again.
void TableView::applyUpdate(const std::function<void()>& change, TableViewRowAnimation animation) {
    change();
    if (updateDepth_ > 0) {
        updatePending_ = true;
        return;
    }
    auto relayout = [this] {
        rebuildLayout();
        updateScrollRange();
        dropHeaders();
        layoutVisible();
        // Kept cells may have a new role in their group, for instance a former Top row that is now
        // Middle.
        refreshCellStates();
    };
    // A hidden table has nothing to fade and is laid out directly.
    if (animation != TableViewRowAnimation::None && isVisible())
        ViewTransition::transition(viewport(), ViewTransition::Kind::Fade, Animation::kRowAnimation, relayout);
    else
        relayout();
}

void TableView::beginUpdates() { ++updateDepth_; }

void TableView::endUpdates() {
    // An end without a begin is ignored, so the depth cannot drop below 0.
    if (updateDepth_ == 0) return;
    if (--updateDepth_ > 0 || !updatePending_) return;
    updatePending_ = false;
    // The change is empty because the calls inside the block have already moved their rows. Their
    // own animations are not remembered: the whole block fades as one.
    applyUpdate([] {}, TableViewRowAnimation::Automatic);
}

// Mapping the named sections to nothing queues their cells and clears their marks, so the layout
// requests them afresh. Other sections keep cells and selection.
void TableView::reloadSections(const QList<int>& sections, TableViewRowAnimation animation) {
    applyUpdate(
        [&] {
            remap([&](const IndexPath& ip) -> std::optional<IndexPath> {
                if (sections.contains(ip.section)) return std::nullopt;
                return ip;
            });
        },
        animation);
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    applyUpdate(
        [&] {
            remap([&](const IndexPath& ip) -> std::optional<IndexPath> {
                if (indexPaths.contains(ip)) return std::nullopt;
                return ip;
            });
        },
        animation);
}

// The index paths name places in the finished table, hence the ascending order. Inserting 1 and 3
// into rows A, B, C first moves B to 2 and C to 3, then C to 4: A, new, B, new, C.
void TableView::insertRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    QList<IndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end());
    applyUpdate(
        [&] {
            for (const IndexPath& inserted : sorted)
                remap([&](const IndexPath& ip) -> std::optional<IndexPath> {
                    if (ip.section == inserted.section && ip.row >= inserted.row) return IndexPath{ip.section, ip.row + 1};
                    return ip;
                });
        },
        animation);
}

// The index paths use the numbering from before the deletion, so the highest goes first. Deleting
// 1 and 2 moves row 3 to 2 and then to 1; in ascending order the second step would hit the former
// row 3 instead.
void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>& indexPaths, TableViewRowAnimation animation) {
    QList<IndexPath> sorted = indexPaths;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    applyUpdate(
        [&] {
            for (const IndexPath& deleted : sorted)
                remap([&](const IndexPath& ip) -> std::optional<IndexPath> {
                    if (ip == deleted) return std::nullopt;
                    if (ip.section == deleted.section && ip.row > deleted.row) return IndexPath{ip.section, ip.row - 1};
                    return ip;
                });
        },
        animation);
}

// As with rows, numbers refer to the finished table and are applied from the lowest up; rows keep
// their number within a shifted section.
void TableView::insertSections(const QList<int>& sections, TableViewRowAnimation animation) {
    QList<int> sorted = sections;
    std::sort(sorted.begin(), sorted.end());
    applyUpdate(
        [&] {
            for (int inserted : sorted)
                remap([&](const IndexPath& ip) -> std::optional<IndexPath> {
                    if (ip.section >= inserted) return IndexPath{ip.section + 1, ip.row};
                    return ip;
                });
        },
        animation);
}

void TableView::deleteSections(const QList<int>& sections, TableViewRowAnimation animation) {
    QList<int> sorted = sections;
    // From the highest down, for the numbers are those before the deletion: with 0 and 2 deleted,
    // section 3 becomes 2 and then 1.
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    applyUpdate(
        [&] {
            for (int deleted : sorted)
                remap([&](const IndexPath& ip) -> std::optional<IndexPath> {
                    if (ip.section == deleted) return std::nullopt;
                    if (ip.section > deleted) return IndexPath{ip.section - 1, ip.row};
                    return ip;
                });
        },
        animation);
}

// ---- cells and geometry -----------------------------------------------------------------------------

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const { return visible_.value(indexPath, nullptr); }

QList<TableViewCell*> TableView::visibleCells() const { return visible_.values(); }

QList<IndexPath> TableView::indexPathsForVisibleRows() const { return visible_.keys(); }

// Compares pointers over the cells on screen, so a queued cell has no index path.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (auto it = visible_.begin(); it != visible_.end(); ++it)
        if (it.value() == cell) return it.key();
    return std::nullopt;
}

// The point is in content coordinates. Points beside the row count as misses; the right edge of a
// QRect still belongs to it, hence the comparison with greater than.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPoint& point) const {
    auto ip = layout_.rowAt(point.y());
    if (!ip) return std::nullopt;
    const QRect r = cellRect(*ip);
    if (point.x() < r.left() || point.x() > r.right()) return std::nullopt;
    return ip;
}

std::optional<IndexPath> TableView::indexPathForRowAtViewPoint(const QPoint& point) const {
    // From the table's coordinates to the viewport's, then down by what is scrolled away.
    return indexPathForRowAtPoint(viewport()->mapFrom(this, point) + contentOffset());
}

QRect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
    // Without this test an unknown row would get a rectangle at the top of the content.
    if (!layout_.contains(indexPath)) return {};
    return cellRect(indexPath);
}

// Gives the row's rectangle in another widget's coordinates at the present offset. mapTo works for
// ancestors of the viewport, so any other widget is reached through global coordinates. A row
// without height and a null view give an empty rectangle.
QRect TableView::rectForRowAtIndexPath(const IndexPath& indexPath, const QWidget* view) const {
    const QRect content = rectForRowAtIndexPath(indexPath);
    if (content.isEmpty() || !view) return {};
    const QPoint shown = content.topLeft() - contentOffset();
    const QPoint at = view == viewport()               ? shown
                      : view->isAncestorOf(viewport()) ? viewport()->mapTo(view, shown)
                                                       : view->mapFromGlobal(viewport()->mapToGlobal(shown));
    return QRect(at, content.size());
}

// This is the header's place in the content, not where a plain table floats it at the moment.
QRect TableView::rectForHeaderInSection(int section) const {
    return QRect(0, layout_.sectionTop(section), width(), layout_.headerHeight(section));
}

QWidget* TableView::headerViewForSection(int section) const { return headers_.value(section); }

// ---- scrolling --------------------------------------------------------------------------------------

QPoint TableView::contentOffset() const { return QPoint(0, verticalScrollBar()->value()); }

QSize TableView::contentSize() const { return QSize(width(), layout_.contentHeight()); }

// The horizontal part is ignored and the rest held within the scroll range. Moving the scroll bar
// leads to scrollContentsBy, which does the layout, so an unchanged value lays out nothing.
void TableView::setContentOffset(const QPoint& offset, bool animated) {
    const int y = std::clamp(offset.y(), 0, verticalScrollBar()->maximum());
    if (animated)
        Animation::animate(verticalScrollBar(), "value", y, Animation::kNavigationTransition);
    else
        verticalScrollBar()->setValue(y);
}

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, TableViewScrollPosition position, bool animated) {
    // Row positions exist after a first load, so a table not yet loaded does it now.
    if (!laidOut_) reloadData();
    if (!layout_.contains(indexPath)) {
        MLOG_INFO("kit: scroll to row %d of section %d, which the table does not have", indexPath.row, indexPath.section);
        return;
    }
    const QRect r = cellRect(indexPath);
    const int h = height();
    const int current = contentOffset().y();
    // A plain table's header floats over the top of its section: a row brought to the top lies below it.
    const int floating = style_ == TableViewStyle::Plain ? layout_.headerHeight(indexPath.section) : 0;
    int y = current;
    switch (position) {
        case TableViewScrollPosition::Top:
            y = r.top() - floating;
            break;
        case TableViewScrollPosition::Middle:
            y = r.center().y() - h / 2;
            break;
        case TableViewScrollPosition::Bottom:
            y = r.bottom() + 1 - h;
            break;
        case TableViewScrollPosition::None:
            // Moves as little as needed and not at all for a row in full view. In a height of 480
            // at offset 0, a row from 500 to 544 ends below the edge, so the offset becomes 64.
            // The 1 is added because QRect::bottom() lies one less than top plus height.
            if (r.top() - floating < current)
                y = r.top() - floating;
            else if (r.bottom() + 1 > current + h)
                y = r.bottom() + 1 - h;
            break;
    }
    setContentOffset(QPoint(0, y), animated);
}

void TableView::scrollContentsBy(int, int) {
    // The viewport's children are placed anew, not shifted by the distance scrolled. The delegate
    // hears of the scroll afterwards and finds the cells of the new offset in place.
    layoutVisible();
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void TableView::wheelEvent(QWheelEvent* event) {
    // At an end or not scrolling, the wheel goes on to what holds the table.
    event->setAccepted(scrollEnabled_ && finger_.wheel(*event, rowHeight_));
}

void TableView::resizeEvent(QResizeEvent* event) {
    const int oldWidth = event->oldSize().width();
    QAbstractScrollArea::resizeEvent(event);
    if (!laidOut_) return;
    // Titles wrap by width and the delegate's heights may depend on it, so the layout is rebuilt
    // when it changes; a new height alone affects just the range and the rows in sight. Unlike a
    // reload, this keeps the selection.
    if (oldWidth != event->size().width()) {
        rebuildLayout();
        // Rows and headers are built from the table's width when asked for: the ones on screen are asked for
        // again, or what was built for the old width would stick out of (or fall short of) the new one.
        dropAllCells();
        dropHeaders();
    }
    updateScrollRange();
    layoutVisible();
}

// ---- look -------------------------------------------------------------------------------------------

void TableView::setRowHeight(int height) {
    rowHeight_ = std::max(0, height);
    if (laidOut_) reloadData();
}

void TableView::setSectionHeaderHeight(int height) {
    // A negative value goes back to heights measured from the titles.
    sectionHeaderHeight_ = height;
    if (laidOut_) reloadData();
}

void TableView::setSectionFooterHeight(int height) {
    sectionFooterHeight_ = height;
    if (laidOut_) reloadData();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    separatorStyle_ = style;
    refreshCellStates();
}

void TableView::setSeparatorColor(const QColor& color) {
    separatorColor_ = color;
    refreshCellStates();
}

void TableView::setBackgroundColor(const QColor& color) {
    backgroundColor_ = color;
    // With an invalid or fully transparent colour the viewport stops filling itself, so what lies
    // behind the table shows through.
    const bool opaque = color.isValid() && color.alpha() > 0;
    viewport()->setAutoFillBackground(opaque);
    setAutoFillBackground(false);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, opaque ? color : QColor(Qt::transparent));
    pal.setColor(QPalette::Base, opaque ? color : QColor(Qt::transparent));
    viewport()->setPalette(pal);
    setPalette(pal);
    viewport()->update();
}

// The table takes the view over: it becomes a child of the viewport, and setting another or null
// deletes it. It is sized here as well, since the next layout may come later.
void TableView::setBackgroundView(QWidget* view) {
    if (backgroundView_ == view) return;
    if (backgroundView_) backgroundView_->deleteLater();
    backgroundView_ = view;
    if (view) {
        view->setParent(viewport());
        view->setAttribute(Qt::WA_TransparentForMouseEvents);
        view->setGeometry(rect());
        view->lower();
        view->show();
    }
}

void TableView::setTableHeaderView(QWidget* view) { replaceTableView(tableHeaderView_, view, true); }

void TableView::setTableFooterView(QWidget* view) { replaceTableView(tableFooterView_, view, false); }

// The former view is deleted once control returns to the event loop. Passing the view already in
// place does nothing, even if its height has changed. Before the first load the view is just
// stored; afterwards the rows are laid out again for its height, with the selection kept.
void TableView::replaceTableView(QPointer<QWidget>& slot, QWidget* view, bool headersMove) {
    if (slot == view) return;
    if (slot) slot->deleteLater();
    slot = view;
    if (view) {
        view->setParent(viewport());
        view->show();
    }
    if (laidOut_) {
        rebuildLayout();
        updateScrollRange();
        if (headersMove) dropHeaders();
        layoutVisible();
    }
}

}  // namespace kit
