/*
 * Copies the widget's palette, changes the WindowText role and sets the copy back on the widget.
 */
#include "kit/drawing/TextColor.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kit {

void setTextColor(QWidget* widget, const QColor& color) {
    if (!widget) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace kit
