/*
 * Shows one text in a table of a single tall row, read-only and scrollable. The text lives in
 * comment_, and the cell takes it from there each time it is built, so changing it means storing
 * it and reloading.
 */
#include "app/commterms/ZCTUmbralComment.h"

#include "app/common/CustomCellBackground.h"
#include "app/common/ZColorSelector.h"
#include "kit/controls/TextView.h"
#include "kit/drawing/Color.h"

ZCTUmbralComment::ZCTUmbralComment(const QString& comment, QObject* parent)
    : kit::TableViewController(kit::TableViewStyle::Plain, parent), comment_(comment) {}

// An unchanged text returns early, so a new read with the same comment does not rebuild the cell
// and lose the reader's scroll place. Before the view is loaded, storing is enough.
void ZCTUmbralComment::setComment(const QString& comment) {
    if (comment == comment_) return;
    comment_ = comment;
    if (isViewLoaded()) tableView()->reloadData();
}

void ZCTUmbralComment::viewDidLoad() {
    kit::TableViewController::viewDidLoad();
    tableView()->setSeparatorColor(kit::Color::clear());
}

int ZCTUmbralComment::numberOfRowsInSection(kit::TableView*, int) { return 1; }

int ZCTUmbralComment::heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) { return 200; }

kit::TableViewCell* ZCTUmbralComment::cellForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) {
    // Every row gets a new cell; without a reuse identifier the table deletes the ones it drops.
    auto* cell = new kit::TableViewCell(kit::TableViewCellStyle::Default, QString());
    cell->setBackgroundView(new CustomCellBackground());
    cell->setSelectionStyle(kit::TableViewCellSelectionStyle::Gray);
    // Shown only: nothing typed here is kept.
    auto* view = new kit::TextView(cell->contentView());
    view->setGeometry(10, 10, 200, 200);
    view->setBackgroundColor(kit::Color::clear());
    view->setFont(ZColorSelector::fontForTextWithSize(18));
    view->setScrollEnabled(true);
    view->setEditable(false);
    view->setText(comment_);
    // Each reload builds another text view, so the pointer is renewed here; being a QPointer, it
    // turns null if the view is deleted.
    text_ = view;
    return cell;
}
