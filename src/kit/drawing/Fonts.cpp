/*
 * Builds sans-serif fonts sized in pixels; bold and italic start from the regular font and so
 * share its one-pixel minimum.
 */
#include "kit/drawing/Fonts.h"

namespace kit {

QFont Fonts::system(int pixelSize) {
    QFont f(family());
    f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont Fonts::bold(int pixelSize) {
    QFont f = system(pixelSize);
    f.setBold(true);
    return f;
}

QFont Fonts::italic(int pixelSize) {
    QFont f = system(pixelSize);
    f.setItalic(true);
    return f;
}

}  // namespace kit
