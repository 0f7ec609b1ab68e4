/*
 * Turns the top item of a list of navigation items into child widgets and paints the bar and title
 * around them. A new list, a new tint or a change in an item leads to rebuild(), which drops the
 * old widgets, makes those of the top item and the back button, and ends in relayout(). That
 * places the widgets and works out titleRect_, which paintEvent() uses for the text. Buttons are
 * made afresh each time, while custom and title views are hidden and used again. The default
 * colours are shared by all bars.
 */
#include "kit/controller/NavigationBar.h"

#include "kit/controller/BarButton.h"
#include "kit/controller/Theme.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QTimer>

namespace kit {

namespace {
constexpr int kNavigationBarMargin = 5;
constexpr int kNavigationBarSpacing = 6;

// A translucent bar must let what lies under it be drawn first: claimed opaque, it would blend with whatever an
// earlier screen left in those pixels (its titles and buttons).
void setOpaqueFor(QWidget* bar, const QColor& tint) { bar->setAttribute(Qt::WA_OpaquePaintEvent, tint.alpha() == 255); }

bool isSpaceItem(const BarButtonItem* item) {
    return item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace ||
           item->systemItem() == BarButtonItem::SystemItem::FixedSpace;
}
}  // namespace

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent), tint_(appearanceBarTintColor()) {
    resize(parent ? parent->width() : 1024, kHeight);
    setOpaqueFor(this, tint_);
    // With no items yet, topItem() makes the bar's own item here, so a bar standing alone has one
    // from the start.
    rebuild();
}

QString NavigationBar::defaultBackTitle() { return QStringLiteral("Atrás"); }

// Destroyed items are left out, so an index into this list may differ from one into items_.
QList<NavigationItem*> NavigationBar::items() const {
    QList<NavigationItem*> out;
    for (const auto& i : items_)
        if (i) out.append(i.data());
    return out;
}

NavigationBar::~NavigationBar() {
    // The items it owns go with its children, after this part of it is gone: they must not call it back.
    for (const auto& item : items_)
        if (item) item->disconnect(this);
}

void NavigationBar::setItems(const QList<NavigationItem*>& items, bool) {
    // Disconnecting first keeps an item that left the bar from rebuilding it, and keeps an item
    // present in both lists from being connected twice.
    for (const auto& old : items_)
        if (old) old->disconnect(this);
    items_.clear();
    for (NavigationItem* i : items) {
        if (!i) continue;
        // An item nobody owns is the bar's, as a button nobody owns is its item's.
        if (!i->parent()) i->setParent(this);
        items_.append(i);
        connect(i, &NavigationItem::changed, this, &NavigationBar::scheduleRebuild);
        // QPointers to the item are already null when destroyed() is emitted, so the rebuild falls
        // to the next item in the list.
        connect(i, &QObject::destroyed, this, &NavigationBar::scheduleRebuild);
    }
    rebuild();
}

void NavigationBar::pushNavigationItem(NavigationItem* item, bool animated) {
    QList<NavigationItem*> list = items();
    list.append(item);
    setItems(list, animated);
}

void NavigationBar::popNavigationItem(bool animated) {
    QList<NavigationItem*> list = items();
    if (!list.isEmpty()) list.removeLast();
    setItems(list, animated);
}

// Skips destroyed items from the end. The bar's own item is made on first need and kept, so what a
// caller sets on it is still there when the list becomes empty again.
NavigationItem* NavigationBar::topItem() {
    for (int i = items_.size() - 1; i >= 0; --i)
        if (items_[i]) return items_[i];
    if (!ownItem_) {
        ownItem_ = new NavigationItem({}, this);
        connect(ownItem_, &NavigationItem::changed, this, &NavigationBar::scheduleRebuild);
    }
    return ownItem_;
}

// With items A, B and C this is B. With one item or none it is null, and rebuild() shows no back
// button.
NavigationItem* NavigationBar::backItem() const {
    const QList<NavigationItem*> list = items();
    return list.size() >= 2 ? list[list.size() - 2] : nullptr;
}

namespace {
// A default QColor is invalid, which stands for not set; the getters then fall back to the theme.
QColor& appearanceTint() {
    static QColor tint;
    return tint;
}
QColor& appearanceTitle() {
    static QColor title;
    return title;
}
}  // namespace

// A bar copies the tint when it is built or when it is given an invalid one, so bars already made
// keep theirs. The title colour is read at each paint instead.
void NavigationBar::setAppearanceBarTintColor(const QColor& tint) { appearanceTint() = tint; }
void NavigationBar::setAppearanceTitleColor(const QColor& color) { appearanceTitle() = color; }
QColor NavigationBar::appearanceBarTintColor() { return appearanceTint().isValid() ? appearanceTint() : Theme::barTint(); }
QColor NavigationBar::appearanceTitleColor() { return appearanceTitle().isValid() ? appearanceTitle() : Theme::barTitle(); }

void NavigationBar::setTintColor(const QColor& tint) {
    tint_ = tint.isValid() ? tint : appearanceBarTintColor();
    setOpaqueFor(this, tint_);
    // The buttons are handed the tint when they are made, so a new tint needs new buttons.
    rebuild();
    update();
}

QAbstractButton* NavigationBar::backButton() const { return back_; }

// Matches a button by the item it was made for and a custom view by its pointer. Space items have
// no widget and give null, and the back button is not searched.
QWidget* NavigationBar::widgetForItem(const BarButtonItem* item) const {
    for (const auto& list : {left_, right_})
        for (const auto& w : list) {
            if (!w) continue;
            if (auto* b = qobject_cast<BarButton*>(w.data()); b && b->item() == item) return b;
            if (item && item->customView() == w) return w;
        }
    return nullptr;
}

QString NavigationBar::shownTitle() const {
    const QList<NavigationItem*> list = items();
    // Follows topItem() without calling it, since that one may create an item and this method is
    // const.
    if (list.isEmpty()) return ownItem_ ? ownItem_->title() : QString();
    return list.last()->title();
}

void NavigationBar::scheduleRebuild() { rebuild(); }

void NavigationBar::rebuild() {
    for (const auto& list : {left_, right_})
        for (const auto& w : list)
            if (auto* b = qobject_cast<BarButton*>(w.data())) {
                b->hide();
                // Deletion is deferred because a rebuild can start from a button's own click, when
                // its action changes an item; deleting it there would destroy a widget still
                // handling its event. It is hidden at once so that it does not show beside its
                // replacement.
                b->deleteLater();
            }
    if (back_) {
        back_->hide();
        back_->deleteLater();
        back_ = nullptr;
    }
    for (const auto& [item, w] : shownCustom_) {
        if (!w) continue;
        w->hide();
        // A custom view whose item is gone has no one else to release it.
        if (!item) w->deleteLater();
    }
    if (titleView_) titleView_->hide();
    left_.clear();
    right_.clear();
    shownCustom_.clear();
    titleView_ = nullptr;

    NavigationItem* top = topItem();
    NavigationItem* below = backItem();
    auto place = [this](BarButtonItem* item) -> QWidget* {
        if (!item || isSpaceItem(item)) return nullptr;
        QWidget* w = nullptr;
        if (item->customView()) {
            w = item->customView();
            w->setParent(this);
            shownCustom_.append({QPointer<BarButtonItem>(item), QPointer<QWidget>(w)});
        } else {
            w = new BarButton(item, tint_, this);
            // Gives popovers a widget to point at. An item with a custom view needs no such call,
            // as placedView() returns that view first.
            item->setPlacedView(w);
        }
        w->show();
        return w;
    };
    // Left items take the place of the back button unless the top item asks for both. On a bar
    // with two items, a top item with a left button and no such wish shows just that button.
    const bool showBack =
        below && !top->hidesBackButton() && (top->leftBarButtonItems().isEmpty() || top->leftItemsSupplementBackButton());
    if (showBack) {
        back_ = BarButton::backButton(below->backTitle(defaultBackTitle()), tint_, this);
        // The bar does not pop anything itself; it reports the tap and leaves the change of stack
        // to whoever listens.
        connect(back_, &QAbstractButton::clicked, this, &NavigationBar::backRequested);
        back_->show();
    }
    for (BarButtonItem* item : top->leftBarButtonItems())
        if (QWidget* w = place(item)) left_.append(w);
    for (BarButtonItem* item : top->rightBarButtonItems())
        if (QWidget* w = place(item)) right_.append(w);
    if (QWidget* tv = top->titleView()) {
        tv->setParent(this);
        tv->show();
        titleView_ = tv;
    }
    relayout();
    update();
}

void NavigationBar::relayout() {
    int x = kNavigationBarMargin;
    auto vcenter = [this](QWidget* w) { return (height() - w->height()) / 2; };
    if (back_) {
        back_->move(x, vcenter(back_));
        x += back_->width() + kNavigationBarSpacing;
    }
    for (const auto& w : left_) {
        if (!w) continue;
        w->move(x, vcenter(w));
        x += w->width() + kNavigationBarSpacing;
    }
    // Laid out from the edge inwards, so the first right item is outermost. In a bar 1024 wide, a
    // first button 50 wide starts at 969 and the next one ends at 963.
    int right = width() - kNavigationBarMargin;
    for (const auto& w : right_) {
        if (!w) continue;
        right -= w->width();
        w->move(right, vcenter(w));
        right -= kNavigationBarSpacing;
    }
    // Centred in the bar when it fits between the sides, else centred in the space left.
    const int sideLeft = x, sideRight = right;
    int titleWidth = 0;
    if (titleView_)
        titleWidth = titleView_->width();
    else
        titleWidth = QFontMetrics(Theme::font(kTitlePixelSize, true)).horizontalAdvance(shownTitle()) + 4;
    int tx = (width() - titleWidth) / 2;
    // With sides at 400 and 900 in a bar 1024 wide, a title of 300 would start at 362 and overlap
    // the left side, so it moves to 500. A title of 600 starts at 400 and is cut to 500 wide.
    if (tx < sideLeft || tx + titleWidth > sideRight) tx = sideLeft + std::max(0, (sideRight - sideLeft - titleWidth) / 2);
    titleWidth = std::min(titleWidth, std::max(0, sideRight - tx));
    titleRect_ = QRect(tx, 0, titleWidth, height());
    if (titleView_) {
        titleView_->setGeometry(tx, std::max(0, (height() - titleView_->height()) / 2), titleWidth,
                                std::min(titleView_->height(), height()));
    }
}

void NavigationBar::resizeEvent(QResizeEvent*) { relayout(); }

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, tint_.lighter(135));
    g.setColorAt(0.5, tint_.lighter(108));
    g.setColorAt(1, tint_);
    p.fillRect(rect(), g);
    p.setPen(tint_.lighter(160));
    p.drawLine(0, 0, width(), 0);
    p.setPen(tint_.darker(160));
    p.drawLine(0, height() - 1, width(), height() - 1);
    if (titleView_) return;
    const QString title = shownTitle();
    if (title.isEmpty()) return;
    p.setFont(Theme::font(kTitlePixelSize, true));
    const QString shown = QFontMetrics(p.font()).elidedText(title, Qt::ElideRight, titleRect_.width());
    // A translucent dark copy one pixel higher is drawn first, so that the title lies over it and
    // looks cut into the bar.
    p.setPen(QColor(0, 0, 0, 100));
    p.drawText(titleRect_.translated(0, -1), Qt::AlignCenter, shown);
    p.setPen(appearanceTitleColor());
    p.drawText(titleRect_, Qt::AlignCenter, shown);
}

}  // namespace kit
