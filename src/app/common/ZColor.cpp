/*
 * Takes the title colour from ZColorSelector and keeps one shared white, built on first use.
 */
#include "app/common/ZColor.h"

#include "app/common/ZColorSelector.h"

QColor ZColor::greenTervalon() { return ZColorSelector::colorForTitles(); }

const QColor& ZColor::sharedWhiteColor() {
    static const QColor white = kit::Color::whiteColor();
    return white;
}
