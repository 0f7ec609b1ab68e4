#include "app/common/TableUtils.h"

#include "app/common/ZColorSelector.h"
#include "kit/controls/ImageView.h"
#include "kit/controls/Label.h"
#include "kit/drawing/Color.h"
#include "kit/drawing/LayerStyle.h"

#include <algorithm>

namespace {
namespace FILE_LOCAL {

void clearNotOpaque(kit::Label* label) {
    label->setBackgroundColor(kit::Color::clear());
    label->setAttribute(Qt::WA_OpaquePaintEvent, false);
    label->setAutoFillBackground(false);
}

}  // namespace FILE_LOCAL
}  // namespace

void TableUtils::tituloTab(kit::Label* label, std::string_view appType) {
    if (!label) return;
    label->setTextAlignment(Qt::AlignHCenter);
    label->setFont(ZColorSelector::fontForTextWithSize(18));
    label->setTextColor(Qt::white);
    label->setBackgroundColor(kit::Color::clear());
    if (appType == ZColorSelector::kEditionQelt) label->setShadowColor(Qt::black);
}

void TableUtils::subtituloTab(kit::Label* label) {
    if (!label) return;
    label->setTextAlignment(Qt::AlignHCenter);
    label->setFont(ZColorSelector::fontForTextWithSize(12));
    label->setTextColor(ZColorSelector::colorForColumnTitles());
    label->setBackgroundColor(kit::Color::clear());
}

void TableUtils::labelsTab(kit::Label* label) {
    if (!label) return;
    label->setTextAlignment(Qt::AlignLeft);
    label->setFont(ZColorSelector::fontForTextWithSize(11));
    label->setTextColor(ZColorSelector::colorForText());
    FILE_LOCAL::clearNotOpaque(label);
}

void TableUtils::labelsTabForData(kit::Label* label) {
    if (!label) return;
    labelsTab(label);
    label->setTextAlignment(Qt::AlignRight);
}

void TableUtils::labelsTabEmph(kit::Label* label) {
    if (!label) return;
    label->setTextAlignment(Qt::AlignRight);
    label->setFont(ZColorSelector::fontForTextWithSize(11));
    label->setTextColor(Qt::white);
    FILE_LOCAL::clearNotOpaque(label);
}

void TableUtils::fitInColumn(kit::Label* label, const QRect& frame, const QRect& box, const QFont& font, int minimumPixelSize) {
    if (!label) return;
    // A reused cell's label starts again from its own frame and font.
    label->setFont(font);
    label->setNumberOfLines(1);
    label->setGeometry(frame);
    if (label->showsWholeText()) return;
    const bool wraps = label->text().trimmed().contains(QLatin1Char(' '));
    if (wraps) {
        label->setNumberOfLines(0);
        if (label->showsWholeText()) return;
    }
    // Inside the box's border.
    label->setGeometry(box.x() + 1, frame.y(), std::max(0, box.width() - 2), frame.height());
    if (label->showsWholeText() || !wraps) return;
    QFont smaller = font;
    for (int size = font.pixelSize() - 1; minimumPixelSize > 0 && size >= minimumPixelSize; --size) {
        smaller.setPixelSize(size);
        label->setFont(smaller);
        if (label->showsWholeText()) return;
    }
}

kit::ImageView* TableUtils::recuadro(const QRect& frame, QWidget* parent) {
    auto* box = new kit::ImageView(QImage(), parent);
    box->setGeometry(frame);
    auto* layer = kit::LayerStyle::of(box);
    layer->setMasksToBounds(true);
    layer->setBorder(0.8, kit::Color::gray());
    return box;
}

kit::ImageView* TableUtils::recuadro(const QRect& frame, const QColor& borderColor, QWidget* parent) {
    auto* box = new kit::ImageView(QImage(), parent);
    box->setGeometry(frame);
    auto* layer = kit::LayerStyle::of(box);
    layer->setMasksToBounds(true);
    layer->setBorder(1, borderColor);
    return box;
}

QRect TableUtils::fieldInRow(const QRect& frame, int rowHeight) {
    const int height = std::min(frame.height(), rowHeight);
    return QRect(frame.x(), (rowHeight - height) / 2, frame.width(), height);
}
