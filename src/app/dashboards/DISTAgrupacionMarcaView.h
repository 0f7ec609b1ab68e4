#pragma once
// The table of the distributor purchases-by-brand dashboard: the month block and the year-to-date block, each
// with its title and column headers, one row per brand bought in the month and the total row last and
// emphasised; negative variations in red.
// The meta-object compiler cannot read the standard library headers the exact decimals bring in.
#ifndef Q_MOC_RUN
#include "app/dashboards/DISTAgrupacionMarcaRules.h"
#endif
#include "kit/controller/ViewController.h"
#include "kit/table/KeyedDataSource.h"
#include "kit/table/TableViewDataSource.h"
#include "kit/table/TableViewDelegate.h"

#include <QPointer>

#include <vector>

namespace kit {
class Label;
class TableView;
}  // namespace kit

class CuadroMandoViewController;

class DISTAgrupacionMarcaView : public kit::ViewController,
                                public kit::TableViewDataSource,
                                public kit::KeyedDataSource,
                                public kit::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 25;

    explicit DISTAgrupacionMarcaView(QObject* parent = nullptr) : kit::ViewController(parent) {}

    void setDashboard(CuadroMandoViewController* dashboard) { dashboard_ = dashboard; }
    // The block titles for the dashboard's month.
    void setMonth(const QString& codigmes);
    void setRows(std::vector<DISTAgrupacionMarcaRules::Row> rows);
    const std::vector<DISTAgrupacionMarcaRules::Row>& rows() const { return rows_; }
    kit::Label* tituloActual() const { return tituloActual_; }
    kit::Label* tituloAA() const { return tituloAA_; }
    kit::TableView* table() const { return table_; }

    void viewDidLoad() override;
    int numberOfRowsInSection(kit::TableView* table, int section) override;
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    kit::RowKey keyForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kit::TableView*, const kit::IndexPath&) override { return kRowHeight; }

protected:
    void loadView() override;

private:
    QPointer<CuadroMandoViewController> dashboard_;
    QPointer<kit::Label> tituloActual_;
    QPointer<kit::Label> tituloAA_;
    QPointer<kit::TableView> table_;
    QString codigmes_;
    std::vector<DISTAgrupacionMarcaRules::Row> rows_;
};
