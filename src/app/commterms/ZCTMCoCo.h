#pragma once
// The active commercial conditions of a point of sale, one row each with its policy and approval state, read once
// when it is made (commercial-terms home).
#include "app/commterms/CTListModel.h"
#include "kit/table/TableViewController.h"

#include <QString>

#include <vector>

class ZCTMCoCo : public kit::TableViewController {
    Q_OBJECT
public:
    explicit ZCTMCoCo(const QString& pdvKey, QObject* parent = nullptr);

    const QString& pdvKey() const { return pdvKey_; }
    const std::vector<CTFila>& datos() const { return datos_; }
    void getCondiciones();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QString pdvKey_;
    std::vector<CTFila> datos_;
};
