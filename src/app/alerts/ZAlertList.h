#pragma once
// The alerts panel of a point of sale: one row per open alert with its category, priority text and marker,
// and expiry date, read off the main thread and again when a synchronization ends. A row opens the alert detail;
// after a closing the closed alerts fade out of the list.
// The point-of-sale menu opens it through the shell's slot for a point of sale's alerts; it is one of the menu's
// detail panels (their base: fade on leaving, own history entry, portrait menu popover).
#include "app/alerts/AlertListModel.h"
#include "app/alerts/ZAlertDetailProtocol.h"
#include "app/common/ScreenModel.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/table/KeyedDataSource.h"

class ZAlertList : public ZPDVGeneric, public ZAlertDetailProtocol, public kit::KeyedDataSource {
    Q_OBJECT
public:
    ZAlertList(kit::TableViewStyle style, const QString& pdvKey, QObject* parent = nullptr);

    const std::vector<AlertListRow>& alerts() const { return model_.model().rows; }
    bool loaded() const { return model_.shown(); }

    // ZAlertDetailProtocol: going to the business partner is the menu's business, not the panel's.
    void dNavigateToBP(const std::optional<QString>& number, const std::optional<QString>& role) override;
    void updateForFinalize() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfSections(kit::TableView* table) override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    void load();
    void show();

    ScreenModel<AlertListModel> model_;
};
