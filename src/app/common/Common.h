#pragma once
// Drawing functions shared by the drawn table chrome and cells: vertical gradients, a glossy gradient,
// one-pixel lines and rounded or arched paths.
#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

// The rectangle moved right and down by 0.5 and made 1 narrower and 1 lower: a one-point stroke on whole pixels.
QRectF rectFor1PxStroke(const QRectF& rect);
// Fills `rect` with a vertical gradient, `start` at the top edge and `end` at the bottom edge.
void drawLinearGradient(QPainter& p, const QRectF& rect, const QColor& start, const QColor& end);
// A one-point line between the two points (each moved by 0.5), square caps.
void draw1PxStroke(QPainter& p, const QPointF& start, const QPointF& end, const QColor& color);
// The vertical gradient with a white gloss (35 % to 10 %) over its upper half.
void drawGlossAndGradient(QPainter& p, const QRectF& rect, const QColor& start, const QColor& end);
// The rectangle's outline whose bottom edge is an arc through the bottom corners rising by `arcHeight` in
// the middle; from the bottom right it goes to the top right, the top left and the bottom left (not closed).
QPainterPath createArcPathFromBottomOfRect(const QRectF& rect, qreal arcHeight);
// The rectangle with rounded corners, closed.
QPainterPath createRoundedRectForRect(const QRectF& rect, qreal radius);
double radians(double degrees);
