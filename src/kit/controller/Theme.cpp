/*
 * Builds the shared font, raising pixel sizes below 1 to 1 because QFont rejects them.
 */
#include "kit/controller/Theme.h"

namespace kit {

QFont Theme::font(int pixelSize, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

}  // namespace kit
