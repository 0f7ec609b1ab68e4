#include "app/finance/FinanceChrome.h"

#include "app/common/CustomFlatHeader.h"
#include "app/common/TableUtils.h"
#include "app/common/ZColorSelector.h"
#include "app/config/Edition.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/ViewController.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"
#include "kit/table/TableViewCell.h"

#include <QLabel>
#include <QLinearGradient>

CustomFlatHeader* FinanceChrome::band(QWidget* parent, const QRect& frame, const QString& title) {
    auto* header = new CustomFlatHeader(frame, parent);
    TableUtils::tituloTab(header->titleLabel(), kAppType);
    header->titleLabel()->setTextColor(Qt::white);
    header->titleLabel()->setText(title);
    header->update();
    return header;
}

QWidget* FinanceChrome::strip(QWidget* parent, const QRect& frame, const std::vector<Heading>& headings) {
    auto* strip = new QWidget(parent);
    strip->setGeometry(frame);
    QLinearGradient gradient(0, 0, 0, frame.height());
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(169, 169, 169));
    kit::LayerStyle::of(strip)->setBackground(QBrush(gradient));
    kit::LayerStyle::of(strip)->setCornerRadius(5);
    for (const Heading& h : headings) {
        auto* label = new kit::Label(strip);
        label->setGeometry(h.x, 0, h.width, frame.height());
        TableUtils::subtituloTab(label);
        label->setNumberOfLines(2);
        kit::LayerStyle::of(label)->setBorder(0.8, Qt::gray);
        label->setText(h.text);
    }
    return strip;
}

void FinanceChrome::styleTexts(kit::TableViewCell* cell, const QFont& font) {
    const auto paint = [&font](QLabel* label, const QColor& color) {
        if (!label) return;
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, color);
        label->setPalette(palette);
        label->setAutoFillBackground(false);
    };
    paint(cell->textLabel(), ZColorSelector::colorForText());
    paint(cell->detailTextLabel(), Qt::black);
}

kit::Label* FinanceChrome::gridLabel(QWidget* parent, const QRect& frame, int tag, const QFont& font) {
    auto* label = new kit::Label(parent);
    label->setGeometry(frame);
    TableUtils::labelsTabForData(label);
    label->setFont(font);
    label->setAdjustsFontSizeToFitWidth(true);
    kit::LayerStyle::of(label)->setBorder(1, Qt::gray);
    kit::setTag(label, tag);
    return label;
}

void FinanceChrome::navigateBack(kit::ViewController* screen) {
    kit::NavigationController* navigation = screen ? screen->navigationController() : nullptr;
    if (!navigation || navigation->viewControllers().size() < 2) return;
    navigation->popToIndex(1, true);
}
