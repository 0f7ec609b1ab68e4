#pragma once
// The active commercial conditions of a point of sale, one row each with its policy and approval state (commercial-
// terms home), read off the main thread when it is made and again when a synchronization ends.
#include "app/common/ScreenModel.h"
#include "app/commterms/CTListModel.h"
#include "kit/table/TableViewController.h"

#include <QString>

#include <vector>

class ZCTMCoCo : public kit::TableViewController {
    Q_OBJECT
public:
    explicit ZCTMCoCo(const QString& pdvKey, QObject* parent = nullptr);

    const QString& pdvKey() const { return pdvKey_; }
    const std::vector<CTFila>& datos() const { return lineas_.model().lineas; }
    // The point of sale the lines are of, as the latest read found it.
    const CTLookup::PuntoDeVenta& pdv() const { return lineas_.model().pdv; }
    bool loaded() const { return lineas_.shown(); }
    // What the home ties to its overlay, so that a failed read is told.
    ScreenModel<CTListModel>& lineas() { return lineas_; }
    void getCondiciones();

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;

signals:
    // A read of the lines answered.
    void leidas();

private:
    QString pdvKey_;
    ScreenModel<CTListModel> lineas_;
};
