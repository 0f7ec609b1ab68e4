#pragma once
// A screen whose view is a table, and which is that table's data source and delegate: screens override the
// data source and delegate methods they answer.
#include "kit/controller/ViewController.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"

namespace kit {

class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain, QObject* parent = nullptr);

    TableView* tableView();
    TableViewStyle tableStyle() const { return style_; }
    // Clears the selection each time the screen comes on screen (the default), or keeps it.
    bool clearsSelectionOnViewWillAppear() const { return clearsSelection_; }
    void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelection_ = clears; }
    bool isEditing() const { return editing_; }
    virtual void setEditing(bool editing, bool animated);

    // Base behaviour: loads the rows the first time, then clears the selection if asked to.
    void viewWillAppear(bool animated) override;

    // An empty table unless overridden.
    int numberOfRowsInSection(TableView* table, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& indexPath) override;

protected:
    void loadView() override;

private:
    TableViewStyle style_;
    bool clearsSelection_ = true;
    bool editing_ = false;
    bool loaded_ = false;
};

}  // namespace kit
