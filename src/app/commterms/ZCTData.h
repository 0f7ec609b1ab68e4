#pragma once
// The condition-lines table of the condition list: one row per line in six columns, the lines marked in edit mode
// (held by the table by their keys, in the order marked), and a tap outside edit mode reported to the list. It draws
// the rows it is given.
#include "app/commterms/CTListModel.h"
#include "app/commterms/ZCTDataProtocol.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include <QStringList>

#include <cstdint>

#include <vector>

class ZCTData : public kit::TableViewController, public kit::KeyedDataSource {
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
    // The keys of the marked lines, in the order marked.
    std::vector<std::int64_t> markedLines();
    // The lines listed now of these row keys (as the table names them), in that order.
    std::vector<std::int64_t> linesOf(const QStringList& keys) const;
    void setDelegate(ZCTDataProtocol* delegate) { delegate_ = delegate; }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    Lineas datos_;
    kit::Weak<ZCTDataProtocol> delegate_;
};
