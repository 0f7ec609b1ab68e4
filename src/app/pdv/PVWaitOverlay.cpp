/*
 * Puts a dimmed panel with a spinner and a message over a host widget and takes it away again. The
 * overlay is recognised by its tag among the host's views, so no pointer to it is kept here, and
 * show() clears an earlier one before it builds the next.
 */
#include "app/pdv/PVWaitOverlay.h"

#include "app/common/ZColor.h"
#include "app/common/ZLabel.h"
#include "kit/Window.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/ActivityIndicatorView.h"
#include "kit/drawing/Fonts.h"
#include "kit/drawing/LayerStyle.h"

#include <QPalette>

QWidget* PVWaitOverlay::find(QWidget* host) { return host ? kit::viewWithTag(host, kTag) : nullptr; }

// The delete must be immediate: it detaches the widget from its parent, so the next find() moves
// on. Deferred deletion would find the same widget again and loop forever. A null host ends the
// loop at once.
void PVWaitOverlay::hide(QWidget* host) {
    while (QWidget* old = find(host)) delete old;
}

QWidget* PVWaitOverlay::show(QWidget* host, const QString& text) {
    if (!host) return nullptr;
    // Comes before the orientation test, so a call in portrait still removes an overlay left from
    // landscape.
    hide(host);
    // In portrait the overlay is not shown at all.
    if (!kit::isLandscape(kit::Window::statusBarOrientation())) return nullptr;
    // Covers the whole screen and takes every touch while it is up.
    auto* overlay = new QWidget;
    overlay->setGeometry(0, 0, 1024, 1024);
    kit::setTag(overlay, kTag);
    overlay->setAutoFillBackground(true);
    QPalette dim = overlay->palette();
    // Alpha 77 of 255 is about 30 percent black, which leaves the host visible underneath.
    dim.setColor(QPalette::Window, QColor(0, 0, 0, 77));
    overlay->setPalette(dim);
    kit::LayerStyle::of(overlay)->setBorder(1, Qt::black);
    kit::LayerStyle::of(overlay)->setCornerRadius(5);
    auto* box = new QWidget(overlay);
    box->setGeometry(360, 350, 450, 100);
    box->setAutoFillBackground(true);
    QPalette green = box->palette();
    green.setColor(QPalette::Window, ZColor::greenTervalon());
    box->setPalette(green);
    kit::LayerStyle::of(box)->setBorder(1, Qt::black);
    kit::LayerStyle::of(box)->setCornerRadius(5);
    auto* spinner = new kit::ActivityIndicatorView(kit::ActivityIndicatorView::Style::WhiteLarge, box);
    spinner->setGeometry(5, 30, 40, 40);
    spinner->startAnimating();
    auto* label = new ZLabel(QRect(50, 5, 395, 90), box);
    label->setNumberOfLines(0);
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(kit::Fonts::system(30));
    label->setText(text);
    // The host now owns the overlay, and the box, spinner and label go with it. Setting a parent
    // hides a widget, so show() has to follow. The returned pointer is valid until the next hide()
    // or show() on this host.
    overlay->setParent(host);
    overlay->show();
    overlay->raise();
    return overlay;
}
