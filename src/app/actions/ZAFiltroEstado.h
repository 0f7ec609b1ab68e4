#pragma once
// The activation statuses, for choosing one in the status view's popover.
#include "app/actions/ZAFiltroEstadoDelegate.h"
#include "kit/table/TableViewController.h"

class ZAFiltroEstado : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 45;

    // Reads every status at once.
    explicit ZAFiltroEstado(kit::TableViewStyle style, QObject* parent = nullptr);

    void setDelegate(ZAFiltroEstadoDelegate* delegate) { delegate_ = delegate; }
    const mobile::ObjectList<SUP_CMKTLEAD_STATUS_CUST>& listaEstados() const { return listaEstados_; }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    kit::Weak<ZAFiltroEstadoDelegate> delegate_;
    mobile::ObjectList<SUP_CMKTLEAD_STATUS_CUST> listaEstados_;
};
