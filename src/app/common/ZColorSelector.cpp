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
    return isQelt(appType) ? kit::Color::rgb255(32, 85, 39) : kit::Color::rgb255(127, 186, 0, 0.7);
}

QColor ZColorSelector::colorForText(std::string_view appType) {
    return isQelt(appType) ? kit::Color::rgb255(32, 85, 39) : kit::Color::black();
}

QColor ZColorSelector::colorForTextOnDark(std::string_view appType) {
    return isQelt(appType) ? kit::Color::whiteColor() : colorForTitles(appType);
}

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
