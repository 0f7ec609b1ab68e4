// Scroll view paging and the virtualised collection view.
#include "KitInput.h"

#include "kit/controller/Animation.h"
#include "kit/controls/Button.h"
#include "kit/controls/CollectionView.h"
#include "kit/controls/ScrollView.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/gesture/PanGestureRecognizer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the scroll view and the collection view with made-up pans, mouse events and wheel turns,
// then checks where they come to rest. ScrollRecorder notes the delegate calls, so the paging
// tests can check which pages were reported as well as the final offset. The button test sends a
// real press, drag and release through the widgets. The collection test feeds 10000 items through
// a data source and counts the cells made for them.
struct ScrollRecorder : kit::ScrollViewDelegate {
    std::vector<int> pages;
    int begins = 0;
    int settles = 0;
    void scrollViewWillBeginDragging(kit::ScrollView*) override { ++begins; }
    void scrollViewDidEndDecelerating(kit::ScrollView*) override { ++settles; }
    void scrollViewDidChangePage(kit::ScrollView*, int page) override { pages.push_back(page); }
};

class PagingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scroll.resize(300, 200);
        // Content of 900 over a viewport of 300 makes three pages, at offsets 0, 300 and 600. The
        // heights are equal, so nothing scrolls vertically.
        scroll.setContentSize(QSize(900, 200));
        scroll.setPagingEnabled(true);
        scroll.setDelegate(&recorder);
        scroll.show();
    }
    kit::Animation::Instant instant;
    kit::ScrollView scroll;
    ScrollRecorder recorder;
};

TEST_F(PagingFixture, DragsSettleOnWholePages) {
    EXPECT_EQ(scroll.numberOfPages(), 3);
    auto* pan = scroll.panGestureRecognizer();
    // Slow drag past half a page: the next page.
    pan->simulatePan({QPointF(250, 100), QPointF(200, 100), QPointF(150, 100), QPointF(80, 100), QPointF(80, 100)}, 200);
    // The drag covers 170 of 300 pixels, past the half at 150. Its last point is repeated, so the
    // pointer rests before release and distance, not speed, turns the page.
    EXPECT_EQ(scroll.contentOffset(), QPoint(300, 0));
    EXPECT_EQ(recorder.pages, (std::vector<int>{1}));
    EXPECT_EQ(recorder.begins, 1);
    EXPECT_EQ(recorder.settles, 1);

    // Slow drag of a third of a page: back to where it was.
    pan->simulatePan({QPointF(250, 100), QPointF(200, 100), QPointF(150, 100), QPointF(150, 100)}, 200);
    // 100 of 300 pixels stays short of half a page. The recorder is not cleared between drags, so
    // an unchanged list means that springing back reports no page.
    EXPECT_EQ(scroll.contentOffset(), QPoint(300, 0));
    EXPECT_EQ(recorder.pages, (std::vector<int>{1}));

    // A quick flick of a fifth of a page turns it, and never more than one page.
    pan->simulatePan({QPointF(250, 100), QPointF(220, 100), QPointF(190, 100)}, 10);
    // 60 pixels would be too short for a slow drag; the interval of 10 instead of 200 makes it a
    // flick, from page 1 to page 2.
    EXPECT_EQ(scroll.contentOffset(), QPoint(600, 0));
    pan->simulatePan({QPointF(250, 100), QPointF(200, 100), QPointF(100, 100)}, 10);
    EXPECT_EQ(scroll.contentOffset(), QPoint(600, 0)) << "clamped at the last page";
    EXPECT_EQ(recorder.pages, (std::vector<int>{1, 2}));
}

TEST_F(PagingFixture, ProgrammaticOffsetsAndTheWheel) {
    scroll.scrollToPage(2, true);
    EXPECT_EQ(scroll.currentPage(), 2);
    // The content view moves against the offset: 600 to the right in the content puts it at x =
    // -600.
    EXPECT_EQ(scroll.contentView()->pos(), QPoint(-600, 0));
    // A positive vertical delta of 120, one notch of a common wheel, goes one page back, though
    // the pages lie side by side.
    QWheelEvent up(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&scroll, &up);
    EXPECT_EQ(scroll.currentPage(), 1);
    // The jump from page 0 to page 2 reports its target alone, without page 1 in between.
    EXPECT_EQ(recorder.pages, (std::vector<int>{2, 1}));
}

TEST(ScrollView, DraggingOverAButtonScrollsAndCancelsTheButton) {
    kit::Animation::Instant instant;
    kit::ScrollView scroll;
    scroll.resize(300, 200);
    scroll.setContentSize(QSize(300, 1000));
    auto* button = new kit::Button(kit::Button::Type::RoundedRect);
    button->setGeometry(20, 20, 200, 60);
    scroll.addSubview(button);
    scroll.show();
    int pressed = 0;
    button->addTarget([&](kit::Control*) { ++pressed; }, kit::ControlEvent::TouchUpInside);

    // The pointer's positions are fixed on screen while the content moves under it.
    kittest::press(button, QPoint(100, 50));
    // The press at (100, 50) in the button is (120, 70) in the scroll view. Five moves of 10
    // pixels end at y = 20, which gives the offset of 50 checked below.
    for (int i = 1; i <= 5; ++i) kittest::move(&scroll, QPoint(120, 70 - 10 * i));
    // Stays on the same point for a while before the release, so the drag ends without speed and
    // the offset can be checked exactly.
    QTest::mouseMove(&scroll, QPoint(120, 20), 300);
    kittest::release(&scroll, QPoint(120, 20));
    EXPECT_EQ(scroll.contentOffset(), QPoint(0, 50));
    // The button has moved along with the content and still lies under the pointer at release,
    // from y = -30 to 30. Without the cancelling, this release would count as a touch up inside.
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(button->mapTo(&scroll, QPoint(0, 0)), QPoint(20, -30));

    kittest::click(button, QPoint(100, 50));
    EXPECT_EQ(pressed, 1) << "a click still reaches the button";
}

TEST(ScrollView, SubviewsShowBeyondTheContentSize) {
    kit::ScrollView scroll;
    scroll.resize(300, 200);
    // Made a direct child of the content view rather than added through addSubview(), with no
    // content size set at all.
    auto* far = new QWidget(scroll.contentView());
    far->setGeometry(250, 150, 40, 40);
    kit::LayerStyle::of(far)->setBackgroundColor(Qt::red);
    scroll.show();
    // No content size was given: nothing scrolls, but what was placed shows.
    EXPECT_EQ(scroll.grab().toImage().pixel(260, 160), qRgb(255, 0, 0));
    EXPECT_EQ(scroll.maximumContentOffset(), QPoint(0, 0));
}

class NumberCell : public kit::CollectionViewCell {
public:
    int item = -1;
    int reuses = 0;
    void prepareForReuse() override { ++reuses; }
};

// Serves as both data source and delegate, so one object supplies the cells and records the
// selections.
struct Items : kit::CollectionViewDataSource, kit::CollectionViewDelegate {
    int count = 10000;
    std::vector<int> selected;
    int numberOfItems(kit::CollectionView*) override { return count; }
    kit::CollectionViewCell* cellForItem(kit::CollectionView* view, int item) override {
        // The cast holds because the factory registered for "n" makes NumberCell objects. The item
        // number is written on each request, since a reused cell carries that of an earlier item.
        auto* cell = static_cast<NumberCell*>(view->dequeueReusableCell(QStringLiteral("n"), item));
        cell->item = item;
        return cell;
    }
    void didSelectItem(kit::CollectionView*, int item) override { selected.push_back(item); }
};

TEST(CollectionView, CellsExistOnlyForVisibleItemsAndAreReused) {
    kit::Animation::Instant instant;
    kit::CollectionView view;
    Items items;
    view.resize(600, 250);
    // Registered before reloadData(), because cellForItem() asks for a cell under this name.
    view.registerCellFactory(QStringLiteral("n"), [] { return new NumberCell(); });
    view.setItemSize(QSize(100, 100));
    view.setMinimumInteritemSpacing(10);
    view.setMinimumLineSpacing(20);
    view.setSectionInset(QMargins(10, 10, 10, 10));
    view.setDataSource(&items);
    view.setDelegate(&items);
    view.reloadData();
    view.show();

    // Two rows of cells; columns 120 points apart; 5 columns in 600 points (the last partly).
    EXPECT_EQ(view.rectForItem(0), QRect(10, 10, 100, 100));
    // Items fill a column downwards before the next one starts. Of the 250 points, 230 remain
    // inside the insets: two cells and a gap take 210, a third would not fit. Item 1 is at y = 10
    // + 100 + 10 and item 2 at x = 10 + 100 + 20.
    EXPECT_EQ(view.rectForItem(1), QRect(10, 120, 100, 100));
    EXPECT_EQ(view.rectForItem(2), QRect(130, 10, 100, 100));
    EXPECT_EQ(view.contentSize().width(), 10 + 5000 * 100 + 4999 * 20 + 10);
    const int visible = static_cast<int>(view.visibleCells().size());
    // Columns start at x = 10, 130, 250, 370 and 490; the sixth, at 610, is outside the 600
    // points. Five columns of two make 10 cells.
    EXPECT_EQ(visible, 10);
    EXPECT_EQ(view.cellsCreated(), visible);

    // Scroll to the far end in steps: cells are reused, not made anew.
    for (int x = 0; x < view.contentSize().width(); x += 5000) view.setContentOffset(QPoint(x, 0));
    view.scrollToItem(9999, false);
    // Ends the test on null, as the next line reads through the pointer. Item 9999 is the lower
    // cell of the last column.
    ASSERT_NE(view.cellForItem(9999), nullptr);
    EXPECT_EQ(static_cast<NumberCell*>(view.cellForItem(9999))->item, 9999);
    EXPECT_EQ(view.cellForItem(0), nullptr);
    // The four spare cells are two columns of two. The count is of cells made since the start, so
    // it would grow with the distance scrolled if cells were not reused.
    EXPECT_LE(view.cellsCreated(), visible + 4) << "only a column or two beyond what shows";

    // A click on a cell selects its item.
    view.setContentOffset(QPoint(0, 0));
    // Fetched again after scrolling back, since item 3 has a cell only while it shows. It is the
    // lower cell of the second column, and the click lands at its centre.
    kit::CollectionViewCell* third = view.cellForItem(3);
    ASSERT_NE(third, nullptr);
    kittest::click(third, QPoint(50, 50));
    EXPECT_EQ(items.selected, (std::vector<int>{3}));
    EXPECT_TRUE(third->isSelected());
    EXPECT_EQ(view.selectedItems(), (QList<int>{3}));
}

}  // namespace
