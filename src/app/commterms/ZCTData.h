#pragma once
// The condition-lines table of the condition list: one row per line in six columns, the rows selected in edit mode
// in the order they were selected, and a tap outside edit mode reported to the list. It draws the rows it is given.
#include "app/commterms/CTListModel.h"
#include "app/commterms/ZCTDataProtocol.h"
#include "kit/table/TableViewController.h"

#include <QList>

#include <vector>

class ZCTData : public kit::TableViewController {
    Q_OBJECT
public:
    using Lineas = std::vector<CTFila>;

    explicit ZCTData(const Lineas& datos, QObject* parent = nullptr);

    const Lineas& datos() const { return datos_; }
    // Another list: shown from its top, nothing selected.
    void updateData(const Lineas& datos);
    // The same list read again: the user's place stays, and so do the selected rows still there; a row that is
    // gone leaves the selection.
    void refreshData(const Lineas& datos);
    void deleteItem(int index);
    const QList<kit::IndexPath>& selectedPath() const { return selectedPath_; }
    void clearSelectedPath() { selectedPath_.clear(); }
    void setDelegate(ZCTDataProtocol* delegate) { delegate_ = delegate; }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    Lineas datos_;
    QList<kit::IndexPath> selectedPath_;
    kit::Weak<ZCTDataProtocol> delegate_;
};
