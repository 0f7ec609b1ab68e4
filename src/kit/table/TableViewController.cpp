/*
 * Gives a screen a table as its view, with itself as data source and delegate, and loads the rows
 * on first appearance.
 */
#include "kit/table/TableViewController.h"

#include "kit/Window.h"

namespace kit {

TableViewController::TableViewController(TableViewStyle style, QObject* parent) : ViewController(parent), style_(style) {}

void TableViewController::loadView() {
    auto* table = new TableView(style_);
    table->setGeometry(0, 0, Window::kWidth, Window::kHeight - Window::kStatusStripHeight);
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

// The cast is unchecked: an override of loadView() has to set a TableView too.
TableView* TableViewController::tableView() { return static_cast<TableView*>(view()); }

void TableViewController::setEditing(bool editing, bool animated) {
    editing_ = editing;
    tableView()->setEditing(editing, animated);
}

void TableViewController::viewWillAppear(bool animated) {
    TableView* table = tableView();
    // The first appearance only loads the rows; the selection is cleared from the second one on,
    // and the rows are not reloaded then.
    if (!loaded_) {
        loaded_ = true;
        table->reloadData();
    } else if (clearsSelection_) {
        for (const IndexPath& ip : table->indexPathsForSelectedRows()) table->deselectRowAtIndexPath(ip, animated);
    }
}

int TableViewController::numberOfRowsInSection(TableView*, int) { return 0; }

TableViewCell* TableViewController::cellForRowAtIndexPath(TableView*, const IndexPath&) { return new TableViewCell; }

}  // namespace kit
