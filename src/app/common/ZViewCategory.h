#pragma once
// Small additions to every view: add a subview at the back, truncate a frame to whole points, and fill a
// rounded rectangle in the current painter.
#include <QPainter>
#include <QRectF>

class QWidget;

class ZViewCategory {
public:
    ZViewCategory() = delete;

    static void addSubviewToBack(QWidget* parent, QWidget* view);
    // x, y, width and height each truncated toward zero.
    static QRectF roundOffFrame(const QRectF& frame);
    static void roundOffFrame(QWidget* view, const QRectF& frame);
    // Fills a rounded rectangle with the painter's brush.
    static void drawRoundRectangleInRect(QPainter& p, const QRectF& rect, qreal radius);
};
