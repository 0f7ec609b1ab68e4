#include "app/activity/ActivityBars.h"

#include "app/common/ZColor.h"
#include "kit/controller/NavigationBar.h"
#include "kit/controller/NavigationItem.h"
#include "kit/drawing/LayerStyle.h"

kit::NavigationBar* ActivityBars::titleBar(QWidget* parent, const QRect& frame, const QString& title,
                                           kit::NavigationItem** item) {
    auto* bar = new kit::NavigationBar(parent);
    bar->setGeometry(frame);
    bar->setTintColor(ZColor::greenTervalon());
    kit::LayerStyle::of(bar)->setBorder(1, Qt::black);
    // Owned by the bar's parent and made after the bar, so that it goes after it: an item destroyed first
    // would make the dying bar rebuild.
    auto* navigationItem = new kit::NavigationItem(title, parent);
    navigationItem->setHidesBackButton(true);
    bar->pushNavigationItem(navigationItem, false);
    if (item) *item = navigationItem;
    return bar;
}
