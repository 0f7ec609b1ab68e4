#pragma once
// A table that scrolls sideways: columns of one width instead of rows. The delegate builds the view of each
// reusable column once and fills it for whichever column comes into sight; only the columns on screen exist.
// Reloads, resizes, scrolls and showing are gathered and the columns filled once: when the event loop returns,
// before the table is drawn, or when a caller asks for its columns. A hidden table fills nothing by itself.
#include "kit/controller/WeakAnchor.h"
#include "kit/table/FingerScroll.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QMap>
#include <QPointer>
#include <optional>

namespace kit {

class HorizontalTableView;

class HorizontalTableViewDelegate : public WeakAnchor {
public:
    // The view of a new reusable column, for a column rectangle (origin 0, the column's size).
    virtual QWidget* viewForRect(HorizontalTableView* table, const QRect& rect) = 0;
    // Fills a column's view for the column at `index`.
    virtual void setDataForView(HorizontalTableView* table, QWidget* view, int index) = 0;
    // The columns about to be filled, in order, before the first of them is: a delegate that reads its data
    // can read theirs at once.
    virtual void willFillViews(HorizontalTableView* table, const QList<int>& indexes) {
        Q_UNUSED(table);
        Q_UNUSED(indexes);
    }
    // A tap chose the column at `index`; `deselectedView` is the previously chosen column's view, if on
    // screen.
    virtual void selectedView(HorizontalTableView* table, QWidget* selectedView, int index, QWidget* deselectedView) {
        Q_UNUSED(table);
        Q_UNUSED(selectedView);
        Q_UNUSED(index);
        Q_UNUSED(deselectedView);
    }
};

class HorizontalTableView : public QAbstractScrollArea {
    Q_OBJECT
public:
    HorizontalTableView(const QRect& frame, int numberOfCells, int cellWidth, QWidget* parent = nullptr);
    ~HorizontalTableView() override;

    HorizontalTableViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(HorizontalTableViewDelegate* delegate);

    int numberOfCells() const { return count_; }
    void setNumberOfCells(int count);
    int cellWidth() const { return cellWidth_; }
    void reloadData();

    // What the original's inner table offered: background, selection, separators, the columns' background.
    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    QColor separatorColor() const { return separator_; }
    void setSeparatorColor(const QColor& color);
    QColor cellBackgroundColor() const { return cellBackground_; }
    void setCellBackgroundColor(const QColor& color);

    std::optional<int> selectedIndex() const { return selected_; }
    // The view of a column on screen, else nothing.
    QWidget* viewAtIndex(int index) const;
    QList<int> visibleIndexes() const;
    // The columns the table's width shows at its offset, whether filled yet or not (a hidden table's first
    // columns, say).
    QList<int> indexesInSight() const;
    int createdViewCount() const { return created_; }
    int contentOffset() const;
    void setContentOffset(int x, bool animated = false);
    // A tap on a column, as the user makes it (tests).
    void tapCellAtIndex(int index);

protected:
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    // Notes what changed (`stale`: the data, so every column on screen is filled again) and asks for one fill.
    void setNeedsFill(bool stale);
    // Asks the event loop for the fill needed, once; a hidden table waits until it is shown.
    void postFill();
    // The fill asked for, if any, now.
    void fillIfNeeded();
    void layoutVisible();
    void updateRange();
    QWidget* takeColumn();

    Weak<HorizontalTableViewDelegate> delegate_;
    int count_;
    int cellWidth_;
    QMap<int, QWidget*> visible_;  // column containers by index
    QList<QWidget*> pool_;
    std::optional<int> selected_;
    QColor background_ = Qt::transparent;
    QColor separator_ = Qt::transparent;
    QColor cellBackground_ = Qt::transparent;
    bool allowsSelection_ = true;
    int created_ = 0;
    bool needsFill_ = false;
    bool stale_ = false;
    bool fillPosted_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    bool stoppedCoast_ = false;
    QPoint pressPos_;
    FingerScroll finger_;
};

}  // namespace kit
