#include "app/common/ZColorSelector.h"

#include "app/common/ZImages.h"
#include "app/common/ZUIButton.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/Fonts.h"

#include <mutex>

namespace {
namespace FILE_LOCAL {

void installFontFallback() {
    static std::once_flag once;
    std::call_once(
        once, [] { QFont::insertSubstitution(ZColorSelector::kCorporateFontFamily, ZColorSelector::kCorporateFontFallback); });
}

QBrush pattern(const QString& name) { return kit::Color::patternImage(ZImages::named(name)); }

}  // namespace FILE_LOCAL
}  // namespace

QColor ZColorSelector::colorForTitles(std::string_view appType) {
    // Opaque and dark enough for the white titles of the bars and bands it tints.
    return isQelt(appType) ? kit::Color::rgb255(32, 85, 39) : kit::Color::rgb255(72, 106, 0);
}

QColor ZColorSelector::colorForText(std::string_view appType) {
    return isQelt(appType) ? kit::Color::rgb255(32, 85, 39) : kit::Color::black();
}

QColor ZColorSelector::colorForTextOnDark(std::string_view appType) {
    // The title colour's lighter shade, light enough for the black band and a popover's dark frame.
    return isQelt(appType) ? kit::Color::whiteColor() : kit::Color::rgb255(136, 166, 72);
}

// Each of these is the shade of the colour the screens drew before that reaches a contrast of 4.5:1 with its text.
QColor ZColorSelector::brandGreen() { return kit::Color::rgb255(60, 126, 0); }
QColor ZColorSelector::brandGreenHighlighted() { return kit::Color::rgb255(97, 125, 94); }
QColor ZColorSelector::barTint() { return kit::Color::rgb255(53, 110, 0); }
QColor ZColorSelector::colorForColumnTitles() { return kit::Color::rgb255(30, 30, 30); }
QColor ZColorSelector::colorForGreyedText() { return kit::Color::rgb255(108, 108, 108); }
QColor ZColorSelector::markedRowBackground() { return kit::Color::rgb255(186, 186, 186); }
QColor ZColorSelector::exitRed() { return kit::Color::rgb255(214, 43, 0); }
QColor ZColorSelector::secondaryButtonGrey() { return kit::Color::rgb255(112, 112, 112); }
// The grey band is dark enough for white figures, and its negatives a light red that reads on it.
ZColorSelector::Band ZColorSelector::totalRowBand() {
    return {kit::Color::rgb255(45, 45, 45), kit::Color::rgb255(60, 60, 60), kit::Color::rgb255(62, 62, 62)};
}
QColor ZColorSelector::negativeFigure() { return kit::Color::rgb255(207, 0, 0); }
QColor ZColorSelector::negativeFigureOnTotal() { return kit::Color::rgb255(255, 135, 135); }

QColor ZColorSelector::colorForTextOnStatus(std::string_view appType) {
    return isQelt(appType) ? kit::Color::rgb255(13, 35, 16) : kit::Color::black();
}

QColor ZColorSelector::frontYellow() { return kit::Color::rgb255(122, 122, 14); }
QColor ZColorSelector::frontDarkGreen() { return kit::Color::rgb255(53, 101, 59); }
QColor ZColorSelector::frontOrange() { return kit::Color::rgb255(182, 95, 17); }

QString ZColorSelector::backgroundImageName(std::string_view appType) {
    return isQelt(appType) ? QStringLiteral("newFondoQelt.png") : QStringLiteral("Fondo_land_JOQ.png");
}

QString ZColorSelector::backgroundDetailImageName(std::string_view appType) {
    return isQelt(appType) ? QStringLiteral("newFondoQeltTEMP.png") : QStringLiteral("JOQDetail.png");
}

QBrush ZColorSelector::backgroundColorImage(std::string_view appType) {
    return FILE_LOCAL::pattern(backgroundImageName(appType));
}

QBrush ZColorSelector::backgroundDetailColorImage(std::string_view appType) {
    return FILE_LOCAL::pattern(backgroundDetailImageName(appType));
}

QFont ZColorSelector::fontForTextWithSize(int size, std::string_view appType) {
    if (!isQelt(appType)) return kit::Fonts::system(size);
    FILE_LOCAL::installFontFallback();
    QFont font(kCorporateFontFamily);
    font.setPixelSize(size > 0 ? size : 1);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

ZUIButton* ZColorSelector::createFlatButton(QWidget* parent) {
    auto* button = new ZUIButton(parent);
    button->setHighlighted(false);
    button->titleLabel()->setTextColor(Qt::white);
    button->setTitleFont(fontForTextWithSize(18));
    return button;
}
