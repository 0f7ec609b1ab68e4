/*
 * Turns a list of bar items into positioned child widgets and paints the bar behind them. entries_
 * pairs each item with its view and records whether the bar made that view. setItems fills the
 * list, and rebuild brings the views in line with the items whenever one changes or dies, or the
 * tint or style is set. rebuild ends in relayout, which also runs alone on a resize, since only
 * positions depend on the bar's width.
 */
#include "kit/controls/Toolbar.h"

#include "kit/controller/BarButtonItem.h"
#include "kit/controls/BarItemButton.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Painter.h"

#include <QPainter>
#include <algorithm>

namespace kit {

namespace {
constexpr int kToolbarMargin = 12;
constexpr int kToolbarSpacing = 10;

bool toolbarIsSpace(const BarButtonItem* item) {
    return item->systemItem() == BarButtonItem::SystemItem::FlexibleSpace ||
           item->systemItem() == BarButtonItem::SystemItem::FixedSpace;
}
}  // namespace

Toolbar::Toolbar(QWidget* parent) : QWidget(parent) { resize(320, kHeight); }

Toolbar::~Toolbar() {
    // Items may die with this bar (as its children): they must not call back into a bar being destroyed.
    for (auto& e : entries_)
        if (e.item) disconnect(e.item, nullptr, this, nullptr);
    entries_.clear();
}

QList<BarButtonItem*> Toolbar::items() const {
    QList<BarButtonItem*> list;
    for (const auto& e : entries_)
        if (e.item) list.append(e.item);
    return list;
}

// Buttons the bar made are deleted, but custom views are only hidden, as they belong to others.
// Null items are skipped, and an item listed twice gets two entries.
void Toolbar::setItems(const QList<BarButtonItem*>& items, bool) {
    for (auto& e : entries_) {
        if (e.item) disconnect(e.item, nullptr, this, nullptr);
        if (e.view && e.ownsView)
            delete e.view;
        else if (e.view)
            e.view->hide();
    }
    entries_.clear();
    for (BarButtonItem* item : items) {
        if (!item) continue;
        entries_.append(Entry{item, nullptr, false});
        connect(item, &BarButtonItem::changed, this, [this] { rebuild(); });
        // Qt clears QPointers before it emits destroyed, so rebuild already sees this item as null
        // and drops its entry.
        connect(item, &QObject::destroyed, this, [this] { rebuild(); });
    }
    rebuild();
}

void Toolbar::rebuild() {
    // Drop items that went away; make or refresh the view of each remaining one.
    for (qsizetype i = entries_.size() - 1; i >= 0; --i) {
        // The loop runs backwards so that removeAt does not shift entries still to be visited.
        if (!entries_[i].item) {
            if (entries_[i].view && entries_[i].ownsView) entries_[i].view->deleteLater();
            entries_.removeAt(i);
        }
    }
    for (auto& e : entries_) {
        BarButtonItem* item = e.item;
        if (toolbarIsSpace(item)) continue;
        if (QWidget* custom = item->customView()) {
            if (e.view && e.ownsView) delete e.view;
            e.view = custom;
            e.ownsView = false;
            if (custom->parentWidget() != this) custom->setParent(this);
            // setParent hides a widget, so show has to come after it.
            custom->show();
            continue;
        }
        if (!e.view || !e.ownsView) {
            auto* button = new BarItemButton(item, this);
            e.view = button;
            e.ownsView = true;
        }
        // The cast holds because ownsView is set to true only where a BarItemButton is made.
        auto* button = static_cast<BarItemButton*>(e.view.data());
        button->setEnabled(item->isEnabled());
        button->setTint(style_ == BarStyle::Black ? Color::white(0.25) : tint_);
        // The title or image may have changed the button's size; relayout reads these widths, so
        // it must run after this loop.
        button->resize(button->sizeHint());
        button->show();
        button->update();
    }
    relayout();
}

// The first pass adds up the fixed widths, the second places the views. With a width of 320 and
// two 50-wide buttons around one flexible space, room is 320 - 24 - 100 - 20 = 176. The first
// button goes to x = 12, the second to 12 + 60 + 186 = 258, and it ends at 308, one margin from
// the right edge.
void Toolbar::relayout() {
    int fixed = 0, flexible = 0, count = 0;
    for (const auto& e : entries_) {
        if (!e.item) continue;
        ++count;
        const auto sys = e.item->systemItem();
        if (sys == BarButtonItem::SystemItem::FlexibleSpace)
            ++flexible;
        else if (sys == BarButtonItem::SystemItem::FixedSpace)
            fixed += e.item->width();
        else if (e.view)
            fixed += e.view->width();
    }
    const int spacing = std::max(0, count - 1) * kToolbarSpacing;
    // When the items are wider than the bar, room is 0: flexible spaces collapse to the plain
    // spacing and the last items run past the right edge.
    const int room = std::max(0, width() - 2 * kToolbarMargin - fixed - spacing);
    const int flex = flexible > 0 ? room / flexible : 0;
    int x = kToolbarMargin;
    if (flexible == 0 && count > 0) {
        // Without flexible spaces the items sit together at the left.
    }
    for (const auto& e : entries_) {
        if (!e.item) continue;
        const auto sys = e.item->systemItem();
        if (sys == BarButtonItem::SystemItem::FlexibleSpace) {
            x += flex + kToolbarSpacing;
            continue;
        }
        if (sys == BarButtonItem::SystemItem::FixedSpace) {
            x += e.item->width() + kToolbarSpacing;
            continue;
        }
        if (!e.view) continue;
        e.view->move(x, (height() - e.view->height()) / 2);
        x += e.view->width() + kToolbarSpacing;
    }
}

QWidget* Toolbar::viewForItem(const BarButtonItem* item) const {
    for (const auto& e : entries_)
        if (e.item == item) return e.view;
    return nullptr;
}

void Toolbar::setTintColor(const QColor& color) {
    tint_ = color;
    // Buttons hold their own tint, so they are refreshed through rebuild; update repaints only the
    // bar.
    rebuild();
    update();
}

void Toolbar::setBarStyle(BarStyle style) {
    style_ = style;
    rebuild();
    update();
}

void Toolbar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    update();
}

void Toolbar::setBackgroundImage(const QImage& image) {
    background_ = image;
    update();
}

void Toolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void Toolbar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF r(rect());
    // A background image is stretched over the whole bar and replaces everything below, so tint,
    // style and translucency do not show in the bar itself.
    if (!background_.isNull()) {
        p.drawImage(r, background_);
        return;
    }
    // The black style wins over a tint, and an invalid tint_ means none was set.
    QColor base = style_ == BarStyle::Black ? QColor(20, 20, 20) : (tint_.isValid() ? tint_ : Color::barTint());
    if (translucent_) base.setAlphaF(0.8f);
    Painter::drawLinearGradient(p, r, base.lighter(135), base.darker(105));
    // A gloss on the upper half and a dark line at the top.
    Painter::drawLinearGradient(p, QRectF(r.left(), r.top(), r.width(), r.height() / 2), QColor(255, 255, 255, 60),
                                QColor(255, 255, 255, 15));
    Painter::draw1PxStroke(p, QPointF(0, 0), QPointF(width() - 1, 0), base.darker(180));
}

}  // namespace kit
