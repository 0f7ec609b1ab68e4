#pragma once
// How a title and its value share one row: both whole on one line when they fit, else each whole on up to two
// lines when the row is tall enough, else the title keeps up to half the row and both are cut with an ellipsis.
#include <QFont>
#include <QString>

namespace kit {

struct ValueRowText {
    QString text;
    QFont font;
    bool wrapsAlways = false;  // the screen made it wrap: as many lines as the row's height takes
};

struct ValueRowWidths {
    int title = 0;
    int value = 0;
    bool titleWraps = false;
    bool valueWraps = false;
    bool whole = true;  // both show whole; otherwise they are cut short
};

// `room` is the row's width for both labels and the gap between them, `height` the row's height. The value's
// width is exact (it is drawn against the right edge); the title may have more room than it asks for.
ValueRowWidths valueRowWidths(const ValueRowText& title, const ValueRowText& value, int room, int gap, int height);

}  // namespace kit
