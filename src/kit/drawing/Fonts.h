#pragma once
// The system font of the screens (sizes in pixels, one pixel per point).
#include <QFont>

namespace kit {

class Fonts {
public:
    static QFont system(int pixelSize);
    static QFont bold(int pixelSize);
    static QFont italic(int pixelSize);
    static QString family() { return QStringLiteral("DejaVu Sans"); }
};

}  // namespace kit
