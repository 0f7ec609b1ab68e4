#pragma once
// The live special agreements of a point of sale, one row each (commercial-terms home), read off the main thread
// when it is made and again when a synchronization ends.
#include "app/common/ScreenModel.h"
#include "app/commterms/CTAcuerdosModel.h"
#include "kit/table/TableViewController.h"

#include <QString>

#include <vector>

class ZCTMAAEE : public kit::TableViewController {
    Q_OBJECT
public:
    explicit ZCTMAAEE(const QString& pdvKey, QObject* parent = nullptr);

    const QString& pdvKey() const { return pdvKey_; }
    const std::vector<CTAcuerdo>& datos() const { return acuerdos_.model().acuerdos; }
    bool loaded() const { return acuerdos_.shown(); }
    // What the home ties to its overlay, so that a failed read is told.
    ScreenModel<CTAcuerdosModel>& acuerdos() { return acuerdos_; }
    void getAcciones();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

private:
    QString pdvKey_;
    ScreenModel<CTAcuerdosModel> acuerdos_;
};
