/*
 * Lays out five centred labels side by side in fixed proportions, as a heading or as a data row
 * depending on the reuse identifier.
 */
#include "app/agreements/PDVAAEEDetailsCell.h"

#include "app/common/ZColorSelector.h"
#include "kit/controls/Label.h"
#include "kit/drawing/LayerStyle.h"

#include <QHBoxLayout>

PDVAAEEDetailsCell::PDVAAEEDetailsCell(const QString& reuseIdentifier, QWidget* parent)
    : kit::TableViewCell(kit::TableViewCellStyle::Default, reuseIdentifier, parent), reuseID_(reuseIdentifier) {
    // The identifier alone decides the grey background and the larger font, 17 against 12.
    const bool header = reuseIdentifier == kHeader;
    if (header) kit::LayerStyle::of(contentView())->setBackgroundColor(QColor(211, 211, 211));
    auto* row = new QHBoxLayout(contentView());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The widths stand as 3:3:2:1:1 of the row.
    const int shares[] = {3, 3, 2, 1, 1};
    for (int i = 0; i < 5; ++i) {
        auto* l = new kit::Label(contentView());
        l->setFont(ZColorSelector::fontForTextWithSize(header ? 17 : 12));
        l->setTextColor(ZColorSelector::colorForText());
        l->setTextAlignment(Qt::AlignCenter);
        // With no minimum width and an ignored size hint, the stretch factors alone set the
        // widths: 210, 210, 140, 70 and 70 in a row of 700. Otherwise a long description could
        // widen its column and break the alignment with the heading.
        l->setMinimumWidth(0);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
        row->addWidget(l, shares[i]);
        labels_[i] = l;
    }
}
