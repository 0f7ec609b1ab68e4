#pragma once
// The active commercial conditions of a point of sale, one row each with its policy and approval state, read once
// when it is made (commercial-terms home).
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "app/commterms/CTLookup.h"
#include "kit/table/TableViewController.h"

#include <QString>

class ZCTMCoCo : public kit::TableViewController {
    Q_OBJECT
public:
    explicit ZCTMCoCo(const QString& pdvKey, QObject* parent = nullptr);

    const QString& pdvKey() const { return pdvKey_; }
    const mobile::ObjectList<SUP_MIRVOPDV_COMM_COND>& datos() const { return datos_; }
    void getCondiciones();
    static QString calculaEstado(const SUP_MIRVOPDV_COMM_COND& line);

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QString pdvKey_;
    mobile::ObjectList<SUP_MIRVOPDV_COMM_COND> datos_;
    CTLookup::TextosDeLineas textos_;
};
