#pragma once
// A grid of equal cells in one section that scrolls horizontally (columns of cells, left to right) or
// vertically. Cells exist only for the items in view: they are taken from the data source as items come
// into view and put aside for reuse as they leave.
#include "kit/controller/WeakAnchor.h"
#include "kit/controls/ScrollView.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <functional>

namespace kit {

class CollectionView;

class CollectionViewCell : public QWidget {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget* parent = nullptr);

    QString reuseIdentifier() const { return reuseIdentifier_; }
    QWidget* contentView() const { return content_; }
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // Colour under the content while selected (none by default).
    void setSelectedBackgroundColor(const QColor& color);
    // Called before the cell is handed out again.
    virtual void prepareForReuse() {}

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class CollectionView;
    QString reuseIdentifier_;
    QWidget* content_;
    bool selected_ = false;
    bool highlighted_ = false;
    QColor selectedBackground_;
};

class CollectionViewDataSource : public WeakAnchor {
public:
    virtual int numberOfItems(CollectionView*) = 0;
    virtual CollectionViewCell* cellForItem(CollectionView*, int item) = 0;
};

class CollectionViewDelegate : public WeakAnchor {
public:
    virtual void didSelectItem(CollectionView*, int /*item*/) {}
    virtual void didDeselectItem(CollectionView*, int /*item*/) {}
    virtual void willDisplayCell(CollectionView*, CollectionViewCell*, int /*item*/) {}
    virtual void didEndDisplayingCell(CollectionView*, CollectionViewCell*, int /*item*/) {}
};

class CollectionView : public ScrollView {
    Q_OBJECT
public:
    enum class ScrollDirection { Vertical, Horizontal };

    explicit CollectionView(QWidget* parent = nullptr);

    void setDataSource(CollectionViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(CollectionViewDelegate* delegate) { delegate_ = delegate; }

    // Cells of `identifier` are made by `factory` when none is waiting for reuse.
    void registerCellFactory(const QString& identifier, std::function<CollectionViewCell*()> factory);
    CollectionViewCell* dequeueReusableCell(const QString& identifier, int item);

    QSize itemSize() const { return itemSize_; }
    void setItemSize(const QSize& size);
    int minimumInteritemSpacing() const { return interitem_; }
    void setMinimumInteritemSpacing(int spacing);
    int minimumLineSpacing() const { return lineSpacing_; }
    void setMinimumLineSpacing(int spacing);
    QMargins sectionInset() const { return sectionInset_; }
    void setSectionInset(const QMargins& inset);
    ScrollDirection scrollDirection() const { return direction_; }
    void setScrollDirection(ScrollDirection direction);

    void reloadData();
    int numberOfItems() const { return count_; }
    QRect rectForItem(int item) const;
    // The item at a point of the view's bounds (-1 for none).
    int itemAtPoint(const QPoint& pointInView) const;
    // The cell of a visible item, else null.
    CollectionViewCell* cellForItem(int item) const;
    QList<CollectionViewCell*> visibleCells() const;
    QList<int> indexPathsForVisibleItems() const;
    void scrollToItem(int item, bool animated);

    void selectItem(int item, bool animated = false);
    void deselectItem(int item, bool animated = false);
    QList<int> selectedItems() const { return selected_.values(); }
    bool allowsMultipleSelection() const { return multiple_; }
    void setAllowsMultipleSelection(bool multiple) { multiple_ = multiple; }

    // Cells made so far (the reuse at work).
    int cellsCreated() const { return created_; }

protected:
    void layoutContent() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int rows() const;
    void updateContentSize();
    void tapped(const QPoint& pointInView);

    Weak<CollectionViewDataSource> dataSource_;
    Weak<CollectionViewDelegate> delegate_;
    QWidget* cellHost_;
    QHash<QString, std::function<CollectionViewCell*()>> factories_;
    QHash<QString, QList<CollectionViewCell*>> reusable_;
    QMap<int, CollectionViewCell*> visible_;
    QSet<int> selected_;
    QSize itemSize_{50, 50};
    int interitem_ = 10;
    int lineSpacing_ = 10;
    QMargins sectionInset_;
    ScrollDirection direction_ = ScrollDirection::Horizontal;
    bool multiple_ = false;
    int count_ = 0;
    int created_ = 0;
    bool laying_ = false;
};

}  // namespace kit
