#pragma once
// The live special agreements of a point of sale, one row each, read once when it is made (commercial-terms home).
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "kit/table/TableViewController.h"

#include <QString>

class ZCTMAAEE : public kit::TableViewController {
    Q_OBJECT
public:
    explicit ZCTMAAEE(const QString& pdvKey, QObject* parent = nullptr);

    const QString& pdvKey() const { return pdvKey_; }
    const mobile::ObjectList<SUP_MIRVOPDV_AAEE_DW>& datos() const { return datos_; }
    void getAcciones();
    // An agreement is live while its status is absent, empty, "A", "B", "C" or "E".
    static bool vigente(const std::optional<std::string>& status);

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QString pdvKey_;
    mobile::ObjectList<SUP_MIRVOPDV_AAEE_DW> datos_;
};
