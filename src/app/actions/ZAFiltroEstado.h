#pragma once
// The activation statuses, for choosing one in the status view's popover, read off the main thread and again when a
// synchronization of the marketing package ends. The popover takes the list's height.
#include "app/actions/ZAFiltroEstadoDelegate.h"
#include "app/common/ScreenModel.h"
#include "kit/table/TableViewController.h"

class ZAFiltroEstado : public kit::TableViewController {
    Q_OBJECT
public:
    static constexpr int kAlturaFila = 45;

    explicit ZAFiltroEstado(kit::TableViewStyle style, QObject* parent = nullptr);

    void setDelegate(ZAFiltroEstadoDelegate* delegate) { delegate_ = delegate; }
    const mobile::ObjectList<SUP_CMKTLEAD_STATUS_CUST>& listaEstados() const { return estados_.model(); }
    bool leidos() const { return estados_.shown(); }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    kit::Weak<ZAFiltroEstadoDelegate> delegate_;
    ScreenModel<mobile::ObjectList<SUP_CMKTLEAD_STATUS_CUST>> estados_{this, "de los estados de activacion",
                                                                       ReadFailure::shown()};
};
