#pragma once
// The application's colour class: the corporate title colour and the platform colours it inherits.
#include "kit/drawing/Color.h"

#include <QColor>

class ZColor : public kit::Color {
public:
    // The corporate title colour (the edition's colour for titles).
    static QColor greenTervalon();
    // The one shared white colour object; code that must tell it apart from another white compares
    // addresses.
    static const QColor& sharedWhiteColor();
};
