// A table reloaded in place keeps what the user did by the rows' keys: marks, the row offering delete and the scroll
// place survive rows added, removed and reordered under them; a mark on a row that went goes with it. A tap after a
// wheel scroll opens the row under the pointer.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using kit::IndexPath;

// One section of rows named by their keys; `keyed` false: a data source that names none.
class KeyedRows : public kit::TableViewDataSource, public kit::KeyedDataSource, public kit::TableViewDelegate {
public:
    QStringList keys;
    bool keyed = true;
    QStringList tapped;
    QStringList asked;  // the rows a cell was asked for

    explicit KeyedRows(int count) {
        for (int i = 0; i < count; ++i) keys << QStringLiteral("k%1").arg(i);
    }
    int numberOfRowsInSection(kit::TableView*, int) override { return int(keys.size()); }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const IndexPath& ip) override {
        kit::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell) cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
        cell->textLabel()->setText(keys.at(ip.row));
        asked << keys.at(ip.row);
        return cell;
    }
    kit::RowKey keyForRowAtIndexPath(kit::TableView*, const IndexPath& ip) override {
        if (!keyed) return {};
        // Odd rows show a stored row, named by its key column; even ones are rows of the screen's own.
        if (ip.row % 2 == 0) return keys.at(ip.row);
        return {keys.at(ip.row), {QStringLiteral("P"), QStringLiteral("ROWS"), {{QStringLiteral("ID"), keys.at(ip.row)}}}};
    }
    bool respondsToCommitEditingStyle() const override { return true; }
    void didSelectRowAtIndexPath(kit::TableView*, const IndexPath& ip) override { tapped << keys.at(ip.row); }
};

QStringList markedKeys(const kit::TableView& table, const KeyedRows& rows) {
    QStringList out;
    for (const IndexPath& ip : table.indexPathsForSelectedRows()) out << rows.keys.at(ip.row);
    out.sort();
    return out;
}

class TableReloadInPlace : public ::testing::Test {
protected:
    kit::Animation::Instant instant_;
    KeyedRows rows{60};
    std::unique_ptr<kit::TableView> table;

    void SetUp() override {
        table = std::make_unique<kit::TableView>(QRect(0, 0, 320, 440), kit::TableViewStyle::Plain);
        table->setDataSource(&rows);
        table->setDelegate(&rows);
        table->show();
        table->reloadData();
    }
    QString topKey() const {
        const auto ip = table->indexPathForRowAtPoint(QPoint(10, table->contentOffset().y() + 1));
        return ip ? rows.keys.at(ip->row) : QString();
    }
};

// What a synchronization does to the rows under a user who scrolled to k20 and marked k21 and k25 in editing mode.
TEST_F(TableReloadInPlace, MarksAndScrollPlaceFollowTheirRowsByKey) {
    const struct {
        const char* what;
        std::function<void(QStringList&)> change;
        QStringList marked;  // sorted
    } cases[] = {
        {"nothing changed", [](QStringList&) {}, {"k21", "k25"}},
        {"rows sorted first arrive",
         [](QStringList& k) {
             k = QStringList{"n1", "n2", "n3"} + k;
         },
         {"k21", "k25"}},
        {"a row above goes", [](QStringList& k) { k.removeAll("k3"); }, {"k21", "k25"}},
        {"a marked row goes", [](QStringList& k) { k.removeAll("k25"); }, {"k21"}},
        {"the rows turn round", [](QStringList& k) { std::reverse(k.begin(), k.end()); }, {"k21", "k25"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rows = KeyedRows(60);
        table->reloadData();
        table->setAllowsMultipleSelectionDuringEditing(true);
        table->setEditing(true);
        table->setContentOffset(QPoint(0, 20 * 44 + 10));
        for (const char* key : {"k21", "k25"}) table->tapRowAtIndexPath(IndexPath{0, int(rows.keys.indexOf(key))});
        c.change(rows.keys);
        table->reloadDataInPlace();
        EXPECT_TRUE(table->isEditing());
        EXPECT_EQ(markedKeys(*table, rows), c.marked);
        EXPECT_EQ(int(table->indexPathsForSelectedRows().size()), int(c.marked.size())) << "the count asked to confirm";
        if (rows.keys.indexOf("k20") < rows.keys.size() - 10) {
            EXPECT_EQ(topKey(), QStringLiteral("k20"));
            EXPECT_EQ(
                table->contentOffset().y() - table->rectForRowAtIndexPath(IndexPath{0, int(rows.keys.indexOf("k20"))}).top(), 10);
        }
        table->setEditing(false);
    }
}

// Kept cells hold what the user is on inside them (a table of their own): a row on screen that is still there keeps its
// cell at its new place, the data source asked only for the rows it had not shown, and the place stays by key.
TEST_F(TableReloadInPlace, KeepingCellsLeavesTheCellsOfRowsStillThereAsTheyAre) {
    const struct {
        const char* what;
        std::function<void(QStringList&)> change;
        QStringList askedFor;
    } cases[] = {
        {"a row above goes", [](QStringList& k) { k.removeAll("k19"); }, {}},
        {"a row arrives above", [](QStringList& k) { k.insert(5, "n1"); }, {}},
        {"a row on screen goes", [](QStringList& k) { k.removeAll("k22"); }, {"k31"}},
        {"a row arrives on screen", [](QStringList& k) { k.insert(int(k.indexOf("k23")), "n1"); }, {"n1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rows = KeyedRows(60);
        table->reloadData();
        table->setContentOffset(QPoint(0, 20 * 44 + 10));
        QHash<QString, QPointer<kit::TableViewCell>> before;
        for (const IndexPath& ip : table->indexPathsForVisibleRows())
            before.insert(rows.keys.at(ip.row), table->cellForRowAtIndexPath(ip));
        c.change(rows.keys);
        rows.asked.clear();
        table->reloadDataInPlaceKeepingCells();
        EXPECT_EQ(rows.asked, c.askedFor);
        EXPECT_EQ(topKey(), QStringLiteral("k20"));
        EXPECT_EQ(table->contentOffset().y() - table->rectForRowAtIndexPath(IndexPath{0, int(rows.keys.indexOf("k20"))}).top(),
                  10);
        for (const IndexPath& ip : table->indexPathsForVisibleRows()) {
            const QString key = rows.keys.at(ip.row);
            if (before.contains(key)) {
                EXPECT_EQ(table->cellForRowAtIndexPath(ip), before.value(key).data()) << key.toStdString();
            }
        }
    }
}

TEST_F(TableReloadInPlace, TheRowOfferingDeleteAndTheOpenRowStayOnTheirRows) {
    table->tapRowAtIndexPath(IndexPath{0, 7});
    rows.keys.insert(0, QStringLiteral("nuevo"));
    table->reloadDataInPlace();
    ASSERT_TRUE(table->indexPathForSelectedRow());
    EXPECT_EQ(rows.keys.at(table->indexPathForSelectedRow()->row), QStringLiteral("k7"));

    rows.keys.removeAll(QStringLiteral("k7"));
    table->reloadDataInPlace();
    EXPECT_FALSE(table->indexPathForSelectedRow()) << "the open row went: nothing else is taken for it";
}

// Without keys a row number says nothing of what is there now: no mark lands on another row.
TEST_F(TableReloadInPlace, RowsWithoutKeysLoseTheirMarksRatherThanMoveThemToOtherRows) {
    rows.keyed = false;
    table->reloadData();
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true);
    table->tapRowAtIndexPath(IndexPath{0, 3});
    rows.keys.insert(0, QStringLiteral("nuevo"));
    table->reloadDataInPlace();
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
}

// Marks are what the user marked, in the order marked, of the rows there are now: the count a confirmation asks and
// the rows it acts on.
TEST_F(TableReloadInPlace, MarkedKeysComeInTheOrderMarkedAndOnlyForRowsStillThere) {
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true);
    for (int row : {5, 2, 9, 3}) table->tapRowAtIndexPath(IndexPath{0, row});
    table->tapRowAtIndexPath(IndexPath{0, 3});
    EXPECT_EQ(table->keysForSelectedRows(), (QStringList{"k5", "k2", "k9"}));
    table->tapRowAtIndexPath(IndexPath{0, 3});
    rows.keys.removeAll(QStringLiteral("k2"));
    rows.keys.prepend(QStringLiteral("nuevo"));
    table->reloadDataInPlace();
    EXPECT_EQ(table->keysForSelectedRows(), (QStringList{"k5", "k9", "k3"}));
}

// A row without a key cannot be marked among several, by a tap or by the screen: no mark is ever a bare row number.
// A single selection (the row a tap opens) needs no key.
TEST_F(TableReloadInPlace, ADataSourceThatNamesNoKeysOffersNoMarks) {
    rows.keyed = false;
    table->reloadData();
    table->setAllowsMultipleSelectionDuringEditing(true);
    table->setEditing(true);
    table->tapRowAtIndexPath(IndexPath{0, 3});
    table->selectRowAtIndexPath(IndexPath{0, 4}, false, kit::TableViewScrollPosition::None);
    EXPECT_TRUE(table->indexPathsForSelectedRows().isEmpty());
    EXPECT_TRUE(rows.tapped.isEmpty()) << "the delegate was told of a mark the table does not hold";
    table->setEditing(false);
    table->tapRowAtIndexPath(IndexPath{0, 3});
    EXPECT_EQ(table->indexPathsForSelectedRows(), (QList<IndexPath>{IndexPath{0, 3}}));
}

// Rows of a data source that is no KeyedDataSource: nothing names them but their numbers.
class NumberedRows : public kit::TableViewDataSource {
public:
    int numberOfRowsInSection(kit::TableView*, int) override { return 10; }
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView*, const IndexPath&) override {
        return new kit::TableViewCell(kit::TableViewCellStyle::Default, QStringLiteral("Cell"));
    }
};

// Marks among several over a data source that cannot name keys are refused where they are set up, whichever comes
// first, the data source or the marks; a build without the check still offers no mark on such a table.
TEST(TableMarks, AreRefusedOverADataSourceThatNamesNoKeys) {
    const struct {
        const char* what;
        bool marksFirst;
        bool whileEditing;
    } cases[] = {{"marks, then the data source", true, false},
                 {"the data source, then marks", false, false},
                 {"marks while editing, then the data source", true, true},
                 {"the data source, then marks while editing", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NumberedRows rows;
        kit::TableView table(QRect(0, 0, 320, 440), kit::TableViewStyle::Plain);
        const auto setUp = [&] {
            const auto marks = [&] {
                if (c.whileEditing) {
                    table.setAllowsMultipleSelectionDuringEditing(true);
                    table.setEditing(true);
                } else {
                    table.setAllowsMultipleSelection(true);
                }
            };
            if (c.marksFirst) marks();
            table.setDataSource(&rows);
            if (!c.marksFirst) marks();
        };
        EXPECT_DEBUG_DEATH(setUp(), "names its rows' keys");
        table.show();
        table.tapRowAtIndexPath(IndexPath{0, 3});
        EXPECT_TRUE(table.indexPathsForSelectedRows().isEmpty());
    }
}

// What a row shows is known by its key as the rows were laid out last, whatever row it is on now: a synchronization that
// takes rows away finds out which stored rows the user's marks stood on.
TEST_F(TableReloadInPlace, TheStoredRowOfAKeyFollowsTheLayout) {
    const kit::StoredRow k3{QStringLiteral("P"), QStringLiteral("ROWS"), {{QStringLiteral("ID"), QStringLiteral("k3")}}};
    EXPECT_EQ(table->storedRowForKey(QStringLiteral("k3")), k3);
    EXPECT_TRUE(table->storedRowForKey(QStringLiteral("k2")).isEmpty()) << "a row of the screen's own names no stored row";
    rows.keys.removeAt(0);  // k3 moves to an even row, where the data source names no stored row
    EXPECT_EQ(table->storedRowForKey(QStringLiteral("k3")), k3) << "the table reads its data source only at a layout";
    table->reloadDataInPlace();
    EXPECT_TRUE(table->storedRowForKey(QStringLiteral("k3")).isEmpty());
    EXPECT_EQ(table->storedRowForKey(QStringLiteral("k4")).key.value(0).second, QStringLiteral("k4"));
    rows.keys.removeAll(QStringLiteral("k4"));
    table->reloadDataInPlace();
    EXPECT_TRUE(table->storedRowForKey(QStringLiteral("k4")).isEmpty()) << "a row that went keeps no stored row";
}

TEST_F(TableReloadInPlace, ATapAfterAWheelScrollOpensTheRowUnderThePointer) {
    QWidget* viewport = table->viewport();
    const QPoint at(100, 100);
    kittest::move(viewport, at);
    QWheelEvent wheel(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, -120 * 3), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    ASSERT_GT(table->contentOffset().y(), 0) << "the wheel scrolled";
    const auto under = table->indexPathForRowAtPoint(at + table->contentOffset());
    ASSERT_TRUE(under);
    kittest::click(viewport, at);
    EXPECT_EQ(rows.tapped, QStringList{rows.keys.at(under->row)});
}

}  // namespace
