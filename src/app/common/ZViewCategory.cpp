/*
 * Stateless helpers for widgets and painters: one puts a widget under its siblings, one sets a
 * geometry from a truncated frame, and one fills a rounded path. The widget helpers ignore null
 * pointers.
 */
#include "app/common/ZViewCategory.h"

#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

void ZViewCategory::addSubviewToBack(QWidget* parent, QWidget* view) {
    if (!parent || !view) return;
    // setParent hides the widget, so show() has to follow it.
    view->setParent(parent);
    view->show();
    view->lower();
}

QRectF ZViewCategory::roundOffFrame(const QRectF& frame) {
    return QRectF(std::trunc(frame.x()), std::trunc(frame.y()), std::trunc(frame.width()), std::trunc(frame.height()));
}

void ZViewCategory::roundOffFrame(QWidget* view, const QRectF& frame) {
    if (!view) return;
    const QRectF r = roundOffFrame(frame);
    view->setGeometry(static_cast<int>(r.x()), static_cast<int>(r.y()), static_cast<int>(r.width()),
                      static_cast<int>(r.height()));
}

void ZViewCategory::drawRoundRectangleInRect(QPainter& p, const QRectF& rect, qreal radius) {
    // Arcs through each corner toward the middle of the next edge.
    QPainterPath path;
    const qreal l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Half the shorter side caps the radius so that neighbouring arcs cannot overlap: a 40 by 10
    // rectangle asked for radius 8 gets 5.
    const qreal rad = std::min({radius, rect.width() / 2, rect.height() / 2});
    path.moveTo(l, t + rect.height() / 2);
    path.lineTo(l, t + rad);
    // Angles count counter-clockwise from three o'clock, so 180 with a sweep of -90 runs clockwise
    // from the left edge to the top.
    path.arcTo(QRectF(l, t, 2 * rad, 2 * rad), 180, -90);
    path.lineTo(r - rad, t);
    path.arcTo(QRectF(r - 2 * rad, t, 2 * rad, 2 * rad), 90, -90);
    path.lineTo(r, b - rad);
    path.arcTo(QRectF(r - 2 * rad, b - 2 * rad, 2 * rad, 2 * rad), 0, -90);
    path.lineTo(l + rad, b);
    path.arcTo(QRectF(l, b - 2 * rad, 2 * rad, 2 * rad), 270, -90);
    path.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.drawPath(path);
    p.restore();
}
