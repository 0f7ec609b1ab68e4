#pragma once
// The condition-lines table of the condition list: one row per line in six columns, the rows selected in edit mode
// in the order they were selected, and a tap outside edit mode reported to the list.
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "app/commterms/CTLookup.h"
#include "app/commterms/ZCTDataProtocol.h"
#include "kit/table/TableViewController.h"

#include <QList>

class ZCTData : public kit::TableViewController {
    Q_OBJECT
public:
    using Lineas = mobile::ObjectList<SUP_MIRVOPDV_COMM_COND>;

    explicit ZCTData(const Lineas& datos, QObject* parent = nullptr);

    const Lineas& datos() const { return datos_; }
    void updateData(const Lineas& datos);
    void deleteItem(int index);
    const QList<kit::IndexPath>& selectedPath() const { return selectedPath_; }
    void clearSelectedPath() { selectedPath_.clear(); }
    void setDelegate(ZCTDataProtocol* delegate) { delegate_ = delegate; }
    static QString calculaEstado(const SUP_MIRVOPDV_COMM_COND& line);
    // The discount column: "-3,00 %"; empty without a discount.
    static QString descuento(const SUP_MIRVOPDV_COMM_COND& line);

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    Lineas datos_;
    CTLookup::TextosDeLineas textos_;
    QList<kit::IndexPath> selectedPath_;
    kit::Weak<ZCTDataProtocol> delegate_;
};
