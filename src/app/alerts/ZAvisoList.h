#pragma once
// The home page's notice list: every notice but the hidden ones, oldest first; an unread notice carries a
// black marker, any other its decision. A row opens the notice detail; the tab's badge counts the unread. The
// notices are read off the main thread, and again when a synchronization ends.
#include "SUP_MIRVONOTIFICATION.h"
#include "app/alerts/ZAvisoDetailDelegate.h"
#include "app/common/ScreenModel.h"
#include "app/shell/HomePaneList.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

class ZAvisoList : public kit::TableViewController,
                   public HomePaneList,
                   public ZAvisoDetailDelegate,
                   public kit::KeyedDataSource {
    Q_OBJECT
public:
    explicit ZAvisoList(kit::TableViewStyle style = kit::TableViewStyle::Grouped, QObject* parent = nullptr);

    const mobile::ObjectList<SUP_MIRVONOTIFICATION>& avisos() const { return model_.model(); }
    bool loaded() const { return model_.shown(); }
    static mobile::ObjectList<SUP_MIRVONOTIFICATION> obtenerPendientes();
    // "dd/MM/yyyy HH:mm", the time only with a date.
    static QString detailLine(const SUP_MIRVONOTIFICATION& aviso);

    kit::ViewController* viewController() override { return this; }
    int contadorElementos() override;
    void refrescarDatos() override;

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    ScreenModel<mobile::ObjectList<SUP_MIRVONOTIFICATION>> model_;
};
