#include "app/shell/ZStatusContainer.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/ZColorSelector.h"
#include "kit/drawing/TextColor.h"

ZStatusContainer::ZStatusContainer(const ZPendingObjects& datos, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), datos_(datos) {}

ZStatusContainer::ZStatusContainer(kit::TableViewStyle style, QObject* parent) : kit::TableViewController(style, parent) {}

void ZStatusContainer::createTitles() {
    atitles_.clear();
    for (const auto& entry : datos_) atitles_ << entry.first;
}

void ZStatusContainer::viewDidLoad() {
    createTitles();
    setPreferredContentSize(QSize(400, 400));
}

int ZStatusContainer::numberOfRowsInSection(kit::TableView*, int) {
    return atitles_.isEmpty() ? 1 : static_cast<int>(atitles_.size());
}

kit::TableViewCell* ZStatusContainer::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath& indexPath) {
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Value1, QStringLiteral("Cell"));
    cell->setBackgroundView(new CustomCellBackground);
    cell->setSelectedBackgroundView(new CustomCellBackground);
    cell->textLabel()->setAutoFillBackground(false);
    cell->detailTextLabel()->setAutoFillBackground(false);
    kit::setTextColor(cell->textLabel(), ZColorSelector::colorForTitles());
    cell->textLabel()->setFont(ZColorSelector::fontForTextWithSize(20));
    if (atitles_.isEmpty()) {
        cell->textLabel()->setText(kSinPendientes);
        return cell;
    }
    const QString& name = atitles_.at(indexPath.row);
    cell->textLabel()->setText(name);
    qsizetype count = 0;
    for (const auto& entry : datos_)
        if (entry.first == name) count = entry.second;
    cell->detailTextLabel()->setText(QString::number(count));
    return cell;
}
