/*
 * Holds the bar content of one screen and emits changed() when a setter alters it, so whoever
 * draws the bar can rebuild from the getters. Bar items pass through adopt(), which gives
 * parentless ones this object as parent and relays their own changed() and destroyed() signals.
 * The lists keep weak pointers, and the list getters filter them through live().
 */
#include "kit/controller/NavigationItem.h"

namespace kit {

NavigationItem::NavigationItem(QString title, QObject* parent) : QObject(parent), title_(std::move(title)) {}

void NavigationItem::setTitle(const QString& title) {
    // Setting an equal title emits nothing, so listeners aren't made to rebuild for it.
    if (title == title_) return;
    title_ = title;
    Q_EMIT changed();
}

NavigationItem::~NavigationItem() {
    // The title view goes with its item, also when a bar is holding it.
    if (titleView_ && (!titleView_->parent() || titleView_->parent()->inherits("kit::NavigationBar"))) titleView_->deleteLater();
}

void NavigationItem::setTitleView(QWidget* view) {
    if (titleView_ == view) return;
    // The item owns its title view; one that a bar was showing is dropped with it.
    if (titleView_ && (!titleView_->parent() || titleView_->parent()->inherits("kit::NavigationBar"))) titleView_->deleteLater();
    titleView_ = view;
    Q_EMIT changed();
}

// Null is accepted, which lets the setters pass their argument straight in. An item that already
// has a parent keeps it.
void NavigationItem::adopt(BarButtonItem* item) {
    if (!item) return;
    if (!item->parent()) item->setParent(this);
    // Setting the same item again, or on both sides, must not double the signal, hence the unique
    // connections.
    connect(item, &BarButtonItem::changed, this, &NavigationItem::changed, Qt::UniqueConnection);
    connect(item, &QObject::destroyed, this, &NavigationItem::changed, Qt::UniqueConnection);
}

// Items deleted elsewhere have turned null in the list; they are skipped here and the rest keep
// their order.
QList<BarButtonItem*> NavigationItem::live(const QList<QPointer<BarButtonItem>>& items) {
    QList<BarButtonItem*> out;
    for (const auto& i : items)
        if (i) out.append(i.data());
    return out;
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem* item, bool animated) {
    // Null becomes an empty list and so clears this side.
    setLeftBarButtonItems(item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{}, animated);
}

QList<BarButtonItem*> NavigationItem::leftBarButtonItems() const { return live(left_); }

void NavigationItem::setLeftBarButtonItems(const QList<BarButtonItem*>& items, bool) {
    left_.clear();
    for (BarButtonItem* i : items) {
        adopt(i);
        // Null entries are dropped, so {a, null, b} is stored as {a, b}.
        if (i) left_.append(i);
    }
    Q_EMIT changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItem* item, bool animated) {
    setRightBarButtonItems(item ? QList<BarButtonItem*>{item} : QList<BarButtonItem*>{}, animated);
}

QList<BarButtonItem*> NavigationItem::rightBarButtonItems() const { return live(right_); }

void NavigationItem::setRightBarButtonItems(const QList<BarButtonItem*>& items, bool) {
    right_.clear();
    for (BarButtonItem* i : items) {
        adopt(i);
        if (i) right_.append(i);
    }
    Q_EMIT changed();
}

void NavigationItem::setLeftItemsSupplementBackButton(bool on) {
    supplementBack_ = on;
    Q_EMIT changed();
}

void NavigationItem::setBackBarButtonItem(BarButtonItem* item) {
    adopt(item);
    back_ = item;
    Q_EMIT changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    if (hides == hidesBack_) return;
    hidesBack_ = hides;
    Q_EMIT changed();
}

// With the title "Inbox" and a back item titled "Back", the result is "Back"; a back item with an
// empty title gives "Inbox".
QString NavigationItem::backTitle(const QString& fallback) const {
    if (back_ && !back_->title().isEmpty()) return back_->title();
    if (!title_.isEmpty()) return title_;
    return fallback;
}

}  // namespace kit
