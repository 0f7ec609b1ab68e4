// Tables: the data source is asked only for rows on screen, cells are reused, selection and editing follow
// the delegate, updates keep the right cells at the right rows, and dead delegates are left alone.
#include "KitTestSupport.h"
#include "support/TextFitCheck.h"

#include "kit/controller/Animation.h"
#include "kit/controller/Theme.h"
#include "kit/drawing/TextColor.h"
#include "kit/table/HorizontalTableView.h"
#include "kit/table/TableLayout.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "kit/table/ValueRowLayout.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <memory>

namespace {

using kit::IndexPath;
using kittest::Log;

// Gives "section:row", such as "0:3". Rows uses it both for the starting titles and for the log,
// so after an insert or delete a cell's title still tells which row it began as, while its index
// path tells where it is now.
std::string str(const IndexPath& ip) { return std::to_string(ip.section) + ":" + std::to_string(ip.row); }

// Rows titled "s:r", a model the tests can change, and a log of what the table asked and told.
class Rows : public kit::TableViewDataSource, public kit::KeyedDataSource, public kit::TableViewDelegate {
public:
    // Outer vector by section, inner by row, each entry the row's title. Tests change it before
    // they tell the table about an insert, delete or reload, since the counts and titles the table
    // then asks for are read straight from here.
    std::vector<std::vector<QString>> model;
    Log log;
    // Counts calls, not distinct rows. Tests compare it with the number of rows on screen, or take
    // its value before an update and look at the difference.
    int cellRequests = 0;
    int rowCountRequests = 0;
    // What respondsToCommitEditingStyle answers. It can be flipped while the table is showing, to
    // see whether deletion is offered.
    bool answersCommit = true;
    // When set, willSelectRowAtIndexPath answers this row whichever one was tapped.
    // refuseSelection is looked at first, so a refusal wins when both are set.
    std::optional<IndexPath> redirectSelection;
    bool refuseSelection = false;
    // Left empty, every row gets kDefault. The check on the function in heightForRowAtIndexPath
    // matters because calling an empty std::function throws.
    std::function<int(const IndexPath&)> height;

    Rows(int sections, int rows) {
        for (int s = 0; s < sections; ++s) {
            model.emplace_back();
            for (int r = 0; r < rows; ++r) model.back().push_back(QString::fromStdString(str(IndexPath{s, r})));
        }
    }

    int numberOfSections(kit::TableView*) override { return int(model.size()); }
    int numberOfRowsInSection(kit::TableView*, int section) override {
        ++rowCountRequests;
        return int(model[size_t(section)].size());
    }
    // Takes a queued cell when there is one and makes a new one otherwise. The title is set on
    // both paths, because a reused cell still carries the text of the row it showed before.
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const IndexPath& ip) override {
        ++cellRequests;
        kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
        cell->textLabel()->setText(model[size_t(ip.section)][size_t(ip.row)]);
        return cell;
    }
    // Each row named by what it shows: marks are held by it.
    kit::RowKey keyForRowAtIndexPath(kit::TableView*, const IndexPath& ip) override {
        // The order of the checks counts: negative numbers are turned away before the casts to
        // size_t, where they would wrap to huge values, and the section is checked before its
        // vector is indexed. A row outside the model gets an empty key.
        if (ip.section < 0 || size_t(ip.section) >= model.size() || ip.row < 0 ||
            size_t(ip.row) >= model[size_t(ip.section)].size())
            return {};
        return model[size_t(ip.section)][size_t(ip.row)];
    }
    bool respondsToCommitEditingStyle() const override { return answersCommit; }
    // The log keeps the index path as it was before the removal. The model loses its row before
    // the table is told, so that the row count the table finds already agrees with the deletion it
    // is asked to make.
    void commitEditingStyle(kit::TableView* table, kit::TableViewCellEditingStyle, const IndexPath& ip) override {
        log.push_back("commit " + str(ip));
        auto& rows = model[size_t(ip.section)];
        rows.erase(rows.begin() + ip.row);
        table->deleteRowsAtIndexPaths({ip}, kit::TableViewRowAnimation::Fade);
    }
    int heightForRowAtIndexPath(kit::TableView*, const IndexPath& ip) override { return height ? height(ip) : kDefault; }
    // nullopt refuses the tap. Otherwise the row returned is the one to select, which need not be
    // the one tapped: with redirectSelection at 0:4, a tap on 0:0 is expected to log "select 0:4".
    std::optional<IndexPath> willSelectRowAtIndexPath(kit::TableView*, const IndexPath& ip) override {
        if (refuseSelection) return std::nullopt;
        return redirectSelection ? redirectSelection : ip;
    }
    void didSelectRowAtIndexPath(kit::TableView*, const IndexPath& ip) override { log.push_back("select " + str(ip)); }
    void didDeselectRowAtIndexPath(kit::TableView*, const IndexPath& ip) override { log.push_back("deselect " + str(ip)); }
    void accessoryButtonTappedForRowWithIndexPath(kit::TableView*, const IndexPath& ip) override {
        log.push_back("accessory " + str(ip));
    }
};

class Tables : public ::testing::Test {
protected:
    // Lives as long as the fixture, so it covers every table a test shows. The tests pass animated
    // flags and row animations such as Fade and check the result on the next line, without waiting
    // for anything.
    kit::Animation::Instant instant_;

    // A 320x480 plain table on screen over `rows`.
    std::unique_ptr<kit::TableView> show(Rows& rows, kit::TableViewStyle style = kit::TableViewStyle::Plain) {
        // The table gets plain pointers to `rows` as both data source and delegate and does not
        // own it. Callers declare their rows before the table, so the table goes first at the end
        // of the test.
        auto table = std::make_unique<kit::TableView>(QRect(0, 0, 320, 480), style);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->show();
        return table;
    }
    static QString textAt(kit::TableView& table, const IndexPath& ip) {
        kit::TableViewCell* cell = table.cellForRowAtIndexPath(ip);
        return cell ? cell->textLabel()->text() : QStringLiteral("<none>");
    }
};

// Traced by hand: table header 0-50, section 0 header 50-72, its rows at 72, 116 and 160, section
// 1 header 204-226, its rows at 226 and 326, section footer 346-356, then the table footer down to
// 386.
TEST(TableLayout, FindsRowsInABandAcrossSections) {
    kit::TableLayout layout;
    std::vector<kit::TableLayout::SectionSpec> specs(2);
    specs[0] = {22, 0, {44, 44, 44}};
    specs[1] = {22, 10, {100, 20}};
    layout.build(50, specs, 30);
    EXPECT_EQ(layout.contentHeight(), 50 + 22 + 132 + 22 + 120 + 10 + 30);
    EXPECT_EQ(layout.rowTop(IndexPath{1, 1}), 50 + 22 + 132 + 22 + 100);
    // 116 is exactly where row 0:1 begins, so a boundary belongs to the row below it and not to
    // the one that ends there.
    EXPECT_EQ(layout.rowAt(50 + 22 + 44), (IndexPath{0, 1}));
    EXPECT_FALSE(layout.rowAt(50 + 5).has_value());  // a header
    // Rows that the band merely touches count too. Row 0:1 covers 116-160 and row 1:0 covers
    // 226-326, so both ends of 150-250 cut through a row, and 0:2 lies whole between them.
    const auto band = layout.rowsBetween(150, 250);
    ASSERT_EQ(band.size(), 3u);
    EXPECT_EQ(band.front(), (IndexPath{0, 1}));
    EXPECT_EQ(band.back(), (IndexPath{1, 0}));
    // Section 0 begins at 50, under the table header, and section 1 at 204, so a band ending at 60
    // reaches just the first.
    EXPECT_EQ(layout.sectionsBetween(0, 60), (std::vector<int>{0}));
}

TEST_F(Tables, TenThousandRowsBuildOnlyTheVisibleCellsAndReuseThemWhileScrolling) {
    Rows rows(1, 10000);
    auto table = show(rows);
    // 480 / 44 gives 10 whole rows, 440 pixels, and the 40 left over show part of an eleventh,
    // hence the + 1.
    const int visible = 480 / 44 + 1;
    EXPECT_EQ(table->createdCellCount(), visible);
    EXPECT_EQ(rows.cellRequests, visible);
    // One section, one question: the table has to keep the count it was given instead of asking
    // again for each row it lays out.
    EXPECT_EQ(rows.rowCountRequests, 1);

    // A step of 97 is not a multiple of 44, so most stops cut a row at both edges. At offset 97
    // rows 2 to 13 show, twelve of them, which is why the limits below allow one more than at
    // rest.
    for (int y = 0; y < table->contentSize().height(); y += 97) table->setContentOffset(QPoint(0, y));
    // Far beyond the end on purpose: the offset has to be held at the content height less the
    // viewport, 440000 - 480 = 439520, with the last row at the bottom.
    table->setContentOffset(QPoint(0, 1000000));
    EXPECT_LE(table->createdCellCount(), visible + 1);
    EXPECT_EQ(table->contentOffset().y(), 10000 * 44 - 480);
    EXPECT_EQ(textAt(*table, IndexPath{0, 9999}), "0:9999");
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath{0, 0}), nullptr);
    EXPECT_LE(table->visibleCells().size(), visible + 1);
}

TEST_F(Tables, RowsTakeTheDelegatesHeights) {
    Rows rows(1, 50);
    // Even rows are 20 high and odd ones 100, so each pair takes 120. Row 3 therefore starts at 20
    // + 100 + 20 = 140, and 50 rows make 25 pairs, 3000 in all.
    rows.height = [](const IndexPath& ip) { return ip.row % 2 ? 100 : 20; };
    auto table = show(rows);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath{0, 3}), QRect(0, 20 + 100 + 20, 320, 100));
    EXPECT_EQ(table->contentSize().height(), 25 * 120);
    // Twenty pairs and row 40 lie above row 41: 2400 + 20 = 2420. That is under the largest
    // offset, 3000 - 480 = 2520, so the row can really reach the top and the end of the content
    // does not interfere.
    table->scrollToRowAtIndexPath(IndexPath{0, 41}, kit::TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y(), 20 * 120 + 20);
    EXPECT_EQ(textAt(*table, IndexPath{0, 41}), "0:41");
    // A row the table does not have is ignored.
    table->scrollToRowAtIndexPath(IndexPath{3, 0}, kit::TableViewScrollPosition::Top, false);
    EXPECT_EQ(table->contentOffset().y(), 20 * 120 + 20);
}

TEST_F(Tables, ARowsShownRectangleFollowsTheScrollIntoAnyViewOfTheWindow) {
    Rows rows(1, 100);
    QWidget screen;
    screen.resize(600, 700);
    auto* table = new kit::TableView(QRect(100, 50, 320, 480), kit::TableViewStyle::Plain, &screen);
    table->setDataSource(&rows);
    table->setDelegate(&rows);
    // A stack widget with a parent has to be destroyed before that parent, or the parent would
    // delete it as its child. Declaring it after `screen` gives that order; `table` is on the heap
    // and is left for `screen` to delete.
    QWidget sibling(&screen);
    sibling.setGeometry(10, 20, 50, 50);
    screen.show();
    // Offset 1327 leaves row 30 cut by 7 pixels. Row 31 starts at 1364 in the content and so shows
    // 37 below the top of the viewport, which a rectangle that ignored the scroll would miss by
    // far.
    table->setContentOffset(QPoint(0, 44 * 30 + 7));
    for (const IndexPath ip : {IndexPath{0, 31}, IndexPath{0, 36}}) {
        kit::TableViewCell* cell = table->cellForRowAtIndexPath(ip);
        ASSERT_NE(cell, nullptr);
        // The expected rectangle comes from the cell widget itself, through Qt's own mapping, so
        // the table's arithmetic is checked against where the cell really stands. The same
        // rectangle is then shifted by each other view's origin.
        const QRect onScreen(cell->mapTo(&screen, QPoint(0, 0)), cell->size());
        EXPECT_EQ(table->rectForRowAtIndexPath(ip, &screen), onScreen) << str(ip);
        EXPECT_EQ(table->rectForRowAtIndexPath(ip, table->viewport()),
                  onScreen.translated(-table->viewport()->mapTo(&screen, QPoint(0, 0))));
        EXPECT_EQ(table->rectForRowAtIndexPath(ip, &sibling), onScreen.translated(-10, -20)) << str(ip);
    }
    // Rows run from 0 to 99, so row 100 is one past the end and gives an empty rectangle.
    EXPECT_TRUE(table->rectForRowAtIndexPath(IndexPath{0, 100}, &screen).isEmpty());
}

TEST_F(Tables, TapsSelectAndTellTheDelegate) {
    Rows rows(1, 5);
    auto table = show(rows);
    // With 44-pixel rows, y = 64 falls in row 1 and y = 152 in row 3. On the second tap the
    // delegate has to hear of the old row's deselection before the new row's selection.
    kittest::click(table->viewport(), QPoint(100, 44 + 20));
    kittest::click(table->viewport(), QPoint(100, 3 * 44 + 20));
    EXPECT_EQ(rows.log, (Log{"select 0:1", "deselect 0:1", "select 0:3"}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath{0, 3})->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath{0, 1})->isSelected());

    table->deselectRowAtIndexPath(IndexPath{0, 3}, true);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath{0, 3})->isSelected());

    // Clears what the taps and the deselection logged, so the next comparison covers just the
    // redirected tap and the refused one.
    rows.log.clear();
    rows.redirectSelection = IndexPath{0, 4};
    table->tapRowAtIndexPath(IndexPath{0, 0});
    rows.redirectSelection.reset();
    // A refused tap changes nothing: no deselection is logged, and row 4, chosen by the redirected
    // tap, stays selected.
    rows.refuseSelection = true;
    table->tapRowAtIndexPath(IndexPath{0, 2});
    EXPECT_EQ(rows.log, (Log{"select 0:4"}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (QList<IndexPath>{IndexPath{0, 4}}));
}

TEST_F(Tables, DraggingScrollsInsteadOfSelecting) {
    Rows rows(1, 100);
    auto table = show(rows);
    // The finger moves up 200 pixels, so the content follows and the offset grows from 0 to 200.
    // The release at the end must not count as a tap, hence the empty log.
    kittest::drag(table->viewport(), QPoint(100, 300), QPoint(100, 100));
    EXPECT_EQ(table->contentOffset().y(), 200);
    EXPECT_TRUE(rows.log.empty());
    // The same drag again would bring the offset to 400; with scrolling off it stays at 200.
    table->setScrollEnabled(false);
    kittest::drag(table->viewport(), QPoint(100, 300), QPoint(100, 100));
    EXPECT_EQ(table->contentOffset().y(), 200);
}

TEST_F(Tables, DetailDisclosureTapReportsTheAccessoryNotASelection) {
    Rows rows(1, 3);
    auto table = show(rows);
    table->cellForRowAtIndexPath(IndexPath{0, 1})->setAccessoryType(kit::TableViewCellAccessoryType::DetailDisclosureButton);
    // x = 300 in a row 320 wide lands on the button at the right end, and y = 66 is in row 1. The
    // log must hold the accessory call alone, without a selection beside it.
    kittest::click(table->viewport(), QPoint(300, 44 + 22));
    EXPECT_EQ(rows.log, (Log{"accessory 0:1"}));
}

TEST_F(Tables, MultipleSelectionWhileEditing) {
    Rows rows(1, 6);
    auto table = show(rows);
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true, true);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath{0, 0})->tableContext().editingControl,
              kit::TableViewCellEditingStyle::InsertAndDelete);
    // The second tap on row 4 takes it out again instead of selecting it twice, and taps on other
    // rows leave earlier ones selected. That differs from the ordinary mode, where a new selection
    // replaces the old one.
    for (int r : {1, 4, 2, 4}) table->tapRowAtIndexPath(IndexPath{0, r});
    EXPECT_EQ(rows.log, (Log{"select 0:1", "select 0:4", "select 0:2", "deselect 0:4"}));
    EXPECT_EQ(table->indexPathsForSelectedRows(), (QList<IndexPath>{IndexPath{0, 1}, IndexPath{0, 2}}));
    // Leaving editing mode drops the whole selection and takes the cells on screen out of editing
    // too.
    table->setEditing(false, true);
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath{0, 1})->isEditing());
}

TEST_F(Tables, DeleteInEditingModeCommitsAndMovesTheRowsUp) {
    Rows rows(1, 6);
    auto table = show(rows);
    table->selectRowAtIndexPath(IndexPath{0, 4}, false, kit::TableViewScrollPosition::None);
    table->setEditing(true, false);
    table->setAllowsSelectionDuringEditing(true);
    // Selected again once editing is on and selection during it is allowed, so the last check does
    // not hang on whether entering the mode kept the first selection.
    table->selectRowAtIndexPath(IndexPath{0, 4}, false, kit::TableViewScrollPosition::None);
    // The red control first shows the confirmation; only that button deletes.
    kittest::click(table->viewport(), QPoint(15, 2 * 44 + 22));
    kit::TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath{0, 2});
    ASSERT_TRUE(cell->tableContext().deleteConfirmation);
    EXPECT_EQ(cell->tableContext().deleteTitle, "Eliminar");
    EXPECT_TRUE(rows.log.empty());
    // The button's centre is in the cell's coordinates and the click needs the viewport's. It is
    // worked out before the click, since the click removes this row and its cell may then serve
    // another.
    const QPoint confirm = cell->mapTo(table->viewport(), cell->deleteConfirmationRect().center());
    kittest::click(table->viewport(), confirm);
    EXPECT_EQ(rows.log, (Log{"commit 0:2"}));
    EXPECT_EQ(table->numberOfRowsInSection(0), 5);
    // With row 2 gone the rows below move up by one: the titles "0:3" and "0:5" are now at rows 2
    // and 4, and the selection moves from row 4 to row 3, staying with its row and not with its
    // number.
    EXPECT_EQ(textAt(*table, IndexPath{0, 2}), "0:3");
    EXPECT_EQ(textAt(*table, IndexPath{0, 4}), "0:5");
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 3}));
}

TEST_F(Tables, SwipeOffersDeleteOnlyWhenTheDataSourceCommits) {
    Rows rows(1, 4);
    auto table = show(rows);
    rows.answersCommit = false;
    // A drag of 100 pixels to the left along the middle of row 0. Its y does not change, so it is
    // a swipe over the row and not a scroll.
    kittest::drag(table->viewport(), QPoint(250, 22), QPoint(150, 22));
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath{0, 0})->tableContext().deleteConfirmation);
    // Nothing is reloaded between the two swipes, so the table has to ask the data source afresh
    // at the second one instead of relying on the earlier answer.
    rows.answersCommit = true;
    kittest::drag(table->viewport(), QPoint(250, 22), QPoint(150, 22));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath{0, 0})->tableContext().deleteConfirmation);
    // A tap elsewhere only takes the button away.
    kittest::click(table->viewport(), QPoint(100, 3 * 44 + 10));
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath{0, 0})->tableContext().deleteConfirmation);
    EXPECT_TRUE(rows.log.empty());
}

TEST_F(Tables, InsertsReloadsAndSectionChangesKeepCellsWithTheirRows) {
    Rows rows(2, 3);
    auto table = show(rows);
    table->selectRowAtIndexPath(IndexPath{1, 1}, false, kit::TableViewScrollPosition::None);
    // The model changes first and the table is told afterwards. The new row pushes the others of
    // section 1 down, so the row titled "1:1" and the selection on it both go from 1:1 to 1:2.
    rows.model[1].insert(rows.model[1].begin(), QStringLiteral("new"));
    table->insertRowsAtIndexPaths({IndexPath{1, 0}}, kit::TableViewRowAnimation::Automatic);
    EXPECT_EQ(textAt(*table, IndexPath{1, 0}), "new");
    EXPECT_EQ(textAt(*table, IndexPath{1, 2}), "1:1");
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{1, 2}));

    rows.model[0][1] = QStringLiteral("changed");
    // Taken just before the reload, so that the difference shows its cost: one cell asked for, not
    // the whole screen.
    const int before = rows.cellRequests;
    table->reloadRowsAtIndexPaths({IndexPath{0, 1}}, kit::TableViewRowAnimation::Fade);
    EXPECT_EQ(rows.cellRequests, before + 1);
    EXPECT_EQ(textAt(*table, IndexPath{0, 1}), "changed");

    // Removing section 0 turns section 1 into section 0. Its rows keep their order, so the
    // selected 1:2 becomes 0:2 and the inserted row is now 0:0.
    rows.model.erase(rows.model.begin());
    table->deleteSections({0}, kit::TableViewRowAnimation::None);
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(textAt(*table, IndexPath{0, 0}), "new");
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));

    // Between beginUpdates and endUpdates the table goes on answering from the state it had. The
    // model already has three rows here, yet the count stays at four until the batch is closed.
    table->beginUpdates();
    rows.model[0].pop_back();
    table->deleteRowsAtIndexPaths({IndexPath{0, 3}}, kit::TableViewRowAnimation::Fade);
    EXPECT_EQ(table->numberOfRowsInSection(0), 4);  // applied at endUpdates
    table->endUpdates();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
}

TEST_F(Tables, ReloadDataClearsTheSelectionAndReusesCells) {
    Rows rows(1, 20);
    auto table = show(rows);
    // Taken after the first layout. The reload asks for each visible row again, and the number
    // staying the same shows that those requests were met from the queue.
    const int created = table->createdCellCount();
    table->selectRowAtIndexPath(IndexPath{0, 2}, false, kit::TableViewScrollPosition::None);
    table->reloadData();
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_EQ(table->createdCellCount(), created);
}

// Rows whose data source never dequeues: each request makes a new cell under the same identifier, except the
// first row's, which it keeps and hands back every time.
class FreshCells : public Rows {
public:
    // A QPointer turns null when the cell is destroyed. If the table did delete it, the next
    // request for row 0 would make a new cell instead of handing back a dangling pointer.
    QPointer<kit::TableViewCell> kept;
    using Rows::Rows;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView*, const IndexPath& ip) override {
        if (ip.row == 0 && kept) return kept;
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Subtitle, QStringLiteral("Cell"));
        cell->textLabel()->setText(model[size_t(ip.section)][size_t(ip.row)]);
        if (ip.row == 0) kept = cell;
        return cell;
    }
};

TEST_F(Tables, CellsLeftBehindByReloadsAndScrollsDoNotPileUp) {
    // Scrolls through the whole content and returns to the top, so row 0 is on screen again when
    // the checks after the passes look for it.
    const auto scrollDownAndBack = [](kit::TableView& t) {
        for (int y = 0; y < t.contentSize().height(); y += 97) t.setContentOffset(QPoint(0, y));
        t.setContentOffset(QPoint(0, 0));
    };
    const auto reload = [](kit::TableView& t) { t.reloadData(); };
    struct Case {
        const char* name;
        bool fresh;
        std::function<void(kit::TableView&)> again;
    };
    for (const Case& c : {Case{"reused, reloaded", false, reload}, Case{"made anew, reloaded", true, reload},
                          Case{"made anew, scrolled", true, scrollDownAndBack}}) {
        SCOPED_TRACE(c.name);
        // Both kinds are held as Rows, so the rest of the loop treats them alike. The dynamic_cast
        // at the end finds out which was made and gives null for the plain one.
        auto rows = c.fresh ? std::make_unique<FreshCells>(1, 60) : std::make_unique<Rows>(1, 60);
        auto table = show(*rows);
        const auto liveCells = [&] {
            // Objects given to deleteLater stay among the table's children until their deferred
            // delete event is handled. Sending those events first keeps cells already let go out
            // of the count.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return table->findChildren<kit::TableViewCell*>().size();
        };
        // At most the cells on screen and a queue of as many as the table has shown at once.
        const auto bound = 2 * (table->visibleCells().size() + 1);
        // Eleven rows show at rest, which makes the bound 2 * 12 = 24. A reload with fresh cells
        // makes ten new ones, all but the kept one, so six passes that let none go would leave
        // about seventy.
        for (int i = 0; i < 6; ++i) {
            c.again(*table);
            EXPECT_LE(liveCells(), bound) << "pass " << i;
        }
        EXPECT_EQ(textAt(*table, IndexPath{0, 0}), "0:0");
        if (auto* fresh = dynamic_cast<FreshCells*>(rows.get())) {
            // The kept cell is on screen: it is neither queued for reuse nor let go.
            ASSERT_TRUE(fresh->kept);
            EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath{0, 0}), fresh->kept.data());
        }
    }
}

TEST_F(Tables, AQueuedCellMadeAnewStaysWhileItsRowIsNotAskedForAgain) {
    FreshCells rows(1, 60);
    auto table = show(rows);
    // Row 10 is the last of the eleven on screen, starting at 440 of 480. The QPointer lets the
    // test see when its cell is destroyed without keeping it alive.
    QPointer<kit::TableViewCell> last = table->cellForRowAtIndexPath(IndexPath{0, 10});
    ASSERT_TRUE(last);
    // Row 10 leaves the screen: what its cell holds may still be reached by the screen that made it.
    table->setGeometry(0, 0, 320, 200);
    // At a height of 200 just rows 0 to 4 are asked for. These reloads replace cells under the
    // same identifier, but they are no reason to let go of row 10's cell, as row 10 gets no new
    // one.
    for (int i = 0; i < 3; ++i) table->reloadData();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(last);
    // Back at full height row 10 is on screen and asked for again. FreshCells makes another cell
    // for it, and the old one has to be gone once the deferred deletes have run.
    table->setGeometry(0, 0, 320, 480);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(last) << "asked for again, the row has a new cell";
    EXPECT_EQ(textAt(*table, IndexPath{0, 10}), "0:10");
}

TEST_F(Tables, ADestroyedDataSourceOrDelegateIsNeverCalled) {
    auto rows = std::make_unique<Rows>(1, 10);
    auto table = show(*rows);
    // The table still has this object as data source and delegate. A tap, a scroll and a reload
    // then go through the main ways in which it would call them, and after the reload it has no
    // sections and no cells.
    rows.reset();
    table->tapRowAtIndexPath(IndexPath{0, 1});
    table->setContentOffset(QPoint(0, 100));
    table->reloadData();
    EXPECT_EQ(table->numberOfSections(), 0);
    EXPECT_TRUE(table->visibleCells().isEmpty());
}

TEST_F(Tables, PlainSectionHeadersFloatAndGroupedRowsRunEdgeToEdge) {
    struct Titled : Rows {
        using Rows::Rows;
        QString titleForHeaderInSection(kit::TableView*, int s) override { return QStringLiteral("S%1").arg(s); }
    } rows(3, 20);
    auto plain = show(rows);
    // Section 0 has a 24-pixel header and 20 rows of 44, 904 in all, so at 300 the top edge is
    // still inside it. Its header would have scrolled away, but floats at y = 0 instead.
    plain->setContentOffset(QPoint(0, 300));
    QWidget* header = plain->headerViewForSection(0);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->y(), 0);
    EXPECT_EQ(header->height(), 24);

    auto grouped = show(rows, kit::TableViewStyle::Grouped);
    const QRect row = grouped->rectForRowAtIndexPath(IndexPath{0, 0});
    EXPECT_EQ(row.left(), 0);
    EXPECT_EQ(row.width(), grouped->width());
    EXPECT_EQ(grouped->cellForRowAtIndexPath(IndexPath{0, 0})->tableContext().position, kit::TableViewCell::GroupPosition::Top);
    EXPECT_EQ(grouped->cellForRowAtIndexPath(IndexPath{0, 1})->tableContext().position,
              kit::TableViewCell::GroupPosition::Middle);
}

// A row scrolled to the top of a plain table, or scrolled into view from above, lies below its section's floating
// header, not under it.
TEST_F(Tables, ARowScrolledToTheTopLiesBelowItsFloatingHeader) {
    struct Titled : Rows {
        using Rows::Rows;
        QString titleForHeaderInSection(kit::TableView*, int s) override { return QStringLiteral("S%1").arg(s); }
    } rows(3, 20);
    // Each section is 24 + 20 * 44 = 904 high. The first and third cases begin below their row and
    // scroll up, the second begins above and scrolls down. With None the table moves no further
    // than it takes to bring the row into view.
    const struct {
        const char* what;
        IndexPath row;
        kit::TableViewScrollPosition position;
        int startAt;
    } cases[] = {
        {"the first row, to the top", IndexPath{0, 0}, kit::TableViewScrollPosition::Top, 500},
        {"a row inside a section, to the top", IndexPath{1, 5}, kit::TableViewScrollPosition::Top, 0},
        {"a row above, into view", IndexPath{1, 2}, kit::TableViewScrollPosition::None, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = show(rows);
        table->setContentOffset(QPoint(0, c.startAt));
        table->scrollToRowAtIndexPath(c.row, c.position, false);
        QWidget* header = table->headerViewForSection(c.row.section);
        ASSERT_NE(header, nullptr);
        // Turns the row's place in the content into its place in the viewport. For row 1:5 the
        // content top is 904 + 24 + 220 = 1148, so the offset should be 1124 and the row should
        // show at 24. QRect::bottom() is the last pixel inside the header, hence the + 1 in the
        // comparison.
        const int rowTop = table->rectForRowAtIndexPath(c.row).top() - table->contentOffset().y();
        EXPECT_EQ(rowTop, header->geometry().bottom() + 1) << "the row starts where its header ends";
    }
}

TEST_F(Tables, TableHeaderAndFooterViewsFrameTheRows) {
    Rows rows(1, 3);
    auto table = show(rows);
    // The widths of 100 are there to be overruled: the table stretches both views to its own 320
    // and keeps their heights, 60 and 30, as the space they take above and below the rows.
    auto* header = new QWidget;
    header->resize(100, 60);
    auto* footer = new QWidget;
    footer->resize(100, 30);
    table->setTableHeaderView(header);
    table->setTableFooterView(footer);
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath{0, 0}).top(), 60);
    EXPECT_EQ(table->contentSize().height(), 60 + 3 * 44 + 30);
    EXPECT_EQ(header->geometry(), QRect(0, 0, 320, 60));
    EXPECT_EQ(footer->geometry(), QRect(0, 60 + 3 * 44, 320, 30));
    // Points are counted from the top of the content, table header included: 110 less 60 leaves
    // 50, which is in the second row.
    EXPECT_EQ(*table->indexPathForRowAtPoint(QPoint(10, 60 + 50)), (IndexPath{0, 1}));
}

// Cards of a sideways strip, each a label tagged with its column.
class Cards : public kit::HorizontalTableViewDelegate {
public:
    // Counts views made, not columns shown. setDataForView fills a view for its column, so a
    // reused view raises no count but gets a new number.
    int built = 0;
    Log log;
    QWidget* viewForRect(kit::HorizontalTableView*, const QRect& rect) override {
        ++built;
        auto* label = new QLabel;
        label->setGeometry(rect);
        return label;
    }
    void setDataForView(kit::HorizontalTableView*, QWidget* view, int index) override {
        static_cast<QLabel*>(view)->setText(QString::number(index));
    }
    // Logs the index together with the label's own text, so a view filled for another column would
    // show up as two different numbers. `deselected` is null when nothing was selected before, and
    // the "after" part is then left out.
    void selectedView(kit::HorizontalTableView*, QWidget* view, int index, QWidget* deselected) override {
        log.push_back("tap " + std::to_string(index) + " " + static_cast<QLabel*>(view)->text().toStdString() +
                      (deselected ? " after " + static_cast<QLabel*>(deselected)->text().toStdString() : ""));
    }
};

TEST_F(Tables, HorizontalTableBuildsColumnsOnlyForWhatIsInSight) {
    Cards cards;
    kit::HorizontalTableView strip(QRect(0, 0, 320, 100), 50, 200);
    strip.setDelegate(&cards);
    strip.show();
    EXPECT_EQ(strip.visibleIndexes(), (QList<int>{0, 1}));
    // Columns are 200 wide and the strip 320, so at offset 150 it touches columns 0, 1 and 2.
    // Three views are the most it needs at once, and reuse has to cover the other columns. The
    // last offsets asked for are past the end and are held at 10000 - 320 = 9680.
    for (int x = 0; x <= 50 * 200; x += 150) strip.setContentOffset(x);
    EXPECT_LE(cards.built, 3);
    EXPECT_EQ(strip.visibleIndexes(), (QList<int>{48, 49}));
    EXPECT_EQ(static_cast<QLabel*>(strip.viewAtIndex(49))->text(), "49");
    strip.tapCellAtIndex(48);
    // x = 300 at offset 9680 is 9980 in the content, inside column 49. Column 48 was tapped just
    // before, so its view is passed along as the deselected one.
    kittest::click(strip.viewport(), QPoint(300, 50));
    EXPECT_EQ(cards.log, (Log{"tap 48 48", "tap 49 49 after 48"}));
}

}  // namespace

namespace {

// A row built as screens build theirs: a band as wide as the table when asked for, and a value in a larger font
// set after the cell was made.
class WidthRows : public kit::TableViewDataSource {
public:
    int numberOfRowsInSection(kit::TableView*, int) override { return 3; }
    // Makes a new cell for each request and never dequeues. The band's width is copied from the
    // table at that moment and nothing here resizes it later, so it tells which table width the
    // cell was built for.
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath&) override {
        auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
        auto* band = new QWidget(cell->contentView());
        band->setObjectName(QStringLiteral("band"));
        band->setGeometry(0, 0, table->width(), 4);
        cell->textLabel()->setText(QStringLiteral("Visita de Pre-Venta"));
        cell->detailTextLabel()->setText(QStringLiteral("Miércoles"));
        // The font grows after the text is set. A label sized when its text arrived would be too
        // narrow for the larger letters.
        QFont big = cell->detailTextLabel()->font();
        big.setPixelSize(24);
        cell->detailTextLabel()->setFont(big);
        return cell;
    }
};

// A screen's table is laid out before its pane gives it its width: the rows on screen are built again for the
// new width, and each row's labels are laid out from what the data source put in them.
TEST(TableWidth, RowsFollowTheTablesWidthAndTheirLabelsContent) {
    kit::Animation::Instant instant;
    WidthRows rows;
    kit::TableView table(QRect(0, 0, 1024, 300), kit::TableViewStyle::Plain);
    table.setDataSource(&rows);
    table.show();
    table.reloadData();
    // Lets the layout at 1024 finish before the resize, so the cells standing there are really
    // ones built for the old width.
    kittest::flush();
    table.resize(704, 300);
    kittest::flush();
    ASSERT_FALSE(table.visibleCells().isEmpty());
    // A band of 704 shows that the cell was asked for again, as one merely stretched would still
    // hold a band of 1024.
    for (kit::TableViewCell* cell : table.visibleCells()) {
        EXPECT_EQ(cell->findChild<QWidget*>(QStringLiteral("band"))->width(), 704);
        QLabel* value = cell->detailTextLabel();
        EXPECT_GE(value->width(), value->fontMetrics().horizontalAdvance(value->text())) << "the value is cut off";
    }
}

}  // namespace

namespace {

// A title and its value in a row of the point-of-sale card: 320 points wide, both in an 18-point font.
struct ValueRowCase {
    // Also becomes the last part of the test's name, so it has to be unique among the cases and
    // made of letters and digits, as GoogleTest requires.
    const char* name;
    QString title;
    QString value;
    int height = kit::TableViewCell::kDefaultHeight;
    bool richValue = false;
    kit::TableViewCellStyle style = kit::TableViewCellStyle::Value1;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ValueRowCase. Without it a failure would print the struct's raw bytes.
void PrintTo(const ValueRowCase& c, std::ostream* os) { *os << c.name; }

class ValueRows : public ::testing::TestWithParam<ValueRowCase> {
protected:
    // Builds the row as a screen would: fonts, texts and accessory first, then the size. The flush
    // at the end lets pending layout work run, so the geometries the test reads are the final
    // ones.
    void SetUp() override {
        const ValueRowCase& c = GetParam();
        cell_ = std::make_unique<kit::TableViewCell>(c.style, QStringLiteral("Celda"));
        cell_->textLabel()->setFont(kit::Theme::font(18));
        cell_->detailTextLabel()->setFont(kit::Theme::font(18));
        cell_->textLabel()->setText(c.title);
        if (c.richValue) cell_->detailTextLabel()->setTextFormat(Qt::RichText);
        cell_->detailTextLabel()->setText(c.value);
        cell_->setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        cell_->resize(320, c.height);
        cell_->show();
        kittest::flush();
    }
    std::unique_ptr<kit::TableViewCell> cell_;
};

// Both labels whole when the row has room for them on one line or each on two, beside each other and inside it.
TEST_P(ValueRows, ShowTitleAndValueWhole) {
    QLabel* title = cell_->textLabel();
    QLabel* value = cell_->detailTextLabel();
    for (QLabel* label : {title, value}) {
        // An empty label has nothing to cut, so the cases without a value are checked on their
        // title alone.
        if (label->text().isEmpty()) continue;
        EXPECT_FALSE(testsupport::textfit_detail::plainLabelCut(label))
            << label->text().toStdString() << " in " << label->width() << "x" << label->height();
        EXPECT_TRUE(cell_->contentView()->rect().contains(label->geometry())) << label->text().toStdString();
    }
    if (!value->text().isEmpty()) {
        // right() is the last pixel inside the title, so strictly less means that the two share no
        // column.
        EXPECT_LT(title->geometry().right(), value->geometry().left()) << "the title runs into the value";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueRows,
    ::testing::Values(
        ValueRowCase{"OneLineEach", QStringLiteral("Código"), QStringLiteral("0001000004")},
        ValueRowCase{"TheValueOnTwoLines", QStringLiteral("Frente de Cerveza"), QStringLiteral("Reparto Fidelizado")},
        ValueRowCase{"AShortTitleAndALongValue", QStringLiteral("Canal Horeca"), QStringLiteral("Cervec. Convencional")},
        ValueRowCase{"BothOnTwoLines", QStringLiteral("Frente de Cerveza"),
                     QStringLiteral("Reparto Fidelizado / <span style=\"color:red\">Desarrollo Botella</span>"),
                     kit::TableViewCell::kDefaultHeight, true},
        ValueRowCase{"NoValue", QStringLiteral("Este proceso reiniciará los datos de la aplicación"), QString()},
        ValueRowCase{"ATitleOfTheDefaultStyle", QStringLiteral("Información General del Cliente"), QString(),
                     kit::TableViewCell::kDefaultHeight, false, kit::TableViewCellStyle::Default}),
    [](const ::testing::TestParamInfo<ValueRowCase>& p) { return std::string(p.param.name); });

// A text measured once and met again is measured anew when its font, its text or its row's height is not the
// same: rows keep the widths they measured, and one kept for another font or height would cut or wrap the text.
TEST(ValueRowMeasures, FollowTheFontTheTextAndTheHeight) {
    const QFont regular = kit::Theme::font(18);
    QFont larger = regular;
    larger.setPixelSize(24);
    QFont bold = regular;
    bold.setBold(true);
    const QString value = QStringLiteral("Reparto Fidelizado");
    const kit::ValueRowText title{QStringLiteral("Código"), regular};
    struct Measure {
        QFont font;
        QString text;
        int room, height;
    };
    // In each case the two measures differ in one thing, font, text or height, so a width wrongly
    // kept from the first can be traced to what was left out of the comparison. The first three
    // have 1000 of room, so that wrapping does not blur the widths.
    const struct {
        const char* what;
        Measure first, again;
        bool (*holds)(const kit::ValueRowWidths& first, const kit::ValueRowWidths& again);
    } cases[] = {
        {"a larger font is wider",
         {regular, value, 1000, 44},
         {larger, value, 1000, 44},
         [](const auto& first, const auto& again) { return again.value > first.value; }},
        {"a bold font is wider",
         {regular, value, 1000, 44},
         {bold, value, 1000, 44},
         [](const auto& first, const auto& again) { return again.value > first.value; }},
        {"a longer text is wider",
         {regular, value, 1000, 44},
         {regular, value + QStringLiteral(" Exclusivo"), 1000, 44},
         [](const auto& first, const auto& again) { return again.value > first.value; }},
        {"a row too low for two lines cuts what wrapped in a taller one",
         {regular, value, 200, 60},
         {regular, value, 200, 30},
         [](const auto& first, const auto& again) { return first.valueWraps && first.whole && !again.whole; }},
    };
    for (const auto& c : cases) {
        // The order matters: `first` is measured before `again`, so that whatever is kept from it
        // could be handed out wrongly the second time. The title is the same in both calls.
        const kit::ValueRowWidths first =
            kit::valueRowWidths(title, {c.first.text, c.first.font}, c.first.room, 8, c.first.height);
        const kit::ValueRowWidths again =
            kit::valueRowWidths(title, {c.again.text, c.again.font}, c.again.room, 8, c.again.height);
        EXPECT_TRUE(c.holds(first, again)) << c.what << ": first " << first.value << (first.valueWraps ? " wrapped" : "")
                                           << (first.whole ? " whole" : " cut") << ", again " << again.value
                                           << (again.valueWraps ? " wrapped" : "") << (again.whole ? " whole" : " cut");
    }
}

// A row too low for two lines keeps one: the title keeps up to half the row and the value the rest, each cut
// short rather than one hiding the other.
TEST(ValueRowsTooLow, CutBothRatherThanHideEither) {
    kit::TableViewCell cell(kit::TableViewCellStyle::Value1);
    cell.textLabel()->setFont(kit::Theme::font(18));
    cell.detailTextLabel()->setFont(kit::Theme::font(18));
    cell.textLabel()->setText(QStringLiteral("Frente de Cerveza Principal"));
    cell.detailTextLabel()->setText(QStringLiteral("Reparto Fidelizado Exclusivo"));
    cell.resize(320, 30);
    cell.show();
    kittest::flush();
    EXPECT_FALSE(cell.textLabel()->wordWrap());
    EXPECT_FALSE(cell.detailTextLabel()->wordWrap());
    // Half of the 320 would be 160; the limit of 140 leaves some room for margins and the gap.
    // Asking it of both labels shows that neither is squeezed out by the other.
    EXPECT_GE(cell.textLabel()->width(), 140);
    EXPECT_GE(cell.detailTextLabel()->width(), 140);
    EXPECT_LE(cell.textLabel()->geometry().right(), cell.detailTextLabel()->geometry().left());
}

}  // namespace

namespace {

// A 40-point row has room for one line of 18 points: a title too long for it is drawn smaller when the screen
// allows, down to its minimum, and keeps the screen's font when the row is laid out again for a shorter one.
TEST(ShrinkingTitles, ATitleTooLongForItsLineIsDrawnSmallerDownToTheMinimum) {
    struct Case {
        int minimum;
        bool whole;
    };
    // With 14 the title may shrink until it fits. 0 means no shrinking at all, and 18 is the size
    // it already has, so in those two cases it stays cut.
    for (const Case c : {Case{14, true}, Case{0, false}, Case{18, false}}) {
        kit::TableViewCell cell(kit::TableViewCellStyle::Default);
        cell.textLabel()->setFont(kit::Theme::font(18));
        cell.textLabel()->setText(QStringLiteral("Información General del Cliente"));
        cell.setAccessoryType(kit::TableViewCellAccessoryType::DisclosureIndicator);
        cell.setMinimumTitlePixelSize(c.minimum);
        cell.resize(320, 40);
        cell.show();
        kittest::flush();
        QLabel* title = cell.textLabel();
        EXPECT_EQ(!testsupport::textfit_detail::plainLabelCut(title), c.whole) << "minimum " << c.minimum;
        // pixelSize() gives -1 for a font whose size was set in points, so the lower limit of 1
        // still says something when the minimum is 0.
        EXPECT_GE(title->font().pixelSize(), std::max(c.minimum, 1)) << "minimum " << c.minimum;
        if (c.minimum == 0) {
            EXPECT_EQ(title->font().pixelSize(), 18);
        }
        // The height changes by one pixel because a resize to the same size would cause no new
        // layout. The font then has to be the screen's 18 again, not the smaller one left from the
        // long title.
        title->setText(QStringLiteral("Rutas"));
        cell.resize(320, 41);
        kittest::flush();
        EXPECT_EQ(title->font().pixelSize(), 18) << "minimum " << c.minimum << ": the screen's font comes back";
    }
}

// A selected row draws its labels white and gives them back their colours once it goes; a label white of its own (a
// button row's title on a green band) stays white through it.
TEST(SelectedRows, GiveTheLabelsBackTheirOwnColours) {
    // White is the awkward case: it is also the colour of selection, so the label's look alone
    // does not tell whether it is selected. The green shows the ordinary way there and back.
    const QColor own[] = {Qt::white, QColor(32, 85, 39)};
    for (const QColor& colour : own) {
        SCOPED_TRACE(colour.name().toStdString());
        kit::TableViewCell cell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
        cell.setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
        kit::setTextColor(cell.textLabel(), colour);
        // Clearing a highlight that was never set must leave the colours as they are, since
        // nothing has been put aside to restore yet.
        cell.setHighlighted(false);
        EXPECT_EQ(cell.textLabel()->palette().color(QPalette::WindowText), colour) << "before any selection";
        cell.setSelected(true);
        EXPECT_EQ(cell.textLabel()->palette().color(QPalette::WindowText), QColor(Qt::white)) << "selected";
        cell.setSelected(false);
        EXPECT_EQ(cell.textLabel()->palette().color(QPalette::WindowText), colour) << "once the selection went";
    }
}

}  // namespace
