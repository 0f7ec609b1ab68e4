#pragma once
// The colour a widget draws its text in (a label's, a cell's text label), set on its own palette so that the
// rest of the palette it inherits stays as it is.
class QColor;
class QWidget;

namespace kit {

// Nothing happens without a widget.
void setTextColor(QWidget* widget, const QColor& color);

}  // namespace kit
