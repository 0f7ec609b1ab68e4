#pragma once
// The result picker of an alert: the results of its type, the ones already picked shown selected. A tap
// picks or takes back a result and tells the owner.
#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "app/alerts/ZAResultContainerDelegate.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include <QStringList>

class ZAResultContainer : public kit::TableViewController, public kit::KeyedDataSource {
    Q_OBJECT
public:
    // `elements`: the results of the alert's type, as the sheet read them.
    ZAResultContainer(kit::TableViewStyle style, mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST> elements,
                      const std::optional<std::string>& alertType, const std::optional<std::string>& alertCat,
                      QObject* parent = nullptr);

    void setDelegate(ZAResultContainerDelegate* delegate) { delegate_ = delegate; }
    const mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST>& elements() const { return elements_; }
    // The codes of the results already picked.
    void updateSelected(std::shared_ptr<QStringList> selected);
    bool esAlertaVencimiento() const { return esAlertaVencimiento_; }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForHeaderInSection(kit::TableView* table, int section) override;
    QWidget* viewForHeaderInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    // A result of the value list by its code: the placeholder row has none, so it cannot be picked.
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST> elements_;
    std::shared_ptr<QStringList> selected_;
    kit::Weak<ZAResultContainerDelegate> delegate_;
    bool esAlertaVencimiento_ = false;
};
