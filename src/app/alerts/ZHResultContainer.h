#pragma once
// The results recorded on an alert (its action plans for an expiry alert), by their descriptions. In the
// owner's delete mode rows are marked and unmarked, by the results' keys, so a read that takes a result away takes its
// mark too; results already deleted on the device are not listed. It draws what its owner read.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewController.h"

#include <QStringList>

#include <optional>

class ZHResultContainer : public kit::TableViewController, public kit::KeyedDataSource {
    Q_OBJECT
public:
    ZHResultContainer(kit::TableViewStyle style, std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert, QObject* parent = nullptr);

    mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS>& results() { return results_; }
    // The results marked for deletion that are listed now, in the order they were marked.
    mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS> markedResults();
    // The listed results of these keys (as the table names them), in that order.
    mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS> resultsOf(const QStringList& keys) const;
    void updateResults(const mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS>& results);
    // The alert's results as read, with the descriptions of its type's results.
    void show(std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert, const mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS>& results,
              const mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST>& customizing);
    void limpiarBorrados();
    QString descriptionOf(int row) const;
    QString placeholder() const;

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    int heightForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::TableViewCellEditingStyle editingStyleForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    std::shared_ptr<SUP_MIRVOALERT_ACTIVE> alert_;
    mobile::ObjectList<SUP_MIRVOA_ALERT_RESULTS> results_;
    mobile::ObjectList<SUP_MIRVOALERT_RESULT_CUST> customizing_;
};
