#pragma once
// What a navigation bar shows for one screen: title or title view, the bar items on each side and what the
// back button to this screen reads. Bar items without a parent are adopted by the item.
#include "kit/controller/BarButtonItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kit {

class NavigationItem : public QObject {
    Q_OBJECT
public:
    explicit NavigationItem(QString title = {}, QObject* parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return title_; }
    void setTitle(const QString& title);
    // A view shown in place of the title (the bar lays it out; it is owned by the item while not shown).
    QWidget* titleView() const { return titleView_; }
    void setTitleView(QWidget* view);

    BarButtonItem* leftBarButtonItem() const { return left_.isEmpty() ? nullptr : left_.first().data(); }
    void setLeftBarButtonItem(BarButtonItem* item, bool animated = false);
    QList<BarButtonItem*> leftBarButtonItems() const;
    void setLeftBarButtonItems(const QList<BarButtonItem*>& items, bool animated = false);
    BarButtonItem* rightBarButtonItem() const { return right_.isEmpty() ? nullptr : right_.first().data(); }
    void setRightBarButtonItem(BarButtonItem* item, bool animated = false);
    QList<BarButtonItem*> rightBarButtonItems() const;
    void setRightBarButtonItems(const QList<BarButtonItem*>& items, bool animated = false);
    // The left items show beside the back button instead of replacing it.
    bool leftItemsSupplementBackButton() const { return supplementBack_; }
    void setLeftItemsSupplementBackButton(bool on);

    // The item the next screen's back button shows (its title is used; its action is the pop).
    BarButtonItem* backBarButtonItem() const { return back_; }
    void setBackBarButtonItem(BarButtonItem* item);
    bool hidesBackButton() const { return hidesBack_; }
    void setHidesBackButton(bool hides, bool animated = false);

    // What a back button to this item reads: the back item's title, else the title, else `fallback`.
    QString backTitle(const QString& fallback) const;

Q_SIGNALS:
    void changed();

private:
    void adopt(BarButtonItem* item);
    static QList<BarButtonItem*> live(const QList<QPointer<BarButtonItem>>& items);

    QString title_;
    QPointer<QWidget> titleView_;
    QList<QPointer<BarButtonItem>> left_;
    QList<QPointer<BarButtonItem>> right_;
    QPointer<BarButtonItem> back_;
    bool hidesBack_ = false;
    bool supplementBack_ = false;
};

}  // namespace kit
